// The --games record as JSON, apart from the watching so that the browser
// host can watch games without the JSON library.
#include <nlohmann/json.hpp>

#include "main/sessionGames.h"

namespace {

const char* endName(GameEnd end) {
  switch (end) {
    case GameEnd::Energy: return "energy";
    case GameEnd::Menu: return "menu";
    case GameEnd::Quit: return "quit";
  }
  // Reached only by a value outside the enumerators; every named end has returned by here.
  return "quit";
}

}  // namespace

std::string sessionGamesJson(const SessionGames& session, const SessionFacts& facts,
                             const GamesChoice& choice) {
  nlohmann::ordered_json games = nlohmann::ordered_json::array();
  for (const PlayedGame& g : chosenGames(session.games(), choice)) {
    // The library makes an object of a list whose items are all pairs starting with a string.
    // Score is null unless energy ran out, so the 0 left in an unscored game is not read as a
    // result.
    games.push_back({{"startFrame", g.startFrame},
                     {"endFrame", g.endFrame},
                     {"end", endName(g.end)},
                     {"level", g.level},
                     {"bones", g.bones},
                     {"score", g.end == GameEnd::Energy ? nlohmann::ordered_json(g.score)
                                                        : nlohmann::ordered_json()}});
  }
  // An empty optional becomes null, so its key is present in every record.
  const auto orNull = [](const auto& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
  };
  // With 40 games played and one chosen, gameCount is 40 and games has one entry.
  const nlohmann::ordered_json record = {{"rules", facts.rules},
                                         {"recordedRules", orNull(facts.recordedRules)},
                                         {"seed", orNull(facts.seed)},
                                         {"frames", facts.frames},
                                         {"gameCount", session.games().size()},
                                         {"games", games}};
  // Without an indent argument dump writes everything on one line.
  return record.dump() + "\n";
}
