/*
 * Lets the player browse heroes, buy one and choose which to play. Two hero numbers drive it: the
 * shown one, file-wide in s_byShownHero, and the selected one in Cloud::GUIData. A tap on a cell
 * changes the shown hero, and RefreshHeroList copies it to the selection only when that hero is
 * usable. Refresh goes the other way and resets the shown hero from the selection. Hero and colour
 * changes only raise m_bReservePending; Hide sends them to the server in one request.
 */
#include "UI/Town/UILobbyHeroShop.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Ranking/MedalLevelText.h"
#include "Reference/CShopTableRef.h"
#include "Reference/ReferenceManager.h"
#include "Reference/UrlBank.h"
#include "System/CharStatusCalculator.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIBuyCheck.h"
#include "UI/Town/UIHeroShopStatusInfo.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Core.h"
#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{
using Tag = UITag::Town;
// Highest experience for which RefreshRecord still computes a percentage; above it the label is a
// fixed 100%.
constexpr unsigned kMaxGradeExp = 38474996;
constexpr int kTextShortGold = 231;
constexpr int kMessageShortGold = 5;
std::uint8_t s_byShownHero = 1;
constexpr const char* kLogTag = "UILobbyHeroShop";

// Guards each use of TownScene::mediator in this file, since both the scene and the mediator have
// to exist first.
bool HasTown()
{
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr;
}

// True for heroes 1 to 27, the ones with a cell in the list. Hero 28 has a record but no cell.
bool Listed(int hero)
{
    return hero >= 1 && hero <= UILobbyHeroShop::kListedHeroes;
}

// Hero numbers start at 1 and the records at 0, so hero 28 reads stRecord[27]. Zero or anything
// above 28 gives null. The pointer leads into the client data itself, so writes through it
// persist.
GameRecord* RecordOf(std::uint8_t hero)
{
    return hero >= 1 && hero <= 28 ? &Common::GetMyClientData()->stRecord[hero - 1] : nullptr;
}

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A label the layout lacks is skipped, so callers need no check of their own.
void SetText(IUserInterface* window, const char* name, const std::string& text)
{
    if (auto* label = window->Get<pf::Label>(name))
        label->setString(text);
}

void SetVisible(IUserInterface* window, const char* name, bool visible)
{
    if (auto* node = window->Get<pf::SceneNode>(name))
        node->setVisible(visible);
}

bool Owned(std::uint8_t hero)
{
    return UtilChar::IsPurchasedCharacter(static_cast<Char>(hero));
}

bool Usable(std::uint8_t hero)
{
    return UtilChar::IsUsableCharacter(static_cast<Char>(hero));
}

std::int32_t Price(std::uint8_t hero)
{
    return ReferenceManager::Character.GetPrice(hero);
}

// Runs from the alert's button, possibly long after the alert opened, so the town is checked
// again.
void OpenGoldTab()
{
    if (HasTown())
        TownScene::mediator->ShowCashShop(CHARGE_INDEX_GOLD);
}
} // namespace

namespace
{
// Two pictures, the label and the lock on the package button's face.
void BuildPackageFace(pf::SceneNode* face)
{
    // Scaled by 0.4, a 128 wide picture covers 51.2; centres 60 apart leave a gap of 8.8 between
    // the two.
    for (float x : {-30.0f, 30.0f})
        if (pf::ImageNode* picture =
                pf::ImageNode::create("ui9_a8.pvr.ccz", pf::Rect2(0.0f, 0.0f, 128.0f, 128.0f)))
        {
            picture->setScale(0.4f);
            picture->setPosition(pf::Float2(x, 0.0f));
            face->addChild(picture);
        }
    if (pf::Label* label = pf::Label::createWithTTF(ReferenceManager::Language.GetString(474),
                                                    "fonts/NotoSans-Black.ttf", 30.0f))
    {
        label->setScale(1.25f);
        label->enableOutline(pf::Rgba8::BLACK, 1);
        label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -4.0f));
        face->addChild(label);
    }
    if (pf::ImageNode* lock =
            pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(480.0f, 160.0f, 48.0f, 48.0f)))
    {
        // RefreshBuyButton finds the lock by this tag under the same face node.
        lock->setTag(UILobbyHeroShop::kTagPackageLock);
        face->addChild(lock);
    }
}
} // namespace

