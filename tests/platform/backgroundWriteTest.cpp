// Saves handed to the writing thread: the frame only hands the bytes over, so
// every later wait must see the write done, whichever wait comes first.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/caseNames.h"
#include "support/headlessRun.h"

namespace {

using zdtest::operator<<;

struct HandedOverCase {
  const char* name;
  bool sleepFirst;  // the wait between frames comes before the result is taken
};

class HandedOverWrite : public testing::TestWithParam<HandedOverCase> {};

TEST_P(HandedOverWrite, IsWrittenByTheFirstWaitAfterIt) {
  ScratchFolder scratch;
  const std::string path = scratch.file("highscore.dat");
  platformPrepareWrites();
  platformStartWriteFile(path.c_str(), "first", 5);
  platformStartWriteFile(path.c_str(), "second", 6);  // waits for the first
  if (GetParam().sleepFirst) {
    platformSleep(30);
    EXPECT_EQ("second", readText(path));
  }
  bool written = false;
  ASSERT_TRUE(platformTakeWrittenFile(&written));
  EXPECT_TRUE(written);
  EXPECT_EQ("second", readText(path));
  EXPECT_FALSE(platformTakeWrittenFile(&written));  // taken once
}

INSTANTIATE_TEST_SUITE_P(Waits, HandedOverWrite,
                         testing::Values(HandedOverCase{"taken at once", false},
                                         HandedOverCase{"after the sleep", true}),
                         zdtest::CaseName{});

}  // namespace
