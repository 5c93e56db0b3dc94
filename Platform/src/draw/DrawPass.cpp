#include "pf/Draw.h"

#include "pf/Runtime.h"
#include "pf/Scene.h"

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

void DrawLog::beginFrame(std::uint64_t number)
{
    m_current.number = number;
    m_current.items.clear();
    m_current.meshes.clear();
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
    if (root)
    {
        Ref<SceneNode> hold(root);
        root->visit(*this, Matrix4::Identity());
    }
    m_log.endFrame();
}

void DrawPass::record(const SceneNode* node, const std::string& texture)
{
    if (!node)
        return;
    DrawItem item;
    item.node = node;
    item.name = node->getName();
    item.tag = node->getTag();
    item.cameraMask = node->getCameraMask();
    item.opacity = node->getDisplayedOpacity();
    item.globalZ = node->getGlobalZOrder();
    item.texture = texture;
    m_log.add(std::move(item));
}

} // namespace pf
