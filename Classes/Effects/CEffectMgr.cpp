/*
 * Keeps two kinds of flip-book effects. For user effects, RegisterEffect adds a record,
 * CreateSprite3DEffect fills the record registered last, and the Play methods hang the result on
 * the user's model. For cached effects, Initialize fills the cache, RegisterEffect with a key
 * builds a hidden node under a numeric id, and PlayEffect, StopEffect and UnregisterEffect work on
 * that id. Both kinds draw on one counter, and one-shot effects remove themselves through a
 * callback that carries their id. The range circle and the billboards are built outside both
 * registries.
 */
#include "Effects/CEffectMgr.h"

#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"

#include "pf/Visual2D.h"

#include <algorithm>

CEffectMgr g_EffectMgr;
// The address of a global is a constant, so this pointer is set before any constructor of a global
// object runs.
CEffectMgr* CEffectMgr::m_pThis = &g_EffectMgr;

namespace
{

constexpr std::uint16_t kWorldCamera = 2;
constexpr std::uint32_t kLightMask = 1;

// The stim-pack buff's pictures.
constexpr const char* kStimPackAtlas = "effect15s_a8.pvr.ccz";
// Rectangles and pivots are in atlas pixels. The cache keeps a pointer to these tables and not a
// copy, so they need static lifetime.
constexpr pf::Rect2 kStimPackStartRects[] = {{0, 0, 500, 280},     {500, 0, 500, 280}, {0, 280, 500, 280},
                                             {500, 280, 500, 280}, {0, 560, 500, 280}, {500, 560, 500, 280}};
constexpr pf::Float2 kStimPackStartPivot{250, 140};
constexpr pf::Rect2 kStimPackPadRects[] = {{0, 840, 200, 170}};
constexpr pf::Rect2 kStimPackEndRects[] = {{250, 840, 110, 110}, {360, 840, 110, 110}, {470, 840, 110, 110}};
constexpr pf::Float2 kStimPackEndPivot{305, 920};

// Muzzle flashes and the charge glow.
constexpr const char* kShotAtlas = "effect1_a8.pvr.ccz";
constexpr pf::Rect2 kNarrowFlashRects[] = {{840, 500, 90, 60}, {930, 500, 90, 60}};
constexpr pf::Rect2 kSquareFlashRects[] = {
    {360, 0, 160, 160}, {520, 0, 160, 160}, {680, 0, 160, 160}, {840, 0, 160, 160}};
constexpr const char* kChargeAtlas = "effect3_a8.pvr.ccz";
constexpr pf::Rect2 kChargeRects[] = {
    {820, 0, 200, 200}, {820, 200, 200, 200}, {820, 400, 200, 200}, {820, 600, 200, 200}};

// Angles (radians) of the shooting code.
constexpr float kNarrowFlashMin = 0.8f;
// Both limits are exclusive. The range is roughly 46 to 129 degrees and so contains kTurnedAngle,
// which is about 90 degrees.
constexpr float kNarrowFlashMax = 2.25f;
constexpr float kTurnedAngle = 1.57f;

constexpr const char* kLauncherCircleAtlas = "effect5_a4.pvr.ccz";
constexpr pf::Rect2 kLauncherCircleRect{0, 880, 120, 120};
constexpr unsigned char kLauncherHero = 7;

// A node's stored action lives in its user data with one reference held, as the template effects
// keep theirs, so either manager's play operations can replay it.
pf::Action* StoredAction(const pf::SceneNode* node)
{
    // User data is untyped, so a node passed here must hold an action or null there and nothing
    // else.
    return static_cast<pf::Action*>(node->getUserData());
}

// Replaces the node's stored action, and null just drops it. The new action is retained before the
// old one is released, so storing the same action again cannot destroy it in between.
void StoreAction(pf::SceneNode* node, pf::Action* action)
{
    if (action)
        action->retain();
    if (pf::Action* old = StoredAction(node))
    {
        node->stopAction(old);
        old->release();
    }
    node->setUserData(action);
}

// Turns a pivot in atlas pixels into an anchor from 0 to 1 within the frame. Atlas y grows
// downwards and anchor y upwards, hence the 1 minus. For the frame {250, 840, 110, 110} and pivot
// {305, 920}, x is 55 / 110 = 0.5 and y is 1 - 80 / 110, about 0.27. The frame must not have zero
// width or height.
pf::Float2 AnchorFromPivot(const pf::Rect2& r, const pf::Float2& pivot)
{
    return {(pivot.x - r.origin.x) / r.size.width, 1.0f - (pivot.y - r.origin.y) / r.size.height};
}

// n frames of rectangles, running once and keeping the last.
pf::FramePlayer* MakeFrames(const char* file, const pf::Rect2* rects, int n, float delay)
{
    // The table must hold at least n rectangles, as its length is not known here. Each frame lasts
    // delay seconds, so the whole run takes n * delay.
    auto* anim = pf::FrameAnimation::create(delay);
    for (int i = 0; i < n; ++i)
        anim->addFrame(file, rects[i]);
    return pf::FramePlayer::create(anim);
}

} // namespace

