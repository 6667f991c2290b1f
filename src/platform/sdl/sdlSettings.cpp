// zelbydog.conf: "name = value" lines, '#' comments. Read once at start;
// the game never writes it. A bad line is named and its default kept.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/sdl/desktopControl.h"
#include "platform/sdl/sdlBackend.h"

namespace {

const char* const kKeyNames[kDesktopKeyCount] = {"Up",      "Down",    "Left",    "Right",
                                                 "ButtonA", "ButtonB", "ButtonC", "Start"};

constexpr SDL_GameControllerButton kNoButton = SDL_CONTROLLER_BUTTON_INVALID;

DesktopSettings defaults() {
  DesktopSettings s{};
  const SDL_Keycode keys[kDesktopKeyCount][kMostBindings] = {
      {SDLK_UP}, {SDLK_DOWN}, {SDLK_LEFT}, {SDLK_RIGHT},
      {SDLK_z},  {SDLK_x, SDLK_ESCAPE}, {SDLK_c}, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}};
  const int pads[kDesktopKeyCount][kMostBindings] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, kNoButton, kNoButton, kNoButton},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kNoButton, kNoButton, kNoButton},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kNoButton, kNoButton, kNoButton},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kNoButton, kNoButton, kNoButton},
      {SDL_CONTROLLER_BUTTON_X, kNoButton, kNoButton, kNoButton},
      {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK, kNoButton, kNoButton},
      {SDL_CONTROLLER_BUTTON_Y, kNoButton, kNoButton, kNoButton},
      {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START, kNoButton, kNoButton}};
  std::memcpy(s.keys, keys, sizeof keys);
  std::memcpy(s.padButtons, pads, sizeof pads);
  s.volume = 100;
  s.muted = false;
  s.fullscreen = false;
  s.windowScale = 0;
  s.pauseOnFocusLoss = true;
  return s;
}

