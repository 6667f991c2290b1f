/*
 * Builds an indented JSON text of the global game state by letting visitGameState call a writer
 * for each field. The writer picks a form by the field's type and shape: text, number, array,
 * nested object or maze rows, with pictures left out. Nested structs go through their own visitors
 * and come back to the same conversions. The sounds played are not part of the visited state, so
 * they are added from the headless platform's call list at the end.
 */
#include "main/headless/stateDump.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

#include "core/screens.h"
#include "gfx/assetCatalogue.h"
#include "platform/headless/headlessControl.h"
#include "scores/highScoreTable.h"
#include "shell/keyLatch.h"
#include "state/gameState.h"

using nlohmann::json;

namespace {

// A name as the game shows it: up to its first NUL, never past its bytes.
std::string boundedText(const char* bytes, size_t capacity) {
  // A name that fills its array has no NUL, so the capacity ends the scan.
  size_t length = 0;
  while (length < capacity && bytes[length] != '\0') ++length;
  return std::string(bytes, length);
}

// Keeps the size within 0 to kMazeCapacity, so that a bad size in the state cannot send gridRows
// outside the cell array.
int clampedSize(int16_t size) {
  return size < 0 ? 0 : (size > kMazeCapacity ? kMazeCapacity : size);
}

// The JSON form of each type a state field is made of.
template <class T>
json toJson(const T& value);

struct ObjectWriter {
  json& object;
  template <class T>
  void field(const char* name, const T& value) {
    object[name] = toJson(value);
  }
};

json toJson(const PlayState& play) {
  json object = json::object();
  ObjectWriter writer{object};
  visitPlayState(play, writer);
  return object;
}

json toJson(const Spider& spider) {
  json object = json::object();
  ObjectWriter writer{object};
  visitSpider(spider, writer);
  return object;
}

json toJson(const HighScoreEntry& entry) {
  return json{{"name", boundedText(entry.name, sizeof entry.name)}, {"score", entryScore(entry)}};
}

json toJson(const KeyLatch& latch) {
  json object;
  for (int k = 0; k < kGameKeyCount; ++k) {
    object[gameKeyName(static_cast<GameKey>(k))] = json{{"held", latch.heldCell[k]},
                                                        {"pressed", latch.pressedCell[k]},
                                                        {"released", latch.releasedCell[k]}};
  }
  return object;
}

json toJson(ScreenId screen) { return screenName(screen); }

// Arrays of arrays recurse into nested JSON arrays, while a char array at the innermost level
// becomes one string.
template <class T, size_t N>
json toJson(const T (&values)[N]) {
  if constexpr (std::is_same_v<T, char>) {
    return boundedText(values, N);
  } else {
    json array = json::array();
    for (const T& value : values) array.push_back(toJson(value));
    return array;
  }
}

template <class T>
json toJson(const T& value) {
  // A new struct in the state stops the build here until it gets an overload of its own.
  static_assert(std::is_arithmetic_v<T>, "a state field type without a JSON form");
  return value;
}

// A per-cell grid, row 0 first, within the maze's size: digits for the maze's
// cell codes, space-separated numbers for any other grid.
template <class Cell>
json gridRows(const Cell (&cells)[kMazeCells], FieldShape shape) {
  json rows = json::array();
  const int width = clampedSize(game.play.mazeWidth);
  const int height = clampedSize(game.play.mazeHeight);
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      // Cells are stored column by column, so the next x is kMazeCapacity entries further on; the
      // loops turn them into rows.
      const int value = cells[x * kMazeCapacity + y];
      if (shape == FieldShape::MazeRows) {
        // Keeps one character for each cell so that columns line up: 7 gives '7', while 12 gives
        // '?'.
        row += value < 10 ? static_cast<char>('0' + value) : '?';
      } else {
        if (x > 0) row += ' ';
        row += std::to_string(value);
      }
    }
    rows.push_back(row);
  }
  return rows;
}

struct StateWriter {
  json& object;
  template <class T>
  void field(const char* name, const T& value, FieldShape shape) {
    if (shape == FieldShape::Picture) return;  // shown by screenshots, hashed on its own
    // Must be settled at compile time, since gridRows accepts only arrays of kMazeCells. A field
    // of that length whose shape is Value still goes out as a plain array.
    if constexpr (std::is_array_v<T> && std::extent_v<T> == kMazeCells) {
      if (shape != FieldShape::Value) {
        object[name] = gridRows(value, shape);
        return;
      }
    }
    object[name] = toJson(value);
  }
};

const char* clipName(int id) {
  const SoundClip* clips[] = {&barkSound, &clickSound, &hurtSound, &pickupSound};
  const char* names[] = {"barkSound", "clickSound", "hurtSound", "pickupSound"};
  for (int i = 0; i < 4; ++i) {
    // Recorded calls carry only the platform's id, so the name is found by comparing ids; the
    // first match wins.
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

}  // namespace

std::string gameStateJson(int32_t frame) {
  json state{{"frame", frame}};
  StateWriter writer{state};
  visitGameState(game, writer);
  state["sounds"] = soundsJson();
  // The replace handler turns bytes that are not valid UTF-8, possible in a player's name, into
  // the replacement character; the default handler would throw.
  return state.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
