#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/FoldedOrder.h"
#include "platform/NameOrder.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

struct FoldCase {
  std::string name;
  std::u32string folded;
};

class FoldedName : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldedName, ComparesAsItsBaseLettersInLowerCase) {
  EXPECT_EQ(FoldForOrder(GetParam().name), GetParam().folded) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, FoldedName,
                         testing::Values(FoldCase{"English", U"english"}, FoldCase{"Česky", U"cesky"},
                                         FoldCase{"Éire", U"eire"}, FoldCase{"Français", U"francais"},
                                         FoldCase{"Ελληνικά", U"ελληνικά"}, FoldCase{"Русский", U"русский"},
                                         FoldCase{"Ёлка", U"ёлка"}, FoldCase{"Straße", U"strasse"},
                                         FoldCase{"Ærø Œuvre Þing", U"aero oeuvre thing"},
                                         FoldCase{"Łódź Ğ Ħ Ŧ Ž ſ", U"lodz g h t z s"},
                                         FoldCase{"Română Ș ț", U"romana s t"}, FoldCase{"À×÷ÿ", U"a×÷y"},
                                         FoldCase{"Espa\xF1ol", U"espanol"},  // Latin-1, not UTF-8
                                         FoldCase{"cut\xC3", U"cuta"},        // a sequence cut short: Latin-1 "Ã"
                                         FoldCase{"", U""}));

const std::vector<std::string> kLanguages = {"Zulu", "Éire", "Česky", "deutsch", "English"};
const std::vector<std::string> kAlphabetical = {"Česky", "deutsch", "Éire", "English", "Zulu"};

std::vector<std::string> Sorted(std::vector<std::string> names, const NameOrder& order) {
  std::sort(names.begin(), names.end(), order);
  return names;
}

std::optional<std::locale> Installed(const char* name) {
  try {
    return std::locale(name);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

class LanguageNamesUnder : public testing::TestWithParam<const char*> {};

// Locales that compare character codes fall back to the folded order; a language's collation orders by itself.
TEST_P(LanguageNamesUnder, SortAlphabeticallyWithoutRegardToCaseOrDiacritics) {
  const std::optional<std::locale> locale = Installed(GetParam());
  if (!locale) GTEST_SKIP() << GetParam() << " is not installed here";
  EXPECT_EQ(Sorted(kLanguages, NameOrder(*locale)), kAlphabetical);
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageNamesUnder, testing::Values("C", "POSIX", "C.UTF-8"));

TEST(FoldedOrder, NamesThatFoldAlikeKeepOneFixedOrder) {
  EXPECT_TRUE(FoldedLess("Deutsch", "deutsch"));
  EXPECT_FALSE(FoldedLess("deutsch", "Deutsch"));
  EXPECT_TRUE(FoldedLess("Eire", "Éire"));
  EXPECT_FALSE(FoldedLess("Deutsch", "Deutsch"));
  EXPECT_TRUE(FoldedLess("Eng", "English"));
}

// An environment variable set for one test and put back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// The user's environment chooses the collation; one naming a locale this system lacks does not stop the sort.
class UserEnvironment : public testing::TestWithParam<const char*> {};

TEST_P(UserEnvironment, SortsTheLanguageNamesAlphabetically) {
  ScopedVariable collation("LC_ALL", GetParam());
  EXPECT_EQ(Sorted(kLanguages, NameOrder()), kAlphabetical) << "LC_ALL=" << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Environments, UserEnvironment, testing::Values("C", "C.UTF-8", "xx_NOWHERE.UTF-8", ""));

// A language's own collation, built for the test (the system may have none installed) and chosen by LC_COLLATE.
TEST(UserEnvironment, LanguageCollationOrdersTheNames) {
  test::TempFolder locales;
  const std::string build = "localedef -i de_DE -f UTF-8 '" + locales / "de_DE.UTF-8" + "' >/dev/null 2>&1";
  std::system(build.c_str());  // whether it worked shows in the locale below
  ScopedVariable path("LOCPATH", locales.path());
  const std::optional<std::locale> german = Installed("de_DE.UTF-8");
  if (!german) GTEST_SKIP() << "the German locale could not be built here";
  ScopedVariable all("LC_ALL", "");
  ScopedVariable collation("LC_COLLATE", "de_DE.UTF-8");

  EXPECT_EQ(Sorted(kLanguages, NameOrder()), kAlphabetical);
  // The language's collation, not the folded order, decides: it puts small letters first where only case differs.
  EXPECT_EQ(Sorted({"Deutsch", "deutsch", "Eng", "English"}, NameOrder()),
            (std::vector<std::string>{"deutsch", "Deutsch", "Eng", "English"}));
  EXPECT_EQ(Sorted({"Deutsch", "deutsch"}, NameOrder(std::locale::classic())),
            (std::vector<std::string>{"Deutsch", "deutsch"}));
}

}  // namespace
}  // namespace rudoridavu
