// The town's roster messages: who is in the town (the user lists, one user entering or leaving), the
// figures of players gone to a match, nickname changes, deaths counted, slot changes and the score list.
#include "Town/TownScene.h"

#include "Clan/GuildMgr.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/InteractionSystem.h"
#include "Town/CCharDummy.h"
#include "Town/TownPacketReader.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace
{

constexpr const char* kLogTag = "TownScene";

constexpr int kTextBlock = 37;
constexpr unsigned char kPlayerKind = 1;
constexpr unsigned char kLastHero = 28;
constexpr unsigned char kStageFriendMatch = 1;
constexpr unsigned char kDeathCounted = 7;
constexpr int kStatisticDeaths = 1;
constexpr std::uint16_t kWorldCamera = 2;
constexpr int kTagMotionAction = 2000;
constexpr int kTagFollowingPart = 0;
constexpr int kNicknameRefusedText = 71;
const pf::Rect2 kNicknameRefusedIcon{452, 273, 52, 52};
constexpr float kDegreesToRadians = 0.017453292f;

// The toy values serve twice: as bit numbers in btToyBits, where the balloon's 2 means mask 4, and
// as offsets from kTagToyBase when the model's child is looked up.
constexpr TAG_TOY kToyCamera = static_cast<TAG_TOY>(1);
constexpr TAG_TOY kToyBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kToyPogo = static_cast<TAG_TOY>(3);
constexpr unsigned char kClipToy = 27;

// One bit each, so a state can hold several at once: 18 is kJump with kDead. The list code splits
// the state and passes OnMotion one bit at a time.
enum Motion : unsigned int
{
    kMove = 1,
    kJump = 2,
    kShot = 8,
    kDead = 16,
    kJumpReady = 32,
    kReload = 64,
    kThrow = 128,
    kSkill = 256,
    kEquip = 512,
    kCasting = 1024,
    kIceLock = 8192,
};
// The order in which a listed user's motions are entered.
constexpr unsigned int kListMotionOrder[] = {kJump,   kMove,  kShot,  kIceLock, kDead,   kJumpReady,
                                             kReload, kThrow, kSkill, kEquip,   kCasting};

using Reader = TownPacketReader;

bool IsAccount(unsigned int userSeq)
{
    return userSeq == Common::GetMyClientData()->uUserSeq;
}

// Gives null for a user without a model, for a model without a child of that tag and for a child
// of another type, so callers test the result.
TownToyObject* ToyOf(const UserInfor& user, TAG_TOY kind)
{
    if (user.pCharModel == nullptr)
        return nullptr;
    return dynamic_cast<TownToyObject*>(user.pCharModel->getChildByTag(TownScene::kTagToyBase + kind));
}

void Place(UserInfor& user, const pf::Float3& position)
{
    // The record takes the position even when there is no model to move.
    user.vPosition = position;
    if (user.pCharModel != nullptr)
        user.pCharModel->setPosition3D(position);
}

// The balloon look packs red, green, blue and opacity from the high byte down.
pf::Rgb8 BalloonColour(std::uint32_t look)
{
    // A look of 0xFF804020 gives red 255, green 128 and blue 64. The low byte, here 32, is left
    // out and goes to SetBalloonInfo separately.
    return pf::Rgb8(static_cast<std::uint8_t>(look >> 24), static_cast<std::uint8_t>(look >> 16),
                    static_cast<std::uint8_t>(look >> 8));
}

void CheckClanMark(UserInfor& user)
{
    if (GuildMgr* clans = GuildMgr::getInstance())
        clans->CheckMarkVersion(user.uGuildNo, user.btGuildMarkVersion, &user);
}

bool ReadGear(Reader& in, UserInfor& user)
{
    // On the wire each weapon is followed by its own shot count and spare ammo, then the second
    // weapon the same way. The weapons are two separate fields while their counts are arrays,
    // hence the choice by s.
    for (int s = 0; s < 2; ++s)
        if (!in(s == 0 ? user.btWeapon1 : user.btWeapon2) || !in(user.btShotCount[s]) ||
            !in(user.btSpareAmmo[s]))
            return false;
    return in.Array(user.btCostume) && in.Array(user.btCostumeVariant) && in(user.btThrow) &&
           in.Array(user.usThrowCount);
}

// The running action of that tag, stepped by dt (its first call starts it).
void StepAction(pf::SceneNode* node, float dt)
{
    if (node == nullptr)
        return;
    // Other actions on the node are left alone, and a node without an action of this tag is
    // skipped.
    if (pf::Action* action = node->getActionByTag(kTagMotionAction))
        action->step(dt);
}

// RosterUserList treats the two early ends differently: Short abandons the message at once, while
// Balloonless stops the reading but still lets the camera steps run.
enum class RecordEnd
{
    Read,       // the record was read whole
    Short,      // the message ended inside it
    Balloonless // a balloon rider without the balloon: the list ends
};

// One record of the user lists 4 and 7.
RecordEnd ReadListedUser(TownScene& town, Reader& in)
{
    // Reads one user in wire order and applies the parts as they come. Every field has to be
    // consumed, even one the town does not need, or the next record would start at the wrong byte.
    std::uint32_t seq = 0;
    std::uint8_t kind = 0, team = 0, unused = 0, hero = 0, country = 0;
    signed char customTeam = 0;
    if (!in(seq) || !in(kind) || !in(team) || !in(customTeam) || !in(unused) || !in(hero) || !in(country))
        return RecordEnd::Short;
    // Matters when one message names a player twice: the later record replaces the earlier. Users
    // of another kind are not checked here, whereas RosterUserEnter checks them all.
    if (kind == kPlayerKind && town.FindUser(seq) != nullptr)
        town.RemoveGameUserList(seq);
    UserInfor* user = town.AddUser(hero, country, kind, 0, seq, 0, team, false);
    if (user == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "user list: no user registry");
        // Reported as Short so that the caller stops, because the rest of this record stays
        // unread.
        return RecordEnd::Short;
    }
    user->cCustomTeam = customTeam;

    if (!in(user->uGuildNo) || !in(user->btGuildMarkVersion) || !in.Text(user->szGuildName) ||
        !in(user->btGuildByte[0]) || !in(user->btGuildByte[1]) || !in(user->btMedal))
        return RecordEnd::Short;
    CheckClanMark(*user);
    if (!in.Text(user->szNickname))
        return RecordEnd::Short;
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(user->szNickname);

    if (!in(user->btOrder) || !in(user->uGainExp) || !in(user->uKill2) || !in(user->uDeath2) ||
        !in(user->uAssist2) || !in(user->uExp))
        return RecordEnd::Short;
    // The grade is derived from the experience just read; btGrade2 further down comes from the
    // message itself.
    user->btGrade = UtilGrade::GetGrade(user->uExp);
    if (!in(user->uKill) || !in(user->uDeath) || !in(user->uAssist))
        return RecordEnd::Short;
    UtilChar::UpdateKDA(*user);
    // The account's own name label is not refreshed here; RosterUserEnter does so for whoever
    // enters.
    if (!IsAccount(seq))
        town.RefreshNickName(user);

    if (!in(user->btGrade2) || !in(user->sHP) || !in(user->sBarrier))
        return RecordEnd::Short;
    // Only a negative value hides the model; at 0 it stays visible.
    if (user->sHP < 0 && user->pCharModel != nullptr)
        user->pCharModel->setVisible(false);
    if (!in(user->btArmorBits) || !ReadGear(in, *user))
        return RecordEnd::Short;
    town.UpdateChar(user);

    pf::Float3 position, facing;
    if (!in(position))
        return RecordEnd::Short;
    Place(*user, position);
    if (!in(facing))
        return RecordEnd::Short;
    UtilCharSprite::ApplyRotation(user, facing);

    if (!in(user->fMoveInput[0]) || !in(user->fMoveInput[1]) || !in(user->vLaunchVelocity) ||
        !in(user->fAirTime) || !in(user->fLaunchValue))
        return RecordEnd::Short;
    // The launch values had to be read to stay in step with the message, but the account's own
    // figure starts without them.
    if (user == UserInfoManager::MyClient)
    {
        user->vLaunchVelocity = pf::Float3{};
        user->fLaunchValue = 0.0f;
        user->fAirTime = 0.0f;
    }

    // The first motion float is a skill start the battle converts; nothing in the town uses it, and
    // the record's own skill start is read by the user step.
    float skillStart = 0.0f;
    if (!in(user->bLaunch) || !in(user->uState) || !in(skillStart) || !in(user->fServerTimeStamp) ||
        !in(user->bPumping) || !in(user->btToyBits))
        return RecordEnd::Short;

    // The bits as they were sent. The loop hands the user to calls that may change btToyBits, so
    // the copy decides which toys the message carries.
    const unsigned char toys = user->btToyBits;
    // Only the balloon has data of its own in the message. The camera bit needs no work here, and
    // the pogo comes last, so its break skips no other toy.
    for (TAG_TOY kind : {kToyCamera, kToyBalloon, kToyPogo})
    {
        if (user->btToyBits == 0)
            break;
        if ((toys & (1u << kind)) == 0)
            continue;
        if (kind == kToyBalloon)
        {
            // Read whenever the balloon bit is set, even if the model has no balloon, since the
            // four bytes are in the message either way.
            std::uint32_t look = 0;
            if (!in(look))
                return RecordEnd::Short;
            if (TownToyObject* balloon = ToyOf(*user, kToyBalloon))
            {
                balloon->SetVisibleMesh(true);
                TownToyObject::SetUserInfoVal(kToyBalloon, *user, true);
                balloon->SetBalloonInfo(BalloonColour(look), static_cast<float>(look & 0xFFu));
            }
        }
        else if (kind == kToyPogo)
        {
            if (ToyOf(*user, kToyPogo) == nullptr)
                break;
            TownToyObject::SetUserInfoVal(kToyPogo, *user, true);
            town.OnMotionPogoIdle(user);
        }
    }

    // Copied before the loop because OnMotion receives the user and may change uState while the
    // bits are still being walked.
    const unsigned int state = user->uState;
    for (unsigned int motion : kListMotionOrder)
        if ((state & motion) != 0)
            town.OnMotion(user, static_cast<int>(motion), false, 0.0f);
    // Motion 0 closes the series: for a state of 3 the calls are kJump, kMove and then 0.
    town.OnMotion(user, 0, false, 0.0f);

    if ((toys & (1u << kToyBalloon)) != 0)
    {
        TownToyObject* balloon = ToyOf(*user, kToyBalloon);
        // The record has been read to its end, but the user is left without bLoaded and no further
        // record is read.
        if (balloon == nullptr)
            return RecordEnd::Balloonless;
        UtilCharSprite::UpdateAnimation(user->pCharModel, Cloud::CharData::GetCharacterAnimation(kClipToy, 0),
                                        UtilCharSprite::RepeatForever, kTagMotionAction, true, balloon);
    }
    // Set last, so the flag stands only on users whose record was read and applied whole.
    user->bLoaded = true;
    return RecordEnd::Read;
}

