// Grenades: the throw button and its cool time, the flight with its bounces, and the explosion with the
// damage the owning client reports.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/GridMap.h"
#include "Map/LayoutConstants.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/EscortMode.h"
#include "Mode/KillDevilMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "System/CharStatusCalculator.h"
#include "System/Grenade.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilCollision.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace
{

namespace Hud = LayoutConstants::BattleHud;

// Carries a grenade from the button press to its damage. CallThrow checks whether the local player
// may throw, then sets the velocity and motion; Throw shows the model at the hand and starts the
// fuse; UpdateThrow moves it and calls GrenadeEx on contact or when the fuse ends. The model's
// visibility doubles as the in-flight mark, and btThrow selects both the model and the count slot.
// Damage is worked out only by the client that owns the thrower. ExplosionTarget and
// SkillAttackTarget deal with the targets of the kill-the-devil mode.
constexpr unsigned int kMotionDead = 16;
constexpr unsigned int kMotionThrow = 128;
constexpr unsigned int kMotionSkill = 256;
constexpr unsigned int kStateIceLock = 8192;
// Shot, dead, jump ready, reload, throw, skill, equip, casting, ice lock, charge.
constexpr unsigned int kNoThrowStates = 26616;
constexpr unsigned char kBaseGrenade = 1;
constexpr unsigned char kFlashKind = 4;
constexpr unsigned char kGrenadeItemType = 5;
constexpr unsigned char kDamageGrenade = 6;
constexpr unsigned char kEffectFlash = 1;
constexpr unsigned char kEffectSmoke = 2;
constexpr float kOverlaySize = 92.0f;
constexpr float kThrowLift = 16.6f;
constexpr float kSkinScaleRange = 400.0f;
constexpr float kSkinScale = 0.2f;
constexpr float kSmokePuffScale = 0.25f;
constexpr float kSpawnProtection = 5.0f;
// The square of 30, compared with a squared distance; it matches kTargetReach, beyond which the
// damage is zero.
constexpr float kTargetSquaredRange = 900.0f;
constexpr float kTargetEyeHeight = 2.0f;
constexpr float kTargetFullReach = 20.0f;
constexpr float kTargetReach = 30.0f;
constexpr float kTargetDamage = 200.0f;
constexpr float kReviveLimit = 9.0f;
constexpr unsigned char kHeroShield = 6;
constexpr unsigned char kHeroTankRider = 23;
// Slots of UserInfor::pEffectNode: the skins of kinds 6, 7 and 9, then these.
constexpr int kEffectExplosion = 3;
constexpr int kEffectFlashNode = 4;
constexpr int kEffectSmokePuff = 5;
constexpr int kEffectTrail = 6;
const char* const kBoneRightHand = "ch02_Bip001 R Hand";

bool ValidKind(unsigned char kind)
{
    // Kinds start at 1, and the count arrays are indexed by kind - 1, so this check has to come
    // before any such access.
    return kind >= 1 && kind <= 9;
}

const StGrenadeData* GrenadeRow(unsigned char kind)
{
    const auto& grenades = ReferenceManager::Item.Grenades();
    // The result points into the reference table and may be null when no row has this number,
    // which is why users of pGrenadeData test it first.
    return grenades.FindFirst([kind](const StGrenadeData& g) { return g.m_nGrenadeNumber == kind; });
}

// The local player, or a bot this client drives.
bool Owns(const UserInfor& user)
{
    return &user == UserInfoManager::MyClient || UtilChar::IsMyControlAI(user);
}

bool Offline(const GameScene* scene)
{
    return Cloud::GameData::GetIsTutorial() || Mode::SingleTraining::IsIn(scene);
}

GameRecord* SelectedRecord()
{
    MyClientData* account = Common::GetMyClientData();
    // Characters are numbered 1 to 28 and records 0 to 27. Zero, meaning no valid selection here,
    // and anything above 28 give null instead of an index outside the records.
    if (account == nullptr || account->btCurrentChar < 1 || account->btCurrentChar > 28)
        return nullptr;
    return &account->stRecord[account->btCurrentChar - 1];
}

pf::ImageNode* CoolOverlay(GameScene& scene)
{
    pf::SceneNode* button = scene.getChildByTag(GameScene::kTagGrenadeButton);
    return button ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(1)) : nullptr;
}

void TintSwitchButton(GameScene& scene, const pf::Rgb8& colour)
{
    if (pf::SceneNode* button = scene.getChildByTag(GameScene::kTagBattleRoyalGrenadeButton))
        button->setColor(colour);
}

void PlayEffectAt(pf::SceneNode* effect, const pf::Float3& at, float scale)
{
    // The node is used without a test, so callers must pass one that exists.
    effect->setPosition3D(at);
    effect->setScale(scale);
    effect->setVisible(true);
}

