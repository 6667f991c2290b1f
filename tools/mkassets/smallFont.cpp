// Converts a console font into the game's raw 8 x 16 table.
#include "smallFont.h"

#include <zlib.h>
#include <map>

#include "failure.h"

namespace {

// The index is the byte code itself, so code 3 gives 0x2665. The 0 at code 0 means no character,
// which leaves that glyph blank.
const uint16_t kLowSymbols[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                  0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                  0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                  0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte code minus 128: code 128 reads the first entry, 0x20AC.
const uint16_t kHighControls[32] = {0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
                                    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178};

std::vector<uint8_t> readGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) fail("cannot open " + path);
  std::vector<uint8_t> out;
  uint8_t chunk[16384];
  int n;
  while ((n = gzread(file, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
  // gzread returns 0 at the end of the data and a negative number on an error, so the last n tells
  // the two apart once the loop has ended.
  bool bad = n < 0;
  gzclose(file);
  if (bad || out.empty()) fail("cannot decompress " + path);
  return out;
}

}  // namespace

// c must lie in 0 .. 255; below 32 it indexes the table directly, with no check for negatives.
uint32_t smallFontCodePoint(int c) {
  if (c < 32) return kLowSymbols[c];
  if (c < 127) return uint32_t(c);
  if (c == 127) return 0x2302;
  if (c < 160) return kHighControls[c - 128];
  return uint32_t(c);
}

// The table from PSF bytes already decompressed (origin names it in messages).
static std::vector<uint8_t> smallFontFromPsf(const std::vector<uint8_t>& psf,
                                             const std::string& origin) {
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04) fail(origin + " is not a PSF1 font");
  int mode = psf[2], height = psf[3];
  int glyphs = (mode & 1) ? 512 : 256;
  if (height != 16) fail(origin + " has " + std::to_string(height) + "-row glyphs, want 16");
  if (!(mode & 6)) fail(origin + " has no Unicode table");
  // The Unicode table follows the 4-byte header and the glyph rows: offset 4100 for 256 glyphs,
  // 8196 for 512.
  size_t tableStart = 4 + size_t(glyphs) * 16;
  if (psf.size() < tableStart) fail(origin + " is cut short");

  // Each glyph lists its code points, then 0xFFFF; 0xFFFE starts sequences we skip.
  std::map<uint32_t, int> glyphOf;
  size_t pos = tableStart;
  for (int g = 0; g < glyphs; ++g) {
    bool inSequence = false;
    for (;;) {
      if (pos + 1 >= psf.size()) fail(origin + ": Unicode table is cut short");
      // Code units are stored low byte first: 0x3A, 0x26 reads as 0x263A.
      uint16_t u = uint16_t(psf[pos] | psf[pos + 1] << 8);
      pos += 2;
      if (u == 0xFFFF) break;
      // From here to the glyph's 0xFFFF every unit is passed over. Outside sequences, emplace
      // keeps the first glyph that lists a code point, so later duplicates change nothing.
      if (u == 0xFFFE)
        inSequence = true;
      else if (!inSequence)
        glyphOf.emplace(u, g);
    }
  }

  std::vector<uint8_t> table(kSmallFontFileBytes, 0);
  for (int c = 0; c < 256; ++c) {
    uint32_t u = smallFontCodePoint(c);
    // A code point of 0 skips the lookup and counts as having no glyph.
    auto it = u ? glyphOf.find(u) : glyphOf.end();
    if (it == glyphOf.end()) {
      // Only printable ASCII is required. Any other code without a glyph keeps the zero rows the
      // table was filled with.
      if (c >= 32 && c < 127) fail(origin + " has no glyph for '" + char(c) + "'");
      continue;
    }
    // The source is placed by the font's glyph number, the target by byte code: 'A' (65) fills
    // bytes 1040 .. 1055 wherever the font keeps it.
    for (int row = 0; row < 16; ++row) table[c * 16 + row] = psf[4 + size_t(it->second) * 16 + row];
  }
  return table;
}

// The console font's capitals fill seven columns (T eight), a column short
// of the lower case's gap, so "CONTROLS" runs together. They keep to the
// lower case's six (0 .. 5): the inner column of the right stem goes, so
// the left stem stays two pixels, the right one and the counters three; T
// (which reaches column 7) and I lose their outer columns instead, so their
// stems stay centred under the bar.
static void narrowCapitals(std::vector<uint8_t>& table) {
  for (int c = 'A'; c <= 'Z'; ++c) {
    uint8_t all = 0;
    for (int row = 0; row < 16; ++row) all |= table[size_t(c) * 16 + row];
    for (int row = 0; row < 16; ++row) {
      uint8_t& bits = table[size_t(c) * 16 + row];
      if (all & 0x01 || c == 'I')
        bits = uint8_t((bits << 1) & 0xFC);
      else
        bits = uint8_t((bits & 0xF8) | (bits & 0x02) << 1);
    }
  }
}

// Glyphs drawn by hand in the art files ("smallGlyph" and the character) take
// the place of the console font's.
static void paintHandDrawnGlyphs(const ArtLibrary& library, std::vector<uint8_t>& table) {
  for (int c = 33; c < 127; ++c) {
    std::string name = std::string("smallGlyph") + char(c);
    if (!library.count(name)) continue;
    const Picture& drawn = library.at(name);
    if (drawn.width != 8 || drawn.height != 16) fail(name + " is not 8 x 16");
    for (int row = 0; row < 16; ++row) {
      // Any colour but the key counts as ink, and x 0 lands in bit 7: ink at x 0 and x 7 alone
      // gives 0x81.
      uint8_t bits = 0;
      for (int x = 0; x < 8; ++x)
        if (drawn.at(x, row) != kKey) bits |= uint8_t(0x80 >> x);
      table[size_t(c) * 16 + row] = bits;
    }
  }
}

std::vector<uint8_t> buildSmallFont(const std::string& psfGzPath, const ArtLibrary& library) {
  std::vector<uint8_t> table = smallFontFromPsf(readGzip(psfGzPath), psfGzPath);
  narrowCapitals(table);
  paintHandDrawnGlyphs(library, table);
  return table;
}