void RosterUserList(TownScene& town, Reader& in, unsigned char opcode)
{
    std::uint8_t count = 0;
    if (!in(count))
        return;
    // Dropped before the users are cleared, so that MyClient does not go on pointing at a removed
    // record.
    UserInfoManager::MyClient = nullptr;
    Cloud::GameData::SetCustomTeamIndex(0);
    town.ClearUsers();
    for (int i = 0; i < count; ++i)
    {
        const RecordEnd end = ReadListedUser(town, in);
        // Users added so far stay, and the camera is not touched.
        if (end == RecordEnd::Short)
            return;
        if (end == RecordEnd::Balloonless)
            break;
    }
    // Message 4 refreshes the list and leaves the camera alone; 7 goes on to reset it.
    if (opcode != 7)
        return;
    UtilMap::Camera::ResetNormalCamera(TownScene::kMapSlot);
    // Has to wait until the list is read, because MyClient was set to null before it.
    town.AttachCamera(UserInfoManager::MyClient, true, false);
    town.MyRotation(pf::Float2{0.0f, 0.0f});
}

void RosterUserEnter(TownScene& town, Reader& in)
{
    // The layout is close to a list record but not the same: there is a second unused byte, the
    // match counters are optional, and armour bits, launch values and toys do not appear. A change
    // to one reader does not carry over to the other.
    std::uint32_t seq = 0;
    std::uint8_t kind = 0, team = 0, unused = 0, hero = 0, country = 0;
    signed char customTeam = 0;
    if (!in(seq) || !in(kind) || !in(team) || !in(customTeam) || !in(unused) || !in(hero) || !in(country))
        return;
    // A user who is already known is removed first, so one sequence number does not stand for two
    // users.
    if (town.FindUser(seq) != nullptr)
        town.RemoveGameUserList(seq);
    UserInfor* user = town.AddUser(hero, country, kind, 0, seq, 0, team, true);
    if (user == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "user enter: no user registry");
        return;
    }
    user->cCustomTeam = customTeam;

    if (!in(user->uGuildNo) || !in(user->btGuildMarkVersion) || !in.Text(user->szGuildName) ||
        !in(user->btGuildByte[0]) || !in(user->btGuildByte[1]))
        return;
    CheckClanMark(*user);
    // unused is read again only to step over the byte in front of the medal.
    if (!in(unused) || !in(user->btMedal) || !in.Text(user->szNickname))
        return;
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(user->szNickname);
    town.RefreshNickName(user);

    if (!in(user->btOrder) || !in(user->uExp))
        return;
    user->btGrade = UtilGrade::GetGrade(user->uExp);
    if (!in(user->uKill) || !in(user->uDeath) || !in(user->uAssist))
        return;
    UtilChar::UpdateKDA(*user);
    bool matchCounters = false;
    if (!in(matchCounters))
        return;
    // The four counters are in the message only when the flag is set; without it the && stops
    // before a read is tried, and the user's values stay as they are.
    if (matchCounters &&
        (!in(user->uGainExp) || !in(user->uKill2) || !in(user->uDeath2) || !in(user->uAssist2)))
        return;

    if (!in(user->btGrade2) || !in(user->sHP) || !in(user->sBarrier) || !ReadGear(in, *user))
        return;
    town.UpdateChar(user);

    pf::Float3 position, facing;
    if (!in(position))
        return;
    Place(*user, position);
    if (!in(facing))
        return;
    UtilCharSprite::ApplyRotation(user, facing);
    if (user->pCharModel != nullptr)
    {
        const pf::Float3 at = user->pCharModel->getPosition3D();
        // The move target starts right under the figure: one standing at (3, 1.5, 8) gets (3, 0,
        // 8).
        user->vMoveTarget = pf::Float3{at.x, 0.0f, at.z};
    }

    // The state bits only choose what follows; the record keeps its own.
    std::uint32_t state = 0;
    if (!in(state))
        return;
    // Delay, ice flag and killer follow only for a dead or frozen user; for others the message is
    // finished here.
    if ((state & (kDead | kIceLock)) != 0)
    {
        float delay = 0.0f;
        if (!in(delay) || !in(user->bIceLocked) || !in(user->uKiller))
            return;
        // A NaN would spread into fRespawnTime, and no < or > test against that would ever hold;
        // an infinite delay would never run out. Zero replaces both.
        if (!std::isfinite(delay))
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "user enter: respawn delay not finite");
            delay = 0.0f;
        }
        if ((state & kIceLock) != 0)
        {
            // The order matters: motion 0 sets the idle clip going, the steps below move it to the
            // wanted frame, and only then is the ice lock entered.
            town.OnMotion(user, 0, false, 0.0f);
            pf::SceneNode* part =
                user->pCharModel != nullptr ? user->pCharModel->getChildByTag(kTagFollowingPart) : nullptr;
            // Becomes null when the child is missing or is no model; StepAction accepts that.
            auto* partModel = dynamic_cast<pf::ModelNode*>(part);
            // The frozen pose is the idle clip's first frames.
            for (float dt : {0.0f, 0.001f, 0.015f})
            {
                StepAction(user->pCharModel, dt);
                StepAction(partModel, dt);
            }
            town.OnMotion(user, static_cast<int>(kIceLock), false, 0.0f);
        }
        // Turns the remaining delay into a point on the game clock: 5 seconds left at game time
        // 120 gives 125.
        user->fRespawnTime = Cloud::GameData::GetGameTime() + delay;
    }
    user->bLoaded = true;
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->setCameraMask(kWorldCamera, true);
}

