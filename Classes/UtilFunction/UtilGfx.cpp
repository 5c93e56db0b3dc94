/*
 * Builds and attaches scene nodes for popups, buttons and animated billboards, and works out
 * screen positions, weapon colours and icon rectangles. The builders that take a parent return
 * null when it is null. Both billboard makers share one path: it checks the frames, makes a hidden
 * board and parks a retained action in its user data. The owner then shows the board, runs that
 * action and releases it. Projection takes two steps, clip space first and window coordinates
 * second.
 */
#include "UtilFunction/UtilGfx.h"

#include "App/GameSoundMgr.h"
#include "Map/LayoutConstants.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace Korvanta
{
namespace Util
{
namespace Gfx
{

namespace
{
constexpr const char* kLogTag = "[UtilGfx]";
constexpr std::uint8_t kBackLayerOpacity = 170;
constexpr float kBackLayerScale = 1.1f;
constexpr float kBulletJumpTime = 2.0f;
constexpr float kBulletScale = 0.03f;
constexpr std::uint16_t kWorldCameraMask = 2;

// The pixel of the first frame that the billboard is anchored on, in unit coordinates (y up).
pf::Float2 AnchorFromPixel(const pf::Rect2& frame, const pf::Float2& pixel)
{
    // Guards the divisions below; a frame without area is anchored at its centre.
    if (frame.size.width <= 0.0f || frame.size.height <= 0.0f)
        return pf::Float2{0.5f, 0.5f};
    // The pixel is in atlas coordinates with y down, hence the origin subtraction and the flip.
    // For a frame at (100, 200) of 50 x 40, pixel (125, 230) gives (0.5, 0.25).
    return pf::Float2{(pixel.x - frame.origin.x) / frame.size.width,
                      1.0f - (pixel.y - frame.origin.y) / frame.size.height};
}

pf::FrameAnimation* MakeAnimation(const std::string& file, const std::vector<pf::Rect2>& frames, float delay)
{
    // The result is not checked here: both callers first make the billboard from the same file and
    // stop if that fails.
    pf::TextureStore::Get().addImage(file);
    auto* animation = pf::FrameAnimation::create(delay, 1);
    for (const pf::Rect2& rect : frames)
        animation->addFrame(file, rect);
    return animation;
}

// The billboard of the first frame, hidden, seen by the world camera; none without frames or
// when the file cannot be loaded.
pf::Billboard* MakeBillboard(const std::string& file, const std::vector<pf::Rect2>& frames,
                             const pf::Float2& anchorPixel, float scale)
{
    // Has to come before the create call, since front() on an empty vector is undefined.
    if (frames.empty())
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "billboard without frames: " + file);
        return nullptr;
    }
    pf::Billboard* board =
        pf::Billboard::create(file, frames.front(), pf::Billboard::Mode::ViewPointOriented);
    if (board == nullptr)
        return nullptr;
    board->setAnchorPoint(AnchorFromPixel(frames.front(), anchorPixel));
    board->setScale(scale);
    // Neither kept action has a show step, so the owner must make the board visible when running
    // it.
    board->setVisible(false);
    board->setCameraMask(kWorldCameraMask);
    return board;
}

// The action is kept for the owner, who runs and releases it.
void KeepAsUserData(pf::SceneNode* node, pf::Action* action)
{
    // Replacing the user data before this reference is released would lose the pointer needed to
    // release it.
    action->retain();
    node->setUserData(action);
}
} // namespace

// Changes the content size, not the node's scale. Repeated calls compound: 100 x 50 by 0.5 twice
// ends at 25 x 12.5.
void ScaleContentsSize(pf::SceneNode* node, float factor)
{
    if (node == nullptr)
        return;
    const pf::Extent2 size = node->getContentSize();
    node->setContentSize(pf::Extent2(size.width * factor, size.height * factor));
}

pf::Button* AttachPopupBackLayer(pf::SceneNode* node, int z, bool textured)
{
    if (node == nullptr)
        return nullptr;
    pf::Button* button = textured ? pf::Button::create("button_b_a8.pvr.ccz") : pf::Button::create();
    // The position is the screen centre seen from the node: with 1280 x 720 visible and the node
    // at (400, 300) it is (240, 60). This relies on the node's position being measured from the
    // screen origin, unscaled.
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    button->setScale9Enabled(true);
    button->setContentSize(visible);
    // Covers the screen wherever the node stands.
    button->setPosition(visible.width * 0.5f - node->getPositionX(),
                        visible.height * 0.5f - node->getPositionY());
    button->setOpacity(kBackLayerOpacity);
    button->setScale(kBackLayerScale);
    node->addChild(button, z);
    return button;
}

pf::NineSliceImage* AttachPopupBg(pf::SceneNode* node, float width, float height)
{
    if (node == nullptr)
        return nullptr;
    pf::NineSliceImage* bg =
        pf::NineSliceImage::create("ui6_a8.pvr.ccz", pf::Rect2(0, 350, 110, 205), pf::Rect2(30, 45, 145, 77));
    if (bg == nullptr)
        return nullptr;
    bg->setContentSize(pf::Extent2(width, height));
    const pf::Extent2 parent = node->getContentSize();
    bg->setPosition(parent.width * 0.5f, parent.height * 0.5f);
    node->addChild(bg);
    return bg;
}

pf::ColorLayer* AttachPopupLayerColor(pf::SceneNode* node, float width, float height)
{
    if (node == nullptr)
        return nullptr;
    auto* layer = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, pf::ColorLayer::kDimOpacity), width, height);
    layer->setPosition(0.0f, 0.0f);
    node->addChild(layer);
    return layer;
}

