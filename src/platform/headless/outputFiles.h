// Files a command line asks for (a screenshot, a state dump, a hash log).
// Whatever the path names, a failed write never removes it: a regular file
// (or none) is replaced through a temporary file renamed over it, a link
// is written through to its file, and a device or a pipe such as
// /dev/stdout is written in place. A file this user could not write is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // an unfinished file is abandoned
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False with the reason in error; opening never blocks.
  bool open(const std::string& path, std::string* error);
  bool isOpen() const { return fd_ >= 0; }
  void write(const void* data, size_t size);
  void write(const std::string& text) { write(text.data(), text.size()); }
  // Puts the file in place; false with the reason when anything failed.
  // Only the temporary file is removed then.
  bool finish(std::string* error);

 private:
  bool flush();
  void abandon();

  int fd_ = -1;
  int failure_ = 0;
  std::string path_;
  std::string target_;     // what the temporary file replaces: path_, or where its link leads
  std::string temporary_;  // empty when writing in place
  std::string pending_;
};

// open, write and finish in one.
bool writeOutputFile(const std::string& path, const void* data, size_t size, std::string* error);

// An RGB565 display picture as a PNG output file; false with the reason in
// `error` when it cannot be encoded or written.
bool writeDisplayPng(const std::string& path, const uint16_t* pixels, int scale,
                     std::string* error);
