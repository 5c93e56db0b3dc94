// The battle's movement, motion and skill messages of the other clients' users.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/VivellyObject.h"
#include "Map/UtilMap.h"
#include "Map/VillageGridMgr.h"
#include "Reference/ItemData.h"
#include "Social/Communication.h"
#include "System/CharStatusCalculator.h"
#include "System/ObserverCamera.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

namespace
{

constexpr const char* kLogTag = "GameScene";

// RecvUserMovement serves all six of these, and the opcode decides which fields follow the
// sequence number. 40 has no branch of its own there and takes the plain path: a position, then a
// move target.
enum Opcode : unsigned char
{
    kOpUserMove = 40,
    kOpUserJumpMove = 46,
    kOpUserAppear = 72,
    kOpUserMoveInput = 103,
    kOpUserJumpMoveInput = 104,
    kOpUserTeleport = 119,
};

// Each value is a single bit, so one mask can test several motions at once against uState, and the
// values must stay powers of two. They are also what OnMotion and OffMotion are given.
enum Motion : int
{
    kMove = 1,
    kJump = 2,
    kShot = 8,
    kJumpReady = 32,
    kReload = 64,
    kSkill = 256,
    kCasting = 1024,
    kJumpPad = 4096,
    kCharge = 16384,
};
// Two bits, 16 and 8192. Has accepts a partial match, so either one alone is enough to keep
// RecvUserReloadStart from starting a reload.
constexpr unsigned int kDeadOrFrozen = 8208;

// Compared with btChar in RecvSkillOnOff, where the hero decides how many fields the skill message
// carries and whether the cooldown restarts here.
constexpr unsigned char kHeroLauncher = 7;
constexpr unsigned char kHeroTank = 23;
constexpr unsigned char kHeroBebe = 27;
// The tank among the placed-object ids (kinds 1, 3, 4, 6, 8, 9, 10).
constexpr int kPlacedTank = 5;
// Below this shoot delay the shot clip loops and must be ended by the message.
constexpr float kLoopingShotDelay = 0.2f;
constexpr float kAppearFadeSeconds = 1.0f;

// Children of the emoticon balloon (model child 20).
constexpr int kTagEmoticonPicture = 1;
constexpr int kTagEmoticonBackground = 2;
// Shared by the picture and the background, so both parts of the balloon run out together although
// they start at different opacities.
constexpr float kEmoticonFadeSeconds = 3.0f;
// Out of 255, so the background starts a little see-through while the picture starts fully opaque.
constexpr std::uint8_t kEmoticonBackgroundOpacity = 200;

// The byte after the sequence number in RecvCommunicationMotion. Its two following bytes are read
// for every kind, and a spray alone carries more data after them.
enum CommunicationKind : std::uint8_t
{
    kEmoticon = 0,
    kCommunicationMotion = 1,
    kSpray = 2,
};

// True when the three floats did not fit (the reader has reported it) or name no point on a map
// (logged); out is then untouched and the message ends there, as a short one does.
bool ShortVector(PacketReceiver& reader, pf::Float3& out, const char* data, int& cursor, int length,
                 unsigned char opcode)
{
    pf::Float3 v;
    // The order is the order on the wire, and the short circuit matters: the position test runs
    // only once all three floats have arrived. Facings, targets and velocities read through here
    // pass the same test as positions.
    if (reader.GetDataFromPacket(v.x, data, cursor, length) ||
        reader.GetDataFromPacket(v.y, data, cursor, length) ||
        reader.GetDataFromPacket(v.z, data, cursor, length) || !UtilMap::AcceptPacketPosition(v, opcode))
        return true;
    out = v;
    return false;
}

// The model closes in on the point over the next steps: the drawn offset starts where the model stands.
void GlideTo(UserInfor& user, const pf::Float3& point)
{
    // Taken before vPosition is overwritten, because a user without a model glides from the old
    // vPosition.
    const pf::Float3 model = user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
    // With the model at x = 10 and the point at x = 12 the correction is -2, so point plus
    // correction is still 10 and the model does not jump when the position changes.
    user.vPosCorrection = model - point;
    user.vPosition = point;
    user.bPosCorrection = true;
}

// Drops a glide in progress as well as setting the point; a leftover correction would keep the
// drawn model away from it. The model itself is not moved here, so a caller that needs it there at
// once must do that, as the appear and teleport branch does.
void GlideStop(UserInfor& user, const pf::Float3& point)
{
    user.vPosCorrection = pf::Float3{};
    user.vPosition = point;
    user.bPosCorrection = false;
}

// True when at least one of the bits is set, not only when all of them are.
bool Has(const UserInfor& user, unsigned int bits)
{
    return (user.uState & bits) != 0;
}

bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Outside the interest grid every user is moved; inside it only those in sight.
bool InSight(const UserInfor& user)
{
    const VillageGridMgr* grid = Cloud::MapData::GetVillageGridManager();
    return grid == nullptr || grid->m_bEnable == 0 || user.bVisible;
}

// True while the camera watches somebody else's user. The own client is excluded even when the
// camera is on it.
bool IsCameraOther(const UserInfor& user)
{
    return &user == Cloud::CameraData::GetCameraUserInformation() && &user != UserInfoManager::MyClient;
}

void ShowFading(pf::SceneNode* node, std::uint8_t opacity)
{
    if (node == nullptr)
        return;
    // An emoticon sent while the last one is still fading would otherwise have two fades working
    // on the same node. The opacity must be put back before the new fade starts, since the old one
    // may have left it near zero.
    node->stopAllActions();
    node->setOpacity(opacity);
    node->runAction(pf::FadeOut::create(kEmoticonFadeSeconds));
}

} // namespace

