// Drives the offline server without a socket: captures every answer at the receive function, keeps a
// player registry and a known hero table, and puts the shared match state back afterwards.
#pragma once

#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "support/PacketWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

struct OfflineMessage
{
    int tag = 0;
    std::vector<std::uint8_t> bytes;
};

class OfflineServerRig
{
public:
    // Hero h of the table: HP 100 + h, barrier 50, recovery 7, skill damage 2h, Arg1-Arg3 = h / 10, with
    // the overrides of HeroArg below.
    OfflineServerRig();
    ~OfflineServerRig();
    OfflineServerRig(const OfflineServerRig&) = delete;
    OfflineServerRig& operator=(const OfflineServerRig&) = delete;

    // A registered user with full HP and barrier of its hero, on a team.
    UserInfor& AddUser(std::uint32_t seq, unsigned char team, unsigned char hero, unsigned char kind = 2);
    // The local player (registered, UserInfoManager::MyClient).
    UserInfor& AddMe(unsigned char team, unsigned char hero);

    // Every answer so far, in arrival order; Take() empties the list.
    const std::vector<OfflineMessage>& Messages() const { return m_messages; }
    std::vector<OfflineMessage> Take();
    // The bodies alone.
    std::vector<std::vector<std::uint8_t>> TakeBodies();

    // The start-up registry (Manager::User), made fresh for each rig.
    UserInfoManager& Users() { return *Manager::User(); }

private:
    std::vector<OfflineMessage> m_messages;
};

// Expected bytes of a float3.
inline PacketWriter& F3(PacketWriter& w, float x, float y, float z)
{
    return w.F32(x).F32(y).F32(z);
}

} // namespace testsupport
