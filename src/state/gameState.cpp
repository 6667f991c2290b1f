/*
 * Defines the game's one state and resets it to a fresh value.
 */
#include "state/gameState.h"

GameState game;

void resetGameState() { game = GameState{}; }
