// File readers shared by the asset suites.
#include "builtFiles.h"

#include <filesystem>
#include <vector>

#include <unistd.h>
#include <fstream>
#include <iterator>

namespace {

// Each byte is widened to uint32_t before its shift, so a top byte of 0x80 or more never lands in
// an int's sign bit. No bounds check: the caller makes sure that at + 4 bytes exist.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
// The length test comes first, so a tag past the end compares false instead of being read. The tag
// needs four characters, hence the trailing space in "fmt ".
bool tagAt(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + long(at));
}

}  // namespace

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

std::string graphPath(const std::string& file) {
  return std::string(ZD_BUILD_DIR) + "/Graph/" + file;
}
std::string soundPath(const std::string& file) {
  return std::string(ZD_BUILD_DIR) + "/Sound/" + file;
}

// The pixels start at 786, after 18 header bytes and 256 map entries of 3 bytes, so a 16 x 16
// picture needs 1042 bytes. The size comes from the caller, not from the header, and out is
// untouched on false.
bool loadTgaImage(const std::string& path, int width, int height, TgaImage& out) {
  std::vector<uint8_t> b = readBytes(path);
  if (b.size() < 786 + size_t(width) * height) return false;
  out.header.assign(b.begin(), b.begin() + 18);
  out.width = width;
  out.height = height;
  for (int i = 0; i < 256; ++i) {
    uint8_t blue = b[18 + 3 * i], green = b[19 + 3 * i], red = b[20 + 3 * i];
    out.mapRgb[i] = {red, green, blue};
    // Keeps the top 5, 6 and 5 bits: (255, 0, 0) becomes 0xF800, and so does (248, 0, 0).
    out.map565[i] = uint16_t(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
  }
  out.index.resize(size_t(width) * height);
  // The file holds its bottom row first, so row 0 of the index comes from the last stored row.
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      out.index[size_t(r) * width + c] = b[786 + size_t(height - 1 - r) * width + c];
  return true;
}

WavClip parseWav(const std::vector<uint8_t>& b) {
  WavClip clip;
  if (b.size() < 44 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) {
    clip.problem = "not a RIFF/WAVE file";
    return clip;
  }
  // The RIFF size leaves out its own tag and size field, 8 bytes. This problem doesn't end the
  // parse, and a later one replaces it.
  if (le32(b, 4) != b.size() - 8) clip.problem = "RIFF size does not match the file";
  // Walk the chunks: fmt first, then data.
  size_t at = 12;
  uint32_t dataSize = 0;
  size_t dataAt = 0;
  bool haveFmt = false;
  while (at + 8 <= b.size()) {
    uint32_t size = le32(b, at + 4);
    if (tagAt(b, at, "fmt ")) {
      if (size < 16 || at + 8 + size > b.size()) {
        clip.problem = "short fmt chunk";
        return clip;
      }
      uint16_t format = le16(b, at + 8);
      clip.channels = le16(b, at + 10);
      clip.rate = le32(b, at + 12);
      uint32_t byteRate = le32(b, at + 16);
      uint16_t align = le16(b, at + 20);
      clip.bits = le16(b, at + 22);
      if (format != 1)
        clip.problem = "not PCM";
      else if (align != clip.channels * clip.bits / 8)
        clip.problem = "block align is inconsistent";
      else if (byteRate != clip.rate * align)
        clip.problem = "byte rate is inconsistent";
      haveFmt = true;
    } else if (tagAt(b, at, "data")) {
      dataSize = size;
      dataAt = at + 8;
      break;
    }
    // Chunks are padded to an even length: a 5-byte body advances 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!haveFmt || !dataAt) {
    clip.problem = "missing fmt or data chunk";
    return clip;
  }
  if (dataAt + dataSize > b.size()) {
    clip.problem = "data chunk runs past the file";
    return clip;
  }
  // 8-bit samples are unsigned around 128, so 0 gives -1 and 128 gives 0; 16-bit ones are signed,
  // and an odd last byte is dropped.
  if (clip.bits == 8)
    for (size_t i = 0; i < dataSize; ++i) clip.samples.push_back((b[dataAt + i] - 128) / 128.0);
  else if (clip.bits == 16)
    for (size_t i = 0; i + 1 < dataSize; i += 2)
      clip.samples.push_back(int16_t(le16(b, dataAt + i)) / 32768.0);
  else
    clip.problem = "neither 8 nor 16 bits";
  return clip;
}

namespace {

// Removed when the suite's process ends, however the case ended.
struct MadeFolders {
  std::vector<std::filesystem::path> paths;
  ~MadeFolders() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string freshTempFolder(const std::string& name) {
  namespace fs = std::filesystem;
  // Suites run their cases in parallel processes: each gets its own folder.
  static MadeFolders made;
  fs::path dir =
      fs::temp_directory_path() / ("zelbydog-assets-" + name + "-" + std::to_string(::getpid()) +
                                   "-" + std::to_string(made.paths.size() + 1));
  // An earlier process with the same id may have left a folder of this name.
  fs::remove_all(dir);
  fs::create_directories(dir);
  made.paths.push_back(dir);
  return dir.string();
}
