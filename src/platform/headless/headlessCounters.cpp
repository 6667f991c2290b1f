// What the machine counts for the frame figures.
#include <sys/resource.h>

#include "platform/headless/headlessControl.h"

uint64_t headlessPageFaults() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<uint64_t>(usage.ru_minflt) + static_cast<uint64_t>(usage.ru_majflt);
}
