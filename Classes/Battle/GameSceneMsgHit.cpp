// The battle's hit, damage, death and respawn messages: the server's verdicts brought to the screen.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/UtilMap.h"
#include "Map/VillageGridMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/Grenade.h"
#include "System/SystemShotLine.h"
#include "UI/Game/UIBombMode.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

namespace
{

constexpr const char* kLogTag = "GameScene";
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeBomb = 15;
constexpr unsigned char kStageTypeNoRecords = 1;
// This and the next three are single bits of uState, so they can be combined with | and tested
// together.
constexpr unsigned int kDead = 16;
constexpr unsigned int kThrow = 128;
constexpr unsigned int kFrozen = 8192;
constexpr unsigned int kLeap = 131072;

// Damage kinds that change how a hit message reads or shows.
constexpr unsigned char kHitBody = 1;
constexpr unsigned char kHitHead = 2;
constexpr unsigned char kHitGrenade = 6;
constexpr unsigned char kHitFall = 7;
constexpr unsigned char kHitHeal = 12;
constexpr unsigned char kHitMiss = 14; // a shot that hurt nobody: an effect only
constexpr unsigned char kHitPush = 16;
constexpr unsigned char kHitTurret = 20;
constexpr unsigned char kHitElectric = 22; // no hit point; names the real attacker
constexpr unsigned char kHitBladeSkill = 23;
constexpr unsigned char kHitHeal2 = 24;
constexpr unsigned char kHitDrone = 25;
constexpr unsigned char kHitTank = 27;
constexpr unsigned char kHitBodyHeal = 28;
constexpr unsigned char kHitMushSkill = 30;
// Compared with the message's effect byte, not its kind. That it equals kHitMiss has no meaning,
// since the two values are never compared with the same field.
constexpr unsigned char kEffectNone = 14;
constexpr unsigned char kEffectPurple = 19;
constexpr unsigned char kHeroAir = 16;
constexpr unsigned char kGrenadeKinds = 9;
constexpr unsigned char kGrenadeBase = 1;

const pf::RgbaF kTracerYellow{1.0f, 1.0f, 0.0f, 1.0f};
const pf::RgbaF kTracerBlue{0.0f, 0.56f, 1.0f, 1.0f};
const pf::RgbaF kTracerDrone{0.05098f, 0.98824f, 0.66275f, 1.0f};

// Must hold before number - 1 is used as an index into a throw count table: 1 to 9 map to entries
// 0 to 8.
bool ValidGrenade(unsigned char number)
{
    return number >= 1 && number <= kGrenadeKinds;
}

// Neither the local player nor a bot this client drives: their shots and throws were drawn here already.
bool IsOtherUser(const UserInfor& user)
{
    const UserInfor* me = UserInfoManager::MyClient;
    // Without a local player, every user counts as another one. A bot counts as this client's own
    // when its controlling sequence number is the local player's.
    return me == nullptr || (&user != me && user.uControlUserSeq != me->uUserSeq);
}

// False for everyone while there is no local player, because a reference never has a null address.
bool IsMe(const UserInfor& user)
{
    return &user == UserInfoManager::MyClient;
}

// Prefers the place where the model stands on screen and falls back to the stored position when
// there is no model.
pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// The node must not be null; callers check first.
pf::Float3 WorldPosition(const pf::SceneNode* node)
{
    return node->getNodeToWorldTransform().translation();
}

// The local player's record of the hero it plays, outside the stage type that keeps none.
GameRecord* PlayedHeroRecord()
{
    // Characters 1 to 28 map to entries 0 to 27. A character outside that range gives null, which
    // callers take as nothing to record.
    MyClientData* account = Common::GetMyClientData();
    if (account == nullptr || Cloud::MapData::GetStageType() == kStageTypeNoRecords ||
        account->btCurrentChar < 1 || account->btCurrentChar > 28)
        return nullptr;
    return &account->stRecord[account->btCurrentChar - 1];
}

// Entry 0 holds kills and entry 1 deaths, as CountKill and CountDeath pass them. Users other than
// the local player are ignored, so callers need not check.
void CountHeroStatistic(const UserInfor& user, int index)
{
    if (!IsMe(user))
        return;
    if (GameRecord* record = PlayedHeroRecord())
        ++record->uStatistic[index];
}

// Both counters go up before UpdateKDA runs, so it works on the new totals. The hero record
// changes only if the attacker is the local player.
void CountKill(UserInfor& attacker)
{
    ++attacker.uKill;
    ++attacker.uKill2;
    UtilChar::UpdateKDA(attacker);
    CountHeroStatistic(attacker, 0);
}

void CountDeath(UserInfor& victim)
{
    ++victim.uDeath;
    ++victim.uDeath2;
    UtilChar::UpdateKDA(victim);
    CountHeroStatistic(victim, 1);
}

// True only with an enabled grid and a user marked as not visible. RecvUserThrow then takes the
// thrower's position from the message.
bool GridHidesUser(const UserInfor& user)
{
    const VillageGridMgr* grid = Cloud::MapData::GetVillageGridManager();
    return grid != nullptr && grid->m_bEnable != 0 && !user.bVisible;
}

} // namespace

