// The scratch folder and the invariant check the fuzz targets share.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzzTarget.h"

// Stops a target on a broken invariant and turns its raw input into scratch files or a command
// line. The first call that needs the scratch folder creates it and registers its removal; later
// calls reuse the same path. A failed check ends in abort, which skips exit handlers, so the
// folder then stays on disk.
void fuzzCheck(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

namespace {
// Plain bytes, so the clean-up at exit never meets a destroyed string.
char scratchPath[4096];
}  // namespace

// Under $TMPDIR when set (./dev fuzz points it into its build folder).
const std::string& fuzzScratchFolder() {
  static const std::string folder = [] {
    const char* base = std::getenv("TMPDIR");
    std::snprintf(scratchPath, sizeof scratchPath, "%s/zelbydog-fuzz-XXXXXX",
                  base != nullptr && base[0] != '\0' ? base : "/tmp");
    // mkdtemp replaces the X's in scratchPath itself, so the exit handler and the returned string
    // both see the real name.
    fuzzCheck(::mkdtemp(scratchPath) != nullptr, "a scratch folder can be made");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchPath, ignored);
    });
    return std::string(scratchPath) + "/";
  }();
  return folder;
}

std::string fuzzWriteFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = fuzzScratchFolder() + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  fuzzCheck(static_cast<bool>(out.flush()), "the scratch file can be written");
  return path;
}

std::vector<char*> fuzzArgv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

FuzzCommandLine fuzzCommandLine(const char* program, const uint8_t* data, size_t size,
                                size_t most) {
  FuzzCommandLine line;
  line.words = {program};
  std::string word;
  // Each NUL ends a word, so "a", NUL, NUL, "b" adds a, an empty word and b. Words past the limit
  // are dropped.
  for (size_t i = 0; i < size && line.words.size() < most; ++i) {
    if (data[i] != 0) {
      word += static_cast<char>(data[i]);
      continue;
    }
    line.words.push_back(word);
    word.clear();
  }
  if (!word.empty()) line.words.push_back(word);
  // Built last, since another push_back could move the strings these pointers lead to.
  line.argv = fuzzArgv(line.words);
  return line;
}
