// Mock-ups of the menu, play, map, help, level-select and score screens.
#include "screenMockups.h"

#include <cstdio>
#include <cstring>

#include "bigFont.h"
#include "colourKey.h"

namespace {

// Gives the character's place in kBigFontCharacters counted from 1, so that 0 can mean it has no
// glyph.
uint16_t glyphCell(uint8_t ch) {
  int cell = -1;
  for (int p = 0; kBigFontCharacters[p]; ++p)
    if (uint8_t(kBigFontCharacters[p]) == ch) cell = p;  // the later '0' wins
  return uint16_t(cell + 1);
}

}  // namespace

// Draws an image across the full frame width from row top down, cut off at the bottom. The loop
// runs over the frame's width, so the image must be at least that wide, and top must not be
// negative.
void MockFrame::bar(const std::string& image, int top, bool inverted) {
  const Picture& p = builtImage(built, image);
  for (int y = 0; y < p.height && top + y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint16_t v = toRgb565(p.at(x, y));
      // Flipping all 16 bits gives each channel its complement: a violet of 5-6-5 levels (17, 21,
      // 20) becomes the green (14, 42, 11).
      px[size_t(top + y) * width + x] = inverted ? uint16_t(~v) : v;
    }
}

// Takes every step-th source pixel, so step 2 draws a 20-pixel tile 10 pixels wide. Each pixel is
// clipped by itself, which lets sprites hang over any edge of the frame.
void MockFrame::sprite(const std::string& image, int x, int y, bool flip, int step) {
  const Picture& p = builtImage(built, image);
  for (int r = 0; r < p.height / step; ++r)
    for (int c = 0; c < p.width / step; ++c) {
      // Flipping counts source columns from the right edge: for a 16-wide image c = 0 reads column
      // 15.
      int sc = flip ? p.width - 1 - c * step : c * step;
      uint16_t v = toRgb565(p.at(sc, r * step));
      // The key is compared after conversion, so any colour that lands on the same 16-bit value is
      // skipped too.
      if (v == kKey565 || x + c < 0 || y + r < 0 || x + c >= width || y + r >= height) continue;
      px[size_t(y + r) * width + x + c] = v;
    }
}

// Scales each 16 x 40 atlas cell to cellW x cellH by picking the nearest lower source pixel. At
// cellW 12 the columns read are 0, 1, 2, 4, 5, 6, 8 and so on, which leaves out 3, 7, 11 and 15.
void MockFrame::bigText(const std::string& text, int cellW, int cellH, int x, int y) {
  const Picture& atlas = builtImage(built, "font");
  auto put = [this](int px_, int py, uint16_t v) {
    if (px_ >= 0 && py >= 0 && px_ < width && py < height) px[size_t(py) * width + px_] = v;
  };
  for (size_t n = 0; n < text.size(); ++n) {
    uint16_t g = glyphCell(uint8_t(text[n]));
    // The position comes from n, so a character without a glyph still leaves a gap one cell wide.
    if (!g) continue;
    // The atlas has 16 cells per row: g = 18 gives k = 17, the cell at (16, 40).
    int k = g - 1, ax = 16 * (k % 16), ay = 40 * (k / 16), gx = x + int(n) * cellW;
    for (int i = 0; i < cellH; ++i)
      for (int j = 0; j < cellW; ++j) {
        uint16_t v = toRgb565(atlas.at(ax + 16 * j / cellW, ay + 40 * i / cellH));
        if (v == kKey565) continue;
        // A black shadow one pixel right and down goes in before the ink. The scan runs the same
        // way, so later ink of the glyph covers any shadow in its place.
        put(gx + j + 1, y + i + 1, 0);
        put(gx + j, y + i, v);
      }
  }
}

void MockFrame::smallText(const std::string& text, int x, int y, uint16_t colour) {
  for (size_t n = 0; n < text.size(); ++n) {
    // Each glyph is 16 bytes, one per row with the leftmost pixel in the highest bit. The cast
    // keeps characters above 127 from giving a negative index.
    const uint8_t* glyph = &built.smallFont[size_t(uint8_t(text[n])) * 16];
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 8; ++j) {
        int px_ = x + int(n) * 8 + j, py = y + i;
        // Only set bits are painted, so the background shows through between the strokes.
        if ((glyph[i] >> (7 - j) & 1) && px_ >= 0 && py >= 0 && px_ < width && py < height)
          px[size_t(py) * width + px_] = colour;
      }
  }
}

Picture MockFrame::picture() const {
  Picture p(width, height);
  for (size_t i = 0; i < px.size(); ++i) p.pixels[i] = fromRgb565(px[i]);
  return p;
}

