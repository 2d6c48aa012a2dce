/*
 * Loads differently written versions of one plant room file and checks that they give the same
 * objects. Load_EDE_File reads the file, ListedIn reduces each loaded object to the fields
 * compared here, and the result is held against the list in the VariantCase. PlantWith builds that
 * list where a variant spells some texts differently, so that only the differences are written
 * out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bacnet/ede/EdeFile.h"

namespace rudoridavu {
namespace {

// What the preview shows of one listed object.
struct Listed {
  std::string name;
  std::int64_t type;
  std::int64_t instance;
  std::string description;
  bool commandable;

  // A new field joins this comparison by itself, but it has to be added by hand to the output
  // below and to ListedIn.
  bool operator==(const Listed&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Listed& l) {
    return out << "{" << l.name << ", " << l.type << ", " << l.instance << ", " << l.description << ", "
               << l.commandable << "}";
  }
};

std::vector<Listed> ListedIn(const EdeFileRead& read) {
  std::vector<Listed> listed;
  for (const TBACnet_Var& o : read.List_EDE_Var) {
    // The texts are copied into strings of their own, so the list does not depend on read
    // afterwards.
    listed.push_back(
        {std::string(o.object_name), o.object_type, o.object_instance, std::string(o.description), o.commandable});
  }
  return listed;
}

// The objects of the plant room file; every variant describes the same device.
const std::vector<Listed> kPlant = {
    {"AI_1", 0, 1, "Room", false},
    {"Valve", 1, 2, "Heating valve", true},
    {"Fan_Status", 3, 7, "Fan running", false},
    {"Fan_Enable", 5, 8, "Fan enable", false},
    {"Mode", 19, 3, "Operating mode", true},
};

// The plant objects with some of them as a variant spells them.
std::vector<Listed> PlantWith(std::vector<Listed> spelled) {
  std::vector<Listed> objects = kPlant;
  // The spelled objects replace the first ones in order, so there may be at most five. To change
  // the third, the two before it must be given as well, as the line-break case does with kPlant[0]
  // and kPlant[1].
  std::copy(spelled.begin(), spelled.end(), objects.begin());
  return objects;
}

struct VariantCase {
  const char* name;
  const char* file;  // in tests/fixtures/ede
  char separator;
  std::vector<Listed> objects;
};

// GoogleTest finds this function by its argument type and uses it to name the file when it prints
// a case.
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.file; }

class EdeVariants : public testing::TestWithParam<VariantCase> {};

TEST_P(EdeVariants, ListEveryObjectOfAListedTypeFromItsColumns) {
  const EdeFileRead read = Load_EDE_File(std::string(RUDORIDAVU_FIXTURES) + "/ede/" + GetParam().file);
  // Nothing below means much if loading failed, so the test stops here and shows the loader's
  // error.
  ASSERT_EQ(read.load.state, FileState::Loaded) << read.load.error;
  EXPECT_FALSE(read.Melcohit);
  EXPECT_EQ(read.separator, GetParam().separator);
  EXPECT_EQ(ListedIn(read), GetParam().objects);
}

INSTANTIATE_TEST_SUITE_P(
    EdeVariants, EdeVariants,
    testing::Values(VariantCase{"OriginalLayout", "plant.csv", ';', kPlant},
                    VariantCase{"CommaTitleLineWithoutMandatoryLine", "variants/comma-titles.csv", ',', kPlant},
                    VariantCase{"QuotedFields", "variants/quoted.csv", ';',
                                PlantWith({{"Pump 1; north", 0, 1, "Room \"A\"", false},
                                           {"Valve", 1, 2, "Heating valve; main", true}})},
                    VariantCase{"ReorderedAndExtraTitledColumns", "variants/reordered.csv", ';', kPlant},
                    VariantCase{"HashBeforeEveryHeaderKey", "variants/hash-keys.csv", ';', kPlant},
                    VariantCase{"Utf8WithoutMarkAndTabs", "variants/utf8-tabs.csv", '\t',
                                PlantWith({{"Raumtemperatur \u00B0C", 0, 1, "Au\u00DFenf\u00FChler S\u00FCd", false}})},
                    VariantCase{"TrailingSeparatorOnEveryLine", "variants/trailing-separator.csv", ',', kPlant},
                    VariantCase{"QuotedFieldsOverLineBreaks", "variants/line-breaks.csv", ';',
                                PlantWith({kPlant[0], kPlant[1], {"Fan_Status", 3, 7, "Fan  running \"on\"", false}})}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