std::uint8_t UILobbyHeroShop::GetShownHero()
{
    return s_byShownHero;
}

bool UILobbyHeroShop::Initialize()
{
    // A second call stops here, before another set of listeners is added and the cells are
    // rebuilt.
    if (m_bInitialized)
        return false;
    for (const char* name :
         {"BackButton", "HeroEquipButton", "MedalButton", "HeroColorChangeButton", "HistoryButton",
          "HeroBuyButton", "HeroGoldPlusButton", "HeroDiaPlusButton", "VideoButton"})
    {
        if (auto* button = Get<pf::Button>(name))
        {
            // The closure owns a copy of the name, because it runs long after this loop has ended.
            const std::string key = name;
            button->addTouchEventListener(
                [this, key](pf::SceneNode*, TouchType type)
                {
                    // Acts on release over the button; the other touch phases are ignored.
                    if (type == TouchType::Ended)
                        OnTouchedButton(key);
                });
        }
    }
    if (auto* package = Get<pf::Button>("PackageButton"))
    {
        package->addClickEventListener([this](pf::SceneNode*) { OnTouchedButton("PackageButton"); });
        // The first child serves as the face, and RefreshBuyButton relies on the same choice to
        // reach the lock.
        if (!package->getChildren().empty())
            BuildPackageFace(package->getChildren().front());
    }
    SetVisible(this, "PerkLeft", false);
    SetVisible(this, "PerkRight", false);
    InitHeroListLayout();
    InitHeroStatusLayout();
    m_bInitialized = true;
    return true;
}

// Checks the range before indexing. Slot 0 of the 28 stays null, and so do all slots when the
// layout has no hero list, so callers must test the result.
pf::Button* UILobbyHeroShop::GetHeroCell(int hero) const
{
    return Listed(hero) ? m_apCells[hero] : nullptr;
}

// Fills the list with rows of four cells: 27 heroes make seven rows, the last holding three.
// Usable and selected states are read once here and later adjusted by RefreshCharButton.
void UILobbyHeroShop::InitHeroListLayout()
{
    auto* list = Get<pf::ListView>("HeroListView");
    if (!list)
        return;
    // Leaves only the rows built below, so a row's index equals (hero - 1) / 4, which Refresh
    // counts on when it scrolls.
    list->removeAllItems();
    pf::SceneNode* row = nullptr;
    const std::uint8_t selected = Cloud::GUIData::GetSelectedCharacterIndex();
    for (int hero = 1; hero <= kListedHeroes; ++hero)
    {
        const int column = (hero - 1) % 4;
        // Heroes 1, 5, 9 and so on open a new row. Hero 1 does so on the first pass, so row is set
        // before a cell is added to it.
        if (column == 0)
        {
            row = pf::Panel::create();
            row->setContentSize(pf::Extent2(289.0f, 70.0f));
            list->pushBackCustomItem(row);
        }
        pf::Button* cell = pf::Button::create();
        cell->setContentSize(pf::Extent2(70.0f, 70.0f));
        cell->setPressedActionEnabled(true);
        cell->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        // Hero 6 gets column (6 - 1) % 4 = 1 and x = 35 + 73 + 7 = 115. A step of 73 leaves 3
        // between cells 70 wide.
        cell->setPosition(pf::Float2(35.0f + 73.0f * column + 7.0f, 35.0f));
        cell->setTag(hero);
        const auto number = static_cast<std::uint8_t>(hero);
        cell->addTouchEventListener(
            [this, number](pf::SceneNode*, TouchType type)
            {
                if (type == TouchType::Ended)
                    OnTouchedCharButton(number);
            });
        pf::SceneNode* cover = pf::SceneNode::create();
        cover->setTag(kTagLockCover);
        cover->setVisible(!Usable(number));
        cell->addChild(cover);
        pf::SceneNode* mark = pf::SceneNode::create();
        // Marks take tags 1006 to 1032, clear of the cover's 1004. Hero 1's mark shares 1006 with
        // the package lock, but the two are looked up under different parents.
        mark->setTag(kTagMarkBase + hero);
        mark->setVisible(hero == selected);
        cell->addChild(mark, 10);
        row->addChild(cell);
        m_apCells[hero] = cell;
    }
}

