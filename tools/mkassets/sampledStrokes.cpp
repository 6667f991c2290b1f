#include "sampledStrokes.h"

namespace {

const int kDroppedColumns[] = {3, 7, 11};
const int kDroppedRows[] = {4, 9, 14};

// One axis of the glyph: lines (rows or columns) of pixels along it.
struct Axis {
  Mask& glyph;
  bool alongRows;  // true: a line is a row and runs go across
  bool at(int line, int pos) const { return alongRows ? glyph.at(pos, line) : glyph.at(line, pos); }
  void set(int line, int pos) { alongRows ? glyph.set(pos, line) : glyph.set(line, pos); }
};

bool dropped(const int (&lines)[3], int pos) {
  for (int d : lines)
    if (d == pos) return true;
  return false;
}

// A stroke that the dropped line hollows out: one pixel on it, or three
// centred on it (rim, fill, rim).
bool hollowedByDrop(const int (&lines)[3], int start, int end) {
  int length = end - start + 1;
  return (length == 1 && dropped(lines, start)) || (length == 3 && dropped(lines, start + 1));
}

// The pixel at pos may grow the run without closing a gap to other ink.
bool canGrowInto(const Axis& a, int line, int pos, int lo, int hi, int away) {
  return pos >= lo && pos <= hi && !a.at(line, pos) && !a.at(line, pos + away);
}

int neighbourInk(const Axis& a, int line, int pos) {
  return a.at(line - 1, pos) + a.at(line + 1, pos);
}

// Grows the hollowed runs along one axis; pos stays in lo .. hi, lines in lineLo .. lineHi.
void growRuns(Axis a, int lo, int hi, const int (&drop)[3], int lineLo, int lineHi) {
  Mask before = a.glyph;
  Axis was{before, a.alongRows};
  double centre = (lo + hi) / 2.0;
  for (int line = lineLo; line <= lineHi; ++line)
    for (int pos = lo; pos <= hi; ++pos) {
      if (!was.at(line, pos) || was.at(line, pos - 1)) continue;
      int end = pos;
      while (was.at(line, end + 1)) ++end;
      if (!hollowedByDrop(drop, pos, end)) continue;
      bool left = canGrowInto(was, line, pos - 1, lo, hi, -1);
      bool right = canGrowInto(was, line, end + 1, lo, hi, +1);
      if (left && right) {
        int lean = neighbourInk(was, line, end + 1) - neighbourInk(was, line, pos - 1);
        if (lean == 0) lean = (pos + end) / 2.0 < centre ? 1 : -1;
        left = lean < 0;
      }
      if (left)
        a.set(line, pos - 1);
      else if (right)
        a.set(line, end + 1);
    }
}

}  // namespace

void keepStrokesThroughDroppedLines(Mask& glyph, const InkBox& box) {
  growRuns(Axis{glyph, true}, box.left, box.right, kDroppedColumns, box.top, box.bottom);
  growRuns(Axis{glyph, false}, box.top, box.bottom, kDroppedRows, box.left, box.right);
}

void fillDents(Mask& glyph) {
  Mask was = glyph;
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      if (!was.at(x, y) && was.at(x - 1, y) && was.at(x + 1, y) &&
          (was.at(x, y - 1) || was.at(x, y + 1)))
        glyph.set(x, y);
}
