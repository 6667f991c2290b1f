// Runs zelbydog-headless as a child process and reads what it wrote.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct RunResult {
  int exitStatus;
  std::string output;     // stdout
  std::string errors;     // stderr
  std::string lost = "";  // what of the captured output could not be read back; empty: nothing
};

// A fresh folder under the system's temporary folder, removed by the fixture.
class ScratchFolder {
 public:
  ScratchFolder();
  // Under `parent` rather than the system's temporary folder.
  explicit ScratchFolder(const std::string& parent, const std::string& prefix = "zelbydog-test-");
  ~ScratchFolder();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Graph/ and Sound/ as the build made them, copied here, so the run may write
  // its high-score file without touching the build's.
  std::string copyGameData() const;

 private:
  std::string path_;
};

// Without "--data" among the arguments the run gets a fresh copy of the game
// data, so the build's own Graph/ is never read or written.
RunResult runHeadless(const std::vector<std::string>& arguments);
// As runHeadless, but killed after `seconds` (exit status -1 then), for runs
// that might hang.
RunResult runHeadlessWithin(int seconds, const std::vector<std::string>& arguments);
// As runHeadless, its output captured in a fresh folder under `parent`.
RunResult runHeadlessCapturedIn(const std::string& parent,
                                const std::vector<std::string>& arguments);
// As runHeadless, with files limited to `limit` bytes (the signal disposition
// left at its default, as a shell leaves it) and stdout and stderr as pipes,
// which the limit does not touch. The caller gives --data.
RunResult runHeadlessWithFileLimit(uint64_t limit, const std::vector<std::string>& arguments);
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);
nlohmann::json readJson(const std::string& path);

// Counts the cells of one code in a state's maze.
int countCells(const nlohmann::json& state, char code);

// A 176 x 220 screenshot as 8-bit RGB triples, row-major; empty if unreadable.
std::vector<unsigned char> readPngRgb(const std::string& path);