CEffectMgr::CEffectMgr() = default;

CEffectMgr::~CEffectMgr()
{
    // Release goes through UnregisterEffect, which gives back the extra reference on each stored
    // action; destroying the map alone would not do that.
    Release();
    m_mapEffectCache.clear();
}

std::uint64_t CEffectMgr::MakeEffectID(std::uint32_t kind, std::uint32_t counter, std::uint32_t userSeq)
{
    // Kind 1 with user 5 gives 0x0001000000000005. Without the counter in it, such an id can exist
    // once per user, while each shot gets an id of its own: counter 0x10002 with user 5 gives
    // 0x0000000200000005.
    std::uint64_t id = (static_cast<std::uint64_t>(kind) << 48) | userSeq;
    // The counter keeps to its 16 bits, so a long battle's shots never reach the kind bits.
    if (kind == kKindWeaponShot)
        id |= static_cast<std::uint64_t>(counter & 0xFFFFu) << 32;
    return id;
}

// ---- User effects ----

bool CEffectMgr::RegisterEffect(std::uint32_t kind, std::uint32_t userSeq)
{
    // The counter moves before the id is made, so each shot differs from the one before. After
    // 65536 steps the low bits repeat, and a shot is then refused only if the record with that
    // same id still exists.
    if (kind == kKindWeaponShot)
        ++m_uCounter;
    const std::uint64_t id = MakeEffectID(kind, m_uCounter, userSeq);
    if (!CheckDuplicateEffectID(id))
        return false;
    auto data = std::make_unique<EffectData>();
    data->id = id;
    data->userSeq = userSeq;
    // Hands the record to the next CreateSprite3DEffect call. The raw pointer stays good while the
    // list changes, because the list owns each record through a unique_ptr.
    m_pLastRegistered = data.get();
    m_listEffectData.push_back(std::move(data));
    return true;
}

bool CEffectMgr::CheckDuplicateEffectID(std::uint64_t id) const
{
    return FindEffectData(id) == nullptr;
}

// Linear search. The pointer returned is good only until that record is removed or the manager is
// cleared.
const CEffectMgr::EffectData* CEffectMgr::FindEffectData(std::uint64_t id) const
{
    for (const auto& d : m_listEffectData)
        if (d->id == id)
            return d.get();
    return nullptr;
}

pf::ModelNode* CEffectMgr::CreateSprite3DEffect(const char* file, const pf::Rect2* rects,
                                                const pf::Float2& anchor, int frameCount, bool loop,
                                                float delay, float scale)
{
    // The waiting record is taken and cleared at once, so one registration serves one container,
    // and a second call without a new registration returns null.
    EffectData* record = m_pLastRegistered;
    m_pLastRegistered = nullptr;
    if (!record || !file || !rects)
        return nullptr;
    pf::ModelNode* container = pf::ModelNode::create();
    pf::Sprite* sprite = pf::Sprite::create(file, rects[0]);
    // The record holds a counted reference, so the container survives even if the model it hangs
    // on goes away first.
    record->container = container;
    if (sprite)
    {
        sprite->setAnchorPoint(anchor);
        container->addChild(sprite);
    }
    container->setScale(scale);
    container->setCameraMask(kWorldCamera);
    container->setLightMask(kLightMask);
    if (!sprite)
        return container;

    pf::FramePlayer* frames = MakeFrames(file, rects, frameCount, delay);
    // A looping effect has no end of its own and runs until its record is removed.
    if (loop)
        sprite->runAction(pf::RepeatForever::create(frames));
    else
    {
        // The callback carries the id and not the record's address: the record may be removed
        // before the frames end, and the id is then simply not found.
        const std::uint64_t id = record->id;
        sprite->runAction(
            pf::Sequence::create({frames, pf::Call::create([this, id] { RemoveEffectDataByID(id); })}));
    }
    return container;
}

