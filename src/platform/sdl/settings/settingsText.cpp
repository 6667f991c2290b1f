/*
 * Turns the text of a settings file into a DesktopSettings value plus a list of problems in words,
 * and turns such a value back into text. Parsing starts from the defaults and applies one "name =
 * value" line at a time: a line that is refused leaves the settings as they were and adds a
 * problem that says what is used instead. Only when the last line is in are bindings compared with
 * each other, so a clash is judged on the final values. Keys bound by their place are compared as
 * on a US keyboard here; what the real keyboard has there is asked later, through a function the
 * caller passes in.
 */
#include "platform/sdl/settings/settingsText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/common/playerFiles.h"

namespace {

// The position in this table is the game key's index in keys and padButtons, and the spelling is
// what follows "key." and "pad." in the file. Reordering it changes which binding a line sets.
const char* const kKeyNames[kDesktopKeyCount] = {"Up",      "Down",    "Left",    "Right",
                                                 "ButtonA", "ButtonB", "ButtonC", "Start"};

// Marks an unused place in a pad list. Zero cannot do so, as it is SDL's A button; the key lists
// do use zero, which is no key.
constexpr SDL_GameControllerButton kNoButton = SDL_CONTROLLER_BUTTON_INVALID;

// Far longer than any setting; a longer line is not one.
constexpr size_t kLongestLine = 1024;

const char* const kByteOrderMark = "\xEF\xBB\xBF";

// Lines are split at \n alone, so the \r of a file with CRLF line ends is taken off here.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string quoted(const std::string& word) { return "\"" + shortenedForMessage(word) + "\""; }

// The comma-separated words of a value, trimmed; empty words are kept so
// that "Z,,X" is reported.
int splitList(const std::string& value, std::string words[kMostBindings + 1]) {
  int count = 0;
  size_t start = 0;
  // Reads up to one word more than a list may hold, which is why the array has that extra place.
  // With four bindings allowed, "A,B,C,D,E,F" gives a count of 5; the caller refuses it and F is
  // never looked at.
  while (count <= kMostBindings) {
    const size_t comma = value.find(',', start);
    // With no comma left, the length is npos and the word runs to the end of the value. An empty
    // value therefore gives one empty word, not none.
    words[count++] =
        trimmed(value.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return count;
}

// The result says whether the word was understood; the switch itself goes to out, which stays
// untouched for an unknown word. Upper and lower case count alike.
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
  // Eight characters fit any long, so strtol cannot overflow below.
  if (value.empty() || value.size() > 8) return false;
  char* end = nullptr;
  const long parsed = std::strtol(value.c_str(), &end, 10);
  // A stop before the end means trailing text, as in "50%", or no number at all, as in "+". Out is
  // written only once the range holds too.
  if (*end != '\0' || parsed < low || parsed > high) return false;
  *out = static_cast<int>(parsed);
  return true;
}

// Strict UTF-8 with no control characters: SDL reads an overlong or cut
// sequence as some other key, which no key press then sends.
bool isPrintableUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) return false;
      ++i;
      continue;
    }
    // The lead byte tells how many bytes follow. 0x80 to 0xBF only continue a sequence, 0xC0 and
    // 0xC1 could only begin an overlong one, and anything above 0xF4 would pass the last code
    // point: all give -1.
    const int extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                      : lead >= 0xE0 && lead <= 0xEF ? 2
                      : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                     : -1;
    // The sequence's last byte must lie inside the text, which also keeps the loop below within
    // bounds.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return false;
    // The mask keeps the lead's own payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For C3 A9
    // that is 3, then 3 * 64 + 0x29 = 0xE9.
    uint32_t code = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code that needs each length; a lower one is overlong. E0 80 80 decodes to 0,
    // below 0x800, and is refused. Surrogates and codes past 0x10FFFF are no characters either.
    const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    if (code < 0xA0) return false;  // C1 controls
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

const std::string kPositionPrefix = "pos:";

