// Reading files the player names (the settings, an input script): whatever
// sits at the path, the read never blocks and never takes more than a limit.
#pragma once

#include <cstddef>
#include <string>

enum class PlayerFileRead {
  Read,     // text holds the whole file
  Missing,  // nothing at the path
  Refused,  // problem says why, in words that name no path
};

// Opens without waiting (a FIFO or a device never blocks), takes a regular
// file only, and refuses one larger than `limit` bytes.
PlayerFileRead readPlayerFile(const std::string& path, size_t limit, std::string* text,
                              std::string* problem);

// A line or word of a hostile file, fit to echo in a message: at most
// `longest` bytes (then "..."), every byte but printable ASCII shown as
// '?' (a terminal takes some as commands).
std::string shortenedForMessage(const std::string& text, size_t longest = 40);
