// The battle's user messages: the user list, entry, leave, chat, swaps, positions, custom teams, the
// scoreboard and bot control.
#include "Battle/GameScene.h"

#include "Clan/GuildMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/Skill.h"
#include "Hero/SkillIron.h"
#include "Map/UtilMap.h"
#include "Mode/BombMode.h"
#include "Mode/CaptureSarnMode.h"
#include "Mode/IceBangMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Social/CMobileStringFilter.h"
#include "System/CharStatusCalculator.h"
#include "System/MapWayPointMgr.h"
#include "System/ObserverCamera.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "UI/Game/UIBombMode.h"
#include "UI/Game/UIWeapon.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilString.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{

constexpr const char* kLogTag = "GameScene";

// kPlayer and kBot are the two user kinds the handlers test. Their packets hold different fields,
// so the kind byte decides how the rest of a user's entry is read.
constexpr unsigned char kPlayer = 1;
constexpr unsigned char kBot = 2;
// Sent as an unsigned 255 but stored in a signed char, where it reads as -1. Cast it before
// comparing it with cCustomTeam.
constexpr unsigned char kNoCustomTeam = 255;
// Size of a name block in a packet with its closing zero counted, so at most 36 bytes of text
// survive.
constexpr int kTextBlock = 37;
constexpr int kChatBytes = 60;
constexpr int kEntryLineBytes = 255;
constexpr int kEntryTextId = 183;

constexpr unsigned int kStateMove = 1, kStateJump = 2, kStateFromServer = 4, kStateShot = 8, kStateDead = 16,
                       kStateJumpReady = 32, kStateReload = 64, kStateThrow = 128, kStateSkill = 256,
                       kStateEquip = 512, kStateCasting = 1024, kStateFrozen = 8192;
// In the user list and the entry message, either of these bits means that the respawn delay, the
// ice lock flag and the killer follow in the packet.
constexpr unsigned int kDeadOrFrozen = kStateDead | kStateFrozen;
// The order in which a listed user's motions are started again.
constexpr unsigned int kRestartOrder[] = {kStateJump,  kStateMove,      kStateShot,   kStateFrozen,
                                          kStateDead,  kStateJumpReady, kStateReload, kStateThrow,
                                          kStateSkill, kStateEquip,     kStateCasting};

constexpr unsigned char kModeBottle = 0;
constexpr unsigned char kModeCapture = 3;
constexpr unsigned char kModeFreeForAll = 5;
constexpr unsigned char kModeFriendRoom = 7;
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeBattleRoyalDuo = 10;
constexpr unsigned char kModeBomb = 15;
constexpr unsigned char kStageClan = 1;
constexpr unsigned char kStageBombSpectate = 5;
constexpr unsigned char kHeroCloak = 8;
constexpr unsigned char kHeroIron = 12;
constexpr float kIronSkillDelay = 0.45f;
constexpr float kSideSelectSeconds = 5.0f;
constexpr float kChatNoticeSeconds = 5.0f;
constexpr std::uint8_t kCloakOpacity = 100;
constexpr std::uint8_t kClanMarkOpacity = 150;
constexpr float kClanMarkScale = 0.5f;
constexpr int kTagNameLabel = 6;
constexpr float kUnprotectedSpawnAge = 5.1f;
// Kept as a mask for btAIAction: ANDing with it clears bits 1, 8 and 16 and leaves the other five
// as they were.
constexpr unsigned char kBotActionsDroppedWithGraph = 0xE6;
constexpr unsigned char kNoWayPoint = 255;

// The scene's bounds-checked readers under one cursor; each call is true when the field was there.
class Reader
{
public:
    // Keeps references to the scene and to the caller's cursor, so a Reader must not outlive the
    // handler that made it, and the caller sees how far the reading got.
    Reader(GameScene& scene, const char* data, int length, int& cursor)
        : m_scene(scene), m_data(data), m_length(length), m_cursor(cursor)
    {
    }
    // GetDataFromPacket returns true on failure; the sense is turned round here so that handlers
    // can chain reads with || and stop at the first missing field. The chain runs left to right,
    // which makes the order of the operands the order of the fields in the packet.
    template <class T> bool operator()(T& out)
    {
        return !m_scene.GetDataFromPacket(out, m_data, m_cursor, m_length);
    }
    // Takes precedence over the template for signed fields and reads them as a raw byte, so a sent
    // 255 arrives as -1.
    bool operator()(signed char& out)
    {
        std::uint8_t byte = 0;
        if (!(*this)(byte))
            return false;
        out = static_cast<signed char>(byte);
        return true;
    }
    // Three floats that must name a point on a map (a position, a target or a direction).
    bool operator()(pf::Float3& out)
    {
        // Filled first and copied to out only after the check, so a refused or cut-off point
        // leaves the caller's value as it was. The packet's first byte goes to the check too, and
        // is looked at only after all three floats were read.
        pf::Float3 v;
        if (!(*this)(v.x) || !(*this)(v.y) || !(*this)(v.z) ||
            !UtilMap::AcceptPacketPosition(v, static_cast<unsigned char>(m_data[0])))
            return false;
        out = v;
        return true;
    }
    // Stops at the first missing element; the elements before it have already been overwritten by
    // then.
    template <class T, std::size_t N> bool Array(T (&out)[N])
    {
        for (T& v : out)
            if (!(*this)(v))
                return false;
        return true;
    }
    // A fixed text block, read whole and always terminated at its last byte.
    bool Text(char (&out)[kTextBlock])
    {
        if (m_scene.GetDataFromPacket(out, kTextBlock, m_data, m_cursor, m_length))
            return false;
        // A block of 37 bytes without a zero would otherwise run on into whatever follows it in
        // memory. The last byte is given up for the terminator.
        out[kTextBlock - 1] = '\0';
        return true;
    }
    // Copies exactly count bytes and adds no terminator. The caller must supply a large enough
    // buffer and end the text itself.
    bool Bytes(char* out, int count)
    {
        return !m_scene.GetDataFromPacket(out, count, m_data, m_cursor, m_length);
    }

private:
    GameScene& m_scene;
    const char* m_data;
    int m_length;
    int& m_cursor;
};