// The user's head or spine box in the world, when the bone and its box node are there.
bool BodyBox(pf::OBox3& out, const UserInfor& user, UtilCollision::HitBox slot)
{
    using namespace UtilCollision;
    if (slot == HIT_BOX_HEAD)
        return GetCurrentOBBInChar(out, user.pCharModel, user.obbHitBox[HIT_BOX_HEAD], kBoneHead,
                                   kTagHeadBox);
    return GetCurrentOBBInChar(out, user.pCharModel, user.obbHitBox[HIT_BOX_SPINE], kBoneSpine, kTagSpineBox);
}

// Whether the thrower's grenade at point, inside box, touches the user.
bool TouchesUser(const UserInfor& thrower, const StGrenadeData& row, const UserInfor& user,
                 const pf::Box3& box, const pf::Float3& point)
{
    if (&user == &thrower || user.pCharModel == nullptr)
        return false;
    // An ice-locked user is touched whatever the team flags say, by friend or enemy, except by a
    // flash grenade, which passes through.
    if (UtilChar::IsInState(user, kStateIceLock))
    {
        if (row.m_byEffectKind == kEffectFlash)
            return false;
    }
    else
    {
        const bool mate = UtilTeam::IsSameTeam(&thrower, &user);
        if ((mate && !row.m_byTouchTeam) || (!mate && !row.m_byTouchEnemy))
            return false;
    }
    // The whole-model box is a cheap first filter. After it, the grenade's centre point, not its
    // box, must lie inside the head or spine box, so a graze past an arm does not count.
    if (!user.pCharModel->getWorldBox().intersects(box))
        return false;
    pf::OBox3 part;
    if (BodyBox(part, user, UtilCollision::HIT_BOX_HEAD) && part.containsPoint(point))
        return true;
    return BodyBox(part, user, UtilCollision::HIT_BOX_SPINE) && part.containsPoint(point);
}

// A hidden map model counts only when a merge group draws it.
bool Collides(const MapObject* object)
{
    if (object == nullptr || object->m_pSpr3d == nullptr)
        return false;
    const Sprite3DMergeExtend* model = object->m_pSpr3d;
    return model->isVisible() || model->m_nMergeGroup != Sprite3DMergeExtend::kNoGroup;
}

// What the grenade box met on the map: nothing, an explosion, or a bounce off the face of normal.
enum class MapTouch
{
    None,
    Explode,
    Bounce,
};

MapTouch TestMap(const StGrenadeData& row, const pf::Box3& box, const pf::Float3& old,
                 const pf::Float3& velocity, pf::Float3& normal)
{
    // There are two searches with the same outcome values: one over the grid cells under the
    // grenade's box, the other over the whole collision list. In both, a row that explodes on
    // objects returns at the first overlap.
    const unsigned char slot = Cloud::MapData::GetMapType();
    MapTouch touch = MapTouch::None;
    if (Cloud::GameData::GetIsOptimizeTest())
    {
        GridMap* grid = Cloud::MapData::GetGridMap(slot);
        GridMap::sRangeResult range;
        // Without a grid, or with a box outside its cells, nothing is touched and the grenade
        // keeps flying.
        if (grid == nullptr || !grid->calcCellIdxRangeByAABB(box, range))
            return touch;
        for (int row_ = range.iFirstRow; row_ <= range.iLastRow; ++row_)
            for (int col = range.iFirstCol; col <= range.iLastCol; ++col)
            {
                GridMap::Cell* cell = grid->getCell(row_, col);
                if (cell == nullptr)
                    continue;
                for (MapObject* object : cell->m_listObjects)
                {
                    if (!Collides(object))
                        continue;
                    const pf::Box3 objectBox = object->m_pSpr3d->getWorldBox();
                    if (!objectBox.intersects(box))
                        continue;
                    if (row.m_byExplodeOnObject)
                        return MapTouch::Explode;
                    // A ray that misses leaves the last normal; the touch still bounces.
                    float distance = FLT_MAX;
                    pf::Ray3(old, (objectBox.center() - old).normalized())
                        .HitBox(objectBox, distance, &normal);
                    touch = MapTouch::Bounce;
                    // Leaves only the current cell. Later cells are still searched, so another
                    // object can replace the normal or turn the bounce into an explosion.
                    break;
                }
            }
        return touch;
    }
    CPList* objects = Cloud::MapData::GetMapCollisionObjects(slot);
    if (objects == nullptr)
        return touch;
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        auto* object = static_cast<MapObject*>(objects->GetNext(at));
        if (!Collides(object))
            continue;
        const pf::Box3 objectBox = object->m_pSpr3d->getWorldBox();
        if (!objectBox.intersects(box))
            continue;
        if (row.m_byExplodeOnObject)
            return MapTouch::Explode;
        float distance = FLT_MAX;
        // Here the ray follows the flight direction, and the first overlapping object in list
        // order settles the result, whereas the grid search aims at each object's centre.
        pf::Ray3(old, velocity.normalized()).HitBox(objectBox, distance, &normal);
        return MapTouch::Bounce;
    }
    return touch;
}

} // namespace

