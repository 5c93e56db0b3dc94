/*
 * Prepares the global game state so that the offline server's answers land in a list the test can
 * inspect. The constructor resets the shared match values, loads 28 made heroes, hooks the receive
 * function and starts the managers; AddUser() and AddMe() then fill the registry, and the
 * destructor takes it all down. Messages pile up until Take() or TakeBodies() hands them over.
 * Because the state is global and there is one hook, two rigs must not live at the same time.
 */
#include "support/OfflineServerRig.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ReferenceManager.h"

#include <cstring>

namespace testsupport
{

namespace
{

// Hero 10, for example, gets 110 HP, skill damage 20 and 1.0 in all three arguments; the switch
// replaces a single argument for some heroes.
StCharacterData Hero(int h)
{
    StCharacterData r;
    // The table is loaded from the raw bytes of these records, so fields not set below must hold a
    // known value too.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.m_nHeroNumber = h;
    r.m_nMaxHP = 100 + h;
    r.m_nMaxBarrier = 50;
    r.m_nBarrierRecovery = 7;
    r.m_nSkillDamage = 2 * h;
    r.m_fArg1 = r.m_fArg2 = r.m_fArg3 = static_cast<float>(h) / 10.0f;
    switch (h)
    {
    case 1:
        r.m_fArg1 = 1.5f; // damage type 11 factor
        break;
    case 2:
        r.m_fArg1 = -20.7f; // self heal (a heal is negative damage), truncated to -20
        break;
    case 12:
        r.m_fArg2 = 0.5f; // damage type 19 factor
        break;
    case 13:
        r.m_fArg1 = 400.0f; // turret HP
        break;
    case 15:
        r.m_fArg1 = 300.0f; // trap HP
        break;
    case 21:
        r.m_fArg1 = 350.0f; // drone HP
        break;
    case 23:
        r.m_fArg2 = 800.0f; // tank HP
        break;
    case 27:
        r.m_fArg1 = 600.0f; // ice object HP
        break;
    default:
        break;
    }
    return r;
}

// Runs at both ends of a rig's life: first against leftovers of earlier tests, then for the tests
// that follow.
void ResetSharedState()
{
    Cloud::MapData::SetMapType(0);
    Cloud::MapData::SetMode(0);
    Cloud::MapData::SetNextMapType(0);
    Cloud::MapData::SetNextMode(0);
    Cloud::NetData::SetIsOffline(false);
    Cloud::GameData::SetGameState(0);
    Cloud::GameData::SetGameTime(0);
    Cloud::GameData::SetMVPUserIndex(0, 0);
    Cloud::GameData::SetMVPUserIndex(1, 0);
    Cloud::GameData::SetIsPlayingBattleRoyal(false);
    Cloud::GameData::SetSarnPoint(0);
    Cloud::GameData::SetTormoPoint(0);
    Cloud::GameData::SetSnailSarnPoint(0);
    Cloud::GameData::SetSnailTormoPoint(0);
    for (unsigned char t = 0; t < Mode::kTargetCount; ++t)
    {
        Cloud::GameData::SetTargetType(t, 0);
        Cloud::GameData::SetTargetCurrentPoint(t, 0);
        Cloud::GameData::SetTargetHP(t, 0);
    }
    Mode::_iFill = 0;
    Mode::_bSarnInBottle = false;
    Mode::_bTormoInBottle = false;
    // Unlike the target HP above, the snails' HP goes back to full, not to zero.
    Mode::m_sSnailHP[0] = Mode::m_sSnailHP[1] = Mode::kSnailFullHP;
    MyClientData* account = Common::GetMyClientData();
    account->uUserSeq = 0;
    account->btCurrentChar = 0;
    for (GameRecord& record : account->stRecord)
        record = GameRecord();
    g_EntityObjectManager.Release();
}

} // namespace

OfflineServerRig::OfflineServerRig()
{
    ResetSharedState();
    std::vector<StCharacterData> heroes;
    for (int h = 1; h <= 28; ++h)
        heroes.push_back(Hero(h));
    ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                     heroes.size() * sizeof(StCharacterData), heroes.size());
    // The lambda captures this, so the hook must not outlive the rig. The bytes are copied because
    // the message is kept after the call returns.
    SystemOfflinePacket::SetReceiveFunction(
        [this](int tag, char* data, int length)
        {
            m_messages.push_back(OfflineMessage{tag, std::vector<std::uint8_t>(data, data + length)});
            return true;
        });
    Manager::Initialize();
}

OfflineServerRig::~OfflineServerRig()
{
    // Unhooked first, so that nothing sent during the shutdown reaches m_messages.
    SystemOfflinePacket::SetReceiveFunction(nullptr);
    SystemOfflinePacket::g_offlineBuffer.clear();
    // May point at a user of the registry, so it is cleared before Finalize().
    UserInfoManager::MyClient = nullptr;
    Manager::Finalize();
    ReferenceManager::Character.Release();
    ResetSharedState();
}

UserInfor& OfflineServerRig::AddUser(std::uint32_t seq, unsigned char team, unsigned char hero,
                                     unsigned char kind)
{
    // AllocUser() must hand out a user here, as its result is dereferenced at once.
    UserInfor& u = *Users().AllocUser(seq);
    u.uUserSeq = seq;
    u.btTeam = team;
    u.btChar = hero;
    u.btUserType = kind;
    // Repeats the formula of Hero(): hero 12 has 112 HP in both places. A change to the table's HP
    // or barrier has to be made here as well.
    u.sHP = static_cast<short>(100 + hero);
    u.sBarrier = 50;
    return u;
}

UserInfor& OfflineServerRig::AddMe(unsigned char team, unsigned char hero)
{
    UserInfor& me = AddUser(SystemOfflinePacket::kLocalPlayerUserSeq, team, hero, 1);
    UserInfoManager::MyClient = &me;
    return me;
}

std::vector<OfflineMessage> OfflineServerRig::Take()
{
    std::vector<OfflineMessage> out;
    // The swap empties m_messages and hands the list over without copying any bytes.
    out.swap(m_messages);
    return out;
}

std::vector<std::vector<std::uint8_t>> OfflineServerRig::TakeBodies()
{
    std::vector<std::vector<std::uint8_t>> out;
    // The loop keeps the list returned by Take() alive, so the bodies can be moved out of it; the
    // tags are dropped.
    for (OfflineMessage& m : Take())
        out.push_back(std::move(m.bytes));
    return out;
}

} // namespace testsupport
