// A model node that can draw itself as a flat glowing silhouette in its own colour, the glow level
// either fixed or pulsing up and down (the cooking hero's cylinders and circles).
#pragma once

#include "pf/Model3D.h"

#include <cstdint>
#include <optional>

struct Effect3DData
{
    bool bAnimate = false; // true: the time pulses between 0 and half the period
    bool bSecond = false;  // carried with the record, not read by the node
    float fPeriod = 0.0f;  // seconds of one pulse, up and down
    float fStart = 0.0f;   // the fixed time while not animated
};

class Sprite3DEffect : public pf::ModelNode
{
public:
    enum EShaderEffectType : std::int32_t
    {
        Glow = 0,
        OwnMaterial = 1,
    };

    static constexpr const char* kGlowProgram = "Shader3DPositionNormalTextureUV";
    static constexpr const char* kPlainProgram = "Shader3DPositionNormalTexture";
    static constexpr const char* kTimeUniform = "v_time";
    // Below 255 keeps the node in the transparent queue.
    static constexpr std::uint8_t kGlowOpacity = 254;

    // None when the model file cannot be loaded.
    static Sprite3DEffect* create(const std::string& path, EShaderEffectType type, const Effect3DData& data);

    Sprite3DEffect() = default;

    void SetGlProgramByType(EShaderEffectType type);
    void SetEffect3DData(const Effect3DData& data) { m_effectData = data; }

    void update(float dt) override;
    void draw(pf::DrawPass& pass, const pf::Matrix4& nodeToWorld) override;

    float GetTime() const { return m_fTime; }
    bool IsDescending() const { return m_bDescending; }
    EShaderEffectType GetShaderEffectType() const { return m_eType; }
    const Effect3DData& GetEffect3DData() const { return m_effectData; }

    // One step of the glow time: fixed at the start value, or a triangle wave between 0 and half
    // the period that turns once it has run past either end.
    static void StepTime(float& time, bool& descending, const Effect3DData& data, float dt);
    // The time handed to the program: time over half the period (0 for no period).
    static float GlowLevel(float time, const Effect3DData& data);
    // The glow program's colour of one fragment from the texel's alpha, the node colour and the
    // level; none when the fragment is discarded.
    static std::optional<pf::RgbaF> GlowColor(float texelAlpha, const pf::RgbaF& nodeColor, float level);

private:
    float m_fTime = 0.0f;
    bool m_bDescending = false;
    EShaderEffectType m_eType = OwnMaterial;
    Effect3DData m_effectData;
};