// The comma separates the keys of a list, so the comma key goes by a name.
const std::string kCommaName = "Comma";

bool isPosition(const std::string& name) {
  return name.compare(0, kPositionPrefix.size(), kPositionPrefix) == 0;
}

// SDL's name for a key, with the comma's own.
std::string sdlName(const std::string& name) { return name == kCommaName ? "," : name; }

// A plain name gives the key that types it; a "pos:" name gives a place, as a key code with SDL's
// scancode bit set. That bit is how the rest of the code tells the two apart.
SDL_Keycode keyFromName(const std::string& name) {
  if (!isPosition(name)) return SDL_GetKeyFromName(sdlName(name).c_str());
  const std::string place = sdlName(name.substr(kPositionPrefix.size()));
  const SDL_Scancode code = SDL_GetScancodeFromName(place.c_str());
  // An unknown place has to become SDLK_UNKNOWN explicitly: the macro would turn scancode 0 into
  // the bare scancode bit, which the caller would take for a key.
  return code == SDL_SCANCODE_UNKNOWN ? SDLK_UNKNOWN : SDL_SCANCODE_TO_KEYCODE(code);
}

// The match is exact, case included; -1 when no game key has the name.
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
  // Places left at zero are the empty ones, and keyList stops at the first of them.
  SDL_Keycode found[kMostBindings] = {};
  for (int i = 0; i < count; ++i) {
    if (!isPrintableUtf8(words[i])) return "key name " + quoted(words[i]) + " is not readable text";
    const SDL_Keycode key = keyFromName(words[i]);
    if (key == SDLK_UNKNOWN) return "unknown key name " + quoted(words[i]);
    // A place is checked against the keyboard at start (desktopCheckKeyPlaces): M's place
    // is the comma's on a French keyboard.
    if (!isPosition(words[i]) && isWindowKey(key)) {
      return quoted(words[i]) + " belongs to the window (pause, sound, screenshot, fullscreen)";
    }
    found[i] = key;
  }
  // Copied only after every word has passed, and as a whole: "X" after an earlier "X, Escape" also
  // clears the second place. The size has to come from found, since out is only a pointer here.
  std::memcpy(out, found, sizeof found);
  return "";
}

// Works as parseKeys does, with SDL's pad button names; out changes only when the whole list is
// good.
std::string parseButtons(const std::string& value, int out[kMostBindings]) {
  std::string words[kMostBindings + 1];
  const int count = splitList(value, words);
  if (count > kMostBindings) return "more than 4 buttons";
  // Unused places need the marker spelled out, as zeros would bind the A button.
  int found[kMostBindings] = {kNoButton, kNoButton, kNoButton, kNoButton};
  for (int i = 0; i < count; ++i) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(words[i].c_str());
    if (button == kNoButton) return "unknown pad button " + quoted(words[i]);
    if (button == SDL_CONTROLLER_BUTTON_GUIDE) return "the guide button pauses the game";
    found[i] = button;
  }
  std::memcpy(out, found, sizeof found);
  return "";
}

// In DesktopRenderer's order.
const char* const kRendererNames[] = {"auto", "gpu", "software"};

