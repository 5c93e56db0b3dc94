/*
 * Holds the materials, meshes and node id of one model file. Lookups return pointers into these
 * lists, so a result must not outlive the object; an unknown name or an index past the end gives
 * null.
 */
#include "pf/Model3D.h"

#include "FindByName.h"

namespace pf
{

ModelData::ModelData(std::string file, const ModelEntry& entry)
    : m_file(std::move(file)), m_materials(entry.materials), m_meshes(entry.meshes), m_nodeIds{entry.nodeId}
{
}

const MaterialRecord* ModelData::FindMaterial(const std::string& name) const
{
    return FindByName(m_materials, name);
}

const MaterialRecord* ModelData::MaterialAt(std::size_t index) const
{
    return index < m_materials.size() ? &m_materials[index] : nullptr;
}

const MeshRecord* ModelData::FindMesh(const std::string& name) const
{
    return FindByName(m_meshes, name);
}

} // namespace pf