// Shows the fall for users driven elsewhere and, separately, counts the death if the message says
// so.
void GameScene::RecvUserFall(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t kind = 0;
    std::uint32_t seq = 0;
    bool counted = false;
    if (GetDataFromPacket(kind, data, cursor, length) || kind != kHitFall ||
        GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || GetDataFromPacket(counted, data, cursor, length))
        return;
    if (user->pCharModel != nullptr && IsOtherUser(*user))
    {
        // A user still holding hit points is first brought to 0 and then to -1, so one with 50
        // gets two calls and one already at 0 gets only the second.
        if (user->sHP > 0)
            Damage(user, 0, 0, kHitFall, nullptr, nullptr, 0.0f, 0);
        Damage(user, -1, 0, kHitFall, nullptr, nullptr, 0.0f, 0);
    }
    // The fall has been shown by now; this flag decides only whether it enters the death count.
    if (!counted)
        return;
    // The local player leaves the zoom view on dying, since the scope would otherwise stay up.
    if (IsMe(*user) && Cloud::InputData::GetIsZoom())
        CallZoom(false);
    CountDeath(*user);
    if (Cloud::MapData::GetMode() == kModeBomb && m_pUIBombMode != nullptr)
        m_pUIBombMode->UpdatePlayerStateDead(seq, true);
}

