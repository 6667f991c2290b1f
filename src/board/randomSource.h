// Unpredictable numbers from the kernel, for seeds, tickets and ids.
#pragma once

#include <cstdint>
#include <string>

uint64_t randomWord();
// `bytes` random bytes as lowercase hex.
std::string randomHex(int bytes);
