// The static receiver of the bomb mode's family (opcode 230), which the title's receiver hands whole.
// It lives for the whole run.
#pragma once

#include "Network/PacketReceiver.h"

namespace Mode
{
// What the family does until its screen reads it: the message is consumed, and short reads
// go where every title message's do.
class FamilyReceiver : public PacketReceiver
{
public:
    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;
    void OnError(std::uint64_t code, int opcode) override;
};
} // namespace Mode

namespace BOMB
{
class Receiver : public Mode::FamilyReceiver
{
public:
    static Receiver& Get();
};
} // namespace BOMB
