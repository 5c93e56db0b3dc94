/*
 * Runs the target mode: it creates the targets, asks the server to raise them when a player comes
 * near, applies the server's answers, tests shots against them and plays their effects. The shared
 * state is the m_pkTarget table, walked or indexed by nearly every method, plus the billboard
 * pools. A match goes through SetLobbyStatus, which builds targets from Cloud::GameData, then
 * Load, which attaches them to a layer and fills the pools, then Initialize, which spawns them.
 * Hits found here are only sent as packets; HP changes when DamageTarget is called with the new
 * value.
 */
#include "Mode/KillDevilMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/UserInfor.h"
#include "Map/LayoutConstants.h"
#include "Mode/CTarget.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/RayTestInfo.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilAI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <set>

namespace Mode
{

// Plain pointers without ownership. A slot may be null, so each loop over the table tests for it.
CTarget* m_pkTarget[kTargetCount] = {};
bool notifyPointFiveOrMore[2] = {};
bool notifyPointTenOrMore[2] = {};
TargetSpriteList m_TargetDeadSpriteList;
TargetSpriteList m_TargetExplosionSpriteList;
TargetSpriteList m_TargetHurtSpriteList[2];

namespace
{
constexpr unsigned char kModeTarget = 4;
constexpr unsigned int kStateDead = 16;
// Combined with the dead bit into one mask in CheckToMovePosition, so either state stops a user
// from raising targets.
constexpr unsigned int kStateIceLock = 8192;
constexpr int kStartText = 462;
constexpr int kPointsText = 452;
constexpr unsigned char kEndKindDeath = 7;
constexpr unsigned char kWaterDamage = 5;
constexpr float kEyeHeight = 4.0f;
constexpr const char* kLogTag = "Mode::KillDevil";

// The targets the mode made itself; m_pkTarget may also point at targets put in place by others.
std::unique_ptr<CTarget> s_ownedTargets[kTargetCount];

// An index past the table gives null just as an empty slot does, so the methods that take an index
// need only one test.
CTarget* Target(unsigned char index)
{
    return index < kTargetCount ? m_pkTarget[index] : nullptr;
}

// A standing target the ray may test: any when ignoreView, else one the view holds. The view is
// taken once, on the first target that needs it.
class TargetView
{
public:
    // One object serves one search: the frustum it keeps is not refreshed, so holding it while the
    // camera moves would test against an old view.
    TargetView(const pf::ViewCamera* camera, bool ignoreView) : m_pCamera(camera), m_bIgnore(ignoreView) {}
    bool Admits(const CTarget& target)
    {
        // Inactive targets are refused before ignoreView is looked at, so that flag lifts the view
        // test only.
        if (!target.IsActive())
            return false;
        if (m_bIgnore)
            return true;
        pf::Box3 box;
        if (m_pCamera == nullptr || !target.GetAABB(box))
            return false;
        if (!m_bHave)
        {
            m_frustum = m_pCamera->getFrustum();
            m_bHave = true;
        }
        return m_frustum.intersectsBox(box);
    }

private:
    const pf::ViewCamera* m_pCamera;
    bool m_bIgnore;
    bool m_bHave = false;
    pf::Frustum6 m_frustum;
};

// The frames and the pivot are borrowed pointers into LayoutConstants. frameCount must not exceed
// the length of the frame table, since LoadSprite copies that many entries from it.
struct EffectLook
{
    const char* file;
    const pf::Rect2* frames;
    std::size_t frameCount;
    const pf::Float2* pivot;
    float frameSeconds;
    float scale;
};

const EffectLook kDeadLook{"effect2_a4.pvr.ccz",
                           LayoutConstants::Target::kDeathFrames,
                           5,
                           &LayoutConstants::Target::kDeathPivot,
                           0.07f,
                           0.15f};
const EffectLook kExplosionLook{"effect6_a4.pvr.ccz",
                                LayoutConstants::Target::kExplosionFrames,
                                4,
                                &LayoutConstants::Target::kExplosionPivot,
                                0.08f,
                                0.16f};
const EffectLook kHurtNormalLook{"effect3_a4.pvr.ccz",
                                 LayoutConstants::Target::kHurtNormalFrames,
                                 4,
                                 &LayoutConstants::Target::kHurtNormalPivot,
                                 0.05f,
                                 0.07f};
const EffectLook kHurtWaterLook{"effect3_a4.pvr.ccz",
                                LayoutConstants::Target::kHurtWaterFrames,
                                4,
                                &LayoutConstants::Target::kHurtWaterPivot,
                                0.05f,
                                0.07f};

// Builds one billboard, hands it to both the layer and the front of the pool, and returns null
// without touching either when the layer or the effect is missing.
pf::Billboard* LoadSprite(pf::LayerNode* layer, TargetSpriteList& pool, const EffectLook& look)
{
    if (layer == nullptr)
        return nullptr;
    const std::vector<pf::Rect2> frames(look.frames, look.frames + look.frameCount);
    pf::Billboard* board = Korvanta::Util::Gfx::GenerateAnimationBillboard(
        look.file, frames, *look.pivot, look.frameSeconds, look.scale, false);
    if (board == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, std::string("no effect from ") + look.file);
        return nullptr;
    }
    layer->addChild(board);
    // New boards go to the front because PlaySprite looks for an idle one there.
    pool.emplace_front(board);
    return board;
}

// The billboards stay where they are; only their kept animations go with the pool.
void EmptyPool(TargetSpriteList& pool)
{
    for (pf::Ref<pf::Billboard>& board : pool)
        UtilEffect::DropKeptAction(board.get());
    pool.clear();
}

void EmptyPools()
{
    EmptyPool(m_TargetDeadSpriteList);
    EmptyPool(m_TargetExplosionSpriteList);
    EmptyPool(m_TargetHurtSpriteList[HURT_SPRITE_NORMAL]);
    EmptyPool(m_TargetHurtSpriteList[HURT_SPRITE_WATER]);
}

// Keeps the pool in order of use, with the board played longest ago at the front. If that one is
// still visible, the pool counts as busy and grows by one. For example, with A and B both playing
// in the order A, B, a third call makes C, and the order becomes A, B, C.
void PlaySprite(pf::LayerNode* layer, TargetSpriteList& pool, const EffectLook& look,
                const pf::Float3& position)
{
    pf::Billboard* board = nullptr;
    if (!pool.empty() && !pool.front()->isVisible())
    {
        // This reference keeps the board alive between leaving the front of the pool and joining
        // the back.
        pf::Ref<pf::Billboard> idle = pool.front();
        pool.pop_front();
        pool.push_back(idle);
        board = idle.get();
    }
    else if (LoadSprite(layer, pool, look) != nullptr)
    {
        // Made at the front; it is the latest in use, so it goes to the back.
        pf::Ref<pf::Billboard> made = pool.front();
        pool.pop_front();
        pool.push_back(made);
        board = made.get();
    }
    // The animation travels with the board as its user data. A board without one is left as it is,
    // neither moved nor shown.
    auto* action = board ? static_cast<pf::Action*>(board->getUserData()) : nullptr;
    if (action == nullptr)
        return;
    board->setPosition3D(position);
    board->setVisible(true);
    // Whatever the board was still running is stopped first, so the kept animation does not run
    // beside an older action.
    board->stopAllActions();
    board->runAction(action);
}

void PlaySoundAt(const char* file, const pf::Float3& position)
{
    GameSoundMgr::s_inst.Play(file, position, GameSoundMgr::kRangeBattle);
}
} // namespace

