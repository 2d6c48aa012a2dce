#include <gtest/gtest.h>

#include <string>

#include "platform/CurlLibrary.h"

namespace rudoridavu {
namespace {

TEST(CurlLibrary, SystemLibraryLoadsOnceWithEveryFunction) {
  std::string failure;
  const CurlFunctions* first = LoadCurlLibrary(kSystemCurlLibrary, failure);
  ASSERT_NE(first, nullptr) << failure;
  EXPECT_EQ(failure, "");
  EXPECT_NE(first->easy_setopt, nullptr);
  EXPECT_NE(first->slist_free_all, nullptr);
  EXPECT_EQ(LoadCurlLibrary(kSystemCurlLibrary, failure), first);
}

struct UnusableCase {
  const char* file;
  const char* failure;
};

class CurlLibraryUnusable : public testing::TestWithParam<UnusableCase> {};

TEST_P(CurlLibraryUnusable, GivesNoFunctionsAndSaysWhy) {
  std::string failure;
  EXPECT_EQ(LoadCurlLibrary(GetParam().file, failure), nullptr);
  EXPECT_TRUE(failure.starts_with(GetParam().failure)) << failure;
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, CurlLibraryUnusable,
    testing::Values(UnusableCase{"libcurl-absent.so.4", "the HTTP library libcurl-absent.so.4 cannot be loaded: "},
                    // A library that loads but is not libcurl.
                    UnusableCase{"libm.so.6", "the HTTP library has no function curl_global_init (libm.so.6)"}));

}  // namespace
}  // namespace rudoridavu
