// Shot and hit effects: each user's muzzle flashes, and the shared billboard pools of hits, heals,
// respawns, death marks, cartridge cases and bullet holes, used as rings that grow but never shrink.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/Manager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Mode/IceBangMode.h"
#include "Reference/ItemData.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{

using Pool = Cloud::GUIData::BillBoardPool;
using Key = EffectHelper::Key;

// Shows short-lived billboards for shots and hits, made once and replayed many times. Muzzle
// flashes hang on a user's character model and are kept in that user's array, so they must be
// loaded before they can play; playing skips empty slots. The other effects live in shared pools
// on the map layer. A play call takes the front node if it is hidden and moves it to the back, or
// loads another node when the front is still showing. Visibility is therefore the only mark of a
// free node, and each effect must end by hiding itself.
constexpr const char* kSourceName = "jni/../../../Classes/GameScene";
constexpr const char* kMuzzleAtlas = "effect1_a8.pvr.ccz";
// Also the stride between weapon slots in the side-frame array: slot 0 uses offsets 0 to 2, slot 1
// uses 3 to 5.
constexpr int kMuzzleFrames = 3;
// Tags the picture inside a holder, for muzzle flashes and for bullet holes alike.
constexpr int kTagMuzzlePicture = 0;
// Indexed by weapon slot, so flashes of slot 1 are drawn smaller than those of slot 0.
constexpr float kMuzzleScale[2] = {0.2f, 0.15f};
// Weapon type 4 keeps a main flash of its own and never shows side frames.
constexpr unsigned char kWeaponTypeOwnFlash = 4;
constexpr unsigned char kFreezeMode = 9;
// Radians. Between about 46 and 129 degrees the flash counts as seen from the side; both limits
// are exclusive.
constexpr float kSideViewMin = 0.8f;
constexpr float kSideViewMax = 2.25f;
// About 90 degrees: from here up the main flash is turned to face the other way.
constexpr float kFacingAway = 1.57f;

constexpr float kHealScale = 0.04f;
constexpr float kMarkScale = 0.1f;
// A hole stays visible, and so cannot be reused, for this long; heavy fire within that time makes
// its pool grow.
constexpr float kMarkSeconds = 15.0f;
constexpr float kCaseTravelSeconds = 2.0f;

// Both members are in atlas coordinates, so the centre is not relative to the rect. In the first
// side frame the centre x of 258 lies 56 units into a rect that starts at 202 and is 58 wide,
// close to its right edge.
struct Cut
{
    pf::Rect2 rect;
    pf::Float2 centre;
};

// Pictures the muzzle nodes are made with: main flash, then the three side frames.
constexpr Cut kMuzzleCuts[2][1 + kMuzzleFrames] = {
    {{{0, 0, 120, 100}, {55, 50}},
     {{202, 0, 58, 50}, {258, 23}},
     {{262, 0, 58, 60}, {317, 26}},
     {{152, 50, 48, 30}, {197, 64}}},
    {{{0, 100, 120, 100}, {55, 150}},
     {{202, 100, 58, 50}, {258, 123}},
     {{262, 100, 58, 60}, {317, 126}},
     {{152, 150, 48, 30}, {197, 164}}},
};

// The cast is unchecked: nothing but an action may be stored as user data on a node that is passed
// here.
pf::Action* StoredAction(const pf::SceneNode* node)
{
    return node ? static_cast<pf::Action*>(node->getUserData()) : nullptr;
}

// Replaces the node's kept action, releasing the one it had.
void KeepAction(pf::SceneNode* node, pf::Action* action)
{
    if (pf::Action* old = StoredAction(node))
    {
        // Stopped before it is released, so the node is not left running an action whose kept
        // reference has gone.
        node->stopAction(old);
        old->release();
    }
    // User data is a bare pointer and holds no reference. This retain keeps the action alive
    // between runs, and is balanced by the release above or by the one in ~HolderNode.
    action->retain();
    node->setUserData(action);
}

// A holder of a muzzle picture or a hole: it owns the action kept as its user data.
class HolderNode : public pf::Billboard
{
public:
    // Gives back the reference taken by KeepAction; a holder that never got an action has nothing
    // to release.
    ~HolderNode() override
    {
        if (pf::Action* action = StoredAction(this))
            action->release();
    }
};

pf::Billboard* MakeHolder()
{
    return pf::Create<HolderNode>();
}