// ---- Throw ----

void GameScene::touchThrowEvent(pf::SceneNode*, TouchEventType type)
{
    if (type == TouchEventType::Ended)
        CallThrow();
}

void GameScene::CallThrow()
{
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    // In the tutorial, throwing stays locked until the reload flag of the tutorial manager is set.
    if (tutorial && !g_TutorialMgr.m_bEnableReload)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (!Cloud::CharData::GetIsPossibleAttack() || me == nullptr || me->pCharModel == nullptr ||
        camera == nullptr)
        return;
    if (CBuffManager::m_pThis &&
        CBuffManager::m_pThis->CheckBuffFromUserBuffList(*me, BUFF_TYPE_ELECTRIC_DEBUFF))
        return;
    // A dead player's press only closes the user info window. This has to come before the next
    // test, whose mask also contains the dead bit.
    if (UtilChar::IsInState(*me, kMotionDead))
    {
        CloseGameUserInfo();
        return;
    }
    // The mask joins ten bits: 8 to 1024 add up to 2040, and 8192 and 16384 bring it to 26616. The
    // kind check protects the count indexing further down.
    if (UtilChar::IsInState(*me, kNoThrowStates) || !ValidKind(me->btThrow))
        return;
    pf::SceneNode* grenade = getUserCurrentGrenadeSpr3d(me);
    // A visible model means the last grenade is still in flight. The same node is reused for the
    // next throw, so a second one has to wait for the explosion as well as for the cool time.
    if ((grenade && grenade->isVisible()) || !Cloud::CharData::GetIsEnableGrenade())
        return;

    if (UtilModeCommon::IsBattleRoyal())
    {
        UpdateWeaponSpr(me);
        TintSwitchButton(*this, pf::Rgb8::RED);
    }
    else
    {
        // An empty special kind falls back to the base grenade, and pGrenadeData must change with
        // it, since speed, fuse and effect are read from that row. The base kind is thrown without
        // looking at its count.
        if (me->btThrow != kBaseGrenade && me->usThrowCount[me->btThrow - 1] == 0)
        {
            me->btThrow = kBaseGrenade;
            me->pGrenadeData = GrenadeRow(kBaseGrenade);
        }
        // The account record mirrors the kind and its count, after any fallback, so
        // setGrenadeCount can still show them when there is no local player.
        if (GameRecord* record = SelectedRecord())
        {
            record->btThrow = me->btThrow;
            record->usThrowCount[me->btThrow - 1] = me->usThrowCount[me->btThrow - 1];
        }
    }

    const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
    UtilCharSprite::ApplyRotation(me, forward);
    OnMotion(me, kMotionThrow);
    const float rate = me->pGrenadeData ? me->pGrenadeData->m_fThrowSpeed : 0.0f;
    // The speed is the character's throw speed times the grenade's own rate, along the view
    // direction. The fixed lift of 16.6 is added afterwards and does not scale with either, so
    // without a grenade row the velocity is the lift alone.
    me->vThrowDir = forward.normalized() * (CharStatusCalculator::GetThrowSpeed(me->btChar) * rate);
    me->vThrowDir.y += kThrowLift;
    me->btThrowKind = me->btThrow;

    // Without a server the cool time starts right here. Otherwise only the packet goes out and
    // this method leaves the cool time untouched.
    if (Mode::SingleTraining::IsIn(this) || Cloud::NetData::GetIsOffline())
        ResetGrenadeCoolTime(false);
    else
        SystemPacketSend::Throw(forward, *me, UtilModeCommon::IsBattleRoyal());
    CloseGameUserInfo();
    if (tutorial)
        g_TutorialMgr.m_bThrew = true;
}

