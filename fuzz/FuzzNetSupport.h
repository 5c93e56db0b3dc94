// Shared by the network fuzz targets and the maker of their seeds.
#pragma once

#include "Network/CEncodeMan.h"
#include "Network/PacketReceiver.h"

#include <cstdint>
#include <string>

// The key agreement of FrameReceiveFuzz's connection; the seed maker keys its sender the same way,
// so that encrypted seed frames decrypt in the target.
inline void KeyFrameCodec(CEncodeMan& codec)
{
    std::string pub;
    codec.InitAESWithExponent(pub, 2, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF61", "3A9F00C4D2B1E8F7A6C5B4D3E2F10987",
                              7);
}

// A message handler that only reads.
class NullReceiver : public PacketReceiver
{
public:
    bool onRecvPacket(int, const char*, int, std::uint8_t, int) override { return false; }
    void OnError(std::uint64_t, int) override {}
};
