/*
 * Turns the global game state at one frame into indented JSON text. Each helper builds the value
 * for one part, and gameStateJson joins them under fixed names and prints the whole. The helpers
 * only read the state, the maze cells and the headless sound log, so they can run in any order.
 * The default json type sorts object keys by name, so the order in which fields are written here
 * does not show in the text.
 */
#include "main/stateDump.h"

#include <nlohmann/json.hpp>

#include <cstring>

#include "game/mazeGrid.h"
#include "game/playState.h"
#include "gfx/assetCatalogue.h"
#include "platform/headless/headlessControl.h"
#include "scores/highScoreTable.h"
#include "scores/nameEntry.h"
#include "screens/helpPages.h"
#include "screens/levelSelect.h"
#include "screens/mainMenu.h"
#include "screens/wellDone.h"
#include "shell/gameLoop.h"
#include "shell/keyLatch.h"
#include "shell/screens.h"

using nlohmann::json;

namespace {

json playJson() {
  const PlayState& p = game.play;
  // This is the raw level, one less than the level a PlayedGame records: the first level is 0 here
  // and 1 there.
  return json{{"level", p.level},
              {"mazeWidth", p.mazeWidth},
              {"mazeHeight", p.mazeHeight},
              {"bonesNeeded", p.bonesNeeded},
              {"bonesFound", p.bonesFound},
              {"foodCount", p.foodCount},
              {"poisonCount", p.poisonCount},
              {"spiderCount", p.spiderCount},
              {"score", p.score},
              {"energy", p.energy},
              {"poisonCarried", p.poisonCarried},
              {"dogX", p.dogX},
              {"dogY", p.dogY},
              {"cameraX", p.cameraX},
              {"cameraY", p.cameraY},
              {"moveDir", p.moveDir},
              {"moving", p.moving},
              {"animFrame", p.animFrame},
              {"animTicks", p.animTicks},
              {"mapView", p.mapView},
              {"fightTicks", p.fightTicks},
              {"fightSpider", p.fightSpider},
              {"showFinalScore", p.showFinalScore}};
}

json spidersJson() {
  // Starting from an explicit array makes an empty list print as [] and not as null; the other
  // list helpers do the same.
  json spiders = json::array();
  // Inactive spiders are listed too, so a place in the list is the index in SpiderTable.
  for (const Spider& s : game.SpiderTable) {
    spiders.push_back(json{{"x", s.x},
                           {"y", s.y},
                           {"direction", s.direction},
                           {"active", s.active},
                           {"stepTimer", s.stepTimer},
                           {"strength", s.strength}});
  }
  return spiders;
}

// Row 0 first, one digit per cell code.
json mazeJson() {
  json rows = json::array();
  // Both sizes are held to 0..100, so mazeCell is asked only for coordinates 0..99 even when the
  // state holds odd sizes: a width of -3 gives empty rows, and 130 gives rows of 100.
  const int width = game.play.mazeWidth < 0 ? 0 : (game.play.mazeWidth > 100 ? 100 : game.play.mazeWidth);
  const int height = game.play.mazeHeight < 0 ? 0 : (game.play.mazeHeight > 100 ? 100 : game.play.mazeHeight);
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const int code = mazeCell(x, y);
      // One character per cell keeps character x of a row at column x: code 7 becomes '7', and 10
      // or more becomes '?', since two digits would shift the rest of the row.
      row += code < 10 ? static_cast<char>('0' + code) : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// A name as the game shows it: up to its first NUL, never past its bytes.
std::string boundedText(const char* bytes, size_t capacity) {
  size_t length = 0;
  while (length < capacity && bytes[length] != '\0') ++length;
  return std::string(bytes, length);
}

json highScoresJson() {
  json entries = json::array();
  for (const HighScoreEntry& entry : game.HighScoreTable) {
    entries.push_back(json{{"name", boundedText(entry.name, sizeof entry.name)},
                           {"score", entryScore(entry)}});
  }
  return entries;
}

// Finds the clip whose platformId equals the logged id. The two arrays are matched by position, so
// a new clip needs an entry at the same place in both and a higher loop limit. If two clips shared
// an id, the first listed would win.
const char* clipName(int id) {
  const SoundClip* clips[] = {&barkSound, &clickSound, &hurtSound, &pickupSound};
  const char* names[] = {"barkSound", "clickSound", "hurtSound", "pickupSound"};
  for (int i = 0; i < 4; ++i) {
    if (clips[i]->platformId == id) return names[i];
  }
  return "unknown";
}

json soundsJson() {
  json sounds = json::array();
  for (int i = 0; i < headlessSoundCallCount(); ++i) {
    const HeadlessSoundCall call = headlessSoundCall(i);
    sounds.push_back(json{{"clip", clipName(call.clip)}, {"tick", call.tick}});
  }
  return sounds;
}

json keyLatchJson() {
  json latch;
  // The same number serves as the GameKey and as the index into the three latch arrays, so the two
  // must stay in step.
  for (int k = 0; k < kGameKeyCount; ++k) {
    latch[gameKeyName(static_cast<GameKey>(k))] =
        json{{"held", game.keyLatch.heldCell[k]},
             {"pressed", game.keyLatch.pressedCell[k]},
             {"released", game.keyLatch.releasedCell[k]}};
  }
  return latch;
}

}  // namespace

std::string gameStateJson(int32_t frame) {
  // Each inner pair starts with a string, which is why the library reads this list as an object
  // and not as an array of arrays.
  json state{{"frame", frame},
             {"screen", screenName(game.currentScreen)},
             {"quitRequested", game.quitRequested},
             {"lastFrameTick", game.lastFrameTick},
             {"play", playJson()},
             {"spiders", spidersJson()},
             {"maze", mazeJson()},
             {"highScores", highScoresJson()},
             {"nameBuffer", boundedText(game.nameBuffer, sizeof game.nameBuffer)},
             {"nameLength", game.nameLength},
             {"menuSelection", game.menuSelection},
             {"chasePhase", game.chasePhase},
             {"chasePos", game.chasePos},
             {"chaseDogFrame", game.chaseDogFrame},
             {"levelSelection", game.levelSelection},
             {"bobAngle", game.bobAngle},
             {"helpPage", game.helpPage},
             {"keyColumn", game.keyColumn},
             {"keyRow", game.keyRow},
             {"slideX", game.slideX},
             {"slideY", game.slideY},
             {"shiftOn", game.shiftOn},
             {"capsOn", game.capsOn},
             {"keyLatch", keyLatchJson()},
             {"sounds", soundsJson()}};
  // The name buffer and table names may hold bytes that are not valid UTF-8; with the replace
  // handler these print as the replacement character, where the default handler would throw.
  return state.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
