#include "update/UpdateJob.h"

#include <pugixml.hpp>

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "BuildSettings.h"
#include "comm/SettingRanges.h"
#include "compiler/BankFiles.h"
#include "platform/AtomicFile.h"
#include "platform/FileSetManifest.h"
#include "platform/Folders.h"
#include "platform/Xml.h"

namespace rudoridavu {
namespace {

enum class JobSection { Standard, Esp32 };
// The box that asks for an operation; it also gives the bank type, the read-back
// box and where the image comes from (the firmware folder or the bank folder).
enum class WrittenFor { Firmware, Configuration };

struct FirmwareImage {
  const char* fileName;
  const char* startAddress;
};

constexpr FirmwareImage kStandardFirmware{"sim40521.sim", "0x8000"};
constexpr FirmwareImage kEsp32Firmware{"Sim40521_ESP32.sim", "0x110000"};

struct JobOperation {
  JobSection section;
  WrittenFor writtenFor;
  const FirmwareImage* firmware;  // what a Firmware operation writes
  Bank bank;                      // what a Configuration operation writes
  const char* writeCss;
  const char* addressCss;
  bool writesInternalData;  // carries the Ope_WID_* children
};

// Every operation in the order written. The standard section writes bank 2
// before bank 1, the ESP32 section bank 1 before bank 2.
constexpr JobOperation kOperations[] = {
    {JobSection::Standard, WrittenFor::Firmware, &kStandardFirmware, {}, "1", "0x78100", false},
    {JobSection::Standard, WrittenFor::Configuration, nullptr, Bank::Bank2, "0", "0x50100", false},
    {JobSection::Standard, WrittenFor::Configuration, nullptr, Bank::Bank1, "0", "0x50100", false},
    {JobSection::Esp32, WrittenFor::Firmware, &kEsp32Firmware, {}, "0", "0x78100", false},
    {JobSection::Esp32, WrittenFor::Configuration, nullptr, Bank::Bank1Esp32, "0", "0x50100", true},
    {JobSection::Esp32, WrittenFor::Configuration, nullptr, Bank::Bank2Esp32, "0", "0x50100", true},
};

enum class ChildText { Fixed, FileName, StartAddress, BankType, ReadBack, WriteCss, AddressCss, GoToAppAfter };

struct OperationChild {
  const char* name;
  ChildText text;
  const char* fixed;      // the text of a Fixed child
  bool internalDataOnly;  // written only for operations that write internal data
};

// The children of every Operation, in order.
constexpr OperationChild kOperationChildren[] = {
    {"Ope_Protection_Enabled", ChildText::Fixed, "", false},
    {"Ope_GoToBoot_Before", ChildText::Fixed, "0", false},
    {"Ope_GoToApp_Before", ChildText::Fixed, "0", false},
    {"Ope_IP_Address", ChildText::Fixed, "", false},
    {"Ope_Port", ChildText::Fixed, "2008", false},
    {"Ope_Port_Sec", ChildText::Fixed, "2007", false},
    {"Ope_Erase_Memory", ChildText::Fixed, "0", false},
    {"Ope_FileName", ChildText::FileName, nullptr, false},
    {"Ope_Start_Address", ChildText::StartAddress, nullptr, false},
    {"Ope_Memory_Type", ChildText::Fixed, "0", false},
    {"Ope_Bank_Type", ChildText::BankType, nullptr, false},
    {"Ope_Read_Back", ChildText::ReadBack, nullptr, false},
    {"Ope_Write_CSS", ChildText::WriteCss, nullptr, false},
    {"Ope_Address_CSS", ChildText::AddressCss, nullptr, false},
    {"Ope_Command_CSS", ChildText::Fixed, "0x0B", false},
    {"Ope_Write_Internal_Data", ChildText::Fixed, "0", true},
    {"Ope_WID_Address", ChildText::Fixed, "0x07810", true},
    {"Ope_WID_Command", ChildText::Fixed, "0x02", true},
    {"Ope_WID_Data", ChildText::Fixed, "0x00, 0x00, 0x00, 0x01", true},
    {"Ope_GoToApp_After", ChildText::GoToAppAfter, nullptr, false},
};

struct FixedElement {
  const char* name;
  const char* text;
};

// The root's children before the address, and after it up to the protections.
constexpr FixedElement kHead[] = {{"Version", "1000"}, {"Title", kUpdateJobTitle}};
constexpr FixedElement kPorts[] = {{"Application_Port", kApplicationPortText.data()},
                                   {"Boot_Port", "2008"},
                                   {"Boot_Port_Sec", "2007"},
                                   {"Address_Protection", "0x78000"}};
constexpr const char* kEsp32AddressProtection = "0x7800";

// A protection code is one byte written as "0x" and two upper-case hexadecimal digits.
constexpr bool IsProtectionCode(const char* code) {
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  return code[0] == '0' && code[1] == 'x' && hex(code[2]) && hex(code[3]) && code[4] == '\0';
}
static_assert(IsProtectionCode(build::kJobProtectionCode1) && IsProtectionCode(build::kJobProtectionCode2),
              "RUDORIDAVU_JOB_CODE_1 and _2 must be \"0x\" and two upper-case hexadecimal digits");

bool Ticked(WrittenFor box, const UpdateChoices& choices) {
  return box == WrittenFor::Firmware ? choices.CB_Firmware : choices.CB_Conf;
}

bool ReadBack(WrittenFor box, const UpdateChoices& choices) {
  return box == WrittenFor::Firmware ? choices.CB_Read_Firm : choices.CB_Read_Conf;
}

const char* ImageName(const JobOperation& operation) {
  return operation.firmware != nullptr ? operation.firmware->fileName : BankFileOf(operation.bank).name;
}

// The update tool reads bank addresses with at least five hexadecimal digits ("0x09000").
std::string StartAddress(const JobOperation& operation) {
  if (operation.firmware != nullptr) return operation.firmware->startAddress;
  char text[16];
  std::snprintf(text, sizeof text, "0x%05" PRIX32, BankFileOf(operation.bank).deviceAddress);
  return text;
}

std::string ImagePath(const JobOperation& operation, const UpdateJob& job) {
  if (operation.firmware != nullptr) return JoinPath(job.masterDir, ImageName(operation));
  return JoinPath(BankFolder(job), ImageName(operation));
}

using ImageTest = bool (*)(const std::string& path);

bool NotAFile(const std::string& path) { return !FileExists(path); }
bool Nothing(const std::string& path) { return !EntryExists(path); }
bool SomethingElse(const std::string& path) { return EntryExists(path) && !FileExists(path); }

// The images of the ticked box whose path passes the test, in job order.
std::vector<std::string> ImagesWhere(const UpdateJob& job, WrittenFor box, ImageTest test) {
  std::vector<std::string> names;
  for (const JobOperation& operation : kOperations) {
    if (operation.writtenFor != box || !Ticked(box, job.choices)) continue;
    if (test(ImagePath(operation, job))) names.push_back(ImageName(operation));
  }
  return names;
}

std::vector<std::string> ImageNames(const UpdateJob& job, WrittenFor box) {
  std::vector<std::string> names;
  for (const JobOperation& operation : kOperations) {
    if (operation.writtenFor == box && Ticked(box, job.choices)) names.push_back(ImageName(operation));
  }
  return names;
}

std::string ChildValue(const OperationChild& child, const JobOperation& operation, const UpdateJob& job, bool last) {
  switch (child.text) {
    case ChildText::Fixed:
      return child.fixed;
    case ChildText::FileName:
      return ImagePath(operation, job);
    case ChildText::StartAddress:
      return StartAddress(operation);
    case ChildText::BankType:
      return operation.writtenFor == WrittenFor::Firmware ? "1" : "2";
    case ChildText::ReadBack:
      return ReadBack(operation.writtenFor, job.choices) ? "1" : "0";
    case ChildText::WriteCss:
      return operation.writeCss;
    case ChildText::AddressCss:
      return operation.addressCss;
    case ChildText::GoToAppAfter:
      break;
  }
  // The device returns to its application after the last operation of its list only.
  return last ? "1" : "0";
}

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
  pugi::xml_node element = parent.append_child(name);
  if (!text.empty()) element.text().set(text.c_str());
}

void AddOperations(pugi::xml_node parent, JobSection section, const UpdateJob& job) {
  pugi::xml_node operations = parent.append_child("Operations");
  std::vector<const JobOperation*> written;
  for (const JobOperation& operation : kOperations) {
    if (operation.section == section && Ticked(operation.writtenFor, job.choices)) written.push_back(&operation);
  }
  for (const JobOperation* operation : written) {
    const bool last = operation == written.back();
    pugi::xml_node element = operations.append_child("Operation");
    for (const OperationChild& child : kOperationChildren) {
      if (child.internalDataOnly && !operation->writesInternalData) continue;
      AddText(element, child.name, ChildValue(child, *operation, job, last));
    }
  }
}

}  // namespace

