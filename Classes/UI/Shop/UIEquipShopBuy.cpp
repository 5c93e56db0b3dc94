// The equipment shop's purchases and equipping: the buy, equip, option, reset and plus buttons,
// the confirmations they open, and the server's purchase and option replies.
#include "UI/Shop/UIEquipShop.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Preview/PreviewEquipItem.h"
#include "UI/Shop/EquipItemWidget.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <string>

namespace
{
using Tag = UITag::Town;
using TouchType = pf::Widget::TouchEventType;

constexpr std::uint8_t kGrenadeTab = 5;
// Values of the currency field in the item and option rows. The first four are paid from a balance
// the client holds; pass and package items are not bought in this window, and OnBuyButton sends
// the player to another one for them.
constexpr std::uint8_t kCurrencyGold = 0;
constexpr std::uint8_t kCurrencyDia = 1;
constexpr std::uint8_t kCurrencyEvent = 3;
constexpr std::uint8_t kCurrencyStar = 4;
constexpr std::uint8_t kCurrencyPass = 5;
constexpr std::uint8_t kCurrencyPackage = 6;
constexpr std::uint8_t kSaleKindEvent = 2;
constexpr int kGrenadeLimit = 999;
constexpr int kLastShopHero = 27;

constexpr int kTextShortDia = 229;
constexpr int kTextShortGold = 231;
constexpr int kTextShortEvent = 507;
constexpr int kTextShortStar = 333;
constexpr int kTextNoClan = 331;
constexpr int kTextClanLocked = 334;
constexpr int kTextNoMedal = 332;
// The language row that the class package error popup formats with its own limit of 999; a change
// to its placeholder affects both.
constexpr int kTextLimit = 12;
constexpr int kTextOptionBought = 517;

const pf::Rect2 kStarPicture(390, 680, 130, 130);
const pf::Rect2 kLimitPicture(0, 0, 200, 200);
constexpr const char* kFigureFont = "fonts/ArchivoBlack-Regular.ttf";

using ShopWindow::SelectedHero;

// Gives the live record, not a copy: OnEquipButton writes the worn number through this pointer. It
// can be null, and the callers here test for that.
GameRecord* SelectedRecord()
{
    return ShopWindow::HeroRecord(SelectedHero());
}

using ShopWindow::HasTown;
using ShopWindow::MessageOn;

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

void ShowLoading()
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->ShowLoadingPopup();
}

std::string Text(int id)
{
    return ReferenceManager::Language.GetString(id);
}

// Without a town nothing is shown and the callback is dropped. A null picture gives a plain text
// alert.
void ShowAlert(pf::SceneNode* picture, const std::string& text, std::function<void()> callback = {},
               const char* button = "OK")
{
    if (HasTown())
        TownScene::mediator->ShowAlertPopup(stAlert(picture, nullptr, text, 1, std::move(callback), button));
}

pf::ImageNode* Picture(const char* file, const pf::Rect2& rect, float scale)
{
    pf::ImageNode* picture = pf::ImageNode::create(file, rect);
    if (picture != nullptr)
        picture->setScale(scale);
    return picture;
}

// An alert whose "BUY" opens the cash shop on the tab.
void ShowBuyAlert(int text, ChargeIndex tab)
{
    // The callback runs when the player presses the button, possibly much later, so it asks for
    // the town again instead of relying on the check made when the alert opened.
    ShowAlert(
        nullptr, Text(text),
        [tab]
        {
            if (HasTown())
                TownScene::mediator->ShowCashShop(tab);
        },
        "BUY");
}

// An unknown currency counts as 0, which looks like an empty purse. Spendable has to be asked
// first: with a price of 10 in currency 5, the comparison 0 < 10 would report a shortage that
// means nothing.
long long Balance(std::uint8_t currency)
{
    const MyClientData* me = Common::GetMyClientData();
    switch (currency)
    {
    case kCurrencyGold:
        return me->iGold;
    case kCurrencyDia:
        return me->iDia;
    case kCurrencyEvent:
        return me->iThirdMoney;
    case kCurrencyStar:
        return static_cast<long long>(me->iLeaguePointEarn) - me->iLeaguePointSpend;
    default:
        return 0;
    }
}

bool Spendable(std::uint8_t currency)
{
    return currency == kCurrencyGold || currency == kCurrencyDia || currency == kCurrencyEvent ||
           currency == kCurrencyStar;
}

