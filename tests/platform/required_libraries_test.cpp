/*
 * Checks that FirstMissingLibrary names the first entry of a list that cannot be loaded, or gives
 * an empty string when there is none.
 */
#include "platform/required_libraries.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(RequiredLibraries, OnlyTheFirstMissingLibraryIsReported) {
  EXPECT_EQ(FirstMissingLibrary({"libstdc++.so.6", "libcorvane-missing-a.so.1", "libcorvane-missing-b.so.1"}),
            "libcorvane-missing-a.so.1");
  // The same two names the other way round: the list's order decides, not the alphabet.
  EXPECT_EQ(FirstMissingLibrary({"libcorvane-missing-b.so.1", "libcorvane-missing-a.so.1"}),
            "libcorvane-missing-b.so.1");
}

TEST(RequiredLibraries, LibrariesThatLoadAreNotReported) {
  // libm is in the process already; libz is not, so it is really loaded.
  EXPECT_EQ(FirstMissingLibrary({"libm.so.6", "libz.so.1"}), "");
  EXPECT_EQ(FirstMissingLibrary({}), "");
}

TEST(RequiredLibraries, TheDefaultListNamesTheVideoLibraryThenTheRuntimeAndAllLoad) {
  const auto libraries = DefaultRequiredLibraries();
  // ASSERT, because the lines below index the list.
  ASSERT_EQ(libraries.size(), 2u);
  // The version after the prefix is left open.
  EXPECT_TRUE(libraries[0].starts_with("libopencv_videoio.so.")) << libraries[0];
  EXPECT_EQ(libraries[1], "libstdc++.so.6");
  EXPECT_EQ(FirstMissingLibrary(libraries), "");
}

}  // namespace
}  // namespace corvane::platform
