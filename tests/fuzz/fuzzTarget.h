// A fuzz target is one function over one input. Built with libFuzzer, its
// file becomes the fuzzer's entry point; in the test build every target
// registers itself, and the seed corpus is replayed through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using FuzzFunction = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
  std::string name;  // also the folder of its seeds: tests/fuzz/seeds/<name>
  FuzzFunction run;
};

#ifdef ZD_LIBFUZZER
#define ZD_FUZZ_TARGET(name, function)                                      \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    return function(data, size);                                            \
  }
#else
bool registerFuzzTarget(const char* name, FuzzFunction function);
const std::vector<FuzzTarget>& fuzzTargets();
#define ZD_FUZZ_TARGET(name, function) \
  [[maybe_unused]] static const bool registered_##function = registerFuzzTarget(name, function);
#endif

// Stops the process when an invariant does not hold, so the fuzzer keeps the
// input and the replay fails loudly.
void fuzzCheck(bool holds, const char* what);

// A private scratch folder for this process (removed at exit), ending in '/'.
const std::string& fuzzScratchFolder();
// Writes the bytes to file `name` in the scratch folder; its full path.
std::string fuzzWriteFile(const std::string& name, const uint8_t* data, size_t size);

// argv for these words: pointers into them, ending with nullptr.
std::vector<char*> fuzzArgv(std::vector<std::string>& words);

// A command line from fuzz input: `program`, then the input's words
// separated by NUL bytes, at most `most` in all.
struct FuzzCommandLine {
  std::vector<std::string> words;
  std::vector<char*> argv;  // points into words, ends with nullptr
  int argc() const { return static_cast<int>(words.size()); }
};
FuzzCommandLine fuzzCommandLine(const char* program, const uint8_t* data, size_t size, size_t most);
