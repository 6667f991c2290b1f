/*
 * Splits a session into games by looking at the game's state after each frame, and picks from the
 * finished ones. afterFrame opens a record when the play screen comes up and closes it when energy
 * runs out or the menu returns; finish closes one still open. Only closed records reach games_.
 */
#include "main/sessionGames.h"

#include "state/gameState.h"

void SessionGames::afterFrame(int32_t frame) {
  const ScreenId next = game.currentScreen;
  if (!playing_) {
    if (next != ScreenId::Play) return;
    playing_ = true;
    current_ = PlayedGame{};
    // The frame just presented only switched to the play screen: after frame 99, play starts at
    // 100.
    current_.startFrame = frame + 1;
    lastBonesFound_ = game.play.bonesFound;
    gamesOutOfEnergy_ = game.gamesOutOfEnergy;
    return;
  }
  // A new level starts its count again from nothing.
  if (game.play.bonesFound > lastBonesFound_)
    current_.bones += game.play.bonesFound - lastBonesFound_;
  // Follows the count down as well as up: from 0, counts of 5, 0 and 2 add 5 + 0 + 2 = 7 bones.
  lastBonesFound_ = game.play.bonesFound;
  current_.level = game.play.level + 1;
  // The game says when its energy ran out; a return to the menu is a game left.
  const bool spent = game.gamesOutOfEnergy != gamesOutOfEnergy_;
  // Any other screen leaves the game open.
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

std::vector<PlayedGame> chosenGames(const std::vector<PlayedGame>& games,
                                    const GamesChoice& choice) {
  // A start frame takes precedence over bestScored, and one that matches no game gives an empty
  // list.
  if (choice.startingAt) {
    for (const PlayedGame& g : games) {
      if (g.startFrame == *choice.startingAt) return {g};
    }
    return {};
  }
  if (!choice.bestScored) return games;
  const PlayedGame* best = nullptr;
  for (const PlayedGame& g : games) {
    if (g.end == GameEnd::Energy && (best == nullptr || g.score > best->score)) best = &g;
  }
  if (best == nullptr) return {};
  return {*best};
}