// True for the user that MyClient points to, or for one with the account's sequence number. The
// second test matters while a list is being read, because MyClient is cleared first and set again
// only near the end of the local player's own entry.
bool IsLocalAccount(const UserInfor& user)
{
    const unsigned int mine = Common::GetMyClientData()->uUserSeq;
    // A sequence number of 0 means that the account has none yet; without this test it would match
    // any user whose number is also 0.
    return &user == UserInfoManager::MyClient || (mine != 0 && user.uUserSeq == mine);
}

// Gives null when the user has no model, no name panel or no label under the expected tag, so
// callers must test the result.
pf::Label* NameLabel(const UserInfor& user)
{
    if (user.pCharModel == nullptr)
        return nullptr;
    pf::SceneNode* plate = user.pCharModel->getChildByTag(GameScene::kTagModelNamePanel);
    return plate ? dynamic_cast<pf::Label*>(plate->getChildByTag(kTagNameLabel)) : nullptr;
}

// Reads nothing from the packet: it works on a name already stored in the user, puts a default in
// place of an empty one, and copies the result to the label over the model if there is one.
void ReadNickname(UserInfor& user)
{
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(user.szNickname);
    if (pf::Label* label = NameLabel(user))
        label->setString(user.szNickname);
}

// The clan mark left of the name label: the user's own mark picture, else the clan's built-in one.
void AttachClanMark(const UserInfor& user)
{
    // Users without a clan get no mark, and in battle royale the local player's own mark is left
    // out as well.
    if (user.uGuildNo == 0 || (UtilModeCommon::IsBattleRoyal() && IsLocalAccount(user)))
        return;
    pf::Label* label = NameLabel(user);
    pf::SceneNode* parent = label ? label->getParent() : nullptr;
    if (parent == nullptr)
        return;
    pf::ImageNode* mark = nullptr;
    // The user's own picture wins when it is loaded. Otherwise the clan manager is handed the
    // pointer to fill in, and it may still be null afterwards.
    if (user.pGuildMark)
        mark = pf::ImageNode::createWithTexture(user.pGuildMark.get(), pf::Rect2{0.0f, 0.0f, 32.0f, 32.0f});
    else
        GuildMgr::getInstance()->setGuildMarkSprite(user.uGuildNo, user.btGuildMarkVersion, mark);
    if (mark == nullptr)
        return;
    mark->setScale(kClanMarkScale);
    mark->setOpacity(kClanMarkOpacity);
    // The anchor is the middle of the mark's right edge, so the position set below is where the
    // mark ends and it grows to the left, away from the name.
    mark->setAnchorPoint(pf::Float2{1.0f, 0.5f});
    const pf::Float2 anchor = label->getAnchorPoint();
    const pf::Extent2 size = label->getContentSize();
    const pf::Float2 at = label->getPosition();
    // Finds the label's left edge and middle height whatever its anchor is, then leaves a gap of
    // 2. A label 80 wide and 20 high at (0, 0) with anchor (0.5, 0.5) gives (-42, 0); with anchor
    // (0, 0) it gives (-2, 10).
    mark->setPosition(
        pf::Float2{at.x - anchor.x * size.width - 2.0f, at.y + (0.5f - anchor.y) * size.height});
    parent->addChild(mark);
}

// Moves the model and the stored position together so that the two agree. The stored position is
// set even when there is no model yet.
void PlaceModel(UserInfor& user, const pf::Float3& position, const pf::Float3& facing)
{
    if (user.pCharModel != nullptr)
        user.pCharModel->setPosition3D(position);
    user.vPosition = position;
    UtilCharSprite::ApplyRotation(&user, facing);
}

bool SameCell(const UserInfor& a, const UserInfor& b)
{
    return a.usGridCell[0] == b.usGridCell[0] && a.usGridCell[1] == b.usGridCell[1];
}

// Two users who both have no custom team carry equal values but are not mates, hence the first
// test. The cast is needed because a signed -1 and an unsigned 255 are different once both are
// widened to int.
bool IsCustomMate(const UserInfor& me, const UserInfor& user)
{
    return me.cCustomTeam != static_cast<signed char>(kNoCustomTeam) && me.cCustomTeam == user.cCustomTeam;
}

// Battle royale: the users the local player sees are its custom-team mates and those of its own cell.
void RecomputeInSight(const UserInfor& me)
{
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& user)
            {
                if (&user != &me)
                    user.bVisible = IsCustomMate(me, user) || SameCell(me, user);
            });
}

void RefreshFriendRoom(const GameScene& scene)
{
    if (Cloud::MapData::GetMode() != kModeFriendRoom)
        return;
    if (UIFriendModeRoom* room = scene.GetUIFriendModeRoom())
        if (room->isVisible())
            room->UpdateUser();
}

void RecountAlive(const GameScene& scene)
{
    if (!UtilModeCommon::IsBattleRoyal())
        return;
    if (UIBRHUD* hud = scene.GetUIBRHUD())
        if (UIBattleRoyalUserCount* counter = hud->GetUserCount())
            counter->resetBattleRoyalAliveUserCount();
}