// After the sequence number, jumps carry air time and the launch flag, then every opcode carries a
// position. The stick opcodes go on with two stick values and a facing, the others with a second
// point. So 104 reads air time, launch, position, stick, facing, while 40 reads just position and
// target. Reading a field out of this order would shift everything after it.
void GameScene::RecvUserMovement(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    // An unknown sender or one without a model ends the message here, with the remaining fields
    // unread.
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    const bool jumping = opcode == kOpUserJumpMove || opcode == kOpUserJumpMoveInput;
    const bool byStick = opcode == kOpUserMoveInput || opcode == kOpUserJumpMoveInput;

    if (jumping)
    {
        // Several jump messages can arrive during one flight; the test keeps them from starting
        // the motion again. The first message with a non-jump opcode ends it in the branch below.
        if (!Has(*user, kJump))
            OnMotion(user, kJump);
        if (GetDataFromPacket(user->fAirTime, data, cursor, length) ||
            GetDataFromPacket(user->bLaunch, data, cursor, length))
            return;
    }
    else if (Has(*user, kJump))
        OffMotion(user, kJump);

    // Held in a local until the rest has been read, so a message that breaks off later leaves the
    // user's position as it was. The jump state above has been changed by then.
    pf::Float3 position;
    if (ShortVector(*this, position, data, cursor, length, opcode))
        return;

    if (byStick)
    {
        if (GetDataFromPacket(user->fMoveInput[0], data, cursor, length) ||
            GetDataFromPacket(user->fMoveInput[1], data, cursor, length))
            return;
        pf::Float3 facing;
        if (ShortVector(*this, facing, data, cursor, length, opcode))
            return;
        facing = facing.normalized();
        // When the follow view watches this user, the facing goes to the camera as its new target
        // and the model is not turned here. In other views the model turns at once, and the
        // camera's own rotation is called with no added turn if it is on this user.
        if (ObserverCamera::GetObserverViewState() == ObserverCamera::kViewFollow && IsCameraOther(*user))
            ObserverCamera::SetTargetRotNew(facing);
        else
        {
            UtilCharSprite::ApplyRotation(user, facing);
            if (IsCameraOther(*user))
                MyRotation(pf::Float2{0.0f, 0.0f});
        }
    }
    else if (ShortVector(*this, user->vMoveTarget, data, cursor, length, opcode))
        return;

    // Both are arrivals, not steps: the user is placed without a glide, and the return below
    // leaves the move motion as it was.
    if (opcode == kOpUserAppear || opcode == kOpUserTeleport)
    {
        GlideStop(*user, position);
        // The second point was read into the target; the target is the arrival either way.
        const pf::Float3 second = user->vMoveTarget;
        user->vMoveTarget = position;
        if (opcode == kOpUserAppear)
        {
            UtilEffect::Skill::ShowEffect(*user, pf::Float3{});
            // Hidden first, so that the fade-in starts from nothing instead of from a fully
            // visible model.
            user->pCharModel->setOpacity(0);
            user->pCharModel->runAction(pf::FadeIn::create(kAppearFadeSeconds));
        }
        else
        {
            // A teleport shows its effect at both ends, the arrival and the second point. This is
            // why the second point was saved before the target was overwritten.
            UtilEffect::Skill::ShowEffect(*user, position);
            UtilEffect::Skill::ShowEffect(*user, second);
        }
        // GlideStop changed only the user's data; without this line the model would still stand at
        // its old place.
        user->pCharModel->setPosition3D(position);
        // A push still running would carry the user away from the arrival point, so it ends here
        // together with its effect node, which may be absent.
        if (!IsZero(user->vPushVelocity))
        {
            user->vPushVelocity = pf::Float3{};
            if (pf::SceneNode* push = user->pSkillEffectNode[UserInfor::kPullEffectNode])
                push->setVisible(false);
        }
        return;
    }

    GlideTo(*user, position);
    // The stick counts as released only when both values are exactly zero: (0, 0.5) keeps the move
    // motion, (0, 0) ends it. The glide above still brings the model to the last reported
    // position. Messages without stick values always count as moving.
    if (byStick && user->fMoveInput[0] == 0.0f && user->fMoveInput[1] == 0.0f)
        OffMotion(user, kMove);
    else
        OnMotion(user, kMove);
}

