// The status panel: a framed dark panel with a glossy energy bar.
#include "composedPictures.h"

#include "painting.h"

namespace {

// Energy bar: yellow at the left to green at the right, a gloss along the top.
void paintEnergyBar(Picture& p) {
  const std::vector<Rgb> hue = {{250, 214, 40}, {170, 222, 44}, {70, 210, 70}};
  for (int y = 2; y <= 7; ++y)
    for (int x = 74; x <= 174; ++x) {
      Rgb c = ditheredRamp(hue, (x - 74) * 1024 / 100, x, y);
      if (y == 2) c = mix(c, Rgb{255, 255, 255}, 150);
      else if (y == 3) c = mix(c, Rgb{255, 255, 255}, 60);
      else if (y == 7) c = mix(c, Rgb{0, 40, 0}, 90);
      p.at(x, y) = c;
    }
}

}  // namespace

Picture makeStatusPanel() {
  Picture p(176, 44, Rgb{0, 0, 0});
  rowRamp(p, 0, 0, 176, 44, {{52, 46, 78}, {38, 34, 60}, {28, 26, 46}});
  bevel(p, 0, 0, 176, 44, {122, 112, 170}, {10, 8, 20});
  // The bar's slot, sunk into the panel.
  bevel(p, 73, 1, 103, 8, {12, 10, 24}, {120, 110, 168});
  paintEnergyBar(p);
  // A groove between the labels and their values.
  for (int y = 11; y <= 41; ++y) {
    p.at(67, y) = {20, 18, 34};
    p.at(68, y) = {76, 68, 112};
  }
  return p;
}
