// The draw pass over the running scene and the record of what each frame drew.
// Nothing is rendered: nodes' visit and draw hooks run and draw records what they were given.
#pragma once

#include "pf/Math.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pf
{

class SceneNode;
class ViewCamera;

// What kind of 2D picture a drawn node is, for the host's screen pictures.
enum class DrawKind
{
    Node,      // any other node: only its box
    Image,     // a picture (image, nine-slice image, button face)
    Label,     // text
    ColorFill, // a colour layer
};

// One node drawn in a frame. The node pointer is for identity checks only: it may be gone later.
struct DrawItem
{
    const SceneNode* node = nullptr;
    std::string name;
    int tag = -1;
    std::uint16_t cameraMask = 1;
    std::uint8_t opacity = 255; // displayed
    float globalZ = 0.0f;
    std::string texture; // set by nodes that draw a texture
    DrawKind kind = DrawKind::Node;
    // The content rectangle through the node-to-world transform (its axis-aligned bounds), y up.
    Rect2 box;
    Rgb8 color = Rgb8::WHITE; // displayed; a label's text colour
    Rect2 textureRect;        // pictures: the rectangle of the texture shown
    std::string text;         // labels: the text shown
    float fontSize = 0.0f;    // labels: the size the text is laid out in
    // The box of the nearest ancestor with an area (the popup or panel the node sits in), where
    // what runs past the node's own box is cut; empty when there is none.
    Rect2 clip;
    // Where inverted clipping nodes above it leave the node out (their stencil shapes' boxes, in
    // world space): only the part outside every hole is shown.
    std::vector<Rect2> holes;
    // Where a list or a clipping node above it cuts the node (the list's view, the stencil's box;
    // nested ones at their overlap): only the part inside shows. Set when cut is.
    bool cut = false;
    Rect2 view;
    // The centre of the content rectangle through the node-to-world transform (where a name plate
    // stands in the world).
    Float3 origin;
};

// One model node drawn in a frame, with its box in world space.
struct ModelDrawItem
{
    const SceneNode* node = nullptr;
    std::string file;
    Box3 worldBox;
    std::uint16_t cameraMask = 1;
};

// One mesh drawn by a model node that draws its meshes itself.
struct MeshDrawItem
{
    const SceneNode* node = nullptr;
    std::string mesh;
    std::string texture;
    std::uint32_t lightMask = 0xFFFFFFFFu;
    RgbaF color;
    float globalZ = 0.0f;
    bool forceDepthWrite = false;
    std::uint16_t cameraMask = 1;
    bool transparent = false;   // drawn in the transparent pass
    bool depthSort = false;     // sorted by the nearest depth of its box
    std::size_t indexCount = 0; // meshes built from arrays
};

// One 3D line drawn in a frame, in world space.
struct LineDrawItem
{
    const SceneNode* node = nullptr;
    Float3 start;
    Float3 end;
    RgbaF colour;
    std::uint16_t cameraMask = 1;
};

class DrawLog
{
public:
    struct Frame
    {
        std::uint64_t number = 0;
        std::vector<DrawItem> items; // in draw order
        std::vector<MeshDrawItem> meshes;
        std::vector<LineDrawItem> lines;
        std::vector<ModelDrawItem> models;
        // The camera the world was drawn with (the current one), when there was one.
        bool hasWorldCamera = false;
        std::uint16_t worldCameraFlag = 0;
        Matrix4 worldViewProjection;

        bool drew(const SceneNode* node) const;
        std::size_t countWithCameraMask(std::uint16_t mask) const;
        // The first item of that name, or none.
        const DrawItem* findByName(const std::string& name) const;
        // The distinct nodes that drew meshes seen through a camera with this flag, in draw order.
        std::vector<const SceneNode*> modelsSeenBy(std::uint16_t cameraFlag) const;
    };

    const Frame& LastFrame() const { return m_last; }
    std::uint64_t FramesDrawn() const { return m_count; }

    void beginFrame(std::uint64_t number);
    DrawItem& add(DrawItem item)
    {
        m_current.items.push_back(std::move(item));
        return m_current.items.back();
    }
    void addMesh(MeshDrawItem item) { m_current.meshes.push_back(std::move(item)); }
    void addLine(const LineDrawItem& item) { m_current.lines.push_back(item); }
    void addModel(ModelDrawItem item) { m_current.models.push_back(std::move(item)); }
    void setWorldCamera(std::uint16_t flag, const Matrix4& viewProjection);
    void endFrame();

private:
    Frame m_current;
    Frame m_last;
    std::uint64_t m_count = 0;
};

class DrawPass
{
public:
    static DrawPass& Get();

    // Visits the tree under root (none draws an empty frame).
    void run(SceneNode* root, std::uint64_t frameNumber);
    // Called from draw hooks with the transform they were given; the item can be filled further.
    DrawItem& record(const SceneNode* node, const Matrix4& nodeToWorld, const std::string& texture = {});
    // The same, working the transform out from the tree.
    DrawItem& record(const SceneNode* node, const std::string& texture = {});
    void recordMesh(MeshDrawItem item) { m_log.addMesh(std::move(item)); }
    void recordLine(const LineDrawItem& item) { m_log.addLine(item); }
    void recordModel(ModelDrawItem item) { m_log.addModel(std::move(item)); }
    // A world camera met in the tree this frame; the first one is kept.
    void noteWorldCamera(const ViewCamera* camera)
    {
        if (!m_seenWorldCamera)
            m_seenWorldCamera = camera;
    }
    // While a node that cuts its content at its own box (a list at its view) has that content
    // visited: what is recorded meanwhile is cut there, inside any box pushed before.
    void pushCut(const SceneNode& node, const Matrix4& nodeToWorld);
    void popCut();
    // The camera visiting the tree, if any (none by default: nothing is culled by a camera).
    void setCamera(ViewCamera* camera) { m_camera = camera; }
    ViewCamera* getCamera() const { return m_camera; }
    DrawLog& log() { return m_log; }
    const DrawLog& log() const { return m_log; }

private:
    DrawLog m_log;
    DrawItem m_discard;
    std::vector<Rect2> m_stencilBoxes; // scratch, kept so that steady frames do not allocate
    std::vector<Rect2> m_cuts;         // likewise
    ViewCamera* m_camera = nullptr;
    const ViewCamera* m_seenWorldCamera = nullptr;
};

} // namespace pf
