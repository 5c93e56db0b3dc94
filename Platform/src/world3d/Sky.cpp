/*
 * Builds a cube texture from six face images and records a sky box that uses it into the draw
 * pass.
 */
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/World3D.h"

namespace pf
{

CubeTexture* CubeTexture::create(const std::string& right, const std::string& left, const std::string& top,
                                 const std::string& bottom, const std::string& front, const std::string& back)
{
    // This order fixes each face's index, and draw looks up a face by such an index.
    const std::string* files[FaceCount] = {&right, &left, &top, &bottom, &front, &back};
    std::array<Ref<Texture>, FaceCount> faces;
    for (int i = 0; i < FaceCount; ++i)
    {
        Texture* face = TextureStore::Get().addImage(*files[i]);
        if (!face)
        {
            SysLog::Get().Write(LogPriority::Warn, "CubeTexture", "cannot load cube face " + *files[i]);
            // One missing face fails the whole cube; the faces already loaded are released with
            // the local array.
            return nullptr;
        }
        faces[i] = face;
    }
    return Create<CubeTexture>(faces);
}

CubeTexture::CubeTexture(const std::array<Ref<Texture>, FaceCount>& faces) : m_faces(faces) {}

void CubeTexture::setWrap(TextureWrap s, TextureWrap t)
{
    m_wrapS = s;
    m_wrapT = t;
}

SkyBox* SkyBox::create(CubeTexture* texture)
{
    return Create<SkyBox>(texture);
}

SkyBox::SkyBox(CubeTexture* texture) : m_texture(texture) {}

void SkyBox::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    if (!m_texture)
        return;
    // The right face's file alone goes with the record; the node itself is passed too.
    pass.record(this, nodeToWorld, m_texture->getFaceFile(CubeTexture::Right));
}

} // namespace pf
