/*
 * Turns templates into hidden scene nodes, plays and stops them, and destroys them. The
 * constructor fills the template map; creating an effect builds the node and its animation, stores
 * the action in the node's user data and registers the node under the next id. Playing and
 * stopping read the action back from the user data, so nothing else may use that slot. The manager
 * holds one reference to each registered node and one to its action, and both are given up in
 * RemoveNode, the common end of removal by pointer, by id, by a finished animation and of all
 * effects at once.
 */
#include "Effects/EffectMgr.h"

#include "Common/AssertLog.h"
#include "pf/Actions.h"
#include "pf/Visual2D.h"

namespace
{

constexpr const char* kSource = "jni/../../../Classes/EffectMgr";

// World camera: effects are seen by the camera the maps set up for the 3D scene.
constexpr std::uint16_t kWorldCameraMask = 2;

enum NodeKind
{
    kBillboard,
    kSprite,
    kNineSlice,
};

// Left undefined for other types, so asking for an effect of an unsupported node type fails to
// compile.
template <class T> struct KindOf;
template <> struct KindOf<pf::Billboard>
{
    static constexpr int value = kBillboard;
};
template <> struct KindOf<pf::ImageNode>
{
    static constexpr int value = kSprite;
};
template <> struct KindOf<pf::NineSliceImage>
{
    static constexpr int value = kNineSlice;
};

// Checks the pointers alone; the table must still hold at least one rectangle, because pRects[0]
// is read even for a still picture.
bool IsUsable(const EffectInfo& info)
{
    return info.szAtlas != nullptr && info.pRects != nullptr;
}

pf::Action* StoredAction(const pf::SceneNode* node)
{
    return static_cast<pf::Action*>(node->getUserData());
}

} // namespace

EffectManager::EffectManager()
{
    Initialize();
}

EffectManager::~EffectManager()
{
    Finalize();
}

void EffectManager::Initialize()
{
    // The helper calls back into MakeTemplate on this object, which works inside the constructor
    // because the maps are already built when its body runs.
    EffectHelper::CacheAllTemplates(*this);
}

// Takes the info by value so that the defaults can be filled in before it is stored. They are
// filled in here alone: an info handed straight to CreateEffect is used with its scale and pivot
// as given.
void EffectManager::MakeTemplate(EffectHelper::Key key, EffectInfo info)
{
    if (!IsUsable(info))
    {
        AssertLog::Line(kSource, "MakeTemplate", 36);
        return;
    }
    const std::uint32_t k = key;
    if (m_mapTemplates.count(k) != 0)
        return;
    // Loaded now so that creating an effect later only cuts frames from the cached texture.
    pf::TextureStore::Get().addImage(info.szAtlas);
    if (info.fScale == 0.0f)
        info.fScale = 1.0f;
    if (info.vPivot.x == 0.0f && info.vPivot.y == 0.0f)
        info.vPivot = info.pRects[0].center();
    m_mapTemplates.emplace(k, info);
}

// The pointer leads into the map and stays valid while further templates are added, until Finalize
// clears them.
const EffectInfo* EffectManager::GetTemplate(EffectHelper::Key key) const
{
    auto it = m_mapTemplates.find(key);
    return it == m_mapTemplates.end() ? nullptr : &it->second;
}

