// Reader of the text pixel-art files in assets/graph.
#include "pixelArt.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "failure.h"

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    // The files are read in binary, so a Windows line end leaves its '\r' here; it would make each
    // picture row one character too long.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Parser state for one file, worked through from top to bottom. The legend starts empty, while the
// library is shared with the files before it. A character must be in the legend before a picture
// uses it, and giving it again changes only the pictures that follow.
struct ArtParser {
  const std::string& origin;
  ArtLibrary& library;
  std::map<char, Rgb> legend;

  // lineNo counts from 0, the message from 1.
  [[noreturn]] void bad(size_t lineNo, const std::string& why) {
    fail(origin + ":" + std::to_string(lineNo + 1) + ": " + why);
  }

  void add(size_t lineNo, const std::string& name, Picture picture) {
    // Checked first because emplace would quietly keep the old picture and drop the new one.
    if (library.count(name)) bad(lineNo, "picture '" + name + "' is defined twice");
    library.emplace(name, std::move(picture));
  }

  void colour(size_t n, const std::string& line, const std::vector<std::string>& w) {
    // The legend character is the third byte, so that '#' and the like can be used.
    if (line.size() < 4 || line[1] != ' ' || line[2] == ' ' || line[3] != ' ' || w.size() < 3)
      bad(n, "expected 'c X rrggbb' or 'c X key'");
    Rgb rgb;
    if (w[2] == "key")
      rgb = kKey;
    else if (!parseHex(w[2], rgb))
      bad(n, "bad colour '" + w[2] + "'");
    else if (rgb == kKey)
      bad(n, "pure red is the key; write 'key'");
    legend[line[2]] = rgb;
  }

  // Reads the rows below the 'image' line and returns the index of the last one, since the loop in
  // run adds one more. For a line at index 4 and height 16 the rows are 5 to 20, and parsing goes
  // on at 21.
  size_t image(size_t n, const std::vector<std::string>& lines, const std::vector<std::string>& w) {
    if (w.size() != 4) bad(n, "expected 'image NAME W H'");
    // atoi gives 0 for text that is not a number, which the size check then refuses.
    int width = std::atoi(w[2].c_str()), height = std::atoi(w[3].c_str());
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024) bad(n, "bad size");
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
      size_t ln = n + 1 + y;
      // Reported at the 'image' line, as the absent row has no line of its own.
      if (ln >= lines.size()) bad(n, "picture '" + w[1] + "' ends early");
      const std::string& row = lines[ln];
      if (int(row.size()) != width)
        bad(ln,
            "row of " + std::to_string(row.size()) + " characters, want " + std::to_string(width));
      for (int x = 0; x < width; ++x) {
        auto it = legend.find(row[x]);
        if (it == legend.end())
          bad(ln, std::string("character '") + row[x] + "' is not in the legend");
        p.at(x, y) = it->second;
      }
    }
    add(n, w[1], std::move(p));
    return n + height;
  }

  void run(const std::string& text) {
    std::vector<std::string> lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
      const std::string& line = lines[n];
      std::vector<std::string> w = words(line);
      // Rows of a picture are consumed by image, so one that starts with '#' is not taken for a
      // comment here.
      if (w.empty() || w[0][0] == '#') continue;
      if (w[0] == "c")
        colour(n, line, w);
      else if (w[0] == "image")
        n = image(n, lines, w);
      else if (w[0] == "mirror") {
        if (w.size() != 3) bad(n, "expected 'mirror NAME SOURCE'");
        // The source must already be in the library, from higher up in this file or from a file
        // parsed earlier.
        auto it = library.find(w[2]);
        if (it == library.end()) bad(n, "no picture '" + w[2] + "' to mirror");
        add(n, w[1], mirrored(it->second));
      } else
        bad(n, "unknown line '" + w[0] + "'");
    }
  }
};

}  // namespace

void parseArt(const std::string& text, const std::string& origin, ArtLibrary& library) {
  ArtParser parser{origin, library, {}};
  parser.run(text);
}

ArtLibrary loadArtFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fail("no art folder " + folder);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".art") files.push_back(entry.path());
  // Directory order is unspecified; sorting fixes which files a 'mirror' line can refer back to.
  std::sort(files.begin(), files.end());
  ArtLibrary library;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) fail("cannot read " + file.string());
    parseArt(text.str(), file.filename().string(), library);
  }
  return library;
}

// The reference points into the library and is valid as long as that entry lives there.
const Picture& art(const ArtLibrary& library, const std::string& name) {
  auto it = library.find(name);
  if (it == library.end()) fail("the art has no picture '" + name + "'");
  return it->second;
}
