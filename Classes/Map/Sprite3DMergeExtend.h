// The node of every placed map model. Models of one merge group (from the file name) are drawn by one
// batch, a Sprite3DMerged, while each keeps its node for game logic; visibility and opacity changes of
// a merged model go to its batch.
#pragma once

#include "pf/Model3D.h"

#include <cstdint>
#include <string>
#include <vector>

class Sprite3DMerged;

class Sprite3DMergeExtend : public pf::ModelNode
{
public:
    static constexpr int kNoGroup = -1;
    // Names are read in a buffer of this size, so at most one less character counts.
    static constexpr std::size_t kNameBufferSize = 128;

    // An empty model node, group -1.
    static Sprite3DMergeExtend* create();
    // None when the file does not load. Models of a group above 0 start hidden (their batch draws them).
    static Sprite3DMergeExtend* create(const std::string& fileName, int group);
    static Sprite3DMergeExtend* create(const std::string& fileName, const std::string& textureName);

    // The given group when above 0, else the number of the first "_"-separated piece "t<digits>" of the
    // name; -1 without one (and for names of 3 characters or fewer). Group 0 counts as not merged.
    static int ParseMergeGroupFromFileName(const std::string& name, int group);

    // A translucent box model for looking at a volume: one box of half extents halfSize around centre
    // and count specks at random points inside it.
    static Sprite3DMergeExtend* CreateBoxSprite3D(const pf::Float3& centre, const pf::Float3& halfSize,
                                                  int count);
    static Sprite3DMergeExtend* CreateBoxSprite3D(const pf::Float3& centre, float halfEdge, int count);
    // Appends a box (24 vertices of 8 floats, faces +x, +y, +z, -x, -y, -z; 36 indices offset by the
    // vertices already there).
    static void createBoxGeometry(std::vector<float>& vertices, std::vector<std::uint16_t>& indices, float cx,
                                  float cy, float cz, float hx, float hy, float hz);

    Sprite3DMergeExtend() = default;
    ~Sprite3DMergeExtend() override;

    // While merged: a fully opaque model shows and hides through its batch (its own node stays hidden);
    // a translucent one through its own node.
    void setVisible(bool visible) override;
    // While merged: below 255 the model leaves its batch and draws itself; 255 returns it to the batch.
    void setOpacity(std::uint8_t opacity) override;

    bool m_bMerged = false;
    Sprite3DMerged* m_pMerged = nullptr;
    int m_nMergeGroup = kNoGroup;

private:
    friend class Sprite3DMerged;
    // The batch that reserved the model (before and after make); it hears when the model goes.
    Sprite3DMerged* m_pReservedBy = nullptr;
};
