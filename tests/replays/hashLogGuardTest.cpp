// ./dev hashes records a log anew only when no field that both logs hash moved
// under one rules version (tools/hashLogGuard/movedDigests.awk).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "support/caseNames.h"
#include "support/headlessRun.h"

namespace {

struct GuardCase {
  const char* what;
  const char* recorded;
  const char* fresh;
  bool kept;          // refused: the recorded log stays
  const char* named;  // what the refusal names
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.what; }

// Frame 2 lists no digest for play, so the 3 from frame 1 still holds there; a case below builds
// on that.
const char* const kRecorded = "rules 1\n0 aa 11 play=1 maze=2\n1 bb 22 play=3\n2 cc 33 maze=4\n";

class HashLogGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(HashLogGuard, RefusesOnlyADigestThatMovedUnderTheSameRules) {
  ScratchFolder scratch;
  writeText(scratch.file("old"), GetParam().recorded);
  writeText(scratch.file("new"), GetParam().fresh);
  // The single quotes keep a path with spaces whole for the shell. What the script prints goes to
  // the file why, which is read back below.
  const std::string command = "awk -f '" ZD_SOURCE_DIR "/tools/hashLogGuard/movedDigests.awk' '" +
                              scratch.file("old") + "' '" + scratch.file("new") + "' > '" +
                              scratch.file("why") + "'";
  // std::system returns a wait status, so the exit code has a meaning only once WIFEXITED holds.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // Exit 1 means refused and 0 accepted. Another code, such as the shell's 127 for a missing awk,
  // fails either kind of case.
  EXPECT_EQ(GetParam().kept ? 1 : 0, WEXITSTATUS(status));
  // An empty name is found at position 0 of any text, so the accepted cases rest on the exit code
  // alone.
  EXPECT_NE(std::string::npos, readText(scratch.file("why")).find(GetParam().named))
      << readText(scratch.file("why"));
}

// A changed state hash alone is accepted, as with ax for aa where a field is added: a field must
// be in both logs for its digest to count. play=6 on frame 2 is refused against the 3 carried from
// frame 1, and a log without a rules line is still held to the check against rules 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HashLogGuard,
    ::testing::Values(
        GuardCase{"the same log", kRecorded, kRecorded, false, ""},
        GuardCase{"new pictures", kRecorded,
                  "rules 1\n0 aa 99 play=1 maze=2\n1 bb 98 play=3\n2 cc 97 maze=4\n", false, ""},
        GuardCase{
            "a field added", kRecorded,
            "rules 1\n0 ax 11 play=1 maze=2 pause=0\n1 bx 22 play=3 pause=1\n2 cx 33 maze=4\n",
            false, ""},
        GuardCase{"a field dropped", kRecorded,
                  "rules 1\n0 ay 11 play=1\n1 by 22 play=3\n2 cy 33\n", false, ""},
        GuardCase{"a digest moved", kRecorded,
                  "rules 1\n0 aa 11 play=1 maze=2\n1 bz 22 play=5\n2 cz 33 maze=4\n", true,
                  "frame 1: the digest of play moved"},
        GuardCase{"a digest carried on, then moved", kRecorded,
                  "rules 1\n0 aa 11 play=1 maze=2\n1 bb 22 play=3\n2 cz 33 maze=4 play=6\n", true,
                  "frame 2: the digest of play moved"},
        GuardCase{"the same move under new rules", kRecorded,
                  "rules 2\n0 aa 11 play=1 maze=2\n1 bz 22 play=5\n2 cz 33 maze=4\n", false, ""},
        GuardCase{"a log from before the rules line", "0 aa 11 play=1 maze=2\n1 bb 22 play=3\n",
                  "rules 1\n0 aa 11 play=1 maze=2\n1 bz 22 play=5\n", true, "frame 1"},
        GuardCase{"a shorter game", kRecorded, "rules 1\n0 aa 11 play=1 maze=2\n", true,
                  "ends before"},
        GuardCase{"a longer game", kRecorded,
                  "rules 1\n0 aa 11 play=1 maze=2\n1 bb 22 play=3\n2 cc 33 maze=4\n3 dd 44\n", true,
                  "runs longer"}),
    zdtest::CaseName());

}  // namespace
