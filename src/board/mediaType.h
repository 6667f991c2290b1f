// Content-Type read as a media type: "type/subtype" in any case, spaces
// around it, any parameters after ';'.
#pragma once

#include <string>

// True when the header names exactly that type (given in lower case).
bool isMediaType(const std::string& header, const char* type);
