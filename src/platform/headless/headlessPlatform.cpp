// The headless machine: a virtual clock that moves only when the game waits,
// display memory in RAM with any pitch pair, scripted messages, and a log of
// the sounds the game plays. Files are the real file system's.
#include <cstdlib>
#include <cstring>

#include "platform/common/backgroundWrite.h"
#include "platform/common/displayLayout.h"
#include "platform/common/messageRing.h"
#include "platform/common/posixFiles.h"
#include "platform/headless/headlessControl.h"

namespace {

constexpr int kSoundLogCapacity = 8192;
constexpr int kSoundCapacity = 16;

uint32_t clockTick = 1000;
int32_t xPitch = kPlainXPitch;
int32_t yPitch = kPlainYPitch;
bool dataFolderSet = false;
char dataFolder[kPathCapacity];  // empty when the folder set did not fit
bool saveFolderSet = false;
char saveFolder[kPathCapacity];  // empty when the folder set did not fit

unsigned char* displayBlock = nullptr;
uint8_t* displayBase = nullptr;
int32_t presents = 0;

MessageRing messages;

HeadlessSoundCall soundLog[kSoundLogCapacity];
int soundCalls = 0;
int stopCalls = 0;
int64_t soundSizes[kSoundCapacity];
int soundsRegistered = 0;

bool instanceHeld = false;

// Offsets written for the first and last rows and columns bound all others.
void displayExtent(int64_t* lowest, int64_t* highest) {
  *lowest = *highest = displayPixelOffset(0, 0, xPitch, yPitch);
  for (int corner = 1; corner < 4; ++corner) {
    const int64_t offset = displayPixelOffset((corner & 1) * (kDisplayWidth - 1),
                                              (corner >> 1) * (kDisplayHeight - 1), xPitch, yPitch);
    if (offset < *lowest) *lowest = offset;
    if (offset > *highest) *highest = offset;
  }
}

}  // namespace

void headlessReset() {
  platformCloseDisplay();
  clockTick = 1000;
  xPitch = kPlainXPitch;
  yPitch = kPlainYPitch;
  dataFolderSet = false;
  saveFolderSet = false;
  presents = 0;
  messages.clear();
  soundCalls = stopCalls = 0;
  soundsRegistered = 0;
  instanceHeld = false;
}

void headlessSetTick(uint32_t tick) { clockTick = tick; }

void headlessSetPitches(int32_t x, int32_t y) {
  xPitch = x;
  yPitch = y;
}

namespace {

// Copies folder with a '/' at its end into out; empty when it does not fit
// (then no folder at all, never the executable's in its place).
void setFolder(const char* folder, char (&out)[kPathCapacity]) {
  out[0] = '\0';
  const size_t length = std::strlen(folder);
  const bool needsSlash = length == 0 || folder[length - 1] != '/';
  if (length + (needsSlash ? 2 : 1) > sizeof out) return;
  std::memcpy(out, folder, length);
  if (needsSlash) out[length] = '/';
  out[length + (needsSlash ? 1 : 0)] = '\0';
}

bool copyFolder(const char* folder, char* out, size_t capacity) {
  const size_t length = std::strlen(folder);
  if (length == 0 || length + 1 > capacity) return false;
  std::memcpy(out, folder, length + 1);
  return true;
}

}  // namespace

void headlessSetDataFolder(const char* folder) {
  dataFolderSet = folder != nullptr;
  if (folder != nullptr) setFolder(folder, dataFolder);
}

void headlessSetSaveFolder(const char* folder) {
  saveFolderSet = folder != nullptr;
  if (folder != nullptr) setFolder(folder, saveFolder);
}

void headlessPostMessage(MessageKind kind, uint32_t code) { messages.post(kind, code); }

void platformPostMessage(MessageKind kind, uint32_t code) { headlessPostMessage(kind, code); }

int headlessPendingMessages() { return messages.waiting() + (messages.paintPending() ? 1 : 0); }