// Refreshes team colours and health bars after a team change, so call it once the new teams are
// stored. In free-for-all every user is refreshed and the two arguments are ignored; in the other
// modes only the two given users are, and passing the same user twice is allowed.
void Recolour(GameScene& scene, UserInfor& a, UserInfor& b)
{
    if (Cloud::MapData::GetMode() == kModeFreeForAll)
    {
        if (UserInfoManager* users = Manager::User())
            users->ForEach(
                [&](UserInfor& user)
                {
                    scene.ChangeCharTeamColor(user);
                    scene.ResetHPUI(0, &user);
                });
        return;
    }
    for (UserInfor* user : {&a, &b})
    {
        scene.ChangeCharTeamColor(*user);
        scene.ResetHPUI(0, user);
    }
}

// Sets the opacity on the model node and on its direct children. Nodes deeper down are not
// visited.
void SetModelOpacity(UserInfor& user, std::uint8_t opacity)
{
    if (user.pCharModel == nullptr)
        return;
    user.pCharModel->setOpacity(opacity);
    for (pf::SceneNode* child : user.pCharModel->getChildren())
        if (child != nullptr)
            child->setOpacity(opacity);
}

} // namespace

// Rebuilds the whole user list from one packet. Each user is created as soon as its first fields
// are known, and the later fields are read straight into it. A missing field ends the handler at
// once, so the users read so far stay and the closing steps after the loop are skipped. Opcode 7
// also sets up the local player's camera, weapons, colours and side buttons.
void GameScene::RecvGameUserList(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint8_t count = 0;
    if (!in(count))
        return;
    // Cleared before the users are removed, so that it never points at a deleted user. It stays
    // null if the local player is not in the list.
    UserInfoManager::MyClient = nullptr;
    Cloud::GameData::SetCustomTeamIndex(0);
    ClearUsers();

    const bool battleRoyal = UtilModeCommon::IsBattleRoyal();
    const unsigned char mode = Cloud::MapData::GetMode();
    for (int i = 0; i < count; ++i)
    {
        std::uint32_t seq = 0;
        std::uint8_t kind = 0, team = 0, weaponSlot = 0, hero = 0, country = 0;
        signed char customTeam = 0;
        if (!in(seq) || !in(kind) || !in(team) || !in(customTeam) || !in(weaponSlot))
            return;
        // A player listed twice in one packet replaces its earlier entry. Bots are not checked.
        if (kind == kPlayer && FindUser(seq) != nullptr)
            RemoveGameUserList(seq);
        if (!in(hero) || !in(country))
            return;
        // The hero and kind must be known here, and everything read below needs the object this
        // returns.
        UserInfor* user = AddUser(hero, country, kind, weaponSlot, seq, 0, team, false);
        if (user == nullptr)
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "user list: no player registry");
            return;
        }
        user->cCustomTeam = customTeam;
        const bool player = kind == kPlayer;
        const bool bot = kind == kBot;

        if (player)
        {
            // Only players carry clan data and a medal at this point. For a bot the nickname comes
            // next in the packet.
            if (!in(user->uGuildNo) || !in(user->btGuildMarkVersion) || !in.Text(user->szGuildName) ||
                !in(user->btGuildByte[0]) || !in(user->btGuildByte[1]) || !in(user->btMedal))
                return;
            GuildMgr::getInstance()->CheckMarkVersion(user->uGuildNo, user->btGuildMarkVersion, user);
        }
        if (!in.Text(user->szNickname))
            return;
        ReadNickname(*user);

        // The packet sends the patrol flag, then route index 2, then index 1. Keep this order;
        // RecvBotControlChange fills the same three places.
        if (bot)
        {
            bool patrol = false;
            if (!in(user->uControlUserSeq) || !in(user->btAIAction) || !in(patrol) ||
                !in(user->btAIRoute[2]) || !in(user->btAIRoute[1]))
                return;
            user->btAIRoute[0] = patrol ? 1 : 0;
        }
        if (!in(user->btOrder) || !in(user->uGainExp) || !in(user->uKill2) || !in(user->uDeath2) ||
            !in(user->uAssist2))
            return;
        if (player)
        {
            if (!in(user->uExp))
                return;
            user->btGrade = UtilGrade::GetGrade(user->uExp);
            // Battle royale sends one ready ratio, while the other modes send totals from which
            // UpdateKDA works it out.
            if (battleRoyal)
            {
                if (!in(user->fKillRatio))
                    return;
            }
            else
            {
                if (!in(user->uKill) || !in(user->uDeath) || !in(user->uAssist))
                    return;
                UtilChar::UpdateKDA(*user);
            }
            // Comes after the nickname has been put on the label, because the mark is placed by
            // the label's current width.
            AttachClanMark(*user);
        }
        else if (!in(user->btGrade))
            return;

        if (!in(user->btGrade2) || !in(user->sHP))
            return;
        // A negative health value hides the model; exactly 0 does not.
        if (user->sHP < 0 && user->pCharModel != nullptr)
            user->pCharModel->setVisible(false);
        if (!in(user->sBarrier) || !in(user->btArmorBits))
            return;
        for (int s = 0; s < 2; ++s)
            if (!in(s == 0 ? user->btWeapon1 : user->btWeapon2) || !in(user->btShotCount[s]) ||
                !in(user->btSpareAmmo[s]))
                return;
        if (!in.Array(user->btCostume) || !in.Array(user->btCostumeVariant) || !in(user->btThrow) ||
            !in.Array(user->usThrowCount))
            return;
        // Both calls wait until the weapons and costume have been read, since they dress the user
        // from those fields.
        UpdateChar(user);
        ChangeWeapon(user);

        pf::Float3 position, facing;
        if (!in(position) || !in(facing))
            return;
        PlaceModel(*user, position, facing);
        // The conditional covers the whole line: a bot sends a target point, any other user sends
        // two movement inputs. Reading the wrong form would shift every field after it.
        if (bot ? !in(user->vMoveTarget) : !in(user->fMoveInput[0]) || !in(user->fMoveInput[1]))
            return;
        if (!in(user->vLaunchVelocity) || !in(user->fAirTime) || !in(user->fLaunchValue))
            return;
        const bool mine = IsLocalAccount(*user);
        if (mine)
        {
            // The values were read to keep the cursor right, but the local player does not take
            // over a flight in progress from the server and starts at rest with fresh skill data.
            user->vLaunchVelocity = pf::Float3{};
            user->fAirTime = 0.0f;
            user->fLaunchValue = 0.0f;
            Skill::ResetSkillData();
            CreateSkillCountUI(user->btChar);
        }

        float respawnSeconds = 0.0f;
        if (!in(user->bLaunch) || !in(user->uState))
            return;
        // The server's own marker bit means nothing here.
        user->uState &= ~kStateFromServer;
        // These three fields are in the packet only for a dead or frozen user, so they must be
        // skipped for the others.
        if ((user->uState & kDeadOrFrozen) != 0 &&
            (!in(respawnSeconds) || !in(user->bIceLocked) || !in(user->uKiller)))
            return;
        if ((user->uState & kStateSkill) != 0 && !in(user->vSkillTarget))
            return;
        float skillStart = 0.0f;
        if (!in(skillStart) || !in(user->fServerTimeStamp) || !in(user->bPumping))
            return;
        if (battleRoyal && (!in(user->usGridCell[0]) || !in(user->usGridCell[1])))
            return;

        // Set only after all of this user's fields have arrived, so a packet cut off inside the
        // local player's entry leaves MyClient null.
        if (Common::GetMyClientData()->uUserSeq != 0 && seq == Common::GetMyClientData()->uUserSeq)
        {
            UserInfoManager::MyClient = user;
            UpdateSettingUI();
        }
        const float now = Cloud::GameData::GetGameTime();
        // Moves the skill's start from the server's clock to the local one by keeping its age.
        // With a server stamp of 120, a start of 117 and a local time of 40, the skill began 3
        // seconds ago and the result is 37. A start of 0 is kept, as it means that no skill is
        // running.
        user->fSkillHoldStart = skillStart > 0.0f ? now - (user->fServerTimeStamp - skillStart) : skillStart;
        if (mode == kModeFreeze)
            Mode::Mgr::GetIceBang()->UserAdd(this, *user);
        // The loop tests this copy, so the motions restarted are those the server sent even if
        // OnMotion changes uState on the way.
        const unsigned int bits = user->uState;
        for (unsigned int motion : kRestartOrder)
            if ((bits & motion) != 0)
                OnMotion(user, static_cast<int>(motion));
        OnMotion(user, 0);
        // Set after the motions, and only for a delay above 0. The server sends seconds left,
        // which become a point on the local game clock.
        if (respawnSeconds > 0.0f)
            user->fRespawnTime = now + respawnSeconds;
        if (mode == kModeBottle && user->pCharModel != nullptr)
        {
            if (pf::SceneNode* pump = user->pCharModel->getChildByTag(kTagModelPumpMark))
                pump->setVisible(user->bPumping);
        }
        else if (mode == kModeCapture)
            Mode::Mgr::GetCaptureSarn()->UserAdd(*user, user == UserInfoManager::MyClient);
        ResetHPUI(0, user);
        // Reached only when the whole entry was read and the user's model, motions and health bar
        // are set up.
        user->bLoaded = true;
    }

    UserInfoManager* users = Manager::User();
    UserInfor* me = UserInfoManager::MyClient;
    // MyClient is checked because the list may not have held the local player, and everything in
    // this block works from that user.
    if (opcode == 7 && me != nullptr && users != nullptr)
    {
        const MyClientData& account = *Common::GetMyClientData();
        // The weapon number is used as an index one lower, so it must first pass HasZoomSpeed. The
        // slider takes whole percent: a speed of 0.5 gives 50, and rounding keeps a product such
        // as 28.9999 from becoming 28.
        if (Cloud::CameraData::HasZoomSpeed(me->btWeapon1))
            if (pf::ValueSlider* zoom = Cloud::GUIData::GetZoomSlider())
                zoom->setPercent(
                    static_cast<int>(std::lround(account.fCameraZoomSpeed[me->btWeapon1 - 1] * 100.0f)));
        UtilMap::Camera::ResetNormalCamera(Cloud::MapData::GetMapType());
        AttachCamera(me, true, false);
        if (me->btCurWeaponSlot < 2)
        {
            if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
                for (unsigned char s = 0; s < 2; ++s)
                {
                    const StWeaponData* row = me->pWeaponData[s];
                    // The first slot is updated even without weapon data; the second is left alone
                    // when the user has no second weapon.
                    if (s == 1 && row == nullptr)
                        break;
                    weapons->UpdateWeapon(s, row, me->btShotCount[s], me->btSpareAmmo[s]);
                }
            ChangeWeapon(me);
        }
        // Done again for everyone now that MyClient is known, because users listed before the
        // local player were set up without it.
        users->ForEach(
            [this](UserInfor& user)
            {
                ChangeCharTeamColor(user);
                ResetHPUI(0, &user);
            });
        if (mode == kModeFreeForAll)
            UpdateSimpleRankingUI();
        else if (battleRoyal)
            users->ForEachIf(
                [&](UserInfor& user)
                {
                    // Returns true for the users it passes over and false for the teammate it
                    // hands to SetCustomTeamMember.
                    if (&user == me || !UtilTeam::IsSameTeam(me, &user))
                        return true;
                    SetCustomTeamMember(&user);
                    return false;
                });

        bool enemyBots = false;
        const float now = Cloud::GameData::GetGameTime();
        users->ForEach(
            [&](UserInfor& user)
            {
                // The same rule as in RecomputeInSight, applied here in the walk that also
                // restores running skills.
                if (battleRoyal && &user != me)
                    user.bVisible = IsCustomMate(*me, user) || SameCell(*me, user);
                // A start time of 0 means no skill; early in a match it would otherwise pass as one.
                if (user.btChar == kHeroCloak && user.fSkillHoldStart > 0.0f &&
                    now - user.fSkillHoldStart < CharStatusCalculator::GetSkillHoldingTime(user))
                {
                    SetModelOpacity(user, kCloakOpacity);
                    if (!UtilTeam::IsSameTeam(me, &user) && user.pCharModel != nullptr)
                        user.pCharModel->setVisible(false);
                }
                if (user.btChar == kHeroIron && user.fSkillHoldStart > 0.0f)
                {
                    // The skill takes effect 0.45 seconds after its start and lasts its holding
                    // time from there. With a holding time of 3 seconds it is switched on here for
                    // ages from 0.45 up to, but not including, 3.45. The skill motion that was
                    // restarted above is ended first.
                    const float age = now - user.fSkillHoldStart;
                    if (age >= kIronSkillDelay &&
                        age < CharStatusCalculator::GetSkillHoldingTime(user) + kIronSkillDelay)
                    {
                        OffMotion(&user, static_cast<int>(kStateSkill));
                        Skill::Iron::SetActivation(user, true);
                    }
                }
                if (user.btUserType == kBot && user.btTeam != me->btTeam)
                    enemyBots = true;
            });

        if (pf::SceneNode* sides = getChildByTag(kTagSideSelect))
        {
            for (unsigned char side = 0; side < 2; ++side)
            {
                auto* button = dynamic_cast<pf::Button*>(sides->getChildByTag(side));
                if (button == nullptr)
                    continue;
                // A side can be chosen only if the player is not on it already and a bot stands on
                // another team than the player's. enemyBots is filled by the walk above, so this
                // must come after it.
                button->setEnabled(me->btTeam != side && enemyBots);
                if (auto* figure = dynamic_cast<pf::ModelNode*>(button->getChildByTag(0)))
                {
                    // Copied one by one because UpdateSprite takes ints. Both figures wear the
                    // local player's own hero, weapons and costume, and differ only in the side.
                    int costumes[5];
                    for (int part = 0; part < 5; ++part)
                        costumes[part] = me->btCostume[part];
                    UtilCharSprite::UpdateSprite(figure, side, me->btChar, me->btWeapon1, me->btWeapon2, 0,
                                                 costumes, Cloud::CharData::GetRifleAnimation(),
                                                 UtilCharSprite::RepeatForever, true, 1);
                }
            }
            sides->runAction(
                pf::Sequence::create({pf::Delay::create(kSideSelectSeconds), pf::Hide::create()}));
        }
        MyRotation(pf::Float2{0.0f, 0.0f});
        // With no bomb mode data for the local player there is no one to play as, so the observer
        // camera takes over.
        if (mode == kModeBomb && Cloud::MapData::GetStageType() == kStageBombSpectate &&
            Mode::Mgr::GetBomb()->GetMyClientData() == nullptr)
        {
            ObserverCamera::OnOffObserverHud(*this, false);
            Mode::Mgr::GetBomb()->CallObserverCam(*this);
        }
    }

    RefreshFriendRoom(*this);
    // Only in game state 0, where users are moved to the waiting zone.
    if (battleRoyal && Cloud::GameData::GetGameState() == 0)
    {
        // Duo counts as filled from 4 users and the other battle royale mode from 2. Below that
        // the waited time does not grow.
        const std::size_t needed = mode == kModeBattleRoyalDuo ? 4 : 2;
        if (opcode == 7 && users != nullptr && users->Size() >= needed)
        {
            const float nowSeconds = static_cast<float>(pf::Clock::Get().EngineMillis()) * 0.001f;
            // Adds the time since entering to what was waited before. With 12 seconds waited,
            // entry at 100 and the clock at 130, the new total is 42.
            Cloud::GameData::SetBattleRoyalWaitedTime(Cloud::GameData::GetBattleRoyalWaitedTime() +
                                                      nowSeconds -
                                                      Cloud::GameData::GetBattleRoyalEnteredTime());
        }
        MoveBattleRoyalWaitingZone();
    }
    RecountAlive(*this);
    if (opcode == 7)
        SystemPacketSend::RequestSmokeStateInGame();
}