void GameScene::RecvUserShootStart(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    pf::Float3 facing;
    if (ShortVector(*this, facing, data, cursor, length, opcode))
        return;
    // The turn comes before the motion, so the shot starts in the direction that was sent.
    UtilCharSprite::ApplyRotation(user, facing);
    OnMotion(user, kShot);
}

void GameScene::RecvUserShootEnd(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    // This is the whole count, not an increment: it replaces the slot's value below, so a missed
    // earlier message does not leave a lasting difference.
    std::uint8_t fired = 0;
    if (GetDataFromPacket(fired, data, cursor, length))
        return;
    // Only slots 0 and 1 keep a count; a user without a weapon in hand has none to write.
    if (user->btCurWeaponSlot < 2)
        user->btShotCount[user->btCurWeaponSlot] = fired;
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "shot end of user %u in slot %u: no count kept", seq,
                                 static_cast<unsigned int>(user->btCurWeaponSlot));
    const StWeaponData* weapon = UtilWeapon::GetEquipped(*user);
    // Melee and charge weapons only get a cancel request, and their motion is not ended here. For
    // the rest the shoot delay decides: at 0.1 the clip loops and is ended now, at 0.5 it is left
    // to run out.
    if (UtilWeapon::IsMeleeWeapon(*weapon) || weapon->m_byChargeWeapon != 0)
        user->bReservedShotCancel = true;
    else if (CharStatusCalculator::GetShootDelay(*user) < kLoopingShotDelay)
        OffMotion(user, kShot);
}

void GameScene::RecvUserJumpReady(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    // Both vectors are read before either is used, so a message cut off in the middle changes
    // nothing on the user.
    pf::Float3 position;
    pf::Float3 facing;
    if (ShortVector(*this, position, data, cursor, length, opcode) ||
        ShortVector(*this, facing, data, cursor, length, opcode))
        return;
    UtilCharSprite::ApplyRotation(user, facing.normalized());
    GlideTo(*user, position);
    OnMotion(user, kJumpReady);
}

// Unlike RecvUserJumpReady, this applies each part as soon as it is read. A message that ends
// early keeps what came before: the glide may have begun and the facing been set without any jump
// starting.
void GameScene::RecvJumpPadLaunch(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    pf::Float3 position;
    if (ShortVector(*this, position, data, cursor, length, opcode))
        return;
    GlideTo(*user, position);
    pf::Float3 facing;
    if (ShortVector(*this, facing, data, cursor, length, opcode))
        return;
    UtilCharSprite::ApplyRotation(user, facing.normalized());
    if (ShortVector(*this, user->vMoveTarget, data, cursor, length, opcode))
        return;
    user->bLaunch = true;
    if (ShortVector(*this, user->vLaunchVelocity, data, cursor, length, opcode))
        return;
    if (pf::SceneNode* board = user->pSkillEffectNode[UserInfor::kJumpEffectNode])
    {
        // The board goes to the reported point, not to the model, which may still be gliding
        // there.
        board->setPosition3D(position);
        board->setVisible(true);
        // The node's user data must hold a pf::Action or null, as the cast does not check it.
        // Stopping the action before running it restarts it when a second launch comes during the
        // first.
        if (auto* action = static_cast<pf::Action*>(board->getUserData()))
        {
            board->stopAction(action);
            board->runAction(action);
        }
    }
    // Both motions are on before the last two values are read, so the jump starts even if those
    // are missing, and fAirTime and fLaunchValue then keep their earlier values.
    OnMotion(user, kJump);
    OnMotion(user, kJumpPad);
    if (GetDataFromPacket(user->fAirTime, data, cursor, length))
        return;
    GetDataFromPacket(user->fLaunchValue, data, cursor, length);
}

