/*
 * Leads the player through choosing a clan's mark, country and name and then confirming the price.
 * MoveToStep is the hub: it records the step, rewrites the title and opens that step's popup with
 * callbacks into this object. Each onSelect method stores its value and moves one step on, while
 * onPrev moves one back or closes the wizard. The choices stay in the members until the confirm
 * popup's OK sends them to the server, so going back does not lose them.
 */
#include "UI/Clan/UIPopupClanCreateStep.h"

#include "App/CommonFunc.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr int kLangTitle = 134;
constexpr int kLangNamePrompt = 133;
constexpr int kLangConfirm = 135;
constexpr int kNameLimit = 9;
constexpr int kCurrencyGold = 3;
constexpr int kDiscountPrice = 1000;
constexpr int kFullPrice = 5000;
constexpr float kBarHeight = 35.0f;
constexpr auto kCreateEvent = static_cast<eEVENT_NAME>(24);
const pf::Rgba8 kDarkText(47, 22, 22, 255);

std::string Lang(int id)
{
    return ReferenceManager::Language.GetString(id);
}
} // namespace

void UIPopupClanCreateStep::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = false;
}

bool UIPopupClanCreateStep::Initialize()
{
    // Stops a repeat call after success before a second title bar is created and registered under
    // the same keys.
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::ColorLayer* bar = pf::ColorLayer::create(pf::Rgba8::WHITE, visible.width, kBarHeight);
    bar->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    // With the anchor at the bottom left, this puts the bar flush with the top: a visible height
    // of 640 gives y = 605, and the 35 high bar ends at 640.
    bar->setPosition(0.0f, visible.height - kBarHeight);
    addChild(bar);
    Register(KEY_TITLE_BAR, bar);

    // Created empty, because MoveToStep writes the text with the step counter.
    pf::Label* title = pf::Label::createWithSystemFont("", "Arial", 18.0f, pf::Extent2(visible.width, 30.0f),
                                                       pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    title->setTextColor(kDarkText);
    bar->addChild(title);
    title->setPosition(
        UtilGUI::CalcRelativeMovePos(title, bar, {0.0f, 0.5f}, {10.0f, 0.0f}, {0.0f, 0.5f}, true));
    Register(KEY_TITLE_LABEL, title);

    setLocalZOrder(kZOrder);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

// Gives the mark and country their starting values; m_strName is left alone and keeps the last
// name chosen until onSelectName replaces it.
void UIPopupClanCreateStep::Refresh()
{
    m_btMark = GuildMgr::getInstance()->GetSelectedDefaultMark();
    m_btCountry = Common::GetMyClientData()->btCountry;
}

void UIPopupClanCreateStep::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    // Each opening starts again at the mark step, whatever step the wizard was closed on.
    MoveToStep(STEP_MARK);
}

int UIPopupClanCreateStep::Price()
{
    return EventMgr::getInstance()->GetPlayerEventState(kCreateEvent).IsState(PlayerEventState::kAvailable)
               ? kDiscountPrice
               : kFullPrice;
}

// Records the step before its popup opens, since onPrev works out its target from m_eStep. A step
// whose scene or mediator is null opens nothing, though the title has already changed.
void UIPopupClanCreateStep::MoveToStep(eStep step)
{
    m_eStep = step;
    if (auto* title = Get<pf::Label>(KEY_TITLE_LABEL))
    {
        char counter[24];
        // Steps count from 0 but are shown from 1, so STEP_NAME (2) gives " (3/4)".
        std::snprintf(counter, sizeof counter, " (%d/%d)", step + 1, kStepCount);
        title->setString(Lang(kLangTitle) + counter);
    }
    // One below the wizard's own order, 819 for 820, so the title bar stays in front of a step
    // popup under the same parent.
    const int z = getLocalZOrder() - 1;
    UIMediatorTown* mediator = TownScene::mediator;
    switch (step)
    {
    case STEP_MARK:
        if (mediator)
            mediator->ShowClanEditMark([this](std::uint8_t mark) { onSelectMark(mark); },
                                       [this] { onPrev(); }, z);
        break;
    case STEP_COUNTRY:
        // Unlike the mark and name popups, the country list belongs to the lobby scene, so both
        // the scene and its popup are tested.
        if (LobbyScene* title = Common::GetLobbyScene())
            if (UIPopupSelectCountry* list = title->GetCountryPopup())
                list->ShowSelectCountryPopup(
                    m_btCountry, [this](std::uint8_t country) { onSelectCountry(country); },
                    [this] { onPrev(); }, z);
        break;
    case STEP_NAME:
        if (mediator)
            mediator->ShowInputNamePopup(
                UIPopupInputName::INPUT_CLAN_NAME, Lang(kLangNamePrompt), kNameLimit,
                [this](const std::string& name) { onSelectName(name); }, [this] { onPrev(); }, z);
        break;
    case STEP_CONFIRM:
    {
        TownScene* town = Cloud::MapData::GetTownScene();
        if (!town)
            break;
        AlignNode* row = AlignNode::create(AlignNode::HORIZONTAL, AlignNode::ALIGN_DEFAULT, 5.0f);
        // The row reads mark, name, flag. If a picture can't be created an empty node takes its
        // place, so addChild is not handed a null.
        pf::ImageNode* mark =
            pf::ImageNode::create("clan1_a0.pvr.ccz", getDefaultGuildMarkImageRect(m_btMark));
        row->addChild(mark ? mark : pf::ImageNode::create());
        pf::Label* name =
            pf::Label::createWithSystemFont(m_strName, "Arial", 25.0f, pf::Extent2::ZERO,
                                            pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        name->setTextColor(kDarkText);
        row->addChild(name);
        pf::ImageNode* flag = pf::ImageNode::create("basic1_a4.pvr.ccz", UtilGUI::GetFlagRect(m_btCountry));
        row->addChild(flag ? flag : pf::ImageNode::create());

        AlertPopupUI::Confirm_param confirm;
        confirm.text = Lang(kLangConfirm);
        confirm.image = row;
        // Sends the three choices and closes the wizard at once, without waiting for the server's
        // answer.
        confirm.okCallback = [this](pf::RefCounted*)
        {
            SystemPacketSend::ClanCreate(m_strName, m_btMark, m_btCountry);
            Hide();
        };
        confirm.cancelCallback = [this](pf::RefCounted*) { onPrev(); };
        AlertPopupUI::PurchaseInfo price;
        price.currency = kCurrencyGold;
        // The price is worked out when the confirm step opens and is for display here; the create
        // request carries no amount.
        price.amount = Price();
        AlertPopupUI::openUI(town, confirm, price, 0, z);
        break;
    }
    }
}

void UIPopupClanCreateStep::onSelectMark(unsigned char mark)
{
    m_btMark = mark;
    MoveToStep(STEP_COUNTRY);
}

void UIPopupClanCreateStep::onSelectCountry(unsigned char country)
{
    m_btCountry = country;
    // The clan manager learns the country right away, not at the final OK, and going back does not
    // undo this.
    GuildMgr::getInstance()->SetSelectedCountry(country);
    MoveToStep(STEP_NAME);
}

void UIPopupClanCreateStep::onSelectName(const std::string& name)
{
    m_strName = name;
    MoveToStep(STEP_CONFIRM);
}

void UIPopupClanCreateStep::onPrev()
{
    // The first step has nothing before it, so back closes the wizard. The test also keeps the
    // subtraction below from wrapping the unsigned step; from STEP_CONFIRM (3) it gives STEP_NAME
    // (2).
    if (m_eStep == STEP_MARK)
    {
        Hide();
        return;
    }
    MoveToStep(static_cast<eStep>(m_eStep - 1));
}
