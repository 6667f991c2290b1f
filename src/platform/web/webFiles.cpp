// Files over the browser's virtual file system: the game's own files,
// preloaded and never written, and the saved folder (IndexedDB underneath)
// that keeps the high-score file and is flushed after every write.
#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/web/webBackend.h"

namespace {

bool saveLost = false;

// The page chooses the folder (webStorage.js): a scripted game's is its own.
const char* saveFolder() {
  return zd_files_script_folder() ? kWebScriptSaveFolder : kWebSaveFolder;
}

bool startsWith(const char* path, const char* folder) {
  return std::strncmp(path, folder, std::strlen(folder)) == 0;
}

bool copyFolder(const char* folder, char* out, size_t capacity) {
  const size_t length = std::strlen(folder);
  if (length + 1 > capacity) return false;
  std::memcpy(out, folder, length + 1);
  return true;
}

// Where a write goes before its rename.
void temporaryPathOf(const char* path, char out[kPathCapacity + 8]) {
  std::snprintf(out, kPathCapacity + 8, "%s.new", path);
}

// Whole or not at all: the old file stays until the new one is complete.
bool replaceFile(const char* path, const void* data, size_t size) {
  char temporary[kPathCapacity + 8];
  temporaryPathOf(path, temporary);
  std::FILE* file = std::fopen(temporary, "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0) written = false;
  written = written && std::rename(temporary, path) == 0;
  if (!written) std::remove(temporary);
  return written;
}

// An empty folder where a file belongs (left by an older page, or planted)
// goes; false, after naming it to the player, when one stays.
bool clearFolderInTheWay(const char* path) {
  struct stat status {};
  if (::stat(path, &status) != 0 || !S_ISDIR(status.st_mode)) return true;
  if (::rmdir(path) == 0) return true;
  zd_files_report_in_the_way(path);
  return false;
}

}  // namespace

// The page's storage refused a flush that came after the write succeeded.
extern "C" EMSCRIPTEN_KEEPALIVE void zdPageSaveLost() { saveLost = true; }
// A later flush kept the table: an earlier loss no longer stands.
extern "C" EMSCRIPTEN_KEEPALIVE void zdPageSaveKept() { saveLost = false; }

bool platformTakeLostSave() {
  const bool lost = saveLost;
  saveLost = false;
  return lost;
}

// A page has no file size signal to ignore.
void platformPrepareWrites() {}

bool platformDataFolder(char* out, size_t capacity) {
  return copyFolder(kWebDataFolder, out, capacity);
}

bool platformSaveFolder(char* out, size_t capacity) {
  return copyFolder(saveFolder(), out, capacity);
}

int64_t platformReadFile(const char* path, void* buffer, size_t capacity) {
  if (!clearFolderInTheWay(path)) return -1;
  std::FILE* file = std::fopen(path, "rb");
  // Open-or-create, but only a file that is not there: "w+b" empties one that is.
  if (file == nullptr && errno == ENOENT) file = std::fopen(path, "w+b");
  if (file == nullptr) return -1;
  const size_t count = std::fread(buffer, 1, capacity, file);
  const bool read = std::ferror(file) == 0;
  if (std::fclose(file) != 0 || !read) return -1;
  return static_cast<int64_t>(count);
}

// The game's own files are read-only; what is written to the saved folder is
// made persistent, and the player hears when it cannot be.
bool platformWriteFile(const char* path, const void* data, size_t size) {
  if (!clearFolderInTheWay(path)) return false;
  const bool written = !startsWith(path, kWebDataFolder) && replaceFile(path, data, size);
  if (!written) {
    zd_files_report_unsaved();
  } else if (startsWith(path, saveFolder())) {
    saveLost = false;  // this table supersedes any lost before; its own flush may lose it again
    zd_files_flush();
  }
  return written;
}

// A page has no thread to write on: the write is made at once, its result
// kept for the taking.
namespace {
bool startedWriteUntaken = false;
bool startedWriteWritten = false;
}  // namespace

void platformStartWriteFile(const char* path, const void* data, size_t size) {
  startedWriteWritten = platformWriteFile(path, data, size);
  startedWriteUntaken = true;
}

bool platformTakeWrittenFile(bool* written) {
  if (!startedWriteUntaken) return false;
  startedWriteUntaken = false;
  *written = startedWriteWritten;
  return true;
}

// Deviation [atomic-save]: a write cut off before its rename (the tab closed)
// leaves its ".new" file; it goes at the next start.
void platformDiscardInterruptedWrite(const char* path) {
  char temporary[kPathCapacity + 8];
  temporaryPathOf(path, temporary);
  std::remove(temporary);
}
