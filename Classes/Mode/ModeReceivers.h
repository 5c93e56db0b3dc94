// The static receivers of two mode families that the title's receiver hands whole: the league
// setting room (opcode 136) and the bomb mode (opcode 230). Each lives for the whole run.
#pragma once

#include "Network/PacketReceiver.h"

namespace Mode
{
// What both families share until their screens read them: the message is consumed, and short reads
// go where every title message's do.
class FamilyReceiver : public PacketReceiver
{
public:
    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;
    void OnError(std::uint64_t code, int opcode) override;
};
} // namespace Mode

namespace LeagueMatch
{
namespace SettingRoom
{
class Receiver : public Mode::FamilyReceiver
{
public:
    static Receiver& Get();
};
} // namespace SettingRoom
} // namespace LeagueMatch

namespace BOMB
{
class Receiver : public Mode::FamilyReceiver
{
public:
    static Receiver& Get();
};
} // namespace BOMB
