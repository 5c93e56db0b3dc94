// The town's movement and toy messages: other users' walks, stick moves, jumps, jump-stand launches
// and warps relayed by the server, their camera, balloon and pogo-stick rides, and the local player's
// toy purchase.
#include "Town/TownScene.h"

#include "Cloud/CameraData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownPacketReader.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"

#include <cstdint>
#include <string>

namespace
{

constexpr const char* kLogTag = "TownScene";

// The handlers below pass one of these to MoveWalk, which uses it to choose the field layout and
// the way the move is applied.
enum Opcode : unsigned char
{
    kOpMoveTo = 40,
    kOpMoveToDuringJump = 46,
    kOpWarp = 72,
    kOpMove = 103,
    kOpMoveDuringJump = 104,
};

// Each value is a single bit, so it serves both as the motion passed to OnMotion and OffMotion and
// as a mask for uState.
enum Motion : int
{
    kMove = 1,
    kJump = 2,
    kJumpReady = 32,
    kJumpStand = 4096,
};

constexpr TAG_TOY kToyCamera = static_cast<TAG_TOY>(1);
constexpr TAG_TOY kToyBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kToyPogo = static_cast<TAG_TOY>(3);
// Bit 3, the value 8, in a hero's state byte; the other bits must survive when it is set.
constexpr std::uint8_t kPogoOwnedBit = 1u << 3;
// Heroes are numbered from 1 and used directly as indexes into btHeroState, so 1 to 28 are
// accepted.
constexpr unsigned char kLastHero = 28;
constexpr unsigned char kDiamonds = 1;
constexpr int kBoughtMessageMode = 4;
constexpr float kWarpFadeSeconds = 1.0f;
constexpr const char* kRightHandBone = "ch02_Bip001 R Hand";
constexpr const char* kSprayName = "Spray";

enum ToyAction : std::uint8_t
{
    kToyBought = 0,
    kToyCameraMode = 1,
    kToyBalloonRide = 2,
    kToyPogoRide = 3,
};

using Reader = TownPacketReader;

// True when at least one of the given bits is set, not only when all are.
bool Has(const UserInfor& user, unsigned int bits)
{
    return (user.uState & static_cast<unsigned int>(bits)) != 0;
}

// The camera watches this user, and it is not the local player.
bool WatchedOther(const UserInfor& user)
{
    return &user == Cloud::CameraData::GetCameraUserInformation() && &user != UserInfoManager::MyClient;
}

// Null covers three cases: no model, no child under the toy's tag, or a child of another type.
// Callers treat them alike.
TownToyObject* ToyOf(const UserInfor& user, TAG_TOY kind)
{
    if (user.pCharModel == nullptr)
        return nullptr;
    return dynamic_cast<TownToyObject*>(user.pCharModel->getChildByTag(TownScene::kTagToyBase + kind));
}

// The model eases from where it is drawn onto the new place.
void EaseFrom(UserInfor& user, const pf::Float3& from, const pf::Float3& to)
{
    // The offset has to be computed before vPosition changes, because MoveWalk passes vPosition
    // itself as the reference from. Going from x 10 to 12 stores -2, and 12 - 2 is again the old
    // place.
    user.vPosCorrection = from - to;
    user.vPosition = to;
    user.bPosCorrection = true;
}

void Face(UserInfor& user, const pf::Float3& facing)
{
    UtilCharSprite::ApplyRotation(&user, facing.normalized());
}

// The spray hangs on the right hand's bone and is only hidden, so the node remains there for later
// use.
void HideSpray(const UserInfor& user)
{
    if (user.pCharModel == nullptr)
        return;
    pf::SceneNode* hand = user.pCharModel->getAttachNode(kRightHandBone);
    pf::SceneNode* spray = hand != nullptr ? hand->getChildByName(kSprayName) : nullptr;
    if (spray != nullptr && spray->isVisible())
        spray->setVisible(false);
}

// The layout is the user's number, air time and launch flag if airborne, the position, then either
// two stick axes and a facing or a target point. Fields are applied as they are read, so their
// order must match the sender's.
void MoveWalk(TownScene& town, Reader& in, unsigned char opcode)
{
    std::uint32_t seq = 0;
    if (!in(seq))
        return;
    UserInfor* user = town.FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    // Two flags describe the five opcodes. A warp sets neither, so it is read like a grounded move
    // to a target.
    const bool airborne = opcode == kOpMoveToDuringJump || opcode == kOpMoveDuringJump;
    const bool byStick = opcode == kOpMove || opcode == kOpMoveDuringJump;
    if (airborne)
    {
        // The jump is started only if it is not already running, since several messages may arrive
        // during one jump. The air time is read afterwards, so the message's value is the one that
        // stands.
        if (!Has(*user, kJump))
            town.OnMotion(user, kJump, false, 0.0f);
        if (!in(user->fAirTime) || !in(user->bLaunch))
            return;
    }
    else if (Has(*user, kJump))
        town.OffMotion(user, kJump);

    pf::Float3 position;
    if (!in(position))
        return;
    if (byStick)
    {
        pf::Float3 facing;
        if (!in(user->fMoveInput[0]) || !in(user->fMoveInput[1]) || !in(facing))
            return;
        Face(*user, facing);
        // The facing has just changed under a camera that follows this user, so the rotation is
        // run with a zero turn.
        if (WatchedOther(*user))
            town.MyRotation(pf::Float2{0.0f, 0.0f});
    }
    else if (!in(user->vMoveTarget))
        return;

    EaseFrom(*user, user->vPosition, position);
    if (opcode == kOpWarp)
    {
        // A warp must not glide across the map: the easing set just above is cancelled, and the
        // model is put in place at once and faded in from fully transparent.
        user->vPosCorrection = pf::Float3{};
        user->bPosCorrection = false;
        user->pCharModel->setOpacity(0);
        user->pCharModel->runAction(pf::FadeIn::create(kWarpFadeSeconds));
        user->pCharModel->setPosition3D(position);
    }
    else if (byStick)
    {
        // Either axis being nonzero counts as walking; only a stick at exactly zero on both ends
        // the motion.
        if (user->fMoveInput[0] != 0.0f || user->fMoveInput[1] != 0.0f)
            town.OnMotion(user, kMove, false, 0.0f);
        else
            town.OffMotion(user, kMove);
    }
    else
        town.OnMotion(user, kMove, false, 0.0f);
}

// The whole message is read before anything changes, so one that ends early leaves the user
// untouched. Easing starts from the drawn model's position, not from vPosition.
void MoveJump(TownScene& town, Reader& in)
{
    std::uint32_t seq = 0;
    if (!in(seq))
        return;
    UserInfor* user = town.FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    pf::Float3 position, facing;
    if (!in(position) || !in(facing))
        return;
    Face(*user, facing);
    EaseFrom(*user, user->pCharModel->getPosition3D(), position);
    // A balloon rider has a separate jump; everyone else begins with the ready motion, not with
    // the jump itself.
    if (UtilChar::IsToyState(*user, kToyBalloon))
        town.OnMotionBalloonJump(user);
    else
        town.OnMotion(user, kJumpReady, false, 0.0f);
}

// Unlike MoveJump, this applies each field as it arrives, so a message that ends early keeps what
// was already set.
void MoveJumpStand(TownScene& town, Reader& in)
{
    std::uint32_t seq = 0;
    if (!in(seq))
        return;
    UserInfor* user = town.FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    pf::Float3 position, facing;
    if (!in(position))
        return;
    EaseFrom(*user, user->pCharModel->getPosition3D(), position);
    if (!in(facing))
        return;
    Face(*user, facing);
    if (!in(user->vMoveTarget))
        return;
    user->bLaunch = true;
    if (!in(user->vLaunchVelocity))
        return;
    if (pf::SceneNode* dust = user->pSkillEffectNode[UserInfor::kJumpEffectNode])
    {
        dust->setVisible(true);
        dust->setPosition3D(position);
        // The node's user data holds its action. Stopping it first lets the same action run from
        // the beginning when the user launches again.
        if (auto* action = static_cast<pf::Action*>(dust->getUserData()))
        {
            dust->stopAction(action);
            dust->runAction(action);
        }
    }
    // A launch is a normal jump plus the stand's own motion, so both are started.
    town.OnMotion(user, kJump, false, 0.0f);
    town.OnMotion(user, kJumpStand, false, 0.0f);
    // Read after the motions start, so the message's air time and launch value are the ones that
    // remain.
    if (!in(user->fAirTime))
        return;
    in(user->fLaunchValue);
}

// The on flag, user number and action come first, and what follows depends on the action. In a
// purchase the flag means success; for the other actions it switches the toy on or off.
void MoveToy(TownScene& town, Reader& in)
{
    bool on = false;
    std::uint32_t seq = 0;
    if (!in(on) || !in(seq))
        return;
    UserInfor* user = town.FindUser(seq);
    std::uint8_t action = 0;
    if (user == nullptr || !in(action))
        return;
    switch (action)
    {
    case kToyBought:
    {
        // A purchase concerns only the local account, so one that names another user is ignored.
        if (seq != Common::GetMyClientData()->uUserSeq)
            return;
        // The purchase popup closes before the result is looked at, so it goes away on failure
        // too.
        if (TownScene::mediator != nullptr)
            TownScene::mediator->Hide(UITag::Town::UIPopupToyBuy);
        std::int32_t kind = 0;
        if (!in(kind) || kind != kToyPogo)
            return;
        if (!on)
        {
            town.SetMessageOn("", kBoughtMessageMode, true, true, false);
            return;
        }
        const stItemTownToy* row = ReferenceManager::Item.GetTownToyItem(kToyPogo);
        TownToyObject* pogo = ToyOf(*user, kToyPogo);
        // Both the price row and the toy object are needed, and they are checked before ownership
        // or money changes.
        if (row == nullptr || pogo == nullptr)
            return;
        MyClientData& account = *Common::GetMyClientData();
        const unsigned char hero = account.btCurrentChar;
        // The ownership byte of a hero outside the table would be the town number or past the end.
        if (hero < 1 || hero > kLastHero)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "pogo stick bought for current hero %u: ignored",
                                     static_cast<unsigned>(hero));
            return;
        }
        // OR adds the pogo bit and keeps the rest: a state of 5 becomes 13.
        account.btHeroState[hero] |= kPogoOwnedBit;
        pogo->LockIcon(kToyPogo, on);
        // The amount comes from the local item table; the message carries no price.
        Common::MyClient::SpendMoney(kDiamonds, row->m_nPrice);
        return;
    }
    case kToyCameraMode:
    {
        if (ToyOf(*user, kToyCamera) == nullptr)
            return;
        TownToyObject::SetUserInfoVal(kToyCamera, *user, on);
        pf::Float3 side, facing;
        if (!in(side) || !in(facing))
            return;
        // Switching on stores the facing as the toy's forward direction and leaves the body as it
        // is; switching off turns the body to that facing.
        if (on)
            user->vToyForward = facing;
        else
            UtilCharSprite::ApplyRotation(user, facing);
        if (WatchedOther(*user))
            town.MyRotation(pf::Float2{0.0f, 0.0f});
        user->vToySide = side;
        return;
    }
    case kToyBalloonRide:
    {
        if (user->pCharModel == nullptr)
            return;
        // The off message needs no colour, so it is handled before those fields are read.
        if (!on)
        {
            town.OffMotionBalloon(user);
            return;
        }
        std::int32_t red = 0, green = 0, blue = 0, opacity = 0;
        // Each colour part arrives as a 32-bit integer and is narrowed to a byte below, so the
        // expected range is 0 to 255.
        if (!in(red) || !in(green) || !in(blue) || !in(opacity))
            return;
        // Balloon and pogo stick exclude each other: each ride ends the other before it begins.
        if (UtilChar::IsToyState(*user, kToyPogo))
            town.SetOffToyMode(user, kToyPogo);
        town.OnMotionBalloon(user,
                             pf::Rgb8(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                      static_cast<std::uint8_t>(blue)),
                             opacity);
        HideSpray(*user);
        return;
    }
    case kToyPogoRide:
        if (ToyOf(*user, kToyPogo) == nullptr)
            return;
        if (UtilChar::IsToyState(*user, kToyBalloon))
            town.OffMotionBalloon(user);
        // The toy's state is updated before the matching idle or off motion is started.
        TownToyObject::SetUserInfoVal(kToyPogo, *user, on);
        if (on)
            town.OnMotionPogoIdle(user);
        else
            town.SetOffMotionPogo(user);
        HideSpray(*user);
        return;
    default:
        return;
    }
}

} // namespace

// This and the four handlers after it differ only in the opcode they pass; the reading and the
// movement rules are shared in MoveWalk.
void TownScene::RecvMoveTo(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    MoveWalk(*this, in, kOpMoveTo);
}

void TownScene::RecvMoveToDuringJump(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    MoveWalk(*this, in, kOpMoveToDuringJump);
}

void TownScene::RecvWarp(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    MoveWalk(*this, in, kOpWarp);
}

void TownScene::RecvMove(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    MoveWalk(*this, in, kOpMove);
}

void TownScene::RecvMoveDuringJump(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    MoveWalk(*this, in, kOpMoveDuringJump);
}

void TownScene::RecvJump(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    MoveJump(*this, in);
}

void TownScene::RecvJumpStand(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    MoveJumpStand(*this, in);
}

void TownScene::RecvToy(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    MoveToy(*this, in);
}
