// The game servers the version server announced, sorted by region, and the least-loaded choice.
#pragma once

#include "Network/ServerInfo.h"

#include <cstdint>
#include <vector>

class PacketReceiver;

class ServerListMgr
{
public:
    static constexpr std::uint16_t kNoLoad = 20000; // servers this full are never chosen

    static void AddServer(const ServerInfo& info);
    static void ResetServerList();
    static void SortByRegion();
    static void MakeServerIPList();
    static const std::vector<std::uint32_t>& GetServerIPList(bool rebuild);
    static ServerInfo GetServerInfo(int index);
    static void CopyServerList(std::vector<ServerInfo>& out);
    // Regions after the first end at the first 0.
    template <class... More> static int GetMinUserServerIndexByMultiRegion(int region, More... more)
    {
        std::vector<std::uint8_t> regions{static_cast<std::uint8_t>(region)};
        bool open = true;
        for (int r : {static_cast<int>(more)...})
        {
            if (!open || r == 0)
            {
                open = false;
                continue;
            }
            regions.push_back(static_cast<std::uint8_t>(r));
        }
        return MinUserIndex(regions);
    }
    static int GetMinUserServerIndexByRegion(std::uint8_t region);
    static int GetFirstUserServerIndex();

    // Reads the server-list block of the version server's reply at position with the reader's
    // bounds-checked readers and fills the list. False when the block was cut short: the records read
    // so far stay, unsorted.
    static bool ReadServerListBlock(PacketReceiver& reader, const char* data, int& position, int length);

    static std::size_t GetServerCount() { return m_This.m_servers.size(); }
    // Writes the channel number of the record at index; nothing out of range.
    static void SetChannelNumber(int index, std::uint8_t channel);

private:
    static int MinUserIndex(const std::vector<std::uint8_t>& regions);

    std::vector<ServerInfo> m_servers;
    std::vector<std::uint32_t> m_addresses;

    static ServerListMgr m_This;
};