// ---- Notices and effects

void TargetDieNotify(unsigned char team, int points)
{
    // Fewer than 5 points never give a notice and leave the flags alone.
    if (points < 5)
        return;
    const unsigned char side = team == 0 ? 0 : 1;
    // Each team has one flag per threshold: 5 to 9 points use the first, 10 or more the second. A
    // score that jumps from 4 to 10 shows only the notice for ten, and the text names the
    // threshold, so 7 points are announced as 5.
    const bool ten = points >= 10;
    bool& shown = ten ? notifyPointTenOrMore[side] : notifyPointFiveOrMore[side];
    if (shown)
        return;
    // Set even without a scene to show it: the notice is for this moment only.
    shown = true;
    ShowNotice(Cloud::MapData::GetGameScene(), kEventNoticeSeconds,
               UtilLanguage::Format(ReferenceManager::Language.GetString(kPointsText), TeamWord(side),
                                    ten ? 10 : 5));
}

void KillDevilStartNotify(GameScene* scene)
{
    ShowNotice(scene, kStartNoticeSeconds, ReferenceManager::Language.GetString(kStartText));
}

pf::Billboard* LoadTargetDeadSprite(pf::LayerNode* layer)
{
    return LoadSprite(layer, m_TargetDeadSpriteList, kDeadLook);
}

