// The single-instance rule as the shell applies it: five attempts, each looking
// for the other copy twice, 500 ms apart.
#include <gtest/gtest.h>

#include "core/gameCore.h"
#include "platform/headless/headlessControl.h"

namespace {

TEST(SingleInstance, FirstCopyRunsAndASecondGivesUpAfterFiveAttempts) {
  headlessReset();
  EXPECT_TRUE(coreClaimInstance());
  const uint32_t before = platformTicks();
  // The headless machine has no other copy's window to bring forward.
  EXPECT_FALSE(coreClaimInstance());
  EXPECT_EQ(before + 5 * 500u, platformTicks());
}

}  // namespace