void GameScene::Throw(UserInfor* user)
{
    if (user == nullptr || !ValidKind(user->btThrow))
        return;
    if (user == UserInfoManager::MyClient && !Cloud::CharData::GetIsPossibleAttack())
        return;
    pf::SceneNode* grenade = getUserCurrentGrenadeSpr3d(user);
    if (grenade == nullptr)
        return;
    // The start point falls back in steps: the right-hand bone, then the model's position, then
    // the user's stored position when there is no model.
    pf::Float3 hand = user->pCharModel ? user->pCharModel->getPosition3D() : user->vPosition;
    if (user->pCharModel)
        if (pf::BoneSocket* socket = user->pCharModel->getAttachNode(kBoneRightHand))
            hand = socket->getNodeToWorldTransform().translation();
    grenade->setPosition3D(hand);
    if (user->btThrow == 2)
    {
        const pf::Float3 back = user->pCharModel ? user->pCharModel->getNodeToWorldTransform().back()
                                                 : pf::Float3(0.0f, 0.0f, 1.0f);
        // Turns the model sideways to the thrower. A back vector of (0, 0, 1) gives atan2 = 0 and
        // a yaw of 90 degrees; (1, 0, 0) gives 90 + 90 = 180.
        const float yaw = std::atan2(back.x, back.z) * 180.0f / 3.14159265f + 90.0f;
        grenade->setRotation3D(pf::Float3(0.0f, yaw, 0.0f));
        if (pf::SceneNode* trail = user->pEffectNode[kEffectTrail])
            trail->setVisible(true);
    }
    // From here the grenade counts as in flight: CallThrow refuses another throw and GrenadeEx
    // accepts an explosion. The time stored next is what the fuse is measured from.
    grenade->setVisible(true);
    user->fThrowTime = Cloud::GameData::GetGameTime();
    GameSoundMgr::s_inst.Play("grenade_load.ogg", hand, GameSoundMgr::kRangeBattle);
}

pf::SceneNode* GameScene::getUserCurrentGrenadeSpr3d(UserInfor* user)
{
    if (!user)
        return nullptr;
    // Kind 1 has a model of its own, while kinds 2 to 9 share the second slot. Changing btThrow
    // during a flight can therefore make this return a different node from the one that is flying.
    return user->btThrow == 1 ? user->pGrenadeModel[0] : user->pGrenadeModel[1];
}

void GameScene::UpdateThrow(UserInfor* user, float dt)
{
    if (user == nullptr || !ValidKind(user->btThrow) || user->pGrenadeData == nullptr)
        return;
    auto* model = dynamic_cast<pf::ModelNode*>(getUserCurrentGrenadeSpr3d(user));
    if (model == nullptr)
        return;
    const StGrenadeData& row = *user->pGrenadeData;
    // A reference, so bounces and slowing below are written back to the user and carry over to the
    // next frame.
    pf::Float3& velocity = user->vThrowDir;
    const pf::Float3 old = model->getPosition3D();
    const pf::Float3 now = old + velocity * dt;
    // The model moves before the tests because its world box must be the one at the new position.
    // The old position is kept for the bounce.
    model->setPosition3D(now);
    const pf::Box3 box = model->getWorldBox();

    // Contact with players and range targets is judged only by the owning client; the map test and
    // the fuse below run for every thrower.
    if (Owns(*user))
    {
        if (row.m_byExplodeOnPlayer)
        {
            bool touched = false;
            if (UserInfoManager* users = Manager::User())
                users->ForEachIf(
                    [&](UserInfor& other)
                    {
                        touched = TouchesUser(*user, row, other, box, now);
                        // Returning false ends the walk, so the first user touched is enough to
                        // set off the explosion.
                        return !touched;
                    });
            if (touched)
            {
                GrenadeEx(user, now);
                return;
            }
        }
        if (row.m_byExplodeOnRangeTarget && Mode::SingleTraining::IsIn(this) && CEntityObjectMgr::m_pThis)
            for (const auto& entry : CEntityObjectMgr::m_pThis->GetEntityObjects())
            {
                CEntityObject* object = entry.second;
                if (object && object->GetType() == ENTITY_OBJECT_RANGE_TARGET &&
                    object->GetAABB().intersects(box))
                {
                    GrenadeEx(user, now);
                    return;
                }
            }
    }

    pf::Float3 normal;
    switch (TestMap(row, box, old, velocity, normal))
    {
    case MapTouch::Explode:
        GrenadeEx(user, now);
        return;
    case MapTouch::Bounce:
        // Each axis named by the normal is mirrored. With a velocity of (10, -20, 5) and a floor
        // normal of (0, 1, 0) the result is (10, 20, 5); a damping of 0.5 then makes it (5, 10,
        // 2.5).
        if (normal.x != 0.0f)
            velocity.x = -velocity.x;
        if (normal.y != 0.0f)
            velocity.y = -velocity.y;
        if (normal.z != 0.0f)
            velocity.z = -velocity.z;
        if (row.m_fBounceDamping < 1.0f)
            velocity = velocity * row.m_fBounceDamping;
        // Goes back to where the frame began, so the grenade does not start the next frame inside
        // the object it has just hit.
        model->setPosition3D(old);
        break;
    case MapTouch::None:
        // Long frames use fixed values, which equal those of the other branch at a dt of 1/30:
        // 28.8 / 30 = 0.96 and 15 / 30 = 0.5.
        if (dt >= 0.1f)
        {
            velocity.x *= 0.96f;
            velocity.z *= 0.96f;
            velocity.y = velocity.y * 0.96f - 0.5f;
        }
        else
        {
            const float f = 28.8f * dt;
            velocity.x *= f;
            velocity.z *= f;
            velocity.y = f * velocity.y - 15.0f * dt;
        }
        break;
    }

    // Reads the position from the model again, because a bounce has moved it back from the point
    // computed at the top.
    if (user->fThrowTime + row.m_fFuseTime < Cloud::GameData::GetGameTime())
        GrenadeEx(user, model->getPosition3D());
}