// Adds one user to a running battle. The fields resemble a list entry but differ in order and
// number: the medal is sent for bots too, and the score fields sit behind a flag. A change to one
// layout must not be copied blindly into the other.
void GameScene::RecvGameUserEnter(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    (void)opcode;
    Reader in(*this, data, length, cursor);
    std::uint32_t seq = 0;
    std::uint8_t kind = 0, team = 0, weaponSlot = 0, hero = 0, country = 0;
    signed char customTeam = 0;
    if (!in(seq) || !in(kind) || !in(team) || !in(customTeam) || !in(weaponSlot) || !in(hero) || !in(country))
        return;
    const unsigned char mode = Cloud::MapData::GetMode();
    if (kind == kPlayer)
        if (UserInfor* old = FindUser(seq))
        {
            // Must come before the removal, because UserExit still works with the old user object.
            Mode::Mgr::GetIceBang()->UserExit(this, *old, mode);
            RemoveGameUserList(seq);
        }
    UserInfor* user = AddUser(hero, country, kind, weaponSlot, seq, 0, team, true);
    if (user == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "user entry: no player registry");
        return;
    }
    if (ObserverCamera::IsObserverCamOn())
        ObserverCamera::CreateObserverCameraUserInfo(*this, user);
    user->cCustomTeam = customTeam;
    const bool player = kind == kPlayer;
    const bool bot = kind == kBot;
    const bool battleRoyal = UtilModeCommon::IsBattleRoyal();

    if (player)
    {
        // The byte is read only to move the cursor on to the medal; its value is not used.
        std::uint8_t unused = 0;
        if (!in(user->uGuildNo) || !in(user->btGuildMarkVersion) || !in.Text(user->szGuildName) ||
            !in(user->btGuildByte[0]) || !in(user->btGuildByte[1]))
            return;
        GuildMgr::getInstance()->CheckMarkVersion(user->uGuildNo, user->btGuildMarkVersion, user);
        if (!in(unused))
            return;
    }
    if (!in(user->btMedal) || !in.Text(user->szNickname))
        return;
    ReadNickname(*user);
    if (bot && !in(user->uControlUserSeq))
        return;
    if (!in(user->btOrder))
        return;
    if (player)
    {
        if (!in(user->uExp))
            return;
        user->btGrade = UtilGrade::GetGrade(user->uExp);
        if (battleRoyal ? !in(user->fKillRatio) : !in(user->uKill) || !in(user->uDeath) || !in(user->uAssist))
            return;
        // The four score fields follow only when this flag is set. Otherwise the user keeps the
        // values it was created with.
        bool counts = false;
        if (!in(counts))
            return;
        if (counts && (!in(user->uGainExp) || !in(user->uKill2) || !in(user->uDeath2) || !in(user->uAssist2)))
            return;
        if (!battleRoyal)
            UtilChar::UpdateKDA(*user);
        AttachClanMark(*user);
    }
    else if (!in(user->btGrade))
        return;

    if (!in(user->btGrade2) || !in(user->sHP) || !in(user->sBarrier))
        return;
    for (int s = 0; s < 2; ++s)
        if (!in(s == 0 ? user->btWeapon1 : user->btWeapon2) || !in(user->btShotCount[s]) ||
            !in(user->btSpareAmmo[s]))
            return;
    if (!in.Array(user->btCostume) || !in.Array(user->btCostumeVariant) || !in(user->btThrow) ||
        !in.Array(user->usThrowCount))
        return;
    UpdateChar(user);
    ChangeCharTeamColor(*user);

    pf::Float3 position, facing;
    if (!in(position) || !in(facing))
        return;
    PlaceModel(*user, position, facing);
    UserInfor* me = UserInfoManager::MyClient;
    if (battleRoyal)
    {
        // Uses the team and custom team stored above, so it has to follow both.
        if (me != nullptr && user != me && UtilTeam::IsSameTeam(me, user))
            SetCustomTeamMember(user);
        if (!in(user->usGridCell[0]) || !in(user->usGridCell[1]))
            return;
        if (me != nullptr && user != me)
            user->bVisible = IsCustomMate(*me, *user) || SameCell(*me, *user);
    }
    const pf::Float3 modelAt = user->pCharModel ? user->pCharModel->getPosition3D() : user->vPosition;
    // The target is the spot where the user stands, with the height set to 0, so a newcomer has
    // nowhere to walk to yet.
    user->vMoveTarget = pf::Float3{modelAt.x, 0.0f, modelAt.z};
    if (mode == kModeFreeze)
        Mode::Mgr::GetIceBang()->UserAdd(this, *user);

    // Kept in a local variable, as it only decides what to read and start here. It is tested again
    // at the end of the handler.
    std::uint32_t bits = 0;
    if (!in(bits))
        return;
    if ((bits & kDeadOrFrozen) != 0)
    {
        float respawnSeconds = 0.0f;
        if (!in(respawnSeconds) || !in(user->bIceLocked) || !in(user->uKiller))
            return;
        if ((bits & kStateFrozen) != 0)
        {
            // Moves the clip running on the ice model on by the time it has left, so that it is at
            // its end before the frozen state starts. A clip of 2 seconds with 0.5 elapsed is
            // stepped by 1.5.
            if (user->pIceModel != nullptr)
                if (auto* action =
                        dynamic_cast<pf::TimedAction*>(user->pIceModel->getActionByTag(kTagMotionClip)))
                    action->step(action->getDuration() - action->getElapsed());
            OnMotion(user, static_cast<int>(kStateFrozen));
        }
        if ((bits & kStateDead) != 0)
            OnMotion(user, static_cast<int>(kStateDead));
        else if (user->uKiller != 0)
            if (pf::Widget* row = GetReservedGameStatus(user->uKiller, user->btOrder))
                if (auto* label = dynamic_cast<pf::Label*>(row->getChildByName("NickNameLabel")))
                    label->setString(user->szNickname);
        // The delay is in seconds from now, so the current game time is added.
        user->fRespawnTime = Cloud::GameData::GetGameTime() + respawnSeconds;
    }

    if (!Cloud::NetData::IsLeagueServer())
    {
        std::string name;
        // The filtered name appears only in this line; the user's stored nickname stays as sent.
        // Without a filter the name is used as it is.
        if (CMobileStringFilter* filter = CMobileStringFilter::GetInstance())
            filter->ExecuteFilter(user->szNickname, name, CMobileStringFilter::FILTER_NAME);
        else
            name = user->szNickname;
        // If the text table has no entry, the line is just the name.
        const char* text = ReferenceManager::Language.GetString(kEntryTextId);
        std::string line =
            Korvanta::Util::String::CutUtf8(UtilLanguage::Format(text ? text : "%s", name), kEntryLineBytes);
        // Up to step 2 of bomb mode the line goes to that mode's own chat, and only for a member
        // of one of its two sides. For anyone else nothing is shown, not even in the normal chat.
        if (mode == kModeBomb && Mode::Mgr::GetBomb()->m_btStep <= 2)
        {
            Mode::Bomb* bomb = Mode::Mgr::GetBomb();
            const bool member =
                bomb->FindMemberData(0, seq) != nullptr || bomb->FindMemberData(1, seq) != nullptr;
            if (member && m_pUIBombMode != nullptr)
                m_pUIBombMode->UpdateChatting(seq, line, 2);
        }
        else
            InputChat(&line[0], nullptr, 2);
    }

    ResetHPUI(0, user);
    user->bLoaded = true;
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->setCameraMask(2);
    RefreshFriendRoom(*this);
    RecountAlive(*this);
    // A bot that enters already frozen should not blink as if it had just respawned. Its spawn
    // time is put 5.1 seconds back: at game time 60 it becomes 54.9.
    if (mode == kModeFreeze && bot && (bits & kStateFrozen) != 0)
    {
        if (user->pCharModel != nullptr)
            user->pCharModel->stopActionByTag(kTagRespawnBlink);
        user->fSpawnTime = Cloud::GameData::GetGameTime() - kUnprotectedSpawnAge;
    }
}

