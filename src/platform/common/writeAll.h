// Writing a whole buffer to a descriptor, through short writes and signals.
#pragma once

#include <cstddef>

// False with errno set when the descriptor takes no more (EIO if it took
// nothing without saying why).
bool writeAll(int fd, const void* data, size_t size);