// Returns a reference into the record, so assigning to it changes what the hero wears. Call it
// only after IsEquipTab has passed: for other tabs CostumeSlot may be negative and would index
// outside btCostume.
unsigned char& WornSlot(GameRecord& record, std::uint8_t tab)
{
    switch (tab)
    {
    case 0:
        return record.btWeapon1;
    case 1:
        return record.btWeapon2;
    case kGrenadeTab:
        return record.btThrow;
    default:
        return record.btCostume[UtilItem::CostumeSlot(tab)];
    }
}

bool IsEquipTab(std::uint8_t tab)
{
    return tab == 0 || tab == 1 || tab == kGrenadeTab || UtilItem::CostumeSlot(tab) >= 0;
}

const StItemOptionData* OptionOf(const StItemData* item)
{
    return item != nullptr ? ReferenceManager::Item.ItemOptions().GetData(item->m_nKey) : nullptr;
}

// No value other than the one held can be drawn.
bool NoOtherOption(const StItemOptionData& option, unsigned char held)
{
    // With one value, a hero holding 0 can still draw 1, but a hero holding 1 can draw nothing
    // new. From two values up there is always another one. OnOptionConfirm depends on this for its
    // loop to end.
    return option.m_byOptionCount == 0 || (option.m_byOptionCount == 1 && held == 1);
}

// Answers 0 both for a tab without a costume slot and for a missing record. Drawn values start at
// 1, so 0 never equals one of them.
unsigned char HeldOption(std::uint8_t tab)
{
    const GameRecord* record = SelectedRecord();
    const int slot = UtilItem::CostumeSlot(tab);
    return record != nullptr && slot >= 0 ? record->btCostumeOption[slot] : 0;
}

void PlayCashBuy()
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("cash_buy.ogg", false, 1.0f, 0.0f, 1.0f);
}
} // namespace

bool UIEquipShop::ShowShortMoneyAlert(std::uint8_t currency) const
{
    switch (currency)
    {
    case kCurrencyGold:
        ShowBuyAlert(kTextShortGold, CHARGE_INDEX_GOLD);
        return true;
    case kCurrencyDia:
        ShowBuyAlert(kTextShortDia, CHARGE_INDEX_DIA);
        return true;
    // A shortage of event currency leads to the diamond tab of the cash shop, not to one of its
    // own.
    case kCurrencyEvent:
        ShowBuyAlert(kTextShortEvent, CHARGE_INDEX_DIA);
        return true;
    // This alert has just the OK button and no callback, so it does not lead to the cash shop.
    case kCurrencyStar:
        ShowAlert(Picture("ui6_a8.pvr.ccz", kStarPicture, 0.5f), Text(kTextShortStar));
        return true;
    default:
        return false;
    }
}

// ---- Buying ----