const uint8_t* headlessDisplayMemory() { return displayBase; }

int32_t headlessPresentCount() { return presents; }

int headlessSoundCallCount() { return soundCalls; }

HeadlessSoundCall headlessSoundCall(int index) {
  if (index < 0 || index >= soundCalls || index >= kSoundLogCapacity) return {-1, 0};
  return soundLog[index];
}

int headlessStopCount() { return stopCalls; }

int64_t headlessRegisteredSoundSize(int id) {
  return (id >= 0 && id < soundsRegistered) ? soundSizes[id] : -1;
}

// ---- platform.h ----------------------------------------------------------------

uint32_t platformTicks() { return clockTick; }

// Time passing lets a write in flight end, as it would on a real machine: so
// the frames after a save find it done, whatever the disk.
void platformSleep(uint32_t ms) {
  waitForBackgroundWrite();
  clockTick += ms;
}

bool platformDataFolder(char* out, size_t capacity) {
  if (!dataFolderSet) return posixExecutableFolder(out, capacity);
  return copyFolder(dataFolder, out, capacity);
}

// Headless runs keep the score file where the data is, as a portable folder
// does, unless a folder of its own was set.
bool platformSaveFolder(char* out, size_t capacity) {
  if (saveFolderSet) return copyFolder(saveFolder, out, capacity);
  char folder[kPathCapacity];
  if (!platformDataFolder(folder, sizeof folder)) return false;
  const size_t length = std::strlen(folder);
  if (length + sizeof "Graph/" > capacity) return false;
  std::memcpy(out, folder, length);
  std::memcpy(out + length, "Graph/", sizeof "Graph/");
  return true;
}

int platformRegisterSound(const uint8_t*, size_t size) {
  if (soundsRegistered == kSoundCapacity) return -1;
  soundSizes[soundsRegistered] = static_cast<int64_t>(size);
  return soundsRegistered++;
}

void platformPlaySound(int id) {
  if (soundCalls < kSoundLogCapacity) soundLog[soundCalls] = HeadlessSoundCall{id, clockTick};
  ++soundCalls;
}

void platformStopSound() { ++stopCalls; }

void platformReleaseSounds() {
  platformStopSound();
  soundsRegistered = 0;
}

bool platformOpenDisplay() {
  platformCloseDisplay();
  int64_t lowest = 0;
  int64_t highest = 0;
  displayExtent(&lowest, &highest);
  // The block reaches from the lowest to the highest address written, and
  // always holds the base itself.
  const int64_t below = lowest < 0 ? -lowest : 0;
  const int64_t size = below + (highest > 0 ? highest : 0) + 2;
  displayBlock = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(size), 1));
  if (displayBlock == nullptr) return false;
  displayBase = displayBlock + below;
  return true;
}

void platformCloseDisplay() {
  std::free(displayBlock);
  displayBlock = nullptr;
  displayBase = nullptr;
}

void platformDisplayPitches(int32_t* x, int32_t* y) {
  *x = xPitch;
  *y = yPitch;
}

uint8_t* platformBeginDraw() { return displayBase; }

void platformEndDraw() { ++presents; }

void platformDefaultKeys(uint16_t codes[8]) {
  static const uint16_t kCodes[8] = {0x26, 0x28, 0x25, 0x27, 0xC1, 0xC2, 0xC3, 0x0D};
  std::memcpy(codes, kCodes, sizeof kCodes);
}

// Scripts type with the game's own keys only.
void platformTextEntry(bool) {}

bool platformPeekMessage(PlatformMessage* message) { return messages.peek(message); }

bool platformTakeMessage(PlatformMessage* message) { return messages.take(message); }

InstanceLock platformAcquireInstance(const char*) {
  // Headless runs never compete for the screen: many may run side by side.
  if (instanceHeld) return InstanceLock::HeldElsewhere;
  instanceHeld = true;
  return InstanceLock::Acquired;
}

bool platformRaiseOtherInstance(const char*) { return false; }
