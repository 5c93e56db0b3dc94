/*
 * Numbers the HUD's buttons and explains them in a legend, then hands the player on to the menu's
 * help. InitWith collects the button pointers once, and both the markers and the later lifting
 * work from that array. Opening moves the buttons up, and closing tells the HUD to restart its
 * animations. The arrow closes this overlay before it shows the menu and opens the next one.
 */
#include "UI/Help/TownHUDHelpPopupUI.h"

#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/TownHelpParts.h"
#include "UI/Help/TownMenuHelpPopupUI.h"
#include "UI/Lobby/UILobbyHUD.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <map>

namespace
{

// Lifting order; the chat button of the input store follows them.
constexpr const char* kButtonNames[] = {"HUDEquipButton", "ShopButton", "MenuButton",  "HeroButton",
                                        "PassButton",     "PlayButton", "UpDownButton"};
// The first seven values index kButtonNames, so both must keep the same order. kChat is 7, which
// makes it the number of names as well as the last slot of the button array.
enum ButtonIndex
{
    kEquip,
    kShop,
    kMenu,
    kHero,
    kPass,
    kPlay,
    kUpDown,
    kChat,
};

} // namespace

void TownHUDHelpPopupUI::InitWith(UILobbyHUD* hud)
{
    m_pOwner = hud;
    if (hud == nullptr)
        return;
    const pf::Extent2 visible = VisibleSize();
    TownHelpParts::PlaceChainBackButton(AddBackButton(this));

    for (std::size_t i = 0; i < kChat; ++i)
        m_pButtons[i] = hud->Get<pf::Button>(kButtonNames[i]);
    // The chat button is not looked up by name in the HUD, so the loop stops before its slot.
    m_pButtons[kChat] = Cloud::InputData::GetChattingButton();

    // Each marker sits at the left of its button, above the middle of a reference button's height.
    struct Marker
    {
        int number;
        ButtonIndex target;
        ButtonIndex heightOf;
    };
    // Number, button and height reference. The equip button's marker takes the hero button's
    // height; the others use their own.
    const Marker markers[] = {
        {1, kShop, kShop}, {2, kEquip, kHero}, {3, kHero, kHero},     {4, kMenu, kMenu},
        {5, kPass, kPass}, {6, kPlay, kPlay},  {7, kUpDown, kUpDown}, {8, kChat, kChat},
    };
    for (const Marker& m : markers)
    {
        pf::Button* target = m_pButtons[m.target];
        pf::Button* reference = m_pButtons[m.heightOf];
        if (target == nullptr)
            continue;
        // With a reference height of 80 the marker sits at y = 40 + 27 = 67; without a reference
        // button it falls back to 27.
        const float h = reference != nullptr ? reference->getContentSize().height : 0.0f;
        if (pf::ImageNode* marker = AddNumberSprite(target, m.number, pf::Float2(8.0f, h / 2.0f + 27.0f)))
            marker->setVisible(false);
    }

    const std::map<int, int> labels = {{1, 30002}, {2, 30007}, {3, 30132}, {4, 30129},
                                       {5, 30150}, {6, 30005}, {7, 30140}, {8, 30131}};
    pf::Float2 start(40.0f, visible.height - 120.0f);
    AddLanguageLabel(labels, this, start, 15.0f, 18.0f, pf::Extent2::ZERO, 0, 0.0f);

    // The arrow stands 80 to the left of the hero button: a hero button at x = 900 puts it at 820.
    // Without that button the x becomes -80.
    const float heroX = m_pButtons[kHero] != nullptr ? m_pButtons[kHero]->getPositionX() : 0.0f;
    m_pBtnNext = TownHelpParts::AddArrowButton(this, pf::Float2(heroX - 80.0f, visible.height / 2.0f - 20.0f),
                                               false, [this] { GoToMenuHelp(); });
}

void TownHUDHelpPopupUI::backButtonCallback()
{
    TownHelpParts::PlayButtonSound();
    TownHelpParts::CloseIfOpen(getScene(), kRegistTag);
}

void TownHUDHelpPopupUI::onOpenHelpPopupUI(CommonScene* /*scene*/)
{
    for (pf::Button* button : m_pButtons)
        ChangeParent(button, true);
}

void TownHUDHelpPopupUI::onCloseHelpPopupUI(CommonScene* /*scene*/)
{
    if (m_pOwner != nullptr)
        m_pOwner->RestartAnimations();
}

void TownHUDHelpPopupUI::GoToMenuHelp()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    TownHelpParts::PlayButtonSound();
    // This overlay closes before the menu appears, so the two help pages are not open together.
    TownHelpParts::CloseIfOpen(town, kRegistTag);
    if (TownScene::mediator != nullptr)
        TownScene::mediator->Show(UITag::Town::UIPopupMenu, true);
    // The cast gives none both for a missing child and for one of another type; either way a new
    // overlay is added.
    auto* menuHelp = dynamic_cast<TownMenuHelpPopupUI*>(town->getChildByTag(TownMenuHelpPopupUI::kRegistTag));
    if (menuHelp == nullptr)
    {
        // InitWith is not called on this one, so it has no entries, markers or arrows.
        menuHelp = TownMenuHelpPopupUI::create();
        if (menuHelp == nullptr)
            return;
        town->addChild(menuHelp, menuHelp->getRegistZOrder());
    }
    menuHelp->openUISelf(town, 0, TownMenuHelpPopupUI::kRegistZOrder);
}
