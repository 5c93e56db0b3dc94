/*
 * Joins the geometry of many models into one mesh with one material, so that a group is drawn as a
 * whole while each merged member can still be switched on and off. Members are reserved first,
 * then make copies their cached data into shared vertex and index lists and notes the range each
 * merged one got. From then on a switch rewrites only that member's index range. Batch and member
 * point at each other, so whichever goes first clears the other's pointer.
 */
#include "Map/Sprite3DMerged.h"

#include "Map/Sprite3DMergeExtend.h"
#include "pf/Device.h"

namespace
{

constexpr std::size_t kFloats = pf::MeshRecord::kFloatsPerVertex;
const char* const kUnlitProgram = "Shader3DPositionUnlitTexture";

// The member's data in the model cache under its node's name, as a ".c3b" or else a ".c3t" file.
const pf::ModelData* FindMemberData(const Sprite3DMergeExtend& member)
{
    const pf::ModelData* own = member.getModelData();
    if (!own || own->NodeIds().empty())
        return nullptr;
    const std::string& node = own->NodeIds().front();
    if (const pf::ModelData* data = pf::ModelDataCache::Get().Find(node + ".c3b"))
        return data;
    return pf::ModelDataCache::Get().Find(node + ".c3t");
}

// Vertices and indices the member adds; false when an index points past its mesh.
bool MeasureMember(const pf::ModelData& data, std::size_t& vertices, std::size_t& indices)
{
    vertices = indices = 0;
    for (const auto& mesh : data.Meshes())
    {
        const std::size_t count = mesh.vertices.size() / kFloats;
        for (const auto& sub : mesh.subMeshes)
        {
            // Indices count within their own mesh, so each is held against that mesh's vertices,
            // before make copies anything.
            for (std::uint16_t i : sub)
                if (i >= count)
                    return false;
            indices += sub.size();
        }
        vertices += count;
    }
    return true;
}

} // namespace

Sprite3DMerged* Sprite3DMerged::create()
{
    return pf::Create<Sprite3DMerged>();
}

Sprite3DMerged::~Sprite3DMerged()
{
    // Without this, a member's later setVisible or destructor would call into a deleted batch;
    // with null pointers its setters act on its own node again. Slots emptied by memberGone are
    // passed over.
    for (auto& [member, info] : m_mapMembers)
        if (member)
        {
            member->m_pMerged = nullptr;
            member->m_pReservedBy = nullptr;
        }
}

void Sprite3DMerged::reserve(Sprite3DMergeExtend* member)
{
    if (!member || m_memberIndex.count(member))
        return;
    // A member belongs to one batch at a time, so the old one lets go of it first.
    if (member->m_pReservedBy && member->m_pReservedBy != this)
        member->m_pReservedBy->memberGone(member);
    m_memberIndex.emplace(member, m_mapMembers.size());
    m_mapMembers.emplace_back(member, sMemberInfo{});
    member->m_pReservedBy = this;
}

const Sprite3DMerged::sMemberInfo* Sprite3DMerged::findMember(const Sprite3DMergeExtend* member) const
{
    auto it = m_memberIndex.find(member);
    return it == m_memberIndex.end() ? nullptr : &m_mapMembers[it->second].second;
}

