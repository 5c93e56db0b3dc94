/*
 * Lets the player pick a hero and pay diamonds to have its kill/death record reset. Refresh drops
 * the former pick, rebuilds the grid of cells, preselects a hero if one qualifies and writes the
 * price. Preselection and a touched cell both set m_byPickedHero together with m_bHasPick, then
 * refreshKDA shows that hero's ratio. The buy button checks the pick, the record and the balance
 * again before it sends the request. SetPopUpMode has to choose the reset mode before Refresh,
 * because the price is left alone in other modes.
 */
#include "UI/Shop/UISelectHeroPackage.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{
using Tag = UITag::Town;
using TouchType = pf::Widget::TouchEventType;

constexpr int kDescText = 226;
// The 27 heroes fill five rows of five and a sixth of two. RefreshHeroIcon and GetHeroCell both
// derive the row from this value, so they have to agree on it.
constexpr int kPerRow = 5;
constexpr const char* kAtlas6 = "ui6_a8.pvr.ccz";
const pf::Rect2 kCellBack(160, 160, 80, 80);
const pf::Rect2 kCover(305, 940, 60, 84);

// When a lobby scene exists its answer is final, and the town's mediator is asked only without
// one. With neither, no message counts as open.
bool MessageOn()
{
    if (const LobbyScene* title = Common::GetLobbyScene())
        return title->IsMessageOn();
    return TownScene::mediator != nullptr && TownScene::mediator->IsMessageOn();
}

// Heroes count from 1 and the records from 0, so hero must be at least 1. Hero 27 reads entry 26.
const GameRecord& Record(std::uint8_t hero)
{
    return Common::GetMyClientData()->stRecord[hero - 1];
}

// Entry 1, the divisor of the ratio, is left out: a hero with nothing but deaths has a ratio of 0
// and counts as having none here.
bool HasKillsOrAssists(std::uint8_t hero)
{
    const GameRecord& r = Record(hero);
    return r.uStatistic[0] != 0 || r.uStatistic[2] != 0;
}

// The utility tab's second product; none when the table has no such row.
const StShopDiaData* ResetProduct()
{
    return ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_UTIL, 1);
}
} // namespace

void UISelectHeroPackage::FillDefaultPopupInfo()
{
    m_iSceneKind = 5;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UISelectHeroPackage::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* buy = Get<pf::Button>("BuyButton"))
        buy->addClickEventListener([this](pf::SceneNode*) { onClickedBuyButton(); });
    if (auto* close = Get<pf::Button>("CloseButton"))
        close->addClickEventListener([this](pf::SceneNode*) { onClickedCloseButton(); });
    if (auto* list = Get<pf::ListView>("HeroListView"))
        list->setScrollBarOpacity(0);
    if (auto* select = Get<pf::NineSliceImage>("SelectIcon"))
    {
        // The size is read before the insets change and set again afterwards, so the icon keeps
        // the size its layout gave it.
        const pf::Extent2 size = select->getContentSize();
        select->setCapInsets(pf::Rect2(63, 0, 4, 60));
        select->setContentSize(size);
    }
    auto* buy = Get<pf::SceneNode>("BuyButton");
    auto* desc = Get<pf::SceneNode>("DescLabel");
    // The button moves under the description's x and keeps its own height on the popup.
    if (buy && desc)
        buy->setPosition(pf::Float2(desc->getPosition().x, buy->getPosition().y));
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

// The mode starts at 3, so the first call with kModeResetKDA gets past the equality test and sets
// up the widgets. The price is not written here; that waits for the next Refresh.
void UISelectHeroPackage::SetPopUpMode(std::uint8_t mode)
{
    if (mode == m_byMode)
        return;
    m_byMode = mode;
    if (mode == kModeResetKDA)
    {
        if (auto* layout = Get<pf::SceneNode>("KDALayout"))
            layout->setVisible(true);
        if (auto* desc = Get<pf::Label>("DescLabel"))
            desc->setString(ReferenceManager::Language.GetString(kDescText));
    }
}

// The pick is cleared before RefreshHeroIcon, which may set a new one. Since kNoHero is also the
// number of a real hero, m_bHasPick is what tells whether there is a pick.
void UISelectHeroPackage::Refresh()
{
    m_byPickedHero = kNoHero;
    m_bHasPick = false;
    RefreshHeroIcon();
    refreshPriceLabel();
}

