// One batch of merged static meshes: the members' geometry as one mesh, drawn in one call. Hiding a
// member collapses its index range in place; the vertex list is never rebuilt.
#pragma once

#include "pf/Model3D.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class Sprite3DMergeExtend;

class Sprite3DMerged : public pf::ModelNode
{
public:
    // What one batch can address with 16-bit indices.
    static constexpr std::size_t kMaxVertices = 65536;
    static constexpr std::size_t kMaxIndices = 65535;
    static constexpr const char* kLogTag = "Sprite3DMerged";

    // Positions in the batch's vertex and index lists, end exclusive; all zero until built in.
    struct sMemberInfo
    {
        std::uint32_t nVertexStart = 0;
        std::uint32_t nVertexEnd = 0;
        std::uint32_t nIndexStart = 0;
        std::uint32_t nIndexEnd = 0;
        bool bEnabled = false;
    };

    static Sprite3DMerged* create();
    Sprite3DMerged() = default;
    ~Sprite3DMerged() override;

    // Adds a member with a zero record; a member already there keeps its record.
    void reserve(Sprite3DMergeExtend* member);
    // Builds the combined mesh once; later calls do nothing.
    void make();
    bool isMade() const { return m_bMade; }
    // False for a model that is not a member.
    bool isEnable(const Sprite3DMergeExtend* member) const;
    // Shows or hides the member's part of the mesh; nothing for a non-member or an unchanged flag.
    void setEnable(const Sprite3DMergeExtend* member, bool enabled);

    // Members in reservation order; a member that has been destroyed stays as a gap with no model.
    const std::vector<std::pair<Sprite3DMergeExtend*, sMemberInfo>>& getMembers() const
    {
        return m_mapMembers;
    }
    const sMemberInfo* findMember(const Sprite3DMergeExtend* member) const;
    // The combined mesh, or none before make.
    pf::MeshPart* getMergedMesh() const { return getMeshByIndex(0); }

private:
    friend class Sprite3DMergeExtend;
    // A member is being destroyed: its part goes and the batch forgets the pointer.
    void memberGone(Sprite3DMergeExtend* member);
    void writeRange(const sMemberInfo& info, bool enabled);

    std::vector<std::uint16_t> m_vecIndexScratch;
    // Reservation order keeps batches equal from run to run, whatever the members' addresses.
    std::vector<std::pair<Sprite3DMergeExtend*, sMemberInfo>> m_mapMembers;
    std::unordered_map<const Sprite3DMergeExtend*, std::size_t> m_memberIndex;
    // The index list as built: what an enabled member's range holds.
    std::vector<std::uint16_t> m_vecBuiltIndices;
    bool m_bMade = false;
};