void RosterAddDummy(TownScene& town, Reader& in)
{
    std::uint32_t seq = 0, clan = 0, master = 0;
    char nickname[kTextBlock] = {};
    std::uint8_t hero = 0, colour = 0, country = 0;
    pf::Float3 position, degrees;
    std::uint8_t costumes[5] = {}, unused[5] = {};
    // The whole message is read before anything is built, so a cut one leaves no half-made figure.
    if (!in(seq) || !in.Text(nickname) || !in(hero) || !in(colour) || !in(position) || !in.Raw(degrees) ||
        !in.Array(costumes) || !in.Array(unused) || !in(clan) || !in(country) || !in(master))
        return;
    if (!std::isfinite(degrees.x) || !std::isfinite(degrees.y) || !std::isfinite(degrees.z))
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "dummy: facing not finite");
        return;
    }
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(nickname);
    // A repeated message builds no new figure, but the interaction target is still moved to the
    // one that stands there.
    if (CCharDummy* recorded = town.FindDummy(seq))
    {
        // Nothing could remove a second figure: the recorded one stands for the player.
        pf::SysLog::Get().Printf(pf::LogPriority::Info, kLogTag, "dummy %u already stands", seq);
        InteractionSystem::ReplaceTargetFromUserTo(*recorded);
        return;
    }
    CCharDummy* dummy = CCharDummy::Create(Cloud::MapData::GetLayer());
    if (dummy == nullptr)
        return;
    // The message gives degrees and the figure wants radians: 90 becomes about 1.571.
    const pf::Float3 facing = degrees * kDegreesToRadians;
    CharDummyInfo look;
    look.byHero = hero;
    // The five costume bytes come in the order head, body, back, helmet, hair.
    look.byHead = costumes[0];
    look.byBody = costumes[1];
    look.byBack = costumes[2];
    look.byHelmet = costumes[3];
    look.byHair = costumes[4];
    dummy->SetDummyInfo(std::move(look));
    TownDummyInfo info;
    info.strNickName = nickname;
    info.vPosition = position;
    info.vRotation = facing;
    info.uClanMark = clan;
    info.uFMasterSeq = master;
    info.byCountry = country;
    info.byColor = colour;
    dummy->SetTownDummyInfo(std::move(info));
    dummy->SetUpTownDummy();
    dummy->SetOwnerUserSeq(seq);
    dummy->SetUserSeq(seq);
    UtilCharSprite::ApplyRotation(dummy->GetSprite3D(), facing);
    // Entered under the same number the user had, which is how RosterRemoveDummy finds the figure
    // to delete and how a repeated add is noticed.
    town.GetDummyMap()[seq] = dummy;
    InteractionSystem::ReplaceTargetFromUserTo(*dummy);
}