pf::Billboard* LoadTargetExplosionSprite(pf::LayerNode* layer)
{
    return LoadSprite(layer, m_TargetExplosionSpriteList, kExplosionLook);
}

pf::Billboard* LoadTargetHurtNormalSprite(pf::LayerNode* layer)
{
    return LoadSprite(layer, m_TargetHurtSpriteList[HURT_SPRITE_NORMAL], kHurtNormalLook);
}

pf::Billboard* LoadTargetHurtWaterSprite(pf::LayerNode* layer)
{
    return LoadSprite(layer, m_TargetHurtSpriteList[HURT_SPRITE_WATER], kHurtWaterLook);
}

void PlayTargetDeadSprite(pf::LayerNode* layer, const pf::Float3& position)
{
    PlaySprite(layer, m_TargetDeadSpriteList, kDeadLook, position);
}

void PlayTargetExplosionSprite(pf::LayerNode* layer, const pf::Float3& position)
{
    PlaySprite(layer, m_TargetExplosionSpriteList, kExplosionLook, position);
    // The sound does not depend on the billboard, so it is requested even when no effect could be
    // made.
    PlaySoundAt("target_explosion.ogg", position);
}

void PlayTargetHurtSprite(pf::LayerNode* layer, const pf::Float3& position, HurtSpriteType type)
{
    // Any type other than water falls back to the normal effect.
    if (type == HURT_SPRITE_WATER)
        PlaySprite(layer, m_TargetHurtSpriteList[HURT_SPRITE_WATER], kHurtWaterLook, position);
    else
        PlaySprite(layer, m_TargetHurtSpriteList[HURT_SPRITE_NORMAL], kHurtNormalLook, position);
}

// ---- The match

void KillDevil::SetLobbyStatus(unsigned char mapType)
{
    // The old targets and pools go first, so the table never points at a target that the
    // assignment below destroys.
    DeleteAllTargets();
    for (unsigned char i = 0; i < kTargetCount; ++i)
    {
        s_ownedTargets[i] = std::make_unique<CTarget>(i);
        CTarget* target = s_ownedTargets[i].get();
        m_pkTarget[i] = target;
        target->InitData(mapType);
        // Type, point and HP from Cloud::GameData are applied after InitData, so they have the
        // last word over any defaults it sets.
        target->SetType(Cloud::GameData::GetTargetType(i));
        target->SetSpawnPoint(Cloud::GameData::GetTargetCurrentPoint(i));
        target->SetHP(Cloud::GameData::GetTargetHP(i));
    }
}

void KillDevil::Load(pf::LayerNode* layer, float scale)
{
    // Pools are emptied before they are filled again, so boards from an earlier layer are not
    // reused on this one.
    EmptyPools();
    for (CTarget* target : m_pkTarget)
    {
        if (target == nullptr)
            continue;
        target->Create();
        target->SetScale(scale);
        target->SetParent(layer);
        // Each target adds one board of every effect, so the pools start with as many boards as
        // there are targets and grow only when more play at once.
        LoadTargetDeadSprite(layer);
        LoadTargetExplosionSprite(layer);
        LoadTargetHurtNormalSprite(layer);
        LoadTargetHurtWaterSprite(layer);
    }
}

void KillDevil::Initialize(GameScene* scene)
{
    for (CTarget* target : m_pkTarget)
    {
        if (target == nullptr)
            continue;
        // The callback captures nothing and only passes the target's index on to the server, so it
        // stays valid whatever happens to this object.
        target->SetEndCallback([](unsigned char index)
                               { SystemPacketSend::KillDevilTargetActiveEndOnKillDevilMode(index); });
        target->Spawn();
    }
    // Clearing the flags for both teams lets the notices for five and ten points appear again in
    // the new match.
    for (int team = 0; team < 2; ++team)
        notifyPointFiveOrMore[team] = notifyPointTenOrMore[team] = false;
    KillDevilStartNotify(scene);
}