// The kind decides which fields follow, so each read below depends on it and must keep its place.
// The score is settled first, then come the flash, the tracer, and finally the damage and hurt
// sprite. A failed read ends the handler, but what was already applied stays.
void GameScene::RecvUserHit(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    // Returns true on success, the reverse of GetDataFromPacket.
    const auto read = [&](auto& value) { return !GetDataFromPacket(value, data, cursor, length); };
    // Also fails when the point is refused, so a bad position ends the message just like a short
    // packet.
    const auto readF3 = [&](pf::Float3& v)
    { return read(v.x) && read(v.y) && read(v.z) && UtilMap::AcceptPacketPosition(v, opcode); };
    std::uint8_t kind = 0, effect = 0;
    std::uint32_t victimSeq = 0, attackerSeq = 0, unused = 0;
    // The last value is not used, but it has to be read to bring the cursor to the next field.
    if (!read(kind) || !read(effect) || !read(victimSeq) || !read(attackerSeq) || !read(unused))
        return;
    UserInfor* victim = FindUser(victimSeq);
    UserInfor* attacker = FindUser(attackerSeq);
    if (victim == nullptr || attacker == nullptr)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    const unsigned char mode = Cloud::MapData::GetMode();

    // A miss carries neither a kill flag nor hit points, so reading them would swallow part of its
    // point.
    if (kind != kHitMiss)
    {
        bool killed = false;
        if (!read(killed))
            return;
        // In freeze mode the flag changes no score here.
        if (killed && mode != kModeFreeze)
        {
            CountKill(*attacker);
            CountDeath(*victim);
            if (attacker == me)
            {
                // Both skills react only to the local player's own kills.
                if (kind == kHitBladeSkill)
                {
                    Cloud::CharData::SetBladeContinuousSkillCool(true);
                    PlayBladeKillSkillEffect();
                }
                else if (kind == kHitMushSkill)
                    ReqMushSkill(victim, ModelPosition(*victim), true);
            }
            if (UtilModeCommon::IsFreeForAll())
                UpdateSimpleRankingUI();
            if (mode == kModeBomb && m_pUIBombMode != nullptr)
                m_pUIBombMode->UpdatePlayerStateDead(victimSeq, true);
        }
    }

    // Checked after the scoring, so a kill still counts when the victim has no model. The rest is
    // display and needs one.
    if (victim->pCharModel == nullptr)
        return;
    std::int16_t hp = 0, unusedHp = 0, barrier = 0;
    if (kind != kHitMiss && (!read(hp) || !read(unusedHp) || !read(barrier)))
        return;
    pf::Float3 point;
    float distance = 0.0f;
    // An electric hit carries the real attacker's number instead of a point. The swap affects the
    // flash, the tracer and Damage; the kill was already credited above.
    if (kind != kHitElectric)
    {
        if (!readF3(point))
            return;
        // Only body and head shots carry a distance; for all other kinds it stays 0.
        if ((kind == kHitBody || kind == kHitHead) && !read(distance))
            return;
        if (kind == kHitPush)
        {
            pf::Float3 target;
            if (!readF3(target))
                return;
            SetUpHookPull(*victim, target);
            // The velocity is tested after SetUpHookPull has been called with the target, so the
            // effect stops only if the victim is really being pulled.
            if (!victim->vPushVelocity.isZero() && victim->btChar == kHeroAir)
                EffectManager::StopEffect(victim->pSkillEffectNode[UserInfor::kSkillEffectNode]);
        }
    }
    else
    {
        std::uint32_t realSeq = 0;
        if (!read(realSeq))
            return;
        attacker = FindUser(realSeq);
        if (attacker == nullptr)
            return;
    }
    CEntityObject* source = nullptr;
    if (kind == kHitTurret || kind == kHitDrone || kind == kHitTank)
    {
        // The id must be read even if nothing can be found by it. An unknown id leaves source
        // null, which merely drops the tracer.
        std::uint32_t sourceId = 0;
        if (!read(sourceId))
            return;
        if (CEntityObjectMgr::m_pThis != nullptr)
            source = CEntityObjectMgr::m_pThis->FindEntityObject(sourceId);
    }

    const bool objectHit = kind == kHitTurret || kind == kHitDrone;
    // The red flash is for the local player being hurt, so heals and misses are left out, as are
    // two grenade types. A turret hit with effect 14 or 19 does not flash, with effect 3 it does;
    // a tank hit is not an object hit here and flashes with any effect.
    const bool flash = victim == me && kind != kHitHeal2 && kind != kHitBodyHeal && kind != kHitHeal &&
                       kind != kHitMiss &&
                       !(objectHit && (effect == kEffectNone || effect == kEffectPurple)) &&
                       !(kind == kHitGrenade && (attacker->btThrow == 4 || attacker->btThrow == 8));
    if (flash)
        EffectDamageOnTheScreen(attacker, kind);

    // Tracers are drawn only for shooters driven elsewhere, as this client has already drawn its
    // own.
    if (IsOtherUser(*attacker))
    {
        // Freeze mode tells a team mate's thawing shot from a foe's.
        pf::RgbaF colour = kTracerYellow;
        if (mode == kModeFreeze && attacker->btTeam != victim->btTeam)
            colour = kTracerBlue;
        if (kind == kHitBody || kind == kHitHead || kind == kHitMiss)
        {
            const unsigned char slot = attacker->btCurWeaponSlot;
            // Only slots 0 and 1 have a weapon model. Any other slot draws no tracer, yet the shot
            // target is still remembered.
            const pf::SceneNode* weapon = slot < 2 ? attacker->pWeaponModel[slot] : nullptr;
            // The point is an offset from the victim, not a place in the world: a model at (10, 0,
            // 5) with point (0, 1.5, 0) ends the line at (10, 1.5, 5).
            if (weapon != nullptr)
                SystemShotLine::Add(WorldPosition(weapon), ModelPosition(*victim) + point, colour);
            attacker->pLastShotTarget = victim;
        }
        else if (kind == kHitTurret && source != nullptr)
            SystemShotLine::Add(source->GetAABB().center(), victim->vPosition + point, colour);
        else if (kind == kHitDrone && source != nullptr)
            SystemShotLine::Add(source->GetAABB().center(), victim->pCharModel->getWorldBox().center(),
                                kTracerDrone);
    }

    const pf::Float3 at = victim->vPosition + point;
    // Has to return before Damage: no hit points were read for a miss, so hp is still 0.
    if (kind == kHitMiss)
    {
        PlayHurtSprite(at, kHitMiss, victim->btStartTeam, false);
        return;
    }
    if (objectHit)
    {
        // With effect 14 a turret or drone hit leaves the hit points alone and shows only the
        // sprite.
        if (effect != kEffectNone)
            Damage(victim, hp, barrier, kind, &point, attacker, distance, 0);
        PlayHurtSprite(at, effect, victim->btStartTeam, false);
        return;
    }
    Damage(victim, hp, barrier, kind, &point, attacker, distance, 0);
    if (effect == kEffectPurple)
        PlayHurtSprite(at, kEffectPurple, victim->btStartTeam, false);
}

