// The 3D world around the models: cameras with their view and projection matrices, and the lights
// (they only keep what they are given).
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

#include <cstdint>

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

    Matrix4 getViewMatrix() const { return getNodeToWorldTransform().inverted(); }
    const Matrix4& getProjectionMatrix() const { return m_projection; }
    Matrix4 getViewProjectionMatrix() const { return m_projection * getViewMatrix(); }

    // Whether any part of a world-space box may be inside the view frustum (conservative: a box
    // outside one of the six planes is out).
    bool isVisibleInFrustum(const Box3& worldBox) const;

private:
    void updateProjection();

    float m_fov;
    float m_aspect;
    float m_near;
    float m_far;
    std::uint16_t m_flag = kDefaultFlag;
    Matrix4 m_projection;
};

// A light that falls in one direction over the whole scene.
class DirectionalLight : public SceneNode
{
public:
    static constexpr const char* kName = "DirectionalLight";

    static DirectionalLight* create(const Float3& direction, const Rgb8& colour);
    DirectionalLight(const Float3& direction, const Rgb8& colour);

    const Float3& getDirection() const { return m_direction; }
    const Rgb8& getColor() const { return m_colour; }
    void setIntensity(float intensity) { m_intensity = intensity; }
    float getIntensity() const { return m_intensity; }
    void setLightFlag(std::uint32_t flag) { m_flag = flag; }
    std::uint32_t getLightFlag() const { return m_flag; }

private:
    Float3 m_direction;
    Rgb8 m_colour;
    float m_intensity = 1.0f;
    std::uint32_t m_flag = 1;
};

// A light of one colour from everywhere.
class AmbientLight : public SceneNode
{
public:
    static AmbientLight* create(const Rgb8& colour);
    explicit AmbientLight(const Rgb8& colour) : m_colour(colour) {}

    const Rgb8& getColor() const { return m_colour; }

private:
    Rgb8 m_colour;
};

} // namespace pf
