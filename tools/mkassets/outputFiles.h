// Writing the built files: folders made as needed, unchanged files left alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to path unless the file already holds exactly them. Fails loudly.
void writeIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

// Makes the folder and its parents. Fails loudly.
void makeFolder(const std::string& path);

// The whole file, or fails loudly.
std::vector<uint8_t> readWholeFile(const std::string& path);