// The user object is needed by the freeze mode steps, so RemoveGameUserList comes after them. The
// room list and the alive count are refreshed only after the removal, so that they no longer
// include the user.
void GameScene::RecvGameUserLeave(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint32_t seq = 0;
    if (!in(seq))
        return;
    const unsigned char mode = Cloud::MapData::GetMode();
    UserInfor* user = FindUser(seq);
    if (mode == kModeFreeze && user != nullptr)
    {
        Mode::IceBang* freeze = Mode::Mgr::GetIceBang();
        freeze->UserExit(this, *user, mode);
        // Clan matches take the user out through UserRemove, and a result of 0 leads to the
        // all-frozen point update with the leaver's team. Other freeze matches only recount who is
        // alive.
        if (GuildMgr::IsPlayingGuildMatch() || Cloud::MapData::GetStageType() == kStageClan)
        {
            if (Mode::IceBang::UserRemove(*user) == 0)
                UpdateIceModePoint(IceModeConfig::POINT_ALL_FROZEN, user->btTeam, nullptr);
        }
        else
            freeze->CalcAliveCount();
    }
    RemoveGameUserList(seq);
    RefreshFriendRoom(*this);
    if (UtilModeCommon::IsBattleRoyal())
    {
        // If the user who left is the one held as custom team member, that place is emptied.
        if (seq != 0 && Cloud::GameData::GetCustomTeamIndex() == seq)
            SetCustomTeamMember(nullptr);
        RecountAlive(*this);
    }
    // Works by sequence number, so it also runs when no user object was found.
    if (mode == kModeBomb)
        Mode::Mgr::GetBomb()->ExitUser(seq);
}

