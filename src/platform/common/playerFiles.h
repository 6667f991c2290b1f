// Reading files the player names (the settings, an input script): whatever
// sits at the path, the read never blocks and never takes more than a limit.
#pragma once

#include <cstddef>
#include <cstdio>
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

// A file the player names for writing (a recording): opened at once without
// waiting (a FIFO is refused, never waited on) and without emptying it, so
// what it holds stays until start(). A regular file, a device such as
// /dev/null, or nothing yet.
class PlayerOutputFile {
 public:
  PlayerOutputFile() = default;
  ~PlayerOutputFile();
  PlayerOutputFile(const PlayerOutputFile&) = delete;
  PlayerOutputFile& operator=(const PlayerOutputFile&) = delete;
  // False with the reason (in words that name no path).
  bool open(const std::string& path, std::string* problem);
  // Empties the file (or makes it) and hands it over as a stream the caller
  // closes; null with the reason.
  std::FILE* start(std::string* problem);

 private:
  std::string path_;
  int fd_ = -1;
};

// A line or word of a hostile file, fit to echo in a message: at most
// `longest` bytes (then "..."), every byte but printable ASCII shown as
// '?' (a terminal takes some as commands).
std::string shortenedForMessage(const std::string& text, size_t longest = 40);
