// The single-instance rule as the shell applies it: five attempts, each looking
// for the other copy twice, 500 ms apart.
#include <gtest/gtest.h>

#include "platform/headless/headlessControl.h"
#include "shell/processEntry.h"

namespace {

TEST(SingleInstance, FirstCopyRunsAndASecondGivesUpAfterFiveAttempts) {
  headlessReset();
  EXPECT_TRUE(claimSingleInstance());
  const uint32_t before = platformTicks();
  // The headless machine has no other copy's window to bring forward.
  EXPECT_FALSE(claimSingleInstance());
  EXPECT_EQ(before + 5 * 500u, platformTicks());
}

}  // namespace
