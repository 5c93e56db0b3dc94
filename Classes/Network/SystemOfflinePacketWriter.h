// Field writers of the offline server: each appends one field, little-endian, to g_offlineBuffer.
#pragma once

#include "pf/Math.h"

#include <cstddef>
#include <cstdint>

class UserInfoManager;

namespace SystemOfflinePacket
{
namespace Out
{

// All offline answers arrive on the game connection's tag.
constexpr std::int32_t kTag = 2;

void U8(std::uint8_t v);
void Bool(bool v);
void I16(std::int16_t v);
void U16(std::uint16_t v);
void I32(std::int32_t v);
void U32(std::uint32_t v);
void F32(float v);
void F3(const pf::Float3& v);
// A fixed field of width bytes: at most width - 1 bytes of the text, then zeros.
void Text(const char* text, std::size_t width);

// Delivers the buffer on kTag.
bool Send();

// One log line for an answer left out; always false, so callers can return it.
bool Refuse(const char* function, const char* why);

// The player registry the answers read, or null (then logged once per call as an empty registry).
UserInfoManager* Users(const char* function);

} // namespace Out
} // namespace SystemOfflinePacket