void GameScene::RecvGameChat(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint8_t kind = 0, n = 0;
    char sender[kTextBlock] = {};
    if (!in(kind) || !in.Text(sender) || !in(n))
        return;
    std::string raw(n, '\0');
    if (n > 0 && !in.Bytes(&raw[0], n))
        return;
    // Drops everything from the first zero byte on, so padding sent after the text does not count
    // towards the 60 bytes.
    raw.resize(strnlen(raw.data(), raw.size()));
    // The chat list holds 60 bytes and a zero; a longer line is cut on a character boundary.
    char text[kChatBytes + 1] = {};
    // With 59 plain letters followed by a three-byte character, only the 59 letters are kept. The
    // buffer starts out zeroed and is one byte longer than the limit, so the text is ended without
    // writing a zero.
    const std::string kept = Korvanta::Util::String::CutUtf8(raw, kChatBytes);
    std::memcpy(text, kept.data(), kept.size());
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(sender);
    // Kind 3 shows in the notice strip and in the chat list, not in one instead of the other.
    if (kind == 3)
        ShowNoticeStrip(text, kChatNoticeSeconds);
    InputChat(text, sender, kind);
}

// A player and a bot trade team and order number, then both respawn at the points the server
// chose. Everything is checked before the first swap, so a packet that does not fit changes
// nothing.
void GameScene::RecvUserSwapWithBot(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint32_t botSeq = 0, playerSeq = 0;
    std::uint8_t botPoint = 0, playerPoint = 0;
    if (!in(botSeq) || !in(botPoint) || !in(playerSeq) || !in(playerPoint))
        return;
    UserInfor* bot = FindUser(botSeq);
    UserInfor* player = FindUser(playerSeq);
    if (bot == nullptr || player == nullptr || bot->btUserType != kBot || player->btUserType != kPlayer)
        return;
    std::swap(bot->btTeam, player->btTeam);
    std::swap(bot->btOrder, player->btOrder);
    // Must follow the swaps, as the colours come from the new teams.
    Recolour(*this, *bot, *player);
    ReSpawn(bot, 0, botPoint, 1, false, false, false);
    ReSpawn(player, 0, playerPoint, 1, false, false, false);
    ResetBottle(true);
    // Only a change of the local player's own team calls for this object update.
    if (player == UserInfoManager::MyClient && CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->SetInvisibleObjectByTeamChange(player, false);
}

// Moves the user at one position to another. A player already there trades places with it; if the
// target is free, or is the user's own position, only the moving user changes and respawns.
void GameScene::RecvUserChangePosition(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint8_t from = 0, to = 0, foundPoint = 0, movingPoint = 0;
    if (!in(from) || !in(to) || !in(foundPoint) || !in(movingPoint))
        return;
    UserInfor* moving = FindUserByPosition(from);
    if (moving == nullptr)
        return;
    UserInfor* found = FindUserByPosition(to);
    if (found != nullptr && found != moving)
    {
        // A position held by anyone but a player is not taken over, and the message is dropped
        // with nothing changed.
        if (found->btUserType != kPlayer)
            return;
        std::swap(found->btTeam, moving->btTeam);
        std::swap(found->btOrder, moving->btOrder);
    }
    else
    {
        found = nullptr;
        moving->btOrder = to;
        // The team follows from the position: even numbers belong to team 0 and odd ones to team
        // 1, so position 7 gives team 1.
        moving->btTeam = to & 1;
    }
    Recolour(*this, *moving, found ? *found : *moving);
    if (found != nullptr)
        ReSpawn(found, 0, foundPoint, 1, false, false, false);
    ReSpawn(moving, 0, movingPoint, 1, false, false, false);
    ResetBottle(true);
    if (m_pUIFriendModeRoom != nullptr && m_pUIFriendModeRoom->isVisible())
        m_pUIFriendModeRoom->UpdateUser();
}

// Puts each listed user into one custom team, or out of any team when the byte is 255, and keeps
// the shown member in step. Users already in that team are skipped.
void GameScene::RecvCustomTeamUpdate(int, const char* data, int length, unsigned char, int& cursor)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || !Cloud::GameData::GetIsUseCustomTeam())
        return;
    Reader in(*this, data, length, cursor);
    std::uint8_t teamByte = 0;
    std::int32_t count = 0;
    if (!in(teamByte) || !in(count))
        return;
    const auto team = static_cast<signed char>(teamByte);
    UserInfoManager* users = Manager::User();
    // The count comes from the packet but cannot make the loop run past the data: the first
    // missing number ends the handler, and a negative count runs no rounds.
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::uint32_t seq = 0;
        if (!in(seq))
            return;
        UserInfor* user = FindUser(seq);
        if (user == nullptr || user->cCustomTeam == team)
            continue;
        // Has to be worked out before the new team is stored, or a user who just left would no
        // longer look like a mate.
        const bool wasMate = IsCustomMate(*me, *user);
        user->cCustomTeam = team;
        if (user == me)
        {
            // When the local player changes team, the new partner is looked up among all users,
            // and none is found when the team is 255. If the partner comes later in the same
            // packet, this round shows nobody and the partner's own round, in the last branch
            // below, puts that user in.
            UserInfor* partner = nullptr;
            if (teamByte != kNoCustomTeam && users != nullptr)
                users->ForEach(
                    [&](UserInfor& other)
                    {
                        if (&other != me && other.cCustomTeam == team)
                            partner = &other;
                    });
            SetCustomTeamMember(partner);
        }
        else if (wasMate)
            SetCustomTeamMember(nullptr);
        else if (teamByte != kNoCustomTeam && team == me->cCustomTeam)
            SetCustomTeamMember(user);
    }
    if (UtilModeCommon::IsBattleRoyal() && Cloud::GameData::GetGameState() == 0)
        RecomputeInSight(*me);
}

