// File writing that keeps timestamps of unchanged outputs.
#include "outputFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "failure.h"

// Reads files whole and writes built ones, leaving a file that already holds the same bytes
// untouched so that its timestamp stays. The old contents are read for comparison only when the
// sizes match. A missing source, a failed write or a folder that cannot be made ends in fail.
std::vector<uint8_t> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return bytes;
}

void writeIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec) &&
      std::filesystem::file_size(path, ec) == bytes.size() && readWholeFile(path) == bytes)
    return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes the buffered bytes, so a late write error shows in the stream state tested
  // next.
  out.close();
  if (!out) fail("cannot write " + path);
}

void makeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The error code is ignored on purpose: what counts is that the folder exists now, made here or
  // before.
  if (!std::filesystem::is_directory(path, ec)) fail("cannot make folder " + path);
}