// Runs the kept action again from its beginning, stopping it first because it may still be in
// progress. A node without one is left alone.
void Restart(pf::SceneNode* node)
{
    if (pf::Action* action = StoredAction(node))
    {
        node->stopAction(action);
        node->runAction(action);
    }
}

// The front one when it has hidden again, moved to the back; none when the ring has to grow. The
// ring turns in place, so reuse never allocates.
pf::Billboard* TakeFree(Pool* pool)
{
    // Only the front is examined. Every use sends a node to the back, so the front is the one that
    // has waited longest; if it is still showing, the search ends there. A null or empty pool
    // gives the same answer.
    if (!pool || pool->empty() || !pool->front() || pool->front()->isVisible())
        return nullptr;
    pf::Billboard* node = pool->front();
    // With A, B, C in the pool, A is returned and the order becomes B, C, A. The pointer is read
    // first because front() changes here.
    std::rotate(pool->begin(), pool->begin() + 1, pool->end());
    return node;
}

// Pairs the pool to search with the template that fills it when no node is free. The heal flag
// marks effects that need their own scale and action.
struct HurtChoice
{
    Pool* pool;
    Key key;
    bool heal;
};

// The last flag overrides everything, then the kind decides, and the team matters only for kinds
// without a case. Kind 11 gives the skill pool for either team, while kind 0 with team 1 gives the
// Tormo pool. The default for other teams shares its pool with the last-hit effect, though their
// templates differ.
HurtChoice HurtPoolFor(unsigned char team, unsigned char kind, bool last)
{
    using namespace Cloud::GUIData;
    if (last)
        return {GetHurtLastBillBoards(), EffectHelper::HURT_VARIANT, false};
    switch (kind)
    {
    case 5:
        return {GetHurtWaterGunBillBoards(), EffectHelper::HURT_WATER_GUN, false};
    case 11:
    case 13:
        return {GetHurtSkillBillBoards(), EffectHelper::HURT_SKILL, false};
    case 12:
    case 24:
    case 28:
    case 104:
        return {GetHurtMedicBillBoards(), EffectHelper::HURT_DOUBLE, true};
    case 14:
        return {GetHurtShieldBillBoards(), EffectHelper::HURT_IRON, false};
    case 18:
        return {GetHurtMyocatSkillBillBoards(), EffectHelper::HURT_MYOCAT, false};
    case 19:
        return {GetHurtIronSkillBillBoards(), EffectHelper::HURT_IRON, false};
    case 23:
        return {GetHurtBladeSkillBillBoards(), EffectHelper::HURT_BLADE, false};
    default:
        if (team == 1)
            return {GetHurtTormoBillBoards(), EffectHelper::HURT_TEAM1, false};
        return {GetHurtLastBillBoards(), EffectHelper::HURT, false};
    }
}

// A pooled billboard of a template, hidden, on the map layer and at the back of its pool.
pf::Billboard* MakePooled(Key key, Pool* pool)
{
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    EffectManager* effects = Manager::Effect();
    if (!layer || !effects || !pool)
        return nullptr;
    pf::Billboard* node = effects->CreateEffect<pf::Billboard>(key);
    if (!node)
        return nullptr;
    // A hidden node counts as free, so loading ahead of time fills the pool with nodes ready for
    // TakeFree.
    node->setVisible(false);
    layer->addChild(node);
    pool->push_back(node);
    return node;
}

// Bullet-hole cuts by cartridge type; types 0 and 6 keep their template's own.
struct MarkKind
{
    Key key;
    // When false the rects below are not read.
    bool cut;
    pf::Rect2 rects[4];
};
// Indexed directly by cartridge type, so the order of the entries matters. Types 2 and 3 have
// equal rects but different templates.
constexpr MarkKind kMarkKinds[Cloud::GUIData::kCartridgeTypeCount] = {
    {EffectHelper::BULLET_MARK_0, false, {}},
    {EffectHelper::BULLET_MARK_1,
     true,
     {{0, 480, 25, 25}, {25, 480, 25, 25}, {50, 480, 25, 25}, {75, 480, 25, 25}}},
    {EffectHelper::BULLET_MARK_2,
     true,
     {{0, 950, 25, 25}, {25, 950, 25, 25}, {50, 950, 25, 25}, {75, 950, 25, 25}}},
    {EffectHelper::BULLET_MARK_3,
     true,
     {{0, 950, 25, 25}, {25, 950, 25, 25}, {50, 950, 25, 25}, {75, 950, 25, 25}}},
    {EffectHelper::BULLET_MARK_4,
     true,
     {{760, 780, 50, 50}, {810, 780, 50, 50}, {860, 780, 50, 50}, {910, 780, 50, 50}}},
    {EffectHelper::BULLET_MARK_5,
     true,
     {{500, 830, 50, 50}, {550, 830, 50, 50}, {600, 830, 50, 50}, {650, 830, 50, 50}}},
    {EffectHelper::BULLET_MARK_0, false, {}},
};