void UIEquipShop::OnBuyButton(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    // The checks run from quiet to loud: up to the popup sound a tap that cannot lead to a
    // purchase is ignored, after it the player gets an alert that says why. The item is held in a
    // local, which stays valid across the Hide below.
    const StItemData* item = m_pSelectedItem;
    if (MessageOn() || m_bySelectedNumber == 0 || item == nullptr)
        return;
    if (item->m_byCurrency == kCurrencyPackage || item->m_byCurrency == kCurrencyPass)
    {
        Sound("check01.ogg");
        Hide();
        if (HasTown())
            TownScene::mediator->Show(
                item->m_byCurrency == kCurrencyPackage ? Tag::UIClassPackage : Tag::UISarTorPass, true);
        return;
    }
    const bool grenadeTab = m_byCurrentTab == kGrenadeTab;
    // Without its grenade row the limit cannot be told, so nothing is bought (as the plus button stops).
    if (grenadeTab && (m_byGrenadeUnits == 0 || m_pGrenadeData == nullptr ||
                       m_pGrenadeData->m_nGrenadeNumber != item->m_nItemNumber))
        return;
    // An event item can be bought only while its event is open; outside that time the tap passes
    // without a message.
    if (item->m_bySaleKind == kSaleKindEvent &&
        !EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(item->m_byEvent)))
        return;
    // A null sender passes, so code may call this without a button; a button that the panel has
    // hidden may not buy.
    if (sender != nullptr && !sender->isVisible())
        return;
    Sound("popup01.ogg");

    const std::uint8_t clan = CanBuyClanItem(item);
    if (clan == 1 || clan == 2)
    {
        ShowAlert(nullptr, Text(clan == 1 ? kTextNoClan : kTextClanLocked));
        return;
    }
    if (!UtilItem::HaveStarLeagueMadal(*item, *Common::GetMyClientData()))
    {
        // Only an item with a league row has a medal to picture; without one the alert shows the
        // text alone.
        const StLeagueCostumeData* league = ReferenceManager::Item.LeagueCostumes().GetData(item->m_nKey);
        pf::ImageNode* medal = nullptr;
        if (league != nullptr)
            medal = Picture(EquipItemWidget::kMedalAtlas, EquipItemWidget::MedalRect(*league), 0.5f);
        ShowAlert(medal, Text(kTextNoMedal));
        return;
    }
    // Grenades are priced for the chosen number of units, other items are passed on as 0. A
    // negative price is cut to 0 before the cast, because -1 as an unsigned value would read as
    // 4294967295.
    const int grenadePrice = grenadeTab ? UtilItem::ShopPrice(item, m_byGrenadeUnits) : 0;
    if (UtilItem::CheckNeedCharge(item, grenadePrice < 0 ? 0u : static_cast<unsigned>(grenadePrice)))
    {
        ShowShortMoneyAlert(item->m_byCurrency);
        return;
    }
    if (!HasTown())
        return;
    auto confirm = [this](pf::SceneNode*) { OnBuyConfirm(); };
    if (!grenadeTab)
    {
        TownScene::mediator->ShowBuyCheckPopup(eBuyCheckType::Item, m_byCurrentTab, m_bySelectedNumber,
                                               confirm);
        return;
    }
    const GameRecord* record = SelectedRecord();
    const int held = record != nullptr ? UtilItem::GetGrenadeCount(*record, m_bySelectedNumber) : 0;
    // The limit counts single grenades, not units. With 10 grenades to a unit, 3 units and 969
    // held make exactly 999 and pass; with 970 held the sum is 1000 and the alert below appears.
    // The bytes are widened to int, so the product does not wrap at 256.
    if (int{m_byGrenadeUnits} * m_pGrenadeData->m_byPerItemCount + held <= kGrenadeLimit)
    {
        TownScene::mediator->ShowBuyCheckPopup(eBuyCheckType::ItemStack, m_bySelectedNumber, m_byGrenadeUnits,
                                               confirm);
        return;
    }
    ShowAlert(Picture("ui13_a8.pvr.ccz", kLimitPicture, 0.4f),
              UtilLanguage::Format(Text(kTextLimit), kGrenadeLimit));
}

void UIEquipShop::OnBuyConfirm()
{
    // Runs later than OnBuyButton and reads the selection as it stands now, hence the new test for
    // 0. No money is taken here: the wallet changes when OnBuyItemRecvedFromServer handles the
    // reply.
    if (m_bySelectedNumber == 0)
        return;
    SystemPacketSend::BuyItem(SelectedHero(), m_byCurrentTab, m_bySelectedNumber, m_byGrenadeUnits);
    ShowLoading();
}

// ---- Equipping ----

void UIEquipShop::OnEquipButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    // Serves the equip button as well as a finished purchase, which calls it without a tap of its
    // own. The record must exist and the tab must have a slot before WornSlot is used further
    // down.
    const StItemData* item = m_pSelectedItem;
    GameRecord* record = SelectedRecord();
    if (MessageOn() || m_bySelectedNumber == 0 || item == nullptr || record == nullptr ||
        !IsEquipTab(m_byCurrentTab))
        return;
    const std::uint8_t clan = CanBuyClanItem(item);
    if (clan == 1 || clan == 2)
    {
        Sound("popup01.ogg");
        ShowAlert(nullptr, Text(clan == 1 ? kTextNoClan : kTextClanLocked));
        return;
    }
    Sound("check01.ogg");
    // Grenade number 1 may be put on without a count; any other needs at least one in stock.
    if (m_byCurrentTab == kGrenadeTab && m_bySelectedNumber != 1 &&
        UtilItem::GetGrenadeCount(*record, m_bySelectedNumber) == 0)
        return;

    // A costume part that is already worn is taken off: its number becomes 0, which empties the
    // slot here and in the packet. Weapons and grenades are not toggled, so choosing a worn one
    // again just sets the same number.
    std::uint8_t number = m_bySelectedNumber;
    if (ReferenceManager::Item.IsCostumeItem(item) && UtilItem::CheckEquipItem(item, *record))
        number = 0;
    // The record changes at once, without waiting for a reply, and the panel refresh at the end
    // reads the new state from it.
    WornSlot(*record, m_byCurrentTab) = number;
    // Only costume tabs set the flag that Hide passes to the closing step; weapons and grenades
    // are covered by the Equip packet alone.
    if (UtilItem::CostumeSlot(m_byCurrentTab) >= 0)
        m_bChangeChar = true;

    if (m_Preview.GetModel() != nullptr)
    {
        if (number == 0)
            m_Preview.GetModel()->UnEquip(PreviewCharacter::ConvertToPart(item->m_byItemType));
        else
            m_Preview.GetModel()->Equip(item);
    }
    // The mark goes to the item's cell even when the part has just been taken off.
    m_pEquippedItem = item;
    SystemPacketSend::Equip(SelectedHero(), m_byCurrentTab, number);
    Common::GetMyClientData()->btEquipChanged = 1;
    ResetInvenStat();
}