// Handles three cases with different layouts: a skill throw, which ends after the user; the local
// player's own throw, which brings only the grenade number and the count left; and another user's
// throw, which brings direction, grenade and possibly a position.
void GameScene::RecvUserThrow(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    const auto read = [&](auto& value) { return !GetDataFromPacket(value, data, cursor, length); };
    const auto readF3 = [&](pf::Float3& v)
    { return read(v.x) && read(v.y) && read(v.z) && UtilMap::AcceptPacketPosition(v, opcode); };
    bool skill = false;
    std::uint32_t seq = 0;
    if (!read(skill) || !read(seq))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    user->bSkillThrow = skill;
    const bool mine = IsMe(*user);
    if (skill)
    {
        // The local player's skill was already played here, so only the flag above is taken over.
        if (!mine)
        {
            OnMotion(user, static_cast<int>(kThrow));
            GameSoundMgr::s_inst.PlaySkill(*user, user->vPosition, GameSoundMgr::kRangeBattle);
            UtilEffect::Skill::ShowEffect(*user, pf::Float3{});
        }
        return;
    }

    std::uint8_t number = 0;
    std::uint16_t count = 0;
    if (mine)
    {
        if (!read(number) || !read(count))
            return;
        user->btThrow = number;
        // The count table holds grenades 1-9 only.
        if (!ValidGrenade(number))
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "throw of grenade %u: no count kept",
                                     static_cast<unsigned int>(number));
        }
        else
        {
            // A reference, so the corrections below write straight into the table. Outside battle
            // royale a count of 4 becomes 0 for grenade 1 and 1 for a skin, and stays 4 for the
            // rest.
            unsigned short& kept = user->usThrowCount[number - 1];
            kept = count;
            if (!UtilModeCommon::IsBattleRoyal())
            {
                // The basic grenade never runs out and a skinned one always shows one.
                if (number == kGrenadeBase)
                    kept = 0;
                else if (Grenade::IsSkin(number))
                    kept = 1;
                // Copies the corrected count, not the received one. In battle royale the hero's
                // record is left untouched.
                if (GameRecord* record = PlayedHeroRecord())
                    record->usThrowCount[number - 1] = kept;
            }
        }
        // Runs after the table is updated, so the display gets the new count. It also runs for a
        // number outside the table.
        setGrenadeCount();
        ResetGrenadeCoolTime(false);
        return;
    }
    // This drops the throws of bots driven by this client, which were drawn when they were made.
    if (!IsOtherUser(*user) || user->pCharModel == nullptr)
        return;

    pf::Float3 facing, vector;
    if (!readF3(facing) || !readF3(vector))
        return;
    user->vThrowDir = vector;
    if (!read(number) || !read(count))
        return;
    // The position is read only for a user hidden by the grid, whose last known place may be out
    // of date. Clearing the correction keeps an older offset from being applied on top of the new
    // position.
    if (GridHidesUser(*user))
    {
        pf::Float3 position;
        if (!readF3(position))
            return;
        user->vPosition = position;
        user->vPosCorrection = pf::Float3{};
        user->bPosCorrection = false;
        user->pCharModel->setPosition3D(position);
    }
    // Count, grenade data and weapon sprite are refreshed only when the grenade changes. A second
    // throw of the same one keeps the stored count.
    if (number != user->btThrow)
    {
        user->btThrow = number;
        if (ValidGrenade(number))
            user->usThrowCount[number - 1] = count;
        else
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "throw of grenade %u by user %u: no count kept",
                                     static_cast<unsigned int>(number), seq);
        const auto& grenades = ReferenceManager::Item.Grenades();
        user->pGrenadeData =
            grenades.FindFirst([number](const StGrenadeData& g) { return g.m_nGrenadeNumber == number; });
        if (UtilModeCommon::IsBattleRoyal())
            UpdateWeaponSpr(user);
    }
    // The model is turned before the throw motion starts, so the motion plays in the right
    // direction.
    UtilCharSprite::ApplyRotation(user->pCharModel, facing);
    OnMotion(user, static_cast<int>(kThrow));
}

// Takes the kind off the front and passes the same cursor on, so the handler continues right
// behind it.
void GameScene::RecvUserRespawn(int tag, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint8_t kind = 0;
    if (GetDataFromPacket(kind, data, cursor, length))
        return;
    OnRecvRespawnPacket(kind, tag, data, length, opcode, cursor);
}

