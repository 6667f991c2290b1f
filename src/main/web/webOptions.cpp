#include "main/web/webOptions.h"

#include "platform/common/wholeNumber.h"
#include "platform/common/playerFiles.h"

bool parseWebOptions(int argc, char** argv, WebOptions* options, std::string* problem) {
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 >= argc) {
      *problem =
          "This address asks for something the game does not know: " + shortenedForMessage(name);
      return false;
    }
    const std::string value = argv[i + 1];
    int64_t number = 0;
    if (name == "--input" && !value.empty()) {
      options->inputPath = value;
    } else if (name == "--seed" && parseWholeNumber(value, 0, UINT32_MAX, &number)) {
      options->seed = static_cast<uint32_t>(number);
    } else if (name == "--frames" && parseWholeNumber(value, 0, INT32_MAX, &number)) {
      options->frames = static_cast<int32_t>(number);
    } else if (name == "--timedemo" && parseWholeNumber(value, 0, 1, &number)) {
      options->backToBack = number == 1;
    } else {
      *problem =
          "This address asks for something the game does not know: " + shortenedForMessage(name) +
          " " + shortenedForMessage(value);
      return false;
    }
  }
  return true;
}
