// Hashes of the game state and of the presented picture, for the per-frame
// hash log. XXH3 (64-bit) from Debian's libxxhash: fast, and its output is
// fixed across versions and machines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FieldHash {
  const char* name;  // the field's name in the state dump
  uint64_t hash;
};

// One hash per field of the state's list, in list order; the picture is left
// to hashPresentedPicture.
std::vector<FieldHash> hashStateFields();

// The whole state: a hash of the field hashes, in list order.
uint64_t hashGameState(const std::vector<FieldHash>& fields);

// The display as presented (whatever its pitches), pixel by pixel in frame order.
uint64_t hashPresentedPicture();

// Writes one line a frame: "F STATE PICTURE", both hashes as 16 hex digits,
// followed by "name=XXXXXXXX" (the low 32 bits of its hash) for every field
// whose hash changed since the previous line, every field on the first.
class HashLog {
 public:
  // The line for frame F, from the state and display as they are now.
  std::string lineFor(int32_t frame);

 private:
  std::vector<FieldHash> previous_;
};
