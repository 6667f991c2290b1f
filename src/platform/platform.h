// The only door to the machine. Every executable links exactly one backend
// (sdl/, headless/ or web/) that defines all of these functions. Nothing
// outside src/platform/<backend>/ sees SDL, POSIX or browser headers.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- clock --------------------------------------------------------------------

// Milliseconds since the platform started, wrapping at 2^32. Used by the frame
// loop's pacing and, once, as the random seed.
uint32_t platformTicks();

// Gives up the CPU for about `ms` milliseconds. The frame loop calls it while
// it waits for the next frame; the headless clock moves only here.
void platformSleep(uint32_t ms);

// ---- files --------------------------------------------------------------------

// Called first by every host, before it writes anything: a write past
// `ulimit -f` then fails as a full disk does instead of ending the program,
// and whatever platformStartWriteFile writes with is made now, not mid-game.
void platformPrepareWrites();

// Longest path, terminator included, that the game builds.
constexpr size_t kPathCapacity = 1024;

// The folder that holds Graph/ and Sound/, ending in '/': the executable's own
// folder on the desktop, or the folder a host chose. False when it would not fit.
bool platformDataFolder(char* out, size_t capacity);

// The folder that keeps the player's high-score file, ending in '/': Graph/ of
// the data folder in a portable folder, the player's own data folder in an
// installed game. Made, with its parents, on the first call. False when there
// is none (the scores are then not kept).
bool platformSaveFolder(char* out, size_t capacity);

// Opens `path` for reading with open-or-create semantics (a missing file in an
// existing folder is created empty), reads up to `capacity` bytes from its start
// into `buffer` with one read, and closes it. Returns the number of bytes read,
// or -1 when the file could not be opened, read or closed (the buffer is then as it
// was, apart from bytes a read already placed before a failed close). Never
// blocks: anything but a regular file (a FIFO, a device, a folder, a link to
// nothing) counts as one that cannot be opened, with a warning on stderr, and
// creating never follows a symlink.
int64_t platformReadFile(const char* path, void* buffer, size_t capacity);

// Replaces the file at `path` with exactly `size` bytes, whole or not at all:
// the bytes go to a temporary file of a fixed name in the same folder, are
// flushed, and the temporary file is renamed over `path`. False on any failure
// (a full disk, `ulimit -f`, a read-only folder), with the reason on stderr; the
// old file is then as it was.
bool platformWriteFile(const char* path, const void* data, size_t size);

// platformWriteFile off the calling thread where the platform has threads (the
// desktop and headless backends; the browser writes at once), so that a slow
// disk holds up no frame: the same temporary file, flushes and rename, so the
// same all-or-nothing result. `path` and the bytes are copied before it
// returns, so the caller may change its own at once. The write itself begins
// by the next platformSleep (or the desktop's pause), since waking the writer
// would cost the frame more than its drawing; a call that waits for it begins
// it too. One write is in flight at a time: a start waits for the one before
// to end.
void platformStartWriteFile(const char* path, const void* data, size_t size);

// True once for each write platformStartWriteFile started, with *written
// saying whether it was written; waits for it while it is still in flight.
// False when no write's result waits to be taken. The headless machine's
// platformSleep also waits for a write in flight, as time passing would.
bool platformTakeWrittenFile(bool* written);

// Removes what an interrupted platformWriteFile of `path` left behind.
void platformDiscardInterruptedWrite(const char* path);

// True once when a save that platformWriteFile reported written was lost
// afterwards (the browser keeps files in storage that may refuse them later);
// the desktop's and headless saves are final when the call returns.
bool platformTakeLostSave();

// ---- sound --------------------------------------------------------------------

// Hands over a WAV file image that stays at this address, unchanged, until
// platformReleaseSounds. The backend decodes it once here; an image it cannot
// use plays silence. Reads only the `size` bytes given. Returns the clip's id.
int platformRegisterSound(const uint8_t* wav, size_t size);

// Starts clip `id` asynchronously and returns at once; a clip already playing,
// this one or another, is cut off. Unknown ids play nothing.
void platformPlaySound(int id);

// Stops whatever plays. After it returns no clip memory is read.
void platformStopSound();

// Stops playback and forgets every registered clip.
void platformReleaseSounds();

// ---- display ------------------------------------------------------------------

// The display, in pixels.
constexpr int kDisplayWidth = 176;
constexpr int kDisplayHeight = 220;

// Opens the 176 x 220 display. False when there is none to open.
bool platformOpenDisplay();

// Closes the display; display memory is gone afterwards.
void platformCloseDisplay();

// The byte distance in display memory from a pixel to its right-hand neighbour
// (xPitch) and to the pixel below it (yPitch). Either may be negative.
void platformDisplayPitches(int32_t* xPitch, int32_t* yPitch);

// The address of display memory for the frame about to be presented, or null
// when it cannot be drawn now. Valid until platformEndDraw. Pixels are RGB565.
uint8_t* platformBeginDraw();

// Shows what was written since platformBeginDraw.
void platformEndDraw();

// ---- keys and messages -----------------------------------------------------------

// The codes of the eight game keys, in the order Up, Down, Left, Right,
// ButtonA, ButtonB, ButtonC, Start.
void platformDefaultKeys(uint16_t codes[8]);

enum class MessageKind : uint8_t {
  KeyDown,    // code: one of the key codes; a key repeat is another KeyDown
  KeyUp,      // code: as for KeyDown
  Paint,      // the window wants repainting; reported only when nothing else waits
  Close,      // the player closed the window
  Character,  // code: a character typed for a name, or 8 to delete the last
              // one; only while platformTextEntry is on
};

// The name entry asks for typed characters while it shows: the keys that type
// then send Character messages instead of their game keys. Backends without a
// keyboard that types ignore it.
void platformTextEntry(bool on);

struct PlatformMessage {
  MessageKind kind;
  uint32_t code;
};

// Looks at the next waiting message without removing it. False when none waits.
// Never blocks.
bool platformPeekMessage(PlatformMessage* message);

// Removes the next waiting message. False when none waits (a waiting Paint is
// removed only by this call, never by a peek).
bool platformTakeMessage(PlatformMessage* message);

// Queues a key message from a host (a script, a touch control) behind those
// waiting, as if the player had pressed the key.
void platformPostMessage(MessageKind kind, uint32_t code);

// ---- the single running copy ---------------------------------------------------------

enum class InstanceLock : uint8_t {
  Acquired,       // this is the only copy; the lock lasts as long as the process
  HeldElsewhere,  // another copy holds it
  Failed,         // no lock could be made
};

// Tries to become the one running copy under `name`.
InstanceLock platformAcquireInstance(const char* name);

// Asks the copy holding `name` to bring its window to the front. False when no
// such copy answers.
bool platformRaiseOtherInstance(const char* name);
