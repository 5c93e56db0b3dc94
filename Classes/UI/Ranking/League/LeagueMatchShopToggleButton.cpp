/*
 * Builds a button that holds one icon per shop state and shows the one whose tag equals the
 * current state. Init creates both icons, and both methods that change the state end in
 * UpdateShopIconState, so the picture follows the number. No click handler is added here; a flip
 * happens when UpdateShopState is called.
 */
#include "UI/Ranking/League/LeagueMatchShopToggleButton.h"

#include "Map/LayoutConstants.h"

namespace
{
constexpr const char* kIconAtlas = "ui4_a8.pvr.ccz";
const pf::Extent2 kButtonSize(35.0f, 35.0f);
constexpr float kIconScale = 0.5f;
} // namespace

LeagueMatchShopToggleButton* LeagueMatchShopToggleButton::create()
{
    auto* button = new LeagueMatchShopToggleButton();
    if (!button->Init())
    {
        // A failed button has not been handed to autorelease, so its reference is given up here.
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool LeagueMatchShopToggleButton::Init()
{
    loadTextures("button_w_a8.pvr.ccz", "button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz",
                 pf::TextureSource::Local);
    setContentSize(kButtonSize);
    // The state number serves as both the index into kToggleIcons and the icon's tag, so the enum
    // and that table must keep the same order.
    for (int state : {kNormalShop, kStarShop})
    {
        pf::ImageNode* icon =
            pf::ImageNode::create(kIconAtlas, LayoutConstants::LeagueShop::kToggleIcons[state]);
        // A missing atlas leaves an empty icon, so the state still switches.
        if (!icon)
            icon = pf::ImageNode::create();
        icon->setTag(state);
        icon->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        icon->setPosition(pf::Float2(kButtonSize.width * 0.5f, kButtonSize.height * 0.5f));
        icon->setScale(kIconScale);
        addChild(icon);
        m_stateIcons.push_back(icon);
    }
    UpdateShopIconState();
    return true;
}

void LeagueMatchShopToggleButton::InitShopState()
{
    m_iShopState = kNormalShop;
    UpdateShopIconState();
}

void LeagueMatchShopToggleButton::UpdateShopState()
{
    if (m_iShopState == kNormalShop)
        m_iShopState = kStarShop;
    else if (m_iShopState == kStarShop)
        m_iShopState = kNormalShop;
    UpdateShopIconState();
}

void LeagueMatchShopToggleButton::UpdateShopIconState()
{
    for (pf::ImageNode* icon : m_stateIcons)
        icon->setVisible(icon->getTag() == m_iShopState);
}
