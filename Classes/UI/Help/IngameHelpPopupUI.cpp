/*
 * Builds the in-battle help overlay from the visible screen size and closes it again. Building
 * goes in layers: first the darkening with its holes and the markers that point at the live HUD,
 * then the back button and the control pictures with markers fixed to them, and last the numbered
 * texts. A marker and its text are tied together only by their number, so a change to one set of
 * numbers must be made in the other as well.
 */
#include "UI/Help/IngameHelpPopupUI.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Common/MyClientData.h"
#include "Map/LayoutConstants.h"
#include "UI/Help/HelpOverlayParts.h"

#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <map>

namespace
{

const pf::Float2 kBackButtonAt(30.0f, 50.0f);
const pf::Float2 kPictureMarker(10.0f, 75.0f); // on a control picture, in its own space
const pf::Float2 kReloadMarker(10.0f, 55.0f);
// The menu's marker stands this far under the exit button's middle: on a 960-point-wide screen the
// block's first two lines run over the button itself.
constexpr float kExitMarkerBelow = 50.0f;

} // namespace

bool IngameHelpPopupUI::createUIByProgramer()
{
    const pf::Extent2 visible = VisibleSize();
    const float w = visible.width;
    const float h = visible.height;

    pf::MaskNode* darkening = HelpOverlayParts::AddDarkening(this);
    // A hole's y is the screen height less half the hole's own height, 92.5 for 185 here and 50
    // for 100 below, which keeps the holes at the top edge on screens of different heights.
    HelpOverlayParts::AddHole(darkening, pf::Float2(80.0f, h - 92.5f), pf::Extent2(250.0f, 185.0f));
    AddNumberSprite(this, 1, pf::Float2(15.0f, h - 15.0f));
    AddNumberSprite(this, 10, pf::Float2(15.0f, h - 130.0f));
    AddNumberSprite(this, 11, pf::Float2(85.0f, h - 130.0f));
    // The menu's text names the HUD's exit button, which opens the in-battle menu.
    const pf::Float2 exitAt = LayoutConstants::BattleHud::ExitButtonAt(visible);
    AddNumberSprite(this, 12, pf::Float2(exitAt.x, exitAt.y - kExitMarkerBelow));
    HelpOverlayParts::AddHole(darkening, pf::Float2(w / 2.0f - 65.0f, h - 50.0f),
                              pf::Extent2(300.0f, 100.0f));
    AddNumberSprite(this, 2, pf::Float2(w / 2.0f - 200.0f, h - 15.0f));
    HelpOverlayParts::AddHole(darkening, pf::Float2(w - 160.0f, h - 50.0f), pf::Extent2(320.0f, 100.0f));
    AddNumberSprite(this, 3, pf::Float2(w - 297.0f, h - 15.0f));
    AddNumberSprite(this, 4, pf::Float2(w - 147.0f, h - 15.0f));
    // Inverted so that the dark covers what lies outside the hole shapes, not what lies within
    // them.
    darkening->setInverted(true);

    if (pf::Button* back = AddBackButton(this))
        back->setPosition(kBackButtonAt);

    // The reload picture stands where the HUD puts the reload button, from the screen's corner.
    pf::ImageNode* reload = HelpOverlayParts::AddPicture(this, "button_reload_a8.pvr.ccz",
                                                         pf::Float2(w - 80.0f, h - 103.0f), 255);
    if (reload != nullptr)
        reload->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    const HelpOverlayParts::ActionPictures actions = HelpOverlayParts::AddActionPictures(this);

    // These markers hang on the pictures, so a picture that could not be made loses its marker,
    // while its text is still listed below.
    if (reload != nullptr)
        AddNumberSprite(reload, 5, kReloadMarker);
    if (actions.pSkill != nullptr)
        AddNumberSprite(actions.pSkill, 6, kPictureMarker);
    if (actions.pJump != nullptr)
        AddNumberSprite(actions.pJump, 7, kPictureMarker);
    if (actions.pItemIcon != nullptr)
        AddNumberSprite(actions.pItemIcon, 8, kPictureMarker);
    if (actions.pZoom != nullptr)
        AddNumberSprite(actions.pZoom, 9, kPictureMarker);

    // Markers 6 to 8 take their ids in falling order, 30029 for the skill, 30028 for the jump and
    // 30027 for the item, so an id cannot be worked out from its number.
    const std::map<int, int> labels = {
        {1, 30022}, {2, 30023}, {3, 30024}, {4, 30025},  {5, 30026},  {6, 30029},
        {7, 30028}, {8, 30027}, {9, 30052}, {10, 30053}, {11, 30054}, {12, 30166},
    };
    pf::Float2 start(230.0f, h / 2.0f + 145.0f);
    AddLanguageLabel(labels, this, start, 15.0f, 20.0f, pf::Extent2::ZERO, 12, 130.0f);
    return true;
}

void IngameHelpPopupUI::backButtonCallback()
{
    if (!Common::GetMyClientData()->bEffectOff)
        GameSoundMgr::s_inst.Play2D("button.ogg");
    CommonScene* scene = getScene();
    if (scene == nullptr)
        return;
    // The window is looked up by tag and must be open, so a press that finds it closed only makes
    // the sound.
    auto* window = dynamic_cast<CommonUI*>(scene->getChildByTag(kRegistTag));
    if (window != nullptr && window->isOpenedFlag())
        window->closeUISelf(scene);
}
