// Reading every image of the catalogue from the Graph folder.
#include "gfx/assetDirs.h"
#include "gfx/assetTables.h"
#include "gfx/tgaReader.h"

void loadImages() {
  noteAssetsChanged();
  for (int i = 0; i < kImageFileCount; ++i) {
    const ImageFile& entry = kImageFiles[i];
    if (entry.file == nullptr || kImageSlots[i]->pixels == nullptr) continue;
    char path[kPathCapacity];
    if (!joinPath(graphDir, entry.file, path)) continue;
    // A file that is missing or damaged only shows wrong; nothing is reported.
    loadTga(path, entry.width, entry.height, kImageSlots[i]->pixels);
  }
}
