/*
 * Builds the town's game mode window as a list of cards and turns touches on them into match
 * requests. Initialize creates the cards once from a table and registers their buttons, labels and
 * icons by name; the later code finds them again through those names and skips what is not
 * registered. Refresh then fills in the live state: event times, battle royale server load, and
 * the league card's lock, penalty and season time. The league card is shared by several update
 * functions that write the same timer, lock and button, so their order decides what the player
 * sees. The button handlers check the tutorial, the town scene and open messages as each mode
 * needs before they send a packet.
 */
#include "UI/Town/UIPopupSelectGameMode.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Guide/GuideSystem.h"
#include "Network/SystemPacketSend.h"
#include "Ranking/LeagueMatchUtil.h"
#include "Reference/ReferenceManager.h"
#include "Social/FMatchMgr.h"
#include "Social/FriendUIType.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdint>

namespace
{
using Tag = UITag::Town;

constexpr int kEnglish = 0;
// The two league requirements, a grade and a number of characters, are checked together wherever
// the card is unlocked or a league request is sent.
constexpr std::uint8_t kLeagueGrade = 7;
constexpr std::uint8_t kLeagueHeroCount = 6;
constexpr std::uint8_t kMaxUseRate = 100;

// Stage types asked for by the cards.
constexpr std::uint8_t kStageNormal = 0;
constexpr std::uint8_t kStageFriend = 1;
constexpr std::uint8_t kStageSoloBattleRoyal = 4;
constexpr std::uint8_t kStageBomb = 5;

// Friend-list kinds of the play-together buttons.
constexpr auto kFriendsNormal = static_cast<FriendUIType>(0);
constexpr auto kFriendsBomb = static_cast<FriendUIType>(4);

// Experience-boost events in the order they are tried, and the battle-royale gold event.
constexpr eEVENT_NAME kExpEvents[] = {static_cast<eEVENT_NAME>(10), static_cast<eEVENT_NAME>(11),
                                      static_cast<eEVENT_NAME>(12)};
constexpr eEVENT_NAME kBRGoldEvent = static_cast<eEVENT_NAME>(28);

constexpr const char* kCardAtlas = "ui14_a8.pvr.ccz";
constexpr const char* kIconAtlas = "ui13_a8.pvr.ccz";
constexpr const char* kCommonAtlas = "ui6_a8.pvr.ccz";

// One card's texts, button names and atlas areas. The rows of kCards are indexed directly with
// ButtonNum, so their order has to follow that enum, and NONE must not be used as an index. The
// button names double as registration keys, so they must be unique and match the names
// AttachExtras looks up.
struct CardRow
{
    int title;
    const char* right;
    int rightText;
    const char* left; // none for a card with one button
    int leftText;
    int buttonTag;
    pf::Rect2 card;
    pf::Rect2 icon;
};

// By ButtonNum.
const CardRow kCards[] = {
    {282, "PlayRight", 486, "PlayLeft", 212, 0, {0, 0, 512, 224}, {240, 0, 80, 80}},
    {413, "BombRight", 486, "BombLeft", 212, 1, {512, 224, 512, 224}, {640, 0, 80, 80}},
    {104, "BRRight", 102, "BRLeft", 103, 0, {512, 0, 512, 224}, {400, 0, 80, 80}},
    {485, "LeagueButton", 486, nullptr, 0, 1, {0, 224, 512, 224}, {0, 0, 80, 80}},
    {98, "FMatchRight", 486, "FMatchLeft", 208, 2, {0, 448, 512, 224}, {560, 0, 80, 80}},
};

const pf::Rgba8 kWhite(255, 255, 255, 255);
const pf::Rgba8 kGreen(0, 255, 0, 255);
const pf::Rgba8 kYellow(255, 255, 0, 255);
const pf::Rgba8 kBlack(0, 0, 0, 255);

std::string Text(int id)
{
    // A null from the language table becomes an empty string, since building a std::string from
    // null is undefined behaviour.
    const char* text = ReferenceManager::Language.GetString(id);
    return text ? std::string(text) : std::string();
}

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

bool Tutorial()
{
    return Cloud::GameData::GetIsTutorial();
}

bool NoTown()
{
    // The handlers that send requests or open further windows stop on this before they use the
    // town scene.
    return Cloud::MapData::GetTownScene() == nullptr;
}

bool MessageShowing()
{
    return TownScene::mediator && TownScene::mediator->IsMessageOn();
}

bool Displayed(Tag tag)
{
    return TownScene::mediator && TownScene::mediator->IsDisplayed(tag);
}

bool GradePassed()
{
    return UtilGrade::IsCheckedAboveGradeInMyRecord(kLeagueGrade);
}

bool HeroCountPassed()
{
    return UtilChar::IsCheckedAboveCharacterCount(kLeagueHeroCount);
}

unsigned char Hero()
{
    return Cloud::GUIData::GetSelectedCharacterIndex();
}

void ShowLoading()
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->ShowLoadingPopup();
}

