/*
 * Builds the game-out panel in code and answers its two buttons. openUI finds or makes the scene's
 * window and opens it; createUIByProgramer lays out a 300 by 160 panel in the middle of the
 * visible area and keeps the two number labels, which SetRank fills in afterwards. Both buttons
 * close the window through closeUISelf, and the game-end one then also sends the reward request.
 */
#include "UI/Game/UIBattleRoyalGameOut.h"

#include "App/CommonScene.h"
#include "Network/SystemPacketSend.h"

#include "pf/Core.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <functional>

namespace
{
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
constexpr const char* kAtlas = "ui_a8.pvr.ccz";

// The anchor decides which way the text grows when its digits change. The rank ends at x 140 and
// the total begins at x 160, so the slash centred on 150 keeps its gap with one digit or three.
pf::Label* Number(const char* text, const pf::Float2& anchor, const pf::Float2& at)
{
    pf::Label* label = pf::Label::createWithTTF(text, kFont, 36.0f);
    label->setTextColor(pf::Rgba8::TORMO);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

pf::Button* PanelButton(const pf::Rect2& icon, float x)
{
    pf::Button* button = pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed);
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(70.0f, 40.0f));
    button->setAnchorPoint(pf::Float2(0.5f, 0.0f));
    button->setPosition(pf::Float2(x, 10.0f));
    pf::ImageNode* picture = pf::ImageNode::create(kAtlas, icon);
    picture->setScale(0.8f);
    // The middle of the 70 by 40 button.
    picture->setPosition(pf::Float2(35.0f, 20.0f));
    button->addChild(picture);
    return button;
}
} // namespace

UIBattleRoyalGameOut* UIBattleRoyalGameOut::openUI(CommonScene* scene)
{
    auto* window = FindOrCreate<UIBattleRoyalGameOut>(scene, nullptr);
    if (window != nullptr)
        window->openUISelf(scene, 0, kZOrder);
    return window;
}

bool UIBattleRoyalGameOut::createUIByProgramer()
{
    using namespace std::placeholders;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kButtonNormal);
    panel->setContentSize(pf::Extent2(300.0f, 160.0f));
    panel->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    panel->setPosition(pf::Float2(visible.width / 2.0f, visible.height / 2.0f));
    addChild(panel, 0, kTagPanel);

    // The two numbers written here are only what shows until SetRank replaces them.
    m_pRankLabel = Number("33", pf::Float2(1.0f, 1.0f), pf::Float2(140.0f, 160.0f));
    panel->addChild(m_pRankLabel);
    panel->addChild(Number("/", pf::Float2(0.5f, 1.0f), pf::Float2(150.0f, 160.0f)));
    m_pTotalLabel = Number("90", pf::Float2(0.0f, 1.0f), pf::Float2(160.0f, 160.0f));
    panel->addChild(m_pTotalLabel);

    pf::ImageNode* picture = pf::ImageNode::create(kAtlas, pf::Rect2(740.0f, 345.0f, 54.0f, 55.0f));
    picture->setScale(0.7f);
    picture->setPosition(pf::Float2(150.0f, 85.0f));
    panel->addChild(picture);

    pf::Button* end = PanelButton(pf::Rect2(424.0f, 208.0f, 30.0f, 30.0f), 110.0f);
    end->addTouchEventListener(std::bind(&UIBattleRoyalGameOut::onGameEnd, this, _1, _2));
    panel->addChild(end, 0, kTagGameEndButton);
    pf::Button* close = PanelButton(pf::Rect2(454.0f, 208.0f, 28.0f, 30.0f), 190.0f);
    close->addTouchEventListener(std::bind(&UIBattleRoyalGameOut::onClose, this, _1, _2));
    panel->addChild(close, 0, kTagCloseButton);
    return true;
}

void UIBattleRoyalGameOut::SetRank(std::uint8_t rank, int total)
{
    // Before createUIByProgramer has run there are no labels, and the call is dropped without
    // storing the values.
    if (m_pRankLabel == nullptr || m_pTotalLabel == nullptr)
        return;
    // Large enough for a 32-bit int: "-2147483648" takes 11 characters and the end mark one more.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(rank));
    m_pRankLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", total);
    m_pTotalLabel->setString(text);
}

void UIBattleRoyalGameOut::onGameEnd(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    // Acts on the release only; the other touch phases leave the window open and send nothing.
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    closeUISelf(getScene());
    SystemPacketSend::RequestBattleRoyalReward();
}

void UIBattleRoyalGameOut::onClose(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type == pf::Widget::TouchEventType::Ended)
        closeUISelf(getScene());
}
