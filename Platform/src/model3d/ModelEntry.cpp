/*
 * Searches the records of one model entry by name or usage and returns null when nothing fits.
 */
#include "pf/Model3D.h"

#include "FindByName.h"

namespace pf
{

const TextureRecord* MaterialRecord::FirstTexture(TextureUsage usage) const
{
    for (const auto& t : textures)
        if (t.usage == usage)
            return &t;
    return nullptr;
}

const MeshRecord* ModelEntry::FindMesh(const std::string& name) const
{
    return FindByName(meshes, name);
}

const BoneRecord* ModelEntry::FindBone(const std::string& name) const
{
    return FindByName(bones, name);
}

const ClipRecord* ModelEntry::FindClip(const std::string& name) const
{
    if (const ClipRecord* c = FindByName(clips, name))
        return c;
    // An empty name stands for the first clip, unless a clip with an empty name exists.
    if (name.empty() && !clips.empty())
        return &clips.front();
    return nullptr;
}

Matrix4 ModelEntry::BoneModelTransform(const std::string& name) const
{
    Matrix4 m;
    const BoneRecord* b = FindBone(name);
    // A parent chain longer than the bone list is a cycle; stop there.
    for (std::size_t depth = 0; b && depth <= bones.size(); ++depth)
    {
        // The parent goes on the left: a hand under an arm gives arm bind times hand bind. An
        // unknown bone name skips the loop and returns the initial matrix.
        m = b->bind * m;
        b = b->parent.empty() ? nullptr : FindBone(b->parent);
    }
    return m;
}

} // namespace pf
