// Files named on the command line that are not what they seem: an input
// script that never ends or never opens, outputs on a full disk or over a
// device. The run ends at once with a message, and removes nothing it did
// not make.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/headlessRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPatienceSeconds = 30;

enum class Shape { Fifo, Folder, LinkToZero, Huge, LinkLoop };

struct InputCase {
  const char* name;
  Shape shape;
  const char* said;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class HostileInput : public ::testing::TestWithParam<InputCase> {};

void make(Shape shape, const std::string& path) {
  switch (shape) {
    case Shape::Fifo: ASSERT_EQ(0, ::mkfifo(path.c_str(), 0644)); break;
    case Shape::Folder: fs::create_directory(path); break;
    case Shape::LinkToZero: fs::create_symlink("/dev/zero", path); break;
    case Shape::LinkLoop: fs::create_symlink(path, path); break;
    case Shape::Huge:
      // Sparse: larger than any script may be, yet it takes no disk.
      writeText(path, "0 down Up\n");
      fs::resize_file(path, 129u << 20);
      break;
  }
}

TEST_P(HostileInput, IsRefusedAtOnceByName) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  const std::string script = scratch.file("keys.txt");
  make(GetParam().shape, script);
  const RunResult run = runHeadlessWithin(kPatienceSeconds, {"--data", data, "--input", script});
  EXPECT_EQ(2, run.exitStatus) << "hung or ran: " << run.errors;
  EXPECT_NE(std::string::npos,
            run.errors.find("cannot read input " + script + ": " + GetParam().said))
      << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileInput,
    ::testing::Values(InputCase{"Fifo", Shape::Fifo, "not a regular file"},
                      InputCase{"Folder", Shape::Folder, "a folder, not a file"},
                      InputCase{"LinkToZero", Shape::LinkToZero, "not a regular file"},
                      InputCase{"LinkLoop", Shape::LinkLoop, "a loop of links"},
                      InputCase{"LargerThanAnyScript", Shape::Huge, "larger than 128 MiB"}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST(HostileInput, ABadLineIsEchoedShortened) {
  ScratchFolder scratch;
  const std::string script = scratch.file("keys.txt");
  writeText(script, "0 down Up\n" + std::string(100000, 'x') + "\x1b[2J\n");
  const RunResult run = runHeadless({"--input", script});
  EXPECT_EQ(2, run.exitStatus);
  EXPECT_NE(std::string::npos,
            run.errors.find("line 2: cannot read \"" + std::string(40, 'x') + "...\""))
      << run.errors.substr(0, 300);
  EXPECT_LT(run.errors.size(), 1000u);
}

// Everything the outputs write, where nothing may be written: each fails with
// status 1 and a message, never by the file size signal.
TEST(HostileOutputs, AFileSizeLimitFailsEachOutputPlainly) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  for (const std::string option : {"--screenshot", "--state", "--hash-log"}) {
    const std::string path = scratch.file("out" + option);
    const std::string value = option == "--hash-log" ? path : "1:" + path;
    const RunResult run =
        runHeadlessWithFileLimit(0, {"--data", data, "--frames", "3", option, value});
    EXPECT_EQ(1, run.exitStatus) << option << " " << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("File too large")) << option << " " << run.errors;
    EXPECT_FALSE(fs::exists(path)) << option;
  }
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    EXPECT_EQ(data, entry.path().string()) << "left beside the outputs";
  }
}

// A file that was there stays whole when its replacement cannot be written.
TEST(HostileOutputs, AFailedOutputKeepsTheOldFile) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  for (const std::string option : {"--screenshot", "--state"}) {
    const std::string path = scratch.file("old" + option);
    writeText(path, "old");
    const RunResult run =
        runHeadlessWithFileLimit(200, {"--data", data, "--frames", "2", option, "1:" + path});
    EXPECT_EQ(1, run.exitStatus) << option << " " << run.errors;
    EXPECT_EQ("old", readText(path)) << option;
  }
  const RunResult written =
      runHeadless({"--data", data, "--frames", "2", "--state", "1:" + scratch.file("old--state")});
  EXPECT_EQ(0, written.exitStatus) << written.errors;
  EXPECT_EQ('{', readText(scratch.file("old--state")).front());
}

// A device given as the output is written in place and survives a failed
// write (the PNG library's own writer removed it). Made here, as root can.
TEST(HostileOutputs, AFullDeviceIsNeverRemoved) {
  ScratchFolder scratch;
  const std::string device = scratch.file("full");
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
    GTEST_SKIP() << "only root makes device nodes";
  }
  for (const std::string option : {"--screenshot", "--state"}) {
    const RunResult run = runHeadless({"--frames", "2", option, "1:" + device});
    EXPECT_EQ(1, run.exitStatus) << option << " " << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find(device + ": No space left on device"))
        << run.errors;
    struct stat status {};
    EXPECT_EQ(0, ::lstat(device.c_str(), &status)) << option << ": the device was removed";
  }
}

