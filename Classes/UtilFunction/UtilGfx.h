// Small builders and placers of scene-graph objects shared by many screens: popup back layers,
// dim layers and backgrounds, 3D-to-screen projection, weapon-type colours and icon rectangles,
// delayed calls, buttons with icon and click sound, frame-animated billboards.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf
{
class Billboard;
class Button;
class ColorLayer;
class NineSliceImage;
} // namespace pf
struct StWeaponData;
enum eWeaponDataType : std::uint8_t;

namespace Korvanta
{
namespace Util
{
namespace Gfx
{

void ScaleContentsSize(pf::SceneNode* node, float factor);

// A full-screen button behind a popup that takes the touches meant for what lies beneath; with
// textured it shows "button_b_a8.pvr.ccz".
pf::Button* AttachPopupBackLayer(pf::SceneNode* node, int z, bool textured);
// A nine-slice popup frame of width x height centred on the node's content.
pf::NineSliceImage* AttachPopupBg(pf::SceneNode* node, float width, float height);
// A black layer at dim opacity, placed at (0, 0).
pf::ColorLayer* AttachPopupLayerColor(pf::SceneNode* node, float width, float height);
pf::ColorLayer* AttachPopupLayerColor(pf::SceneNode* node, const pf::Extent2& size);

// Clip-space position of a world point: x and y divided by w, z and w kept.
pf::Float4 CalcProjectionPos(const pf::Float3& p, const pf::Matrix4& view, const pf::Matrix4& projection);
// x and y from -1..1 to the window; written back into v and returned.
pf::Float2 ConvertProjectionToScreen(pf::Float4& v);
pf::Float2 Convert3DTo2D(const pf::Float3& p, const pf::Matrix4& view, const pf::Matrix4& projection);
// The same with a camera that answers its view and projection matrices.
template <class Camera> pf::Float4 CalcProjectionPos(const pf::Float3& p, const Camera* camera)
{
    return CalcProjectionPos(p, camera->getViewMatrix(), camera->getProjectionMatrix());
}
template <class Camera> pf::Float2 ConvertProjectionToScreen(pf::Float4& v, const Camera* /*camera*/)
{
    return ConvertProjectionToScreen(v);
}
template <class Camera> pf::Float2 Convert3DTo2D(const pf::Float3& p, const Camera* camera)
{
    return Convert3DTo2D(p, camera->getViewMatrix(), camera->getProjectionMatrix());
}

// White for types 7, 9 and above and for no weapon.
pf::Rgb8 GetWeaponTypeColor(const StWeaponData* weapon);
pf::Rgb8 GetWeaponTypeColor(int key);
// (190 + 90k, 300, 90, 80) for type k of 1-6, else (190, 300, 90, 80).
pf::Rect2 GetWeaponTypeRect(eWeaponDataType type);
pf::Rect2 GetWeaponTypeRect(const StWeaponData* weapon);
pf::Rect2 GetWeaponTypeRect(int key);

// Calls callback after seconds, as an action of node (not when the node goes first).
void DoWithDelay(pf::SceneNode* node, float seconds, const std::function<void()>& callback);

// A button of width x height at (x, y) from the node's centre that plays "button.ogg" and calls
// callback on a completed tap; with downScale it shrinks while pressed, otherwise it has the white
// button images. With iconFile, an icon "ButtonSprite" cut to iconRect at (iconX, iconY) from the
// button's centre, sized iconWidth x iconHeight when both are non-zero.
pf::Button* AttachButton(pf::SceneNode* node, const char* iconFile, const pf::Rect2& iconRect, float x,
                         float y, float width, float height, const std::function<void()>& callback,
                         bool downScale, float iconX = 0.0f, float iconY = 0.0f, float iconWidth = 0.0f,
                         float iconHeight = 0.0f);

// A hidden billboard of a bullet; its jump-then-hide action is retained as its user data for the
// owner to run (and release).
pf::Billboard* GenerateBulletBillboard(std::uint8_t cartridgeType, const std::string& file,
                                       const std::vector<pf::Rect2>& frames, const pf::Float2& anchorPixel,
                                       float frameDelay);
// A hidden billboard whose frame animation (forever with loop, else once then hide) is retained
// as its user data, not started.
pf::Billboard* GenerateAnimationBillboard(const std::string& file, const std::vector<pf::Rect2>& frames,
                                          const pf::Float2& anchorPixel, float frameDelay, float scale,
                                          bool loop);

// The game service's player name cut to the nickname limit; empty when signed out.
std::string GetSafeGameServicePlayerNickname();

// The direct child with the tag when it is a T, else the first in a depth-first search of each
// child's subtree in child order.
template <class T> T* GetChildByTagRecursively(pf::SceneNode* node, int tag)
{
    if (node == nullptr)
        return nullptr;
    if (auto* direct = dynamic_cast<T*>(node->getChildByTag(tag)))
        return direct;
    for (pf::SceneNode* child : node->getChildren())
    {
        if (T* found = GetChildByTagRecursively<T>(child, tag))
            return found;
    }
    return nullptr;
}

} // namespace Gfx
} // namespace Util
} // namespace Korvanta
