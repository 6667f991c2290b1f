// zelbydog.conf's text and back: "name = value" lines, '#' comments.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/sdlBackend.h"

DesktopSettings defaultDesktopSettings();

struct SettingsProblem {
  int line;          // from 1
  std::string text;  // what is wrong, then what is used instead
};

// The defaults, with every line of text that can be taken applied in order.
// Each line that cannot is one problem (a bad value keeps what an earlier line
// or the default gave), and so is each key bound to two game keys.
DesktopSettings parseDesktopSettings(const std::string& text,
                                     std::vector<SettingsProblem>* problems);

// The settings as lines the parser takes back unchanged.
std::string describeDesktopSettings(const DesktopSettings& settings);

// The keyboard in use: the key that a place types now.
using LiveKeyOfPlace = SDL_Keycode (*)(SDL_Scancode place);

// The bindings by place that the keyboard in use gives to the window (on a
// French keyboard the place of ";" types M), as warnings to say at start.
std::vector<std::string> windowKeysAtBoundPlaces(const DesktopSettings& settings,
                                                 LiveKeyOfPlace liveKey);
