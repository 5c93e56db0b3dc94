// A connection named by what it is for, for log lines a reader can follow without the tag table.
#pragma once

#include <string>

namespace ConnectionRole
{
// "version connection", "game connection", ..., "region probe connection"; "connection" for a tag
// with no role.
const char* Name(int tag);
// The role beside its tag: "version connection (tag 7)".
std::string Label(int tag);
} // namespace ConnectionRole