// Applies one setting to settings; the problem in words, or empty.
std::string applySetting(const std::string& name, const std::string& value,
                         DesktopSettings* settings) {
  // rfind at position 0 is a test for the prefix; both prefixes are four characters long, which
  // the substr(4) calls rely on.
  if (name.rfind("key.", 0) == 0 || name.rfind("pad.", 0) == 0) {
    const int key = gameKeyOf(name.substr(4));
    if (key < 0)
      return "unknown game key " + quoted(name.substr(4)) +
             " (Up Down Left Right ButtonA ButtonB ButtonC Start)";
    return name[0] == 'k' ? parseKeys(value, settings->keys[key])
                          : parseButtons(value, settings->padButtons[key]);
  }
  if (name == "volume") {
    return parseWhole(value, 0, 100, &settings->volume) ? ""
                                                        : "volume is a whole number from 0 to 100";
  }
  if (name == "renderer") {
    return desktopRendererNamed(value, &settings->renderer) ? ""
                                                            : "renderer is auto, gpu or software";
  }
  if (name == "window-scale") {
    // 0 stands for "auto" inside the settings. The number 0 is not accepted from the file, as the
    // range below begins at 1.
    if (value == "auto") return settings->windowScale = 0, "";
    return parseWhole(value, 1, 16, &settings->windowScale) ? ""
                                                            : "window-scale is auto or 1 to 16";
  }
  // The remaining settings are all switches, so finding the field is enough; no field means that
  // the name is unknown.
  bool* flag = name == "mute"                  ? &settings->muted
               : name == "fullscreen"          ? &settings->fullscreen
               : name == "pause-on-focus-loss" ? &settings->pauseOnFocusLoss
                                               : nullptr;
  if (flag == nullptr) return "unknown setting " + quoted(name);
  return parseSwitch(value, flag) ? "" : name + " is yes or no";
}

// Has to list the same names as applySetting. A setting added only there would work, but a bad
// value for it would be reported as an ignored line instead of naming the value kept.
bool isKnownSetting(const std::string& name) {
  if (name.rfind("key.", 0) == 0 || name.rfind("pad.", 0) == 0)
    return gameKeyOf(name.substr(4)) >= 0;
  for (const char* known :
       {"volume", "window-scale", "mute", "fullscreen", "pause-on-focus-loss", "renderer"}) {
    if (name == known) return true;
  }
  return false;
}

// What is used instead of a line that cannot be taken.
std::string consequence(const std::string& name, const std::map<std::string, int>& setBy) {
  if (!isKnownSetting(name)) return "; the line is ignored";
  const auto earlier = setBy.find(name);
  if (earlier == setBy.end()) return "; the default is used";
  return "; line " + std::to_string(earlier->second) + "'s value is kept";
}

// A key by its name, or a place on the keyboard as "pos:" and the name of
// the key there on a US keyboard.
std::string keyName(SDL_Keycode key) {
  const std::string name = SDL_GetKeyName(key);
  const std::string shown = name == "," ? kCommaName : name;
  // The name alone will do only if SDL reads it back as the same key. The place of Z is also
  // called "Z", but that reads back as the letter, so it is written "pos:Z"; F11 reads back as
  // itself and stays plain.
  return SDL_GetKeyFromName(name.c_str()) == key ? shown : kPositionPrefix + shown;
}

std::string buttonName(int button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name != nullptr ? name : "?";
}

// A key or button that two game keys share presses both: said once per pair.
template <typename Binding, typename Name>
void reportShared(const Binding (&bindings)[kDesktopKeyCount][kMostBindings], Binding none,
                  const char* prefix, Name nameOf, const std::map<std::string, int>& setBy,
                  std::vector<SettingsProblem>* problems) {
  // Starting b after a visits each pair of game keys once and never compares a key with itself.
  for (int a = 0; a < kDesktopKeyCount; ++a) {
    for (int b = a + 1; b < kDesktopKeyCount; ++b) {
      for (const Binding bound : bindings[a]) {
        // Without this, two lists with empty places would count as sharing one.
        if (bound == none) continue;
        bool shared = false;
        for (const Binding other : bindings[b]) shared = shared || other == bound;
        if (!shared) continue;
        // The problem is put at the later of the two lines, the one that completed the clash. A
        // game key still on its default has no line, so a clash with a default is put at the other
        // key's line.
        int line = 0;
        for (int k : {a, b}) {
          const auto from = setBy.find(prefix + std::string(kKeyNames[k]));
          if (from != setBy.end() && from->second > line) line = from->second;
        }
        problems->push_back({line, quoted(nameOf(bound)) + " is bound to both " + kKeyNames[a] +
                                       " and " + kKeyNames[b] + "; it presses both"});
      }
    }
  }
}

