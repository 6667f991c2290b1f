// The image slots and sound clips, and the files they are loaded from.
#include "gfx/assetTables.h"

Image DogFrames[kDogFrameCount];
Image SpiderFrames[kSpiderFrameCount];
Image TileSet[kTileCount];
Image menuBackground;
Image menuBar;
Image statusPanel;
Image backdrop;
Image speakerIcon;
Image exitIcon;

SoundClip barkSound = {nullptr, 0, 0, -1};
SoundClip clickSound = {nullptr, 0, 0, -1};
SoundClip hurtSound = {nullptr, 0, 0, -1};
SoundClip pickupSound = {nullptr, 0, 0, -1};

// The game's slot for each entry of kImageFiles, in the same order.
Image* const kImageSlots[kImageFileCount] = {
    &DogFrames[0],    &DogFrames[1],    &DogFrames[2],    &DogFrames[3],    &DogFrames[4],
    &DogFrames[5],    &DogFrames[6],    &DogFrames[7],    &SpiderFrames[0], &SpiderFrames[1],
    &SpiderFrames[2], &SpiderFrames[3], &SpiderFrames[4], &menuBackground,  &menuBar,
    &statusPanel,     &backdrop,        &speakerIcon,     &exitIcon,        &TileSet[1],
    &TileSet[0],      &TileSet[2],      &TileSet[3],      &TileSet[4],      &TileSet[5],
    &TileSet[6],      &TileSet[7],      &TileSet[8],      &TileSet[9],
};

SoundClip* const kClipSlots[kClipFileCount] = {&barkSound, &clickSound, &hurtSound, &pickupSound};
