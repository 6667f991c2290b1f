// Pixel art kept as text: a legend of characters and colours, then pictures
// drawn one text line per row.
//
//   # a comment
//   c . key             the character '.' is the colour key
//   c o 3a2414 outline  'o' is #3a2414; words after the colour are notes
//   image dogLeft1 16 16
//   ................    exactly 16 lines of 16 legend characters follow
//   mirror dogRight1 dogLeft1
#pragma once

#include <map>
#include <string>

#include "picture.h"

using ArtLibrary = std::map<std::string, Picture>;

// Reads every *.art file of the folder, in name order, into one library.
// Fails loudly on any malformed line or a name given twice.
ArtLibrary loadArtFolder(const std::string& folder);

// Parses the text of one art file into library; origin names it in messages.
void parseArt(const std::string& text, const std::string& origin, ArtLibrary& library);

// The named picture; fails loudly when the library has none of that name.
const Picture& art(const ArtLibrary& library, const std::string& name);
