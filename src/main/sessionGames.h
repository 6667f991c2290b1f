// What a session played: one record per game, watched frame by frame as the
// headless runner presents them (zelbydog-headless --games).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class GameEnd : uint8_t { Energy, Menu, Quit };

struct PlayedGame {
  int32_t startFrame = 0;  // the first frame of play
  int32_t endFrame = 0;    // the last frame of the game
  GameEnd end = GameEnd::Quit;
  int32_t level = 0;  // 1 for the first level, as the game shows it
  int32_t bones = 0;  // dug over the whole game
  int32_t score = 0;  // as the game offered it to the high-score table
};

class SessionGames {
 public:
  // After frame F was presented: the screen it leaves for says whether a game
  // began or ended with it.
  void afterFrame(int32_t frame);

  // The session ended after `frames` frames; a game still going was quit.
  void finish(int32_t frames);

  const std::vector<PlayedGame>& games() const { return games_; }

 private:
  bool playing_ = false;
  int32_t lastBonesFound_ = 0;
  int32_t gamesOutOfEnergy_ = 0;  // as the game counted them when this one began
  PlayedGame current_;
  std::vector<PlayedGame> games_;
};

// Which games a record holds: all of them, or only one, so that a record of a
// session of very many games stays small.
struct GamesChoice {
  std::optional<int32_t> startingAt;  // the game whose first frame of play is this
  bool bestScored = false;            // the best that ended for want of energy
};

// The games of the session that the choice keeps, in the order played; the
// best scored is the first of equal scores, as the table would keep it.
std::vector<PlayedGame> chosenGames(const std::vector<PlayedGame>& games,
                                    const GamesChoice& choice);

struct SessionFacts {
  int32_t rules;                         // the rules the replay played by
  std::optional<int32_t> recordedRules;  // those the recording names
  std::optional<uint32_t> seed;          // null when the tick count chose it
  int32_t frames;                        // frames run
};

// {"rules", "recordedRules", "seed", "frames", "gameCount", "games":
// [{"startFrame", "endFrame", "end", "level", "bones", "score"}]}; gameCount
// counts every game played, games holds those chosen; end is "energy", "menu"
// or "quit", and score is null for a game that did not end for want of energy.
std::string sessionGamesJson(const SessionGames& session, const SessionFacts& facts,
                             const GamesChoice& choice = {});