// Shared by the CreateEffect templates. An unusable info yields null and uses up no id.
pf::SceneNode* EffectManager::CreateNode(const EffectInfo& info, int kind)
{
    if (!IsUsable(info))
    {
        AssertLog::Line(kSource, "CreateEffect", 85);
        return nullptr;
    }
    const pf::Rect2& first = info.pRects[0];
    pf::SceneNode* node = nullptr;
    // A missing atlas was reported by the texture loader; the node is then made without a picture.
    switch (kind)
    {
    case kBillboard:
    {
        pf::Billboard* b = pf::Billboard::create(info.szAtlas, first, pf::Billboard::Mode::ViewPointOriented);
        if (!b)
        {
            b = pf::Billboard::create(pf::Billboard::Mode::ViewPointOriented);
            b->setTextureRect(first);
        }
        node = b;
        break;
    }
    case kSprite:
    {
        pf::ImageNode* s = pf::ImageNode::create(info.szAtlas, first);
        if (!s)
        {
            s = pf::ImageNode::create();
            s->setTextureRect(first);
        }
        node = s;
        break;
    }
    default:
    {
        pf::NineSliceImage* n = pf::NineSliceImage::create(info.szAtlas, first);
        if (!n)
        {
            n = pf::NineSliceImage::create();
            n->setContentSize(first.size);
        }
        node = n;
        break;
    }
    }

    // The pivot is in atlas pixels with y downward, the anchor a fraction of the picture with y
    // upward, hence the flip. For a rectangle at (100, 50) of size 40 x 20, pivot (120, 70) gives
    // x = 20 / 40 = 0.5 and y = 1 - 20 / 20 = 0, the middle of the bottom edge. A rectangle
    // without area keeps the centre and avoids dividing by zero.
    pf::Float2 anchor(0.5f, 0.5f);
    if (first.size.width != 0.0f && first.size.height != 0.0f)
        anchor = pf::Float2((info.vPivot.x - first.origin.x) / first.size.width,
                            1.0f - (info.vPivot.y - first.origin.y) / first.size.height);
    node->setAnchorPoint(anchor);
    node->setScale(info.fScale);
    node->setVisible(false);
    node->setCameraMask(kWorldCameraMask);
    const std::uint32_t id = m_uNextID;
    node->setTag(static_cast<int>(id));
    // The manager's own reference keeps the node alive while it has no parent; RemoveNode releases
    // it.
    node->retain();

    if (pf::Action* action = CreateAction(info, id))
    {
        // User data is a plain pointer, so the action needs a reference of its own to outlive the
        // times it is not running.
        action->retain();
        node->setUserData(action);
    }

    m_mapEffects.emplace(id, node);
    ++m_uNextID;
    return node;
}

// Returns null for a still picture, which PlayEffect then merely shows. The id is passed in
// because the node is registered after its action is built.
pf::Action* EffectManager::CreateAction(const EffectInfo& info, std::uint32_t id)
{
    if (info.uFrameCount == 0)
        return nullptr;
    pf::TextureStore::Get().addImage(info.szAtlas);
    pf::FrameAnimation* animation = pf::FrameAnimation::create(info.fSecondsPerFrame, 1);
    // Frame i shows rectangle i, so the node's first picture is also the first frame and the table
    // needs at least uFrameCount entries.
    for (std::uint32_t i = 0; i < info.uFrameCount; ++i)
        animation->addFrame(info.szAtlas, info.pRects[i]);
    // The player keeps the last frame at its end; the node never returns to its first picture.
    pf::FramePlayer* play = pf::FramePlayer::create(animation);

    // A looping effect has no end, so bRemoveWhenFinished is not read here and the node stays
    // registered until it is removed explicitly.
    if (info.bLoop)
    {
        if (info.fHoldTime > 0.0f)
            return pf::RepeatForever::create(
                pf::Sequence::create({play, pf::Delay::create(info.fHoldTime), pf::Hide::create()}));
        return pf::RepeatForever::create(play);
    }

    // Frames, hold, hide, then removal: 8 frames of 0.05 s with a hold of 0.2 s vanish after 0.6
    // s. Removal must come last because it releases the node and this action. It captures the id,
    // so a lookup that finds nothing does nothing.
    std::vector<pf::TimedAction*> steps{play};
    if (info.fHoldTime > 0.0f)
        steps.push_back(pf::Delay::create(info.fHoldTime));
    steps.push_back(pf::Hide::create());
    if (info.bRemoveWhenFinished)
        steps.push_back(pf::Call::create([this, id] { RemoveEffect(id); }));
    return pf::Sequence::create(steps);
}

template <class T> T* EffectManager::CreateEffect(const EffectInfo& info)
{
    // The cast holds because the kind is derived from T and CreateNode builds the matching class
    // for it.
    return static_cast<T*>(CreateNode(info, KindOf<T>::value));
}

template <class T> T* EffectManager::CreateEffect(EffectHelper::Key key)
{
    const EffectInfo* info = GetTemplate(key);
    if (!info)
        return nullptr;
    T* node = CreateEffect<T>(*info);
    // Billboards made by key face the view plane, while those made from an info keep the view
    // point mode set in CreateNode. The branch is compiled for billboards alone, so the other
    // types need no setMode.
    if constexpr (KindOf<T>::value == kBillboard)
    {
        if (node)
            node->setMode(pf::Billboard::Mode::ViewPlaneOriented);
    }
    return node;
}

// The user data is cast to an action unchecked, so pass nodes made by this manager.
void EffectManager::PlayEffect(pf::SceneNode* node, const pf::Float3& position)
{
    if (!node)
        return;
    if (position.x != 0.0f || position.y != 0.0f || position.z != 0.0f)
        node->setPosition3D(position);
    node->setVisible(true);
    if (pf::Action* action = StoredAction(node))
    {
        // Stopping first makes an effect that is still playing start over instead of running the
        // same action twice.
        node->stopAction(action);
        node->runAction(action);
    }
}

