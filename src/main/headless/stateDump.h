// The game's whole state as JSON, for tests and replays.
#pragma once

#include <cstdint>
#include <string>

std::string gameStateJson(int32_t frame);
