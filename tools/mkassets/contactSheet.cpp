// Lays out the contact sheet in labelled rows.
#include "contactSheet.h"

#include <algorithm>
#include <filesystem>

#include "colourKey.h"
#include "failure.h"
#include "pngFile.h"
#include "textStrips.h"

namespace {

const Rgb kGround{92, 96, 100};
const Rgb kCheckLight{200, 200, 204};
const Rgb kCheckDark{150, 150, 156};
const Rgb kLabel{230, 230, 230};
constexpr int kScale = 3;
constexpr int kGap = 18;
// Pictures 176 wide take 3 * 176 + 18 = 546 each, so four in a row end at 18 + 3 * 546 + 528 =
// 2184, inside the wrap limit of 2280 - 18 = 2262; a fifth would not fit.
constexpr int kSheetWidth = 2280;

// What the game shows of a picture: RGB565 colours, key pixels as a checkerboard.
Picture asShown(const Picture& p, bool inverted = false) {
  Picture out(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint16_t v = toRgb565(p.at(x, y));
      if (inverted) v = uint16_t(~v);
      // Inverted, a value of 0xF800 came from 0x07FF and not from the key, so it keeps its colour
      // instead of turning into checkerboard.
      bool key = !inverted && v == kKey565;
      out.at(x, y) = key ? ((x + y) % 2 ? kCheckDark : kCheckLight) : fromRgb565(v);
    }
  return out;
}

Picture scaled(const Picture& p, int s) {
  Picture out(p.width * s, p.height * s);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.at(x, y) = p.at(x / s, y / s);
  return out;
}

// A layout pen: x, y is the top left corner of the next item and rowHeight the tallest item of the
// open row so far. Items are only collected here; render() paints them, because the sheet's height
// is known only after the last row is closed.
struct Sheet {
  const BuiltAssets& built;
  std::vector<std::pair<Picture, std::pair<int, int>>> placed;
  int x = kGap, y = kGap, rowHeight = 0;

  void place(const Picture& p, int px, int py) { placed.push_back({p, {px, py}}); }

  void add(const std::string& label, const Picture& picture, int scale = kScale) {
    Picture big = scaled(picture, scale);
    Picture text = scaled(smallTextStrip(built, label, toRgb565(kLabel), kGround), 1);
    // The slot is as wide as the wider of label and picture, so a long label over a small sprite
    // does not run into its neighbour.
    int w = std::max(big.width, text.width), h = big.height + text.height + 2;
    // The second test keeps an item too wide for the sheet from opening another row when the
    // current one is still empty.
    if (x + w > kSheetWidth - kGap && x > kGap) newRow();
    place(text, x, y);
    place(big, x, y + text.height + 2);
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }

  // On an empty row this still moves y down by kGap, which is why heading() and render() test x
  // first.
  void newRow() {
    y += rowHeight + kGap;
    x = kGap;
    rowHeight = 0;
  }

  void heading(const std::string& title) {
    if (x > kGap) newRow();
    Picture text = scaled(smallTextStrip(built, title, 0xFFE0, kGround), 2);
    place(text, x, y);
    // The heading moves y itself and leaves x and rowHeight alone, so the items that follow start
    // at the left edge, 6 pixels beneath it.
    y += text.height + 6;
  }

  Picture render() {
    // Closing the open row moves y past its tallest item; without this the last row would be cut
    // off.
    if (x > kGap) newRow();
    Picture sheet(kSheetWidth, y + kGap, kGround);
    for (auto& item : placed)
      paste(sheet, item.first, item.second.first, item.second.second, false);
    return sheet;
  }
};

// The game's own screenshots, NN-label.png, in name order.
void addScreens(Sheet& s, const std::string& folder) {
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".png") shots.push_back(entry.path());
  if (shots.empty()) fail("no screenshots in " + folder);
  // A directory is listed in no particular order; sorting the paths lets the NN prefix decide.
  std::sort(shots.begin(), shots.end());
  for (size_t i = 0; i < shots.size(); ++i) {
    std::string label = shots[i].stem().string();
    // "03-level-select" becomes "level-select" and, after the replacement, "level select". Without
    // a dash find() gives npos, and npos + 1 wraps to 0, so the whole name stays.
    label = label.substr(label.find('-') + 1);
    std::replace(label.begin(), label.end(), '-', ' ');
    if (i && i % 4 == 0) s.newRow();
    s.add(label, readPng(shots[i].string()));
  }
}

