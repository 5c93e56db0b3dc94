// Nodes the screens use beside the plain 2D ones: the off-screen render target, the clipping node,
// the radial progress ring, the 3D particle system and the 2D fireworks emitter.
#pragma once

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Math.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pf
{

// Depth-stencil formats of a render target.
enum class DepthStencilFormat
{
    None,
    Depth24Stencil8,
};

class ImageNode;

// An off-screen render target (recorded only: what it is asked to keep and clear is stored, and
// each begin ... end pass records its clearing and the nodes drawn into it; no pixels).
class OffscreenCanvas : public SceneNode
{
public:
    static constexpr std::uint32_t kClearColor = 0x4000;
    static constexpr std::uint32_t kClearDepth = 0x0100;
    static constexpr std::uint32_t kClearStencil = 0x0400;

    // None for an empty size.
    static OffscreenCanvas* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                   DepthStencilFormat depthStencil = DepthStencilFormat::None);
    OffscreenCanvas(int width, int height, PixelFormat format, DepthStencilFormat depthStencil);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    PixelFormat getPixelFormat() const { return m_format; }
    DepthStencilFormat getDepthStencilFormat() const { return m_depthStencil; }

    void setKeepMatrix(bool keep) { m_keepMatrix = keep; }
    bool isKeepMatrix() const { return m_keepMatrix; }
    void setAutoDraw(bool on) { m_autoDraw = on; }
    bool isAutoDraw() const { return m_autoDraw; }
    void setClearColor(const RgbaF& color) { m_clearColor = color; }
    const RgbaF& getClearColor() const { return m_clearColor; }
    // A mask of kClearColor, kClearDepth and kClearStencil.
    void setClearFlags(std::uint32_t flags) { m_clearFlags = flags; }
    std::uint32_t getClearFlags() const { return m_clearFlags; }
    void setClearDepth(float depth) { m_clearDepth = depth; }
    float getClearDepth() const { return m_clearDepth; }

    // One begin ... end pass.
    struct Pass
    {
        bool cleared = false;
        RgbaF clearColor;
        float clearDepth = 1.0f;
        std::vector<const SceneNode*> drawn; // valid while those nodes live
    };
    void begin();
    void beginWithClear(const RgbaF& color, float depth = 1.0f);
    // A node drawn into the canvas; only between begin and end.
    void drawNode(const SceneNode* node);
    void end();
    bool isDrawing() const { return m_drawing; }
    const std::vector<Pass>& getPasses() const { return m_passes; }
    // Which square of the screen a pass captures: the region from a screen corner, its size the
    // texels over the scale fullViewport / fullRect (both in width), so the region fills the texels.
    struct Capture
    {
        Float2 origin;
        Extent2 size;
        float scale = 1.0f;
    };
    // Recorded; a full rectangle without width leaves the capture as it was.
    void setVirtualViewport(const Float2& regionOrigin, const Rect2& fullRect, const Rect2& fullViewport);
    const Capture& getCapture() const { return m_capture; }
    bool hasCapture() const { return m_hasCapture; }
    // The canvas as an image of its size, flipped in y as render targets are; the same node each time.
    ImageNode* getSprite();

    // What the canvas holds, read back: its size, rows top first, in its format (RGBA8888 four bytes
    // a pixel in the order red, green, blue, alpha; RGB565 two, little-endian; A8 one).
    struct ReadBack
    {
        int width = 0;
        int height = 0;
        PixelFormat format = PixelFormat::RGBA8888;
        std::vector<std::uint8_t> data;
    };
    // Headless, the images drawn in the last pass are sampled (nearest texel) from their textures'
    // pixels over the boxes they cover in the canvas; transparent where nothing with pixels was
    // drawn (the clear colour when the pass cleared).
    ReadBack readBack() const;

private:
    int m_width;
    int m_height;
    PixelFormat m_format;
    DepthStencilFormat m_depthStencil;
    bool m_keepMatrix = false;
    bool m_autoDraw = false;
    RgbaF m_clearColor;
    std::uint32_t m_clearFlags = 0;
    float m_clearDepth = 1.0f;
    bool m_drawing = false;
    std::vector<Pass> m_passes;
    Capture m_capture;
    bool m_hasCapture = false;
    Ref<ImageNode> m_sprite;
};

// A clipping node: its children are drawn only where the stencil covers (inverted: where it does
// not). The stencil's box stands where the stencil stands in its own parent, taken within the
// clipping node. The draw record leaves out content wholly outside that box and cuts the rest at it.
// An inverted node cuts holes instead: the boxes of the stencil and of its visible descendants that
// have an area (the shapes an empty stencil node holds), placed the same way; content wholly inside
// one of them is left out and the rest records the holes it overlaps. Touches are not clipped. The
// stencil is held, not adopted: a widget of a layout may serve as stencil wherever it hangs, or after
// it was removed.
class MaskNode : public SceneNode
{
public:
    static MaskNode* create();
    // None for no stencil.
    static MaskNode* create(SceneNode* stencil);
    MaskNode() = default;
    explicit MaskNode(SceneNode* stencil) : m_stencil(stencil) {}

