#pragma once
// The JSON library used for scenes, templates, translations, preferences and the state dump.

#include <nlohmann/json.hpp>

namespace gh {
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;
} // namespace gh