void CEffectMgr::RemoveEffectDataByID(std::uint64_t id)
{
    auto it = std::find_if(m_listEffectData.begin(), m_listEffectData.end(),
                           [id](const std::unique_ptr<EffectData>& d) { return d->id == id; });
    if (it == m_listEffectData.end())
        return;
    // The record is moved out before the list entry is erased. The list is thus already consistent
    // while the container is being detached, and the container's reference is held until the
    // function ends.
    std::unique_ptr<EffectData> data = std::move(*it);
    m_listEffectData.erase(it);
    // If the removed record was still waiting for its container, the pointer would be left
    // dangling.
    if (m_pLastRegistered == data.get())
        m_pLastRegistered = nullptr;
    if (data->container && data->container->getParent())
        data->container->removeFromParent();
}

void CEffectMgr::RemoveEffectDataByID(std::uint32_t kind, std::uint32_t userSeq)
{
    // A shot's id contains its counter, so kind and user cannot name one. Shots go by their full
    // id or with all effects of their user. For other kinds the counter is ignored, hence the 0
    // below.
    if (kind == kKindWeaponShot)
        return;
    RemoveEffectDataByID(MakeEffectID(kind, 0, userSeq));
}

void CEffectMgr::RemoveEffectDataByUserSeq(std::uint32_t userSeq)
{
    // The ids are gathered first, because removing a record erases from the list this loop walks.
    std::vector<std::uint64_t> ids;
    for (const auto& d : m_listEffectData)
        if (d->userSeq == userSeq)
            ids.push_back(d->id);
    for (std::uint64_t id : ids)
        RemoveEffectDataByID(id);
}

void CEffectMgr::PlayWeaponShootingEffect(UserInfor* user, const pf::Float3& position, float angle,
                                          const pf::Float3& direction, float strength)
{
    if (!user || !user->pCharModel)
        return;
    // Strength is capped only at the top: 1.7 counts as 1 and gives a narrow flash the scale 0.4,
    // while 0.5 gives 0.2.
    strength = std::min(strength, 1.0f);
    if (!RegisterEffect(kKindWeaponShot, user->uUserSeq))
        return;
    pf::ModelNode* container = nullptr;
    if (angle > kNarrowFlashMin && angle < kNarrowFlashMax)
    {
        // The anchor in the middle of the right edge makes the picture reach to one side of the
        // muzzle position. Its two frames last 0.1 seconds together, the four square ones below
        // 0.2.
        container = CreateSprite3DEffect(kShotAtlas, kNarrowFlashRects, pf::Float2{1.0f, 0.5f}, 2, false,
                                         0.05f, strength * 0.4f);
        if (container)
            container->setRotation3D(direction.y < 0.0f ? pf::Float3{180, 90, 0} : pf::Float3{0, 90, 0});
    }
    else
    {
        container = CreateSprite3DEffect(kShotAtlas, kSquareFlashRects, pf::Float2{0.5f, 0.5f}, 4, false,
                                         0.05f, strength * 0.25f);
        // Angles between the two narrow limits were handled above, so in this branch the test
        // holds only from kNarrowFlashMax upwards.
        if (container && angle >= kTurnedAngle)
            container->setRotation3D(pf::Float3{0, 180, 0});
    }
    if (!container)
        return;
    container->setPosition3D(position);
    // As a child of the model the flash moves with it, and the position set above is relative to
    // the model.
    user->pCharModel->addChild(container);
}

void CEffectMgr::PlayWeaponChargingEffect(UserInfor* user, const pf::Float3& position, float angle)
{
    // Registration comes last in the condition, so a user without a model leaves no record behind.
    // While a user's glow is registered another call is refused and the running one goes on. The
    // glow loops, so someone has to remove it by kind and user or by user.
    if (!user || !user->pCharModel || !RegisterEffect(kKindWeaponCharge, user->uUserSeq))
        return;
    pf::ModelNode* container =
        CreateSprite3DEffect(kChargeAtlas, kChargeRects, pf::Float2{0.5f, 0.5f}, 4, true, 0.08f, 0.12f);
    if (!container)
        return;
    if (angle >= kTurnedAngle)
        container->setRotation3D(pf::Float3{0, 180, 0});
    container->setPosition3D(position);
    user->pCharModel->addChild(container);
}

// ---- Cached effects ----

