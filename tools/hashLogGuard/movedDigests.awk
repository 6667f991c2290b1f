# awk -f movedDigests.awk OLD.hashes NEW.hashes
# Exits 1, naming the first frame and field, when a state field that both logs
# hash has a different digest in NEW under the same rules version; a log made
# before logs named their rules counts as version 1. New or dropped fields and
# the picture column may change freely; so may everything when the version moved.

NR == FNR {
  if (FNR == 1 && $1 == "rules") { oldRules = $2; next }
  oldLines[oldCount++] = $0
  next
}

FNR == 1 && $1 == "rules" { newRules = $2; next }

{
  if (oldRules == "") oldRules = 1
  if (newRules != oldRules) { exit 0 }
  if (newCount >= oldCount) {
    print "frame " $1 ": the new log runs longer than the recorded one (" oldCount " frames)"
    failed = 1; exit 1
  }
  split(oldLines[newCount], old, " ")
  delete touched
  for (i = 4; i in old; i++) {
    eq = index(old[i], "="); name = substr(old[i], 1, eq - 1)
    oldMap[name] = substr(old[i], eq + 1); touched[name] = 1
  }
  for (i = 4; i <= NF; i++) {
    eq = index($i, "="); name = substr($i, 1, eq - 1)
    newMap[name] = substr($i, eq + 1); touched[name] = 1
  }
  for (name in touched) {
    if ((name in oldMap) && (name in newMap) && oldMap[name] != newMap[name]) {
      print "frame " $1 ": the digest of " name " moved (" oldMap[name] " -> " newMap[name] ")"
      failed = 1; exit 1
    }
  }
  newCount++
}

END {
  if (failed) exit 1
  if (oldRules == "") oldRules = 1
  if (newRules == oldRules && newCount < oldCount) {
    print "frame " newCount ": the new log ends before the recorded one (" oldCount " frames)"
    exit 1
  }
}