void EffectManager::PlayEffect(std::uint32_t id, const pf::Float3& position)
{
    auto it = m_mapEffects.find(id);
    if (it != m_mapEffects.end())
        PlayEffect(it->second, position);
}

// The node stays registered and keeps its action, so it can be played again.
void EffectManager::StopEffect(pf::SceneNode* node)
{
    if (!node)
        return;
    node->setVisible(false);
    if (pf::Action* action = StoredAction(node))
        node->stopAction(action);
}

void EffectManager::StopEffect(std::uint32_t id)
{
    auto it = m_mapEffects.find(id);
    if (it != m_mapEffects.end())
        StopEffect(it->second);
}

// Compares addresses without touching the node, so a pointer to a node already removed can be
// asked about. Ids start at 1, which leaves 0 free for "none".
std::uint32_t EffectManager::GetEffectID(const pf::SceneNode* node) const
{
    if (!node)
        return 0;
    for (const auto& [id, live] : m_mapEffects)
        if (live == node)
            return id;
    return 0;
}

void EffectManager::RemoveNode(std::map<std::uint32_t, pf::SceneNode*>::iterator it)
{
    pf::SceneNode* node = it->second;
    if (!node)
    {
        AssertLog::Line(kSource, "RemoveEffect", 148);
        return;
    }
    if (pf::Action* action = StoredAction(node))
    {
        // Stopped first so that the runner does not step an action whose node is going.
        node->stopAction(action);
        // If someone else still holds the node, a later PlayEffect finds no action instead of a
        // released one.
        node->setUserData(nullptr);
        action->release();
    }
    if (node->getParent())
        node->removeFromParent();
    it->second = nullptr;
    m_mapEffects.erase(it);
    // Comes last because it may destroy the node; the pointer was copied out at the top because
    // erasing invalidates the iterator.
    node->release();
}

void EffectManager::RemoveNodePointer(pf::SceneNode* node)
{
    for (auto it = m_mapEffects.begin(); it != m_mapEffects.end(); ++it)
        if (it->second == node)
        {
            RemoveNode(it);
            return;
        }
}

// Clears the caller's pointer alone. An effect that removes itself when finished goes by id and
// clears no pointer, so keep the id for those.
template <class T> void EffectManager::RemoveEffect(T*& node)
{
    if (node)
        RemoveNodePointer(node);
    node = nullptr;
}

void EffectManager::RemoveEffect(std::uint32_t id)
{
    auto it = m_mapEffects.find(id);
    if (it != m_mapEffects.end())
        RemoveNode(it);
}

bool EffectManager::KillAllEffects()
{
    while (!m_mapEffects.empty())
    {
        auto it = m_mapEffects.begin();
        // RemoveNode returns without erasing an empty entry, so it is erased here; otherwise the
        // loop would not end.
        if (!it->second)
        {
            AssertLog::Line(kSource, "RemoveEffect", 148);
            m_mapEffects.erase(it);
            continue;
        }
        RemoveNode(it);
    }
    // Ids kept from before this call may now name new effects and must be dropped.
    m_uNextID = 1;
    return true;
}

// Live effects do not read their templates after creation, so the templates may go first. Stopping
// every registered action also matters to the destructor, since removal callbacks hold this
// manager's address. Initialize must run again before effects can be created by key.
void EffectManager::Finalize()
{
    m_mapTemplates.clear();
    KillAllEffects();
}

// The template bodies are in this source file, so other files can link just these instances. A new
// node type needs a KindOf entry, a case in CreateNode and its lines here.
template pf::Billboard* EffectManager::CreateEffect<pf::Billboard>(EffectHelper::Key);
template pf::ImageNode* EffectManager::CreateEffect<pf::ImageNode>(EffectHelper::Key);
template pf::NineSliceImage* EffectManager::CreateEffect<pf::NineSliceImage>(EffectHelper::Key);
template pf::Billboard* EffectManager::CreateEffect<pf::Billboard>(const EffectInfo&);
template pf::ImageNode* EffectManager::CreateEffect<pf::ImageNode>(const EffectInfo&);
template pf::NineSliceImage* EffectManager::CreateEffect<pf::NineSliceImage>(const EffectInfo&);
template void EffectManager::RemoveEffect<pf::Billboard>(pf::Billboard*&);
template void EffectManager::RemoveEffect<pf::ImageNode>(pf::ImageNode*&);
template void EffectManager::RemoveEffect<pf::NineSliceImage>(pf::NineSliceImage*&);
