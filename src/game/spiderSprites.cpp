// Drawing the spiders that the current view shows.
#include "game/spiderSprites.h"

#include <cstdint>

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

// True when some of the box at (x, y) overlaps the span from (left, top);
// without a branch, as a table of spiders gives the predictor no pattern.
bool overlaps(int x, int y, int left, int top, int span) {
  return (left < x + kBox) & (x < left + span) & (top < y + kBox) & (y < top + span);
}

// The span the view shows, in maze pixels: the full view's window, or the
// map's test around the dog, which reaches 8 px past its right and bottom.
struct ViewSpan {
  int left, top, span;
};

ViewSpan viewSpan(bool map) {
  if (map) {
    return {game.play.dogX - kMapOriginOffset, game.play.dogY - kMapOriginOffset, kMapSpan};
  }
  return {game.play.cameraX, game.play.cameraY, kPlayAreaWidth};
}

static_assert(kSpiderCapacity <= 256, "a spider's index fits a byte");

// The active spiders the view shows, in table order. Drawing one and a
// contact move no spider and no view, so the list made first is the one a
// test of each in turn would make.
int shownSpiders(const ViewSpan& view, uint8_t shown[kSpiderCapacity]) {
  int count = 0;
  for (int i = 0; i < kSpiderCapacity; ++i) {
    const Spider& s = game.SpiderTable[i];
    shown[count] = static_cast<uint8_t>(i);
    count += (s.active != 0) & overlaps(s.x, s.y, view.left, view.top, view.span);
  }
  return count;
}

void drawInFullView(const Spider& s) {
  drawSpider(gameRandom() % 5, s.x - game.play.cameraX + kSpiderInset,
             s.y - game.play.cameraY + kSpiderInset);
}

void drawInMapView(const Spider& s) {
  drawSpiderHalf(gameRandom() % 5, s.x - game.play.dogX + kMapSpiderOffset,
                 s.y - game.play.dogY + kMapSpiderOffset);
}

}  // namespace

void drawSpiders() {
  // The view drawn in step 2 decides for the whole frame, even when a contact
  // closes the map half-way through the table.
  // Deviation [map-contact-view]: the view is chosen once per frame, so a
  // contact that closes the map leaves the later spiders drawn as map sprites.
  const bool map = game.play.mapView != 0;
  uint8_t shown[kSpiderCapacity];
  const int count = shownSpiders(viewSpan(map), shown);
  for (int k = 0; k < count; ++k) {
    const int i = shown[k];
    if (map) {
      drawInMapView(game.SpiderTable[i]);
    } else {
      drawInFullView(game.SpiderTable[i]);
    }
    checkContact(i);
  }
}
