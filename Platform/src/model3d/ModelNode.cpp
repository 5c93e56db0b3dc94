/*
 * Builds a scene node from a model file and hands its meshes to the draw pass. initWithFile()
 * resolves the name through ModelBook, stores the entry in ModelDataCache and turns its records
 * into mesh parts, bone data and child nodes. Those children, and the bone sockets that
 * getAttachNode() makes on demand, hang in the scene tree like other children, while the node
 * keeps references of its own to them. m_box holds the bounds in the model's own space and feeds
 * the content size, the cached world box and the frustum test in draw().
 */
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <algorithm>

namespace pf
{

ModelNode* ModelNode::create(const std::string& file)
{
    auto* node = new ModelNode();
    if (!node->initWithFile(file))
    {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

ModelNode* ModelNode::create()
{
    return Create<ModelNode>();
}

ModelNode::ModelNode() = default;

// Can run again on a node that already holds a model: the name is resolved before anything is
// dropped, so a failed load leaves the old meshes, sockets and children in place.
bool ModelNode::initWithFile(const std::string& file)
{
    std::optional<ModelEntry> entry = ModelBook::Get().Resolve(file);
    if (!entry)
    {
        SysLog::Get().Write(LogPriority::Warn, "ModelNode", "cannot load model " + file);
        return false;
    }
    // Must come before the bones are moved out of the entry below, or the cache would be given an
    // entry without them.
    ModelDataCache::Get().Add(file, *entry);

    // Sockets and file children that were moved to another parent stay there; only the reference
    // held here is given up. Without the parent test they would be taken for children of this
    // node.
    for (auto& [name, socket] : m_sockets)
        if (socket->getParent() == this)
            removeChild(socket.get(), true);
    m_sockets.clear();
    m_meshes.clear();
    for (auto& child : m_fileChildren)
        if (child->getParent() == this)
            removeChild(child.get(), true);
    m_fileChildren.clear();

    m_file = file;
    m_worldBoxValid = false;
    m_box = entry->box;
    // A file without a box of its own gets the union of its mesh boxes. Empty boxes are left out
    // of the union.
    if (m_box.isEmpty())
        for (const auto& m : entry->meshes)
            if (!m.box.isEmpty())
                m_box.merge(m.box);
    for (const auto& rec : entry->meshes)
    {
        auto* part = new MeshPart(rec);
        m_meshes.emplace_back(part);
        part->release(); // held by m_meshes
    }
    // Only the bones are kept in m_rig, for hasBone() and getAttachNode(). Assigning a fresh entry
    // first clears what an earlier load left.
    m_rig = ModelEntry();
    m_rig.bones = std::move(entry->bones);
    for (const auto& rec : entry->children)
    {
        auto* child = new ModelNode();
        child->setName(rec.name);
        for (const auto& mesh : rec.meshes)
        {
            auto* part = new MeshPart(mesh);
            child->addMesh(part);
            part->release(); // held by the child
        }
        // addMesh() has already merged the mesh boxes into the child's box; a box given by the
        // file replaces that union, so the content size is worked out again below.
        if (!rec.box.isEmpty())
            child->m_box = rec.box;
        const Float3 childSize = child->m_box.isEmpty() ? Float3{} : child->m_box.extent();
        child->setContentSize(Extent2{childSize.x, childSize.y});
        m_fileChildren.emplace_back(child);
        addChild(child);
        child->release(); // held by m_fileChildren and the tree
    }

    const Float3 size = m_box.isEmpty() ? Float3{} : m_box.extent();
    setContentSize(Extent2{size.x, size.y});
    return true;
}

const ModelData* ModelNode::getModelData() const
{
    return m_file.empty() ? nullptr : ModelDataCache::Get().Find(m_file);
}

MeshPart* ModelNode::getMeshByIndex(std::size_t index) const
{
    return index < m_meshes.size() ? m_meshes[index].get() : nullptr;
}

MeshPart* ModelNode::getMeshByName(const std::string& name) const
{
    for (const auto& m : m_meshes)
        if (m->getName() == name)
            return m.get();
    return nullptr;
}

// Reaches the meshes held by this node itself. Meshes of child nodes built from the file have to
// be set through those children.
void ModelNode::setTexture(const std::string& file)
{
    for (auto& m : m_meshes)
        m->setTexture(file);
}

void ModelNode::setMaterial(Material3D* material)
{
    for (auto& m : m_meshes)
        m->setMaterial(material);
}

void ModelNode::setMaterial(Material3D* material, std::size_t meshIndex)
{
    if (MeshPart* m = getMeshByIndex(meshIndex))
        m->setMaterial(material);
}

Material3D* ModelNode::getMaterial(std::size_t meshIndex) const
{
    MeshPart* m = getMeshByIndex(meshIndex);
    return m ? m->getMaterial() : nullptr;
}

void ModelNode::setBlendFunc(const BlendMode& blend)
{
    m_blend = blend;
    for (auto& m : m_meshes)
        m->setBlendFunc(blend);
}

void ModelNode::setForceDepthWrite(bool on)
{
    m_forceDepthWrite = on;
    for (auto& m : m_meshes)
        m->setForceDepthWrite(on);
}

void ModelNode::setLightMask(std::uint32_t mask)
{
    m_lightMask = mask;
    for (auto& m : m_meshes)
        m->setLightMask(mask);
}

bool ModelNode::hasBone(const std::string& boneName) const
{
    return m_rig.FindBone(boneName) != nullptr;
}

// Keeps one socket per bone name, so repeated calls return the same node. Returns null for a name
// the rig does not have.
BoneSocket* ModelNode::getAttachNode(const std::string& boneName)
{
    if (!hasBone(boneName))
        return nullptr;
    if (auto it = m_sockets.find(boneName); it != m_sockets.end())
    {
        // Someone took it off the model (remove all children): hang it back.
        if (it->second->getParent() != this)
        {
            if (it->second->getParent())
                it->second->removeFromParentAndCleanup(false);
            addChild(it->second.get());
        }
        return it->second.get();
    }
    // The bone's transform is read from the rig once, when the socket is made.
    auto* socket = new BoneSocket(boneName, m_rig.BoneModelTransform(boneName));
    m_sockets.emplace(boneName, socket);
    addChild(socket);
    socket->release(); // held by m_sockets and by the tree
    return socket;
}

bool ModelNode::addMesh(MeshPart* mesh)
{
    if (!mesh)
        return false;
    m_meshes.emplace_back(mesh);
    m_box.merge(mesh->getBox());
    m_worldBoxValid = false;
    const Float3 size = m_box.isEmpty() ? Float3{} : m_box.extent();
    setContentSize(Extent2{size.x, size.y});
    return true;
}

// Recomputes the box only when the world matrix differs from the one it was made for or the valid
// flag was cleared. The returned reference is to m_worldBox, so a later call may change what it
// shows.
const Box3& ModelNode::getWorldBox() const
{
    const Matrix4 world = getNodeToWorldTransform();
    if (!m_worldBoxValid || world != m_worldBoxFor)
    {
        m_worldBox = m_box.isEmpty() ? Box3() : m_box.transformed(world);
        m_worldBoxFor = world;
        m_worldBoxValid = true;
    }
    return m_worldBox;
}

// Cuts the cached world box down to its overlap with the given box: x from 0 to 10 cut by 4 to 20
// leaves 4 to 10. Repeated calls keep narrowing, until a move or a new mesh makes getWorldBox()
// start again from m_box.
void ModelNode::narrowWorldBox(const Box3& box)
{
    // Brings the cache up to date first; otherwise the next getWorldBox() would recompute and lose
    // the cut.
    const Box3& current = getWorldBox();
    if (current.isEmpty())
        return;
    if (!current.intersects(box))
    {
        m_worldBox = Box3();
        return;
    }
    m_worldBox = Box3(Float3{std::max(current.min.x, box.min.x), std::max(current.min.y, box.min.y),
                             std::max(current.min.z, box.min.z)},
                      Float3{std::min(current.max.x, box.max.x), std::min(current.max.y, box.max.y),
                             std::min(current.max.z, box.max.z)});
}

void ModelNode::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    // Without a camera neither the mask nor the frustum is tested, and the node is recorded.
    const ViewCamera* camera = pass.getCamera();
    if (camera && !camera->sees(getCameraMask()))
        return;
    // The box in the world, taken once for the frustum and the record.
    const Box3 inWorld = m_box.transformed(nodeToWorld);
    // A child may be seen where the model's own box is not.
    if (camera && getChildrenCount() == 0 && !m_box.isEmpty() && !camera->isVisibleInFrustum(inWorld))
        return;
    pass.record(this, nodeToWorld);
    if (!m_box.isEmpty())
        pass.recordModel({this, m_file, inWorld, getCameraMask()});
    // Colour and opacity include what cascades from the parents. Opacity goes from 0..255 to 0..1,
    // so 51 becomes 0.2.
    RgbaF color(getDisplayedColor());
    color.a = getDisplayedOpacity() / 255.0f;
    for (const auto& mesh : m_meshes)
    {
        if (!mesh->isVisible())
            continue;
        MeshDrawItem item;
        item.node = this;
        item.mesh = mesh->getName();
        item.texture = mesh->getTextureFile();
        item.lightMask = mesh->getLightMask();
        item.color = color;
        item.globalZ = getGlobalZOrder();
        item.forceDepthWrite = mesh->isForceDepthWrite();
        item.cameraMask = getCameraMask();
        item.transparent = m_transparentDraw;
        item.depthSort = m_depthSortNearest;
        item.indexCount = mesh->getIndices().size();
        pass.recordMesh(std::move(item));
    }
}

} // namespace pf