// Days, hours and minutes of the season times.
std::string SeasonTimeText(std::int64_t t)
{
    // Splits seconds by successive remainders and drops the leftover seconds: 93784 gives 1 day,
    // then 7384 s gives 2 hours, then 184 s gives 3 minutes.
    return UtilLanguage::Format(Text(488), static_cast<int>(t / 86400), static_cast<int>((t % 86400) / 3600),
                                static_cast<int>(((t % 86400) % 3600) / 60));
}

// Runs a member function of the window when a touch ends on the widget, not when it begins or is
// cancelled. A null widget is skipped, so callers can pass a lookup result directly. The listener
// keeps the raw window pointer, so the widget must not deliver touches after the window is gone.
void OnEnded(pf::Widget* widget, void (UIPopupSelectGameMode::*handler)(), UIPopupSelectGameMode* window)
{
    if (!widget)
        return;
    widget->addTouchEventListener(
        [window, handler](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                (window->*handler)();
        });
}
} // namespace

UIPopupSelectGameMode::~UIPopupSelectGameMode() = default;

pf::SceneNode* UIPopupSelectGameMode::Node(const char* name) const
{
    // The registration test comes first so that an unknown name gives null instead of reaching
    // Get. LabelOf and WidgetOf follow the same pattern with their own types.
    return IsRegistered(name) ? Get<pf::SceneNode>(name) : nullptr;
}

pf::Label* UIPopupSelectGameMode::LabelOf(const char* name) const
{
    return IsRegistered(name) ? Get<pf::Label>(name) : nullptr;
}

pf::Widget* UIPopupSelectGameMode::WidgetOf(const char* name) const
{
    return IsRegistered(name) ? Get<pf::Widget>(name) : nullptr;
}

pf::Label* UIPopupSelectGameMode::MakeLabel(const std::string& text, float size) const
{
    // Uses m_strFontName, which Initialize sets before it builds the list. If the TTF label cannot
    // be created, the system font takes its place, so callers get a label with the same outline
    // either way.
    pf::Label* label = pf::Label::createWithTTF(text, m_strFontName, size);
    if (!label)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, size);
    label->enableOutline(kBlack, 1);
    return label;
}

bool UIPopupSelectGameMode::Initialize()
{
    if (m_bInitialized)
        return false;
    setContentSize(pf::Stage::Get().getVisibleSize());
    // Takes the touches meant for the town behind it.
    setTouchEnabled(true);
    // Has to precede BuildList, because MakeLabel reads the font name for each card text.
    m_strFontName = BuildSettings::kDefaultTtf;

    if (auto* list = IsRegistered("ModeList") ? Get<pf::ListView>("ModeList") : nullptr)
    {
        list->setScrollBarOpacity(0);
        BuildList();
    }
    OnEnded(WidgetOf("GameModeBackButton"), &UIPopupSelectGameMode::OnBack, this);

    pf::Widget* guide = WidgetOf("GuideButton");
    if (guide)
    {
        // Hidden first and shown again just when a guide is needed; without that need its touch
        // handler, tag and artwork are not set up at all.
        guide->setVisible(false);
        if (GuideSystem::IsNeedGuide())
        {
            guide->setVisible(true);
            OnEnded(guide, &UIPopupSelectGameMode::OnGuide, this);
            guide->setTag(kGuideButtonTag);
            auto* sprite = IsRegistered("GuideSprite") ? Get<pf::NineSliceImage>("GuideSprite") : nullptr;
            if (sprite)
            {
                sprite->setCapInsets(pf::Rect2(30, 30, 20, 20));
                const pf::Extent2 size = guide->getContentSize();
                // Twice the button's size at half scale covers the same area as the button, but
                // draws the fixed nine-slice borders at half their thickness.
                sprite->setContentSize(pf::Extent2(size.width * 2.0f, size.height * 2.0f));
                sprite->setScale(0.5f);
            }
            if (pf::SceneNode* deco = Node("GuideDeco"))
            {
                const pf::Extent2 size = deco->getContentSize();
                deco->setContentSize(pf::Extent2(size.width + 60.0f, size.height - 15.0f));
                deco->setScale(2.0f);
                // The decoration is centred on the sprite after its own size and scale are set,
                // and stays where it is if the sprite is not registered.
                if (sprite)
                    deco->setPosition(UtilGUI::CalcRelativeMovePos(deco, sprite, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                                   {0.5f, 0.5f}, false));
            }
            // The English text is shrunk to 80% of the label's current scale.
            if (pf::SceneNode* label = Node("GuideLabel");
                label && pf::DeviceInfo::Get().Language() == kEnglish)
                label->setScale(label->getScale() * 0.8f);
        }
    }
    m_bInitialized = true;
    return true;
}

