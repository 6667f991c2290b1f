// Sound: every WAV image is decoded once, at registration, into the format of
// one audio device; playing a clip only points the device's callback at it.
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdlBackend.h"
#include "platform/sdl/wavHeader.h"

namespace {

constexpr int kMostClips = 16;
constexpr int kDeviceRate = 22050;
constexpr SDL_AudioFormat kDeviceFormat = AUDIO_S16SYS;
constexpr Uint8 kDeviceChannels = 1;
constexpr Uint16 kDeviceFrames = 512;
constexpr uint32_t kDeviceFrameBytes = 2 * kDeviceChannels;
// The longest clip the device plays; the game's own last about a second.
constexpr uint64_t kLongestClipSeconds = 5;
constexpr uint64_t kLongestClipBytes = kLongestClipSeconds * kDeviceRate * kDeviceFrameBytes;

struct Clip {
  Uint8* samples;  // null: the clip plays silence
  int bytes;
};

Clip clips[kMostClips];
int clipCount = 0;
SDL_AudioDeviceID device = 0;
bool deviceTried = false;
// SDL's audio start-up probes the devices for a tenth of a second: it runs
// beside the first frames, and whatever needs the device waits for it (the
// first sound plays whole). An SDL thread, so SDL's own thread data goes with it.
SDL_Thread* opener = nullptr;

// What the callback plays; changed only under the device lock.
const Clip* playing = nullptr;
int playedBytes = 0;
// Deviation [sound-settings]: the player's volume and mute.
int mixVolume = SDL_MIX_MAXVOLUME;  // from the settings; 0 while muted
bool muted = false;

// The device's callback: the rest of the clip, then silence. A muted clip
// still runs its course, so that unmuting never starts one halfway.
void fillAudio(void*, Uint8* out, int length) {
  std::memset(out, 0, static_cast<size_t>(length));  // S16 silence
  if (playing == nullptr) return;
  const int left = playing->bytes - playedBytes;
  const int copied = left < length ? left : length;
  SDL_MixAudioFormat(out, playing->samples + playedBytes, kDeviceFormat,
                     static_cast<Uint32>(copied), muted ? 0 : mixVolume);
  playedBytes += copied;
  if (playedBytes == playing->bytes) playing = nullptr;
}

// The one device (on the opener's thread); none means silence.
int openDevice(void*) {
  if (!acquireSdlSubsystem(SDL_INIT_AUDIO)) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = kDeviceRate;
  wanted.format = kDeviceFormat;
  wanted.channels = kDeviceChannels;
  wanted.samples = kDeviceFrames;
  wanted.callback = fillAudio;
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    releaseSdlSubsystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return 0;
}

// Opening starts at the first registration.
void startOpening() {
  if (deviceTried) return;
  deviceTried = true;
  mixVolume = desktopSettings().volume * SDL_MIX_MAXVOLUME / 100;
  muted = desktopSettings().muted;
  opener = SDL_CreateThread(openDevice, "zelbydog audio", nullptr);
  if (opener == nullptr) openDevice(nullptr);
}

// The device as the opening left it; waits for the opening, once.
void settleDevice() {
  if (opener == nullptr) return;
  SDL_WaitThread(opener, nullptr);
  opener = nullptr;
}

// Converts the clip's samples to the device's format; a silent clip on failure.
Clip convertForDevice(const WavPcm& pcm, const uint8_t* samples) {
  SDL_AudioCVT cvt;
  const SDL_AudioFormat format = pcm.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(pcm.channels),
                        static_cast<int>(pcm.sampleRate), kDeviceFormat, kDeviceChannels,
                        kDeviceRate) < 0) {
    return Clip{};
  }
  cvt.len = static_cast<int>(pcm.dataBytes);
  cvt.buf = static_cast<Uint8*>(
      SDL_malloc(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult)));
  if (cvt.buf == nullptr) return Clip{};
  std::memcpy(cvt.buf, samples, pcm.dataBytes);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) {
    SDL_free(cvt.buf);
    return Clip{};
  }
  return Clip{cvt.buf, cvt.len_cvt};
}

// Deviation [wav-checked]: only a header consistent with the bytes held reaches the converter, and
// only a clip of a few seconds: a small file must not cost a lot of memory. A clip cut short plays
// the whole frames it holds.
Clip decodeClip(int id, const uint8_t* wav, size_t size) {
  if (wav == nullptr || size == 0) return Clip{};  // a missing file: silence
  WavPcm pcm{};
  const char* problem = inspectWav(wav, size, &pcm);
  if (problem == nullptr &&
      convertedWavBytes(pcm, kDeviceRate, kDeviceFrameBytes) > kLongestClipBytes) {
    problem = "it would play for too long";
  }
  if (problem != nullptr) {
    std::fprintf(stderr, "zelbydog: sound %d plays silence: %s\n", id + 1, problem);
    return Clip{};
  }
  return convertForDevice(pcm, wav + pcm.dataOffset);
}

void setPlaying(const Clip* clip) {
  SDL_LockAudioDevice(device);
  playing = clip != nullptr && clip->samples != nullptr ? clip : nullptr;
  playedBytes = 0;
  SDL_UnlockAudioDevice(device);
}

}  // namespace

int platformRegisterSound(const uint8_t* wav, size_t size) {
  if (clipCount == kMostClips) return -1;
  startOpening();
  // In the device's format, which is fixed: decoded while the device opens.
  clips[clipCount] = decodeClip(clipCount, wav, size);
  return clipCount++;
}

void platformPlaySound(int id) {
  settleDevice();
  if (device == 0) return;
  setPlaying(id >= 0 && id < clipCount ? &clips[id] : nullptr);
}

void platformStopSound() {
  settleDevice();
  if (device == 0) return;
  setPlaying(nullptr);
}

void platformReleaseSounds() {
  settleDevice();
  if (device != 0) {
    platformStopSound();
    SDL_CloseAudioDevice(device);
    releaseSdlSubsystem(SDL_INIT_AUDIO);
  }
  for (int id = 0; id < clipCount; ++id) SDL_free(clips[id].samples);
  clipCount = 0;
  device = 0;
  deviceTried = false;
}

void toggleMute() {
  settleDevice();
  if (device == 0) {
    muted = !muted;
    return;
  }
  SDL_LockAudioDevice(device);
  muted = !muted;
  SDL_UnlockAudioDevice(device);
}

// While paused the device stops asking for samples; a clip goes on afterwards.
void holdSound(bool held) {
  settleDevice();
  if (device != 0) SDL_PauseAudioDevice(device, held ? 1 : 0);
}