// ---- Random options ----

void UIEquipShop::OnOptionChangeButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    Sound("popup01.ogg");
    const StItemOptionData* option = OptionOf(m_pSelectedItem);
    if (option == nullptr)
        return;
    // Stops before the price check, so a player is never sent to buy currency for a draw that
    // could not change anything.
    if (NoOtherOption(*option, HeldOption(m_byCurrentTab)))
        return;
    if (Spendable(option->m_byCurrency) && Balance(option->m_byCurrency) < option->m_nPrice)
    {
        ShowShortMoneyAlert(option->m_byCurrency);
        return;
    }
    if (HasTown())
        TownScene::mediator->ShowBuyCheckPopup(eBuyCheckType::ItemOption, m_byCurrentTab, m_bySelectedNumber,
                                               [this](pf::SceneNode*) { OnOptionConfirm(); });
}

void UIEquipShop::OnOptionConfirm()
{
    if (m_bySelectedNumber == 0)
        return;
    // Looked up and tested again because the confirmation popup was open in between. Without the
    // second test the loop below would never end for an option with one value that is already
    // held.
    const StItemOptionData* option = OptionOf(m_pSelectedItem);
    const unsigned char held = HeldOption(m_byCurrentTab);
    if (option == nullptr || NoOtherOption(*option, held))
        return;
    // Draws until the value differs from the held one: with three values and 2 held, the result is
    // 1 or 3 with equal chance. The client picks the value and sends it with the request.
    std::uint8_t value = 0;
    do
        value = static_cast<std::uint8_t>(pf::Random::Get().UniformInt(1, option->m_byOptionCount));
    while (value == held);
    // Parts are counted from tab 2, so tab 3 goes out as part 1; OnBuyOptionRecvedFromServer adds
    // the 2 back.
    SystemPacketSend::BuyRandomOption(SelectedHero(), static_cast<unsigned char>(m_byCurrentTab - 2),
                                      m_bySelectedNumber, value);
    m_bChangeChar = true;
    ShowLoading();
}

// ---- Reset and plus buttons ----

void UIEquipShop::OnResetCostumeButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    Sound("check01.ogg");
    if (m_pSelectedItem == nullptr)
        return;
    // Kept because GetEquipItemData overwrites the number with the worn one. The list scrolls back
    // in either case, but the panel and the preview are redone only if the selection moved or
    // nothing is worn.
    const std::uint8_t before = m_bySelectedNumber;
    GetEquipItemData();
    RefreshListScroll();
    if (m_pSelectedItem == nullptr || m_bySelectedNumber != before)
    {
        ResetInvenStat();
        UpdateChar(SelectedHero());
    }
}

void UIEquipShop::OnPlusButtonTouch(pf::SceneNode*, TouchType type, ChargeIndex tab)
{
    if (type != TouchType::Ended || !HasTown())
        return;
    // The town was checked first, so the shop does not close without the cash shop taking its
    // place.
    Hide();
    Sound("check01.ogg");
    TownScene::mediator->ShowCashShop(tab);
}

// ---- Server replies ----

