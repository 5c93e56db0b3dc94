// Values and guards that the lobby-side message families share.
#pragma once

#include <cstdint>

struct UserInfor;

namespace SendGuards
{
// Event 200 is open: the pass, mission and communication messages stay home.
bool CommunicationOff();
// The account record's user sequence.
std::uint32_t OwnUserSeq();
// The local player's user record; none outside a town or a match (logged, so a builder that needs
// it sends nothing rather than reading a missing record).
const UserInfor* LocalUser(const char* builder);
} // namespace SendGuards
