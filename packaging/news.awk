# NEWS.md as a Debian changelog (-v to=debian -v maintainer="Name <mail>")
# or as AppStream <release> elements (-v to=appstream), newest first as written,
# for one package (-v package=NAME): the items of every package, and those
# under a "### WHAT (NAME, ...)" heading that names it.
# An entry is "## VERSION (YYYY-MM-DD)" followed by "- " items; an item goes on
# over the lines indented by two spaces.

function fail(message) {
  print "NEWS.md:" NR ": " message > "/dev/stderr"
  failed = 1
  exit 1
}

# The day of the week of a date, by Zeller's rule.
function weekday(year, month, day,    century, h) {
  if (month < 3) { month += 12; year-- }
  century = int(year / 100)
  h = (day + int(13 * (month + 1) / 5) + year % 100 + int((year % 100) / 4) + int(century / 4) + 5 * century) % 7
  return substr("SatSunMonTueWedThuFri", h * 3 + 1, 3)
}

function monthName(month) { return substr("JanFebMarAprMayJunJulAugSepOctNovDec", month * 3 - 2, 3) }

function escapeXml(text) {
  gsub(/&/, "\\&amp;", text)
  gsub(/</, "\\&lt;", text)
  gsub(/>/, "\\&gt;", text)
  return text
}

# Debian's changelog keeps its lines under 80 columns: "  * " then "    ".
function printWrapped(text,    words, count, i, line) {
  count = split(text, words, " ")
  line = "  *"
  for (i = 1; i <= count; i++) {
    if (length(line) + 1 + length(words[i]) > 78) {
      print line
      line = "   "
    }
    line = line " " words[i]
  }
  print line
}

function endItem() {
  if (item == "") return
  if (ours) {
    if (to == "debian") printWrapped(item)
    else print "          <li>" escapeXml(item) "</li>"
    kept++
  }
  item = ""
}

function endEntry() {
  endItem()
  if (version == "") return
  # A version that changed nothing here still has a line to say so.
  if (kept == 0) { ours = 1; item = "Built again with the rest of version " version "."; endItem() }
  if (to == "debian") {
    split(date, part, "-")
    print ""
    printf " -- %s  %s, %02d %s %d 00:00:00 +0000\n", maintainer, weekday(part[1] + 0, part[2] + 0, part[3] + 0),
           part[3] + 0, monthName(part[2] + 0), part[1] + 0
  } else {
    print "        </ul>"
    print "      </description>"
    print "    </release>"
  }
  version = ""
}

/^## / {
  endEntry()
  if ($0 !~ /^## [0-9][0-9.]* \([0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]\)$/)
    fail("a version heading is \"## VERSION (YYYY-MM-DD)\"")
  version = $2
  date = substr($3, 2, 10)
  entries++
  ours = 1
  kept = 0
  if (to == "debian") {
    if (entries > 1) print ""
    print "zelbydog (" version ") unstable; urgency=medium"
    print ""
  } else {
    print "    <release version=\"" version "\" date=\"" date "\">"
    print "      <description>"
    print "        <ul>"
  }
  next
}
version != "" && /^### / {
  endItem()
  if ($0 !~ /\(([a-z0-9-]+, )*[a-z0-9-]+\)$/) fail("a part's heading is \"### WHAT (PACKAGE, ...)\"")
  names = substr($0, index($0, "(") + 1)
  names = substr(names, 1, length(names) - 1)
  ours = package == "" || index(", " names ", ", ", " package ", ") > 0
  next
}
version != "" && /^- / { endItem(); item = substr($0, 3); next }
version != "" && item != "" && /^  [^ ]/ { sub(/^ +/, ""); item = item " " $0; next }
version != "" && /^$/ { endItem(); next }
version != "" { fail("inside an entry a line is an item (\"- \") or goes on with two spaces") }

END {
  if (failed) exit 1
  endEntry()
  if (entries == 0) { NR = 0; fail("no version entries") }
}
