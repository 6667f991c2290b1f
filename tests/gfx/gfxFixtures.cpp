// Fixtures shared by the drawing tests.
#include "gfxFixtures.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

TempFolder::TempFolder() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  do {
    path_ = base / ("zd-gfx-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

static void putLittle16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

std::vector<uint8_t> makeTga(int width, int height, const ColourMap& map,
                             const std::vector<uint8_t>& indices) {
  std::vector<uint8_t> out = {0, 1, 1};  // no ID, colour-mapped, uncompressed
  putLittle16(out, 0);                   // first map entry
  putLittle16(out, 256);                 // map length
  out.push_back(24);                     // bits per map entry
  putLittle16(out, 0);                   // origin x
  putLittle16(out, 0);                   // origin y
  putLittle16(out, width);
  putLittle16(out, height);
  out.push_back(8);  // bits per pixel
  out.push_back(0);  // origin lower left
  for (const MapEntry& entry : map) {
    out.push_back(entry.blue);
    out.push_back(entry.green);
    out.push_back(entry.red);
  }
  out.insert(out.end(), indices.begin(), indices.end());
  return out;
}

ColourMap distinctMap() {
  // Entry i converts to 0x4000 | (i / 4) << 5 | i % 4: green carries i / 4 and
  // blue i % 4, both above the bits that conversion drops.
  ColourMap map{};
  for (int i = 0; i < 256; ++i) {
    map[i] = {static_cast<uint8_t>((i % 4) << 3), static_cast<uint8_t>((i / 4) << 2), 0x40};
  }
  return map;
}

void fillFrame(uint16_t value) {
  for (uint16_t& pixel : game.FrameBuffer) pixel = value;
}

uint16_t framePixel(int x, int y) { return game.FrameBuffer[y * kFrameWidth + x]; }

std::vector<uint16_t> frameCopy() {
  return std::vector<uint16_t>(game.FrameBuffer, game.FrameBuffer + kFramePixels);
}

// At most 0x7DD3 for 20 x 20 images: never the key, never kBackground.
uint16_t encodePixel(int column, int row, int tag) {
  return static_cast<uint16_t>(0x0100 + row * 64 + column + tag * 0x0800);
}

void fillEncoded(const Image& image, int tag) {
  for (int r = 0; r < image.height; ++r) {
    for (int c = 0; c < image.width; ++c) {
      image.pixels[r * image.width + c] = encodePixel(c, r, tag);
    }
  }
}

void fillImage(const Image& image, uint16_t value) {
  for (int i = 0; i < image.width * image.height; ++i) image.pixels[i] = value;
}
