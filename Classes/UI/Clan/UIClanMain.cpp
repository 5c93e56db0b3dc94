/*
 * Builds the town's clan ranking screen from code and runs its buttons. Initialize creates the
 * widgets once and registers the ones that later methods look up by key, so those methods test the
 * lookup for null. Refresh and the sort tabs both lead to LoadRank, which either fills the list
 * through ResetRank or sends a ranking request; after a request, ResetRank has to be called once
 * the entries have arrived. Rows carry the clan number as their tag, and a tap on one passes it to
 * the town mediator. The grade and gold chosen in Initialize are what onOpenCreateGuildUI later
 * checks.
 */
#include "UI/Clan/UIClanMain.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Events/PlayerEventState.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/GuildMainHelpPopupUI.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{
using Tag = UITag::Town;
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
const pf::Rgb8 kTormo(255, 214, 170);
constexpr float kRowHeight = 52.0f;
constexpr int kSortTexts[] = {201, 202, 203, 204, 205};
// Initialize reads this event's state to choose the grade and gold needed to create a clan.
constexpr auto kCreateEvent = static_cast<eEVENT_NAME>(24);

void Click()
{
    if (!Common::GetMyClientData()->bEffectOff)
        GameSoundMgr::s_inst.Play2D("button.ogg");
}

// Also answers true when there is no town scene or no mediator. Callers that return on true may
// therefore use TownScene::mediator afterwards without testing it again.
bool TownMessageOn()
{
    return !Cloud::MapData::GetTownScene() || !TownScene::mediator || TownScene::mediator->IsMessageOn();
}

pf::Label* MakeLabel(const std::string& text, float size)
{
    pf::Label* label = pf::Label::createWithTTF(text, kFont, size);
    if (!label)
        label = pf::Label::createWithSystemFont(text, "Arial", size);
    label->setColor(kTormo);
    return label;
}

// The action is moved into the listener, so whatever it captures must stay valid as long as the
// button can be touched. The callers here capture the window, which is the button's ancestor.
pf::Button* MakeButton(float width, float height, std::function<void()> action)
{
    pf::Button* button = pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(width, height));
    button->addTouchEventListener(
        [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                action();
        });
    return button;
}

// Reads the button's width to centre the text, so the size must be set first: a button 85 wide
// puts the caption at x 42.5.
void Caption(pf::Button* button, int text)
{
    pf::Label* caption = MakeLabel(ReferenceManager::Language.GetString(text), 14.0f);
    caption->setPosition(button->getContentSize().width / 2.0f, 12.0f);
    button->addChild(caption);
}
} // namespace

// Sorts 2 and 3 arrive as hundredths: 5678 shows as 56.78% under sort 2 and as 56.78 under sort 3,
// while the other sorts print the plain number. Rank 0 gives the dash before the value is looked
// at.
std::string UIClanMain::ValueText(std::uint8_t sort, std::uint32_t value, int rank)
{
    if (rank == 0)
        return "-";
    char text[32];
    if (sort == 2)
        std::snprintf(text, sizeof text, "%.2f%%", value / 100.0);
    else if (sort == 3)
        std::snprintf(text, sizeof text, "%.2f", value / 100.0);
    else
        std::snprintf(text, sizeof text, "%u", value);
    return text;
}