void CEffectMgr::Initialize()
{
    // Clear leaves the cache alone, and CacheEffect skips keys it already has, so a repeated call
    // keeps the cached entries. The pad passes 0 frames and no pivot: it is a still picture
    // anchored at its centre.
    Clear();
    CacheEffect(kStimPackStart, kStimPackAtlas, kStimPackStartRects, &kStimPackStartPivot, 6, 0.04f);
    CacheEffect(kStimPackPad, kStimPackAtlas, kStimPackPadRects, nullptr, 0, 0.0f);
    CacheEffect(kStimPackEnd, kStimPackAtlas, kStimPackEndRects, &kStimPackEndPivot, 3, 0.05f);
}

void CEffectMgr::CacheEffect(EffectCacheKey key, const char* file, const pf::Rect2* rects,
                             const pf::Float2* pivot, int frameCount, float delay)
{
    // If the texture does not load, the key stays uncached and registering it later returns 0.
    if (!file || !rects || !pf::TextureStore::Get().addImage(file))
        return;
    if (m_mapEffectCache.count(key))
        return;
    EffectCacheInfo info;
    // File name and table are kept as pointers, so both must live as long as the cache.
    info.file = file;
    info.rects = rects;
    info.anchor = pivot ? AnchorFromPivot(rects[0], *pivot) : pf::Float2{0.5f, 0.5f};
    // This animation is a pattern. RegisterEffect plays clones of it, so several nodes can show
    // the same effect at different moments.
    if (frameCount > 0)
        info.animation = MakeFrames(file, rects, frameCount, delay);
    m_mapEffectCache.emplace(key, std::move(info));
}

bool CEffectMgr::GetCachedInfo(EffectCacheKey key, EffectCacheInfo& out) const
{
    auto it = m_mapEffectCache.find(key);
    if (it == m_mapEffectCache.end())
        return false;
    // The caller's value is untouched when the key is missing.
    out = it->second;
    return true;
}

std::uint32_t CEffectMgr::RegisterEffect(EffectCacheKey key, bool billboard, pf::TimedAction* sequence,
                                         bool loop)
{
    auto it = m_mapEffectCache.find(key);
    if (it == m_mapEffectCache.end() || !it->second.file || !it->second.rects)
        return 0;
    const EffectCacheInfo& info = it->second;
    // Ids start at 1, which leaves 0 free to mean failure. Shots raise the same counter, so ids
    // may have gaps.
    const std::uint32_t id = ++m_uCounter;

    pf::ImageNode* node = billboard
                              ? static_cast<pf::ImageNode*>(pf::Billboard::create(info.file, info.rects[0]))
                              : pf::Sprite::create(info.file, info.rects[0]);
    if (!node)
        return 0;
    node->setAnchorPoint(info.anchor);

    pf::Action* stored = nullptr;
    if (loop)
    {
        // For a loop the cached animation wins and the caller's sequence is the fallback; for a
        // one-shot below it is the other way round. The one-shot also uses the caller's sequence
        // itself, not a clone.
        pf::TimedAction* inner = info.animation ? static_cast<pf::TimedAction*>(info.animation->clone())
                                 : sequence     ? static_cast<pf::TimedAction*>(sequence->clone())
                                                : nullptr;
        if (inner)
            stored = pf::RepeatForever::create(inner);
    }
    else
    {
        pf::TimedAction* first = sequence         ? sequence
                                 : info.animation ? static_cast<pf::TimedAction*>(info.animation->clone())
                                                  : nullptr;
        if (first)
            stored = pf::Sequence::create(
                {first, pf::Hide::create(), pf::Call::create([this, id] { UnregisterEffect(id); })});
    }
    StoreAction(node, stored);
    // The node starts hidden and without a parent. Whoever registers it fetches it through
    // GetEffect, attaches it and then calls PlayEffect.
    node->setVisible(false);
    m_mapRegistered.emplace(id, pf::Ref<pf::SceneNode>(node));
    return id;
}

pf::SceneNode* CEffectMgr::GetEffect(std::uint32_t id) const
{
    auto it = m_mapRegistered.find(id);
    return it == m_mapRegistered.end() ? nullptr : it->second.get();
}

std::uint32_t CEffectMgr::GetEffectID(const pf::SceneNode* node) const
{
    if (!node)
        return 0;
    for (const auto& [id, n] : m_mapRegistered)
        if (n.get() == node)
            return id;
    return 0;
}