namespace
{
// The name is the key under which the bar is registered and found again; maximum goes to setStat
// along with the hero's value.
struct StatRow
{
    const char* name;
    UIHeroShopStatusInfo::StatusType type;
    float maximum;
};
// Stacked from the top in this order.
constexpr StatRow kStatRows[] = {
    {"Status_HP", UIHeroShopStatusInfo::Health, 400.0f},
    {"Status_JumpHeight", UIHeroShopStatusInfo::JumpHeight, 210.0f},
    {"Status_ThrowDistance", UIHeroShopStatusInfo::ThrowDistance, 230.0f},
    {"Status_MoveSpeed", UIHeroShopStatusInfo::MoveSpeed, 50.0f},
    {"Status_BarrierRecovery", UIHeroShopStatusInfo::BarrierRecovery, 32.0f},
    {"Status_Barrier", UIHeroShopStatusInfo::Barrier, 200.0f},
};

// Reads the live figure for one bar from the calculator. A type outside the listed cases yields 0.
float StatValue(UIHeroShopStatusInfo::StatusType type, std::uint8_t hero)
{
    switch (type)
    {
    case UIHeroShopStatusInfo::Health:
        return CharStatusCalculator::GetMaxHP(hero, 0);
    case UIHeroShopStatusInfo::JumpHeight:
        // Scaled to match the row's maximum of 210, so a jump speed of 2.1 reaches it.
        return CharStatusCalculator::GetJumpSpeed(hero) * 100.0f;
    case UIHeroShopStatusInfo::ThrowDistance:
        return CharStatusCalculator::GetThrowSpeed(hero);
    case UIHeroShopStatusInfo::MoveSpeed:
        return CharStatusCalculator::GetMoveSpeed(hero);
    case UIHeroShopStatusInfo::BarrierRecovery:
        return CharStatusCalculator::GetBarrierRecovery(hero);
    case UIHeroShopStatusInfo::Barrier:
        return CharStatusCalculator::GetMaxBarrier(hero);
    }
    return 0.0f;
}
} // namespace

// Creates one bar for each row and registers it under the row's name, which is how
// RefreshCurrentHeroStatus finds it. Values are not set until a refresh.
void UILobbyHeroShop::InitHeroStatusLayout()
{
    auto* background = Get<pf::SceneNode>("StatBackground");
    if (!background)
        return;
    const pf::Extent2 size = background->getContentSize();
    // Positions run downwards: with a background 200 high and bars 25 high, they sit at 192, 164,
    // 136 and so on.
    float top = size.height - 8.0f;
    for (const StatRow& row : kStatRows)
    {
        UIHeroShopStatusInfo* info = UIFactory::CreateUI<UIHeroShopStatusInfo>();
        // A bar that could not be made is skipped before top moves, so it leaves no hole in the
        // stack.
        if (!info)
            continue;
        info->setStatusType(row.type);
        info->setPosition(pf::Float2(size.width * 0.5f + 8.0f, top));
        background->addChild(info);
        Register(row.name, info);
        top -= info->getContentSize().height + 3.0f;
    }
}