bool UIClanMain::Initialize()
{
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    setContentSize(visible);

    pf::ColorLayer* backdrop =
        pf::ColorLayer::create(pf::Rgba8{12, 16, 28, 255}, visible.width, visible.height);
    addChild(backdrop);
    Register(KEY_BACKDROP, backdrop);

    // The header starts at x 125 and the list below at x 126, so the icons at 500 and 620 stand
    // over the row cells that CreateRankItem places at the same offsets. Moving one set means
    // moving the other.
    pf::NineSliceImage* header =
        pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(0.0f, 140.0f, 32.0f, 32.0f));
    header->setContentSize(pf::Extent2(visible.width - 250.0f, 60.0f));
    header->setAnchorPoint(pf::Float2{0.0f, 1.0f});
    header->setPosition(125.0f, visible.height);
    addChild(header, 1);
    pf::ImageNode* number = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(64.0f, 0.0f, 40.0f, 40.0f));
    number->setPosition(500.0f, 30.0f);
    header->addChild(number);
    pf::ImageNode* heading = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(104.0f, 0.0f, 40.0f, 40.0f));
    heading->setPosition(620.0f, 30.0f);
    header->addChild(heading);
    Register(KEY_VALUE_HEADING, heading);

    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setItemsMargin(20.0f);
    list->setContentSize(pf::Extent2(visible.width - 252.0f, visible.height - 80.0f));
    list->setAnchorPoint(pf::Float2{0.5f, 1.0f});
    list->setPosition(visible.width / 2.0f, visible.height - 70.0f);
    addChild(list, 1);
    Register(KEY_RANK_LIST, list);

    pf::Button* back = MakeButton(84.0f, 78.0f, [this] { onBackButton(); });
    back->setAnchorPoint(pf::Float2{1.0f, 1.0f});
    back->setPosition(visible.width - 10.0f, visible.height - 10.0f);
    addChild(back, 2);
    Register(KEY_BACK_BUTTON, back);
    // Both buttons take the same spot; updateGuildButton shows one or the other depending on
    // whether the player's clan number is 0.
    pf::Button* mine = MakeButton(85.0f, 85.0f, [this] { onOpenMyGuildInfoUI(); });
    pf::Button* create = MakeButton(85.0f, 85.0f, [this] { onOpenCreateGuildUI(); });
    for (auto [button, text, key] :
         {std::tuple{mine, 207, KEY_MY_CLAN_BUTTON}, std::tuple{create, 206, KEY_CREATE_BUTTON}})
    {
        button->setAnchorPoint(pf::Float2{1.0f, 0.0f});
        button->setPosition(visible.width - 10.0f, 320.0f);
        Caption(button, text);
        addChild(button, 2);
        Register(key, button);
    }
    pf::Button* search = MakeButton(85.0f, 80.0f, [this] { onOpenGuildSearchUI(); });
    search->setAnchorPoint(pf::Float2{1.0f, 0.0f});
    search->setPosition(visible.width - 10.0f, 0.0f);
    Caption(search, 208);
    addChild(search, 2);
    Register(KEY_SEARCH_BUTTON, search);
    pf::Button* help = MakeButton(70.0f, 65.0f, [this] { onHelpButton(); });
    help->setAnchorPoint(pf::Float2{0.0f, 1.0f});
    help->setPosition(15.0f, visible.height - 10.0f);
    addChild(help, 2);

    pf::LayerNode* column = pf::LayerNode::create();
    column->setPosition(10.0f, 10.0f);
    addChild(column, 2);
    Register(KEY_SORT_COLUMN, column);
    for (int sort = 0; sort < kSortCount; ++sort)
    {
        pf::Button* tab =
            MakeButton(85.0f, 80.0f, [this, sort] { onSortRankButtons(static_cast<std::uint8_t>(sort)); });
        tab->setAnchorPoint(pf::Float2{0.0f, 0.0f});
        // Counts down from the top: sort 0 lands at y 360 and sort 4 at y 0.
        tab->setPosition(0.0f, (kSortCount - 1 - sort) * 90.0f);
        Caption(tab, kSortTexts[sort]);
        column->addChild(tab);
        // Keys 7 to 11 go to the five tabs, right below KEY_SEARCH_BUTTON at 12, so a sixth sort
        // would need the keys renumbered.
        Register(KEY_SORT_TAB + sort, tab);
    }

    // Fixed at initialisation, as the clan creation event stood then.
    if (EventMgr::getInstance()->GetPlayerEventState(kCreateEvent).IsState(PlayerEventState::kAvailable))
        m_btRequiredGrade = 7, m_iRequiredGold = 1000;
    else
        m_btRequiredGrade = 22, m_iRequiredGold = 5000;

    // The help overlay is a child of the town, not of this window, and is found by kHelpTag; the
    // tag test keeps a second one from being added. It starts hidden, and onHelpButton makes it
    // later if it is not there.
    if (TownScene* town = Cloud::MapData::GetTownScene(); town && !town->getChildByTag(kHelpTag))
        if (GuildMainHelpPopupUI* overlay = GuildMainHelpPopupUI::create(nullptr))
        {
            overlay->InitWith(this);
            overlay->setVisible(false);
            town->addChild(overlay, overlay->getRegistZOrder(), kHelpTag);
        }
    m_bInitialized = true;
    return true;
}

