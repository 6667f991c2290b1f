#include "state/gameState.h"

GameState game;