void UISelectHeroPackage::RefreshHeroIcon()
{
    auto* list = Get<pf::ListView>("HeroListView");
    if (!list || !Cloud::MapData::GetTownScene())
        return;
    // GetHeroCell finds a cell by its row's index, so the old rows must go before new ones are
    // appended.
    list->removeAllItems();

    // The lookup answers 27 both for none and for hero 27 itself: 27's own counts tell them apart.
    const std::uint8_t first = static_cast<std::uint8_t>(UtilChar::IsValidResetKdaCharacter());
    // An answer of 4 is enough by itself. An answer of 27 counts only if hero 27 is usable and has
    // kills or assists.
    const bool found =
        first != kNoHero || (UtilChar::IsUsableCharacter(kNoHero) && HasKillsOrAssists(kNoHero));
    if (auto* icon = Get<pf::SceneNode>("CharIcon"))
        icon->setVisible(found);
    if (auto* label = Get<pf::SceneNode>("KDALabel"))
        label->setVisible(found);
    if (found)
    {
        // Both members are set first because refreshKDA reads the picked hero from them.
        m_byPickedHero = first;
        m_bHasPick = true;
        refreshKDA();
    }

    pf::Panel* row = nullptr;
    for (int hero = 1; hero <= kHeroCount; ++hero)
    {
        // The column, 0 to 4. Hero 1 gives 0, so a row exists before the first cell is added; hero
        // 7 gives 1, the second cell of the second row.
        const int i = (hero - 1) % kPerRow;
        if (i == 0)
        {
            row = pf::Panel::create();
            row->setContentSize(hero == 1 ? pf::Extent2(372, 72) : pf::Extent2(360, 72));
            row->setPosition(pf::Float2(3, row->getPosition().y));
            list->pushBackCustomItem(row);
        }
        pf::Button* cell = UtilGUI::GenerateDownScaleButton();
        cell->setContentSize(pf::Extent2(72, 72));
        cell->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        // Cells of 72 stand 75 apart, which leaves a gap of 3: the first two centres are at x 43
        // and 118.
        cell->setPosition(pf::Float2(36.0f + 75.0f * static_cast<float>(i) + 7.0f, 36.0f));
        // The tag carries the hero number, which OnTouchHeroCell and GetHeroCell rely on.
        cell->setTag(hero);
        cell->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                    { OnTouchHeroCell(sender, type); });
        if (pf::NineSliceImage* back = pf::NineSliceImage::create(kAtlas6, kCellBack))
        {
            back->setContentSize(pf::Extent2(72, 72));
            back->setAnchorPoint(pf::Float2(0.5f, 0.5f));
            back->setPosition(pf::Float2(36, 36));
            cell->addChild(back);
        }
        if (pf::ImageNode* icon = pf::ImageNode::create(
                "basic5_a8.pvr.ccz", UtilGUI::GetNormalCharIconRect(static_cast<std::uint8_t>(hero))))
        {
            icon->setScale(0.8f);
            icon->setPosition(pf::Float2(36, 36));
            cell->addChild(icon);
        }
        pf::ImageNode* cover = pf::ImageNode::create(kAtlas6, kCover);
        // An empty image stands in if the atlas part cannot be made, so the calls below and a
        // search by kCoverTag still have a node.
        if (!cover)
            cover = pf::ImageNode::create();
        cover->setScale(0.3f);
        cover->setAnchorPoint(pf::Float2(0.5f, 0.0f));
        cover->setPosition(pf::Float2(72.0f - 8.0f, 2.0f));
        cover->setTag(kCoverTag);
        // The same condition shows the cover and turns off touch, so a covered hero cannot be
        // picked by touching its cell.
        const bool covered = !HasKillsOrAssists(static_cast<std::uint8_t>(hero)) ||
                             !UtilChar::IsUsableCharacter(static_cast<std::uint8_t>(hero));
        cover->setVisible(covered);
        cell->addChild(cover, 5);
        cell->setTouchEnabled(!covered);
        row->addChild(cell);
    }
}

// Hero 5 is in row 0 and hero 6 in row 1, as (hero - 1) / 5 gives. The result is null as well
// while the list has not been filled.
pf::Button* UISelectHeroPackage::GetHeroCell(std::uint8_t hero) const
{
    auto* list = Get<pf::ListView>("HeroListView");
    if (!list || hero < 1 || hero > kHeroCount)
        return nullptr;
    pf::SceneNode* row = list->getItem((hero - 1) / kPerRow);
    return row ? dynamic_cast<pf::Button*>(row->getChildByTag(hero)) : nullptr;
}

