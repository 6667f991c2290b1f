// Gradients, bevels and lettering for the composed pictures.
#include "painting.h"

#include "colourKey.h"

namespace {

// The rim grows the mask by `width` pixels in the eight directions.
Mask grown(const Mask& m, int width) {
  // The result keeps m's size, so the caller must leave width empty pixels around the ink for a
  // full rim.
  Mask out = m;
  for (int step = 0; step < width; ++step) {
    // New pixels go into a copy; set in out, they would spread further within the same pass.
    Mask next = out;
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x)
        if (!out.at(x, y))
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
              if (out.at(x + dx, y + dy)) next.set(x, y);
    out = next;
  }
  return out;
}

}  // namespace

Rgb smoothRamp(const std::vector<Rgb>& stops, int t) {
  int span = int(stops.size()) - 1;
  // A single stop is returned as it is, without snapping; stops must not be empty.
  if (span == 0) return stops[0];
  t = t < 0 ? 0 : t > 1024 ? 1024 : t;
  // With five stops span is 4: t = 300 gives 1200, so index 1 and weight (1200 - 1024) / 4 = 44.
  // At t = 1024 index is held at 3 and the weight is 256, the last stop itself.
  int scaled = t * span, index = scaled / 1024 < span ? scaled / 1024 : span - 1;
  Rgb c = mix(stops[size_t(index)], stops[size_t(index) + 1], (scaled - index * 1024) / 4);
  // Round each channel to the screen's 5-6-5 levels (the game truncates).
  Rgb snapped{uint8_t(c.r + 4 > 255 ? 255 : c.r + 4), uint8_t(c.g + 2 > 255 ? 255 : c.g + 2),
              uint8_t(c.b + 4 > 255 ? 255 : c.b + 4)};
  return fromRgb565(toRgb565(snapped));
}

void rowRamp(Picture& p, int x0, int y0, int x1, int y1, const std::vector<Rgb>& stops) {
  for (int y = y0; y < y1; ++y) {
    // Dividing by the row count less one lets the last row reach 1024; a single row divides by 1.
    Rgb c = smoothRamp(stops, (y - y0) * 1024 / (y1 - y0 > 1 ? y1 - y0 - 1 : 1));
    for (int x = x0; x < x1; ++x)
      if (p.inside(x, y)) p.at(x, y) = c;
  }
}

void bevel(Picture& p, int x, int y, int w, int h, Rgb light, Rgb dark) {
  for (int c = x; c < x + w; ++c) {
    if (p.inside(c, y)) p.at(c, y) = light;
    if (p.inside(c, y + h - 1)) p.at(c, y + h - 1) = dark;
  }
  for (int r = y; r < y + h; ++r) {
    // The left edge skips the bottom row and the right edge the top one, so those corners keep the
    // first loop's colours.
    if (p.inside(x, r) && r < y + h - 1) p.at(x, r) = light;
    if (p.inside(x + w - 1, r) && r > y) p.at(x + w - 1, r) = dark;
  }
}

void drawLettering(Picture& p, const Mask& mask, int x, int y, const Lettering& style) {
  int pad = style.rimWidth;
  Mask padded(mask.width + 2 * pad, mask.height + 2 * pad);
  for (int r = 0; r < mask.height; ++r)
    for (int c = 0; c < mask.width; ++c)
      if (mask.at(c, r)) padded.set(c + pad, r + pad);
  Mask rim = grown(padded, pad);
  int ox = x - pad, oy = y - pad;
  // The whole shadow goes first, so that it never covers a neighbouring letter's rim or fill.
  for (int r = 0; r < rim.height; ++r)
    for (int c = 0; c < rim.width; ++c)
      if (rim.at(c, r) && p.inside(ox + c + style.shadowDx, oy + r + style.shadowDy))
        p.at(ox + c + style.shadowDx, oy + r + style.shadowDy) = style.shadow;
  for (int r = 0; r < rim.height; ++r)
    for (int c = 0; c < rim.width; ++c) {
      if (!rim.at(c, r) || !p.inside(ox + c, oy + r)) continue;
      if (!padded.at(c, r))
        p.at(ox + c, oy + r) = style.rim;
      else {
        int t = (r - pad) * 1024 / (mask.height > 1 ? mask.height - 1 : 1);
        // Dividing by 1025 keeps t = 1024 in the last band: with 7 colours, 7168 / 1025 is 6.
        int band = t * int(style.fill.size()) / 1025;
        p.at(ox + c, oy + r) = style.fill[size_t(band)];
      }
    }
}