void RosterRemoveDummy(TownScene& town, Reader& in)
{
    std::uint32_t seq = 0;
    if (!in(seq))
        return;
    auto& dummies = town.GetDummyMap();
    const auto found = dummies.find(seq);
    if (found == dummies.end())
        return;
    if (CCharDummy* dummy = found->second)
    {
        // The interaction system is told while the sprite still exists; after the release and
        // delete the pointer could no longer be passed on.
        InteractionSystem::OnFigureModelGone(dummy->GetSprite3D());
        dummy->Release();
        delete dummy;
    }
    // Erased even when the entry holds null, so the number is free for a new figure.
    dummies.erase(found);
    // If the player is already back in the town, an interaction with the figure carries on with
    // the user.
    if (UserInfor* user = town.FindUser(seq))
        InteractionSystem::ReplaceTargetFromDummyTo(*user);
}

void RosterUserLeave(TownScene& town, Reader& in)
{
    std::uint32_t seq = 0;
    if (in(seq))
        town.RemoveGameUserList(seq);
}

void RosterNicknameChanged(TownScene& town, Reader& in)
{
    std::uint32_t seq = 0;
    std::uint8_t result = 0;
    if (!in(seq) || !in(result))
        return;
    // Zero means the change was refused: an alert opens and no name is changed.
    if (result == 0)
    {
        if (AlertPopupUI* alert = AlertPopupUI::OpenAlertPopup(
                &town, ReferenceManager::Language.GetString(kNicknameRefusedText), nullptr, 0))
            alert->SetIconRect(kNicknameRefusedIcon);
        return;
    }
    UserInfor* user = town.FindUser(seq);
    // The new name goes straight into the user's record, so the user has to be found before the
    // text is read.
    if (user == nullptr || !in.Text(user->szNickname))
        return;
    // The label hangs two levels below the model. If a link of that chain is missing, the record
    // still holds the new name and only the drawing is skipped.
    if (user->pCharModel != nullptr)
        if (pf::SceneNode* plate = user->pCharModel->getChildByTag(TownScene::kTagNamePlate))
            if (auto* label = dynamic_cast<pf::Label*>(plate->getChildByTag(TownScene::kTagNameLabel)))
                label->setString(user->szNickname);
    if (InteractionSystem::IsOnInteractionWith(seq) && TownScene::mediator != nullptr)
        UIEvent::Notify(&town, TownScene::mediator, TownInteractionEvent::RefreshTargetName, {});
}

