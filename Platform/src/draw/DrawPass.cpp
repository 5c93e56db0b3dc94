#include "pf/Draw.h"

#include "pf/Extras.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/World3D.h"

#include <algorithm>

namespace pf
{

bool DrawLog::Frame::drew(const SceneNode* node) const
{
    for (const auto& it : items)
        if (it.node == node)
            return true;
    return false;
}

std::size_t DrawLog::Frame::countWithCameraMask(std::uint16_t mask) const
{
    std::size_t n = 0;
    for (const auto& it : items)
        if (it.cameraMask & mask)
            ++n;
    return n;
}

const DrawItem* DrawLog::Frame::findByName(const std::string& name) const
{
    for (const auto& it : items)
        if (it.name == name)
            return &it;
    return nullptr;
}

std::vector<const SceneNode*> DrawLog::Frame::modelsSeenBy(std::uint16_t cameraFlag) const
{
    std::vector<const SceneNode*> out;
    for (const auto& m : meshes)
        if ((m.cameraMask & cameraFlag) && std::find(out.begin(), out.end(), m.node) == out.end())
            out.push_back(m.node);
    return out;
}

void DrawLog::beginFrame(std::uint64_t number)
{
    m_current.number = number;
    m_current.items.clear();
    m_current.meshes.clear();
    m_current.lines.clear();
    m_current.models.clear();
    m_current.hasWorldCamera = false;
}

void DrawLog::setWorldCamera(std::uint16_t flag, const Matrix4& viewProjection)
{
    m_current.hasWorldCamera = true;
    m_current.worldCameraFlag = flag;
    m_current.worldViewProjection = viewProjection;
}

void DrawLog::endFrame()
{
    // Swap keeps both buffers' capacity, so steady frames do not allocate.
    std::swap(m_last, m_current);
    ++m_count;
}

DrawPass& DrawPass::Get()
{
    return Runtime::Service<DrawPass>();
}

void DrawPass::run(SceneNode* root, std::uint64_t frameNumber)
{
    m_log.beginFrame(frameNumber);
    m_seenWorldCamera = nullptr;
    m_cuts.clear();
    if (root)
    {
        Ref<SceneNode> hold(root);
        root->visit(*this, Matrix4::Identity());
        const ViewCamera* camera = ViewCamera::getCurrent();
        if (!camera)
            camera = m_seenWorldCamera;
        if (camera)
            m_log.setWorldCamera(camera->getCameraFlag(), camera->getViewProjectionMatrix());
    }
    m_seenWorldCamera = nullptr;
    m_log.endFrame();
}

DrawItem& DrawPass::record(const SceneNode* node, const std::string& texture)
{
    return record(node, node ? node->getNodeToWorldTransform() : Matrix4::Identity(), texture);
}

namespace
{
// The axis-aligned bounds of a node's content rectangle through its node-to-world transform.
Rect2 WorldBox(const SceneNode& node, const Matrix4& nodeToWorld)
{
    // Every node of every frame comes here: the first corner is taken once.
    const Extent2& size = node.getContentSize();
    const Float2 corners[] = {
        {0.0f, 0.0f}, {size.width, 0.0f}, {0.0f, size.height}, {size.width, size.height}};
    Float2 lo = nodeToWorld.transformPoint(corners[0]);
    Float2 hi = lo;
    for (int i = 1; i < 4; ++i)
    {
        const Float2 p = nodeToWorld.transformPoint(corners[i]);
        lo = Float2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Float2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect2(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Overlap with an area; rectangles that only touch do not overlap.
bool Overlaps(const Rect2& a, const Rect2& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect2 Intersection(const Rect2& a, const Rect2& b)
{
    const float x0 = std::max(a.minX(), b.minX());
    const float y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX());
    const float y1 = std::min(a.maxY(), b.maxY());
    return Rect2(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Where a clipping node lets its content show: its stencil's box, placed as the stencil is placed
// in its own parent but within the clipping node.
bool StencilBox(const SceneNode& up, Rect2& out)
{
    const auto* mask = up.asMask();
    if (mask == nullptr || mask->isInverted() || mask->getStencil() == nullptr)
        return false;
    const SceneNode& stencil = *mask->getStencil();
    out = WorldBox(stencil, mask->getNodeToWorldTransform() * stencil.getNodeToParentTransform());
    return true;
}

// The shapes of a stencil and of its visible descendants that have an area, through the transform
// that places the node.
void CollectShapes(const SceneNode& node, const Matrix4& nodeToWorld, std::vector<Rect2>& out)
{
    const Extent2& size = node.getContentSize();
    if (size.width > 0.0f && size.height > 0.0f)
        out.push_back(WorldBox(node, nodeToWorld));
    for (const SceneNode* child : node.getChildren())
        if (child->isVisible())
            CollectShapes(*child, nodeToWorld * child->getNodeToParentTransform(), out);
}

// Where an inverted clipping node leaves its content out; false for any other node.
bool HoleBoxes(const SceneNode& up, std::vector<Rect2>& out)
{
    const auto* mask = up.asMask();
    if (mask == nullptr || !mask->isInverted() || mask->getStencil() == nullptr)
        return false;
    const SceneNode& stencil = *mask->getStencil();
    out.clear();
    CollectShapes(stencil, mask->getNodeToWorldTransform() * stencil.getNodeToParentTransform(), out);
    return true;
}

bool Contains(const Rect2& outer, const Rect2& inner)
{
    return outer.minX() <= inner.minX() && inner.maxX() <= outer.maxX() && outer.minY() <= inner.minY() &&
           inner.maxY() <= outer.maxY();
}

} // namespace

void DrawPass::pushCut(const SceneNode& node, const Matrix4& nodeToWorld)
{
    const Rect2 box = WorldBox(node, nodeToWorld);
    m_cuts.push_back(m_cuts.empty() ? box : Intersection(m_cuts.back(), box));
}

void DrawPass::popCut()
{
    if (!m_cuts.empty())
        m_cuts.pop_back();
}

DrawItem& DrawPass::record(const SceneNode* node, const Matrix4& nodeToWorld, const std::string& texture)
{
    if (!node)
    {
        // Nothing is recorded; the caller may still fill the item it gets.
        m_discard = DrawItem();
        return m_discard;
    }
    DrawItem item;
    item.node = node;
    item.name = node->getName();
    item.tag = node->getTag();
    item.cameraMask = node->getCameraMask();
    item.opacity = node->getDisplayedOpacity();
    item.globalZ = node->getGlobalZOrder();
    item.texture = texture;
    item.color = node->getDisplayedColor();
    item.box = WorldBox(*node, nodeToWorld);
    const Extent2& size = node->getContentSize();
    item.origin = nodeToWorld.transformPoint(Float3{size.width * 0.5f, size.height * 0.5f, 0.0f});
    bool clipped = false;
    if (!m_cuts.empty())
    {
        // Drawn as the engine draws it, scissored: a row scrolled wholly out of its list shows nothing.
        item.cut = true;
        item.view = m_cuts.back();
    }
    for (const SceneNode* up = node->getParent(); up != nullptr; up = up->getParent())
    {
        const Extent2& area = up->getContentSize();
        if (!clipped && area.width > 0.0f && area.height > 0.0f)
        {
            item.clip = WorldBox(*up, up->getNodeToWorldTransform());
            clipped = true;
        }
        // Content wholly inside a hole of an inverted clipping node is not drawn; the rest keeps
        // the holes it overlaps.
        if (HoleBoxes(*up, m_stencilBoxes))
        {
            for (const Rect2& hole : m_stencilBoxes)
            {
                if (Contains(hole, item.box))
                {
                    m_discard = DrawItem();
                    return m_discard;
                }
                if (Overlaps(item.box, hole))
                    item.holes.push_back(hole);
            }
            continue;
        }
        // Content wholly outside a clipping node's stencil is not drawn; the rest is cut at it.
        Rect2 shown;
        if (!StencilBox(*up, shown))
            continue;
        if (!Overlaps(item.box, shown))
        {
            m_discard = DrawItem();
            return m_discard;
        }
        item.clip = clipped ? Intersection(item.clip, shown) : shown;
        clipped = true;
        item.view = item.cut ? Intersection(item.view, shown) : shown;
        item.cut = true;
    }
    if (item.cut)
        item.clip = clipped ? Intersection(item.clip, item.view) : item.view;
    return m_log.add(std::move(item));
}

} // namespace pf
