/*
 * Checks which devices are found in an EDE file, how its objects are narrowed down to one device,
 * and what a user is told about the choice. ObjectOf() and DeviceRow() build data lines, and
 * Read() puts them under a standard header and passes them to ReadEdeLines. The resulting devices
 * and objects are compared with the expected ones, and the texts are checked on hand-made
 * EdeDevice values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bacnet/ede/EdeDevices.h"
#include "bacnet/ede/EdeFile.h"
#include "bacnet/ede/EdeFiles.h"

namespace rudoridavu {
namespace {

using test::EdeFileLines;
using test::EdeLine;
using test::Views;

// A data line of one object of a device; "" leaves the device column empty.
std::string ObjectOf(const std::string& device, const std::string& name, const std::string& type = "0") {
  // The default type 0 is one the import lists, so such a line counts as an object. The object
  // instance is "1" throughout, as the device and the name are what these tests tell apart.
  return EdeLine({"key_" + name, device, name, type, "1", "Desc"});
}

// A row of type 8 gives a device its name but is not listed or counted as an object itself.
std::string DeviceRow(const std::string& device, const std::string& name) { return ObjectOf(device, name, "8"); }

// The lines end with this function, so the callers rely on the returned read not needing them any
// more.
EdeFileRead Read(const std::vector<std::string>& data) {
  const std::vector<std::string> lines = EdeFileLines(data);
  return ReadEdeLines(Views(lines));
}

// Here what is a free sentence shown when a case fails. It is not used for the test's name, so it
// may hold blanks and punctuation.
struct DevicesCase {
  const char* what;
  std::vector<std::string> data;
  std::vector<EdeDevice> devices;
};

class EdeDevicesOfAFile : public testing::TestWithParam<DevicesCase> {};

TEST_P(EdeDevicesOfAFile, AreTheReadableInstancesOfTheListedObjectsInFileOrder) {
  EXPECT_EQ(Read(GetParam().data).devices, GetParam().devices) << GetParam().what;
}

// Devices come in the order of their first listed object, wherever their rows stand. An object
// whose instance cannot be used might belong to any device and is counted with each: three such
// objects beside one of device 10 and two of device 12 give 4 and 5. The highest usable instance
// is 4194302, because BACnet keeps 4194303 as a wildcard. A row alone makes no device, and a
// second row does not rename one.
INSTANTIATE_TEST_SUITE_P(
    EdeDevices, EdeDevicesOfAFile,
    testing::Values(
        DevicesCase{"one device with its row",
                    {DeviceRow("10", "Boiler"), ObjectOf("10", "T1"), ObjectOf("10", "T2")},
                    {{10, "Boiler", 2}}},
        DevicesCase{"two devices, their rows anywhere, objects interleaved",
                    {DeviceRow("10", "Boiler"), ObjectOf("12", "P1"), ObjectOf("10", "T1"), DeviceRow("12", "Pump"),
                     ObjectOf("12", "P2")},
                    {{12, "Pump", 2}, {10, "Boiler", 1}}},
        DevicesCase{"an unreadable instance names no device and is counted with each",
                    {ObjectOf("10", "T1"), ObjectOf("", "X1"), ObjectOf("ten", "X2"), ObjectOf("12", "P1")},
                    {{10, "", 3}, {12, "", 3}}},
        DevicesCase{"an instance outside 0..4194302 names no device and is counted with each",
                    {ObjectOf("-7", "N1"), DeviceRow("4194303", "Any"), ObjectOf("4194303", "W1"),
                     ObjectOf("4194302", "L1"), ObjectOf("0", "Z1")},
                    {{4194302, "", 3}, {0, "", 3}}},
        DevicesCase{"objects of no device before, between and after those of devices",
                    {ObjectOf("", "X1"), ObjectOf("10", "T1"), ObjectOf("", "X2"), ObjectOf("12", "P1"),
                     ObjectOf("12", "P2"), ObjectOf("-1", "X3")},
                    {{10, "", 4}, {12, "", 5}}},
        DevicesCase{"no device rows: no names", {ObjectOf("10", "T1"), ObjectOf("10", "T2")}, {{10, "", 2}}},
        DevicesCase{
            "a device row without listed objects is no device", {DeviceRow("10", "Boiler"), ObjectOf("", "X")}, {}},
        DevicesCase{"the first row of a device names it",
                    {DeviceRow("10", "First"), DeviceRow("10", "Second"), ObjectOf("10", "T1")},
                    {{10, "First", 1}}}));

std::vector<std::string> NamesOf(std::span<const TBACnet_Var> objects) {
  std::vector<std::string> names;
  for (const TBACnet_Var& object : objects) names.emplace_back(object.object_name);
  return names;
}

TEST(EdeDevices, KeepingOneDeviceKeepsItsObjectsAndThoseOfNoDevice) {
  // Two objects belong to device 10, one to device 12, and three have an empty, negative or too
  // large instance. Those three are kept whichever device is asked for, even 99, which the file
  // does not have. The file's order is kept.
  const EdeFileRead read = Read({ObjectOf("10", "T1"), ObjectOf("12", "P1"), ObjectOf("", "X1"), ObjectOf("-7", "N1"),
                                 ObjectOf("4194303", "W1"), ObjectOf("10", "T2")});
  EXPECT_EQ(NamesOf(KeepEdeDeviceObjects(read.List_EDE_Var, 10)),
            (std::vector<std::string>{"T1", "X1", "N1", "W1", "T2"}));
  EXPECT_EQ(NamesOf(KeepEdeDeviceObjects(read.List_EDE_Var, 12)), (std::vector<std::string>{"P1", "X1", "N1", "W1"}));
  EXPECT_EQ(NamesOf(KeepEdeDeviceObjects(read.List_EDE_Var, 99)), (std::vector<std::string>{"X1", "N1", "W1"}));
}

// Loads the default texts before each test, as the expected sentences are the English ones. The
// second device has no name and a single object, the two cases that change its wording.
class EdeDeviceTexts : public testing::Test {
 protected:
  EdeDeviceTexts() { texts.LoadDefaultTexts(); }
  StringTable texts;
  const std::vector<EdeDevice> two = {{10, "Boiler", 2}, {12, "", 1}};
};

TEST_F(EdeDeviceTexts, ADeviceShowsItsInstanceNameAndObjects) {
  // Without a name the dash goes too, and a count of 1 takes the singular "object".
  EXPECT_EQ(EdeDeviceText(texts, two[0]), "10 – Boiler (2 objects)");
  EXPECT_EQ(EdeDeviceText(texts, two[1]), "12 (1 object)");
  EXPECT_EQ(EdeDeviceText(texts, {7, "Fan", 1}), "7 – Fan (1 object)");
}

TEST_F(EdeDeviceTexts, AChoiceOfDeviceIsCheckedAgainstTheDevicesOfTheFile) {
  struct Case {
    std::vector<EdeDevice> devices;
    std::optional<std::int64_t> chosen;
    const char* fault;  // nullptr: the import goes ahead
  };
  // No choice is needed while the file has at most one device. With two it is an error to leave it
  // out, and the message lists what can be chosen. A chosen device has to be among those of the
  // file, so 5 is refused even when the file has none.
  const Case cases[] = {
      {{}, std::nullopt, nullptr},
      {{two[0]}, std::nullopt, nullptr},
      {{two[0]}, 10, nullptr},
      {two, 12, nullptr},
      {two, std::nullopt,
       "p.csv lists the objects of 2 devices: 10 – Boiler (2 objects); 12 (1 object). Name the one to import with "
       "--device; nothing was imported."},
      {two, 11,
       "p.csv lists no object of device 11 (its devices: 10 – Boiler (2 objects); 12 (1 object)); nothing "
       "was imported."},
      {{}, 5, "p.csv lists no object of device 5 (its devices: none); nothing was imported."},
  };
  for (const Case& c : cases) {
    const std::optional<CheckFault> fault = CheckEdeDeviceChoice(c.devices, c.chosen, "p.csv", texts);
    // No fault and an expected nullptr both compare as an empty text. The -1 in the message stands
    // for no device chosen.
    EXPECT_EQ(fault ? fault->text : "", c.fault ? c.fault : "") << c.devices.size() << " " << c.chosen.value_or(-1);
  }
}

}  // namespace
}  // namespace rudoridavu
