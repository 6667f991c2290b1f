// What the desktop entry point may set and ask of the desktop backend before
// and around the game. No SDL here: src/main includes it.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/sdl/paths/desktopPaths.h"

// The folders the game uses from now on. The save folder is made on first use.
void desktopUsePaths(const GamePaths& paths);
const GamePaths& desktopPaths();

// Opens SDL's video long enough to learn whether a window can be shown: a
// driver that shows nothing (offscreen, dummy) counts only when the player
// asked for it through SDL_VIDEODRIVER. False, after a message, otherwise.
bool desktopDisplayUsable();

// A fault the player must see: on stderr, and in a message box when a window
// can be shown.
void desktopReportFault(const std::string& title, const std::string& text);

// Reads zelbydog.conf (missing is fine) and applies it; each bad line gets a
// warning on stderr naming the file, the line and the problem.
void desktopLoadSettings(const std::string& path);
// The settings in effect, in the file's own format.
std::string desktopDescribeSettings();

// ---- drawing: through the GPU, or without it -----------------------------------
enum class DesktopRenderer : uint8_t {
  Auto,      // without a GPU when SDL's renderer would work on the CPU anyway
  Gpu,       // SDL's renderer, whatever it runs on
  Software,  // the window's surface, scaled here
};
// The renderer a word names (auto, gpu, software); false for any other word.
bool desktopRendererNamed(const std::string& word, DesktopRenderer* renderer);
// The command line's choice, over the settings' one.
void desktopForceRenderer(DesktopRenderer renderer);

// ---- pausing: the window reports, the host holds ---------------------------------

enum class DesktopEvent : uint8_t {
  PauseKey,  // P, or a pad's Guide button
  FocusGained,
  FocusLost,
  Hidden,  // minimised or hidden
  Shown,   // restored or shown again
  Redraw,  // the window wants its picture again (uncovered, resized)
};

// The next event the message pumps and waits gathered, oldest first. False
// when none waits.
bool desktopTakeEvent(DesktopEvent* event);

// Waits until the window sends something or `ms` pass, and takes it as the
// message pumps do; answers other copies' requests meanwhile.
void desktopWaitForEvents(uint32_t ms);

// While held, presses of game keys are dropped (releases still go through,
// so nothing pressed meanwhile acts afterwards) and the sound waits.
void desktopHoldGame(bool held);

// The player has asked to close the window; the message waits for a drain.
bool desktopCloseAsked();

// Whether losing the focus pauses, as the settings say.
bool desktopPausesOnFocusLoss();

// At a clean exit: the single-instance locks and the socket are removed (a
// copy that was killed leaves them, and the next one takes them over).
void desktopReleaseInstance();