// Each case keeps one travel action, given the shot's vector before every run.
std::unordered_map<const pf::SceneNode*, pf::Ref<pf::MoveBy>>& CaseTravels()
{
    static std::unordered_map<const pf::SceneNode*, pf::Ref<pf::MoveBy>> travels;
    return travels;
}

// Gives radians from 0 to pi; perpendicular vectors give about 1.571. A zero-length vector has no
// direction, and the early 0 avoids dividing by zero.
float AngleBetween(const pf::Float3& a, const pf::Float3& b)
{
    const float lengths = a.length() * b.length();
    if (lengths <= 0.0f)
        return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const float c = std::max(-1.0f, std::min(1.0f, a.dot(b) / lengths));
    return std::acos(c);
}

// One muzzle node: an empty holder with its picture as child 0, hidden, camera mask 2, its action
// waiting 0.02 s, fading over 0.03 s and hiding.
pf::Billboard* MakeMuzzleNode(pf::SceneNode* model, const Cut& cut, float scale, bool side)
{
    pf::Billboard* holder = MakeHolder();
    pf::Billboard* picture = pf::Billboard::create(kMuzzleAtlas, cut.rect);
    if (!picture)
    {
        // Without a picture from the atlas, a plain billboard with the same rect takes its place,
        // so the holder always has its child.
        picture = pf::Billboard::create();
        picture->setTextureRect(cut.rect);
    }
    picture->setAnchorPoint(GameScene::CenterToAnchorPoint(cut.centre, cut.rect));
    holder->addChild(picture, 0, kTagMuzzlePicture);
    holder->setScale(scale);
    if (side)
        holder->setRotation3D(pf::Float3{0.0f, 90.0f, 0.0f});
    // The closing Hide ends the flash after 0.05 s in all; the action is kept so that every shot
    // can run it again.
    KeepAction(holder, pf::Sequence::create(
                           {pf::Delay::create(0.02f), pf::FadeOut::create(0.03f), pf::Hide::create()}));
    holder->setVisible(false);
    holder->setCameraMask(2, true);
    model->addChild(holder);
    return holder;
}

// Fills two main entries from first and six side entries from firstFrame; slot 1 with i = 2 lands
// at firstFrame + 5. The nodes become children of the character model, so without a model nothing
// is made. A second call adds another set and overwrites the stored pointers.
void LoadMuzzles(UserInfor& user, int first, int firstFrame, const Cut (&cuts)[1 + kMuzzleFrames])
{
    pf::ModelNode* model = user.pCharModel;
    if (!model)
        return;
    for (int slot = 0; slot < 2; ++slot)
    {
        user.pShotBillboard[first + slot] = MakeMuzzleNode(model, cuts[0], kMuzzleScale[slot], false);
        for (int i = 0; i < kMuzzleFrames; ++i)
            user.pShotBillboard[firstFrame + slot * kMuzzleFrames + i] =
                MakeMuzzleNode(model, cuts[1 + i], kMuzzleScale[slot], true);
    }
}

void ShowMuzzle(pf::SceneNode* node, const pf::Float3& rotation)
{
    node->setVisible(true);
    // The previous run faded the node out, so without restoring the opacity a replayed flash would
    // be invisible. The picture is restored as well.
    node->setOpacity(255);
    if (pf::SceneNode* picture = node->getChildByTag(kTagMuzzlePicture))
        picture->setOpacity(255);
    // During rapid fire the last run may be unfinished, and its Hide would cut the new flash
    // short.
    node->stopAllActions();
    node->setRotation3D(rotation);
    if (pf::Action* action = StoredAction(node))
        node->runAction(action);
}

