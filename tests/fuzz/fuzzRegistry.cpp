// Every target of the test build, in the order their files registered.
#include "fuzz/fuzzTarget.h"

namespace {
std::vector<FuzzTarget>& registry() {
  static std::vector<FuzzTarget> targets;
  return targets;
}
}  // namespace

bool registerFuzzTarget(const char* name, FuzzFunction function) {
  registry().push_back({name, function});
  return true;
}

const std::vector<FuzzTarget>& fuzzTargets() { return registry(); }