void UIPopupSelectGameMode::BuildList()
{
    // Fetched without a registration test: Initialize calls this after finding ModeList, and
    // BuildRow relies on the same condition.
    auto* list = Get<pf::ListView>("ModeList");
    list->setItemsMargin(pf::Stage::Get().getVisibleSize().height * 0.01f);
    // Two modes per row, left then right; NONE leaves the right half of the last row empty. The
    // rows get the tags 0, 1 and 2 from top to bottom.
    const struct
    {
        ButtonNum first, second;
    } rows[] = {{NORMAL_MATCH, BATTLE_ROYAL}, {LEAGUE_MATCH, BOMB_MODE}, {FRIEND_MATCH, NONE}};
    int tag = 0;
    for (const auto& row : rows)
    {
        pf::SceneNode* item = BuildRow(row.first, row.second, tag++);
        item->setLocalZOrder(list->getLocalZOrder());
        list->pushBackCustomItem(item);
    }
}

pf::SceneNode* UIPopupSelectGameMode::BuildRow(ButtonNum first, ButtonNum second, int tag)
{
    auto* row = pf::Widget::create();
    row->setTag(tag);
    pf::SceneNode* a = BuildCard(first);
    const pf::Extent2 card = a->getContentSize();
    row->setContentSize(pf::Extent2(Get<pf::ListView>("ModeList")->getContentSize().width, card.height));
    // A fifth of the width left over by two cards becomes the gap between them. With a visible
    // width of 1136 and cards 460.8 wide (512 * 0.9), that is 214.4 * 0.2 = 42.88, so each card is
    // moved 21.44 away from the middle of the row.
    const float margin = (pf::Stage::Get().getVisibleSize().width - 2.0f * card.width) * 0.2f;
    a->setPosition(
        UtilGUI::CalcRelativeMovePos(a, row, {0.5f, 0.5f}, {-margin * 0.5f, 0.0f}, {1.0f, 0.5f}, true));
    row->addChild(a);
    // This test also keeps NONE from being used as an index into kCards.
    if (second != NONE)
    {
        pf::SceneNode* b = BuildCard(second);
        b->setPosition(
            UtilGUI::CalcRelativeMovePos(b, row, {0.5f, 0.5f}, {margin * 0.5f, 0.0f}, {0.0f, 0.5f}, true));
        row->addChild(b);
    }
    return row;
}

