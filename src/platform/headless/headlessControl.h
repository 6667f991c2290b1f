// What tests and the headless runner may set and see of the headless machine.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Puts the machine back to its defaults: clock at 1000, pitches (2, 352),
// no data or save folder override, no messages, no sound calls, no instance held.
void headlessReset();

void headlessSetTick(uint32_t tick);
// Pitches of the display opened next.
void headlessSetPitches(int32_t xPitch, int32_t yPitch);
// The folder holding Graph/ and Sound/; null restores the executable's folder.
void headlessSetDataFolder(const char* folder);
// The folder that keeps the score file instead of the data folder's Graph/;
// null restores that.
void headlessSetSaveFolder(const char* folder);

// Queues a message for the game's next message drain.
void headlessPostMessage(MessageKind kind, uint32_t code);
// Messages still waiting.
int headlessPendingMessages();

// Display memory as the game last presented it, with the pitches in use
// (null before the display is opened).
const uint8_t* headlessDisplayMemory();

// Presentations so far.
int32_t headlessPresentCount();

// Every platformPlaySound call, oldest first: the clip id (ids count from 0 in
// the order clips were registered) and the tick of the call.
struct HeadlessSoundCall {
  int clip;
  uint32_t tick;
};
int headlessSoundCallCount();
HeadlessSoundCall headlessSoundCall(int index);
// Stop calls so far.
int headlessStopCount();
// Bytes handed over for clip id, as registered.
int64_t headlessRegisteredSoundSize(int id);

// Page faults the process has taken so far, minor and major (for the frame figures).
uint64_t headlessPageFaults();