void UILobbyHeroShop::RefreshCurrentHeroStatus()
{
    for (const StatRow& row : kStatRows)
        if (auto* info = Get<UIHeroShopStatusInfo>(row.name))
            info->setStat(StatValue(row.type, s_byShownHero), row.maximum);
}

void UILobbyHeroShop::RefreshCharButton(std::uint8_t hero, bool mark)
{
    pf::Button* cell = GetHeroCell(hero);
    if (!cell)
        return;
    // The cover can be lifted without a test because RefreshHeroList passes only usable heroes to
    // this method.
    if (auto* cover = cell->getChildByTag(kTagLockCover))
        cover->setVisible(false);
    if (auto* node = cell->getChildByTag(kTagMarkBase + hero))
        node->setVisible(mark);
}

// Turns the shown hero into the selected one and moves the mark. For a hero that is not usable it
// returns at once, so a locked hero can be viewed while the earlier selection stays.
void UILobbyHeroShop::RefreshHeroList()
{
    if (!Usable(s_byShownHero))
        return;
    // Must be read before the selection is overwritten below, or the old mark could not be found.
    const std::uint8_t old = Cloud::GUIData::GetSelectedCharacterIndex();
    // The selected hero may be one no cell shows; RefreshCharButton skips it.
    if (Usable(old))
        RefreshCharButton(old, false);
    // Marking comes after unmarking: when old and shown hero are the same, the cell ends up
    // marked.
    RefreshCharButton(s_byShownHero, true);
    m_bReservePending = true;
    Cloud::GUIData::SetSelectedCharacterIndex(s_byShownHero);
}

// Rebuilds the window from the selected hero, dropping a locked hero that was merely being viewed.
// It also clears the pending flag, so a caller that wants a reservation sent must raise the flag
// afterwards, as OnPurchasedHero does.
void UILobbyHeroShop::Refresh()
{
    m_bReservePending = false;
    s_byShownHero = Cloud::GUIData::GetSelectedCharacterIndex();
    // Without the local player's record the first team's colour.
    const UserInfor* me = UserInfoManager::MyClient;
    // btCharTeam is indexed by the hero number itself, unlike stRecord. Only a stored 1 gives
    // colour 1; other values give 0.
    m_byColour = me != nullptr && s_byShownHero <= 28 && me->btCharTeam[s_byShownHero] == 1 ? 1 : 0;
    // Hero 27 lies in row 26 / 4 = 6. Hero 28 also works out to row 6, and the minimum keeps the
    // index within the rows present. Hero 0 or an empty list means no scrolling.
    if (auto* list = Get<pf::ListView>("HeroListView"))
        if (s_byShownHero >= 1 && list->getItemCount() > 0)
            list->jumpToItem(
                std::min<int>((s_byShownHero - 1) / 4, static_cast<int>(list->getItemCount()) - 1),
                pf::Float2(0.5f, 0.5f), pf::Float2(0.5f, 0.5f));
    RefreshCurrentHeroStatus();
    RefreshHeroCount();
    SetText(this, "CharLabel", ReferenceManager::Character.GetCharName(s_byShownHero));
    RefreshBuyButton();
    RefreshUserWallet();
    RefreshRecord();
    RefreshPackageButtonRedDot();
}

// Reports the visit to the town guide only while the red-dot guide is at the hero button, then
// lets the base class show the window.
void UILobbyHeroShop::Show(bool refresh)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town && TownScene::mediator && Common::RedDotGuide::IsInState(Common::RedDotGuide::HERO_BUTTON))
        UIEvent::Notify(town, TownScene::mediator, GuideEvent::HeroShopVisited, {});
    IUserInterface::Show(refresh);
}

