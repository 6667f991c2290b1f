// Readers for the files mkassets builds, so the suites can check them as the
// game will read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Bytes of a file; empty when it cannot be read.
std::vector<uint8_t> readBytes(const std::string& path);

// Path of a file under the build's Graph/ or Sound/ folder.
std::string graphPath(const std::string& file);
std::string soundPath(const std::string& file);

// A colour-mapped TGA as the game's reader takes it apart.
struct TgaImage {
  std::vector<uint8_t> header;         // the 18 header bytes
  std::array<uint16_t, 256> map565{};  // each map entry as the game converts it
  std::array<std::array<uint8_t, 3>, 256> mapRgb{};
  int width = 0, height = 0;
  std::vector<uint8_t> index;  // top row first
  uint16_t pixel565(int x, int y) const { return map565[index[size_t(y) * width + x]]; }
  std::array<uint8_t, 3> pixelRgb(int x, int y) const {
    return mapRgb[index[size_t(y) * width + x]];
  }
};

// The image at path, of the given size; false when the file is too short.
bool loadTgaImage(const std::string& path, int width, int height, TgaImage& out);

// A mono PCM WAV, samples scaled to -1 .. 1.
struct WavClip {
  uint32_t rate = 0;
  uint16_t bits = 0;
  uint16_t channels = 0;
  std::vector<double> samples;
  std::string problem;  // empty when the header is consistent
};

WavClip parseWav(const std::vector<uint8_t>& bytes);

// A fresh empty folder under the system's temporary folder, removed when
// the process ends.
std::string freshTempFolder(const std::string& name);