void GameScene::RecvUserReloadStart(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    if (!Has(*user, kDeadOrFrozen))
        OnMotion(user, kReload);
}

void GameScene::RecvUserReloadEnd(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    std::uint8_t slot = 0;
    std::uint8_t bullets = 0;
    if (GetDataFromPacket(slot, data, cursor, length) || GetDataFromPacket(bullets, data, cursor, length))
        return;
    // Checked before Reload gets the slot, since only 0 and 1 hold bullets. A message for another
    // slot is dropped whole, so it does not end the reload motion either.
    if (slot >= 2)
        return;
    // The bullets are filled in before the motion ends.
    Reload(user, slot, bullets);
    OffMotion(user, kReload);
}

void GameScene::RecvUserSetPosition(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    // No model is required, unlike in most handlers here, because GlideStop touches only the
    // user's own fields.
    if (user == nullptr)
        return;
    pf::Float3 position;
    if (ShortVector(*this, position, data, cursor, length, opcode))
        return;
    GlideStop(*user, position);
}

void GameScene::RecvUserWeaponChange(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    // Values of 2 and above can occur for a user with no weapon in hand, which is why
    // RecvUserShootEnd tests the slot before using it as an index. The slot must be stored before
    // ChangeWeapon, which is given only the user.
    if (GetDataFromPacket(user->btCurWeaponSlot, data, cursor, length))
        return;
    ChangeWeapon(user);
}

void GameScene::RecvCommunicationMotion(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    std::uint8_t kind = 0;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    if (GetDataFromPacket(kind, data, cursor, length) || GetDataFromPacket(a, data, cursor, length) ||
        GetDataFromPacket(b, data, cursor, length))
        return;
    switch (kind)
    {
    case kCommunicationMotion:
        Communication::OnMotionComunicationMotion(user, a, b);
        break;
    case kEmoticon:
    {
        // The balloon hangs on the model, so a user without one shows no emoticon. The message has
        // been read completely by this point.
        pf::SceneNode* balloon =
            user->pCharModel != nullptr ? user->pCharModel->getChildByTag(kTagModelEmoticon) : nullptr;
        if (balloon == nullptr)
            break;
        // The cast gives null both for a missing child and for one that is not an image. The
        // background below is faded in either case.
        if (auto* picture = dynamic_cast<pf::ImageNode*>(balloon->getChildByTag(kTagEmoticonPicture)))
        {
            const CommunicationSpriteInfo info = Communication::GetEmoticonSpriteInfo(a, b);
            picture->setTexture(info.first);
            picture->setTextureRect(info.second);
            ShowFading(picture, 255);
        }
        ShowFading(balloon->getChildByTag(kTagEmoticonBackground), kEmoticonBackgroundOpacity);
        break;
    }
    case kSpray:
    {
        // All sixteen floats must arrive before anything is drawn; a short message leaves no
        // half-filled matrix on the map and plays no sound.
        float matrix[16] = {};
        for (float& value : matrix)
            if (GetDataFromPacket(value, data, cursor, length))
                return;
        Communication::OnMotionSpray(user, false);
        Communication::DrawSpray(this, user, a, b, matrix, false, 0, false);
        GameSoundMgr::s_inst.Play("spray.ogg", user->vPosition, GameSoundMgr::kRangeBattle);
        break;
    }
    default:
        break;
    }
}

void GameScene::RecvUserCastingStart(int, const char* data, int length, unsigned char, int& cursor)
{
    // Outside game state 1 the message is left before anything is read, so the cursor does not
    // move.
    if (Cloud::GameData::GetGameState() != 1)
        return;
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    float seconds = 0.0f;
    if (GetDataFromPacket(seconds, data, cursor, length))
        return;
    // The duration comes from the message and goes to OnMotion with the casting bit; no other
    // handler here passes one.
    OnMotion(user, kCasting, false, seconds);
}