void KillDevil::Reset(unsigned char mode, unsigned char mapType)
{
    for (CTarget* target : m_pkTarget)
    {
        if (target == nullptr)
            continue;
        // The data is set up again in every mode, but only mode 4 brings the targets back up.
        target->InitData(mapType);
        if (mode == kModeTarget)
            target->Respawn();
    }
}

void KillDevil::Update(float dt)
{
    for (CTarget* target : m_pkTarget)
        if (target != nullptr)
            target->Update(dt);
}

void KillDevil::DeleteAllTargets()
{
    for (unsigned char i = 0; i < kTargetCount; ++i)
    {
        // The table entry is cleared before its owner lets go, so no slot is left pointing at a
        // deleted target. Targets put in place by others are only forgotten here, not deleted.
        m_pkTarget[i] = nullptr;
        s_ownedTargets[i].reset();
    }
    EmptyPools();
}

// ---- Raising

void KillDevil::CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user)
{
    if (user == nullptr || scene == nullptr || Cloud::MapData::GetMode() != kModeTarget)
        return;
    // Only the local user and the bots this client controls may raise targets; otherwise each
    // client would also send requests for everyone else's movement.
    if (!UtilChar::IsMy(*user) && !UtilChar::IsMyControlAI(*user))
        return;
    if ((user->uState & (kStateDead | kStateIceLock)) != 0)
        return;
    ReadyToTargetProcess(position, scene);
}

void KillDevil::ReadyToTargetProcess(const pf::Float3& position, GameScene* scene)
{
    if (scene == nullptr)
        return;
    // Both ends of the sight line are lifted by the same 4 units, so it runs above the two
    // positions and not along the ground.
    const pf::Float3 lift(0.0f, kEyeHeight, 0.0f);
    for (CTarget* target : m_pkTarget)
    {
        // The cheap state and distance tests come before the map search, which then runs only for
        // targets that could rise.
        if (target == nullptr || !target->IsPossibleActive() ||
            !target->CheckActiveDistanceSquared(position, kTargetRaiseDistanceSquared))
            continue;
        const pf::Float3 from = target->GetPosition3D() + lift;
        const pf::Float3 to = position + lift;
        // The distance to the user is handed to the search as its length, and a map object found
        // on the line leaves the target down.
        float length = (to - from).length();
        if (scene->SearchNearMapObject(pf::Ray3(from, (to - from).normalized()), &length, nullptr, true))
            continue;
        // Asked once: it rises only when the server's raise arrives.
        target->SetState(CTarget::kStateRaising);
        SystemPacketSend::KillDevilTargetActiveOnKillDevilMode(target->GetIndex());
    }
}

void KillDevil::ReceiveTargetTypeAndPoint(unsigned char index, unsigned char type, unsigned char nextPoint)
{
    if (CTarget* target = Target(index))
    {
        target->SetType(type);
        target->SetNextSpawnPoint(nextPoint);
    }
}

void KillDevil::ReceiveActiveTarget(unsigned char index, bool reportEnd)
{
    if (CTarget* target = Target(index))
        target->ProcessActive(reportEnd);
}

void KillDevil::ReceiveActiveEndTarget(pf::LayerNode* layer, unsigned char index, unsigned char kind,
                                       unsigned char nextPoint)
{
    CTarget* target = Target(index);
    if (target == nullptr)
        return;
    // Only kind 7 shows the death effect. Other kinds go down without it, but all of them store
    // the next point and end in Die.
    if (kind == kEndKindDeath)
        PlayTargetDeadSprite(layer, target->GetPosition3D());
    target->SetNextSpawnPoint(nextPoint);
    target->Die();
}

