#include "pf/Model3D.h"

namespace pf
{

BoneSocket::BoneSocket(std::string boneName, const Matrix4& modelSpace) : m_boneName(std::move(boneName))
{
    // Bind pose only: nothing animates bones here, so the socket never moves within its model.
    setAdditionalTransform(modelSpace);
}

} // namespace pf