// ---- Cool time and button ----

void GameScene::ResetGrenadeCoolTime(bool ready)
{
    pf::ImageNode* overlay = CoolOverlay(*this);
    // Passing true ends the cool time and shows the full green overlay; passing false starts it
    // with an empty overlay and the current time. The button stays touchable during the cool time,
    // and it is the enable flag that makes CallThrow refuse.
    if (ready)
    {
        Cloud::CharData::SetGrenadeTime(0.0f);
        Cloud::CharData::SetIsEnableGrenade(true);
        if (auto* button = dynamic_cast<pf::Widget*>(getChildByTag(kTagGrenadeButton)))
            button->setTouchEnabled(true);
        if (overlay)
        {
            overlay->setTextureRect(pf::Rect2(0.0f, 0.0f, kOverlaySize, kOverlaySize));
            overlay->setColor(pf::Rgb8::GREEN);
            overlay->setVisible(true);
        }
        return;
    }
    if (overlay)
        overlay->setTextureRect(pf::Rect2(0.0f, 0.0f, 0.0f, 0.0f));
    Cloud::CharData::SetGrenadeTime(Cloud::GameData::GetGameTime());
    Cloud::CharData::SetIsEnableGrenade(false);
}

void GameScene::setGrenadeCount()
{
    pf::SceneNode* button = getChildByTag(kTagGrenadeButton);
    auto* label = button ? dynamic_cast<pf::Label*>(button->getChildByTag(kTagGrenadeCount)) : nullptr;
    auto* icon = button ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(kTagGrenadeIcon)) : nullptr;
    if (label == nullptr || icon == nullptr)
        return;
    const UserInfor* me = UserInfoManager::MyClient;
    const bool royal = UtilModeCommon::IsBattleRoyal();
    const bool offline = Cloud::NetData::GetIsOffline();
    GameRecord* record = SelectedRecord();
    unsigned char kind = 0;
    unsigned short count = 0;
    if (me != nullptr)
    {
        // In battle royale a pending change is shown at once, although btThrow itself switches
        // only after the explosion. Without a local player the saved record is used outside battle
        // royale; otherwise kind and count stay 0.
        kind = royal && Cloud::CharData::GetIsChangeGrenadeInBattleRoyal()
                   ? Cloud::CharData::GetNextGrenadeInBattleRoyal()
                   : me->btThrow;
        count = ValidKind(kind) ? me->usThrowCount[kind - 1] : 0;
    }
    else if (!royal && record != nullptr)
    {
        kind = record->btThrow;
        count = ValidKind(kind) ? record->usThrowCount[kind - 1] : 0;
    }
    const auto showIcon = [icon](unsigned char k)
    {
        icon->setTexture(k == 9 ? "ui4_a8.pvr.ccz" : "ui_a8.pvr.ccz");
        // A kind beyond the icon table uses entry 0 instead of reading past its end.
        icon->setTextureRect(Hud::kGrenadeIcons[k < Hud::kGrenadeKinds ? k : 0]);
    };
    showIcon(kind);
    const auto basic = [&]()
    {
        showIcon(kBaseGrenade);
        label->setVisible(false);
        // The saved selection is reset along with the display, so an exhausted kind is not offered
        // again from the record.
        if (record != nullptr)
            record->btThrow = kBaseGrenade;
    };
    if (royal)
    {
        // Battle royale has no base grenade to fall back on: with none left, or offline, the whole
        // button disappears.
        const bool shown = count > 0 && !offline;
        button->setVisible(shown);
        // The number is hidden for skins and for counts above 10000, while the icon stays.
        label->setVisible(shown && count <= 10000 && !Grenade::IsSkin(kind));
        if (shown)
        {
            char text[16];
            // The longest text, "x 65535", needs 8 bytes with its terminator, so 16 are enough.
            std::snprintf(text, sizeof text, "x %d", count);
            label->setString(text);
        }
        return;
    }
    if (count == 0)
    {
        basic();
        return;
    }
    // Offline no count is written. The base grenade gets its plain look, and other kinds keep the
    // icon set above.
    if (offline)
    {
        if (kind == kBaseGrenade)
            basic();
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "x %d", count);
    label->setString(text);
    label->setVisible(count <= 10000 && !Grenade::IsSkin(kind));
}

