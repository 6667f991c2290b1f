// How the tool gives up: a message naming what is wrong, then exit status 1.
#pragma once

#include <string>

[[noreturn]] void fail(const std::string& message);