void Sprite3DMerged::make()
{
    // Runs once, so reserve must come before it; a member added later gets no geometry in the
    // batch.
    if (m_bMade)
        return;
    // A zero scale counts as 1, which avoids a division by zero; only the x scale is read.
    const float s = getScaleX() != 0.0f ? getScaleX() : 1.0f;
    const pf::Float3 base = getPosition3D() / s;

    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
    std::string texture;
    for (auto& [member, info] : m_mapMembers)
    {
        if (!member)
            continue;
        const pf::ModelData* data = FindMemberData(*member);
        if (!data)
            continue;
        std::size_t addVertices = 0, addIndices = 0;
        if (!MeasureMember(*data, addVertices, addIndices))
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "index past its mesh in " + data->File());
            continue;
        }
        // Tested before anything is appended, so a member goes in whole or not at all, and a
        // smaller one after it may still fit.
        if (vertices.size() / kFloats + addVertices > kMaxVertices ||
            indices.size() + addIndices > kMaxIndices)
        {
            // Past what 16-bit indices address: the model stays out and draws itself.
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                    "batch full, drawn alone: " + data->File());
            member->pf::ModelNode::setVisible(true);
            continue;
        }

        member->pf::ModelNode::setVisible(false);
        info.bEnabled = true;
        member->m_bMerged = true;
        member->m_pMerged = this;
        // The first texture found serves the whole batch, so models of one group need to share it.
        if (texture.empty())
            if (const pf::MaterialRecord* material = data->MaterialAt(0))
                if (!material->textures.empty())
                    texture = material->textures.front().file;

        info.nVertexStart = static_cast<std::uint32_t>(vertices.size() / kFloats);
        info.nIndexStart = static_cast<std::uint32_t>(indices.size());
        // Only the member's position moves its geometry; its rotation and own scale are not applied.
        const pf::Float3 offset = member->getPosition3D() / s - base;
        // Dividing by s cancels the batch's own scale. With s = 2, the batch at x = 10 and the
        // member at x = 30, offset.x is 15 - 5 = 10; a vertex at x = 1 is stored as 11 and lands
        // at 11 * 2 + 10 = 32, which is 30 + 2 * 1.
        for (const auto& mesh : data->Meshes())
        {
            // Taken per mesh, since indices restart in every mesh: index 3 of a mesh that begins
            // at vertex 100 becomes 103.
            const auto before = static_cast<std::uint16_t>(vertices.size() / kFloats);
            const std::size_t count = mesh.vertices.size() / kFloats;
            for (std::size_t v = 0; v < count; ++v)
            {
                const float* in = mesh.vertices.data() + v * kFloats;
                vertices.insert(vertices.end(), {in[0] + offset.x, in[1] + offset.y, in[2] + offset.z, in[3],
                                                 in[4], in[5], in[6], in[7]});
            }
            for (const auto& sub : mesh.subMeshes)
                for (std::uint16_t i : sub)
                    indices.push_back(static_cast<std::uint16_t>(i + before));
        }
        info.nVertexEnd = static_cast<std::uint32_t>(vertices.size() / kFloats);
        info.nIndexEnd = static_cast<std::uint32_t>(indices.size());
    }

    addMesh(pf::MeshPart::createFromArrays(
        "merged", vertices, indices,
        {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
    setMaterial(pf::Material3D::createWithProgramName(kUnlitProgram));
    if (!texture.empty())
        setTexture(texture);
    // Kept as the source for switching a member back on, so it must stay as built.
    m_vecBuiltIndices = std::move(indices);
    m_bMade = true;
}

bool Sprite3DMerged::isEnable(const Sprite3DMergeExtend* member) const
{
    const sMemberInfo* info = findMember(member);
    return info && info->bEnabled;
}

void Sprite3DMerged::setEnable(const Sprite3DMergeExtend* member, bool enabled)
{
    auto it = m_memberIndex.find(member);
    if (it == m_memberIndex.end())
        return;
    sMemberInfo& info = m_mapMembers[it->second].second;
    if (info.bEnabled == enabled)
        return;
    writeRange(info, enabled);
    info.bEnabled = enabled;
}

void Sprite3DMerged::writeRange(const sMemberInfo& info, bool enabled)
{
    pf::MeshPart* mesh = getMergedMesh();
    if (!mesh || info.nIndexEnd <= info.nIndexStart)
        return;
    const std::size_t count = info.nIndexEnd - info.nIndexStart;
    // Zeros collapse the member's triangles to one point; the build's indices bring them back.
    if (enabled)
        m_vecIndexScratch.assign(m_vecBuiltIndices.begin() + info.nIndexStart,
                                 m_vecBuiltIndices.begin() + info.nIndexEnd);
    else
        m_vecIndexScratch.assign(count, 0);
    // Length and place of the range do not change, so the other members' ranges stay valid.
    mesh->updateIndices(info.nIndexStart, m_vecIndexScratch.data(), count);
}

void Sprite3DMerged::memberGone(Sprite3DMergeExtend* member)
{
    auto it = m_memberIndex.find(member);
    if (it == m_memberIndex.end())
        return;
    auto& entry = m_mapMembers[it->second];
    if (entry.second.bEnabled)
    {
        writeRange(entry.second, false);
        entry.second.bEnabled = false;
    }
    // The slot stays as a gap, because erasing it would shift the positions that m_memberIndex
    // stores for later members.
    entry.first = nullptr;
    m_memberIndex.erase(it);
    member->m_pMerged = nullptr;
    member->m_pReservedBy = nullptr;
}
