// Where each file of the catalogue is loaded to: the game's image slot or clip
// for every entry of kImageFiles and kClipFiles, in the same order.
#pragma once

#include "gfx/assetCatalogue.h"
#include "gfx/assetFiles.h"

extern Image* const kImageSlots[kImageFileCount];
extern SoundClip* const kClipSlots[kClipFileCount];
