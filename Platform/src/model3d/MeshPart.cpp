/*
 * Builds mesh parts from a model record or from raw arrays, and lets indices be rewritten in
 * place. Both createFromArrays and updateIndices check their whole input before storing, so that
 * stored indices stay below the vertex count.
 */
#include "pf/Model3D.h"

#include <algorithm>

namespace pf
{

MeshPart::MeshPart(const MeshRecord& record)
    : m_name(record.name), m_texture(record.texture), m_lightMask(record.lightMask),
      m_skinned(record.skinned), m_box(record.box)
{
}

MeshPart* MeshPart::createFromArrays(const std::string& name, const std::vector<float>& vertices,
                                     const std::vector<std::uint16_t>& indices,
                                     const std::vector<VertexAttrib>& attributes)
{
    int floats = 0;
    int positionAt = -1;
    for (VertexAttrib a : attributes)
    {
        // The first Position attribute counts. If 2 floats come before it, positionAt is 2, the
        // offset within each vertex.
        if (a == VertexAttrib::Position && positionAt < 0)
            positionAt = floats;
        floats += AttribFloats(a);
    }
    // An empty attribute list leaves positionAt at -1, and the short circuit then avoids a modulo
    // by zero.
    if (positionAt < 0 || vertices.size() % static_cast<std::size_t>(floats) != 0)
        return nullptr;
    const std::size_t count = vertices.size() / static_cast<std::size_t>(floats);
    if (count > kMaxVertices)
        return nullptr;
    for (std::uint16_t i : indices)
        if (i >= count)
            return nullptr;

    auto* mesh = new MeshPart();
    mesh->m_name = name;
    mesh->m_vertices = vertices;
    mesh->m_indices = indices;
    mesh->m_attributes = attributes;
    mesh->m_floatsPerVertex = floats;
    for (std::size_t v = 0; v < count; ++v)
    {
        const float* p = vertices.data() + v * static_cast<std::size_t>(floats) + positionAt;
        mesh->m_box.merge(Float3{p[0], p[1], p[2]});
    }
    mesh->autorelease();
    return mesh;
}

std::size_t MeshPart::getVertexCount() const
{
    return m_floatsPerVertex > 0 ? m_vertices.size() / static_cast<std::size_t>(m_floatsPerVertex) : 0;
}

bool MeshPart::updateIndices(std::size_t start, const std::uint16_t* values, std::size_t count)
{
    // Subtracting instead of adding start and count avoids overflow. With 36 indices and start 30,
    // a count of 6 fits and 7 is refused; the list does not grow.
    if (start > m_indices.size() || count > m_indices.size() - start || (count > 0 && !values))
        return false;
    const std::size_t vertices = getVertexCount();
    for (std::size_t i = 0; i < count; ++i)
        if (values[i] >= vertices)
            return false;
    std::copy(values, values + count, m_indices.begin() + static_cast<std::ptrdiff_t>(start));
    // Counts accepted calls, including those with a count of 0.
    ++m_indexUpdates;
    return true;
}

} // namespace pf