// Picks a flash from the angle between a and b. At 1.0 a side frame plays if allowed; at 0.5 the
// main flash keeps its rotation, and at 2.5 it is turned by 180 degrees.
void PlayMuzzle(UserInfor& user, int first, int firstFrame, bool sideFrames, const pf::Float3& a,
                const pf::Float3& b, const pf::Float3& side)
{
    // Flashes exist for slots 0 and 1 only, so a higher slot would index past them.
    const unsigned char slot = user.btCurWeaponSlot;
    if (slot >= 2)
        return;
    const float angle = AngleBetween(a, b);
    if (sideFrames && angle > kSideViewMin && angle < kSideViewMax)
    {
        pf::Billboard* const* frames = &user.pShotBillboard[firstFrame + slot * kMuzzleFrames];
        // Clears the frame of the previous shot, so two side frames never overlap.
        for (int i = 0; i < kMuzzleFrames; ++i)
            if (frames[i])
                frames[i]->setVisible(false);
        // The remainder keeps the index within the three frames. If the chosen entry is empty,
        // nothing is shown; the main flash does not step in.
        pf::Billboard* frame = frames[UtilMath::RandomValue(0u) % kMuzzleFrames];
        if (frame)
            ShowMuzzle(frame,
                       side.y < 0.0f ? pf::Float3{180.0f, 90.0f, 0.0f} : pf::Float3{0.0f, 90.0f, 0.0f});
        return;
    }
    pf::Billboard* main = user.pShotBillboard[first + slot];
    if (!main)
        return;
    ShowMuzzle(main, angle < kFacingAway ? pf::Float3{0.0f, 0.0f, 0.0f} : pf::Float3{0.0f, 180.0f, 0.0f});
    // The flash turns in its own plane by a random part of a degree.
    pf::Float3 r = main->getRotation3D();
    // ShowMuzzle has just set the rotation afresh, so these turns do not add up from shot to shot.
    r.z += static_cast<float>(UtilMath::RandomValue(0u)) / 360.0f;
    main->setRotation3D(r);
}

} // namespace

// ---- Muzzle flashes ----

void GameScene::LoadBillShotSprite(UserInfor& user)
{
    LoadMuzzles(user, kShotMain, kShotFrames, kMuzzleCuts[0]);
}

void GameScene::LoadBillShotSpriteIceMode(UserInfor& user)
{
    // Uses its own array entries and the second row of cuts, so a model can carry both sets.
    LoadMuzzles(user, kShotIceMain, kShotIceFrames, kMuzzleCuts[1]);
}

void GameScene::PlayBillShotSprite(UserInfor* user, const pf::Float3& a, const pf::Float3& b,
                                   const pf::Float3& side)
{
    // PlayMuzzle checks the slot too, but here it is needed earlier, before it indexes
    // pWeaponData.
    if (!user || user->btCurWeaponSlot >= 2)
        return;
    const StWeaponData* weapon = user->pWeaponData[user->btCurWeaponSlot];
    // A slot without weapon data counts as an ordinary weapon and may show side frames.
    const bool ownFlash = weapon && weapon->m_byWeaponType == kWeaponTypeOwnFlash;
    PlayMuzzle(*user, kShotMain, kShotFrames, !ownFlash, a, b, side);
}

// The weapon is not consulted, so side frames are open to all types.
void GameScene::PlayBillShotSpriteIceMode(UserInfor* user, const pf::Float3& a, const pf::Float3& b,
                                          const pf::Float3& side)
{
    if (user)
        PlayMuzzle(*user, kShotIceMain, kShotIceFrames, true, a, b, side);
}

// ---- Pools: loading one ----

pf::Billboard* GameScene::LoadHurtSprite(unsigned char team, unsigned char kind, bool last)
{
    const HurtChoice choice = HurtPoolFor(team, kind, last);
    pf::Billboard* node = MakePooled(choice.key, choice.pool);
    if (node && choice.heal)
    {
        node->setScale(kHealScale);
        // Over one second the heal doubles from 0.04 to 0.08 while rising by 10, then holds for a
        // second and hides.
        KeepAction(node, pf::Sequence::create(
                             {pf::Parallel::create({pf::ScaleBy::create(1.0f, 2.0f),
                                                    pf::MoveBy::create(1.0f, pf::Float3{0, 10, 0})}),
                              pf::Delay::create(1.0f), pf::Hide::create()}));
    }
    return node;
}

pf::Billboard* GameScene::LoadRespawnSprite(unsigned char team)
{
    // There is one pool for each of teams 0 and 1; any other team gets no node.
    if (team > 1)
        return nullptr;
    return MakePooled(team == 0 ? EffectHelper::RESPAWN_TEAM0 : EffectHelper::RESPAWN_TEAM1,
                      Cloud::GUIData::GetRespawnBillBoards(team));
}

