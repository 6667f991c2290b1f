// Reading hash logs of zelbydog-headless --hash-log, and finding where two differ.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct HashLogLine {
  int32_t frame = -1;
  std::string stateHash;
  std::string pictureHash;
  std::map<std::string, std::string> fields;  // every field's digest as of this frame
};

// Every line of a log, each with the field digests carried forward from the
// lines before it. Empty for an unreadable log.
std::vector<HashLogLine> readHashLog(const std::string& path);

// The rules version a log's first line names, or 0 when it names none.
int readHashLogRules(const std::string& path);

struct HashLogDifference {
  bool found = false;
  int32_t frame = -1;  // the first frame that differs
  bool pictureDiffers = false;
  std::vector<std::string> stateFields;  // the state's fields that differ there
  std::string lengths;                   // set when one log ends before the other
};

HashLogDifference firstDifference(const std::vector<HashLogLine>& expected,
                                  const std::vector<HashLogLine>& actual);