namespace {

// A small fixed maze for the play and map mock-ups: 1 wall, 0 floor, 2 food,
// 3 bone, 4 poison, 5 emptied niche.
const char* const kMaze[] = {
    "111111111111111111111", "100000100000003000001", "101110101111111011101",
    "102010001000001000101", "111010111011101110101", "100010000010100000101",
    "101111111010111111101", "100000001010000000001", "111111101011111110111",
    "100000101000100010001", "101110101110101011101", "101000100000101000101",
    "101011111111101110101", "101000000000100000141", "101111101110111111101",
    "100000001000000000001", "111011111011111011111", "100010000010000010001",
    "101110111110111110101", "100000500000000000001", "111111111111111111111"};
const int kMazeSize = 21;

// Everything outside the maze counts as wall, so callers may ask for cells beyond its edge.
int mazeCell(int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= kMazeSize || cy >= kMazeSize) return 1;
  return kMaze[cy][cx] - '0';
}

// Indexed by the maze digit, so the order must match the digits' meaning in kMaze.
const char* const kTileNames[] = {"open", "brick", "pickFood", "pickBone", "pickDoom", "pickOpen"};

// Draws the cells that touch the 176 x 176 play area, 20 pixels each. Tiles at the bottom may
// spill below row 175, so the status panel has to be drawn afterwards.
void drawMaze(MockFrame& f, int cameraX, int cameraY) {
  for (int cy = -1; cy < kMazeSize + 1; ++cy)
    for (int cx = -1; cx < kMazeSize + 1; ++cx) {
      int sx = cx * 20 - cameraX, sy = cy * 20 - cameraY;
      if (sx <= -20 || sy <= -20 || sx >= 176 || sy >= 176) continue;
      f.sprite(kTileNames[mazeCell(cx, cy)], sx, sy);
    }
}

void drawStatusPanel(MockFrame& f, int energy, int bonesFound, bool poison, int score) {
  f.bar("panel2", 176);
  f.bigText("ENERGY", 10, 10, 2, 177);
  f.bigText("BONES", 10, 10, 2, 188);
  f.bigText("POISON", 10, 10, 2, 199);
  f.bigText("SCORE", 10, 10, 2, 210);
  char digits[16];
  // Pads with zeros to five digits: 345 becomes 00345.
  std::snprintf(digits, sizeof digits, "%.5d", score);
  f.bigText(digits, 10, 10, 73, 210);
  // Six half-size slots 10 pixels apart; the first bonesFound show a bone, the others an emptied
  // niche.
  for (int i = 0; i < 6; ++i) f.sprite(i < bonesFound ? "pickBone" : "pickOpen", 73 + 10 * i, 188, false, 2);
  f.sprite(poison ? "pickDoom" : "pickOpen", 73, 199, false, 2);
  // Scales energy from 0 .. 240 to 0 .. 176 pixels and blacks out the gauge right of it. Energy
  // 100 gives q = 73, so columns 147 to 174 go black; at 240 the loop has nothing to do.
  int q = energy * 176 / 240;
  for (int y = 178; y <= 183; ++y)
    for (int x = 74 + q; x <= 174; ++x) f.px[size_t(y) * 176 + x] = 0;
}

void clearPlayArea(MockFrame& f) {
  for (size_t i = 0; i < size_t(176) * 176; ++i) f.px[i] = 0;
}

}  // namespace

Picture mockMenu(const BuiltAssets& built) {
  MockFrame f(built);
  f.bar("back1", 0);
  const char* items[] = {"PLAY GAME", "HIGH SCORES", "HELP", "EXIT"};
  // The centred position plus one: PLAY GAME is 9 x 16 = 144 wide, and (176 - 144) / 2 + 1 = 17.
  const int itemX[] = {17, 1, 57, 57};
  for (int k = 0; k < 4; ++k) f.bar("panel1", 128 + 23 * k, k == 0);
  for (int k = 0; k < 4; ++k) f.bigText(items[k], 16, 16, itemX[k], 131 + 23 * k);
  f.sprite("dogLeft2", 96, 111, true);
  f.sprite("zelby3", 26, 109);
  return f.picture();
}

Picture mockPlay(const BuiltAssets& built) {
  MockFrame f(built);
  int cameraX = 40 - 7, cameraY = 40 - 9;
  clearPlayArea(f);
  drawMaze(f, cameraX, cameraY);
  // Maze position in pixels of a spot inset into a cell; an inset of 2 centres a 16-pixel sprite
  // in a 20-pixel cell. For the first dog x is 5 * 20 + 2 - 33 = 69.
  auto at = [&](int cell, int inset) { return cell * 20 + inset; };
  f.sprite("dogDown1", at(5, 2) - cameraX, at(3, 2) - cameraY);
  f.sprite("dogLeft1", at(6, 2) - cameraX, at(5, 2) - cameraY);
  f.sprite("dogUp1", at(9, 2) - cameraX, at(7, 2) - cameraY);
  f.sprite("dogRight2", at(3, 2) - cameraX, at(9, 2) - cameraY);
  f.sprite("zelby2", at(7, 1) - cameraX, at(1, 1) - cameraY);
  f.sprite("cloud1", at(3, 0) - cameraX, at(7, 0) - cameraY);
  f.sprite("zelby4", at(3, 1) - cameraX, at(7, 1) - cameraY);
  f.sprite("zelby1", at(7, 1) - cameraX, at(9, 1) - cameraY);
  drawStatusPanel(f, 100, 2, true, 345);
  return f.picture();
}