void RosterUserDead(TownScene& town, Reader& in)
{
    std::uint8_t kind = 0;
    std::uint32_t seq = 0;
    bool counted = false;
    if (!in(kind) || !in(seq) || !in(counted))
        return;
    UserInfor* user = town.FindUser(seq);
    // Only kind 7 with the counted flag set changes the figures, and only for a user who is in the
    // town.
    if (kind != kDeathCounted || user == nullptr || !counted)
        return;
    ++user->uDeath;
    // uDeath2 is one of the counters that RosterUserEnter reads only when the message says they
    // are present; both must rise before UpdateKDA runs.
    ++user->uDeath2;
    UtilChar::UpdateKDA(*user);
    // What follows is the account's own record, so other players' deaths end here, as do deaths in
    // a friend match.
    if (user != UserInfoManager::MyClient || Cloud::MapData::GetStageType() == kStageFriendMatch)
        return;
    MyClientData& account = *Common::GetMyClientData();
    const unsigned char hero = account.btCurrentChar;
    // Heroes count from 1 and stRecord from 0, so hero 28 uses index 27. A current hero of 0 would
    // give index -1.
    if (hero < 1 || hero > kLastHero)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "death not counted: current hero %u",
                                 static_cast<unsigned>(hero));
        return;
    }
    ++account.stRecord[hero - 1].uStatistic[kStatisticDeaths];
}

