#include "state/gameState.h"

#include <cstring>

GameState game;

// Every field is an integer, a flag or an array of them: all zero is GameState{}.
void resetGameState() { std::memset(&game, 0, sizeof game); }