void UIClanMain::Show(bool refresh)
{
    if (TownScene::mediator)
        TownScene::mediator->Hide(Tag::UILobbyHUD);
    IUserInterface::Show(refresh);
}

void UIClanMain::Hide()
{
    // Popups raised from this screen are hidden first, then the HUD that Show put away is brought
    // back. Without a mediator this part is skipped and the rest still runs.
    if (UIMediatorTown* mediator = TownScene::mediator)
    {
        mediator->Hide(Tag::UIPopupClanCreateStep);
        mediator->Hide(Tag::UIPopupPhoneSearch);
        mediator->Hide(Tag::UIClanInfo);
        mediator->Show(Tag::UILobbyHUD, false);
    }
    // The overlay belongs to the town, so hiding this window would not take it along. It is closed
    // if it is both visible and flagged as opened.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        if (auto* overlay = dynamic_cast<GuildMainHelpPopupUI*>(town->getChildByTag(kHelpTag));
            overlay && overlay->isVisible() && overlay->isOpenedFlag())
            overlay->closeUISelf(town);
    IUserInterface::Hide();
}

void UIClanMain::ResetRankLoaded()
{
    GuildMgr::getInstance()->resetTopClanLoadedList();
}

void UIClanMain::updateGuildButton()
{
    const bool inClan = Common::GetMyClientData()->stGuild.uGuildNo != 0;
    if (auto* mine = Get<pf::SceneNode>(KEY_MY_CLAN_BUTTON))
        mine->setVisible(inClan);
    if (auto* create = Get<pf::SceneNode>(KEY_CREATE_BUTTON))
        create->setVisible(!inClan);
}

// Sorts 0 to 3 take neighbouring 40-wide cells of one texture, from x 104 for sort 0 to x 224 for
// sort 3. Sort 4 has its picture in another texture, 120 wide and scaled by 0.3 to 36.
void UIClanMain::SetSortHeading(std::uint8_t sort)
{
    auto* heading = Get<pf::ImageNode>(KEY_VALUE_HEADING);
    if (!heading)
        return;
    if (sort == 4)
    {
        heading->setTexture("ui6_a8.pvr.ccz");
        heading->setTextureRect(pf::Rect2(0.0f, 0.0f, 120.0f, 120.0f));
        heading->setScale(0.3f);
        return;
    }
    // The texture is set again here because sort 4 may have replaced it.
    heading->setTexture("ui_a8.pvr.ccz");
    heading->setTextureRect(pf::Rect2(104.0f + 40.0f * sort, 0.0f, 40.0f, 40.0f));
    heading->setScale(0.8f);
}

// Returns the screen to sort 0. The loaded state is reset before LoadRank, which decides by it
// whether to fill the list or send a request. The disabled tab is the one on show, so tab 0 is
// switched off here.
void UIClanMain::Refresh()
{
    ResetRankLoaded();
    updateGuildButton();
    SetSortHeading(0);
    for (int sort = 0; sort < kSortCount; ++sort)
        if (auto* tab = Get<pf::Button>(KEY_SORT_TAB + sort))
            tab->setEnabled(sort != 0);
    LoadRank(0);
}

void UIClanMain::onSortRankButtons(std::uint8_t sort)
{
    Click();
    for (int other = 0; other < kSortCount; ++other)
        if (auto* tab = Get<pf::Button>(KEY_SORT_TAB + other))
            tab->setEnabled(other != sort);
    SetSortHeading(sort);
    LoadRank(sort);
}

// After a request the old rows stay until ResetRank is called; nothing here waits for the answer.
void UIClanMain::LoadRank(std::uint8_t sort)
{
    if (GuildMgr::getInstance()->IsTopClanLoaded(sort))
        ResetRank(sort);
    else
        SystemPacketSend::ClanRequestRanking(sort);
}

