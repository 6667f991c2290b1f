// Files named on the command line that are not what they seem: an input
// script that never ends or never opens, outputs on a full disk or over a
// device. The run ends at once with a message, and removes nothing it did
// not make.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
  for (const std::string& option : {"--screenshot", "--state", "--hash-log"}) {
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
  for (const std::string& option : {"--screenshot", "--state"}) {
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
  for (const std::string& option : {"--screenshot", "--state"}) {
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

}  // namespace