// Commits the choice on leaving. It uses the selected hero, not the shown one, so viewing a locked
// hero does not change what is played.
void UILobbyHeroShop::Hide()
{
    MyClientData* me = Common::GetMyClientData();
    const std::uint8_t hero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (HasTown())
        if (!TownScene::mediator->IsDisplayed(Tag::UILobbyHUD))
            TownScene::mediator->Show(Tag::UILobbyHUD, true);
    me->btCurrentChar = hero;
    // However often hero or colour changed while the window was open, one request goes out with
    // the final values. The flag drops even when the hero has no record and nothing is sent.
    if (m_bReservePending)
    {
        if (GameRecord* record = RecordOf(hero))
            SystemPacketSend::ReserveChangeCostume(hero, m_byColour, record->btCostume);
        m_bReservePending = false;
    }
    SystemPacketSend::SetSkipAliveFlag(false);
    IUserInterface::Hide();
}

void UILobbyHeroShop::RefreshUserWallet()
{
    const MyClientData* me = Common::GetMyClientData();
    SetText(this, "GoldLabel", std::to_string(me->iGold));
    SetText(this, "DiaLabel", std::to_string(me->iDia));
}

// The argument does not choose the hero: the shown hero's record is redrawn, and a hidden window
// is left alone.
void UILobbyHeroShop::RefreshKDA(std::uint8_t hero)
{
    if (!IsDisplayed())
        return;
    (void)hero;
    RefreshRecord();
}

// With all characters open the count is 27/27 without asking about ownership. Otherwise heroes 1
// to 27 are tested, so hero 28 is not counted.
void UILobbyHeroShop::RefreshHeroCount()
{
    const MyClientData* me = Common::GetMyClientData();
    int count = 0;
    if (me->bAllCharOpen)
        count = kListedHeroes;
    else
        for (int hero = 1; hero <= kListedHeroes; ++hero)
            count += Owned(static_cast<std::uint8_t>(hero)) ? 1 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", count, kListedHeroes);
    SetText(this, "HeroCountLabel", text);
}

// Draws the shown hero's figures and also stores the freshly computed grade in the client data.
// Without a record the labels keep their previous content.
void UILobbyHeroShop::RefreshRecord()
{
    GameRecord* record = RecordOf(s_byShownHero);
    if (!record)
        return;
    // Doubles keep the fraction: 7 kills, 3 assists and 4 deaths give 2.50. With no deaths the
    // divisor is dropped, giving 10.00.
    const double kills = record->uStatistic[0], deaths = record->uStatistic[1],
                 assists = record->uStatistic[2];
    SetText(this, "KDAValueLabel",
            Format("%.02f", deaths == 0 ? kills + assists : (kills + assists) / deaths));
    // The ratio is a fraction of one, so 0.256 appears as 25.60 %.
    if (record->uExp <= kMaxGradeExp)
        SetText(this, "ExpPercentLabel",
                Format("%.02f %%", UtilGrade::GetNextGradeRatioFromCurrentExp(record->uExp) * 100.0));
    else
        SetText(this, "ExpPercentLabel", "100%");
    SetText(this, "ExpLabel", "EXP " + std::to_string(record->uExp));
    // Has to precede the grade icon at the end, which reads this field.
    record->btNormalGrade = UtilGrade::GetGrade(record->uExp);
    // Medal level texts run to 58: a larger byte shows no medal at all.
    const bool medal = record->btMedal != 0 && record->btMedal <= 58;
    SetVisible(this, "MedalIcon", medal);
    SetVisible(this, "MedalSubLabel", medal);
    if (medal)
    {
        // Icon rectangles count from 0 and medal bytes from 1, so medal 1 uses rectangle 0. The
        // text lookup takes the byte unchanged.
        if (auto* icon = Get<pf::ImageNode>("MedalIcon"))
            icon->setTextureRect(UtilGUI::GetMedalRect(static_cast<unsigned char>(record->btMedal - 1)));
        SetText(this, "MedalSubLabel", MedalLevelText::Get(record->btMedal));
    }
    if (auto* grade = Get<pf::ImageNode>("GradeIcon"))
        grade->setTextureRect(UtilGUI::GetNormalGradeRect(record->btNormalGrade));
}