// Stops at the first empty place: the lists are filled from the front, without gaps.
std::string keyList(const SDL_Keycode keys[kMostBindings]) {
  std::string text;
  for (int i = 0; i < kMostBindings && keys[i] != 0; ++i)
    text += (i ? ", " : "") + keyName(keys[i]);
  return text;
}

std::string buttonList(const int buttons[kMostBindings]) {
  std::string text;
  for (int i = 0; i < kMostBindings && buttons[i] != kNoButton; ++i) {
    text += (i ? ", " : "") + buttonName(buttons[i]);
  }
  return text;
}

}  // namespace

// SDL's own US layout, asked of no keyboard: settings are read before SDL
// knows one. Key codes of keys that type nothing are already their places.
SDL_Keycode keyOnAUsKeyboard(SDL_Keycode bound) {
  // No scancode bit: the key was bound by what it types, and there is no place to translate.
  if ((bound & SDLK_SCANCODE_MASK) == 0) return bound;
  const int place = bound & ~SDLK_SCANCODE_MASK;
  // Letters run in the same order in both numberings: Z is 25 places after A, and SDLK_a + 25 is
  // SDLK_z.
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return SDLK_a + (place - SDL_SCANCODE_A);
  // 0 is left to the switch: its scancode comes after 9's, while its character comes before '1'.
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return SDLK_1 + (place - SDL_SCANCODE_1);
  switch (place) {
    case SDL_SCANCODE_0: return SDLK_0;
    case SDL_SCANCODE_RETURN: return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB: return SDLK_TAB;
    case SDL_SCANCODE_SPACE: return SDLK_SPACE;
    case SDL_SCANCODE_MINUS: return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS: return SDLK_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET: return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH: return SDLK_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON: return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return SDLK_QUOTE;
    case SDL_SCANCODE_GRAVE: return SDLK_BACKQUOTE;
    case SDL_SCANCODE_COMMA: return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD: return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH: return SDLK_SLASH;
    default: return bound;
  }
}

// Compares key codes as they are, so the place of P or M does not match here. parseKeys refuses
// these keys by name; windowKeysAtBoundPlaces looks up what a place holds first.
bool isWindowKey(SDL_Keycode key) {
  return key == SDLK_p || key == SDLK_m || key == SDLK_F11 || key == SDLK_F12;
}

DesktopSettings defaultDesktopSettings() {
  DesktopSettings s{};
  // The letters by where they sit, as on a US keyboard, so that the map key
  // is beside X and C on every layout; the keys named alike everywhere by name.
  const SDL_Keycode z = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_Z);
  const SDL_Keycode x = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_X);
  const SDL_Keycode c = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_C);
  const SDL_Keycode keys[kDesktopKeyCount][kMostBindings] = {
      {SDLK_UP}, {SDLK_DOWN},      {SDLK_LEFT}, {SDLK_RIGHT},
      {z},       {x, SDLK_ESCAPE}, {c},         {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}};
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
  s.renderer = DesktopRenderer::Auto;
  return s;
}

bool desktopRendererNamed(const std::string& word, DesktopRenderer* renderer) {
  // The index is also the enum value, so the count, kRendererNames and DesktopRenderer have to
  // change together.
  for (int choice = 0; choice < 3; ++choice) {
    if (word != kRendererNames[choice]) continue;
    *renderer = static_cast<DesktopRenderer>(choice);
    return true;
  }
  return false;
}

