// Arbitrary bytes as a received message body: the server-list block reader and the typed readers
// must stop at the end of the body, never read past it.
#include "FuzzNetSupport.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemTime.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    NullReceiver reader;
    const char* body = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    int position = 1;
    ServerListMgr::ResetServerList();
    ServerListMgr::ReadServerListBlock(reader, body, position, length);
    char block[64];
    _SYSTEMTIME t;
    position = 0;
    while (!reader.GetDataFromPacket(t, body, position, length) &&
           !reader.GetDataFromPacket(block, static_cast<int>(data[0] % 64), body, position, length))
    {
    }
    return 0;
}
