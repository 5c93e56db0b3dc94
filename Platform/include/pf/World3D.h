// The 3D world around the models: cameras with their view and projection matrices, the lights
// (they keep what they are given; nothing is shaded), cube textures and the sky box.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pf
{

// A perspective camera. It is a scene node: its node-to-world transform places it, and the view
// matrix is that transform's inverse, so the camera looks down its own -z with its own +y up.
class ViewCamera : public SceneNode
{
public:
    // Camera flags: which nodes the camera sees (nodes whose camera mask shares a bit).
    static constexpr std::uint16_t kDefaultFlag = 1;
    static constexpr std::uint16_t kWorldFlag = 2;

    // fov is vertical, in degrees; aspect is width / height.
    static ViewCamera* createPerspective(float fovYDeg, float aspect, float nearZ, float farZ);

    ViewCamera(float fovYDeg, float aspect, float nearZ, float farZ);

    void setCameraFlag(std::uint16_t flag) { m_flag = flag; }
    std::uint16_t getCameraFlag() const { return m_flag; }
    // Whether a node with this camera mask is seen by the camera.
    bool sees(std::uint16_t cameraMask) const { return (cameraMask & m_flag) != 0; }

    float getFov() const { return m_fov; }
    void setFov(float fovYDeg);
    float getAspectRatio() const { return m_aspect; }
    float getNearPlane() const { return m_near; }
    float getFarPlane() const { return m_far; }

    // Turns the camera (at its current position, in parent space) to look at target with up.
    void lookAt(const Float3& target, const Float3& up = Float3{0.0f, 1.0f, 0.0f});

    // The far distance squared, kept with the far plane (distance checks against the view's reach).
    float getFarPlaneSquared() const { return m_farSquared; }
    void setNearFar(float nearZ, float farZ);
    void setAspectRatio(float aspect);
    // Set by every change of the projection (fov, aspect, planes) until cleared by its reader.
    bool isProjectionChanged() const { return m_projectionChanged; }
    void clearProjectionChanged() { m_projectionChanged = false; }

    Matrix4 getViewMatrix() const { return getNodeToWorldTransform().inverted(); }
    const Matrix4& getProjectionMatrix() const { return m_projection; }
    Matrix4 getViewProjectionMatrix() const { return m_projection * getViewMatrix(); }
    Frustum6 getFrustum() const { return Frustum6::FromViewProjection(getViewProjectionMatrix()); }

    // Whether any part of a world-space box may be inside the view frustum (conservative: a box
    // outside one of the six planes is out).
    bool isVisibleInFrustum(const Box3& worldBox) const;

    // A world point on the window (design coordinates of the stage's window, lower-left origin, y up);
    // z is the clip depth (-1 near, +1 far).
    Float3 project(const Float3& worldPoint) const;
    // The world point under a window point at clip depth z (-1 on the near plane, +1 on the far one).
    Float3 unproject(const Float3& windowPoint) const;
    // The ray from the near plane through a window point towards the far plane.
    Ray3 rayThrough(const Float2& windowPoint) const;

    // The camera the world is drawn with: the latest one made current (a plain pointer the runtime
    // forgets on reset; a camera that is destroyed stops being current).
    static ViewCamera* getCurrent();
    void makeCurrent();
    ~ViewCamera() override;

    // Tells the pass that a world camera is in the tree (the pictures use the first one seen when
    // none is current).
    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;

private:
    void updateProjection();

    float m_fov;
    float m_aspect;
    float m_near;
    float m_far;
    float m_farSquared;
    bool m_projectionChanged = false;
    std::uint16_t m_flag = kDefaultFlag;
    Matrix4 m_projection;
};

// What every light keeps: colour, intensity, the light flag (models whose light mask shares a bit
// are lit by it) and whether it is on.
class LightNode : public SceneNode
{
public:
    // The colour is the node's own (getColor, setColor).
    explicit LightNode(const Rgb8& colour) { setColor(colour); }

    void setIntensity(float intensity) { m_intensity = intensity; }
    float getIntensity() const { return m_intensity; }
    void setLightFlag(std::uint32_t flag) { m_flag = flag; }
    std::uint32_t getLightFlag() const { return m_flag; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    // Whether it reaches a model with this light mask: on, shown in the tree, and a shared bit.
    bool lights(std::uint32_t lightMask) const
    {
        return m_enabled && isVisibleInTree() && (lightMask & m_flag) != 0;
    }

private:
    float m_intensity = 1.0f;
    std::uint32_t m_flag = 1;
    bool m_enabled = true;
};

// A light that falls in one direction over the whole scene.
class DirectionalLight : public LightNode
{
public:
    static constexpr const char* kName = "DirectionalLight";

    static DirectionalLight* create(const Float3& direction, const Rgb8& colour);
    DirectionalLight(const Float3& direction, const Rgb8& colour);

    const Float3& getDirection() const { return m_direction; }
    void setDirection(const Float3& direction) { m_direction = direction; }

private:
    Float3 m_direction;
};

// A light of one colour from everywhere.
class AmbientLight : public LightNode
{
public:
    static AmbientLight* create(const Rgb8& colour);
    explicit AmbientLight(const Rgb8& colour) : LightNode(colour) {}
};

// A light from its node's position that reaches range world units.
class PointLight : public LightNode
{
public:
    static PointLight* create(const Float3& position, const Rgb8& colour, float range);
    PointLight(const Float3& position, const Rgb8& colour, float range);

    float getRange() const { return m_range; }
    void setRange(float range) { m_range = range; }
    // Whether a world point lies within reach of the light (on, and no further than the range).
    bool reaches(const Float3& worldPoint) const;

private:
    float m_range;
};

// Coloured 3D line segments in the node's space, drawn additively; a draw puts them, in world space,
// into the frame's draw log. Clearing keeps the storage, so a node redrawn every frame stops allocating
// once it has held its most lines.
class VectorLines3D : public SceneNode
{
public:
    struct Line
    {
        Float3 start;
        Float3 end;
        RgbaF colour;
    };

    static VectorLines3D* create();

    void clear() { m_lines.clear(); }
    // Room for n lines, so that drawing up to n lines a frame never allocates.
    void reserve(std::size_t n) { m_lines.reserve(n); }
    void drawLine(const Float3& start, const Float3& end, const RgbaF& colour)
    {
        m_lines.push_back(Line{start, end, colour});
    }
    const std::vector<Line>& getLines() const { return m_lines; }
    void setBlendFunc(const BlendMode& blend) { m_blend = blend; }
    const BlendMode& getBlendFunc() const { return m_blend; }

    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;

private:
    std::vector<Line> m_lines;
    BlendMode m_blend = BlendMode::ADDITIVE;
};

// ---------------------------------------------------------------------------------------------
// Sky.

// A cube of six face pictures, sampled clamped to the edges.
class CubeTexture : public RefCounted
{
public:
    enum Face
    {
        Right = 0,
        Left,
        Top,
        Bottom,
        Front,
        Back,
        FaceCount
    };

    // Null (and a log line naming the face) when any face cannot be loaded.
    static CubeTexture* create(const std::string& right, const std::string& left, const std::string& top,
                               const std::string& bottom, const std::string& front, const std::string& back);
    explicit CubeTexture(const std::array<Ref<Texture>, FaceCount>& faces);

    const std::string& getFaceFile(Face face) const { return m_faces[face]->getPath(); }
    Texture* getFace(Face face) const { return m_faces[face].get(); }
    void setWrap(TextureWrap s, TextureWrap t);
    TextureWrap getWrapS() const { return m_wrapS; }
    TextureWrap getWrapT() const { return m_wrapT; }

private:
    std::array<Ref<Texture>, FaceCount> m_faces;
    TextureWrap m_wrapS = TextureWrap::ClampToEdge;
    TextureWrap m_wrapT = TextureWrap::ClampToEdge;
};

// The node that draws a cube texture behind everything; it holds one reference on its texture.
class SkyBox : public SceneNode
{
public:
    // Without a texture it draws nothing until one is set.
    static SkyBox* create(CubeTexture* texture = nullptr);
    explicit SkyBox(CubeTexture* texture);

    void setTexture(CubeTexture* texture) { m_texture = texture; }
    CubeTexture* getTexture() const { return m_texture.get(); }

    // Recorded with the first face's file as its texture.
    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;

private:
    Ref<CubeTexture> m_texture;
};

} // namespace pf
