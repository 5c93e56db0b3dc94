// Feeds arbitrary bytes to the receive side: the frame check and decryption of a keyed codec, the
// typed readers and the server-list block reader. Nothing may read or write outside the input.
#include "Network/CEncodeMan.h"
#include "Network/EncryptionMsg.h"
#include "Network/PacketReceiver.h"
#include "Network/ServerListMgr.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

class NullReceiver : public PacketReceiver
{
public:
    bool onRecvPacket(int, const char*, int, std::uint8_t, int) override { return false; }
    void OnError(std::uint64_t, int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8 || size > 65536)
        return 0;
    // A frame exactly as the connection cuts it: only whole frames whose wire size matches the input.
    std::vector<std::uint8_t> frame(data, data + size);
    const int wire = EncryptionMsg::GetLength(frame.data()) + EncryptionMsg::GetPadding(frame.data());
    if (wire == static_cast<int>(size))
    {
        static CEncodeMan codec;
        static bool keyed = false;
        if (!keyed)
        {
            std::string pub;
            codec.InitAESWithExponent(pub, 2, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF61",
                                      "3A9F00C4D2B1E8F7A6C5B4D3E2F10987", 7);
            keyed = true;
        }
        codec.GetHeader(frame.data());
    }

    NullReceiver reader;
    const char* body = reinterpret_cast<const char*>(data);
    int position = 1;
    ServerListMgr::ResetServerList();
    ServerListMgr::ReadServerListBlock(reader, body, position, static_cast<int>(size));
    char block[64];
    _SYSTEMTIME t;
    position = 0;
    while (!reader.GetDataFromPacket(t, body, position, static_cast<int>(size)) &&
           !reader.GetDataFromPacket(block, static_cast<int>(data[0] % 64), body, position,
                                     static_cast<int>(size)))
    {
    }
    return 0;
}
