// zelbydog: the desktop game.
#include "shell/processEntry.h"

int main() { return gameMain(); }
