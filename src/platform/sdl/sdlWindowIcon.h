// The window's icon: the 48 px PNG that the build makes beside the pictures.
#pragma once

#include <SDL.h>

// Missing or unreadable: the window keeps the desktop's default icon.
void setWindowIcon(SDL_Window* window);
