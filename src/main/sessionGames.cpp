#include "main/sessionGames.h"

#include <nlohmann/json.hpp>

#include "state/gameState.h"

namespace {

const char* endName(GameEnd end) {
  switch (end) {
    case GameEnd::Energy: return "energy";
    case GameEnd::Menu: return "menu";
    case GameEnd::Quit: return "quit";
  }
  return "quit";
}

}  // namespace

void SessionGames::afterFrame(int32_t frame) {
  const ScreenId next = game.currentScreen;
  if (!playing_) {
    if (next != ScreenId::Play) return;
    playing_ = true;
    current_ = PlayedGame{};
    current_.startFrame = frame + 1;
    lastBonesFound_ = game.play.bonesFound;
    return;
  }
  // A new level starts its count again from nothing.
  if (game.play.bonesFound > lastBonesFound_) current_.bones += game.play.bonesFound - lastBonesFound_;
  lastBonesFound_ = game.play.bonesFound;
  current_.level = game.play.level + 1;
  const bool spent = next == ScreenId::NewHighScore || next == ScreenId::HighScores;
  if (!spent && next != ScreenId::Menu) return;
  current_.endFrame = frame;
  current_.end = spent ? GameEnd::Energy : GameEnd::Menu;
  if (spent) current_.score = game.play.score;
  games_.push_back(current_);
  playing_ = false;
}

void SessionGames::finish(int32_t frames) {
  if (!playing_) return;
  current_.endFrame = frames - 1;
  current_.end = GameEnd::Quit;
  current_.level = game.play.level + 1;
  games_.push_back(current_);
  playing_ = false;
}

std::string sessionGamesJson(const SessionGames& session, const SessionFacts& facts) {
  nlohmann::ordered_json games = nlohmann::ordered_json::array();
  for (const PlayedGame& g : session.games()) {
    games.push_back({{"startFrame", g.startFrame},
                     {"endFrame", g.endFrame},
                     {"end", endName(g.end)},
                     {"level", g.level},
                     {"bones", g.bones},
                     {"score", g.end == GameEnd::Energy ? nlohmann::ordered_json(g.score) : nlohmann::ordered_json()}});
  }
  const auto orNull = [](const auto& value) { return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(); };
  const nlohmann::ordered_json record = {{"rules", facts.rules},
                                 {"recordedRules", orNull(facts.recordedRules)},
                                 {"seed", orNull(facts.seed)},
                                 {"frames", facts.frames},
                                 {"games", games}};
  return record.dump() + "\n";
}