void UIEquipShop::FloatSpentFigure(int amount, std::uint8_t currency)
{
    pf::Label* figure =
        pf::Label::createWithTTF(std::to_string(amount), kFigureFont, 16.0f, pf::Extent2::ZERO,
                                 pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    if (figure == nullptr)
        return;
    figure->setTextColor(pf::Rgba8::WHITE);
    figure->enableOutline(pf::Rgba8(pf::Rgb8::TORMO, 255), 2);
    figure->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    addChild(figure);
    const char* from = currency == kCurrencyGold                                 ? "GoldLabel"
                       : currency == kCurrencyDia                                ? "DiaLabel"
                       : currency == kCurrencyEvent || currency == kCurrencyStar ? "EventLabel"
                                                                                 : nullptr;
    // The figure is a child of the shop while the label sits deeper in the layout, so the label's
    // place is carried through world coordinates into the shop's own. A currency without a label
    // leaves the figure at its default position.
    if (from != nullptr)
        if (const auto* label = Get<pf::SceneNode>(from))
            figure->setPosition(convertToNodeSpace(label->convertToWorldSpaceAR(pf::Float2::ZERO)));
    // The figure climbs 100 units in one second and then removes itself, so no pointer to it is
    // kept.
    figure->runAction(
        pf::Sequence::create({pf::MoveBy::create(1.0f, pf::Float2(0.0f, 100.0f)), pf::RemoveSelf::create()}));
}

void UIEquipShop::OnBuyItemRecvedFromServer(std::uint8_t hero, std::uint8_t type, std::uint8_t number,
                                            std::uint8_t count, bool flag)
{
    // The inventory comes first: if the item cannot be added, no money is taken and nothing on
    // screen changes. It must also precede the equipping below, since OnEquipButton turns down a
    // grenade whose count is still 0.
    if (!Common::MyClient::AddItemToInventory(hero, int{number}, type, int{count}))
        return;
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, type);
    if (item == nullptr)
        return;
    // What the confirmation showed is what is spent.
    const int amount = type == kGrenadeTab ? UtilItem::ShopPrice(item, count) : UtilItem::ShopPrice(item);
    FloatSpentFigure(amount, item->m_byCurrency);
    const std::uint8_t currency = item->m_byCurrency;
    // The flag means the server did not charge gold or diamonds; event currency and stars always go.
    if (((currency == kCurrencyGold || currency == kCurrencyDia) && !flag) || currency == kCurrencyEvent ||
        currency == kCurrencyStar)
        Common::MyClient::SpendMoney(currency, amount);
    PlayCashBuy();

    // Follows SpendMoney so that the labels show the balance after the purchase.
    RefreshUserWallet();
    ResetInvenAllItemSlot();
    ResetInvenStat();
    RefreshListScroll();

    // A grant of another item than the one on show (a reward, say) must not put that one on.
    if (hero == SelectedHero() && type == m_byCurrentTab && number == m_bySelectedNumber)
        OnEquipButton(Get<pf::SceneNode>("ItemBuyButton"), TouchType::Ended);

    // The thanks animation is an extra: a missing model, clip or action skips it and the reply is
    // handled to the end.
    if (m_Preview.GetModel() != nullptr)
        if (pf::Clip3D* thanks = Cloud::CharData::GetLobbyThanksAnimation())
            if (Animate3DExtends* action = Animate3DExtends::create(thanks))
                m_Preview.GetModel()->OnceAnimation(action);

    if (HasTown())
    {
        // The icon name is a fixed array that may be filled to its last byte without a terminator,
        // so its length is bounded by the array's size.
        const std::string texture(item->m_szIconTexture,
                                  strnlen(item->m_szIconTexture, sizeof item->m_szIconTexture));
        // The picture is handed over before the call that shows the notice, because that call
        // carries just zeros and an empty list.
        TownScene::mediator->SetCustomRewardData(texture, UtilItem::GetItemSpriteRect(*item), std::string());
        TownScene::mediator->ShowRewardNotify(0, 0, 0, 0, {});
    }
}

void UIEquipShop::OnBuyOptionRecvedFromServer(std::uint8_t hero, std::uint8_t part, std::uint8_t number,
                                              std::uint8_t value)
{
    // Heroes count from 1 and records from 0, so hero 27 is at index 26. The range is tested
    // first, which keeps hero 0 from reading index -1, and the record must carry the same hero.
    if (hero < 1 || hero > kLastShopHero || Common::GetMyClientData()->stRecord[hero - 1].btChar != hero)
        return;
    Sound("popup01.ogg");
    // Undoes the shift made when sending: part 1 is item type 3 again. The new value is applied to
    // the model only if it wears something on that part.
    const auto type = static_cast<unsigned char>(part + 2);
    if (m_Preview.GetModel() != nullptr)
        if (PreviewEquipItem* model =
                m_Preview.GetModel()->GetEquipped(PreviewCharacter::ConvertToPart(type)))
            UtilCharSprite::CheckItemRandomNum(model, type, number, value);
    const StItemOptionData* option = OptionOf(m_pSelectedItem);
    if (option == nullptr)
        return;
    // The option is paid for now, on the reply; OnOptionConfirm left the wallet alone. Without an
    // option row there is no price, and the method has already returned.
    FloatSpentFigure(option->m_nPrice, option->m_byCurrency);
    Common::MyClient::SpendMoney(option->m_byCurrency, option->m_nPrice);
    PlayCashBuy();
    RefreshUserWallet();
    ShowAlert(nullptr, Text(kTextOptionBought));
}
