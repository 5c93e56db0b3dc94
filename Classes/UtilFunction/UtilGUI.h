// GUI helpers of the windows: button makers, relative placement, atlas rectangles of grades,
// medals, heroes and flags, ping colours, the red notice dot and a few prepared nodes.
#pragma once

#include "pf/Math.h"
#include "pf/Visual2D.h"

#include <string>

namespace pf
{
class Button;
class OffscreenCanvas;
class SceneNode;
} // namespace pf

namespace UtilGUI
{

// Child tag of the red notice dot on the node it marks.
constexpr int kRedDotTag = 10;

struct RewardImageInfo
{
    std::string file;
    pf::Rect2 rect;
};

// ---- Placement and visibility ----
// The position to give node so that its point at nodeAnchor lies on base's point at baseAnchor,
// plus offset. With inBaseSpace the node is a child of base (base origin (0, 0), size unscaled).
pf::Float2 CalcRelativeMovePos(const pf::SceneNode* node, const pf::SceneNode* base,
                               const pf::Float2& baseAnchor, const pf::Float2& offset,
                               const pf::Float2& nodeAnchor, bool inBaseSpace);
// Points of a node as fractions of its size, for the placements.
namespace Anchor
{
inline const pf::Float2 kCentre(0.5f, 0.5f);
inline const pf::Float2 kTopLeft(0.0f, 1.0f);
inline const pf::Float2 kTopCentre(0.5f, 1.0f);
inline const pf::Float2 kTopRight(1.0f, 1.0f);
inline const pf::Float2 kMiddleLeft(0.0f, 0.5f);
inline const pf::Float2 kBottomLeft(0.0f, 0.0f);
inline const pf::Float2 kBottomCentre(0.5f, 0.0f);
} // namespace Anchor
// Adds node to parent, placed so that its point at nodeAnchor lies on parent's point at
// parentAnchor plus offset; returns node.
template <class T>
T* AddChildRelative(T* node, pf::SceneNode* parent, const pf::Float2& parentAnchor, const pf::Float2& offset,
                    const pf::Float2& nodeAnchor, int zOrder = 0)
{
    node->setPosition(CalcRelativeMovePos(node, parent, parentAnchor, offset, nodeAnchor, true));
    parent->addChild(node, zOrder);
    return node;
}
// Visible origin + half the visible size + (x, y).
pf::Float2 CalculateDisplayCenterPosition(float x, float y);
// A picture of the file (a rectangle of it, or the whole texture); when the texture cannot be loaded,
// an empty picture and a log line naming the window, so that the window is still built.
pf::ImageNode* CreateImageOrEmpty(const char* window, const std::string& file);
pf::ImageNode* CreateImageOrEmpty(const char* window, const std::string& file, const pf::Rect2& rect);
// The same for a nine-slice image.
pf::NineSliceImage* CreateNineSliceOrEmpty(const char* window, const std::string& file);
pf::NineSliceImage* CreateNineSliceOrEmpty(const char* window, const std::string& file,
                                           const pf::Rect2& rect);
// The visibility of parent's child with that tag; false without one.
bool IsVisible(int tag, const pf::SceneNode* parent);
// The screen's reconnect popup (child tag 12).
bool IsVisibleReconnectUI(const pf::SceneNode* scene);
// The score-board button of the battle's chat layer; null outside a battle.
pf::SceneNode* GetScoreBoard();
// Every descendant, depth first: scale and position multiplied by factor.
void ReScaleChildRecursivly(pf::SceneNode* node, float factor);
pf::NineSliceImage* SetCapInsetCustom(pf::NineSliceImage* image, const pf::Rect2& capInsets, float sizeFactor,
                                      float scale);

// ---- Buttons and labels ----
pf::Button* GenerateNewBlueButton();
pf::Button* GenerateLobbyButton();
pf::Button* GenerateBasicButton();
pf::Button* GenerateDownScaleButton();
// An "Arial" label made at twice the size and dimensions and drawn at half scale; filtered labels
// pass their text through the code-built windows' string filter.
pf::Label* CreateHighQualitySystemFont(const std::string& text, float size, bool filtered,
                                       const pf::Extent2& dimensions, pf::TextHAlignment h,
                                       pf::TextVAlignment v);
pf::Rgb8 GetPingTextColor(unsigned int ms);
std::string GetCountryName(unsigned char country);

// ---- Pictures and dots ----
// The new dot, or null when the node already has one (or is null).
pf::ImageNode* AttachRedDotIfNotCreated(pf::SceneNode* node, float scale);
void DetachRedDot(pf::SceneNode* node);
void SetVisibleRedDot(pf::SceneNode* node, bool visible);
RewardImageInfo GetRewardImageInfo(char kind);
pf::NineSliceImage* GetWarningSprite();
pf::ImageNode* GetBadgeSprite();
pf::OffscreenCanvas* CreateRenderTexture();

// ---- Controller ----
int GetConfirmKeyCode();
int GetCancelKeyCode();

// ---- Atlas rectangles (x, y, width, height in texels) ----
pf::Rect2 GetNormalGradeRect(unsigned char grade);
pf::Rect2 GetStarLeagueGradeRect(unsigned char grade);
pf::Rect2 GetStarLeagueMedalRect(unsigned char index);
pf::Rect2 GetStarLeagueGradeMedalRect(unsigned char season, unsigned char grade);
pf::Rect2 GetStarLeagueRankMedalRect(unsigned char season, unsigned int rank);
// index = medal number - 1; an index past the medal table (medal 0 wraps to 255) is empty.
pf::Rect2 GetMedalRect(unsigned char index);
pf::Rect2 GetNormalCharIconRect(unsigned char hero);
pf::Rect2 GetFlagRect(unsigned char country);

} // namespace UtilGUI
