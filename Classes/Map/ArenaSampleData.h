// Places of an arena map that has no hand-made table in code, read from "maps/sample_arenas.json"
// once on first use.
#pragma once

#include "pf/Math.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <vector>

namespace ArenaSampleData
{

constexpr const char* kFile = "maps/sample_arenas.json";
constexpr const char* kLogTag = "ArenaSampleData";

// The map's section ("Map26", ...), or null when the file or the section is missing (logged once
// for the file).
const rapidjson::Value* Section(const char* map);
// Member `key` of the map's section, or null.
const rapidjson::Value* Find(const char* map, const char* key);

// [x, y, z] into out; false (out untouched) for anything else.
bool ReadFloat3(const rapidjson::Value* value, pf::Float3& out);
// Exactly n numbers into out; false (out untouched) for anything else.
bool ReadFloats(const rapidjson::Value* value, float* out, std::size_t n);
// An array of [x, y, z] points; a bad entry ends the list there (logged).
std::vector<pf::Float3> ReadPoints(const rapidjson::Value* value);

// Tests: replace what was read with this text (a bad text leaves no sections), or forget it so the
// next call reads the file again.
void LoadFromText(const std::string& text);
void Reset();

} // namespace ArenaSampleData