std::string UpdateJobText(const UpdateJob& job) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Ethernet_Update");
  for (const FixedElement& element : kHead) AddText(root, element.name, element.text);
  AddText(root, "IP_Address_Dev", job.ipAddress);
  for (const FixedElement& element : kPorts) AddText(root, element.name, element.text);
  pugi::xml_node protections = root.append_child("Protections");
  for (const char* code : {build::kJobProtectionCode1, build::kJobProtectionCode2})
    AddText(protections, "Protection", code);
  AddOperations(root, JobSection::Standard, job);
  pugi::xml_node esp32 = root.append_child("ESP32");
  AddText(esp32, "Address_Protection", kEsp32AddressProtection);
  AddOperations(esp32, JobSection::Esp32, job);
  return XmlText(doc);
}

std::vector<std::string> MissingFirmwareImages(const UpdateJob& job) {
  return ImagesWhere(job, WrittenFor::Firmware, NotAFile);
}

std::vector<std::string> MissingBankFiles(const UpdateJob& job) {
  return ImagesWhere(job, WrittenFor::Configuration, Nothing);
}

std::vector<std::string> BankFilesNotFiles(const UpdateJob& job) {
  return ImagesWhere(job, WrittenFor::Configuration, SomethingElse);
}

std::vector<std::string> BankFilesOutsideTheSet(const UpdateJob& job) {
  // A bank folder without a manifest was compiled by an earlier version of
  // this program, which wrote none: its files are taken as they are, as then.
  return FilesOutsideTheManifest(BankFolder(job), kBankManifestName, ImageNames(job, WrittenFor::Configuration));
}

std::string BankFolder(const UpdateJob& job) { return BankFolderIn(job.projectDir); }

std::string UpdateJobPath(const std::string& appDir) { return JoinPath(appDir, kUpdateJobFileName); }

std::string UpdateToolPath(const std::string& appDir) { return JoinPath(appDir, build::kUpdateToolName); }

Outcome WriteUpdateJob(const std::string& path, const UpdateJob& job) {
  std::string error;
  if (!ReplaceFileAtomically(path, UpdateJobText(job), error)) return Outcome::Failure(std::move(error));
  return Outcome::Success();
}

}  // namespace rudoridavu
