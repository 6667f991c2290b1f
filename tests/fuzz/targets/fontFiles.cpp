// Both font files from the same bytes (the atlas TGA and the raw small font),
// then every character drawn with both fonts across the frame's edges.
#include "fuzz/fuzzTarget.h"
#include "gfx/text.h"
#include "shell/frameBuffer.h"

namespace {

void drawEveryCharacter() {
  char text[256];
  for (int c = 1; c < 256; ++c) text[c - 1] = static_cast<char>(c);
  text[255] = '\0';
  // Across the left and the bottom-right edges, at the largest and smallest cells in use.
  drawBigText(text, -8, -10);
  drawBigTextScaled(text, 10, 10, 170, 212);
  drawSmallText(text, -4, 210, 0xFFFF);
}

int fuzzFontFiles(const uint8_t* data, size_t size) {
  const std::string atlas = fuzzWriteFile("font.tga", data, size);
  const std::string small = fuzzWriteFile("Antique.fnt", data, size);
  createFrameBuffer();
  loadFonts(atlas.c_str(), small.c_str());
  drawEveryCharacter();
  releaseFonts();
  releaseFrameBuffer();
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("fontFiles", fuzzFontFiles)
