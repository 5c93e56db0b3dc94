/*
 * Builds effect nodes from the effect manager's templates and the full-screen layers of a battle.
 * Skill start effects are kept in one pool per hero and team: playing one reuses the front node if
 * it is hidden, and otherwise creates another, which joins the map layer and the pool. Some heroes
 * bypass the pools and play the node held in their user record instead. Cartridge nodes carry a
 * retained action in their user data, and whoever replaces or drops that action must also release
 * it.
 */
#include "UtilFunction/UtilEffect.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Hero/SkillAir.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

namespace UtilEffect
{

// The user data must be null or a retained action, as it is cast without a check. The action is
// stopped and the pointer cleared before the release, so the node never refers to an action that
// may be gone.
void DropKeptAction(pf::SceneNode* node)
{
    if (!node)
        return;
    if (auto* action = static_cast<pf::Action*>(node->getUserData()))
    {
        node->stopAction(action);
        node->setUserData(nullptr);
        action->release();
    }
}

namespace
{

using Key = EffectHelper::Key;

// One row per cartridge type: the effect template, the jump's displacement and its height.
struct CartridgeJump
{
    Key key;
    pf::Float2 by;
    float height;
};

// Indexed directly by eCartridgeType, so the rows must keep the order of that enum. Type 1 has the
// smaller jump.
constexpr CartridgeJump kCartridgeJumps[CARTRIDGE_TYPE_COUNT] = {
    {EffectHelper::BULLET_CASE_0, {0.0f, -7.0f}, 10.0f}, {EffectHelper::BULLET_CASE_1, {0.0f, -1.75f}, 5.0f},
    {EffectHelper::BULLET_CASE_2, {0.0f, -7.0f}, 10.0f}, {EffectHelper::BULLET_CASE_3, {0.0f, -7.0f}, 10.0f},
    {EffectHelper::BULLET_CASE_4, {0.0f, -7.0f}, 10.0f}, {EffectHelper::BULLET_CASE_5, {0.0f, -7.0f}, 10.0f},
    {EffectHelper::BULLET_CASE_6, {0.0f, -7.0f}, 10.0f},
};
constexpr float kCartridgeJumpSeconds = 2.0f;
constexpr float kBulletMarkLift = 0.2f;

// Marks the heroes in the table below that have no start effect; it must differ from every real
// template key.
constexpr int kNoKey = -1;
// Skill start template by hero number 1-28; hero 5 takes another for team 1.
constexpr int kBeginEffectKeys[28] = {
    EffectHelper::SKILL_START_1,
    EffectHelper::SKILL_START_2,
    EffectHelper::SKILL_START_3,
    EffectHelper::SKILL_START_4,
    EffectHelper::SKILL_START_5,
    EffectHelper::SKILL_START_6,
    EffectHelper::GRENADE,
    EffectHelper::SKILL_START_8,
    EffectHelper::SKILL_START_9,
    EffectHelper::SKILL_START_10,
    EffectHelper::SKILL_START_11,
    EffectHelper::SKILL_START_12,
    EffectHelper::SKILL_START_13,
    kNoKey,
    EffectHelper::SKILL_START_15,
    EffectHelper::SKILL_START_16,
    EffectHelper::SKILL_START_17,
    kNoKey,
    EffectHelper::SKILL_START_19,
    EffectHelper::SKILL_START_20,
    EffectHelper::SKILL_START_21,
    kNoKey,
    EffectHelper::SKILL_START_23,
    EffectHelper::SKILL_START_24,
    kNoKey,
    EffectHelper::SKILL_START_26,
    EffectHelper::SKILL_START_26,
    kNoKey,
};
constexpr float kHero7BeginScale = 0.4f;
// The user's own skill effect node: the continuous skill effect of the record.

pf::Action* StoredAction(const pf::SceneNode* node)
{
    return static_cast<pf::Action*>(node->getUserData());
}

// The pool of a hero 1-28; teams other than 0 share the second team's pool.
Cloud::GUIData::BillBoardPool* Pool(unsigned char hero, unsigned char team)
{
    // Hero numbers start at 1 while the pools start at 0, so hero 1 reads pool 0 and hero 28 reads
    // pool 27.
    if (hero < 1 || hero > 28)
        return nullptr;
    return Cloud::GUIData::GetSkillBillBoards(hero - 1, team == 0 ? 0 : 1);
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    // Falls back to the position in the user record while the user has no model.
    return user.pCharModel ? user.pCharModel->getPosition3D() : user.vPosition;
}

// A hidden layer of the visible size at the given place.
pf::ColorLayer* ScreenLayer(const pf::Rgba8& color, const pf::Float2& position)
{
    const pf::Extent2 size = pf::Stage::Get().getVisibleSize();
    pf::ColorLayer* layer = pf::ColorLayer::create(color, size.width, size.height);
    layer->setPosition(position);
    layer->setVisible(false);
    return layer;
}

} // namespace

pf::Billboard* CreateCartridgeEffect(unsigned char cartridgeType)
{
    EffectManager* effects = Manager::Effect();
    if (cartridgeType >= CARTRIDGE_TYPE_COUNT || !effects)
        return nullptr;
    const CartridgeJump& jump = kCartridgeJumps[cartridgeType];
    pf::Billboard* node = effects->CreateEffect<pf::Billboard>(jump.key);
    if (!node)
        return nullptr;
    pf::Action* jumpThenHide = pf::Sequence::create(
        {pf::JumpBy::create(kCartridgeJumpSeconds, jump.by, jump.height, 1), pf::Hide::create()});
    // This reference belongs to the node's user data, which is a plain pointer; DropKeptAction
    // gives it back.
    jumpThenHide->retain();
    // The template's looped flip-book runs on from now; every replay re-runs the jump.
    if (pf::Action* flipBook = StoredAction(node))
    {
        node->runAction(flipBook);
        // Gives up the reference the template's user data held, because that slot is about to take
        // the jump action.
        flipBook->release();
    }
    node->setUserData(jumpThenHide);
    return node;
}

pf::Matrix4 GenerateBulletMarkMatrix(const pf::Float3& normal)
{
    pf::Float3 up{0.0f, 1.0f, 0.0f};
    pf::Float3 cameraRight{1.0f, 0.0f, 0.0f};
    if (pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
    {
        const pf::Matrix4 world = camera->getNodeToWorldTransform();
        up = world.up();
        cameraRight = world.right();
    }
    // For a wall normal of (0, 0, 1) and a camera up of (0, 1, 0) this gives (1, 0, 0), and markUp
    // below then comes out as (0, 1, 0).
    pf::Float3 right = up.cross(normal).normalized();
    // A normal along the camera's up has no side axis of its own: the camera's right, laid into the
    // surface, keeps the mark upright as well as anything can.
    if (right.isZero())
        right = (cameraRight - normal * cameraRight.dot(normal)).normalized();
    // Last resort when the camera's right gives no usable direction either, so that the matrix
    // still gets a side axis.
    if (right.isZero())
        right = pf::Float3{1.0f, 0.0f, 0.0f};
    const pf::Float3 markUp = normal.cross(right).normalized();
    pf::Matrix4 m;
    m.setColumn(0, pf::Float4{right, 0.0f});
    m.setColumn(1, pf::Float4{markUp, 0.0f});
    m.setColumn(2, pf::Float4{normal, 0.0f});
    // The translation holds only the lift along the normal, not the place of the hit, which has to
    // be added by the caller. The lift keeps the mark from lying in the same plane as the surface.
    m.setColumn(3, pf::Float4{normal * kBulletMarkLift, 1.0f});
    return m;
}

pf::Billboard* CreateDynamiteIgnitionEffect(const pf::MeshPart* mesh)
{
    EffectManager* effects = Manager::Effect();
    if (!mesh || !effects)
        return nullptr;
    pf::Billboard* spark = effects->CreateEffect<pf::Billboard>(EffectHelper::FUSE_SPARK);
    if (spark)
        spark->setPosition3D(mesh->getBox().center());
    return spark;
}

namespace Skill
{

pf::Billboard* CreateBeginEffect(unsigned char hero, unsigned char team)
{
    EffectManager* effects = Manager::Effect();
    // The range test has to come before the table lookup, since hero - 1 is used as the index.
    if (hero < 1 || hero > 28 || kBeginEffectKeys[hero - 1] == kNoKey || !effects)
        return nullptr;
    const Key key = hero == 5 && team == 1 ? EffectHelper::SKILL_START_5_TEAM1
                                           : static_cast<Key>(kBeginEffectKeys[hero - 1]);
    pf::Billboard* node = effects->CreateEffect<pf::Billboard>(key);
    if (node && hero == 7)
        node->setScale(kHero7BeginScale);
    return node;
}

// The new node goes to the back of the pool, which keeps the front as the one played longest ago.
pf::Billboard* CacheBeginEffect(unsigned char hero, unsigned char team)
{
    pf::Billboard* node = CreateBeginEffect(hero, team);
    if (!node)
        return nullptr;
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(node);
    if (Cloud::GUIData::BillBoardPool* pool = Pool(hero, team))
        pool->push_back(node);
    return node;
}

namespace
{
// Compares pointers across all 56 pools and calls visit on the first match. It returns straight
// after the visit, which lets the visitor erase the element: the iterator is not used again.
template <class Visit> bool FindInPools(const pf::SceneNode* node, Visit visit)
{
    if (!node)
        return false;
    for (unsigned char hero = 1; hero <= 28; ++hero)
        for (unsigned char team = 0; team < 2; ++team)
            if (Cloud::GUIData::BillBoardPool* pool = Pool(hero, team))
                for (auto it = pool->begin(); it != pool->end(); ++it)
                    if (*it == node)
                    {
                        visit(*pool, it);
                        return true;
                    }
    return false;
}
} // namespace

bool ReleaseFromPool(const pf::SceneNode* node)
{
    return FindInPools(node, [](Cloud::GUIData::BillBoardPool& pool, auto it) { pool.erase(it); });
}

bool IsPooled(const pf::SceneNode* node)
{
    return FindInPools(node, [](Cloud::GUIData::BillBoardPool&, auto) {});
}

void PlayEffect(unsigned char hero, unsigned char team, const pf::Float3& position)
{
    Cloud::GUIData::BillBoardPool* pool = Pool(hero, team);
    if (!pool)
        return;
    pf::Billboard* node = nullptr;
    // Only the front is examined. With A, B, C in the pool and A hidden, A is played and the order
    // becomes B, C, A; with A still visible, a new D is made and the order becomes A, B, C, D.
    if (!pool->empty() && pool->front() && !pool->front()->isVisible())
    {
        node = pool->front();
        pool->pop_front();
        pool->push_back(node);
    }
    else
        node = CacheBeginEffect(hero, team);
    if (node)
        EffectManager::PlayEffect(node, position);
}

void ShowEffect(const UserInfor& user, const pf::Float3& position)
{
    const unsigned char hero = user.btChar;
    pf::SceneNode* own = user.pSkillEffectNode[UserInfor::kSkillEffectNode];
    // Hero 14 shows nothing here. Heroes 1, 3, 5, 11, 2 and 16 play the node of their own record
    // and never reach the pools; the others fall through to the pooled effect.
    switch (hero)
    {
    case 14:
        return;
    case 1:
    case 3:
    case 5:
    case 11:
        if (!own)
            return;
        EffectManager::PlayEffect(own, ModelPosition(user));
        // Hero 1's sound depends on the effect node too, because the missing-node return above
        // comes first.
        if (hero == 1)
            GameSoundMgr::s_inst.PlaySkill(user, ModelPosition(user), GameSoundMgr::kRangeBattle);
        return;
    case 2:
        if (own)
            EffectManager::PlayEffect(own, pf::Float3{});
        return;
    case 16:
        if (own && user.pCharModel)
            EffectManager::PlayEffect(own, ::Skill::Air::GetEffectPosition(user));
        return;
    default:
        break;
    }
    // An exact zero vector serves as the "no position given" value, so an effect cannot be placed
    // at the world origin through this call.
    const bool zero = position.x == 0.0f && position.y == 0.0f && position.z == 0.0f;
    PlayEffect(hero, user.btTeam, zero ? ModelPosition(user) : position);
}

} // namespace Skill

namespace ScreenEffect
{

pf::ColorLayer* CreateFlashBangEffect()
{
    pf::ColorLayer* layer = ScreenLayer(pf::Rgba8{255, 255, 255, 255}, pf::Stage::Get().getVisibleOrigin());
    // The layer starts both hidden and fully transparent, so showing the flash takes visibility
    // and opacity together.
    layer->setOpacity(0);
    return layer;
}

pf::ColorLayer* CreateBurningEffect()
{
    pf::ColorLayer* layer = ScreenLayer(pf::Rgba8{255, 0, 0, 255}, pf::Stage::Get().getVisibleOrigin());
    // 64 of 255 is about a quarter, which leaves the battle visible through the red.
    layer->setOpacity(64);
    return layer;
}

pf::ColorLayer* CreateFadeInOutEffect()
{
    // Unlike the other overlays, this one starts one visible height up instead of at the visible
    // origin.
    pf::ColorLayer* layer =
        ScreenLayer(pf::Rgba8{0, 0, 0, 255}, pf::Float2{0.0f, pf::Stage::Get().getVisibleSize().height});
    layer->setLocalZOrder(50);
    return layer;
}

pf::NineSliceImage* CreateSmokeEffect()
{
    EffectManager* effects = Manager::Effect();
    pf::NineSliceImage* smoke =
        effects ? effects->CreateEffect<pf::NineSliceImage>(EffectHelper::SMOKE_SCREEN) : nullptr;
    if (!smoke)
        return nullptr;
    // The template's own size is replaced by the visible size; with the anchor at (0, 0) and the
    // visible origin as position, the image covers the visible area.
    smoke->setContentSize(pf::Stage::Get().getVisibleSize());
    smoke->setPosition(pf::Stage::Get().getVisibleOrigin());
    smoke->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    smoke->setOpacity(0);
    smoke->setCameraMask(1);
    return smoke;
}

} // namespace ScreenEffect

} // namespace UtilEffect
