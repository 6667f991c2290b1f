// The dog's walk from cell to cell under the direction keys, its digging, and
// the end of a level.
#pragma once

// Play step 6, first: carries a step under way on by 2 px, ending it on a cell corner.
void stepDog();
// Play step 6, after stepDog: Left, Right, then Up, Down start, turn or reverse the
// dog, or dig out the niche beside it; every key read while held closes the map.
void readMoveKeys();
// The dig-out rule for neighbour cell (cx, cy), a cell of the maze area.
void digOut(int cx, int cy);
// Play step 7, every frame: all bones found finishes the level.
void checkLevelComplete();