    SceneNode* getStencil() const { return m_stencil.get(); }
    void setStencil(SceneNode* stencil) { m_stencil = Ref<SceneNode>(stencil); }
    // Pixels of the stencil whose alpha is above the threshold count; 1 uses its whole shape.
    // Clamped to 0..1.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    const MaskNode* asMask() const override { return this; }

private:
    Ref<SceneNode> m_stencil;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
};

// 2D vector drawing (recorded: the segments and filled rectangles asked since the last clear).
class VectorLines2D : public SceneNode
{
public:
    struct Segment
    {
        Float2 from;
        Float2 to;
        float radius = 1.0f;
        RgbaF colour;
    };
    struct SolidRect
    {
        Float2 origin;
        Float2 destination;
        RgbaF colour;
    };

    static VectorLines2D* create(float lineWidth = 2.0f);
    explicit VectorLines2D(float lineWidth) : m_lineWidth(lineWidth) {}

    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }
    void clear()
    {
        m_segments.clear();
        m_rects.clear();
    }
    void drawSegment(const Float2& from, const Float2& to, float radius, const RgbaF& colour)
    {
        m_segments.push_back(Segment{from, to, radius, colour});
    }
    // Corners in either order.
    void drawSolidRect(const Float2& origin, const Float2& destination, const RgbaF& colour)
    {
        m_rects.push_back(SolidRect{origin, destination, colour});
    }
    const std::vector<Segment>& getSegments() const { return m_segments; }
    const std::vector<SolidRect>& getSolidRects() const { return m_rects; }

private:
    float m_lineWidth;
    std::vector<Segment> m_segments;
    std::vector<SolidRect> m_rects;
};

// A radial progress ring over an image: the percentage (0-100) is the part of a full turn shown.
// State only: nothing is drawn.
class RingGauge : public SceneNode, public PercentSink
{
public:
    // None without an image.
    static RingGauge* create(ImageNode* image);
    explicit RingGauge(ImageNode* image);

    ImageNode* getSprite() const { return m_image.get(); }
    // Clamped to 0..100.
    void setPercentage(float percent) override;
    float getPercentage() const override { return m_percent; }

private:
    Ref<ImageNode> m_image;
    float m_percent = 0.0f;
};

// A 3D particle system read from a particle file with its material (recorded only: the files, the
// starts and stops; no particle is simulated or drawn). Placed, scaled and masked as any node.
class ParticleEmitter : public SceneNode
{
public:
    // None for an empty file or material name.
    static ParticleEmitter* create(const std::string& file, const std::string& material);
    ParticleEmitter(std::string file, std::string material);

    const std::string& getFile() const { return m_file; }
    const std::string& getMaterial() const { return m_material; }
    void startParticleSystem();
    void stopParticleSystem();
    bool isRunning() const { return m_running; }
    int getStartCount() const { return m_starts; }

private:
    std::string m_file;
    std::string m_material;
    bool m_running = false;
    int m_starts = 0;
};

// A 2D "fireworks" particle emitter (recorded only: its settings, starts and stops; no particle is
// simulated or drawn). The settings not set here keep the engine's fireworks defaults.
class FireworksEmitter : public SceneNode
{
public:
    // None for an empty texture name or a count below 1.
    static FireworksEmitter* create(const std::string& texture, const Rect2& rect, int particleCount);
    FireworksEmitter(std::string texture, const Rect2& rect, int particleCount);

    const std::string& getTextureFile() const { return m_texture; }
    const Rect2& getTextureRect() const { return m_rect; }
    int getTotalParticles() const { return m_count; }
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float variance) { m_speedVar = variance; }
    float getSpeedVar() const { return m_speedVar; }
    void setGravity(const Float2& gravity) { m_gravity = gravity; }
    const Float2& getGravity() const { return m_gravity; }
    // Each particle's start colour is one of these.
    void setStartColors(std::vector<RgbaF> colors) { m_startColors = std::move(colors); }
    const std::vector<RgbaF>& getStartColors() const { return m_startColors; }

    void startSystem();
    void stopSystem();
    bool isActive() const { return m_active; }
    int getStartCount() const { return m_starts; }

private:
    std::string m_texture;
    Rect2 m_rect;
    int m_count = 0;
    float m_speed = 180.0f;
    float m_speedVar = 50.0f;
    Float2 m_gravity{0.0f, -90.0f};
    std::vector<RgbaF> m_startColors;
    bool m_active = true;
    int m_starts = 0;
};

} // namespace pf