// Problems are added to the list, which must not be null; the result is usable however many there
// are.
DesktopSettings parseDesktopSettings(const std::string& text,
                                     std::vector<SettingsProblem>* problems) {
  DesktopSettings settings = defaultDesktopSettings();
  std::map<std::string, int> setBy;  // setting name: the last line that set it
  // Editors on some systems begin a UTF-8 file with a byte-order mark.
  size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  // Blank, comment and refused lines are counted too, so that the numbers match what an editor
  // shows.
  for (int number = 1; start < text.size(); ++number) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string::npos ? text.size() : newline;
    const std::string raw = text.substr(start, end - start);
    // On a last line without a newline this goes one past the size and ends the loop.
    start = end + 1;
    if (raw.size() > kLongestLine) {
      problems->push_back(
          {number, "longer than " + std::to_string(kLongestLine) + " bytes; the line is ignored"});
      continue;
    }
    // A # starts a comment anywhere in the line, so no value can contain one.
    const size_t hash = raw.find('#');
    const std::string line = trimmed(hash == std::string::npos ? raw : raw.substr(0, hash));
    if (line.empty()) continue;
    // Only the first = separates, so "key.Up = =" binds the equals key.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      problems->push_back({number, "expected \"name = value\"; the line is ignored"});
      continue;
    }
    const std::string name = trimmed(line.substr(0, equals));
    // Taken before the line is applied, so that a refused line changes nothing, whatever part of
    // it was already stored.
    const DesktopSettings before = settings;
    // The NUL test comes first because the value parsers read C strings: they would stop at the
    // NUL and accept what stands before it.
    const std::string problem =
        line.find('\0') != std::string::npos
            ? std::string("a NUL byte in the line")
            : applySetting(name, trimmed(line.substr(equals + 1)), &settings);
    if (problem.empty()) {
      setBy[name] = number;
      continue;
    }
    settings = before;
    problems->push_back({number, problem + consequence(name, setBy)});
  }
  // A place and a name are one key where the keyboard is a US one.
  SDL_Keycode keys[kDesktopKeyCount][kMostBindings];
  // Only this copy is translated; the settings returned keep their places. With "key.Up = X" the
  // copy shows the clash with ButtonB's default, which is bound to the place of X and would
  // otherwise look different.
  for (int k = 0; k < kDesktopKeyCount; ++k) {
    for (int i = 0; i < kMostBindings; ++i) keys[k][i] = keyOnAUsKeyboard(settings.keys[k][i]);
  }
  reportShared(keys, SDL_Keycode{0}, "key.", keyName, setBy, problems);
  reportShared(settings.padButtons, static_cast<int>(kNoButton), "pad.", buttonName, setBy,
               problems);
  // Clashes were added last but belong to earlier lines. A stable sort puts them in file order and
  // keeps problems of one line in the order they were found.
  std::stable_sort(
      problems->begin(), problems->end(),
      [](const SettingsProblem& a, const SettingsProblem& b) { return a.line < b.line; });
  return settings;
}

// Needs the real keyboard's layout through liveKey, so it is separate from parsing. It only warns;
// the bindings stay as they are.
std::vector<std::string> windowKeysAtBoundPlaces(const DesktopSettings& settings,
                                                 LiveKeyOfPlace liveKey) {
  std::vector<std::string> warnings;
  for (int k = 0; k < kDesktopKeyCount; ++k) {
    for (SDL_Keycode bound : settings.keys[k]) {
      // Keys bound by name were already checked against the window's keys in parseKeys.
      if ((bound & SDLK_SCANCODE_MASK) == 0) continue;
      // On a French keyboard, the place of the US semicolon holds M, so a game key bound there
      // gets a warning.
      const SDL_Keycode live = liveKey(static_cast<SDL_Scancode>(bound & ~SDLK_SCANCODE_MASK));
      if (!isWindowKey(live)) continue;
      warnings.push_back(std::string("key.") + kKeyNames[k] + ": " + keyName(bound) + " is " +
                         SDL_GetKeyName(live) +
                         " on this keyboard, which belongs to the window; it does not reach the "
                         "game");
    }
  }
  return warnings;
}

// Writes the same "name = value" form that parseDesktopSettings reads, defaults included.
std::string describeDesktopSettings(const DesktopSettings& settings) {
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
  text += "window-scale = " +
          (settings.windowScale == 0 ? std::string("auto") : std::to_string(settings.windowScale)) +
          "\n";
  text += std::string("pause-on-focus-loss = ") + (settings.pauseOnFocusLoss ? "yes" : "no") + "\n";
  text += std::string("renderer = ") + kRendererNames[static_cast<int>(settings.renderer)] + "\n";
  return text;
}
