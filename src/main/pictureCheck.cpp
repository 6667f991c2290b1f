#include "main/pictureCheck.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx/assetFiles.h"

namespace {

// "missing", "not a regular file", "unreadable", "empty", or empty when the
// file has bytes to read.
std::string problemOf(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return "missing";
  // Deviation [regular-files]: looked at, never opened: opening a FIFO would wait for good.
  if (!std::filesystem::is_regular_file(path, error)) return "not a regular file";
  std::ifstream in(path, std::ios::binary);
  char byte = 0;
  if (!in) return "unreadable";
  return in.get(byte) ? "" : "empty";
}

std::vector<std::string> pictureFiles() {
  std::vector<std::string> files = {kFontAtlasFile.file, kSmallFontFile};
  for (const ImageFile& entry : kImageFiles) {
    if (entry.file != nullptr) files.push_back(entry.file);
  }
  return files;
}

}  // namespace

// Deviation [missing-pictures]: the pictures that cannot be read, named, before anything starts.
std::string unreadablePictures(const std::string& graphFolder) {
  std::error_code error;
  if (!std::filesystem::is_directory(graphFolder, error)) {
    return "the folder of the pictures, " + graphFolder + ", is missing";
  }
  std::string list;
  int count = 0;
  for (const std::string& file : pictureFiles()) {
    const std::string problem = problemOf(graphFolder + file);
    if (problem.empty()) continue;
    list += (count == 0 ? "" : ", ") + file + " (" + problem + ")";
    ++count;
  }
  if (count == 0) return "";
  return "the pictures in " + graphFolder + " cannot be used: " + list;
}