Picture mockMap(const BuiltAssets& built) {
  MockFrame f(built);
  clearPlayArea(f);
  for (int cy = 0; cy < kMazeSize + 2; ++cy)
    for (int cx = 0; cx < kMazeSize + 2; ++cx) {
      // Cells are 10 pixels here, shifted by 17: maze column 1 starts at -7 and is cut, column 19
      // starts at 173, and columns 0 and 20 fall outside.
      int sx = (cx - 1) * 10 - 17, sy = (cy - 1) * 10 - 17;
      if (sx <= -10 || sy <= -10 || sx >= 176 || sy >= 176) continue;
      const Picture& tile = builtImage(built, kTileNames[mazeCell(cx - 1, cy - 1)]);
      // Copies every second tile pixel straight into the frame, without skipping the key, and
      // clips to the play area instead of the frame.
      for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
          if (sx + c >= 0 && sy + r >= 0 && sx + c < 176 && sy + r < 176)
            f.px[size_t(sy + r) * 176 + sx + c] = toRgb565(tile.at(2 * c, 2 * r));
    }
  // Uses the same cell formula as the tiles, plus 1 as the halved inset of 2.
  f.sprite("dogLeft1", 10 * 5 - 17 + 1, 10 * 3 - 17 + 1, false, 2);
  f.sprite("zelby1", 10 * 9 - 17, 10 * 9 - 17, false, 2);
  drawStatusPanel(f, 30, 5, false, 12345);
  return f.picture();
}

Picture mockHelpKey(const BuiltAssets& built) {
  MockFrame f(built);
  f.bar("backdrop1", 0);
  f.bigText("HELP", 16, 16, 56, 4);
  const uint16_t white = 0xFFFF;
  f.sprite("pickBone", 2, 20);
  f.smallText("Collect 6 bones", 30, 20, white);
  f.sprite("pickFood", 2, 50);
  f.smallText("Food will boost", 30, 50, white);
  f.smallText("your energy.", 30, 68, white);
  f.sprite("pickDoom", 2, 90);
  f.smallText("Poison will make", 30, 90, white);
  f.smallText("a spider weaker", 30, 108, white);
  f.smallText("in a fight.", 30, 126, white);
  f.sprite("zelby5", 2, 150);
  f.smallText("Nasty spiders.", 30, 150, white);
  f.sprite("dogLeft1", 2, 175);
  // Text from column 30 has room for 18 characters of 8 pixels, which this line fills: it ends at
  // 174.
  f.smallText("Zelby-Dog the hero", 30, 175, white);
  f.bar("panel1", 197);
  f.bigText("NEXT PAGE", 16, 16, 16, 201);
  return f.picture();
}

Picture mockHelpRules(const BuiltAssets& built) {
  MockFrame f(built);
  f.bar("backdrop1", 0);
  f.bigText("HELP", 16, 16, 56, 4);
  const char* lines[] = {"  Help zelby-dog to  ", "collect all the bones", "Fight the spiders but",
                         "  save your energy.  ", "Eat the dog food to  ", "increase your energy.",
                         "Use poison to reduce ", "the spiders strength.", "      CONTROLS       ",
                         "*Joypad move         ", "*Button A display map"};
  // Each line is padded to 21 characters, 168 pixels, which centres it between margins of 4. The
  // 15-pixel spacing puts the last line at row 170, clear of the bar at 197.
  for (int n = 0; n < 11; ++n) f.smallText(lines[n], 4, 20 + 15 * n, 0xFFFF);
  f.bar("panel1", 197);
  f.bigText("NEXT PAGE", 16, 16, 16, 201);
  return f.picture();
}

