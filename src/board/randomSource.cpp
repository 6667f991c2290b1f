/*
 * Draws bytes from the kernel with getrandom and returns them as a number or as hex; a failure
 * ends the process, so callers have no error to handle.
 */
#include "board/randomSource.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

void fill(void* buffer, size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  size_t got = 0;
  while (got < size) {
    // May deliver fewer bytes than asked or be interrupted by a signal, hence the loop.
    const ssize_t n = getrandom(bytes + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Without the kernel's randomness a seed could be guessed: stop.
      std::fputs("zelbydog-board: getrandom failed\n", stderr);
      std::abort();
    }
    got += static_cast<size_t>(n);
  }
}

}  // namespace

uint64_t randomWord() {
  uint64_t word = 0;
  fill(&word, sizeof word);
  return word;
}

std::string randomHex(int bytes) {
  std::string text;
  unsigned char buffer[64];
  // At most 64 bytes: 16 give 32 digits, 100 give 128.
  const size_t size = bytes > 64 ? 64 : static_cast<size_t>(bytes);
  fill(buffer, size);
  static const char digits[] = "0123456789abcdef";
  for (size_t i = 0; i < size; ++i) {
    text += digits[buffer[i] >> 4];
    text += digits[buffer[i] & 15];
  }
  return text;
}