// A usable hero hides the buy button and unlocks the package button; a locked one does the
// reverse. The price is written only when it will be seen.
void UILobbyHeroShop::RefreshBuyButton()
{
    const bool usable = Usable(s_byShownHero);
    SetVisible(this, "HeroBuyButton", !usable);
    if (!usable)
        SetText(this, "PriceLabel", std::to_string(Price(s_byShownHero)));
    if (auto* package = Get<pf::Button>("PackageButton"))
    {
        package->setTouchEnabled(usable);
        if (!package->getChildren().empty())
            if (auto* lock = package->getChildren().front()->getChildByTag(kTagPackageLock))
                lock->setVisible(!usable);
    }
    // Turns the red dot off first. Refresh and OnTouchedCharButton call RefreshPackageButtonRedDot
    // later, which requests a grade check for a usable hero, so keep that order.
    if (HasTown())
        TownScene::mediator->Notify(TownUIEvent::PackageRedDot, pf::Variant(false));
}

void UILobbyHeroShop::RefreshPackageButtonRedDot()
{
    if (Usable(s_byShownHero) && HasTown())
        TownScene::mediator->Notify(TownUIEvent::ClassPackageCheckGrade, pf::Variant(s_byShownHero));
}

// Updates the shown hero, and for a usable one the mark and selection. Stats, name and record wait
// for the next Refresh.
void UILobbyHeroShop::ChangeCharacterFromOtherSide(std::uint8_t hero)
{
    s_byShownHero = hero;
    RefreshHeroList();
}

// Shows the tapped hero even when it is locked; RefreshHeroList alone decides whether it also
// becomes the selection.
void UILobbyHeroShop::OnTouchedCharButton(std::uint8_t hero)
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // Tapping the hero already on show plays the sound and does no further work.
    if (hero == s_byShownHero)
        return;
    s_byShownHero = hero;
    RefreshHeroList();
    RefreshCurrentHeroStatus();
    SetText(this, "CharLabel", ReferenceManager::Character.GetCharName(hero));
    RefreshBuyButton();
    RefreshRecord();
    RefreshPackageButtonRedDot();
}

// Asks for confirmation before buying the shown hero. Hero 28 and owned heroes are turned away,
// and too little gold leads to an alert whose button opens the gold tab.
void UILobbyHeroShop::OnTouchedPurchaseButton()
{
    const std::uint8_t hero = s_byShownHero;
    if (hero == 28 || Owned(hero))
        return;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    // Gold equal to the price is enough: 500 gold buys a hero priced at 500.
    if (Common::GetMyClientData()->iGold < Price(hero))
    {
        if (HasTown())
            TownScene::mediator->ShowAlertPopup(stAlert(
                nullptr, nullptr, ReferenceManager::Language.GetString(kTextShortGold), 1,
                [] { OpenGoldTab(); }, "BUY"));
        return;
    }
    if (!HasTown())
        return;
    // The callback keeps the hero whose price the popup shows.
    TownScene::mediator->ShowBuyCheckPopup(eBuyCheckType::Hero, 0, hero,
                                           [hero](pf::SceneNode*)
                                           {
                                               // Town, ownership and gold are tested again because
                                               // they may have changed while the popup was open.
                                               TownScene* town = Cloud::MapData::GetTownScene();
                                               if (!town || hero == 28 || Owned(hero))
                                                   return;
                                               if (Common::GetMyClientData()->iGold < Price(hero))
                                               {
                                                   town->SetMessageOn(
                                                       ReferenceManager::Language.GetString(kTextShortGold),
                                                       kMessageShortGold, true, false, false);
                                                   return;
                                               }
                                               // Only the request goes out here; the money is taken
                                               // off in OnPurchasedHero.
                                               SystemPacketSend::BuyCharacter(hero);
                                               town->ShowLoadingPopup();
                                           });
}