DesktopSettings settings = defaults();

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The comma-separated words of a value, trimmed; empty words are kept so
// that "Z,,X" is reported.
int splitList(const std::string& value, std::string words[kMostBindings + 1]) {
  int count = 0;
  size_t start = 0;
  while (count <= kMostBindings) {
    const size_t comma = value.find(',', start);
    words[count++] = trimmed(value.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return count;
}

bool parseSwitch(const std::string& value, bool* out) {
  for (const char* yes : {"yes", "true", "on", "1"}) {
    if (SDL_strcasecmp(value.c_str(), yes) == 0) return *out = true, true;
  }
  for (const char* no : {"no", "false", "off", "0"}) {
    if (SDL_strcasecmp(value.c_str(), no) == 0) return *out = false, true;
  }
  return false;
}

bool parseWhole(const std::string& value, int low, int high, int* out) {
  if (value.empty()) return false;
  char* end = nullptr;
  const long parsed = std::strtol(value.c_str(), &end, 10);
  if (*end != '\0' || parsed < low || parsed > high) return false;
  *out = static_cast<int>(parsed);
  return true;
}

int gameKeyOf(const std::string& name) {
  for (int k = 0; k < kDesktopKeyCount; ++k) {
    if (name == kKeyNames[k]) return k;
  }
  return -1;
}

// The keys of one game key; the whole line is refused over one bad name.
std::string parseKeys(const std::string& value, SDL_Keycode out[kMostBindings]) {
  std::string words[kMostBindings + 1];
  const int count = splitList(value, words);
  if (count > kMostBindings) return "more than 4 keys";
  SDL_Keycode found[kMostBindings] = {};
  for (int i = 0; i < count; ++i) {
    const SDL_Keycode key = SDL_GetKeyFromName(words[i].c_str());
    if (key == SDLK_UNKNOWN) return "unknown key name \"" + words[i] + "\"";
    if (isWindowKey(key)) return "\"" + words[i] + "\" belongs to the window (pause, sound, screenshot, fullscreen)";
    found[i] = key;
  }
  std::memcpy(out, found, sizeof found);
  return "";
}

std::string parseButtons(const std::string& value, int out[kMostBindings]) {
  std::string words[kMostBindings + 1];
  const int count = splitList(value, words);
  if (count > kMostBindings) return "more than 4 buttons";
  int found[kMostBindings] = {kNoButton, kNoButton, kNoButton, kNoButton};
  for (int i = 0; i < count; ++i) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(words[i].c_str());
    if (button == kNoButton) return "unknown pad button \"" + words[i] + "\"";
    if (button == SDL_CONTROLLER_BUTTON_GUIDE) return "the guide button pauses the game";
    found[i] = button;
  }
  std::memcpy(out, found, sizeof found);
  return "";
}

// Applies one setting; the problem in words, or empty.
std::string applySetting(const std::string& name, const std::string& value) {
  if (name.rfind("key.", 0) == 0 || name.rfind("pad.", 0) == 0) {
    const int key = gameKeyOf(name.substr(4));
    if (key < 0) return "unknown game key \"" + name.substr(4) + "\" (Up Down Left Right ButtonA ButtonB ButtonC Start)";
    return name[0] == 'k' ? parseKeys(value, settings.keys[key])
                          : parseButtons(value, settings.padButtons[key]);
  }
  if (name == "volume") {
    return parseWhole(value, 0, 100, &settings.volume) ? "" : "volume is a whole number from 0 to 100";
  }
  if (name == "window-scale") {
    if (value == "auto") return settings.windowScale = 0, "";
    return parseWhole(value, 1, 16, &settings.windowScale) ? "" : "window-scale is auto or 1 to 16";
  }
  bool* flag = name == "mute" ? &settings.muted
             : name == "fullscreen" ? &settings.fullscreen
             : name == "pause-on-focus-loss" ? &settings.pauseOnFocusLoss : nullptr;
  if (flag == nullptr) return "unknown setting \"" + name + "\"";
  return parseSwitch(value, flag) ? "" : name + " is yes or no";
}

std::string readLine(const std::string& raw) {
  const size_t hash = raw.find('#');
  return trimmed(hash == std::string::npos ? raw : raw.substr(0, hash));
}

void warn(const std::string& path, int line, const std::string& problem) {
  std::fprintf(stderr, "zelbydog: %s:%d: %s; the default is used\n", path.c_str(), line,
               problem.c_str());
}

std::string keyList(const SDL_Keycode keys[kMostBindings]) {
  std::string text;
  for (int i = 0; i < kMostBindings && keys[i] != 0; ++i) {
    text += (i ? ", " : "") + std::string(SDL_GetKeyName(keys[i]));
  }
  return text;
}

std::string buttonList(const int buttons[kMostBindings]) {
  std::string text;
  for (int i = 0; i < kMostBindings && buttons[i] != kNoButton; ++i) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(buttons[i]));
    text += (i ? ", " : "") + std::string(name != nullptr ? name : "?");
  }
  return text;
}

}  // namespace


const DesktopSettings& desktopSettings() { return settings; }

bool isWindowKey(SDL_Keycode key) {
  return key == SDLK_p || key == SDLK_m || key == SDLK_F11 || key == SDLK_F12;
}

void desktopLoadSettings(const std::string& path) {
  settings = defaults();
  if (path.empty()) return;
  std::ifstream in(path);
  if (!in) return;  // no file: every default
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    const std::string text = readLine(raw);
    if (text.empty()) continue;
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
      warn(path, number, "expected \"name = value\"");
      continue;
    }
    const DesktopSettings before = settings;
    const std::string problem = applySetting(trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1)));
    if (problem.empty()) continue;
    settings = before;
    warn(path, number, problem);
  }
}

std::string desktopDescribeSettings() {
  std::string text = "# zelbydog.conf: the settings in effect\n";
  for (int k = 0; k < kDesktopKeyCount; ++k) {
    text += std::string("key.") + kKeyNames[k] + " = " + keyList(settings.keys[k]) + "\n";
  }
  for (int k = 0; k < kDesktopKeyCount; ++k) {
    text += std::string("pad.") + kKeyNames[k] + " = " + buttonList(settings.padButtons[k]) + "\n";
  }
  text += "volume = " + std::to_string(settings.volume) + "\n";
  text += std::string("mute = ") + (settings.muted ? "yes" : "no") + "\n";
  text += std::string("fullscreen = ") + (settings.fullscreen ? "yes" : "no") + "\n";
  text += "window-scale = " + (settings.windowScale == 0 ? std::string("auto") : std::to_string(settings.windowScale)) + "\n";
  text += std::string("pause-on-focus-loss = ") + (settings.pauseOnFocusLoss ? "yes" : "no") + "\n";
  return text;
}
