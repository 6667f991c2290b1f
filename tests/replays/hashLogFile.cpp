/*
 * Reads a hash log into one record per frame and finds the first frame where two such logs part. A
 * line need not list every field's digest, so reading carries the last known digest of each field
 * forward. That lets the comparison name the differing fields from the two records of a single
 * frame.
 */
#include "replays/hashLogFile.h"

#include <fstream>
#include <sstream>

std::vector<HashLogLine> readHashLog(const std::string& path) {
  std::vector<HashLogLine> lines;
  std::ifstream in(path);
  std::string text;
  std::map<std::string, std::string> fields;
  while (std::getline(in, text)) {
    if (text.rfind("rules ", 0) == 0) continue;  // the version line, read by readHashLogRules
    std::istringstream words(text);
    HashLogLine line;
    words >> line.frame >> line.stateHash >> line.pictureHash;
    std::string field;
    while (words >> field) {
      const size_t equals = field.find('=');
      if (equals != std::string::npos) fields[field.substr(0, equals)] = field.substr(equals + 1);
    }
    // Copied once the line's own digests are in: after play=3 on frame 1, a frame 2 line with only
    // maze=4 still gets play=3.
    line.fields = fields;
    lines.push_back(line);
  }
  return lines;
}

HashLogDifference firstDifference(const std::vector<HashLogLine>& expected,
                                  const std::vector<HashLogLine>& actual) {
  HashLogDifference difference;
  const size_t common = expected.size() < actual.size() ? expected.size() : actual.size();
  for (size_t i = 0; i < common; ++i) {
    const HashLogLine& e = expected[i];
    const HashLogLine& a = actual[i];
    // The frame number and the two hashes decide whether a frame differs; the digests only explain
    // it.
    if (e.frame == a.frame && e.stateHash == a.stateHash && e.pictureHash == a.pictureHash)
      continue;
    difference.found = true;
    difference.frame = e.frame;
    difference.pictureDiffers = e.pictureHash != a.pictureHash;
    for (const auto& [name, digest] : e.fields) {
      const auto other = a.fields.find(name);
      if (other == a.fields.end() || other->second != digest)
        difference.stateFields.push_back(name);
    }
    for (const auto& [name, digest] : a.fields) {
      if (e.fields.count(name) == 0) difference.stateFields.push_back(name);
    }
    return difference;
  }
  if (expected.size() != actual.size()) {
    difference.found = true;
    // With frames counted from 0, the shorter length is the first frame that only one log has: 3
    // lines against 1 gives frame 1.
    difference.frame = static_cast<int32_t>(common);
    difference.lengths = "the recorded run has " + std::to_string(expected.size()) +
                         " frames, this one " + std::to_string(actual.size());
  }
  return difference;
}

int readHashLogRules(const std::string& path) {
  std::ifstream in(path);
  std::string word;
  int rules = 0;
  if (in >> word && word == "rules" && in >> rules) return rules;
  return 0;
}
