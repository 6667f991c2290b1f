/*
 * Reduces the game state and the display to 64-bit hashes, so that two runs can be compared frame
 * by frame. visitGameState hands each field to a FieldHasher, which hashes it at once or feeds it
 * piecewise; the whole-state hash is then taken over those field hashes. HashLog puts both results
 * on a line and keeps the field hashes, so that the next line names only what changed. Its lines
 * therefore depend on being asked for in frame order.
 */
#include "main/headless/stateHash.h"

// The state struct is used by value, not allocated.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>
#if defined(__x86_64__) || defined(__i386__)
#include <xxh_x86dispatch.h>
#endif

#include <cinttypes>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "main/headless/presentedPicture.h"
#include "state/gameState.h"

namespace {

// The library's widest vector code for this processor where it has a choice;
// every variant gives the same digests.
#if defined(__x86_64__) || defined(__i386__)
uint64_t hashBytes(const void* bytes, size_t size) { return XXH3_64bits_dispatch(bytes, size); }
void feedBytes(XXH3_state_t* state, const void* bytes, size_t size) {
  XXH3_64bits_update_dispatch(state, bytes, size);
}
#else
uint64_t hashBytes(const void* bytes, size_t size) { return XXH3_64bits(bytes, size); }
void feedBytes(XXH3_state_t* state, const void* bytes, size_t size) {
  XXH3_64bits_update(state, bytes, size);
}
#endif

// Feeds a field's value, member by member, so that padding never counts.
class Hasher {
 public:
  // XXH3 needs the reset before its first update.
  Hasher() { XXH3_64bits_reset(&state_); }
  uint64_t digest() const { return XXH3_64bits_digest(&state_); }

  template <class T>
  void add(const T& value) {
    if constexpr (std::is_array_v<T>) {
      // Elements without padding can be fed as one block; others go one by one, so that structs
      // reach their visitors.
      if constexpr (std::has_unique_object_representations_v<std::remove_all_extents_t<T>>) {
        feedBytes(&state_, &value, sizeof value);
      } else {
        for (const auto& element : value) add(element);
      }
    } else if constexpr (std::is_same_v<T, PlayState>) {
      visitPlayState(value, *this);
    } else if constexpr (std::is_same_v<T, Spider>) {
      visitSpider(value, *this);
    } else {
      // A padded type stops the build, as its stray bytes could differ between equal states. bool
      // is let in by name because the trait is not guaranteed to hold for it.
      static_assert(std::has_unique_object_representations_v<T> || std::is_same_v<T, bool>,
                    "a state field type with padding needs its members listed");
      feedBytes(&state_, &value, sizeof value);
    }
  }

  // The member visitors' callback.
  template <class T>
  void field(const char*, const T& value) {
    // The name is ignored, so renaming a member leaves the hashes alone, while reordering members
    // changes them.
    add(value);
  }

 private:
  XXH3_state_t state_;
};

// A field held in one piece hashes in one call, to the same digest as fed.
template <class T>
constexpr bool kOnePiece = std::has_unique_object_representations_v<std::remove_all_extents_t<T>> ||
                           std::is_same_v<T, bool>;

struct FieldHasher {
  std::vector<FieldHash>& out;
  template <class T>
  void field(const char* name, const T& value, FieldShape shape) {
    if (shape == FieldShape::Picture) return;
    if constexpr (kOnePiece<T>) {
      out.push_back(FieldHash{name, hashBytes(&value, sizeof value)});
    } else {
      Hasher hasher;
      hasher.add(value);
      out.push_back(FieldHash{name, hasher.digest()});
    }
  }
};

}  // namespace

std::vector<FieldHash> hashStateFields() {
  std::vector<FieldHash> fields;
  // Only spares regrowth; a longer list still works.
  fields.reserve(128);
  FieldHasher hasher{fields};
  visitGameState(game, hasher);
  return fields;
}

// Covers hashes and their order, not names, so moving a field in the list changes the result.
uint64_t hashGameState(const std::vector<FieldHash>& fields) {
  Hasher hasher;
  for (const FieldHash& field : fields) hasher.add(field.hash);
  return hasher.digest();
}

uint64_t hashPresentedPicture() {
  // Static to keep the large buffer off the stack, so calls must not overlap.
  static uint16_t pixels[kFramePixels];
  // The bytes in place equal those readPresentedFrame would copy, so both ways give one digest.
  if (const uint8_t* inPlace = presentedFrameInPlace()) return hashBytes(inPlace, sizeof pixels);
  readPresentedFrame(pixels);
  return hashBytes(pixels, sizeof pixels);
}

std::string HashLog::lineFor(int32_t frame) {
  std::vector<FieldHash> fields = hashStateFields();
  // The opening part needs at most 11 + 1 + 16 + 1 + 16 characters and a NUL, 46 in all. A field
  // entry adds 10 characters to its name, so names of up to 53 fit.
  char text[64];
  std::snprintf(text, sizeof text, "%" PRId32 " %016" PRIx64 " %016" PRIx64, frame,
                hashGameState(fields), hashPresentedPicture());
  std::string line = text;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Compares all 64 bits though only 32 are printed, so a field may be listed with the same
    // digits as before. Matching by index relies on the list keeping its order.
    if (i < previous_.size() && previous_[i].hash == fields[i].hash) continue;
    std::snprintf(text, sizeof text, " %s=%08" PRIx32, fields[i].name,
                  static_cast<uint32_t>(fields[i].hash));
    line += text;
  }
  previous_ = std::move(fields);
  return line + "\n";
}
