// The menu's title picture: sky, hills, a tree and the kennel, the name on top.
#include "composedPictures.h"

#include "painting.h"
#include "waveMath.h"

namespace {

constexpr int kWidth = 176, kHeight = 141;
constexpr int kLawnTop = 104;

void paintSky(Picture& p) {
  rowRamp(p, 0, 0, kWidth, 96,
          {{48, 88, 176}, {72, 124, 208}, {116, 170, 232}, {170, 210, 244}, {214, 236, 248}});
}

// A band of hills whose top follows two sine waves; a lighter rim on the crest.
void paintHills(Picture& p, double base, double amp1, double freq1, double phase1, double amp2,
                double freq2, Rgb crest, Rgb body, Rgb foot) {
  for (int x = 0; x < kWidth; ++x) {
    int top = int(base + amp1 * waveSin(x * freq1 + phase1) + amp2 * waveSin(x * freq2));
    for (int y = top; y < kLawnTop; ++y) {
      Rgb c = y == top ? crest : smoothRamp({body, foot}, (y - top) * 1024 / (kLawnTop - top + 1));
      p.at(x, y) = c;
    }
  }
}

void paintLawn(Picture& p) {
  const Rgb edge{128, 196, 84}, grass{84, 158, 62}, deep{84, 146, 62}, blade{60, 122, 46};
  for (int y = kLawnTop; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      p.at(x, y) = y < kLawnTop + 2 ? edge : smoothRamp({grass, deep}, (y - kLawnTop) * 1024 / 40);
  // Tufts standing on the edge and a few quiet blades in the lawn.
  Scatter s(0x6a55u);
  for (int i = 0; i < 26; ++i) {
    int x = s.next(kWidth), h = 1 + s.next(3);
    for (int k = 1; k <= h; ++k) p.at(x, kLawnTop - k) = edge;
  }
  for (int i = 0; i < 70; ++i) {
    int x = s.next(kWidth), y = kLawnTop + 3 + s.next(kHeight - kLawnTop - 4);
    p.at(x, y) = blade;
    if (y > kLawnTop + 3) p.at(x, y - 1) = blade;
  }
}

// The name, as large as fits the width with its rim and shadow.
void paintTitle(Picture& p, FontFile* font) {
  Mask title;
  for (int squeeze = 90; squeeze >= 50; squeeze -= 2) {
    title = rasterizeText(font, "ZELBY-DOG", 24, squeeze / 100.0, 0.5, 45);
    if (title.width + 2 * 2 + 2 <= kWidth - 6) break;
  }
  Lettering style;
  style.fill = {{255, 250, 200}, {255, 236, 120}, {255, 214, 64}, {253, 186, 40},
                {248, 156, 28},  {236, 124, 20},  {218, 96, 16}};
  style.rim = {96, 32, 8};
  style.shadow = {28, 36, 88};
  style.rimWidth = 2;
  style.shadowDx = 2;
  style.shadowDy = 3;
  drawLettering(p, title, (kWidth - title.width) / 2, 9, style);
}

}  // namespace

Picture makeMenuPicture(const ArtLibrary& library, FontFile* titleFont) {
  Picture p(kWidth, kHeight, Rgb{0, 0, 0});
  paintSky(p);
  paste(p, art(library, "cloudBig"), 82, 52);
  paste(p, art(library, "cloudSmall"), 146, 46);
  paste(p, art(library, "cloudSmall"), 46, 64);
  paintHills(p, 80, 6, 0.045, 1.0, 3, 0.11, {150, 196, 170}, {118, 170, 146}, {104, 156, 128});
  paintHills(p, 92, 5, 0.06, 2.5, 2, 0.15, {118, 186, 92}, {92, 160, 70}, {80, 146, 60});
  paintLawn(p);
  paste(p, art(library, "tree"), 4, kLawnTop + 1 - 46);
  paste(p, art(library, "kennel"), 128, kLawnTop + 2 - 38);
  paste(p, art(library, "lawnBone"), 112, kLawnTop - 2);
  // Flowers stand on the lawn's edge, above the strip the chase runs on.
  const int flowers[][2] = {{44, 0}, {58, 1}, {71, 0}, {96, 1}, {104, 0}, {168, 1}, {2, 1}};
  for (const auto& f : flowers)
    paste(p, art(library, f[1] ? "flowerPink" : "flowerYellow"), f[0], kLawnTop - 1);
  paintTitle(p, titleFont);
  return p;
}