TEST(HostileOutputs, AFolderAsOutputIsNamed) {
  ScratchFolder scratch;
  const RunResult run = runHeadless({"--frames", "2", "--state", "1:" + scratch.path()});
  EXPECT_EQ(1, run.exitStatus);
  EXPECT_NE(std::string::npos, run.errors.find(scratch.path() + " is a folder")) << run.errors;
  EXPECT_TRUE(fs::is_directory(scratch.path()));
}

// An output named by a link is written through to the link's file; the link
// stays. A link to nothing is refused and left as it was.
TEST(HostileOutputs, ALinkIsWrittenThroughNeverReplaced) {
  ScratchFolder scratch;
  const std::string target = scratch.file("target.json");
  const std::string link = scratch.file("link.json");
  writeText(target, "old");
  fs::create_symlink(target, link);
  const RunResult through = runHeadless({"--frames", "2", "--state", "1:" + link});
  EXPECT_EQ(0, through.exitStatus) << through.errors;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ('{', readText(target).front());

  const std::string dangling = scratch.file("dangling.json");
  fs::create_symlink(scratch.file("nowhere/at-all.json"), dangling);
  const RunResult refused = runHeadless({"--frames", "2", "--state", "1:" + dangling});
  EXPECT_EQ(1, refused.exitStatus) << refused.errors;
  EXPECT_NE(std::string::npos, refused.errors.find(dangling + ": it is a link to nothing"))
      << refused.errors;
  EXPECT_TRUE(fs::is_symlink(dangling));
}

// The score file through a link: read through it, and saved through it too.
TEST(HostileOutputs, AScoreFileLinkIsSavedThrough) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  const std::string kept = scratch.file("kept-scores.dat");
  writeText(kept, "");
  fs::create_symlink(kept, data + "/Graph/highscore.dat");
  const RunResult run =
      runHeadless({"--data", data, "--input",
                   std::string(ZD_SOURCE_DIR) + "/tests/replays/gameOverNameEntry.txt"});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_TRUE(fs::is_symlink(data + "/Graph/highscore.dat"));
  EXPECT_EQ(200u, readText(kept).size());
}

constexpr uid_t kNobody = 65534;

// zelbydog-headless as the user nobody, in a folder that user may write.
RunResult runHeadlessAsNobody(const ScratchFolder& scratch, const std::vector<std::string>& words) {
  std::string command =
      "setpriv --reuid=65534 --regid=65534 --clear-groups '" + std::string(ZD_HEADLESS_EXE) + "'";
  for (const std::string& word : words) command += " '" + word + "'";
  command += " >" + scratch.file("nobody.out") + " 2>" + scratch.file("nobody.err");
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(scratch.file("nobody.out")),
          readText(scratch.file("nobody.err"))};
}

// A file this user could not write is never replaced, output or score file:
// one of its own made read-only, or another user's in a folder it may write.
TEST(HostileOutputs, AFileTheUserCouldNotWriteIsRefused) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
  ScratchFolder scratch;
  fs::permissions(scratch.path(), fs::perms::all);
  const std::string data = scratch.copyGameData();
  for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
    ASSERT_EQ(0, ::chown(entry.path().c_str(), kNobody, kNobody));
  }
  const std::string readOnly = scratch.file("read-only.json");
  const std::string others = scratch.file("root-owns.json");
  writeText(readOnly, "old");
  writeText(others, "old");
  ASSERT_EQ(0, ::chown(readOnly.c_str(), kNobody, kNobody));
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  for (const std::string& output : {readOnly, others}) {
    const RunResult run =
        runHeadlessAsNobody(scratch, {"--data", data, "--frames", "2", "--state", "1:" + output});
    EXPECT_EQ(1, run.exitStatus) << output << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find(output + ": this user may not write it"))
        << run.errors;
    EXPECT_EQ("old", readText(output));
  }
  const std::string scores = data + "/Graph/highscore.dat";
  fs::remove(scores);  // the runs above made it nobody's
  writeText(scores, "");
  const RunResult saved = runHeadlessAsNobody(
      scratch, {"--data", data, "--input",
                std::string(ZD_SOURCE_DIR) + "/tests/replays/gameOverNameEntry.txt"});
  EXPECT_EQ(0, saved.exitStatus) << saved.errors;
  EXPECT_NE(std::string::npos,
            saved.errors.find("could not save " + scores + ": this user may not write it"))
      << saved.errors;
  EXPECT_EQ("", readText(scores));
}

}  // namespace