// ---- Explosion ----

void GameScene::GrenadeEx(UserInfor* thrower, const pf::Float3& fallback)
{
    if (thrower == nullptr || !ValidKind(thrower->btThrow) || thrower->pGrenadeData == nullptr)
        return;
    pf::SceneNode* model = getUserCurrentGrenadeSpr3d(thrower);
    // Once per throw: a shown model, or without one a throw not yet exploded (the local damage of
    // the offline paths comes back here).
    if (model ? !model->isVisible() : thrower->bGrenadeExploded)
        return;
    const StGrenadeData& row = *thrower->pGrenadeData;
    const unsigned char kind = thrower->btThrow;
    pf::Float3 point = fallback;
    if (model)
    {
        // Hiding the model is what makes a repeated call return at the guard above, so it happens
        // before any effect or damage. The model's position then takes precedence over the
        // fallback.
        model->setVisible(false);
        point = model->getPosition3D();
    }
    pf::SceneNode* explosion = thrower->pEffectNode[kEffectExplosion];
    pf::SceneNode* flash = thrower->pEffectNode[kEffectFlashNode];
    // The scale grows linearly with the effect area: 400 gives 0.2 and 200 gives 0.1.
    const float scale = row.m_fEffectArea / kSkinScaleRange * kSkinScale;
    if (row.m_byEffectKind == kEffectSmoke)
    {
        if (pf::SceneNode* puff = thrower->pEffectNode[kEffectSmokePuff])
        {
            PlayEffectAt(puff, point, kSmokePuffScale);
            if (auto* action = static_cast<pf::Action*>(puff->getUserData()))
            {
                puff->stopAllActions();
                // The action kept in the node's user data serves as a template. A clone is run, so
                // the template can be used again for the next puff.
                puff->runAction(action->clone());
            }
        }
        const StGrenadeExtraData* extra = ReferenceManager::Item.GetGrenadeExtra(kind);
        // Clouds come from a shared set of idle ones. If none is free or the extra row is missing,
        // only the short puff is shown.
        Grenade::GrenadeInfo* cloud = Grenade::GetIdleGrenadeSmoke();
        if (extra && cloud && cloud->pSmoke)
        {
            pf::ModelNode* model = cloud->pSmoke;
            cloud->bActive = 1;
            // The cloud lasts for its three phases together; growing 1, holding 8 and fading 2
            // seconds, for example, would make 11.
            cloud->fRemainTime = extra->m_fGrowTime + extra->m_fHoldTime + extra->m_fFadeTime;
            model->setOpacity(0);
            model->setPosition3D(point);
            model->setVisible(true);
            // The cloud's own clip keeps running; only its life restarts.
            if (auto* life = static_cast<pf::Action*>(model->getUserData()))
            {
                // This action is run directly, not cloned, so it must be stopped before it can
                // start over.
                model->stopAction(life);
                model->runAction(life);
            }
            model->runAction(pf::ScaleTo::create(extra->m_fGrowTime, 1.0f));
        }
    }
    else if (row.m_byEffectKind == kEffectFlash)
    {
        if (explosion && flash)
        {
            explosion->setVisible(false);
            PlayEffectAt(flash, point, flash->getScale());
        }
    }
    else
    {
        if (kind == 2)
        {
            if (pf::SceneNode* trail = thrower->pEffectNode[kEffectTrail])
                trail->setVisible(false);
            // The turn given in Throw is undone because the other special kinds use the same model
            // node.
            if (model)
                model->setRotation3D(pf::Float3());
        }
        if (Grenade::IsSkin(kind))
        {
            if (flash)
            {
                flash->setVisible(false);
                pf::SceneNode* skin = Grenade::GetSkinBillboard(thrower);
                if (skin == nullptr)
                {
                    // Nothing to show for this skin: no sound and no damage either.
                    thrower->bGrenadeExploded = true;
                    return;
                }
                PlayEffectAt(skin, point, scale);
            }
        }
        else if (explosion && flash)
        {
            flash->setVisible(false);
            PlayEffectAt(explosion, point, scale);
        }
    }

    // Set before any damage is dealt: without a model, this flag alone stops a nested call from
    // exploding the same throw again.
    thrower->bGrenadeExploded = true;
    const char* sound = "grenade_expolsion.ogg";
    if (kind == 2)
        sound = "grenade3.ogg";
    else if (kind == 3)
        sound = "grenade4.ogg";
    else if (kind == 4)
        sound = "grenade2.ogg";
    else if (kind == 8)
        sound = "grenade_smog.ogg";
    GameSoundMgr::s_inst.Play(sound, point, GameSoundMgr::kRangeLoud);

    if (Owns(*thrower))
    {
        const bool bot = thrower != UserInfoManager::MyClient;
        const unsigned char mode = Cloud::MapData::GetMode();
        const StWeaponData* weapon = ReferenceManager::Item.GetWeaponByNumType(kind, kGrenadeItemType);
        const float range = row.m_fEffectArea;
        const float now = Cloud::GameData::GetGameTime();
        const bool local = Offline(this);
        if (UserInfoManager* users = Manager::User())
            users->ForEach(
                [&](UserInfor& user)
                {
                    if (mode == GAME_MODE_BOMB && UtilChar::IsInState(user, kMotionDead))
                        return;
                    // Ice-locked users skip the team flags, except for kind 4, where the flags
                    // apply to them as to anyone else. Unlike in TouchesUser, the thrower is not
                    // left out.
                    if (!(UtilChar::IsInState(user, kStateIceLock) && kind != kFlashKind))
                    {
                        const bool mate = UtilTeam::IsSameTeam(thrower, &user);
                        if ((mate && !row.m_byAffectTeam) || (!mate && !row.m_byAffectEnemy))
                            return;
                    }
                    // Users are spared for 5 seconds after spawning, the fifth second included.
                    // Without a weapon row there is no base damage, so nobody is hurt.
                    if (now - user.fSpawnTime <= kSpawnProtection || weapon == nullptr)
                        return;
                    const pf::Float3 at = user.pCharModel ? user.pCharModel->getPosition3D() : user.vPosition;
                    const float d2 = (at - point).lengthSquared();
                    // The effect area is compared with a squared distance, so an area of 400
                    // reaches 20 units. A base of 100 at distance 10 then gives 100 * (400 - 100)
                    // / 400 = 75. Flash grenades deal the full base anywhere in reach.
                    if (!(d2 < range))
                        return;
                    const float base = static_cast<float>(weapon->m_nDamage);
                    const short damage = static_cast<short>(
                        row.m_byEffectKind == kEffectFlash ? base : base * (range - d2) / range);
                    // Online, the owner only reports the hit, with a separate packet for bots. In
                    // the tutorial and single training the damage is applied directly.
                    if (!local)
                    {
                        if (bot)
                            SystemPacketSend::HitUserFromAiUser(*thrower, kDamageGrenade, user, point, damage,
                                                                0.0f);
                        else
                            SystemPacketSend::HitUser(*thrower, kDamageGrenade, user, point, damage, 0.0f);
                        return;
                    }
                    short hp = 0, barrier = 0;
                    ProcessDamage(&user, damage, hp, barrier);
                    // A fresh copy for each user, so nothing done through the pointer can shift
                    // the centre used for the remaining users.
                    pf::Float3 hit = point;
                    Damage(&user, hp, barrier, kDamageGrenade, &hit, thrower, 0.0f, damage);
                });
        const bool escort = mode == GAME_MODE_ESCORT || mode == GAME_MODE_ESCORT_NIGHT;
        if (escort && row.m_byAffectModeObject && weapon != nullptr)
        {
            // Only the other team's snail can be hurt, with the same squared-distance falloff as
            // for players.
            const unsigned char other = thrower->btTeam == 0 ? 1 : 0;
            Mode::Escort* modeEscort = Mode::Mgr::GetEscort();
            pf::ModelNode* snail = modeEscort ? modeEscort->GetSnailModel(other) : nullptr;
            if (snail && snail->isVisible())
            {
                const float d2 = (snail->getPosition3D() - point).lengthSquared();
                if (d2 < range)
                {
                    const short damage =
                        static_cast<short>(static_cast<float>(weapon->m_nDamage) * (range - d2) / range);
                    if (bot)
                        SystemPacketSend::HitSnailFromAiUser(*thrower, kDamageGrenade, point, damage, 0.0f);
                    else
                        SystemPacketSend::HitSnail(*thrower, kDamageGrenade, point, damage, 0.0f);
                }
            }
        }
        else if (mode == GAME_MODE_KILL_THE_DEVIL && row.m_byAffectMode4Target && weapon != nullptr)
        {
            if (Mode::KillDevil* devil = Mode::Mgr::GetKillDevil())
                devil->ThrowableEffectTargetProcess(*thrower, *weapon, point, range);
        }
        if (CEntityObjectMgr::m_pThis)
            CEntityObjectMgr::m_pThis->ProcessGetHurtByGrenade(thrower, point);
    }

    // The switch to the next kind waits until here because the model, the sound, the damage and
    // the count slot above all depend on the kind that was thrown.
    if (UtilModeCommon::IsBattleRoyal() && thrower == UserInfoManager::MyClient &&
        (Cloud::CharData::GetIsChangeGrenadeInBattleRoyal() || thrower->usThrowCount[kind - 1] == 0))
    {
        thrower->btThrow = Cloud::CharData::GetNextGrenadeInBattleRoyal();
        Cloud::CharData::SetIsChangeGrenadeInBattleRoyal(false);
    }
}

