// Values of request headers read as HTTP defines them.
#pragma once

#include <string>

// Content-Type as a media type: "type/subtype" in any case, spaces around it,
// any parameters after ';'. True when it names exactly that type (given in
// lower case).
bool isMediaType(const std::string& header, const char* type);

// Accept-Encoding: true when it names that coding (or "*") with a q above 0.
bool acceptsEncoding(const std::string& header, const char* coding);