void CEffectMgr::PlayEffect(std::uint32_t id)
{
    pf::SceneNode* node = GetEffect(id);
    if (!node)
        return;
    if (pf::Action* action = StoredAction(node))
    {
        // The stored action is one object that is used again and again, so it has to be stopped
        // before it is started anew on the same node.
        node->stopAction(action);
        node->runAction(action);
    }
    node->setVisible(true);
}

void CEffectMgr::StopEffect(std::uint32_t id)
{
    pf::SceneNode* node = GetEffect(id);
    if (!node)
        return;
    if (pf::Action* action = StoredAction(node))
        node->stopAction(action);
    // The id and the stored action are kept, so PlayEffect can start the effect again.
    node->setVisible(false);
}

bool CEffectMgr::UnregisterEffect(std::uint32_t id)
{
    auto it = m_mapRegistered.find(id);
    if (it == m_mapRegistered.end())
        return false;
    // This local reference keeps the node alive after the map gives up its own, until the action
    // is released and the node is detached.
    pf::Ref<pf::SceneNode> node = it->second;
    m_mapRegistered.erase(it);
    StoreAction(node.get(), nullptr);
    if (node->getParent())
        node->removeFromParent();
    return true;
}

// ---- Whole manager ----

void CEffectMgr::Clear()
{
    // Only the user-effect records and the counter are reset here; the cache and the registered
    // nodes are not touched.
    m_listEffectData.clear();
    m_pLastRegistered = nullptr;
    m_uCounter = 0;
}

void CEffectMgr::Release()
{
    // The containers stay with their parents.
    m_listEffectData.clear();
    m_pLastRegistered = nullptr;
    // UnregisterEffect erases from the map, so the ids are copied before the loop that calls it.
    std::vector<std::uint32_t> ids;
    for (const auto& entry : m_mapRegistered)
        ids.push_back(entry.first);
    for (std::uint32_t id : ids)
        UnregisterEffect(id);
    Clear();
}

// ---- Builders ----

void CEffectMgr::PlayLauncherSkillCircle(bool sameTeam, const pf::Float3& position,
                                         const pf::Matrix4& transform)
{
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    if (!layer)
        return;
    pf::ModelNode* container = pf::ModelNode::create();
    pf::Sprite* sprite = pf::Sprite::create(kLauncherCircleAtlas, kLauncherCircleRect);
    if (sprite)
        container->addChild(sprite);
    container->setScale(0.01f);
    container->setPosition3D(position);
    container->setAdditionalTransform(transform);
    container->setCameraMask(kWorldCamera);
    container->setLightMask(kLightMask);
    layer->addChild(container);

    const float t = ReferenceManager::Character.GetArg3(kLauncherHero);
    if (sameTeam)
    {
        container->runAction(pf::Sequence::create({pf::ScaleTo::create(t, 0.6f), pf::Hide::create()}));
        return;
    }
    if (sprite)
        sprite->setColor(pf::Rgb8{255, 64, 64});
    // The other team's circle grows unseen to half its final size and shows for the last third
    // only. With t = 3 it is hidden for 2 seconds and visible for 1, while the own team sees it
    // grow for all 3.
    container->runAction(pf::Sequence::create({pf::Hide::create(), pf::ScaleTo::create(t * 2.0f / 3.0f, 0.3f),
                                               pf::Show::create(), pf::ScaleTo::create(t / 3.0f, 0.6f),
                                               pf::Hide::create(), pf::RemoveSelf::create()}));
}

pf::Billboard* CEffectMgr::CreateBillBoard(const char* file, const pf::Rect2* rects, const pf::Float2& pivot,
                                           float scale, int frameCount, float delay, bool loop)
{
    if (!file || !rects)
        return nullptr;
    pf::TextureStore::Get().addImage(file);
    pf::Billboard* node = pf::Billboard::create(file, rects[0]);
    if (!node)
        return nullptr;
    node->setScale(scale);
    node->setCameraMask(kWorldCamera);
    node->setVisible(false);
    // A still picture keeps this centred anchor, and its pivot argument goes unused; only the
    // branch with frames applies the pivot.
    node->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    if (frameCount > 0)
    {
        pf::FramePlayer* frames = MakeFrames(file, rects, frameCount, delay);
        pf::Action* action = loop ? static_cast<pf::Action*>(pf::RepeatForever::create(frames))
                                  : pf::Sequence::create({frames, pf::Hide::create()});
        // The action is stored but not started, and the node is still hidden, so the caller must
        // run the one and show the other.
        StoreAction(node, action);
        node->setAnchorPoint(AnchorFromPivot(rects[0], pivot));
    }
    return node;
}
