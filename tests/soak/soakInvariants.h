// What must hold in every state dump of any game, whatever was pressed.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Empty when the state is sound; otherwise the first rule it breaks.
std::string brokenInvariant(const nlohmann::json& state);