pf::Billboard* GameScene::LoadDeadSprite(unsigned char team)
{
    if (team > 1)
        return nullptr;
    return MakePooled(team == 0 ? EffectHelper::DEAD_MARK_TEAM0 : EffectHelper::DEAD_MARK_TEAM1,
                      Cloud::GUIData::GetDeadMarkBillBoards(team));
}

pf::Billboard* GameScene::LoadBulletSprite(unsigned char cartridgeType)
{
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    if (!layer || cartridgeType >= Cloud::GUIData::kCartridgeTypeCount)
        return nullptr;
    pf::Billboard* node = UtilEffect::CreateCartridgeEffect(cartridgeType);
    if (!node)
        return nullptr;
    node->setVisible(false);
    node->setCameraMask(2, true);
    layer->addChild(node);
    Cloud::GUIData::GetBulletBillBoards(cartridgeType)->push_back(node);
    // The zero vector is a placeholder until PlayBulletSprite sets the real travel. Assigning by
    // key also replaces an old entry if a new node happens to have the same address.
    CaseTravels()[node] = pf::Ref<pf::MoveBy>(pf::MoveBy::create(kCaseTravelSeconds, pf::Float3{}));
    return node;
}

pf::Billboard* GameScene::LoadBulletMarkSprite(unsigned char cartridgeType)
{
    if (cartridgeType >= Cloud::GUIData::kCartridgeTypeCount)
    {
        // A bad cartridge type is logged here, whereas LoadBulletSprite just returns null.
        AssertLog::Line(kSourceName, "LoadBulletMarkSprite", __LINE__);
        return nullptr;
    }
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    EffectManager* effects = Manager::Effect();
    if (!layer || !effects)
        return nullptr;
    const MarkKind& kind = kMarkKinds[cartridgeType];
    pf::ImageNode* picture = effects->CreateEffect<pf::Sprite>(kind.key);
    if (!picture)
        return nullptr;
    // One of four cuts is drawn when the hole is made. The node keeps it for good, so the variety
    // comes from the number of holes in the pool.
    if (kind.cut)
        picture->setTextureRect(kind.rects[UtilMath::RandomValue(4u)]);
    picture->setVisible(true);
    pf::Billboard* hole = MakeHolder();
    hole->addChild(picture, 0, kTagMuzzlePicture);
    hole->setScale(kMarkScale);
    hole->setVisible(false);
    hole->setCameraMask(2, true);
    KeepAction(hole, pf::Sequence::create({pf::Delay::create(kMarkSeconds), pf::Hide::create()}));
    layer->addChild(hole);
    Cloud::GUIData::GetBulletMarkBillBoards(cartridgeType)->push_back(hole);
    return hole;
}

// ---- Pools: a new one shown at once ----

pf::Billboard* GameScene::CreateHurtSprite(unsigned char team, unsigned char kind, bool last,
                                           const pf::Float3& position)
{
    // The new node is already at the back of its pool when it is shown, so it is reused later
    // without further bookkeeping by the caller.
    pf::Billboard* node = LoadHurtSprite(team, kind, last);
    EffectManager::PlayEffect(node, position);
    return node;
}

pf::Billboard* GameScene::CreateRespawnSprite(unsigned char team, const pf::Float3& position)
{
    pf::Billboard* node = LoadRespawnSprite(team);
    EffectManager::PlayEffect(node, position);
    return node;
}

pf::Billboard* GameScene::CreateDeadSprite(unsigned char team, const pf::Float3& position)
{
    pf::Billboard* node = LoadDeadSprite(team);
    EffectManager::PlayEffect(node, position);
    return node;
}

pf::Billboard* GameScene::CreateBulletMarkSprite(unsigned char cartridgeType, const pf::Float3& position,
                                                 const pf::Matrix4& orientation)
{
    pf::Billboard* hole = LoadBulletMarkSprite(cartridgeType);
    if (!hole)
        return nullptr;
    // Does by hand what showing a hole needs: place it, orient it, make it visible, then restart
    // the timer that hides it.
    hole->setPosition3D(position);
    hole->setAdditionalTransform(orientation);
    hole->setVisible(true);
    Restart(hole);
    return hole;
}

// ---- Pools: playing ----

