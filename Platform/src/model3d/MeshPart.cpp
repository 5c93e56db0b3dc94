#include "pf/Model3D.h"

namespace pf
{

MeshPart::MeshPart(const MeshRecord& record)
    : m_name(record.name), m_texture(record.texture), m_lightMask(record.lightMask),
      m_skinned(record.skinned), m_box(record.box)
{
}

} // namespace pf