void GameScene::RecvSmokeStateRequest(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t requester = 0;
    if (GetDataFromPacket(requester, data, cursor, length))
        return;
    Grenade::SendSmokeStateInGame(requester);
}

void GameScene::RecvBarrierSet(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    std::int16_t barrier = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || GetDataFromPacket(barrier, data, cursor, length))
        return;
    // A dead or frozen user has no barrier to refill.
    if (UtilChar::IsInState(*user, kDead | kFrozen))
        return;
    // Set before the HP display is refreshed, which would otherwise show the old value.
    user->sBarrier = barrier;
    ResetHPUI(0, user);
}

void GameScene::RecvSmokeStateList(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t values = 0;
    if (GetDataFromPacket(values, data, cursor, length))
        return;
    // The number counts floats, five to a cloud: 15 gives 3 clouds, and 17 also gives 3, the
    // remainder being ignored. At most 255 clouds are read.
    const unsigned int clouds = (values / 5) % 256;
    for (unsigned int i = 0; i < clouds; ++i)
    {
        float v[5] = {};
        // Three values are the position and the last two are passed on as they are. A packet that
        // ends inside a cloud drops that one but keeps those already spawned.
        for (float& f : v)
            if (GetDataFromPacket(f, data, cursor, length))
                return;
        Grenade::SpawnProcessingSmoke(pf::Float3{v[0], v[1], v[2]}, v[3], v[4]);
    }
}

void GameScene::RecvSkillDamage(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t attackerSeq = 0, victimSeq = 0;
    std::int16_t hp = 0, unused = 0;
    if (GetDataFromPacket(attackerSeq, data, cursor, length) ||
        GetDataFromPacket(victimSeq, data, cursor, length))
        return;
    UserInfor* victim = FindUser(victimSeq);
    if (victim == nullptr || GetDataFromPacket(hp, data, cursor, length) ||
        GetDataFromPacket(unused, data, cursor, length))
        return;
    pf::Float3 origin;
    // The opcode picks the kind of heal: 123 gives 12, any other gives 24. The victim's current
    // barrier is passed back in, so the message brings no new one, and the attacker may be null if
    // not found.
    Damage(victim, hp, victim->sBarrier, opcode == 123 ? kHitHeal : kHitHeal2, &origin, FindUser(attackerSeq),
           0.0f, 0);
}

void GameScene::RecvUserPush(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    pf::Float3 leap;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || GetDataFromPacket(leap.x, data, cursor, length) ||
        GetDataFromPacket(leap.y, data, cursor, length) || GetDataFromPacket(leap.z, data, cursor, length) ||
        !UtilMap::AcceptPacketPosition(leap, opcode))
        return;
    // The bit is set only once the whole vector has been read and accepted, so the leap state
    // never starts here with a missing direction.
    user->uState |= kLeap;
    user->vLeapDir = leap;
}

// Kind 1 hides the model of a dead user, and kind 2 turns a frozen user into a dead one. Other
// kinds do nothing, and a user in the wrong state is left as is.
void GameScene::RecvDeadUserState(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t kind = 0;
    std::uint32_t seq = 0;
    if (GetDataFromPacket(kind, data, cursor, length) || GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    if (kind == 1)
    {
        if (UtilChar::IsInState(*user, kDead) && user->pCharModel != nullptr)
            user->pCharModel->setVisible(false);
    }
    else if (kind == 2)
    {
        // The second test keeps the death motion from being started again on a user who is already
        // dead.
        if (UtilChar::IsInState(*user, kFrozen) && !UtilChar::IsInState(*user, kDead))
            OnMotion(user, static_cast<int>(kDead));
    }
}

// Applies damage that has no attacker, so null goes to both the screen flash and Damage. Without a
// model the message is dropped before its hit points are read.
void GameScene::RecvUserEnvironmentDamage(int, const char* data, int length, unsigned char opcode,
                                          int& cursor)
{
    const auto read = [&](auto& value) { return !GetDataFromPacket(value, data, cursor, length); };
    std::uint32_t seq = 0;
    std::uint8_t kind = 0;
    std::int16_t hp = 0, barrier = 0;
    pf::Float3 point;
    if (!read(seq))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    if (!read(kind) || !read(hp) || !read(barrier) || !read(point.x) || !read(point.y) || !read(point.z) ||
        !UtilMap::AcceptPacketPosition(point, opcode))
        return;
    if (user == UserInfoManager::MyClient)
        EffectDamageOnTheScreen(nullptr, kind);
    Damage(user, hp, barrier, kind, &point, nullptr, 0.0f, 0);
}