// When the own clan has a rank of 0 or more, entry 0 is taken as that clan: it goes on top,
// highlighted, with its own rank, and the others are numbered from 1. With own rank 57, entry 1
// shows as 1 and entry 2 as 2; with a negative own rank, entry 0 itself shows as 1.
void UIClanMain::ResetRank(std::uint8_t sort)
{
    auto* list = Get<pf::ListView>(KEY_RANK_LIST);
    if (!list)
        return;
    list->removeAllItems();
    GuildMgr& clans = *GuildMgr::getInstance();
    const std::vector<TopClanInfor>& entries = clans.GetTopClanList(sort);
    std::size_t first = 0;
    const int own = clans.GetMyClanRank(sort);
    if (own >= 0 && !entries.empty())
    {
        list->pushBackCustomItem(CreateRankItem(own, entries[0], sort, true));
        first = 1;
    }
    for (std::size_t i = first; i < entries.size(); ++i)
        list->pushBackCustomItem(CreateRankItem(static_cast<int>(i - first + 1), entries[i], sort, false));
    list->doLayout();
    if (list->getItemCount() > 0)
        list->setCurSelectedIndex(0);
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->CloseLoadingPopup();
}

pf::SceneNode* UIClanMain::CreateRankItem(int rank, const TopClanInfor& entry, std::uint8_t sort,
                                          bool highlight)
{
    auto* list = Get<pf::ListView>(KEY_RANK_LIST);
    const float width = list ? list->getContentSize().width : 700.0f;
    pf::Panel* row = pf::Panel::create();
    row->setContentSize(pf::Extent2(width, kRowHeight));
    // onOpenGuildInfoUI reads the clan number back from this tag and casts it to unsigned again.
    row->setTag(static_cast<int>(entry.uGuildNo));
    pf::Button* button = pf::Button::create("button_robby_w.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(width, kRowHeight));
    button->setAnchorPoint(pf::Float2{0.0f, 1.0f});
    button->setPosition(0.0f, kRowHeight);
    button->setTag(static_cast<int>(entry.uGuildNo));
    if (highlight)
        button->setColor(kTormo);
    button->addTouchEventListener(
        [this, row](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                onOpenGuildInfoUI(row);
        });
    row->addChild(button);
    const auto place = [row](pf::SceneNode* cell, float x)
    {
        cell->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        cell->setPosition(x, kRowHeight / 2.0f);
        row->addChild(cell, 1);
    };
    place(MakeLabel(rank == 0 ? std::string("-") : std::to_string(rank), 22.0f), 54.0f);
    pf::ImageNode* flag = pf::ImageNode::create("basic1_a4.pvr.ccz", UtilGUI::GetFlagRect(entry.btCountry));
    // Brings the flag to 50 wide, so a rectangle 100 wide is scaled by 0.5; a width of 0 is left
    // alone to avoid dividing by it.
    if (flag->getContentSize().width > 0.0f)
        flag->setScale(50.0f / flag->getContentSize().width);
    place(flag, 128.0f);
    pf::ImageNode* level = pf::ImageNode::create("clan1_a0.pvr.ccz", getGuildGradeImageRect(entry.btLevel));
    level->setScale(0.5f);
    place(level, 190.0f);
    GuildMgr& clans = *GuildMgr::getInstance();
    // Runs before the sprite is filled, so a mark dropped for its version is not the one put on
    // the new node.
    clans.DeleteGuildMarkForUpdate(entry.uGuildNo, entry.btMarkVersion);
    pf::ImageNode* mark = pf::ImageNode::create();
    clans.setGuildMarkSprite(entry.uGuildNo, entry.btMarkVersion, mark);
    // onOpenGuildInfoUI finds the mark by this name among the row's direct children, so both
    // places must agree.
    mark->setName("ClanMark");
    place(mark, 245.0f);
    pf::Label* name = pf::Label::createWithSystemFont("", "Arial", 40.0f);
    name->setScale(0.5f);
    name->setColor(kTormo);
    name->setString(entry.szName);
    name->setStringFilter(CommonUI::GetStringFilterImpl());
    place(name, 360.0f);
    char phone[32] = {};
    GuildMgr::SetPhone(phone, entry.uGuildNo);
    place(MakeLabel(phone, 20.0f), 500.0f);
    place(MakeLabel(ValueText(sort, entry.uValue, rank), 20.0f), 620.0f);
    return row;
}

// The town test has to come first because the mediator is used unchecked further down. A missing
// row or a tag of 0 opens nothing.
void UIClanMain::onOpenGuildInfoUI(pf::SceneNode* row)
{
    if (TownMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    const auto clanNo = static_cast<std::uint32_t>(row ? row->getTag() : 0);
    if (clanNo == 0)
        return;
    TownScene::mediator->ShowClanInfo(clanNo, std::string());
    TownScene::mediator->ClanInfoMarkNode(row->getChildByName("ClanMark"));
}

void UIClanMain::onOpenMyGuildInfoUI()
{
    if (TownMessageOn())
        return;
    Click();
    TownScene::mediator->ShowClanInfo(Common::GetMyClientData()->stGuild.uGuildNo, std::string());
}

// The callback runs later, when the town may be gone, so it tests the mediator again. It captures
// nothing from this window.
void UIClanMain::onOpenGuildSearchUI()
{
    Click();
    if (!TownScene::mediator)
        return;
    TownScene::mediator->ShowPhoneSearchPopup(UIPopupPhoneSearch::MODE_CLAN_SEARCH,
                                              [](pf::SceneNode*, std::uint32_t number)
                                              {
                                                  if (TownScene::mediator)
                                                      TownScene::mediator->ShowClanInfo(number,
                                                                                        std::string());
                                              });
}

// Needs one bought record at or above the required grade and enough gold. Under 22 and 5000, a
// bought record of grade 22 with 5000 gold opens the creation steps, while 4999 gold, or grade 30
// on a record not bought, leads to the alert.
void UIClanMain::onOpenCreateGuildUI()
{
    Click();
    const MyClientData& me = *Common::GetMyClientData();
    bool hero = false;
    for (const GameRecord& record : me.stRecord)
        if (record.bBuy && record.btNormalGrade >= m_btRequiredGrade)
        {
            hero = true;
            break;
        }
    TownScene* town = Cloud::MapData::GetTownScene();
    if (hero && me.iGold >= m_iRequiredGold)
    {
        if (TownScene::mediator)
            TownScene::mediator->Show(Tag::UIPopupClanCreateStep, true);
        return;
    }
    if (!town)
        return;
    pf::LayerNode* content = pf::LayerNode::create();
    pf::ImageNode* emblem =
        pf::ImageNode::create("ui_a8.pvr.ccz", UtilGUI::GetNormalGradeRect(m_btRequiredGrade));
    emblem->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    content->addChild(emblem);
    pf::Label* gold = MakeLabel(std::to_string(m_iRequiredGold), 22.0f);
    gold->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    gold->setPosition(emblem->getContentSize().width + 30.0f, 0.0f);
    content->addChild(gold);
    AlertPopupUI::Alert_param alert;
    alert.text = ReferenceManager::Language.GetString(176);
    alert.image = content;
    AlertPopupUI::openUI(town, alert, 0, 20200);
}

void UIClanMain::onHelpButton()
{
    if (LobbyScene* title = Common::PeekLobbyScene(); title && title->IsMessageOn())
        return;
    Click();
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    // Reuses the overlay made in Initialize. The cast gives null both for no child and for one of
    // another type, and a new overlay is then made under the same tag.
    auto* overlay = dynamic_cast<GuildMainHelpPopupUI*>(town->getChildByTag(kHelpTag));
    if (!overlay)
    {
        overlay = GuildMainHelpPopupUI::create(nullptr);
        if (!overlay)
            return;
        overlay->InitWith(this);
        town->addChild(overlay, overlay->getRegistZOrder(), kHelpTag);
    }
    overlay->openUISelf(town, 28, 810);
}

void UIClanMain::onBackButton()
{
    Click();
    Hide();
}
