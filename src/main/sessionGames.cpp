/*
 * Builds one record per game from the global game state: afterFrame opens a record when play
 * begins, updates it during play and files it when a score screen or the menu follows, and finish
 * files one still open, so finish has to come last.
 */
#include "main/sessionGames.h"

#include "state/gameState.h"

void SessionGames::afterFrame(int32_t frame) {
  const ScreenId next = game.currentScreen;
  if (!playing_) {
    if (next != ScreenId::Play) return;
    playing_ = true;
    current_ = PlayedGame{};
    // Play seen after frame 9 gives a start of 10.
    current_.startFrame = frame + 1;
    lastBonesFound_ = game.play.bonesFound;
    return;
  }
  // A new level starts its count again from nothing.
  if (game.play.bonesFound > lastBonesFound_)
    current_.bones += game.play.bonesFound - lastBonesFound_;
  // Updated even when the count drops: readings of 3, 5, 0, 2 add 2, nothing, then 2.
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
