// Fights between the dog and a spider: how one starts and how its blows fall.
#pragma once

// Play step 5, for spider i right after it was drawn: a spider within one cell of
// the dog, diagonals included, starts a fight unless one is under way.
void checkContact(int i);
// Play step 9, while a fight is under way: one blow every third frame, and the end
// of the fight or of the game.
void fightExchange();
