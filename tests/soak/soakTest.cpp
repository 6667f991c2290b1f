// The soak: many games of random keys, run in parallel on the headless game of
// this build (under the sanitizers in the sanitized build), every state dump
// checked against the invariants. ./dev test runs a short one; ./dev soak
// FRAMES a long one with a fresh seed (ZD_SOAK_FRAMES, ZD_SOAK_SEED).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "soak/soakFailure.h"
#include "soak/soakInvariants.h"
#include "soak/soakScript.h"
#include "support/headlessRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kDumpEvery = 25;
constexpr long kDefaultFrames = 30000;

long environmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && text[0] != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

struct SoakTotals {
  std::mutex lock;
  long reserved = 0;  // frames of the games started, so the soak stops near its target
  long frames = 0;
  int runs = 0;
  std::map<std::string, int> screens;
  std::vector<std::string> failures;
};

std::vector<int32_t> dumpFrames(const SoakRun& run) {
  std::vector<int32_t> frames;
  for (int32_t f = kDumpEvery - 1; f < run.frames; f += kDumpEvery) frames.push_back(f);
  if (run.prefixEnd > 0) frames.push_back(run.prefixEnd);
  return frames;
}

// Keeps what a failing run needs to be replayed, and says where.
std::string keepFailure(uint32_t seed, int index, const SoakRun& run, const std::string& what) {
  const fs::path kept = fs::path(ZD_BUILD_DIR) / "soak-failures" /
                        ("seed" + std::to_string(seed) + "-run" + std::to_string(index));
  fs::create_directories(kept);
  writeText((kept / "input.txt").string(), run.script);
  return "run " + std::to_string(index) + ": " + what + " (replay: zelbydog-headless --input " +
         (kept / "input.txt").string() + " --frames " + std::to_string(run.frames) + ")";
}

int32_t framesRun(const RunResult& result) {
  const size_t at = result.output.find("timedemo: ");
  return at == std::string::npos ? -1 : std::atoi(result.output.c_str() + at + 10);
}

// One game: its frames, or a failure message.
void soakOne(uint32_t seed, int index, const SoakRun& run, const std::string& data,
             const ScratchFolder& scratch, SoakTotals* totals) {
  const std::string input = scratch.file("input-" + std::to_string(index) + ".txt");
  writeText(input, run.script);
  std::vector<std::string> arguments = {
      "--data", data, "--input", input, "--frames", std::to_string(run.frames), "--timedemo"};
  const std::vector<int32_t> dumps = dumpFrames(run);
  for (int32_t f : dumps) {
    arguments.push_back("--state");
    arguments.push_back(std::to_string(f) + ":" + scratch.file(std::to_string(f) + ".json"));
  }
  const RunResult result = runHeadlessCapturedIn(scratch.path(), arguments);
  const int32_t frames = framesRun(result);
  std::string failure = runFailure(result, frames);
  std::map<std::string, int> screens;
  for (int32_t f : dumps) {
    const std::string dump = scratch.file(std::to_string(f) + ".json");
    if (failure.empty() && f < frames && !fs::is_regular_file(dump)) {
      failure = "frame " + std::to_string(f) + ": its state dump " + dump + " is gone";
    }
    if (failure.empty() && f < frames) {
      const nlohmann::json state = readJson(dump);
      const std::string broken = brokenInvariant(state);
      if (!broken.empty()) failure = "frame " + std::to_string(f) + ": " + broken;
      ++screens[state["screen"].get<std::string>()];
    }
    fs::remove(dump);
  }
  fs::remove(input);
  std::lock_guard<std::mutex> hold(totals->lock);
  totals->frames += frames > 0 ? frames : 0;
  // A game that chose EXIT ended early: its unplayed frames go to later games.
  totals->reserved -= run.frames - (frames > 0 ? frames : 0);
  ++totals->runs;
  for (const auto& [screen, count] : screens) totals->screens[screen] += count;
  if (!failure.empty()) totals->failures.push_back(keepFailure(seed, index, run, failure));
}

TEST(Soak, RandomGamesOnEveryScreenKeepEveryInvariant) {
  const long target = environmentNumber("ZD_SOAK_FRAMES", kDefaultFrames);
  const uint32_t seed = static_cast<uint32_t>(environmentNumber("ZD_SOAK_SEED", 1));
  const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
  SoakTotals totals;
  int nextRun = 0;
  // Everything the soak writes, in one folder of its own under TMPDIR.
  const ScratchFolder soakFolder(fs::temp_directory_path().string(), "zelbydog-soak-");
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      const ScratchFolder scratch(soakFolder.path(), "worker-");
      const std::string data = scratch.copyGameData();
      for (;;) {
        int index = 0;
        SoakRun run;
        {
          // The games played are runs 0, 1, 2, ... until their frames reach the target.
          std::lock_guard<std::mutex> hold(totals.lock);
          if (totals.reserved >= target || totals.failures.size() >= 5) return;
          index = nextRun++;
          run = makeSoakRun(seed, index);
          totals.reserved += run.frames;
        }
        // Each game from the default table, so that it depends on its seed alone.
        fs::remove(data + "/Graph/highscore.dat");
        soakOne(seed, index, run, data, scratch, &totals);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::string seen;
  for (const auto& [screen, count] : totals.screens)
    seen += " " + screen + " " + std::to_string(count);
  std::printf("soak: seed %u, %ld frames in %d games on %u workers; dumps by screen:%s\n", seed,
              totals.frames, totals.runs, workers, seen.c_str());
  for (const std::string& failure : totals.failures) ADD_FAILURE() << failure;
  EXPECT_GE(totals.frames, target);
  EXPECT_EQ(7u, totals.screens.size()) << "every screen was visited:" << seen;
}

// Whatever a run left behind, its failure says why.
TEST(SoakFailure, SaysWhyWhateverTheRunLeft) {
  const struct {
    const char* what;
    RunResult result;
    int32_t frames;
    const char* says;
  } cases[] = {
      {"fine", {0, "timedemo: 9 frames", ""}, 9, ""},
      {"capture gone",
       {0, "", "", "/tmp/x/out is gone"},
       -1,
       "could not be read back (/tmp/x/out is gone"},
      {"no frame count", {0, "", ""}, -1, "no frame count on stdout, which said nothing"},
      {"warned", {0, "timedemo: 9 frames", "a warning"}, 9, "stderr said \"a warning\""},
      {"failed", {2, "", ""}, -1, "exit status 2; stderr said nothing"},
      {"killed",
       {-1, "", "AddressSanitizer"},
       -1,
       "ended by a signal; stderr said \"AddressSanitizer\""},
  };
  for (const auto& c : cases) {
    const std::string said = runFailure(c.result, c.frames);
    if (c.says[0] == '\0') {
      EXPECT_EQ("", said) << c.what;
    } else {
      EXPECT_NE(std::string::npos, said.find(c.says)) << c.what << ": " << said;
    }
  }
}

}  // namespace
