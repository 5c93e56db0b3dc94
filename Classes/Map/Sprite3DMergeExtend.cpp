/*
 * Loads map models, reads from the file name which merge group they belong to, and keeps a merged
 * model's visibility and opacity in step with its batch. Until a batch takes the model in, both
 * setters act on the plain node. Afterwards a fully opaque model is drawn through its index range
 * in the batch and a translucent one through its own node, and the setters keep the two from
 * drawing together. The rest builds translucent boxes in code.
 */
#include "Map/Sprite3DMergeExtend.h"

#include "Map/Sprite3DMerged.h"
#include "pf/Device.h"

#include <climits>

namespace
{

// The digits after a leading "t", or -1 when the piece is not "t" and one or more decimal digits.
int GroupOfPiece(const std::string& piece)
{
    if (piece.size() < 2 || piece[0] != 't')
        return -1;
    long long value = 0;
    for (std::size_t i = 1; i < piece.size(); ++i)
    {
        const char c = piece[i];
        if (c < '0' || c > '9')
            return -1;
        // Clamps at every digit, so a long number ends at INT_MAX instead of overflowing:
        // "t99999999999" gives 2147483647.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

const char* const kUnlitProgram = "Shader3DPositionUnlitTexture";

} // namespace

Sprite3DMergeExtend* Sprite3DMergeExtend::create()
{
    return pf::Create<Sprite3DMergeExtend>();
}

Sprite3DMergeExtend* Sprite3DMergeExtend::create(const std::string& fileName, int group)
{
    auto* model = new Sprite3DMergeExtend();
    // A failed load drops the reference that new gave; on success the autorelease pool takes it
    // over, so a caller that keeps the model must retain it.
    if (!model->initWithFile(fileName))
    {
        model->release();
        return nullptr;
    }
    model->autorelease();
    model->m_nMergeGroup = ParseMergeGroupFromFileName(fileName, group);
    if (model->m_nMergeGroup > 0)
        model->setVisible(false);
    return model;
}

Sprite3DMergeExtend* Sprite3DMergeExtend::create(const std::string& fileName, const std::string& textureName)
{
    // kNoGroup is not above 0, so a number in the file name still decides the group.
    Sprite3DMergeExtend* model = create(fileName, kNoGroup);
    if (model)
        model->setTexture(textureName);
    return model;
}

// Walks the pieces between underscores and stops at the first match. "map_t12_wall.c3b" gives 12,
// or the given group when that is above 0; "map_t12.c3b" gives -1, because its last piece
// "t12.c3b" holds more than digits. A given group has no effect on a name without such a piece.
int Sprite3DMergeExtend::ParseMergeGroupFromFileName(const std::string& name, int group)
{
    if (name.size() <= 3)
        return kNoGroup;
    const std::string text = name.substr(0, kNameBufferSize - 1);
    std::size_t from = 0;
    while (from <= text.size())
    {
        std::size_t to = text.find('_', from);
        if (to == std::string::npos)
            to = text.size();
        const int number = GroupOfPiece(text.substr(from, to - from));
        if (number >= 0)
            return group > 0 ? group : number;
        from = to + 1;
    }
    return kNoGroup;
}

void Sprite3DMergeExtend::createBoxGeometry(std::vector<float>& vertices, std::vector<std::uint16_t>& indices,
                                            float cx, float cy, float cz, float hx, float hy, float hz)
{
    // Per face: outward normal, then the face's right and up seen from outside. The corners run
    // lower-left, lower-right, upper-left, upper-right on faces of the first pattern and lower-left,
    // upper-left, lower-right, upper-right on the others, so that the fixed index list below winds
    // every triangle counter-clockwise seen from outside.
    struct Face
    {
        pf::Float3 n, right, up;
        bool patternA;
    };
    static const Face kFaces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, true}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, false},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, true},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, false},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, true}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, false},
    };
    static const std::uint16_t kIndices[36] = {0,  3,  2,  1,  3,  0,  4,  6,  7,  4,  7,  5,
                                               8,  11, 10, 9,  11, 8,  12, 14, 15, 13, 12, 15,
                                               16, 19, 18, 17, 19, 16, 20, 22, 23, 21, 20, 23};
    static const float kA[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    static const float kB[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

    // Indices count from the vertices already in the list: a second box starts at 24, so its index
    // 3 becomes 27.
    const auto base = static_cast<std::uint16_t>(vertices.size() / pf::MeshRecord::kFloatsPerVertex);
    const pf::Float3 centre{cx, cy, cz}, half{hx, hy, hz};
    for (const Face& f : kFaces)
        for (const auto& c : f.patternA ? kA : kB)
        {
            // Each corner is a point of a cube with half edge 1, stretched by the half extents.
            // For face +x, corner (-1, -1), it is (1, -1, 1); with the centre at zero and half
            // extents (2, 3, 4) that gives (2, -3, 4).
            const pf::Float3 p = centre + (f.n + f.right * c[0] + f.up * c[1]).scaled(half);
            const float u = c[0] > 0 ? 1.0f : 0.0f;
            const float v = c[1] > 0 ? 0.0f : 1.0f;
            vertices.insert(vertices.end(), {p.x, p.y, p.z, f.n.x, f.n.y, f.n.z, u, v});
        }
    for (std::uint16_t i : kIndices)
        indices.push_back(static_cast<std::uint16_t>(base + i));
}

Sprite3DMergeExtend* Sprite3DMergeExtend::CreateBoxSprite3D(const pf::Float3& centre,
                                                            const pf::Float3& halfSize, int count)
{
    constexpr float kSpeck = 0.001f;
    // 24 vertices a box: the whole volume and as many specks as 16-bit indices can address.
    const int maxSpecks = static_cast<int>(pf::MeshPart::kMaxVertices / 24) - 1;
    // A negative count leaves just the big box; one too large is cut to the limit.
    count = std::max(0, std::min(count, maxSpecks));

    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
    createBoxGeometry(vertices, indices, centre.x, centre.y, centre.z, halfSize.x, halfSize.y, halfSize.z);
    pf::Random& random = pf::Random::Get();
    for (int i = 0; i < count; ++i)
    {
        const float rx = random.UniformFloat01();
        const float ry = random.UniformFloat01();
        const float rz = random.UniformFloat01();
        const pf::Float3 at = centre + halfSize.scaled(pf::Float3{rx - 0.5f, ry - 0.5f, rz - 0.5f});
        createBoxGeometry(vertices, indices, at.x, at.y, at.z, kSpeck, kSpeck, kSpeck);
    }

    Sprite3DMergeExtend* model = create();
    model->addMesh(pf::MeshPart::createFromArrays(
        "box", vertices, indices,
        {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
    model->setMaterial(pf::Material3D::createWithProgramName(kUnlitProgram));
    model->setPosition3D(pf::Float3{});
    model->setVisible(true);
    model->setCameraMask(2);
    model->setOpacity(64);
    return model;
}

Sprite3DMergeExtend* Sprite3DMergeExtend::CreateBoxSprite3D(const pf::Float3& centre, float halfEdge,
                                                            int count)
{
    return CreateBoxSprite3D(centre, pf::Float3{halfEdge, halfEdge, halfEdge}, count);
}

Sprite3DMergeExtend::~Sprite3DMergeExtend()
{
    // The batch holds a plain pointer to the model, so it must forget it before the model is gone.
    if (m_pReservedBy)
        m_pReservedBy->memberGone(this);
}

void Sprite3DMergeExtend::setVisible(bool visible)
{
    if (!m_pMerged)
    {
        pf::ModelNode::setVisible(visible);
        return;
    }
    if (getOpacity() == 255)
    {
        // The node itself stays hidden even when visible is true, or the model would be drawn
        // twice.
        pf::ModelNode::setVisible(false);
        m_pMerged->setEnable(this, visible);
        return;
    }
    if (m_pMerged->isEnable(this))
        m_pMerged->setEnable(this, false);
    pf::ModelNode::setVisible(visible);
}

void Sprite3DMergeExtend::setOpacity(std::uint8_t opacity)
{
    if (!m_pMerged)
    {
        pf::ModelNode::setOpacity(opacity);
        return;
    }
    if (opacity == getOpacity())
        return;
    pf::ModelNode::setOpacity(opacity);
    if (opacity == 255)
    {
        // A visible own node means the translucent model was being shown, so the batch takes over;
        // a hidden one stays as it is.
        if (isVisible())
        {
            if (!m_pMerged->isEnable(this))
                m_pMerged->setEnable(this, true);
            pf::ModelNode::setVisible(false);
        }
    }
    else if (m_pMerged->isEnable(this))
    {
        // Reached only when the batch was drawing the model; one hidden before the fade stays
        // hidden.
        m_pMerged->setEnable(this, false);
        pf::ModelNode::setVisible(true);
    }
}