pf::ColorLayer* AttachPopupLayerColor(pf::SceneNode* node, const pf::Extent2& size)
{
    return AttachPopupLayerColor(node, size.width, size.height);
}

pf::Float4 CalcProjectionPos(const pf::Float3& p, const pf::Matrix4& view, const pf::Matrix4& projection)
{
    pf::Float4 v = projection.transform(view.transform(pf::Float4(p.x, p.y, p.z, 1.0f)));
    // With w at 0, x and y stay undivided. Keeping w lets a caller spot points behind the camera,
    // where a usual perspective matrix makes it negative.
    if (v.w != 0.0f)
    {
        v.x /= v.w;
        v.y /= v.w;
    }
    return v;
}

pf::Float2 ConvertProjectionToScreen(pf::Float4& v)
{
    // Expects x and y already divided by w. In a 1280 x 720 window (0.5, -0.5) becomes (960, 180).
    // As v is overwritten, a second call on the same v would scale it again.
    const pf::Extent2 window = pf::Stage::Get().getWinSize();
    v.x = (v.x + 1.0f) * window.width * 0.5f;
    v.y = (v.y + 1.0f) * window.height * 0.5f;
    return pf::Float2{v.x, v.y};
}

pf::Float2 Convert3DTo2D(const pf::Float3& p, const pf::Matrix4& view, const pf::Matrix4& projection)
{
    pf::Float4 v = CalcProjectionPos(p, view, projection);
    return ConvertProjectionToScreen(v);
}

pf::Rgb8 GetWeaponTypeColor(const StWeaponData* weapon)
{
    if (weapon == nullptr)
        return pf::Rgb8::WHITE;
    switch (weapon->m_byWeaponType)
    {
    case 0:
        return pf::Rgb8(110, 227, 66);
    case 1:
        return pf::Rgb8(66, 113, 227);
    case 2:
        return pf::Rgb8(250, 89, 123);
    case 3:
        return pf::Rgb8(31, 203, 218);
    case 4:
        return pf::Rgb8(243, 162, 82);
    // Types 5 and 8 share a colour, though GetWeaponTypeRect gives type 8 the fallback icon.
    case 5:
    case 8:
        return pf::Rgb8(208, 192, 33);
    case 6:
        return pf::Rgb8(178, 87, 236);
    default:
        return pf::Rgb8::WHITE;
    }
}

pf::Rgb8 GetWeaponTypeColor(int key)
{
    return GetWeaponTypeColor(ReferenceManager::Item.Weapons().GetData(key));
}

pf::Rect2 GetWeaponTypeRect(eWeaponDataType type)
{
    // Keeps the index inside the table: type 0 and types from 7 up take entry 0, while type 3
    // takes the rectangle at x = 190 + 270 = 460.
    const int k = static_cast<int>(type);
    return LayoutConstants::WeaponType::kIcons[(k >= 1 && k <= 6) ? k : 0];
}

pf::Rect2 GetWeaponTypeRect(const StWeaponData* weapon)
{
    return weapon == nullptr ? GetWeaponTypeRect(static_cast<eWeaponDataType>(0))
                             : GetWeaponTypeRect(static_cast<eWeaponDataType>(weapon->m_byWeaponType));
}