// Assembles one card from its table row: background, bottom bar, icon, title, then the buttons.
// Positions are worked out from the sizes of pieces already built, so each base must have its size
// and place before anything is aligned to it. The last argument of CalcRelativeMovePos is true
// where the node becomes a child of the base and false where both share a parent.
pf::SceneNode* UIPopupSelectGameMode::BuildCard(ButtonNum kind)
{
    const CardRow& def = kCards[kind];
    auto* card = pf::NineSliceImage::create(kCardAtlas, def.card, pf::Rect2(20, 20, 470, 182));
    card->setContentSize(pf::Extent2(def.card.size.width * 0.9f, def.card.size.height * 0.9f));
    const pf::Extent2 cardSize = card->getContentSize();

    auto* bar = pf::Panel::create();
    // The bar takes 33.8% of the card's height: 224 * 0.9 = 201.6, which gives about 68.1. The
    // button height follows from it, 5 less.
    bar->setContentSize(pf::Extent2(cardSize.width, cardSize.height * 0.338f));
    bar->setPosition(UtilGUI::CalcRelativeMovePos(bar, card, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, true));
    card->addChild(bar);
    const pf::Extent2 barSize = bar->getContentSize();

    auto* icon = pf::NineSliceImage::create(kIconAtlas, def.icon);
    icon->setScale(0.4f);
    icon->setPosition(
        UtilGUI::CalcRelativeMovePos(icon, bar, {0.0f, 0.5f}, {10.0f, 3.0f}, {0.0f, 0.5f}, true));
    bar->addChild(icon);

    // The league title is a format text that receives the player's star value at the moment the
    // card is built; the other titles are used as they are.
    const std::string title =
        kind == LEAGUE_MATCH
            ? UtilLanguage::Format(Text(def.title), static_cast<int>(Common::GetMyClientData()->btStarValue))
            : Text(def.title);
    pf::Label* titleLabel = MakeLabel(title, 24.0f);
    titleLabel->setAlignment(pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    titleLabel->enableShadow(kBlack, pf::Extent2(0.0f, -2.0f));
    titleLabel->setPosition(
        UtilGUI::CalcRelativeMovePos(titleLabel, icon, {1.0f, 0.5f}, {5.0f, 2.0f}, {0.0f, 0.5f}, false));
    bar->addChild(titleLabel);

    // Creates a button in the bar and registers it under its table name. The caller positions it
    // afterwards, since the right button is aligned to the bar and the left one to the right
    // button.
    auto makeButton = [&](const char* name, int text)
    {
        pf::Button* button = UtilGUI::GenerateDownScaleButton();
        button->setContentSize(pf::Extent2(100.0f, barSize.height - 5.0f));
        button->setTag(def.buttonTag);
        button->setName(name);
        const pf::Extent2 size = button->getContentSize();
        auto* bg =
            pf::NineSliceImage::create(kCommonAtlas, pf::Rect2(240, 160, 80, 80), pf::Rect2(30, 30, 20, 20));
        bg->setContentSize(size);
        bg->setAnchorPoint({0.5f, 0.5f});
        bg->setPosition({size.width * 0.5f, size.height * 0.5f});
        button->addChild(bg);
        pf::Label* label = MakeLabel(Text(text), 14.0f);
        label->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        label->enableShadow(kBlack, pf::Extent2(0.0f, -2.0f));
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({size.width * 0.5f, size.height * 0.5f + 4.0f});
        button->addChild(label);
        bar->addChild(button);
        Register(name, button);
        return button;
    };
    pf::Button* right = makeButton(def.right, def.rightText);
    right->setPosition(
        UtilGUI::CalcRelativeMovePos(right, bar, {1.0f, 0.5f}, {-5.0f, 2.0f}, {1.0f, 0.5f}, true));
    // A row without a left name, as for the league, gets just the right button.
    if (def.left)
    {
        pf::Button* left = makeButton(def.left, def.leftText);
        left->setPosition(
            UtilGUI::CalcRelativeMovePos(left, right, {0.0f, 0.5f}, {-7.0f, 0.0f}, {1.0f, 0.5f}, false));
    }
    // Must come after the buttons are registered, because AttachExtras finds them by name to
    // connect their handlers.
    AttachExtras(kind, card);
    return card;
}

// Adds what differs between the modes: status labels and icons on the card, and the button
// handlers. The extras are registered here under the names the update functions look up, so
// renaming one on one side alone makes that update return early without any error.
void UIPopupSelectGameMode::AttachExtras(ButtonNum kind, pf::SceneNode* card)
{
    // Aligns a node to the card itself and adds it there.
    auto place =
        [card](pf::SceneNode* node, const pf::Float2& at, const pf::Float2& offset, const pf::Float2& own)
    {
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, card, at, offset, own, true));
        card->addChild(node);
    };
    // Aligns a node to another one that is already on the card. Both end up as children of the
    // card, hence the false at the end, and the base has to be placed first.
    auto beside = [card](pf::SceneNode* node, pf::SceneNode* base, const pf::Float2& at,
                         const pf::Float2& offset, const pf::Float2& own)
    {
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, at, offset, own, false));
        card->addChild(node);
    };
    switch (kind)
    {
    case NORMAL_MATCH:
    {
        pf::Label* label = MakeLabel("00:00", 14.0f);
        place(label, {1.0f, 1.0f}, {-20.0f, -8.0f}, {1.0f, 1.0f});
        auto* icon = pf::NineSliceImage::create(kCommonAtlas, pf::Rect2(130, 810, 130, 130));
        icon->setScale(0.3f);
        // The icon hangs on the label's left edge, so the label is placed before it; the battle
        // royale card chains rate, event time and icon in the same way.
        beside(icon, label, {0.0f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.5f});
        Register("PlayBoostLabel", label);
        Register("PlayBoostIcon", icon);
        OnEnded(WidgetOf("PlayRight"), &UIPopupSelectGameMode::OnPlayRight, this);
        OnEnded(WidgetOf("PlayLeft"), &UIPopupSelectGameMode::OnPlayLeft, this);
        break;
    }
    case BOMB_MODE:
        OnEnded(WidgetOf("BombRight"), &UIPopupSelectGameMode::OnBombRight, this);
        OnEnded(WidgetOf("BombLeft"), &UIPopupSelectGameMode::OnBombLeft, this);
        break;
    case BATTLE_ROYAL:
    {
        pf::Label* rate = MakeLabel(Text(487), 14.0f);
        place(rate, {1.0f, 1.0f}, {-20.0f, -5.0f}, {1.0f, 1.0f});
        pf::Label* event = MakeLabel("00:00", 14.0f);
        beside(event, rate, {0.0f, 0.5f}, {-10.0f, 0.0f}, {1.0f, 0.5f});
        auto* icon = pf::NineSliceImage::create("ui4_a8.pvr.ccz", pf::Rect2(705, 330, 45, 40));
        icon->setScale(0.5f);
        beside(icon, event, {0.0f, 0.5f}, {-15.0f, 0.0f}, {1.0f, 0.5f});
        Register("BRRateLabel", rate);
        Register("BRGoldEventLabel", event);
        Register("BRGoldEventIcon", icon);
        OnEnded(WidgetOf("BRRight"), &UIPopupSelectGameMode::OnBRRight, this);
        OnEnded(WidgetOf("BRLeft"), &UIPopupSelectGameMode::OnBRLeft, this);
        break;
    }
    case LEAGUE_MATCH:
    {
        constexpr float kLockScale = 0.48f;
        auto* lock = pf::NineSliceImage::create(kCommonAtlas, pf::Rect2(305, 940, 60, 84));
        lock->setScale(kLockScale);
        place(lock, {0.5f, 0.5f}, {0.0f, 30.0f}, {0.5f, 0.5f});
        pf::Label* guide = MakeLabel(Text(307), 14.0f);
        beside(guide, lock, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
        pf::Label* timer = MakeLabel(SeasonTimeText(0), 14.0f);
        place(timer, {1.0f, 1.0f}, {-20.0f, -5.0f}, {1.0f, 1.0f});
        auto* sub = pf::NineSliceImage::create(kCommonAtlas, pf::Rect2(0, 680, 130, 130));
        sub->setScale(kLockScale);
        place(sub, {0.5f, 0.5f}, {0.0f, 10.0f}, {0.5f, 0.5f});
        // The reward icon and the warning icon start hidden; UpdateLeagueMatchButtonRemainTime
        // shows the first and UpdateLeagueMatchButtonPenalty the second.
        sub->setVisible(false);
        auto* warning = pf::NineSliceImage::create(kIconAtlas, pf::Rect2(720, 0, 80, 80));
        warning->setScale(kLockScale);
        beside(warning, guide, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
        warning->setVisible(false);
        Register("LeagueLockIcon", lock);
        Register("LeagueGuideLabel", guide);
        Register("LeagueTimerLabel", timer);
        Register("LeagueSubIcon", sub);
        Register("LeagueWarningIcon", warning);
        OnEnded(WidgetOf("LeagueButton"), &UIPopupSelectGameMode::OnLeague, this);
        break;
    }
    case FRIEND_MATCH:
        OnEnded(WidgetOf("FMatchRight"), &UIPopupSelectGameMode::OnFMatchRight, this);
        OnEnded(WidgetOf("FMatchLeft"), &UIPopupSelectGameMode::OnFMatchLeft, this);
        break;
    case NONE:
        break;
    }
}

void UIPopupSelectGameMode::Refresh()
{
    UpdateExpEventTime();
    UpdateBREventTime();
    UpdateBattleRoyalServerUseRate(Cloud::GameData::GetBRSrvUseRate());
    // The season time is written before the lock and penalty check. In the other order it would
    // overwrite the penalty's yellow countdown and could switch the button back on.
    UpdateLeagueMatchButtonRemainTime();
    UpdateLeagueMatchButton();
    if (pf::SceneNode* guide = Node("GuideButton"))
    {
        // Drops the previous pulse first, so repeated refreshes do not leave several scale actions
        // running against each other. One pulse lasts 1.2 seconds.
        guide->stopAllActions();
        guide->runAction(pf::RepeatForever::create(
            pf::Sequence::create({pf::ScaleTo::create(0.6f, 1.0f), pf::ScaleTo::create(0.6f, 0.95f)})));
    }
}

void UIPopupSelectGameMode::Show(bool refresh)
{
    // Stops movement in the town before the window covers it; without a town scene the window is
    // still shown.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->StopAllMoving();
    IUserInterface::Show(refresh);
}

void UIPopupSelectGameMode::Hide()
{
    // Ends the penalty countdown, which would otherwise keep repeating on a hidden window. The
    // next Refresh starts it again if the penalty still runs.
    if (pf::SceneNode* timer = Node("LeagueTimerLabel"))
        timer->stopAllActions();
    IUserInterface::Hide();
}

// ---- Live state ----

void UIPopupSelectGameMode::UpdateExpEventTime()
{
    // Shows the remaining time of the first available event in kExpEvents, so an earlier entry
    // wins when several are active at once. With none active, both label and icon are hidden.
    pf::Label* label = LabelOf("PlayBoostLabel");
    pf::SceneNode* icon = Node("PlayBoostIcon");
    if (!label || !icon)
        return;
    EventMgr* events = EventMgr::getInstance();
    const eEVENT_NAME* chosen = nullptr;
    for (const eEVENT_NAME& event : kExpEvents)
        if (events->GetPlayerEventState(event).IsState(PlayerEventState::kAvailable))
        {
            // The loop variable is a reference, so this points into the constant array and stays
            // valid after the loop.
            chosen = &event;
            break;
        }
    label->setVisible(chosen != nullptr);
    icon->setVisible(chosen != nullptr);
    if (!chosen)
        return;
    char buffer[64] = {};
    events->GetRemainTimeToString(buffer, sizeof(buffer), *chosen, false);
    label->setString(buffer);
}

void UIPopupSelectGameMode::UpdateBREventTime()
{
    pf::Label* label = LabelOf("BRGoldEventLabel");
    pf::SceneNode* icon = Node("BRGoldEventIcon");
    if (!label || !icon)
        return;
    EventMgr* events = EventMgr::getInstance();
    // A single event decides here, so unlike the experience boost there is no order of preference.
    const bool active = events->GetPlayerEventState(kBRGoldEvent).IsState(PlayerEventState::kAvailable);
    label->setVisible(active);
    icon->setVisible(active);
    if (!active)
        return;
    char buffer[64] = {};
    events->GetRemainTimeToString(buffer, sizeof(buffer), kBRGoldEvent, false);
    label->setString(buffer);
}

void UIPopupSelectGameMode::UpdateBattleRoyalServerUseRate(std::uint8_t rate)
{
    pf::Label* label = LabelOf("BRRateLabel");
    if (!label)
        return;
    // Rates above 100 are shown as 100, so 130 reads as 100. The colour goes by the capped value:
    // 49 is white, 50 to 79 green, and 80 or more yellow.
    const int capped = std::min(rate, kMaxUseRate);
    label->setString(UtilLanguage::Format(Text(487), capped));
    label->setTextColor(capped < 50 ? kWhite : capped < 80 ? kGreen : kYellow);
}

void UIPopupSelectGameMode::ShowBattleRoyalServerFullEffect()
{
    pf::SceneNode* label = Node("BRRateLabel");
    if (!label)
        return;
    // A blink that is cut short can leave the label hidden, so it is made visible again before the
    // new one starts: six blinks in 1.5 seconds.
    label->stopAllActions();
    label->setVisible(true);
    label->runAction(pf::Blink::create(1.5f, 6));
}

// Decides whether the league card can be used. A missing requirement comes first and disables the
// button; after that a running penalty takes over the card; without either, the season state is
// written. Inside Refresh this runs last, so a missing requirement keeps the button off even while
// a reward waits.
void UIPopupSelectGameMode::UpdateLeagueMatchButton()
{
    pf::Label* guide = LabelOf("LeagueGuideLabel");
    pf::SceneNode* lock = Node("LeagueLockIcon");
    pf::Widget* button = WidgetOf("LeagueButton");
    if (!guide || !lock || !button)
        return;
    const bool grade = GradePassed();
    const bool locked = !(grade && HeroCountPassed());
    guide->setVisible(locked);
    lock->setVisible(locked);
    button->setTouchEnabled(!locked);
    if (locked)
    {
        // The grade is named first: text 458 while it is missing, text 307 once it is reached and
        // just the character count falls short.
        guide->setString(Text(grade ? 307 : 458));
        return;
    }
    // A false result means the penalty countdown owns the timer and the button, so the season time
    // must not be written over it.
    if (UpdateLeagueMatchButtonPenalty())
        UpdateLeagueMatchButtonRemainTime();
}

// Shows the player's league penalty and returns whether the season time may be displayed. With
// more than two leaves and a penalty time not yet past, it starts the countdown, disables the
// button and returns false. With any smaller count or a warning, for example one leave, it shows
// text 310 and the warning icon but returns true, so the button is not blocked here. Missing nodes
// also give true.
bool UIPopupSelectGameMode::UpdateLeagueMatchButtonPenalty()
{
    pf::Label* timer = LabelOf("LeagueTimerLabel");
    pf::Label* guide = LabelOf("LeagueGuideLabel");
    pf::SceneNode* warning = Node("LeagueWarningIcon");
    pf::Widget* button = WidgetOf("LeagueButton");
    if (!timer || !guide || !warning || !button)
        return true;
    // Cleared on each call, so the icon goes away once the penalty counts are back at zero.
    warning->setVisible(false);
    const MyClientData& me = *Common::GetMyClientData();
    const std::uint8_t leaves = me.btPenalty[0];
    const std::uint8_t warned = me.btPenalty[1];
    if (leaves > 2 && me.llPenaltyTime >= EventMgr::getInstance()->GetServerTime())
    {
        // One countdown at a time, however often the card is refreshed.
        timer->stopAllActions();
        // The step comes before the delay, so the remaining time appears at once and then changes
        // each second.
        timer->runAction(pf::RepeatForever::create(pf::Sequence::create(
            {pf::Call::create([this] { LeagueCountdownStep(); }), pf::Delay::create(1.0f)})));
        timer->setTextColor(kYellow);
        warning->setVisible(true);
        button->setTouchEnabled(false);
        guide->setVisible(true);
        guide->setString(Text(312));
        return false;
    }
    if (leaves != 0 || warned != 0)
    {
        guide->setVisible(true);
        guide->setString(Text(310));
        warning->setVisible(true);
    }
    return true;
}

void UIPopupSelectGameMode::LeagueCountdownStep()
{
    pf::Label* timer = LabelOf("LeagueTimerLabel");
    if (!timer)
        return;
    // Taken anew from the server time on each step rather than counted down, so a late step does
    // not make the display drift.
    const std::int64_t remaining =
        Common::GetMyClientData()->llPenaltyTime - EventMgr::getInstance()->GetServerTime();
    // Zero still counts as penalised, matching the >= in UpdateLeagueMatchButtonPenalty. At -1
    // that check fails too, so the refresh below returns the card to its season state instead of
    // starting the countdown again.
    if (remaining < 0)
    {
        timer->stopAllActions();
        UpdateLeagueMatchButton();
        return;
    }
    // Minutes and seconds come from the part within the hour: 754 seconds left give 12 and 34.
    const std::int64_t inHour = remaining % 3600;
    timer->setString(
        UtilLanguage::Format(Text(490), static_cast<int>(inHour / 60), static_cast<int>(inHour % 60)));
}

// Writes the season time and decides lock and button from the season state and a waiting reward.
// The lock is assumed first and lifted in two cases: the league is open and both requirements are
// met, or a reward waits. It resets the timer colour to white, which clears the yellow of an ended
// penalty.
void UIPopupSelectGameMode::UpdateLeagueMatchButtonRemainTime()
{
    pf::Label* timer = LabelOf("LeagueTimerLabel");
    pf::SceneNode* lock = Node("LeagueLockIcon");
    pf::SceneNode* reward = Node("LeagueSubIcon");
    pf::Widget* button = WidgetOf("LeagueButton");
    if (!timer || !lock || !reward || !button)
        return;
    MyClientData& me = *Common::GetMyClientData();
    const bool rewardWaits = me.btStarReward == 1;
    reward->setVisible(rewardWaits);
    std::string text;
    bool lockShown = true;
    switch (me.btStarSeasonState)
    {
    case 1:
    case 3:
        if (LeagueMatchUtil::IsLeagueMatchOpenTime())
        {
            // While the league is open the timer shows the time related to the season's end;
            // outside the opening hours it shows the wait for the next opening instead, and the
            // lock stays.
            text = SeasonTimeText(LeagueMatchUtil::CalcLeagueMatchSeasonEndTime(me));
            lockShown = !(GradePassed() && HeroCountPassed());
        }
        else
        {
            // The remainder keeps the wait below one day, so the day field reads 0: 90000 becomes
            // 3600, shown as 0 days, 1 hour, 0 minutes.
            const std::int64_t rest = LeagueMatchUtil::CalcLeagueMatchRestOpenTime(me) % 86400;
            text = SeasonTimeText(rest);
        }
        break;
    case 2:
        text = SeasonTimeText(LeagueMatchUtil::CalcLeagueMatchSeasonNextOpenTime(me));
        break;
    default:
        break;
    }
    // A waiting reward overrides the lock, because the same button is used to collect it.
    if (rewardWaits)
        lockShown = false;
    lock->setVisible(lockShown);
    if (text.empty())
        timer->setVisible(false);
    button->setTouchEnabled(!lockShown || rewardWaits);
    timer->setTextColor(kWhite);
    timer->setString(text);
}

// Switches the lock, the guide text and the button together. With show true the card is locked and
// names the missing requirement, using the same texts as UpdateLeagueMatchButton; with false it is
// unlocked without checking the requirements, so the caller has to know they are met.
void UIPopupSelectGameMode::SetVisibleLeagueMatchJoinableGuide(bool show)
{
    pf::Label* guide = LabelOf("LeagueGuideLabel");
    pf::SceneNode* lock = Node("LeagueLockIcon");
    pf::Widget* button = WidgetOf("LeagueButton");
    if (!guide || !lock || !button)
        return;
    lock->setVisible(show);
    guide->setVisible(show);
    button->setTouchEnabled(!show);
    if (show)
        guide->setString(Text(GradePassed() ? 307 : 458));
}

void UIPopupSelectGameMode::HideGuideUnlockModeButton()
{
    if (pf::SceneNode* guide = Node("GuideButton"))
        guide->setVisible(false);
}

// ---- Buttons ----

void UIPopupSelectGameMode::OnPlayRight()
{
    Sound("check01.ogg");
    if (Tutorial() || NoTown())
        return;
    if (Common::RedDotGuide::IsInState(Common::RedDotGuide::PLAY_BUTTON) && TownScene::mediator)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, GuideEvent::PlayButtonVisited,
                        {});
    const GuideSystem::GuideInfo guide = GuideSystem::GetGuideInfo();
    // At stage 1, step 3 of the guide, the start-match hint is on the town and has to go once the
    // player follows it.
    if (guide.btStage == 1 && guide.btStep == 3 && TownScene::mediator)
        TownScene::mediator->Hide(Tag::UIGuideStartNormalMatch);
    GuideSystem::SetReturnToTown(false);
    Hide();
    ShowLoading();
    Cloud::MapData::SetStageType(kStageNormal);
    SystemPacketSend::JoinMatch(Hero(), kStageNormal, 0, false);
}

