// mkassets: builds Graph/ and Sound/ for the game from the sources in assets/.
//   mkassets --assets DIR --out DIR [--screens DIR --contact-sheet FILE.png] [--web-icons DIR]
// The contact sheet shows the game's screens from the headless runner's
// screenshots in --screens, so the game must be built (and run) first.
#include <cstdio>
#include <cstring>
#include <string>

#include "appIcons.h"
#include "bigFont.h"
#include "builtAssets.h"
#include "colourKey.h"
#include "composedPictures.h"
#include "contactSheet.h"
#include "failure.h"
#include "gfx/assetFiles.h"
#include "outputFiles.h"
#include "pixelArt.h"
#include "smallFont.h"
#include "sounds.h"
#include "tgaFile.h"
#include "wavFile.h"
#include "webIcons.h"

namespace {

// Freely licensed fonts that the build machine's packages provide.
const char* const kTitleFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kConsoleFontPath = "/usr/share/consolefonts/Uni2-TerminusBold16.psf.gz";

struct Options {
  std::string assets, out, screens, contactSheet, webIcons;
};

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An unknown option leaves target null. A repeated option overwrites the earlier value, so the
    // last one wins.
    std::string* target = a == "--assets"          ? &o.assets
                          : a == "--out"           ? &o.out
                          : a == "--screens"       ? &o.screens
                          : a == "--contact-sheet" ? &o.contactSheet
                          : a == "--web-icons"     ? &o.webIcons
                                                   : nullptr;
    // Also catches an option at the very end with no value after it. Whatever follows an option is
    // taken as its value, even if it starts with dashes.
    if (!target || i + 1 >= argc) {
      std::fprintf(stderr,
                   "usage: mkassets --assets DIR --out DIR [--screens DIR --contact-sheet "
                   "FILE.png] [--web-icons DIR]\n");
      std::exit(2);
    }
    *target = argv[++i];
  }
  // Comparing the two empty() results rejects --screens without --contact-sheet and the reverse;
  // both or neither is accepted.
  if (o.assets.empty() || o.out.empty() || o.screens.empty() != o.contactSheet.empty()) {
    std::fprintf(stderr,
                 "usage: mkassets --assets DIR --out DIR [--screens DIR --contact-sheet FILE.png] "
                 "[--web-icons DIR]\n");
    // Usage errors exit with 2, while fail() exits with 1 for bad sources.
    std::exit(2);
  }
  return o;
}

// Every picture of the catalogue, by name.
void composeImages(BuiltAssets& built, const ArtLibrary& library, FontFile* font) {
  // These are taken from the art library unchanged; the pictures after the loop are derived or
  // composed. A picture added to the game's table needs an entry here or below, or builtImage()
  // stops the run when it is written.
  for (const char* n :
       {"dogLeft1", "dogLeft2", "dogUp1",   "dogUp2",   "dogDown1", "dogDown2", "zelby1",
        "zelby2",   "zelby3",   "zelby4",   "zelby5",   "speaker",  "exit",     "brick",
        "open",     "pickFood", "pickBone", "pickDoom", "pickOpen", "cloud1",   "cloud2"})
    built.images[n] = art(library, n);
  // A dog facing right is always the left-facing one flipped.
  built.images["dogRight1"] = mirrored(art(library, "dogLeft1"));
  built.images["dogRight2"] = mirrored(art(library, "dogLeft2"));
  built.images["back1"] = makeMenuPicture(library, font);
  built.images["panel1"] = makeMenuBar();
  built.images["panel2"] = makeStatusPanel();
  built.images["backdrop1"] = makeBackdrop(library);
  built.images["font"] = buildBigFontAtlas(font, library);
}

// The tool's name of a picture: its file name without ".tga".
std::string pictureName(const char* file) {
  std::string name = file;
  // Drops exactly four characters, "brick.tga" to "brick", without looking at them, so every file
  // name passed in must end in a three-letter extension and its dot.
  return name.substr(0, name.size() - 4);
}

// Size and colour key are checked before encoding, so a bad picture stops the run before its own
// file is written. Files written earlier in the same run stay as they are.
void writeImage(const BuiltAssets& built, const ImageFile& entry, const std::string& graph) {
  const Picture& p = builtImage(built, pictureName(entry.file));
  std::string file = entry.file;
  if (p.width != entry.width || p.height != entry.height)
    fail(file + " is " + std::to_string(p.width) + " x " + std::to_string(p.height) + ", want " +
         std::to_string(entry.width) + " x " + std::to_string(entry.height));
  checkColourKey(p, file, entry.key);
  writeIfChanged(graph + "/" + file, encodeTga(p, file));
}

void writeImages(const BuiltAssets& built, const std::string& graph) {
  // Table entries may have a null file name; they stand for no picture and must be skipped before
  // pictureName() builds a string from the pointer.
  for (const ImageFile& entry : kImageFiles)
    if (entry.file) writeImage(built, entry, graph);
  // The font atlas has its own entry outside the table, so the loop does not reach it.
  writeImage(built, kFontAtlasFile, graph);
}

void writeSounds(const std::string& soundDir) {
  // Sounds and clip files are paired by index alone, so this order must follow kClipFiles. A swap
  // would still compile and put one sound under another's name.
  const Sound sounds[kClipFileCount] = {makeBark(), makeClick(), makeYelp(), makeJingle()};
  for (int i = 0; i < kClipFileCount; ++i) {
    std::vector<uint8_t> wav = encodeWav(sounds[i]);
    const ClipFile& e = kClipFiles[i];
    // The limit applies to the whole encoded file, not just its samples.
    if (wav.size() > e.capacity)
      fail(std::string(e.file) + " is " + std::to_string(wav.size()) + " bytes; the game holds " +
           std::to_string(e.capacity));
    writeIfChanged(soundDir + "/" + e.file, wav);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  ArtLibrary library = loadArtFolder(options.assets + "/graph");
  // The title font serves both the menu picture and the big font atlas, so it stays open until
  // composeImages() is done. The small font is built from the console font's own path.
  FontFile* font = openFont(kTitleFontPath);

  BuiltAssets built;
  composeImages(built, library, font);
  built.smallFont = buildSmallFont(kConsoleFontPath, library);
  closeFont(font);

  std::string graph = options.out + "/Graph", sound = options.out + "/Sound";
  // The folders are made before the first file is written into them.
  makeFolder(graph);
  makeFolder(sound);
  writeImages(built, graph);
  writeIfChanged(graph + "/" + kSmallFontFile, built.smallFont);
  writeSounds(sound);
  writeAppIcons(library, options.out);
  // Comes after the small font is built, since the sheet's labels are drawn with it. The sprites
  // and tiles on the sheet are this run's, while the screens are whatever screenshots the folder
  // already holds. parseOptions() has made sure that a folder was given.
  if (!options.contactSheet.empty())
    writeContactSheet(built, options.screens, options.contactSheet);
  if (!options.webIcons.empty()) writeWebIcons(library, options.webIcons);
  return 0;
}