bool KillDevil::DamageTarget(pf::LayerNode* layer, unsigned char index, short newHP, unsigned char damageKind,
                             bool dead, bool showHurt, unsigned char nextPoint, const pf::Float3& hitOffset,
                             UserInfor* user)
{
    CTarget* target = Target(index);
    if (target == nullptr)
        return false;
    // Position and HP are read before anything changes, so the effects and the sound use the
    // target as it was when hit.
    const pf::Float3 at = target->GetPosition3D();
    const short oldHP = target->GetHP();
    // newHP is the HP left, not an amount to take off.
    target->SetHP(newHP);
    if (showHurt)
        PlayTargetHurtSprite(layer, at + hitOffset,
                             Cloud::GUIData::GetDamageType(user, damageKind) == kWaterDamage
                                 ? HURT_SPRITE_WATER
                                 : HURT_SPRITE_NORMAL);
    // The hit sound needs a real loss with something left: 100 to 60 plays it, while 60 to 0 or an
    // unchanged HP does not.
    if (oldHP - newHP > 0 && newHP > 0)
        PlaySoundAt("target.ogg", at);
    // Death follows the caller's flag and not the HP, so newHP 0 alone does not bring the target
    // down.
    if (dead)
    {
        PlayTargetDeadSprite(layer, at);
        target->SetNextSpawnPoint(nextPoint);
        target->Die();
    }
    return false;
}

bool KillDevil::IsGotAPoint(unsigned char mode, unsigned char index) const
{
    const CTarget* target = Target(index);
    // A missing target still counts as a point; in this mode only an angel-type target does not.
    return mode == GAME_MODE_KILL_THE_DEVIL && (target == nullptr || !target->IsAngelType());
}

void KillDevil::NotifyPointForKillDevil(unsigned char team)
{
    TargetDieNotify(team, team == 0 ? Cloud::GameData::GetSarnPoint() : Cloud::GameData::GetTormoPoint());
}

// ---- Queries

pf::Float3 KillDevil::GetTargetPosition(unsigned char index, const pf::Float3& offset) const
{
    const CTarget* target = Target(index);
    // Without a target the bare offset comes back, as if the target stood at the origin.
    return target == nullptr ? offset : target->GetPosition3D() + offset;
}

bool KillDevil::IsVisibleTarget(unsigned char index, const pf::ViewCamera* camera) const
{
    pf::Box3 box;
    const CTarget* target = Target(index);
    // The order matters: GetAABB fills the box that the frustum test then reads.
    return target != nullptr && camera != nullptr && target->GetAABB(box) && camera->isVisibleInFrustum(box);
}

// Returns the HP that would remain, not the damage. HP 100 and value 30 give 70, and the result is
// not held at zero, so value 150 gives -50. A missing target counts as HP 0.
int KillDevil::GetTargetDamage(unsigned char index, short value) const
{
    const CTarget* target = Target(index);
    const int hp = target != nullptr ? static_cast<unsigned short>(target->GetHP()) : 0;
    return hp - value;
}

unsigned char KillDevil::GetTargetTypeOffline(unsigned char index) const
{
    const CTarget* target = Target(index);
    return target != nullptr ? target->GetType() : static_cast<unsigned char>(TARGET::TYPE_NONE);
}

bool KillDevil::IfStateValidateThenGetTargetPosition(unsigned char index, pf::Float3& position) const
{
    const CTarget* target = Target(index);
    if (target == nullptr)
        return false;
    const unsigned char state = target->GetState();
    // Online, only a standing or sinking target has a position to give; offline the state does not
    // matter. On failure the caller's position stays unchanged.
    if (state != CTarget::kStateStanding && state != CTarget::kStateGoingDown &&
        !Cloud::NetData::GetIsOffline())
        return false;
    position = target->GetPosition3D();
    return true;
}

// ---- Hits

int KillDevil::CollectTargetRayInfosInRage(std::vector<sRayTestInfo>& list, const pf::Float3& origin,
                                           const pf::Float3& from, float range) const
{
    int added = 0;
    for (CTarget* target : m_pkTarget)
    {
        if (target == nullptr || !target->IsActive())
            continue;
        const pf::Float3 at = target->GetPosition3D();
        // Range is measured from one point while the ray starts at another: from decides who is in
        // reach, origin is where the test ray begins.
        const float distance = (at - from).length();
        if (distance > range)
            continue;
        // Entries are appended, so whatever the caller already had in the list stays, and the
        // return value counts only the new ones.
        list.push_back({pf::Ray3(origin, (at - origin).normalized()), distance, kShotKindTarget, target});
        ++added;
    }
    return added;
}

