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

const ImageEntry kImageTable[kImageEntryCount] = {
    {&DogFrames[0], "dogLeft1.tga", kDogSize, kDogSize},
    {&DogFrames[1], "dogLeft2.tga", kDogSize, kDogSize},
    {&DogFrames[2], "dogUp1.tga", kDogSize, kDogSize},
    {&DogFrames[3], "dogUp2.tga", kDogSize, kDogSize},
    {&DogFrames[4], "dogDown1.tga", kDogSize, kDogSize},
    {&DogFrames[5], "dogDown2.tga", kDogSize, kDogSize},
    {&DogFrames[6], "dogRight1.tga", kDogSize, kDogSize},
    {&DogFrames[7], "dogRight2.tga", kDogSize, kDogSize},
    {&SpiderFrames[0], "zelby1.tga", kSpiderSize, kSpiderSize},
    {&SpiderFrames[1], "zelby2.tga", kSpiderSize, kSpiderSize},
    {&SpiderFrames[2], "zelby3.tga", kSpiderSize, kSpiderSize},
    {&SpiderFrames[3], "zelby4.tga", kSpiderSize, kSpiderSize},
    {&SpiderFrames[4], "zelby5.tga", kSpiderSize, kSpiderSize},
    {&menuBackground, "back1.tga", 176, 141},
    {&menuBar, "panel1.tga", 176, 23},
    {&statusPanel, "panel2.tga", 176, 44},
    {&backdrop, "backdrop1.tga", 176, 220},
    {&speakerIcon, "speaker.tga", 12, 12},
    {&exitIcon, "exit.tga", 12, 12},
    {&TileSet[1], "brick.tga", kTileSize, kTileSize},
    {&TileSet[0], "open.tga", kTileSize, kTileSize},
    {&TileSet[2], "pickFood.tga", kTileSize, kTileSize},
    {&TileSet[3], "pickBone.tga", kTileSize, kTileSize},
    {&TileSet[4], "pickDoom.tga", kTileSize, kTileSize},
    {&TileSet[5], "pickOpen.tga", kTileSize, kTileSize},
    {&TileSet[6], "cloud1.tga", kTileSize, kTileSize},
    {&TileSet[7], "cloud2.tga", kTileSize, kTileSize},
    // Slots 8 and 9 have no picture; zeroed memory makes a stray draw black.
    {&TileSet[8], nullptr, kTileSize, kTileSize},
    {&TileSet[9], nullptr, kTileSize, kTileSize},
};

const ClipEntry kClipTable[kClipEntryCount] = {
    {&barkSound, "Bark.wav", 4000},
    {&clickSound, "Click.wav", 3000},
    {&hurtSound, "Dogdie.wav", 22000},
    {&pickupSound, "stole.wav", 27000},
};
