// Files over the browser's virtual file system, as one folder seen through
// two: the game's own files, preloaded and never written, and beneath the
// same names a saved folder (IndexedDB) that holds whatever the game writes.
// A file the game's folder has is read from there; any other is read from,
// created in and written to the saved folder, which is flushed after a write.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/web/webBackend.h"

namespace {

// The saved folder's path for a path in the game's folder, its folders made.
// False for paths outside the game's folder or too long to hold.
bool savedPathOf(const char* path, char out[kPathCapacity]) {
  const size_t prefix = std::strlen(kWebDataFolder);
  if (std::strncmp(path, kWebDataFolder, prefix) != 0) return false;
  const int length = std::snprintf(out, kPathCapacity, "%s%s", kWebSaveFolder, path + prefix);
  if (length < 0 || static_cast<size_t>(length) >= kPathCapacity) return false;
  for (char* slash = std::strchr(out + 1, '/'); slash != nullptr; slash = std::strchr(slash + 1, '/')) {
    *slash = '\0';
    mkdir(out, 0755);
    *slash = '/';
  }
  return true;
}

bool isFile(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool platformDataFolder(char* out, size_t capacity) {
  const size_t length = std::strlen(kWebDataFolder);
  if (length + 1 > capacity) return false;
  std::memcpy(out, kWebDataFolder, length + 1);
  return true;
}

int64_t platformReadFile(const char* path, void* buffer, size_t capacity) {
  char saved[kPathCapacity];
  const char* source = path;
  if (!isFile(path)) {
    if (!savedPathOf(path, saved)) return -1;
    source = saved;
  }
  std::FILE* file = std::fopen(source, "rb");
  if (file == nullptr) file = std::fopen(source, "w+b");  // open-or-create
  if (file == nullptr) return -1;
  const size_t count = std::fread(buffer, 1, capacity, file);
  if (std::fclose(file) != 0) return -1;
  return static_cast<int64_t>(count);
}

bool platformWriteFile(const char* path, const void* data, size_t size) {
  char saved[kPathCapacity];
  char temporary[kPathCapacity + 4];
  bool written = savedPathOf(path, saved);
  if (written) {
    std::snprintf(temporary, sizeof temporary, "%s.new", saved);
    std::FILE* file = std::fopen(temporary, "wb");
    written = file != nullptr && std::fwrite(data, 1, size, file) == size;
    if (file != nullptr && std::fclose(file) != 0) written = false;
    // Whole or not at all: the old file stays until the new one is complete.
    written = written && std::rename(temporary, saved) == 0;
    if (!written) std::remove(temporary);
  }
  if (written) {
    zd_files_flush();
  } else {
    zd_files_report_unsaved();
  }
  return written;
}
