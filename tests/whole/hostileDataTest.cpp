// Data folders and command lines meant to hang, bloat or mislead the game:
// it must start, say what it refused, and touch nothing outside its folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/headlessRun.h"

namespace fs = std::filesystem;

namespace {

// A run that should take well under a second; a hang is cut off after this.
constexpr int kPatienceSeconds = 30;

struct OddFileCase {
  const char* name;
  const char* file;  // in the data folder
  const char* kind;  // fifo, folder, device, loop
  const char* said = "not a regular file";
};

void PrintTo(const OddFileCase& c, std::ostream* out) { *out << c.name; }

class OddAssetFile : public ::testing::TestWithParam<OddFileCase> {};

// Reading it would block before any window (a FIFO) or read what is not a
// picture or a sound: each is treated as missing, with a warning.
TEST_P(OddAssetFile, IsTreatedAsMissingWithAWarning) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  const std::string path = data + "/" + GetParam().file;
  fs::remove(path);
  const std::string kind = GetParam().kind;
  if (kind == "fifo") {
    ASSERT_EQ(0, ::mkfifo(path.c_str(), 0644));
  }
  if (kind == "folder") fs::create_directory(path);
  if (kind == "device") fs::create_symlink("/dev/zero", path);
  if (kind == "loop") fs::create_symlink(path, path);
  const RunResult run = runHeadlessWithin(kPatienceSeconds, {"--data", data, "--frames", "3"});
  ASSERT_EQ(0, run.exitStatus) << "the run hung or failed: " << run.errors;
  EXPECT_NE(std::string::npos, run.errors.find(path + ": " + GetParam().said)) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddAssetFile,
    ::testing::Values(OddFileCase{"FifoPicture", "Graph/font.tga", "fifo"},
                      OddFileCase{"FifoSound", "Sound/Bark.wav", "fifo"},
                      OddFileCase{"FifoScoreFile", "Graph/highscore.dat", "fifo"},
                      OddFileCase{"FolderPicture", "Graph/brick.tga", "folder"},
                      OddFileCase{"DevicePicture", "Graph/backdrop1.tga", "device"},
                      OddFileCase{"LinkLoopSound", "Sound/Bark.wav", "loop", "a loop of links"},
                      OddFileCase{"LinkLoopScoreFile", "Graph/highscore.dat", "loop",
                                  "a loop of links"}),
    [](const ::testing::TestParamInfo<OddFileCase>& info) { return info.param.name; });

// A missing file is created empty, but a link to nothing is not a way to
// create files elsewhere.
TEST(HostileData, ALinkToNothingCreatesNothingOutsideTheFolder) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  fs::create_directory(scratch.file("elsewhere"));
  const char* linked[] = {"Graph/font.tga", "Sound/stole.wav", "Graph/highscore.dat"};
  for (const char* file : linked) {
    fs::remove(data + "/" + file);
    fs::create_symlink(scratch.file("elsewhere/") + fs::path(file).filename().string(),
                       data + "/" + file);
  }
  const RunResult run = runHeadlessWithin(kPatienceSeconds, {"--data", data, "--frames", "3"});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_TRUE(fs::is_empty(scratch.file("elsewhere")));
  for (const char* file : linked) {
    EXPECT_NE(std::string::npos, run.errors.find(data + "/" + file + ": a link to nothing"))
        << run.errors;
  }
}

// The game's paths hold 1,023 bytes; the data folder must leave room for the
// longest file the game writes there ("Graph/highscore.dat.tmp").
TEST(HostileData, ADataFolderAsLongAsFitsIsUsedAndOneByteMoreIsRefused) {
  ScratchFolder scratch;
  std::string folder = scratch.path();
  while (folder.size() < 999) {
    const size_t step = std::min<size_t>(200, 999 - folder.size() - 1);
    folder += "/" + std::string(step, 'd');
  }
  ASSERT_EQ(999u, folder.size());
  fs::create_directories(folder);
  for (const char* sub : {"Graph", "Sound"}) {
    fs::copy(fs::path(ZD_BUILD_DIR) / sub, fs::path(folder) / sub, fs::copy_options::recursive);
    fs::remove(fs::path(folder) / sub / "highscore.dat");
  }
  const RunResult fits = runHeadless({"--data", folder, "--frames", "2"});
  ASSERT_EQ(0, fits.exitStatus) << fits.errors;
  EXPECT_TRUE(fs::exists(folder + "/Graph/highscore.dat"));

  const std::string tooLong = folder + "e";
  const RunResult refused = runHeadless({"--data", tooLong, "--frames", "2"});
  EXPECT_EQ(2, refused.exitStatus);
  EXPECT_NE(std::string::npos, refused.errors.find("bad value for --data: " + tooLong))
      << refused.errors;
}

// Without --frames the run lasts one frame past the last event; for the last
// two frame numbers there is no such frame.
TEST(HostileData, AScriptEventTooLateToRunPastIsAnErrorNamingTheFrame) {
  ScratchFolder scratch;
  for (const char* frame : {"2147483646", "2147483647"}) {
    SCOPED_TRACE(frame);
    writeText(scratch.file("in.txt"), std::string(frame) + " down Left\n");
    const RunResult run = runHeadlessWithin(kPatienceSeconds, {"--input", scratch.file("in.txt")});
    EXPECT_EQ(2, run.exitStatus) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find(frame)) << run.errors;
    const RunResult bounded =
        runHeadlessWithin(kPatienceSeconds, {"--input", scratch.file("in.txt"), "--frames", "3"});
    EXPECT_EQ(0, bounded.exitStatus) << bounded.errors;
  }
}

}  // namespace
