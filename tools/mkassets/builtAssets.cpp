// Look-up of the tool's finished pictures.
#include "builtAssets.h"

#include "failure.h"

const Picture& builtImage(const BuiltAssets& built, const std::string& name) {
  auto it = built.images.find(name);
  if (it == built.images.end()) fail("no built image '" + name + "'");
  return it->second;
}
