// Before start-up: are the pictures and fonts there to be read? The game
// itself would silently show black for any that are not.
#pragma once

#include <string>

// Empty when every picture and font file in graphFolder can be read;
// otherwise one sentence naming the folder and each file with its problem.
std::string unreadablePictures(const std::string& graphFolder);