void GameScene::RecvScoreBoardInfo(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint8_t count = 0;
    if (!in(count))
        return;
    for (int i = 0; i < count; ++i)
    {
        std::uint32_t seq = 0, assists = 0, score = 0;
        // All three fields are read before the user is looked up, so an unknown number is passed
        // over without upsetting the entries after it.
        if (!in(seq) || !in(assists) || !in(score))
            return;
        if (UserInfor* user = FindUser(seq))
        {
            user->uAssist2 = assists;
            user->uScore = score;
        }
    }
    // The board opens only after every entry was read, so it shows the new figures together.
    OpenGameUserInfo();
}

// Hands a bot over to another controlling user along with its current action and route. All fields
// are read first, so a short packet leaves the bot as it was.
void GameScene::RecvBotControlChange(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint32_t botSeq = 0, controller = 0;
    std::uint8_t action = 0, step = 0, route = 0;
    bool patrol = false;
    if (!in(botSeq) || !in(controller) || !in(action) || !in(patrol) || !in(step) || !in(route))
        return;
    UserInfor* bot = FindUser(botSeq);
    if (bot == nullptr || bot->btUserType != kBot)
        return;
    bot->uControlUserSeq = controller;
    bot->btAIAction = action;
    bot->btAIRoute[0] = patrol ? 1 : 0;
    // Stored out of step with the packet: the step goes to index 2 and the route to index 1, as in
    // the user list.
    bot->btAIRoute[2] = step;
    bot->btAIRoute[1] = route;
    KV_WAY_POINT::MapWayPointMgr* waypoints = KV_WAY_POINT::MapWayPointMgr::GetOrCreate();
    // When the map has way points, the last three route entries are marked as unset, and the
    // action loses the bits outside the mask. An action of 0x1B, for example, becomes 0x02.
    if (waypoints != nullptr && waypoints->GetCurrentMapWayPoint() != nullptr)
    {
        for (int i = 3; i < 6; ++i)
            bot->btAIRoute[i] = kNoWayPoint;
        bot->btAIAction &= kBotActionsDroppedWithGraph;
    }
}