// Applies a completed purchase: spends the price, selects the hero, redraws the window and
// announces the change. Both early returns come before any state is touched.
void UILobbyHeroShop::OnPurchasedHero(std::uint8_t hero, bool currency)
{
    if (!Listed(hero))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "purchase of hero %u ignored: not a sold hero", static_cast<unsigned>(hero));
        return;
    }
    const std::int32_t price = Price(hero);
    // A price of 0 passes; a negative one would reach SpendMoney as a negative amount.
    if (price < 0)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "price %d of hero %u not spent", price,
                                 static_cast<unsigned>(hero));
        return;
    }
    s_byShownHero = hero;
    // Runs before the selection is set below, since it needs the old selection to remove that
    // cell's mark.
    RefreshHeroList();
    SetVisible(this, "HeroBuyButton", false);
    // Spending before Refresh lets the wallet labels show the reduced amount.
    Common::MyClient::SpendMoney(currency ? 1 : 0, price);
    // Needed even after RefreshHeroList, which returns early if the hero is not yet usable.
    // Refresh reads the selection back and would otherwise return to the previous hero.
    Cloud::GUIData::SetSelectedCharacterIndex(hero);
    Refresh();
    // Raised after Refresh, which clears it, so that Hide reserves the new hero.
    m_bReservePending = true;
    if (!HasTown())
        return;
    TownScene::mediator->Notify(TownHUDEvent::ProfileChanged, pf::Variant(hero));
    TownScene::mediator->ShowRewardNotify(1, 0, 0, hero, {});
}

void UILobbyHeroShop::OnTouchedButton(const std::string& name)
{
    if (name == "BackButton")
    {
        GameSoundMgr::s_inst.Play2D("cancel01.ogg");
        Hide();
        return;
    }
    if (name == "HeroColorChangeButton")
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        // Flips between 0 and 1. The server hears of it when the window is hidden.
        m_byColour ^= 1;
        m_bReservePending = true;
        return;
    }
    if (name == "HeroBuyButton")
    {
        OnTouchedPurchaseButton();
        return;
    }
    // Back, colour and buy are handled above and do not need the town here; the branches below use
    // the mediator directly.
    if (!HasTown())
        return;
    UIMediatorTown* mediator = TownScene::mediator;
    if (name == "HeroEquipButton")
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        // Tests the selected hero, so the equipment shop can open while a locked hero is on show.
        if (!Usable(Cloud::GUIData::GetSelectedCharacterIndex()))
            return;
        mediator->Hide(Tag::UILobbyHeroShop);
        mediator->Show(Tag::UIEquipShop, true);
    }
    else if (name == "MedalButton")
    {
        GameSoundMgr::s_inst.Play2D("popup01.ogg");
        mediator->Notify(TownUIEvent::MedalHero, pf::Variant(s_byShownHero));
    }
    else if (name == "HistoryButton")
    {
        GameSoundMgr::s_inst.Play2D("popup01.ogg");
        mediator->ShowHistoryPopup(s_byShownHero);
    }
    else if (name == "HeroGoldPlusButton" || name == "HeroDiaPlusButton")
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        mediator->ShowCashShop(name == "HeroGoldPlusButton" ? CHARGE_INDEX_GOLD : CHARGE_INDEX_DIA);
    }
    else if (name == "VideoButton")
    {
        // The link is copied into the delayed call, which runs after this function has returned.
        // An empty link opens nothing.
        const std::string link = UrlBank::m_Inst.GetCharacterYoutube(s_byShownHero);
        if (!link.empty())
            Korvanta::Util::Gfx::DoWithDelay(this, 0.1f, [link] { pf::Web::Get().OpenUrl(link); });
    }
    else if (name == "PackageButton")
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        mediator->Show(Tag::UIClassPackage, true);
    }
}