// Asks for the friend information of the normal mode instead of joining; no stage type is set and
// no loading popup is shown here.
void UIPopupSelectGameMode::OnPlayLeft()
{
    Sound("check01.ogg");
    if (Tutorial() || NoTown())
        return;
    Hide();
    SystemPacketSend::UpdateFriendInformation(kFriendsNormal);
    GuideSystem::SetReturnToTown(false);
}

void UIPopupSelectGameMode::OnBombRight()
{
    Sound("check01.ogg");
    // With the waiting window already displayed, a second touch must not send another join
    // request.
    if (Tutorial() || NoTown() || Displayed(Tag::UIBombModeWaiting))
        return;
    Hide();
    ShowLoading();
    Cloud::MapData::SetStageType(kStageBomb);
    SystemPacketSend::JoinMatch(Hero(), kStageBomb, 0, false);
}

void UIPopupSelectGameMode::OnBombLeft()
{
    Sound("check01.ogg");
    if (Tutorial() || NoTown())
        return;
    Hide();
    SystemPacketSend::UpdateFriendInformation(kFriendsBomb);
}

// Requests a solo battle royale. The flag is set with the request and blocks both battle royale
// buttons from then on, so a quick second touch sends nothing. The guards stand before the sound,
// so a refused touch is silent, unlike in the other modes.
void UIPopupSelectGameMode::OnBRRight()
{
    // The solo request is also open during the tutorial.
    if (m_bJoinBattleRoyal || NoTown() || MessageShowing())
        return;
    Sound("check01.ogg");
    ShowLoading();
    Cloud::MapData::SetStageType(kStageSoloBattleRoyal);
    SystemPacketSend::JoinBattleRoyal();
    m_bJoinBattleRoyal = true;
    Hide();
}