pf::Rect2 GetWeaponTypeRect(int key)
{
    return GetWeaponTypeRect(ReferenceManager::Item.Weapons().GetData(key));
}

void DoWithDelay(pf::SceneNode* node, float seconds, const std::function<void()>& callback)
{
    if (node == nullptr)
        return;
    node->runAction(pf::Sequence::create({pf::Delay::create(seconds), pf::Call::create(callback)}));
}

pf::Button* AttachButton(pf::SceneNode* node, const char* iconFile, const pf::Rect2& iconRect, float x,
                         float y, float width, float height, const std::function<void()>& callback,
                         bool downScale, float iconX, float iconY, float iconWidth, float iconHeight)
{
    if (node == nullptr)
        return nullptr;
    pf::Button* button = downScale ? UtilGUI::GenerateDownScaleButton()
                                   : pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz",
                                                        "button_bg_w_a8.pvr.ccz");
    if (button == nullptr)
        return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(width, height));
    const pf::Extent2 parent = node->getContentSize();
    button->setPosition(parent.width * 0.5f + x, parent.height * 0.5f + y);
    button->addTouchEventListener(
        [callback](pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
        {
            if (type != pf::Widget::TouchEventType::Ended)
                return;
            // The sound plays even without a callback. The callback runs last, so nothing here
            // follows it if it removes the button.
            GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
            if (callback)
                callback();
        });
    node->addChild(button);
    if (iconFile != nullptr)
    {
        // The button is already attached, so an icon that cannot be made just leaves it without a
        // picture.
        if (pf::ImageNode* icon = pf::ImageNode::create(iconFile, iconRect))
        {
            icon->setName("ButtonSprite");
            icon->setPosition(width * 0.5f + iconX, height * 0.5f + iconY);
            if (iconWidth != 0.0f && iconHeight != 0.0f)
                icon->setContentSize(pf::Extent2(iconWidth, iconHeight));
            button->addChild(icon);
        }
    }
    return button;
}

pf::Billboard* GenerateBulletBillboard(std::uint8_t cartridgeType, const std::string& file,
                                       const std::vector<pf::Rect2>& frames, const pf::Float2& anchorPixel,
                                       float frameDelay)
{
    pf::Billboard* board = MakeBillboard(file, frames, anchorPixel, kBulletScale);
    if (board == nullptr)
        return nullptr;
    pf::FrameAnimation* animation = MakeAnimation(file, frames, frameDelay);

    // Type 1 ends 1.75 lower after a hop of height 5; types 0 and 2-6 end 7 lower after one of
    // height 10. Types from 7 up keep the zeros, so their board stays in place for the 2 seconds
    // and is then hidden.
    pf::Float2 by{0.0f, 0.0f};
    float height = 0.0f;
    if (cartridgeType == 1)
    {
        by = pf::Float2{0.0f, -1.75f};
        height = 5.0f;
    }
    else if (cartridgeType <= 6)
    {
        by = pf::Float2{0.0f, -7.0f};
        height = 10.0f;
    }
    KeepAsUserData(board, pf::Sequence::create(
                              {pf::JumpBy::create(kBulletJumpTime, by, height, 1), pf::Hide::create()}));
    // The frame loop is started at once and is separate from the kept jump, so the owner has only
    // the jump to run.
    board->runAction(pf::RepeatForever::create(pf::FramePlayer::create(animation)));
    return board;
}

pf::Billboard* GenerateAnimationBillboard(const std::string& file, const std::vector<pf::Rect2>& frames,
                                          const pf::Float2& anchorPixel, float frameDelay, float scale,
                                          bool loop)
{
    pf::Billboard* board = MakeBillboard(file, frames, anchorPixel, scale);
    if (board == nullptr)
        return nullptr;
    pf::FramePlayer* play = pf::FramePlayer::create(MakeAnimation(file, frames, frameDelay));
    // The endless loop never finishes, so a hide step after it would not be reached; the owner has
    // to end it. A single run hides the board itself.
    pf::Action* action = loop ? static_cast<pf::Action*>(pf::RepeatForever::create(play))
                              : pf::Sequence::create({play, pf::Hide::create()});
    KeepAsUserData(board, action);
    return board;
}

std::string GetSafeGameServicePlayerNickname()
{
    const pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    // Checked first so that the name field is read only for a signed-in player.
    if (!kit.IsSignedIn())
        return std::string();
    return UtilChar::GetNicknameWithMaxLength(kit.PlayerField("name"));
}

} // namespace Gfx
} // namespace Util
} // namespace Korvanta
