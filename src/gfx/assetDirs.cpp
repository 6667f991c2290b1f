// The Graph/ and Sound/ folders and the joining of a folder with a file name.
#include "gfx/assetDirs.h"

#include <cstring>

char graphDir[kPathCapacity];
char soundDir[kPathCapacity];
char saveDir[kPathCapacity];

bool joinPath(const char* directory, const char* name, char out[kPathCapacity]) {
  out[0] = '\0';
  if (directory == nullptr || name == nullptr || directory[0] == '\0') return false;
  const size_t dirLength = std::strlen(directory);
  const size_t nameLength = std::strlen(name);
  // Deviation [path-limit]: a path cut short would open some other file: refuse it whole.
  if (dirLength + nameLength + 1 > kPathCapacity) return false;
  std::memcpy(out, directory, dirLength);
  std::memcpy(out + dirLength, name, nameLength + 1);
  return true;
}

void buildAssetDirs(const char* chosenFolder) {
  char dataFolder[kPathCapacity];
  if (chosenFolder != nullptr) {
    if (!joinPath(chosenFolder, "", dataFolder)) dataFolder[0] = '\0';
  } else if (!platformDataFolder(dataFolder, sizeof dataFolder)) {
    dataFolder[0] = '\0';
  }
  joinPath(dataFolder, "Graph/", graphDir);
  joinPath(dataFolder, "Sound/", soundDir);
  if (!platformSaveFolder(saveDir, sizeof saveDir)) saveDir[0] = '\0';
}
