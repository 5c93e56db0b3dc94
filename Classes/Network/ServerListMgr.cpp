#include "Network/ServerListMgr.h"

#include "Network/PacketReceiver.h"

#include "pf/Device.h"

#include <algorithm>
#include <set>

ServerListMgr ServerListMgr::m_This;

void ServerListMgr::AddServer(const ServerInfo& info)
{
    m_This.m_servers.push_back(info);
}

void ServerListMgr::ResetServerList()
{
    m_This.m_servers.clear();
}

void ServerListMgr::SortByRegion()
{
    std::sort(m_This.m_servers.begin(), m_This.m_servers.end(),
              [](const ServerInfo& a, const ServerInfo& b)
              {
                  if (a.btRegion != b.btRegion)
                      return a.btRegion < b.btRegion;
                  return a.btId < b.btId;
              });
}

void ServerListMgr::MakeServerIPList()
{
    m_This.m_addresses.clear();
    for (const ServerInfo& s : m_This.m_servers)
        m_This.m_addresses.push_back(s.dwAddress);
}

const std::vector<std::uint32_t>& ServerListMgr::GetServerIPList(bool rebuild)
{
    if (rebuild)
        MakeServerIPList();
    return m_This.m_addresses;
}

ServerInfo ServerListMgr::GetServerInfo(int index)
{
    const auto& list = m_This.m_servers;
    if (list.empty())
        return ServerInfo();
    if (index <= 0)
        return list.front();
    if (static_cast<std::size_t>(index) >= list.size())
        return list.back();
    return list[static_cast<std::size_t>(index)];
}

void ServerListMgr::CopyServerList(std::vector<ServerInfo>& out)
{
    out = m_This.m_servers;
}

int ServerListMgr::MinUserIndex(const std::vector<std::uint8_t>& regions)
{
    const std::set<std::uint8_t> wanted(regions.begin(), regions.end());
    std::uint32_t best = kNoLoad;
    int bestIndex = 0;
    const auto& list = m_This.m_servers;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const ServerInfo& s = list[i];
        if (s.btKind == 3 && wanted.count(s.btRegion) != 0 && s.wUsers < best)
        {
            best = s.wUsers;
            bestIndex = static_cast<int>(i);
        }
    }
    return bestIndex;
}

int ServerListMgr::GetMinUserServerIndexByRegion(std::uint8_t region)
{
    return MinUserIndex({region});
}

int ServerListMgr::GetFirstUserServerIndex()
{
    switch (pf::DeviceInfo::Get().Language())
    {
    case 1:
        return MinUserIndex({17, 19, 18});
    case 5:
        return MinUserIndex({8});
    case 8:
        return MinUserIndex({99});
    case 9:
        return MinUserIndex({6});
    case 12:
        return MinUserIndex({15});
    case 19:
        return MinUserIndex({10});
    case 20:
        return MinUserIndex({13, 14});
    case 21:
        return MinUserIndex({11});
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        return MinUserIndex({4});
    default: // English, and anything outside the language range
        return 0;
    }
}

bool ServerListMgr::ReadServerListBlock(PacketReceiver& reader, const char* data, int& position, int length)
{
    std::uint8_t worldState = 0, slotCount = 0, serverCount = 0;
    if (reader.GetDataFromPacket(worldState, data, position, length))
        return false;
    if (worldState == 1)
        return true;
    if (reader.GetDataFromPacket(slotCount, data, position, length) ||
        reader.GetDataFromPacket(serverCount, data, position, length))
        return false;
    if (serverCount == 0)
        return true;
    std::uint8_t pendingId = 0, pendingKind = 0;
    if (reader.GetDataFromPacket(pendingId, data, position, length) ||
        reader.GetDataFromPacket(pendingKind, data, position, length))
        return false;
    int read = 1;
    bool pending = true;
    for (int slot = 1; slot <= slotCount; ++slot)
    {
        if (!pending || slot != pendingId)
        {
            ServerInfo empty;
            empty.btKind = 2;
            AddServer(empty);
            continue;
        }
        ServerInfo s;
        s.btId = pendingId;
        s.btKind = pendingKind;
        if (reader.GetDataFromPacket(s.wUsers, data, position, length) ||
            reader.GetDataFromPacket(s.wLoad, data, position, length) ||
            reader.GetDataFromPacket(s.dwAddress, data, position, length) ||
            reader.GetDataFromPacket(s.wPort, data, position, length) ||
            reader.GetDataFromPacket(s.btRegion, data, position, length) ||
            reader.GetDataFromPacket(s.btPlatform, data, position, length))
            return false;
        AddServer(s);
        pending = false;
        if (read < serverCount)
        {
            if (reader.GetDataFromPacket(pendingId, data, position, length) ||
                reader.GetDataFromPacket(pendingKind, data, position, length))
                return false;
            ++read;
            pending = true;
        }
    }
    SortByRegion();
    return true;
}

void ServerListMgr::SetChannelNumber(int index, std::uint8_t channel)
{
    if (index >= 0 && static_cast<std::size_t>(index) < m_This.m_servers.size())
        m_This.m_servers[static_cast<std::size_t>(index)].btChannel = channel;
}
