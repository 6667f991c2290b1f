/*
 * Copies the files named in the game's own tables from the build folder into a test's folder, one
 * at a time through copyOne, which skips empty table slots and files the build lacks.
 */
#include "support/gameFiles.h"

#include <filesystem>

#include "gfx/assetFiles.h"

namespace fs = std::filesystem;

namespace {

void copyOne(const char* subfolder, const char* file, const std::string& folder) {
  if (file == nullptr) return;  // a reserved slot
  const fs::path from = fs::path(ZD_BUILD_DIR) / subfolder / file;
  if (!fs::exists(from)) return;  // the game copes with a missing file; so must its tests
  fs::create_directories(fs::path(folder) / subfolder);
  fs::copy_file(from, fs::path(folder) / subfolder / file, fs::copy_options::overwrite_existing);
}

}  // namespace

void copyGameFiles(const std::string& folder) {
  for (const ImageFile& image : kImageFiles) copyOne("Graph", image.file, folder);
  copyOne("Graph", kFontAtlasFile.file, folder);
  copyOne("Graph", kSmallFontFile, folder);
  for (const ClipFile& clip : kClipFiles) copyOne("Sound", clip.file, folder);
  // copyOne makes a folder only for a file it finds, so these lines guarantee both.
  fs::create_directories(fs::path(folder) / "Graph");
  fs::create_directories(fs::path(folder) / "Sound");
}