void GameScene::PlayHurtSprite(const pf::Float3& position, unsigned char kind, unsigned char team, bool last)
{
    // Passes false even for a last hit: the ordinary effect plays first, and the last-hit effect
    // is added to it below.
    const HurtChoice choice = HurtPoolFor(team, kind, false);
    if (pf::Billboard* node = TakeFree(choice.pool))
    {
        // The earlier run left the node at twice its size. Without this reset, the next heal would
        // grow from 0.08 to 0.16.
        if (choice.heal)
            node->setScale(kHealScale);
        EffectManager::PlayEffect(node, position);
    }
    else
        CreateHurtSprite(team, kind, false, position);
    // Only kinds 12, 28 and 24 have a sound here; 104 uses the same heal picture but stays silent.
    if (kind == 12 || kind == 28)
        GameSoundMgr::s_inst.PlaySkillS(2, position, GameSoundMgr::kRangeBattle);
    else if (kind == 24)
        GameSoundMgr::s_inst.PlaySkillS(20, position, GameSoundMgr::kRangeBattle);
    if (!last)
        return;
    if (pf::Billboard* node = TakeFree(Cloud::GUIData::GetHurtLastBillBoards()))
        EffectManager::PlayEffect(node, position);
    else
        CreateHurtSprite(team, kind, true, position);
}

void GameScene::PlayDeadSprite(const pf::Float3& position, unsigned char team)
{
    // Returns before the sound as well, so an unknown team gets neither mark nor explosion.
    if (team > 1)
        return;
    if (pf::Billboard* node = TakeFree(Cloud::GUIData::GetDeadMarkBillBoards(team)))
        EffectManager::PlayEffect(node, position);
    else
        CreateDeadSprite(team, position);
    GameSoundMgr::s_inst.Play("char_explosion.ogg", position, GameSoundMgr::kRangeBattle);
}

void GameScene::PlayRespawnSprite(const pf::Float3& position, unsigned char team)
{
    if (team > 1)
        return;
    if (pf::Billboard* node = TakeFree(Cloud::GUIData::GetRespawnBillBoards(team)))
        EffectManager::PlayEffect(node, position);
    else
        CreateRespawnSprite(team, position);
}

void GameScene::PlayBulletSprite(unsigned char cartridgeType, const pf::Float3& position,
                                 const pf::Float3& travel, bool flag)
{
    // Decided before the cartridge type is checked, so the type has no effect in this mode. The
    // flag is used only on this path.
    if (Cloud::MapData::GetMode() == kFreezeMode)
    {
        Mode::IceBang::PlayBulletBillboard(Cloud::MapData::GetLayer(), position, travel, flag);
        return;
    }
    if (cartridgeType >= Cloud::GUIData::kCartridgeTypeCount)
        return;
    pf::Billboard* node = TakeFree(Cloud::GUIData::GetBulletBillBoards(cartridgeType));
    if (!node)
        node = LoadBulletSprite(cartridgeType);
    if (!node)
        return;
    node->setPosition3D(position);
    EffectManager::PlayEffect(node, position);
    auto it = CaseTravels().find(node);
    // Without a stored move the case still shows, but stays where it was placed.
    if (it == CaseTravels().end() || !it->second)
        return;
    pf::MoveBy* move = it->second.get();
    // The move is one object reused for every shot, so it is stopped before its vector changes and
    // then run again.
    node->stopAction(move);
    move->setDelta(travel);
    node->runAction(move);
}

void GameScene::PlayBulletMarkSprite(const pf::Float3& position, const pf::Float3& normal,
                                     unsigned char cartridgeType)
{
    if (cartridgeType >= Cloud::GUIData::kCartridgeTypeCount)
    {
        AssertLog::Line(kSourceName, "PlayBulletMarkSprite", __LINE__);
        return;
    }
    // Built from the surface normal up front, because both a reused and a new hole need it.
    const pf::Matrix4 orientation = UtilEffect::GenerateBulletMarkMatrix(normal);
    if (pf::Billboard* hole = TakeFree(Cloud::GUIData::GetBulletMarkBillBoards(cartridgeType)))
    {
        EffectManager::PlayEffect(hole, position);
        // A reused hole still carries the orientation of the last surface it marked, so it must be
        // replaced each time.
        hole->setAdditionalTransform(orientation);
        return;
    }
    CreateBulletMarkSprite(cartridgeType, position, orientation);
}