// Acts when the finger lifts on the cell. The selected state is cleared on the whole grid, and the
// pick then moves to the sender's hero.
void UISelectHeroPackage::OnTouchHeroCell(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended || !sender)
        return;
    for (int hero = 1; hero <= kHeroCount; ++hero)
        if (pf::Button* cell = GetHeroCell(static_cast<std::uint8_t>(hero)))
            cell->setSelected(false);
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    m_byPickedHero = static_cast<std::uint8_t>(sender->getTag());
    m_bHasPick = true;
    refreshKDA();
}

void UISelectHeroPackage::refreshKDA()
{
    if (m_byPickedHero < 1 || m_byPickedHero > kHeroCount)
        return;
    if (auto* icon = Get<pf::ImageNode>("CharIcon"))
        icon->setTextureRect(UtilGUI::GetNormalCharIconRect(m_byPickedHero));
    const GameRecord& r = Record(m_byPickedHero);
    // Both counts become double before the addition, so the sum cannot overflow an integer.
    const double sum = static_cast<double>(r.uStatistic[0]) + static_cast<double>(r.uStatistic[2]);
    // With no deaths the sum itself is the ratio, which avoids a division by zero. 10 kills, 4
    // deaths and 5 assists show 3.75; without the deaths they show 15.00.
    const double ratio = r.uStatistic[1] == 0 ? sum : sum / static_cast<double>(r.uStatistic[1]);
    if (auto* label = Get<pf::Label>("KDALabel"))
    {
        char text[48];
        std::snprintf(text, sizeof text, "%.02f", ratio);
        label->setString(text);
    }
}

void UISelectHeroPackage::refreshPriceLabel()
{
    if (m_byMode != kModeResetKDA)
        return;
    auto* price = Get<pf::Label>("PriceLabel");
    if (!price)
        return;
    const StShopDiaData* product = ResetProduct();
    // The text stays empty without a product, so no old price remains on the label.
    char text[32] = "";
    if (product)
        std::snprintf(text, sizeof text, "%d", product->m_nPrice);
    price->setString(text);
    if (auto* dia = Get<pf::SceneNode>("DiaIcon"))
        dia->setVisible(true);
    if (auto* buy = Get<pf::SceneNode>("BuyButton"))
    {
        const pf::Rect2 box = buy->getBoundingBox();
        price->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        // Centres the price on the button, then shifts it 30 right and 3 up: a box at (100, 20) of
        // 120 x 40 puts it at (190, 43).
        price->setPosition(pf::Float2(box.origin.x + box.size.width * 0.5f + 30.0f,
                                      box.origin.y + box.size.height * 0.5f + 3.0f));
    }
}

void UISelectHeroPackage::onClickedBuyButton()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town || MessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    const std::uint8_t hero = m_byPickedHero;
    // The flag is needed beside the range test, because the value for no hero, 27, lies within 1
    // to 27.
    if (!m_bHasPick || hero < 1 || hero > kHeroCount || !UtilChar::IsUsableCharacter(hero))
        return;
    const GameRecord& r = Record(hero);
    if (r.uStatistic[0] == 0 && r.uStatistic[1] == 0 && r.uStatistic[2] == 0)
        return;
    // Without the product there is no price to pay: nothing is sold.
    const StShopDiaData* product = ResetProduct();
    if (!product)
        return;
    // The price is read as unsigned and compared in 64 bits. A table value of -1 thus becomes
    // 4294967295, not a negative price that an empty balance would cover.
    const long long price = static_cast<std::uint32_t>(product->m_nPrice);
    if (static_cast<long long>(Common::GetMyClientData()->iDia) < price)
    {
        town->SetMessageOn("", 4, true, true, false);
        return;
    }
    // Just the request is sent here; neither the diamonds nor the record is changed locally. The
    // popup closes before the loading popup comes up.
    SystemPacketSend::BuyResetKillDeathRatio(hero);
    Hide();
    town->ShowLoadingPopup();
}

// Closes through the mediator by tag, so it needs both the town scene and its mediator; without
// them the touch does nothing, not even the sound.
void UISelectHeroPackage::onClickedCloseButton()
{
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
        return;
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    TownScene::mediator->Hide(Tag::UISelectHeroPackage);
}