void GameScene::ExplosionTarget(unsigned char target)
{
    Mode::KillDevil* devil = Mode::Mgr::GetKillDevil();
    pf::Float3 centre;
    if (devil == nullptr || !devil->IfStateValidateThenGetTargetPosition(target, centre))
        return;
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        return;
    const float now = Cloud::GameData::GetGameTime();
    const bool freeze = Cloud::MapData::GetMode() == GAME_MODE_FREEZE;
    const pf::Float3 lift(0.0f, kTargetEyeHeight, 0.0f);
    users->ForEach(
        [&](UserInfor& user)
        {
            // Each client handles its own player and the bots it drives, so a user is not reported
            // by several clients.
            if (!Owns(user) || user.pCharModel == nullptr)
                return;
            // Outside the freeze mode, a dead user is skipped while the respawn is more than 9
            // seconds away: 10 seconds left is skipped, 8 is still handled.
            if (!freeze && UtilChar::IsInState(user, kMotionDead) && user.fRespawnTime - now > kReviveLimit)
                return;
            const pf::Float3 at = user.pCharModel->getPosition3D();
            if ((at - centre).lengthSquared() > kTargetSquaredRange)
                return;
            // Both ends are raised by 2, which keeps the direction between the two positions while
            // lifting the ray off the ground.
            const pf::Ray3 ray(centre + lift, ((at + lift) - (centre + lift)).normalized());
            float limit = FLT_MAX;
            // limit becomes the distance to the first cover. Map objects are searched first, then
            // shields can shorten it; both must be finished before the body is tested against it.
            SearchNearMapObject(ray, &limit, nullptr, true);
            users->ForEach(
                [&](UserInfor& guard)
                {
                    // Only hero 6 in the middle of a skill and on the user's team gives cover. The
                    // user is not excluded, so their own shield counts too.
                    if (guard.btChar != kHeroShield || !UtilChar::IsInState(guard, kMotionSkill) ||
                        !UtilTeam::IsSameTeam(&guard, &user))
                        return;
                    pf::OBox3 shield;
                    if (UtilCollision::GetCurrentOBBInChar(
                            shield, guard.pCharModel, guard.obbHitBox[UtilCollision::HIT_BOX_SHIELD],
                            UtilCollision::kBoneLeftForearm, UtilCollision::kTagShieldBox))
                        ray.HitOBox(shield, limit);
                });
            // The body search starts from the cover distance, so a hit counts only when it is
            // strictly nearer than the cover. Both boxes are tested, and the nearer one sets the
            // distance.
            float body = limit;
            bool hit = false;
            pf::OBox3 part;
            if (BodyBox(part, user, UtilCollision::HIT_BOX_HEAD))
                hit |= ray.HitOBox(part, body);
            if (BodyBox(part, user, UtilCollision::HIT_BOX_SPINE))
                hit |= ray.HitOBox(part, body);
            if (!hit || !(body < limit))
                return;
            short damage = 0;
            // Up to 20 units the damage is the full 200. Beyond that it follows the falloff, which
            // starts much lower: 25 units give (1 - 25 / 30) * 200 = 33, and 30 give 0, which is
            // not sent.
            if (body <= kTargetFullReach)
                damage = static_cast<short>(kTargetDamage);
            else if (body <= kTargetReach)
                damage = static_cast<short>((1.0f - body / kTargetReach) * kTargetDamage);
            if (damage > 0)
                devil->SendExplosionDamage(target, damage, user);
        });
}

bool GameScene::SkillAttackTarget(UserInfor* user, const pf::Float3& point)
{
    // A non-zero marker means this skill has already hit a target, so further calls are turned
    // away until it is cleared.
    if (user == nullptr || user->btSkillMarker != 0)
        return false;
    switch (user->btChar)
    {
    // Only these heroes' skills can damage the target; for the others the marker is left as it
    // was.
    case 1:
    case 3:
    case 7:
    case 11:
    case 18:
    case 23:
    case 25:
        break;
    default:
        return false;
    }
    Mode::KillDevil* devil = Mode::Mgr::GetKillDevil();
    if (devil == nullptr ||
        !devil->DamageTargetFromSkill(*user, point, CharStatusCalculator::GetSkillRange(*user),
                                      UtilChar::GetDamageType(user->btChar), *this))
        return false;
    // The marker is set only after a hit that counted, so a miss can be tried again. Hero 23 never
    // gets it here and can hit repeatedly with one skill.
    if (user->btChar != kHeroTankRider)
        user->btSkillMarker = 1;
    return true;
}