void UIPopupSelectGameMode::OnBRLeft()
{
    if (m_bJoinBattleRoyal || NoTown() || MessageShowing() || Tutorial())
        return;
    Sound("check01.ogg");
    // Opens the battle royale menu without hiding this window or sending a request.
    TownScene::mediator->Show(Tag::UIPopupBRMenu, true);
}

void UIPopupSelectGameMode::OnLeague()
{
    Sound("check01.ogg");
    if (Tutorial() || NoTown() || Displayed(Tag::UILeagueMatchWaiting) || MessageShowing())
        return;
    // Checked again at the touch, because UpdateLeagueMatchButtonRemainTime enables the button for
    // a waiting reward without looking at the requirements. A failure locks the card and explains
    // why.
    if (!(GradePassed() && HeroCountPassed()))
    {
        SetVisibleLeagueMatchJoinableGuide(true);
        return;
    }
    ShowLoading();
    // A waiting reward is collected first; this touch then does not enter the league queue, and
    // the player has to press again for a match.
    if (Common::GetMyClientData()->btStarReward == 1)
        SystemPacketSend::RequestLeagueMatchSeasonReward();
    else
        SystemPacketSend::BeginLeagueMatchWaiting();
    Hide();
}

void UIPopupSelectGameMode::OnFMatchRight()
{
    Sound("check01.ogg");
    if (Tutorial() || NoTown() || MessageShowing())
        return;
    Hide();
    ShowLoading();
    Cloud::MapData::SetStageType(kStageFriend);
    // The room opens under the player's own user sequence.
    SystemPacketSend::JoinMatch(Hero(), kStageFriend, Common::GetMyClientData()->uUserSeq, false);
}

void UIPopupSelectGameMode::OnFMatchLeft()
{
    Sound("check01.ogg");
    if (Tutorial() || NoTown() || MessageShowing())
        return;
    // One above this window's own z order, so the search popup lies over it; the window stays open
    // underneath.
    FMatchMgr::getInstance()->OpenSearchPopup(Cloud::MapData::GetTownScene(), getLocalZOrder() + 1);
}

void UIPopupSelectGameMode::OnGuide()
{
    Sound("popup01.ogg");
    // The town answers this event; the handler itself neither shows the guide nor hides the
    // button.
    if (TownScene::mediator)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, GuideEvent::ShowUnlockModeGuide,
                        {});
}

void UIPopupSelectGameMode::OnBack()
{
    Sound("cancel01.ogg");
    Hide();
}
