// Level set-up helpers that the rest of the game does not need; declared for
// the tests of level set-up.
#pragma once

// True when (x, y) can hide an item: a wall cell of the maze area next to open
// floor. A neighbour beyond the area's edge never counts as floor.
bool isNiche(int x, int y);
