/*
 * Small building blocks for the help overlays. They keep no state of their own: each call works on
 * the scene, button or overlay it is given, and missing objects are mostly answered by doing
 * nothing or returning none.
 */
#include "UI/Help/TownHelpParts.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Common/MyClientData.h"
#include "UI/Foundation/CommonUI.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <utility>

namespace TownHelpParts
{

namespace
{
const pf::Rect2 kArrowRect(645.0f, 330.0f, 40.0f, 40.0f);
const pf::Extent2 kArrowButtonSize(40.0f, 40.0f);
constexpr float kArrowScale = 0.7f;
constexpr float kBackButtonScale = 0.9f;
} // namespace

void PlayButtonSound()
{
    if (!Common::GetMyClientData()->bEffectOff)
        GameSoundMgr::s_inst.Play2D("button.ogg");
}

void CloseIfOpen(CommonScene* scene, int tag)
{
    if (scene == nullptr)
        return;
    // A child that is not a CommonUI, or no child at all, gives none here and is left alone.
    auto* window = dynamic_cast<CommonUI*>(scene->getChildByTag(tag));
    if (window != nullptr && window->isOpenedFlag())
        window->closeUISelf(scene);
}

void PlaceChainBackButton(pf::Button* back)
{
    if (back == nullptr)
        return;
    back->setScale(kBackButtonScale);
    // Measured from the top edge: a visible height of 640 puts the button at y = 587.
    back->setPosition(pf::Float2(18.0f, pf::Stage::Get().getVisibleSize().height - 53.0f));
}

pf::Button* AddArrowButton(pf::SceneNode* overlay, const pf::Float2& position, bool pointsBack,
                           std::function<void()> onClick)
{
    pf::Button* button = UtilGUI::GenerateBasicButton();
    if (button == nullptr)
        return nullptr;
    button->setClippingEnabled(true);
    button->setScale9Enabled(true);
    button->setContentSize(kArrowButtonSize);
    button->setPosition(position);
    // The listener owns the callback from here on. It must hold a function, since calling an empty
    // one throws.
    button->addClickEventListener([onClick = std::move(onClick)](pf::SceneNode*) { onClick(); });
    overlay->addChild(button);
    // Without the arrow image the button is still returned and works, only blank.
    if (pf::ImageNode* arrow = pf::ImageNode::create("ui4_a8.pvr.ccz", kArrowRect))
    {
        arrow->setPosition(pf::Float2(kArrowButtonSize.width / 2.0f, kArrowButtonSize.height / 2.0f));
        arrow->setScale(kArrowScale);
        // The image points forward, so half a turn makes the back arrow from the same picture.
        if (pointsBack)
            arrow->setRotation(180.0f);
        button->addChild(arrow);
    }
    return button;
}

} // namespace TownHelpParts
