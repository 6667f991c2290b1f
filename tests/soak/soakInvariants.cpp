/*
 * Checks one JSON snapshot of the game against rules that must hold in any frame, and returns a
 * text naming the first one broken, or an empty string. The maze's size and row lengths are
 * checked before any position is looked up, because the floor test indexes the rows directly.
 */
#include "soak/soakInvariants.h"

#include <set>

#include "state/gameState.h"

namespace {

constexpr int kCell = 20;
constexpr int kMostEnergy = 135;
constexpr int kBonesPerLevel = 6;

const std::set<std::string> kScreens = {"Play", "HighScores",  "Menu",    "NewHighScore",
                                        "Help", "SelectLevel", "WellDone"};

bool within(int value, int low, int high) { return value >= low && value <= high; }

// The cell holding the top-left corner of a 20 x 20 box is Floor.
bool onFloor(const nlohmann::json& maze, int width, int height, int x, int y) {
  // Negative values must be refused before dividing: -5 / 20 is 0 in C++ and would pass as the
  // first cell.
  if (x < 0 || y < 0 || x / kCell >= width || y / kCell >= height) return false;
  // Rows come first, then columns: x = 45, y = 20 is character 2 of row 1.
  return maze[y / kCell].get<std::string>()[x / kCell] == '0';
}

std::string mazeProblem(const nlohmann::json& state, int width, int height) {
  // Square mazes of 20, 30 and so on up to 100 cells pass.
  if (width != height || width % 10 != 0 || !within(width, 20, 100))
    return "maze size " + std::to_string(width);
  const nlohmann::json& maze = state["maze"];
  if (static_cast<int>(maze.size()) != height) return "maze rows";
  for (const auto& row : maze) {
    if (static_cast<int>(row.get<std::string>().size()) != width) return "maze row length";
  }
  return "";
}

}  // namespace

std::string brokenInvariant(const nlohmann::json& state) {
  if (kScreens.count(state["screen"].get<std::string>()) == 0)
    return "screen " + state["screen"].dump();
  const nlohmann::json& play = state["play"];
  const int width = play["mazeWidth"];
  const int height = play["mazeHeight"];
  const std::string maze = mazeProblem(state, width, height);
  if (!maze.empty()) return maze;
  if (!onFloor(state["maze"], width, height, play["dogX"], play["dogY"]))
    return "the dog is not on a floor cell";
  if (!within(play["energy"], 0, kMostEnergy)) return "energy " + play["energy"].dump();
  if (!within(play["score"], 0, kLargestScore)) return "score " + play["score"].dump();
  if (!within(play["bonesFound"], 0, kBonesPerLevel))
    return "bones found " + play["bonesFound"].dump();
  const nlohmann::json& spiders = state["spiders"];
  for (size_t i = 0; i < spiders.size(); ++i) {
    // The position of an inactive spider is not checked.
    if (spiders[i]["active"] == 0) continue;
    if (!onFloor(state["maze"], width, height, spiders[i]["x"], spiders[i]["y"])) {
      return "spider " + std::to_string(i) + " is not on a floor cell";
    }
  }
  for (const auto& entry : state["highScores"]) {
    if (!within(entry["score"], 0, kLargestScore)) return "high score " + entry["score"].dump();
  }
  return "";
}
