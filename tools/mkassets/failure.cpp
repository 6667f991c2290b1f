// The tool's one way to stop on bad sources: say why, exit non-zero.
#include "failure.h"

#include <cstdio>
#include <cstdlib>

void fail(const std::string& message) {
  std::fprintf(stderr, "mkassets: %s\n", message.c_str());
  std::exit(1);
}