bool KillDevil::SearchRayTestHitTarget(float& distance, unsigned char& kind, unsigned char& index,
                                       pf::Float3& hitPoint, const pf::Ray3& ray,
                                       const pf::ViewCamera* camera, const CTarget* target,
                                       bool ignoreView) const
{
    // The incoming distance is the search limit, and each hit shortens it, so the nearest target
    // wins whatever the slot order. Starting at 50 with hits at 40 and 30, the result is 30.
    // Without a hit none of the outputs change.
    TargetView view(camera, ignoreView);
    bool found = false;
    for (const CTarget* candidate : m_pkTarget)
    {
        // A given target limits the search to that one; null lets every slot take part.
        if (candidate == nullptr || (target != nullptr && candidate != target) || !view.Admits(*candidate))
            continue;
        pf::Box3 box;
        candidate->GetAABB(box);
        float hit = FLT_MAX;
        // The comparison is strict, so a hit at exactly the current distance does not replace the
        // earlier one.
        if (!ray.HitBox(box, hit) || !(hit < distance))
            continue;
        distance = hit;
        kind = kShotKindTarget;
        index = candidate->GetIndex();
        // This is the target's own position, not the place where the ray enters its box.
        hitPoint = candidate->GetPosition3D();
        found = true;
    }
    return found;
}

void KillDevil::SendExplosionDamage(unsigned char index, short damage, const UserInfor& user) const
{
    constexpr unsigned char kExplosionKind = 103;
    // User type 2 goes out in the packet for AI users and every other type in the one for players;
    // the contents are the same.
    if (user.btUserType == 2)
        SystemPacketSend::HitAiUserFromKillDevilTarget(user, kExplosionKind, index, damage);
    else
        SystemPacketSend::HitUserFromKillDevilTarget(user, kExplosionKind, index, damage);
}

void KillDevil::ThrowableEffectTargetProcess(const UserInfor& user, const StWeaponData& weapon,
                                             const pf::Float3& centre, float radiusSquared) const
{
    constexpr unsigned char kGrenadeKind = 6;
    for (const CTarget* target : m_pkTarget)
    {
        if (target == nullptr || !target->IsActive())
            continue;
        const float d = (target->GetPosition3D() - centre).lengthSquared();
        // A target exactly on the edge is spared. Since d cannot be negative, passing this test
        // also means that radiusSquared is above zero, which makes the division below valid.
        if (!(d < radiusSquared))
            continue;
        // Damage falls off with the squared distance. With damage 50, radiusSquared 100 and a
        // target 5 units away, d is 25 and the result is 50 * 75 / 100 = 37.5, cut to 37.
        const short damage =
            static_cast<short>(static_cast<float>(weapon.m_nDamage) * (radiusSquared - d) / radiusSquared);
        SystemPacketSend::HitKillDevilTarget(user, kGrenadeKind, target->GetIndex(), centre, damage, 0.0f);
    }
}

bool KillDevil::DamageTargetFromSkill(const UserInfor& user, const pf::Float3& centre, float rangeSquared,
                                      unsigned char skillKind, GameScene& scene) const
{
    bool hit = false;
    for (const CTarget* target : m_pkTarget)
    {
        if (target == nullptr || !target->IsActive())
            continue;
        const pf::Float3 at = target->GetPosition3D();
        const float d = (at - centre).lengthSquared();
        // Here a target exactly at the range limit is still hit, unlike in
        // ThrowableEffectTargetProcess.
        if (d > rangeSquared)
            continue;
        // The offset is relative to the target, by default 5 units above it.
        pf::Float3 offset(0.0f, 5.0f, 0.0f);
        // For these kinds the effect sits halfway between target and centre. With the target at x
        // = 10 and the centre at x = 4, the offset is 7 - 10 = -3.
        if (skillKind == 18 || skillKind == 11 || skillKind == 23)
            offset = (at + centre) * 0.5f - at + pf::Float3(0.0f, 5.0f, 0.0f);
        short damage = scene.CalculateSkillDamage(const_cast<UserInfor*>(&user), skillKind, false, d);
        // Kind 15 does double damage to targets, applied after the scene's own calculation.
        if (skillKind == 15)
            damage = static_cast<short>(damage * 2);
        SystemPacketSend::HitKillDevilTarget(user, skillKind, target->GetIndex(), offset, damage, 0.0f);
        hit = true;
    }
    return hit;
}

