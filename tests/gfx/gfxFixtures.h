// Small fixtures for the drawing tests: a temporary folder, TGA files made on
// the spot, and frame helpers.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/assetCatalogue.h"
#include "shell/frameBuffer.h"

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the game's directories are written: ending in '/'.
  std::string withSlash() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readBytes(const std::string& path);

// One colour-map entry as the file holds it.
struct MapEntry {
  uint8_t blue, green, red;
};
using ColourMap = std::array<MapEntry, 256>;

// An 8-bit colour-mapped TGA: header, 256-entry map, then `indices` as given
// (the caller lays them out bottom row first, as the file does).
std::vector<uint8_t> makeTga(int width, int height, const ColourMap& map,
                             const std::vector<uint8_t>& indices);

// A map whose entries all differ after conversion and none is the key.
ColourMap distinctMap();

// Frame helpers.
constexpr uint16_t kBackground = 0xAAAA;  // never produced by the fixtures' encodings
void fillFrame(uint16_t value);
uint16_t framePixel(int x, int y);
std::vector<uint16_t> frameCopy();

// Fills an image (at most 64 wide) with encodePixel(column, row), so a drawn
// pixel tells which source pixel it came from.
// A tag (0 to 15) tells images apart.
uint16_t encodePixel(int column, int row, int tag = 0);
void fillEncoded(const Image& image, int tag = 0);
void fillImage(const Image& image, uint16_t value);
