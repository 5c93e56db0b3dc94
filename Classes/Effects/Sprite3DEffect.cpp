/*
 * Builds a model node, gives it a glow material on request, and records its meshes for drawing.
 * For a glowing node, update advances a time value, and draw turns it into a level and hands it to
 * the material before the meshes are recorded. The time moves only once SetGlProgramByType has
 * installed the material and scheduled updates.
 */
#include "Effects/Sprite3DEffect.h"

#include "pf/Draw.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>

// The node is returned autoreleased, so the caller must retain it or add it to a parent.
Sprite3DEffect* Sprite3DEffect::create(const std::string& path, EShaderEffectType type,
                                       const Effect3DData& data)
{
    auto* node = new Sprite3DEffect();
    if (!node->initWithFile(path))
    {
        node->release();
        return nullptr;
    }
    node->autorelease();
    node->SetGlProgramByType(type);
    node->SetEffect3DData(data);
    return node;
}

void Sprite3DEffect::SetGlProgramByType(EShaderEffectType type)
{
    m_eType = type;
    if (type != Glow)
        return;
    // Without the glow program the model keeps its own material and opacity, and no updates are
    // scheduled.
    pf::ShaderProgram* program = pf::ShaderProgram::Find(kGlowProgram);
    if (!program)
        return;
    pf::ShaderBinding* state = pf::ShaderBinding::create(program);
    if (!state)
        state = pf::ShaderBinding::create(pf::ShaderProgram::Find(kPlainProgram));
    if (!state)
        return;
    setMaterial(pf::Material3D::create(state));
    scheduleUpdate();
    setOpacity(kGlowOpacity);
}

void Sprite3DEffect::StepTime(float& time, bool& descending, const Effect3DData& data, float dt)
{
    if (!data.bAnimate)
    {
        time = data.fStart;
        return;
    }
    const float half = data.fPeriod * 0.5f;
    if (time > half)
    {
        descending = true;
        time -= dt;
    }
    else if (time < 0.0f)
    {
        descending = false;
        time += dt;
    }
    else
        time += descending ? -dt : dt;
}

float Sprite3DEffect::GlowLevel(float time, const Effect3DData& data)
{
    const float half = data.fPeriod * 0.5f;
    return half != 0.0f ? time / half : 0.0f;
}

// Splits the doubled node colour into brightness and colour difference and raises only the
// brightness, which keeps the hue until a channel is capped at 1. Grey 0.25 doubles to 0.5; with
// alpha 0.8 and level 0.5 the factor is 1 + 1 * 0.5, giving 0.75.
std::optional<pf::RgbaF> Sprite3DEffect::GlowColor(float texelAlpha, const pf::RgbaF& nodeColor, float level)
{
    if (texelAlpha <= 0.05f)
        return std::nullopt;
    const float r = nodeColor.r * 2.0f;
    const float g = nodeColor.g * 2.0f;
    const float b = nodeColor.b * 2.0f;
    float y = 0.299f * r + 0.587f * g + 0.114f * b;
    const float cb = 0.564f * (b - y);
    const float cr = 0.713f * (r - y);
    y *= 1.0f + std::pow(texelAlpha + 0.2f, 4.0f) * level;
    return pf::RgbaF{std::min(1.0f, y + 1.402f * cr), std::min(1.0f, y - 0.334f * cb - 0.714f * cr),
                     std::min(1.0f, y + 1.772f * cb), texelAlpha};
}

void Sprite3DEffect::update(float dt)
{
    if (m_eType == Glow)
        StepTime(m_fTime, m_bDescending, m_effectData, dt);
}

void Sprite3DEffect::draw(pf::DrawPass& pass, const pf::Matrix4& nodeToWorld)
{
    // A child may be seen where the parent's box is not, so only childless nodes are culled.
    const pf::ViewCamera* camera = pass.getCamera();
    if (getChildrenCount() == 0 && camera &&
        !camera->isVisibleInFrustum(getLocalBox().transformed(nodeToWorld)))
        return;

    pf::RgbaF color(getDisplayedColor());
    color.a = getDisplayedOpacity() / 255.0f;
    if (m_eType == Glow)
        if (pf::Material3D* material = getMaterial(0))
            if (pf::ShaderBinding* binding = material->getBinding())
                binding->setUniformFloat(kTimeUniform, GlowLevel(m_fTime, m_effectData));

    pass.record(this, nodeToWorld);
    for (const auto& mesh : getMeshes())
    {
        // The node's flag can switch a mesh's depth write on but not off; the item below takes the
        // mesh's resulting state.
        if (isForceDepthWrite())
            mesh->setForceDepthWrite(true);
        pf::MeshDrawItem item;
        item.node = this;
        item.mesh = mesh->getName();
        item.texture = mesh->getTextureFile();
        item.lightMask = mesh->getLightMask();
        item.color = color;
        item.globalZ = getGlobalZOrder();
        item.forceDepthWrite = mesh->isForceDepthWrite();
        item.cameraMask = getCameraMask();
        pass.recordMesh(std::move(item));
    }
}
