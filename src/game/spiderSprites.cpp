// Drawing the spiders that the current view shows.
#include "game/spiderSprites.h"

#include "game/fights.h"
#include "game/mazeView.h"
#include "game/playState.h"
#include "gfx/blitters.h"
#include "shell/gameRandom.h"

namespace {

constexpr int kBox = 20;
// The 18-px picture sits 1 px inside the 20-px box.
constexpr int kSpiderInset = 1;
// In the map view the spiders are placed by full-scale positions around the
// dog, which the half-scale blitter halves.
constexpr int kMapSpiderOffset = kMapOriginOffset + kSpiderInset;
// The map's test reaches 8 maze px past its right and bottom edges.
constexpr int kMapSpan = 360;

// True when some of the box at (x, y) overlaps the span from (left, top).
bool overlaps(int x, int y, int left, int top, int span) {
  return left < x + kBox && x < left + span && top < y + kBox && y < top + span;
}

// Draws spider s when the full view shows it; true when it was drawn.
bool drawInFullView(const Spider& s) {
  if (!overlaps(s.x, s.y, game.play.cameraX, game.play.cameraY, kPlayAreaWidth)) return false;
  drawSpider(gameRandom() % 5, s.x - game.play.cameraX + kSpiderInset,
             s.y - game.play.cameraY + kSpiderInset);
  return true;
}

// Draws spider s when the map view shows it; true when it was drawn.
bool drawInMapView(const Spider& s) {
  const int left = game.play.dogX - kMapOriginOffset;
  const int top = game.play.dogY - kMapOriginOffset;
  if (!overlaps(s.x, s.y, left, top, kMapSpan)) return false;
  drawSpiderHalf(gameRandom() % 5, s.x - game.play.dogX + kMapSpiderOffset,
                 s.y - game.play.dogY + kMapSpiderOffset);
  return true;
}

}  // namespace

void drawSpiders() {
  // The view drawn in step 2 decides for the whole frame, even when a contact
  // closes the map half-way through the table.
  // Deviation [map-contact-view]: the view is chosen once per frame, so a
  // contact that closes the map leaves the later spiders drawn as map sprites.
  const bool map = game.play.mapView != 0;
  for (int i = 0; i < kSpiderCapacity; ++i) {
    const Spider& s = game.SpiderTable[i];
    if (s.active == 0) continue;
    if (map ? drawInMapView(s) : drawInFullView(s)) checkContact(i);
  }
}