// The fields depend on the switch, the hero and the receiver. Off carries nothing more. For the
// own client, on is followed by tank id and hit points, and only for the tank hero. For others it
// is followed by position and target, then an aim direction for launcher and tank, then the tank's
// id and hit points. A new hero with extra fields must be added to these tests in the same order.
void GameScene::RecvSkillOnOff(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    bool on = false;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || GetDataFromPacket(on, data, cursor, length))
        return;
    const unsigned char hero = user->btChar;
    if (!on)
    {
        // The tank's skill ends with the tank's own messages.
        if (hero == kHeroTank)
            return;
        OffMotion(user, kSkill);
        UtilAnimation::Equip::PlaySkillEndAnimation(user);
        return;
    }

    std::uint32_t tankId = 0;
    std::int16_t tankHp = 0;
    // The own client takes no position, target or motion from this message. What is left for it is
    // the cooldown and, for the tank hero, the tank.
    if (user == UserInfoManager::MyClient)
    {
        // Offline the skill's own use has restarted it already.
        if (hero != kHeroTank && hero != kHeroBebe && !Cloud::NetData::GetIsOffline())
            ResetCoolTime(true);
        if (hero != kHeroTank)
            return;
        if (GetDataFromPacket(tankId, data, cursor, length) ||
            GetDataFromPacket(tankHp, data, cursor, length))
            return;
    }
    else
    {
        if (user->pCharModel == nullptr)
            return;
        pf::Float3 position;
        if (ShortVector(*this, position, data, cursor, length, opcode) ||
            ShortVector(*this, user->vSkillTarget, data, cursor, length, opcode))
            return;
        if ((hero == kHeroLauncher || hero == kHeroTank) &&
            ShortVector(*this, user->vSkillAimDir, data, cursor, length, opcode))
            return;
        if (hero == kHeroTank && (GetDataFromPacket(tankId, data, cursor, length) ||
                                  GetDataFromPacket(tankHp, data, cursor, length)))
            return;
        // A user out of sight is set straight to the position, so no correction is left waiting
        // for when it comes into view.
        if (InSight(*user))
            GlideTo(*user, position);
        else
            GlideStop(*user, position);
        user->fSkillHoldStart = Cloud::GameData::GetGameTime();
        // The height is dropped to keep the turn level: a target of (3, 5, 4) turns the user
        // toward (3, 0, 4).
        UtilCharSprite::ApplyRotation(user, pf::Float3{user->vSkillTarget.x, 0.0f, user->vSkillTarget.z});
        OnMotion(user, kSkill);
    }

    // From here on the own client and the others share the same path, which creates the tank on
    // this side.
    if (hero != kHeroTank)
        return;
    CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis;
    // An id that is already registered means the tank exists, so a repeated message does not
    // create a second one.
    if (registry == nullptr || registry->FindEntityObject(tankId) != nullptr)
        return;
    // Null when creation failed or gave an object of another type. The user's tank ids are then
    // left unchanged.
    auto* tank = dynamic_cast<VivellyObject*>(
        registry->CreateEntityObject(tankId, ENTITY_OBJECT_VIVELLY_TANK, Cloud::MapData::GetLayer()));
    if (tank == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "tank %u of user %u not created", tankId,
                                 seq);
        return;
    }
    // The send user is the own client for every tank, whoever owns it; the owner is set separately
    // by sequence number. Owner and team are in place before the hit point display is created and
    // the action starts.
    tank->SetSendUser(UserInfoManager::MyClient);
    tank->SetGameScene(this);
    tank->SetOwnerUserSeq(user->uUserSeq);
    tank->SetTeam(EntityColorTeam(*user));
    tank->CreateHPUI();
    // The skill's clips find the tank by the first id, the skill button's shots and the leave by the
    // placed-object one; both name this tank.
    user->uSkillEntityId = tankId;
    user->uPlacedObjectId[kPlacedTank] = tankId;
    tank->SetState(0);
    tank->StartAction();
}

void GameScene::RecvUserChargeStart(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    pf::Float3 facing;
    if (ShortVector(*this, facing, data, cursor, length, opcode))
        return;
    // Same order as in RecvUserShootStart: turn first, then start the motion.
    UtilCharSprite::ApplyRotation(user, facing);
    OnMotion(user, kCharge);
}

void GameScene::RecvUserChargeEnd(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    float charge = 0.0f;
    if (GetDataFromPacket(seq, data, cursor, length) || GetDataFromPacket(charge, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    // Stored even for a user without a model, and before the charge motion ends, so the final
    // value is already there when OffMotion runs.
    user->fWeaponCharge = charge;
    if (user->pCharModel != nullptr)
        OffMotion(user, kCharge);
}

void GameScene::RecvEquipSkillAnimation(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    std::uint32_t phase = 0;
    if (GetDataFromPacket(phase, data, cursor, length))
        return;
    // Phase 1 plays the same ending as a skill switched off in RecvSkillOnOff, but leaves the
    // skill motion alone. Any other phase is ignored.
    if (phase == 0)
        UtilAnimation::Equip::PlaySkillStartAnimation(user);
    else if (phase == 1)
        UtilAnimation::Equip::PlaySkillEndAnimation(user);
}