void addImages(Sheet& s, const BuiltAssets& b, const std::vector<std::string>& names) {
  for (const std::string& n : names) s.add(n, asShown(builtImage(b, n)));
}

void addFontLines(Sheet& s, const BuiltAssets& b) {
  const std::string lines[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789.,'!()* 0"};
  const int sizes[][2] = {{16, 20}, {16, 16}, {14, 16}, {12, 16}, {10, 10}};
  const Rgb grounds[] = {{40, 44, 72}, {200, 200, 176}};
  for (auto& size : sizes)
    for (const Rgb& g : grounds) {
      for (const std::string& line : lines)
        s.add(std::to_string(size[0]) + "x" + std::to_string(size[1]),
              bigTextStrip(b, line, size[0], size[1], g));
      s.newRow();
    }
  std::string ascii;
  // Codes 0 and 127 are left out of all three strings. This one holds 95 characters, so the cut at
  // 48 puts 32 .. 79 on one strip and 80 .. 126 on the other.
  for (int c = 32; c < 127; ++c) ascii += char(c);
  std::string high;
  for (int c = 128; c < 256; ++c) high += char(c);
  std::string low;
  for (int c = 1; c < 32; ++c) low += char(c);
  s.add("small 32..79", smallTextStrip(b, ascii.substr(0, 48), 0xFFFF, {40, 44, 72}));
  s.add("small 80..126", smallTextStrip(b, ascii.substr(48), 0xFFE0, {40, 44, 72}));
  s.newRow();
  s.add("small 1..31", smallTextStrip(b, low, 0xFFFF, {40, 44, 72}));
  s.add("small 128..191", smallTextStrip(b, high.substr(0, 64), 0xFFFF, {40, 44, 72}));
  s.newRow();
  s.add("small 192..255", smallTextStrip(b, high.substr(64), 0xFFFF, {40, 44, 72}));
}

}  // namespace

void writeContactSheet(const BuiltAssets& built, const std::string& screenshotFolder,
                       const std::string& path) {
  Sheet s{built, {}};
  s.heading("Screens, as the game shows them (headless screenshots)");
  addScreens(s, screenshotFolder);
  s.heading("Sprites");
  addImages(s, built,
            {"dogLeft1", "dogLeft2", "dogUp1", "dogUp2", "dogDown1", "dogDown2", "dogRight1",
             "dogRight2"});
  s.newRow();
  addImages(s, built, {"zelby1", "zelby2", "zelby3", "zelby4", "zelby5", "speaker", "exit"});
  s.heading("Tiles");
  addImages(s, built,
            {"open", "brick", "pickFood", "pickBone", "pickDoom", "pickOpen", "cloud1", "cloud2"});
  s.newRow();
  for (const char* n :
       {"open", "brick", "pickFood", "pickBone", "pickDoom", "pickOpen", "cloud1", "cloud2"}) {
    const Picture& t = builtImage(built, n);
    // Keeps the even rows and columns of a 20 x 20 tile, 0 to 18, so detail that lies only on odd
    // ones disappears here.
    Picture half(10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) half.at(x, y) = t.at(2 * x, 2 * y);
    s.add(std::string(n) + " half", asShown(half));
  }
  s.heading("Pictures");
  addImages(s, built, {"back1", "backdrop1"});
  s.newRow();
  addImages(s, built, {"panel1"});
  s.add("panel1 inverted", asShown(builtImage(built, "panel1"), true));
  s.newRow();
  addImages(s, built, {"panel2"});
  s.heading("Big font atlas");
  addImages(s, built, {"font"});
  s.heading("Fonts at every size in use");
  addFontLines(s, built);
  writePng(path, s.render());
}
