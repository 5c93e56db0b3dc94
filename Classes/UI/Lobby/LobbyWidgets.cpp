/*
 * Builds widgets in code and hands them back without adding them to a parent, so the caller places
 * and attaches them. CentredPanel goes through Panel, and the panels and the button's picture
 * share one atlas.
 */
#include "UI/Lobby/LobbyWidgets.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace LobbyWidgets
{

pf::NineSliceImage* Panel(const pf::Extent2& size)
{
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kAtlas);
    // The fallback gives setContentSize an object to work on when the atlas fails to load.
    if (panel == nullptr)
        panel = pf::NineSliceImage::create();
    panel->setContentSize(size);
    return panel;
}

pf::NineSliceImage* CentredPanel(const pf::Extent2& size)
{
    pf::NineSliceImage* panel = Panel(size);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    // The origin is added because the visible area need not start at zero: origin (0, 40) with 800
    // x 400 gives (400, 240).
    panel->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    return panel;
}

pf::Button* PictureButton(const pf::Extent2& size, float pictureScale)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(size);
    if (pf::ImageNode* picture = pf::ImageNode::create(kAtlas))
    {
        picture->setScale(pictureScale);
        picture->setPosition(size.width / 2.0f, size.height / 2.0f);
        button->addChild(picture);
    }
    return button;
}

} // namespace LobbyWidgets