bool KillDevil::AIShootTheTargetProcess(pf::Ray3& ray, const pf::Float3& aimDirection, GameScene& scene,
                                        float height, float rangeSquared, float tolerance) const
{
    // Takes the first target in slot order that passes all the tests, not the nearest one.
    // Angel-type targets are passed over, so bots do not aim at them.
    for (const CTarget* target : m_pkTarget)
    {
        if (target == nullptr || target->IsAngelType() || !target->IsActive())
            continue;
        const pf::Float3 aim = target->GetPosition3D() + pf::Float3(0.0f, height, 0.0f);
        const pf::Float3 toAim = aim - ray.origin;
        const float d = toAim.lengthSquared();
        if (d > rangeSquared)
            continue;
        // The bot's spread, which depends on the squared distance, is added to the exact
        // direction, and the sum is made unit length again.
        const pf::Float3 direction = (toAim.normalized() + UtilAI::GetAIShotOffset(d)).normalized();
        // Closer than the near limit the bot may turn freely. Beyond it, each axis of the new
        // direction must lie within tolerance of the current aim: with tolerance 0.1, aim (1, 0,
        // 0) and direction (0.8, 0.6, 0), the target is skipped.
        if (!(d < kBotTargetNearSquared) && (std::fabs(direction.x - aimDirection.x) > tolerance ||
                                             std::fabs(direction.y - aimDirection.y) > tolerance ||
                                             std::fabs(direction.z - aimDirection.z) > tolerance))
            continue;
        float length = toAim.length();
        // Sight is tested along the exact line to the aim point, so the random spread cannot
        // decide whether the target counts as hidden.
        if (scene.SearchNearMapObject(pf::Ray3(ray.origin, toAim.normalized()), &length, nullptr, true))
            continue;
        // The ray is written only on success, and its origin is left alone, so after a false
        // result the caller still has its old aim.
        ray.direction = direction;
        return true;
    }
    return false;
}

// ---- Offline

unsigned char KillDevil::CalculateNextRespawnPoint(unsigned char /*index*/) const
{
    // A target waiting to come back holds its next point too, so two never rise on one spot. Seven
    // targets hold at most fourteen of the 30 points, so a free one is always found.
    std::set<unsigned char> taken;
    for (const CTarget* target : m_pkTarget)
        if (target != nullptr)
        {
            taken.insert(target->GetSpawnPoint());
            taken.insert(target->GetNextSpawnPoint());
        }
    // Draws are repeated until a free point comes up. If kTargetCount is raised, twice its value
    // must stay below kTargetSpawnPointCount, or the loop could run forever.
    unsigned char point = 0;
    do
        point = static_cast<unsigned char>(UtilMath::RandomValue(kTargetSpawnPointCount));
    while (taken.count(point) != 0);
    return point;
}

unsigned char KillDevil::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(kModeTarget);
}

void KillDevil::InitializeOnOffline()
{
    // Remembers the points already given out, so no two targets start on the same spot.
    std::set<unsigned char> drawn;
    for (unsigned char i = 0; i < kTargetCount; ++i)
    {
        unsigned char point = 0;
        do
            point = static_cast<unsigned char>(UtilMath::RandomValue(kTargetSpawnPointCount));
        while (drawn.count(point) != 0);
        drawn.insert(point);
        // The first slot gets type 0 and the others type 1. These values only go into
        // Cloud::GameData; SetLobbyStatus copies them into the targets, so it has to run
        // afterwards.
        Cloud::GameData::SetTargetType(i, i == 0 ? 0 : 1);
        Cloud::GameData::SetTargetCurrentPoint(i, point);
        Cloud::GameData::SetTargetHP(i, CTarget::kFullHP);
    }
}

void KillDevil::ProcessRespawnOnOffline()
{
    for (unsigned char i = 0; i < kTargetCount; ++i)
        if (CTarget* target = m_pkTarget[i])
        {
            // The point recorded in Cloud::GameData is used, not a fresh random one, and it is
            // stored before Respawn is called.
            target->SetNextSpawnPoint(Cloud::GameData::GetTargetCurrentPoint(i));
            target->Respawn();
        }
}

} // namespace Mode
