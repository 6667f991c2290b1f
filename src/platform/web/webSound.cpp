// Sound: the page decodes each clip once with WebAudio and plays it there.
#include "platform/web/webBackend.h"

int platformRegisterSound(const uint8_t* wav, size_t size) {
  if (wav == nullptr || size > UINT32_MAX) return -1;
  return zd_sound_register(wav, static_cast<uint32_t>(size));
}

void platformPlaySound(int id) {
  if (id >= 0) zd_sound_play(id);
}

void platformStopSound() { zd_sound_stop(); }

void platformReleaseSounds() { zd_sound_release(); }
