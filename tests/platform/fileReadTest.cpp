// Whole-file reads: a read that fails part-way is reported, not taken for a
// short file (the caller would otherwise use half a table or picture).
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(FileRead, AReadErrorIsAFailureNotAShortFile) {
  // A regular file whose first read fails with EIO: the process's own memory
  // at address 0.
  unsigned char buffer[16] = {};
  EXPECT_EQ(-1, platformReadFile("/proc/self/mem", buffer, sizeof buffer));
}

}  // namespace