void RosterChangeSlot(TownScene& town, Reader& in)
{
    std::uint8_t slotA = 0, slotB = 0, spawnB = 0, spawnA = 0;
    // The spawn points arrive in reverse order, B before A; swapping the reads would send both
    // users to the wrong place.
    if (!in(slotA) || !in(slotB) || !in(spawnB) || !in(spawnA))
        return;
    UserInfor* a = town.FindUserByPosition(slotA);
    // An empty slot A has no user to move.
    if (a == nullptr)
        return;
    UserInfor* b = town.FindUserByPosition(slotB);
    if (b != nullptr)
    {
        // A slot B held by something other than a player cannot be swapped, and nothing has been
        // changed yet at this point.
        if (b->btUserType != kPlayerKind)
            return;
        // Team and order change hands before either ReSpawn, so both calls work with the new
        // values.
        std::swap(a->btTeam, b->btTeam);
        std::swap(a->btOrder, b->btOrder);
        town.ReSpawn(b, 0, spawnB, 0, false, false, false);
        town.ReSpawn(a, 0, spawnA, 0, false, false, false);
        return;
    }
    a->btOrder = slotB;
    // With slot B empty, user A just moves there and the team follows from parity: slot 4 gives
    // team 0, slot 5 team 1. spawnB is not used in this case.
    a->btTeam = static_cast<unsigned char>(slotB % 2);
    town.ReSpawn(a, 0, spawnA, 0, false, false, false);
}

void RosterScoreList(TownScene& town, Reader& in)
{
    std::uint8_t count = 0;
    if (!in(count))
        return;
    for (int i = 0; i < count; ++i)
    {
        std::uint32_t seq = 0, assists = 0, second = 0;
        // All three values are read before the user is looked up, so an unknown number does not
        // shift the records after it. On a short message the users already updated keep their new
        // figures.
        if (!in(seq) || !in(assists) || !in(second))
            return;
        if (UserInfor* user = town.FindUser(seq))
        {
            user->uAssist2 = assists;
            user->uScore = second;
        }
    }
}

void RosterUserPosition(Reader& in)
{
    // Both fields are read and dropped; no user is moved.
    std::uint32_t seq = 0;
    pf::Float3 point;
    if (in(seq))
        in.Raw(point);
}

void RosterUserCheck(Reader& in)
{
    // Reads the number and does nothing with it.
    std::uint32_t seq = 0;
    in(seq);
}

} // namespace

void TownScene::RecvTownUserList(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    // The 4 keeps RosterUserList from touching the camera; RecvEnterTownUserList passes 7 to have
    // it reset and attached.
    RosterUserList(*this, in, 4);
}

void TownScene::RecvEnterTownUserList(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterUserList(*this, in, 7);
}

void TownScene::RecvTownUserEnter(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterUserEnter(*this, in);
}

void TownScene::RecvAddDummy(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterAddDummy(*this, in);
}

void TownScene::RecvRemoveDummy(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterRemoveDummy(*this, in);
}

void TownScene::RecvUserNicknameChanged(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterNicknameChanged(*this, in);
}

void TownScene::RecvUserDead(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterUserDead(*this, in);
}

void TownScene::RecvTownUserLeave(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterUserLeave(*this, in);
}

void TownScene::RecvChangeSlot(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterChangeSlot(*this, in);
}

void TownScene::RecvUserScoreList(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterScoreList(*this, in);
}

void TownScene::RecvUserPosition(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterUserPosition(in);
}

void TownScene::RecvUserCheck(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    RosterUserCheck(in);
}
