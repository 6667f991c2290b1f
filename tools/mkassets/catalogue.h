// Every file the game loads from Graph/ and Sound/, with its exact size.
#pragma once

#include <cstddef>

#include "colourKey.h"

struct ImageEntry {
  const char* name;  // the file is name + ".tga"
  int width;
  int height;
  KeyUse key;        // whether the game draws it keyed
};

constexpr ImageEntry kImageCatalogue[] = {
    {"dogLeft1", 16, 16, KeyUse::Allowed},   {"dogLeft2", 16, 16, KeyUse::Allowed},
    {"dogUp1", 16, 16, KeyUse::Allowed},     {"dogUp2", 16, 16, KeyUse::Allowed},
    {"dogDown1", 16, 16, KeyUse::Allowed},   {"dogDown2", 16, 16, KeyUse::Allowed},
    {"dogRight1", 16, 16, KeyUse::Allowed},  {"dogRight2", 16, 16, KeyUse::Allowed},
    {"zelby1", 18, 18, KeyUse::Allowed},     {"zelby2", 18, 18, KeyUse::Allowed},
    {"zelby3", 18, 18, KeyUse::Allowed},     {"zelby4", 18, 18, KeyUse::Allowed},
    {"zelby5", 18, 18, KeyUse::Allowed},     {"back1", 176, 141, KeyUse::Forbidden},
    {"panel1", 176, 23, KeyUse::Forbidden},  {"panel2", 176, 44, KeyUse::Forbidden},
    {"backdrop1", 176, 220, KeyUse::Forbidden}, {"speaker", 12, 12, KeyUse::Allowed},
    {"exit", 12, 12, KeyUse::Allowed},       {"brick", 20, 20, KeyUse::Forbidden},
    {"open", 20, 20, KeyUse::Forbidden},     {"pickFood", 20, 20, KeyUse::Forbidden},
    {"pickBone", 20, 20, KeyUse::Forbidden}, {"pickDoom", 20, 20, KeyUse::Forbidden},
    {"pickOpen", 20, 20, KeyUse::Forbidden}, {"cloud1", 20, 20, KeyUse::Allowed},
    {"cloud2", 20, 20, KeyUse::Allowed},     {"font", 256, 120, KeyUse::Allowed},
};

struct SoundEntry {
  const char* file;
  size_t capacity;  // bytes the game holds of the file
};

constexpr SoundEntry kSoundCatalogue[] = {
    {"Bark.wav", 4000}, {"Click.wav", 3000}, {"Dogdie.wav", 22000}, {"stole.wav", 27000}};