Picture mockHighScores(const BuiltAssets& built) {
  MockFrame f(built);
  f.bar("backdrop1", 0);
  f.bigText("HIGH SCORES", 16, 16, 0, 4);
  const char* names[] = {"ZELBY", "REX", "BONNIE", "FIDO", "LASSIE", "MAX", "BELLA", "ROCKY", "DAISY", "SAM"};
  for (int i = 0; i < 10; ++i) {
    char score[16];
    // Right-aligned in five places, so the last score, 950, lines up with the four-digit ones.
    std::snprintf(score, sizeof score, "%5d", 5000 - 450 * i);
    uint16_t colour = i == 0 ? 0x07FF : 0xFFFF;
    f.smallText(score, 2, 18 + 16 * i, colour);
    // Drawing the same text again one pixel to the right makes it bold.
    f.smallText(score, 3, 18 + 16 * i, colour);
    f.smallText(names[i], 50, 18 + 16 * i, colour);
    f.smallText(names[i], 51, 18 + 16 * i, colour);
  }
  f.smallText("Your score = ", 2, 181, 0xFFE0);
  f.smallText("Your score = ", 3, 181, 0xFFE0);
  f.smallText("1234", 110, 181, 0xFFE0);
  f.smallText("1234", 111, 181, 0xFFE0);
  f.bar("panel1", 197);
  f.bigText("OK", 16, 16, 72, 201);
  return f.picture();
}

Picture mockLevelSelect(const BuiltAssets& built) {
  MockFrame f(built);
  f.bar("backdrop1", 0);
  f.bigText("SELECT LEVEL", 14, 16, 3, 2);
  // Inverts rows 65 to 84, the band of the third level, before any level name is drawn; the
  // letters therefore keep their own colours.
  for (int y = 25 + 20 * 2; y < 45 + 20 * 2; ++y)
    for (int x = 0; x < 176; ++x) f.px[size_t(y) * 176 + x] = uint16_t(~f.px[size_t(y) * 176 + x]);
  for (int k = 1; k <= 9; ++k) {
    char line[16];
    std::snprintf(line, sizeof line, "LEVEL %d", k);
    f.bigText(line, 16, 16, 30, 27 + 20 * (k - 1));
  }
  return f.picture();
}

Picture mockWellDone(const BuiltAssets& built) {
  MockFrame f(built);
  f.bar("backdrop1", 0);
  // Each line starts at (176 - 16 * length) / 2: ten characters give 8, eleven give 0 and seven
  // give 32.
  f.bigText("WELLDONE!!", 16, 16, 8, 2);
  f.bigText("PREPARE FOR", 16, 16, 0, 92);
  f.bigText("LEVEL 2", 16, 16, 32, 112);
  f.bar("panel1", 197);
  f.bigText("OK", 16, 16, 72, 201);
  return f.picture();
}

Picture mockNameEntry(const BuiltAssets& built) {
  MockFrame f(built);
  f.bar("backdrop1", 0);
  f.bigText("NEW HIGHSCORE!", 12, 16, 4, 4);
  f.smallText("ZELBY", 60, 40, 0xFFE0);
  f.smallText("ZELBY", 61, 40, 0xFFE0);
  // The cursor stands right after the five letters of the name: 60 + 5 * 8 = 100.
  f.smallText("_", 100, 40, 0xFFE0);
  const char* rows[] = {"1234567890", "qwertyuiop", "asdfghjkl'", "zxcvbnm,.!"};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; rows[r][c]; ++c) f.smallText(std::string(1, rows[r][c]), 8 + 16 * c, 80 + 20 * r, 0xFFFF);
  f.smallText("Spc Bk  Shf Caps", 8, 160, 0xFFFF);
  // Inverts the box around column 3 of the second key row, the 'r'. It runs after the keys are
  // drawn, so the white letter turns black along with its ground.
  for (int y = 78 + 20; y < 98 + 20; ++y)
    for (int x = 4 + 16 * 3; x < 20 + 16 * 3; ++x) f.px[size_t(y) * 176 + x] = uint16_t(~f.px[size_t(y) * 176 + x]);
  f.bar("panel1", 197);
  f.bigText("OK", 16, 16, 72, 201);
  return f.picture();
}

Picture bigTextStrip(const BuiltAssets& built, const std::string& text, int cellW, int cellH, Rgb ground) {
  // A margin of 2 pixels on each side leaves room for the shadow, which reaches one pixel past the
  // last cell.
  MockFrame f(built, int(text.size()) * cellW + 4, cellH + 4);
  for (uint16_t& v : f.px) v = toRgb565(ground);
  f.bigText(text, cellW, cellH, 2, 2);
  return f.picture();
}

// Paints straight into a Picture, so ground keeps its exact colour while the text colour comes
// from a 16-bit value. No clipping is needed: the text spans columns 2 to 8 * length + 1 and rows
// 2 to 17, inside the strip.
Picture smallTextStrip(const BuiltAssets& built, const std::string& text, uint16_t colour, Rgb ground) {
  Picture strip(int(text.size()) * 8 + 4, 20, ground);
  for (size_t n = 0; n < text.size(); ++n) {
    const uint8_t* glyph = &built.smallFont[size_t(uint8_t(text[n])) * 16];
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 8; ++j)
        if (glyph[i] >> (7 - j) & 1) strip.at(2 + int(n) * 8 + j, 2 + i) = fromRgb565(colour);
  }
  return strip;
}
