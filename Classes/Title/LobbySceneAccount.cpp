// Account updates the server pushes while the player is signed in: item options, party, toy state,
// server tables, season pass and missions.
#include "Title/LobbyScene.h"
#include "Title/LobbySceneTown.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "Town/TownScene.h"
#include "Town/TownToyObject.h"
#include "UI/Events/UISarTorPass.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Model3D.h"

#include <cstring>

namespace
{
using Tag = UITag::Town;

// Opcodes that HandleAccountPacket routes to the Recv methods below. They are wire values, so they
// have to match what the server sends. The four party numbers share one handler.
constexpr std::uint8_t kOpItemOption = 67;
constexpr std::uint8_t kOpPartyBreak = 81;
constexpr std::uint8_t kOpToyState = 142;
constexpr std::uint8_t kOpSeasonPass = 196;
constexpr std::uint8_t kOpMission = 197;
constexpr std::uint8_t kOpGameTables = 200;
constexpr std::uint8_t kOpPartyLeave = 249;
constexpr std::uint8_t kOpPartyReset = 250;
constexpr std::uint8_t kOpPartyJoin = 251;

// Hero numbers start at 1 while the per-hero arrays start at 0, so hero 28 lives at index 27 and 0
// means no hero.
constexpr unsigned char kLastHero = 28;
// GiveHero passes heroes up to this number to Cloud::GUIData as the selected character, so hero 28
// is skipped there.
constexpr unsigned char kLastGuiHero = 27;
constexpr std::uint8_t kCostumeParts = 5;
// Item types of the costume part indexes 0-4.
constexpr std::uint8_t kCostumeItemTypes[kCostumeParts] = {2, 3, 4, 6, 7};
// Highest btHeroState index RecvToyState writes; the index comes straight from the packet, so it
// needs this bound.
constexpr std::uint8_t kLastToyIndex = 28;
// The local player's model carries its toy as this child.
constexpr int kTagModelToy = 2006;
constexpr int kToyLockKind = 3;
// Highest pass type accepted from a packet. The check also keeps the purchase bit shift in
// RecvPassBought small.
constexpr std::uint8_t kLastPassType = PASS_TYPE_HERO;
constexpr std::int32_t kRewardItemType5 = PASS_REWARD_ITEM_TYPE5;
constexpr std::int32_t kRewardGold = PASS_REWARD_GOLD;
constexpr std::int32_t kRewardDia = PASS_REWARD_DIA;
constexpr std::int32_t kRewardSpray = PASS_REWARD_SPRAY;
constexpr std::int32_t kRewardEmoticon = PASS_REWARD_EMOTICON;
constexpr std::int32_t kRewardMotion = PASS_REWARD_MOTION;
// A mission result of this kind carries a number of clears instead of a reward.
constexpr std::uint8_t kMissionClears = 100;
// Clears added to the pass for one successful level purchase.
constexpr int kLevelClears = 4;
constexpr int kTextPassBought = 516;
// Reward kinds of the notice's amount picture.
constexpr std::uint8_t kNoticeGold = 6;
constexpr std::uint8_t kNoticeDia = 1;

bool IsHero(unsigned int hero)
{
    // Callers index arrays with hero - 1, so 0 has to fail here as well as numbers above the last
    // hero.
    return hero >= 1 && hero <= kLastHero;
}

using LobbyTown::NotifyTown;
using LobbyTown::ShowTownAlert;
using LobbyTown::Town;

void PlayPopupSound()
{
    GameSoundMgr::s_inst.Play2D("popup01.ogg", 1.0f, false, 1.0f, 0.0f);
}

// Shows the reward notice with a custom picture.
void ShowRewardPicture(const std::string& file, const pf::Rect2& rect)
{
    // The picture has to be set before the notice opens, since the notice call itself passes only
    // zeros. The mediator is used unchecked, so callers make sure the town is up first.
    TownScene::mediator->SetCustomRewardData(file, rect, "");
    TownScene::mediator->ShowRewardNotify(0, 0, 0, 0, {});
}

// Sets both earned totals, then tells the pass window which of them grew.
void TakeEarnedTotals(std::int32_t dia, std::int32_t gold, bool notices)
{
    MyClientData& me = *Common::GetMyClientData();
    // Growth is taken before the stored totals are overwritten, and in 64 bits so the subtraction
    // cannot overflow. With 500 stored and 530 received the growth is 30; receiving 530 again
    // gives 0 and no notice.
    const std::int64_t diaGrowth = static_cast<std::int64_t>(dia) - me.iDiaEarn;
    const std::int64_t goldGrowth = static_cast<std::int64_t>(gold) - me.iGoldEarn;
    me.iDiaEarn = dia;
    me.iGoldEarn = gold;
    Common::MyClient::UpdateMoney();
    // The totals and the money display are already updated here, so leaving the town or passing
    // notices as false skips just the notices and their events.
    if (!notices || !Town())
        return;
    if (goldGrowth > 0)
    {
        TownScene::mediator->ShowRewardNotify(0, kNoticeGold, static_cast<std::uint32_t>(goldGrowth), 0, {});
        NotifyTown(PassUIEvent::PassGoldChanged, {pf::Variant(false)});
    }
    if (diaGrowth > 0)
    {
        TownScene::mediator->ShowRewardNotify(0, kNoticeDia, static_cast<std::uint32_t>(diaGrowth), 0, {});
        NotifyTown(PassUIEvent::PassDiamondsChanged, {pf::Variant(false)});
    }
}

// The hero a claim of that pass was made for: the hero track's own hero, else the current hero.
std::uint8_t PassRewardHero(std::uint8_t passType)
{
    // The hero track keeps its hero number in the low byte of usSeason; RecvPassBought reads it
    // the same way when it hands out the hero.
    if (passType == PASS_TYPE_HERO)
        return static_cast<std::uint8_t>(PassMgr::GetInstance()->GetSeasonData(PASS_TYPE_HERO).usSeason &
                                         0xFF);
    return Common::GetMyClientData()->btCurrentChar;
}

// A pass reward to equip: the pass window's equip logic on the hero it was claimed for, then its
// refresh.
void EquipPassReward(std::uint8_t passType, std::uint8_t rewardType, std::uint32_t item, std::uint32_t value)
{
    if (!Town())
        return;
    // The equip step needs an existing pass window and is skipped without one, while the refresh
    // request below goes out either way.
    if (auto* pass = TownScene::mediator->GetValidUI<UISarTorPass>(Tag::UISarTorPass))
        pass->OnGetItemReceiveServer(PassRewardHero(passType), rewardType, static_cast<int>(item),
                                     static_cast<int>(value));
    TownScene::mediator->Refresh(Tag::UISarTorPass);
}

// The default record of a hero the player gets from the hero pass.
void GiveHero(unsigned char hero)
{
    // The hero must already have passed IsHero, because hero - 1 indexes the records unchecked.
    MyClientData& me = *Common::GetMyClientData();
    GameRecord& record = me.stRecord[hero - 1];
    // A zero btChar marks a record not yet in use. A hero that already has one keeps its loadout
    // and is not counted a second time.
    if (record.btChar == 0)
    {
        record = GameRecord{};
        record.btChar = hero;
        record.bBuy = 1;
        UtilChar::SetDefaultLoadout(record);
        ++me.btCharCount;
    }
    // The given hero becomes the current one even when its record existed before.
    me.btCurrentChar = hero;
    if (hero <= kLastGuiHero)
        Cloud::GUIData::SetSelectedCharacterIndex(hero);
    // This has to follow the default loadout, because the costume bytes sent are read from the
    // record just filled.
    SystemPacketSend::ReserveChangeCostume(hero, record.btCharByte, record.btCostume);
}

// One option value of a hero's costume item: the hero's option map, and the equipped item's value when
// the hero is the selected one and the item is what that part wears. True in that last case.
bool StoreOption(unsigned char hero, std::uint8_t part, std::uint8_t item, std::uint8_t value)
{
    // Expects a hero that passed IsHero and a part from 0 to 4. The option map is written first
    // and in every case, so an option for an unworn item is kept too. For hero 3, part 1, item 7,
    // value 2 the map entry [2][1][7] becomes 2; the record changes as well only if hero 3 is
    // current and wears item 7 on part 1.
    MyClientData& me = *Common::GetMyClientData();
    me.mapCostumeOption[hero - 1][part][item] = value;
    GameRecord& record = me.stRecord[hero - 1];
    if (hero != me.btCurrentChar || record.btCostume[part] != item)
        return false;
    record.btCostumeOption[part] = value;
    return true;
}
} // namespace

// The result tells whether the opcode belongs to this group, not whether the body was read
// successfully: a body cut short still returns true. The position goes to the handlers by value,
// so their reading does not move the caller's.
bool LobbyScene::HandleAccountPacket(int tag, const char* data, int length, std::uint8_t opcode, int position)
{
    switch (opcode)
    {
    case kOpItemOption:
        RecvItemOption(data, length, position);
        return true;
    case kOpPartyBreak:
    case kOpPartyReset:
    case kOpPartyLeave:
    case kOpPartyJoin:
        RecvParty(opcode, data, length, position);
        return true;
    case kOpToyState:
        RecvToyState(data, length, position);
        return true;
    case kOpGameTables:
        // The tag is passed on here because this handler answers the server on completion.
        RecvGameTables(tag, data, length, position);
        return true;
    case kOpSeasonPass:
        RecvSeasonPass(data, length, position);
        return true;
    case kOpMission:
        RecvMission(data, length, position);
        return true;
    default:
        return false;
    }
}

// The first byte picks the layout: 1 is the answer to a single option purchase, 2 is a list of
// options for any number of heroes. Other values are ignored.
void LobbyScene::RecvItemOption(const char* data, int length, int position)
{
    std::uint8_t form = 0;
    // GetDataFromPacket returns true when a value could not be read, and otherwise moves the
    // position past it. The handlers in this file rely on that convention.
    if (GetDataFromPacket(form, data, position, length))
        return;
    if (form == 1)
    {
        // Closed before the rest is read, so a body that ends early or names a wrong hero does not
        // leave the overlay up.
        CloseLoadingOverlay();
        std::uint8_t hero = 0, part = 0, item = 0, value = 0;
        if (GetDataFromPacket(hero, data, position, length) ||
            GetDataFromPacket(part, data, position, length) ||
            GetDataFromPacket(item, data, position, length) ||
            GetDataFromPacket(value, data, position, length))
            return;
        // The part is the item type - 2, as the purchase sent it; the record keeps the five slots.
        const int slot = UtilItem::CostumeSlot(static_cast<unsigned char>(part + 2));
        // The answer is dropped unless the equip shop is on screen, the hero number is valid and
        // the item type has a costume slot. The hero and slot checks must come before StoreOption,
        // which indexes with both.
        if (!Town() || !TownScene::mediator->IsDisplayed(Tag::UIEquipShop) || !IsHero(hero) || slot < 0)
            return;
        // The wire part and the slot can differ: part 4 means item type 6, which kCostumeItemTypes
        // lists at index 3, because type 5 is not a costume part.
        const auto index = static_cast<std::uint8_t>(slot);
        // The player's live object copies the value only when the current hero wears that item.
        if (StoreOption(hero, index, item, value))
            if (UserInfor* mine = UserInfoManager::MyClient)
                mine->btCostumeVariant[index] = value;
        // The event carries the part as the server sent it, not the converted slot, so listeners
        // must not use it as a slot index.
        NotifyTown(EquipUIEvent::EquipOptionBought, {pf::Variant(int{hero}), pf::Variant(int{part}),
                                                     pf::Variant(int{item}), pf::Variant(int{value})});
        return;
    }
    if (form != 2)
        return;
    // Entries run to the end of the body (the hub hands the body length); a pair list cut short
    // keeps the pairs stored before it.
    const int end = length;
    std::uint8_t hero = 0;
    // Each entry is a hero byte followed by five groups, each a count and that many item and value
    // pairs. The bytes 3, 1, 7, 2, 0, 0, 0, 0 give hero 3 option 2 for item 7 on part 0 and
    // nothing for the other four parts. The loop ends normally when no further hero byte is left.
    while (position < end && !GetDataFromPacket(hero, data, position, end))
    {
        // Unlike in the purchase answer, the part here is already the slot index 0-4 and needs no
        // conversion.
        for (std::uint8_t part = 0; part < kCostumeParts; ++part)
        {
            std::uint8_t count = 0;
            if (GetDataFromPacket(count, data, position, end))
                return;
            for (std::uint8_t k = 0; k < count; ++k)
            {
                std::uint8_t item = 0, value = 0;
                if (GetDataFromPacket(item, data, position, end) ||
                    GetDataFromPacket(value, data, position, end))
                    return;
                // An entry of no hero is read past, so the next stays in step.
                if (!IsHero(hero) || !StoreOption(hero, part, item, value))
                    continue;
                // Reached only for an item the current hero is wearing, so the visible model picks
                // up the new value.
                if (UserInfor* mine = UserInfoManager::MyClient)
                    UtilCharSprite::CheckItemRandomNum(mine->pCharModel, kCostumeItemTypes[part], item,
                                                       value);
            }
        }
    }
}

// A reset has no body to read; the other three opcodes start with a user number, whose meaning
// depends on the opcode.
void LobbyScene::RecvParty(std::uint8_t opcode, const char* data, int length, int position)
{
    if (opcode == kOpPartyReset)
    {
        Cloud::GameData::SetPartyMasterUserSequence(0);
        Cloud::GameData::SetPartyInviteUserSequence(0);
        return;
    }
    std::uint32_t user = 0;
    if (GetDataFromPacket(user, data, position, length))
        return;
    if (opcode == kOpPartyBreak)
    {
        // A break names the party's master. One for a different master is ignored, so a late
        // message about another party leaves the current one alone.
        if (user != Cloud::GameData::GetPartyMasterUserSequence())
            return;
        Cloud::GameData::SetPartyMasterUserSequence(0);
        Cloud::GameData::SetPartyInviteUserSequence(0);
        if (TownScene* town = Cloud::MapData::GetTownScene())
            town->PartyOff();
        return;
    }
    // Join and leave act on a member already in the list. A join does not add anyone, and a user
    // not found changes nothing.
    for (PartyMember& member : Common::GetMyClientData()->stParty)
    {
        if (member.uUserSeq != user)
            continue;
        if (opcode == kOpPartyJoin)
        {
            member.btFlag = 1;
            NotifyTown(FriendUIEvent::UpdatePartyList);
        }
        else
        {
            // Leaving resets the slot to its default values instead of moving the later members
            // up, so the other members keep their positions.
            member = PartyMember{};
            NotifyTown(FriendUIEvent::CheckPartyDestroy);
        }
        return;
    }
}

void LobbyScene::RecvToyState(const char* data, int length, int position)
{
    MyClientData& me = *Common::GetMyClientData();
    std::int32_t count = 0;
    if (GetDataFromPacket(count, data, position, length))
        return;
    for (std::int32_t k = 0; k < count; ++k)
    {
        // Both bytes are read before the index is checked, so an index above 28 is skipped without
        // putting the following pairs out of step. A zero or negative count skips the loop and
        // still refreshes the icon below.
        std::uint8_t index = 0, bits = 0;
        if (GetDataFromPacket(index, data, position, length) ||
            GetDataFromPacket(bits, data, position, length))
            return;
        // Byte 0 is the town number the town entry messages write; the server may set it too.
        if (index <= kLastToyIndex)
            me.btHeroState[index] = bits;
    }
    // The states are stored by now; the town and the model are needed only to update the toy's
    // icon.
    if (!Town() || UserInfoManager::MyClient == nullptr || UserInfoManager::MyClient->pCharModel == nullptr)
        return;
    // The cast gives null when the model has no such child or the child is of another type, and
    // the icon is then left alone.
    auto* toy =
        dynamic_cast<TownToyObject*>(UserInfoManager::MyClient->pCharModel->getChildByTag(kTagModelToy));
    if (toy != nullptr)
        toy->LockIcon(kToyLockKind, TownToyObject::IsPogoStickOwned());
}

// The body is a 64-bit hero count, the hero records, a 64-bit weapon count and the weapon records.
// The records are copied in as raw structs, so StCharacterData and StWeaponData must keep the
// server's layout.
void LobbyScene::RecvGameTables(int tag, const char* data, int length, int position)
{
    // Both counts are checked against the body before either table changes.
    const int end = length;
    std::uint64_t heroes = 0, weapons = 0;
    if (GetDataFromPacket(heroes, data, position, end))
        return;
    // Remembers where the hero records start, since the position moves on to the weapons before
    // anything is stored.
    const int heroBlock = position;
    // The fit check has to come before the multiplication below, which casts to int and would give
    // a wrong position for a huge count.
    if (!RecordsFit(heroes, sizeof(StCharacterData), position, end))
    {
        OnError(kErrBlock, kOpGameTables);
        return;
    }
    position += static_cast<int>(heroes * sizeof(StCharacterData));
    if (GetDataFromPacket(weapons, data, position, end))
        return;
    if (!RecordsFit(weapons, sizeof(StWeaponData), position, end))
    {
        OnError(kErrBlock, kOpGameTables);
        return;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    // The size passed is all that remains of the body, weapon block included; the count is what
    // limits the hero records.
    ReferenceManager::Character.Characters().Replace(bytes + heroBlock,
                                                     static_cast<std::size_t>(end - heroBlock), heroes);
    ReferenceManager::Item.Weapons().Replace(bytes + position, static_cast<std::size_t>(end - position),
                                             weapons);
    // Completion is reported after both tables are replaced; each early return above leaves
    // without sending it.
    SystemPacketSend::SendCompleteGameData(tag);
}

// The first byte selects the message: 0 the pass record, 2 a claimed reward, 3 a bought pass, 4 a
// bought level. Other values are ignored.
void LobbyScene::RecvSeasonPass(const char* data, int length, int position)
{
    std::uint8_t sub = 0;
    if (GetDataFromPacket(sub, data, position, length))
        return;
    switch (sub)
    {
    case 0:
        RecvPassRecord(data, length, position);
        break;
    case 2:
        RecvPassReward(data, length, position);
        break;
    case 3:
        RecvPassBought(data, length, position);
        break;
    case 4:
        RecvPassLevelBought(data, length, position);
        break;
    default:
        break;
    }
}

// Form 1 replaces the reward bits of a single pass type, form 0 the player's whole pass record.
void LobbyScene::RecvPassRecord(const char* data, int length, int position)
{
    std::uint8_t form = 0;
    if (GetDataFromPacket(form, data, position, length))
        return;
    PassMgr* pass = PassMgr::GetInstance();
    if (form == 1)
    {
        std::uint8_t type = 0;
        std::uint32_t bits = 0;
        if (GetDataFromPacket(type, data, position, length) ||
            GetDataFromPacket(bits, data, position, length))
            return;
        pass->SetRewardState(type, bits);
        return;
    }
    if (form != 0)
        return;
    // Everything is read into locals first, so a body cut short changes neither the season nor the
    // stored pass.
    UserPassInfo info;
    std::uint32_t season = 0;
    if (GetDataFromPacket(info.dwServerValue, data, position, length) ||
        GetDataFromPacket(info.btClearCount, data, position, length) ||
        GetDataFromPacket(info.btPurchaseBits, data, position, length))
        return;
    for (std::uint32_t& bits : info.dwRewardBits)
        if (GetDataFromPacket(bits, data, position, length))
            return;
    if (GetDataFromPacket(season, data, position, length))
        return;
    // The season comes last in the body but is applied first, so the communication lists and the
    // season data are rebuilt with the new season already set. The player's record is stored after
    // the reset.
    ReferenceManager::Pass.SetServerSeason(season);
    const unsigned char hero = Common::GetMyClientData()->btCurrentChar;
    for (CommunicationType tab : {COMMUNICATION_EMOTICON, COMMUNICATION_MOTION, COMMUNICATION_SPRAY})
        Communication::GetInstance()->SetCommunicationDataList(hero, tab);
    pass->ResetSeasonData();
    pass->SetUserPassInfo(info);
    if (Town())
    {
        // With the town up, the event updates the pass window right away, so the pending update
        // flag is cleared. Without a town the flag is left as it was.
        NotifyTown(PassUIEvent::PassDataChanged);
        pass->SetNeedUpdateUI(false);
    }
}

void LobbyScene::RecvPassReward(const char* data, int length, int position)
{
    std::int32_t type = 0;
    // The type decides how the rest is laid out, so it is checked before anything else is read.
    // Type kRewardItemType5 is dropped without any effect.
    if (GetDataFromPacket(type, data, position, length) || type == kRewardItemType5)
        return;
    // Gold and dia share one layout, dia total first and then gold total. Both are full totals,
    // not the amounts won, which is why TakeEarnedTotals works out the difference.
    if (type == kRewardGold || type == kRewardDia)
    {
        std::int32_t dia = 0, gold = 0;
        if (GetDataFromPacket(dia, data, position, length) || GetDataFromPacket(gold, data, position, length))
            return;
        TakeEarnedTotals(dia, gold, true);
        NotifyTown(PassUIEvent::PassDataChanged);
        return;
    }
    std::uint8_t passType = 0;
    std::uint32_t item = 0, value = 0;
    if (GetDataFromPacket(passType, data, position, length) ||
        GetDataFromPacket(item, data, position, length) || GetDataFromPacket(value, data, position, length))
        return;
    // The town check also covers the reward picture calls below, which use the mediator without
    // checking it.
    if (passType > kLastPassType || !Town())
        return;
    EquipPassReward(passType, static_cast<std::uint8_t>(type), item, value);
    // What remains below kRewardSpray is an item type, and the number and type together find the
    // item record.
    if (type < kRewardSpray)
    {
        const StItemData* record = ReferenceManager::Item.GetItemByNumType(static_cast<std::int32_t>(item),
                                                                           static_cast<std::uint8_t>(type));
        if (record == nullptr)
            return;
        // The texture name is a fixed-size array, so the length is limited to its size in case the
        // name fills it without a terminating zero.
        ShowRewardPicture(std::string(record->m_szIconTexture,
                                      strnlen(record->m_szIconTexture, sizeof record->m_szIconTexture)),
                          UtilItem::GetItemSpriteRect(*record));
        return;
    }
    // An open communication box is refreshed so it shows the new reward; a hidden or absent one is
    // left alone.
    if (TownScene* town = Town())
        if (auto* box = dynamic_cast<UIPopupCommunicationBox*>(
                town->getChildByTag(UIPopupCommunicationBox::kTownTag)))
            if (box->IsDisplayed())
                box->RefreshItem();
    // Motions are announced through their own event instead of a picture notice.
    if (type == kRewardMotion)
    {
        NotifyTown(TownUIEvent::MotionReward, {pf::Variant(static_cast<int>(item))});
        return;
    }
    // The pictures are looked up by the pass type, as the pass window's own rows do.
    CommunicationSpriteInfo picture;
    if (type == kRewardSpray)
        picture = Communication::GetSpraySpriteInfo(passType, static_cast<std::uint8_t>(item));
    else if (type == kRewardEmoticon)
        picture = Communication::GetEmoticonSpriteInfo(passType, static_cast<std::uint8_t>(item));
    ShowRewardPicture(picture.first, picture.second);
}

void LobbyScene::RecvPassBought(const char* data, int length, int position)
{
    // Done before the result is read, so a refused purchase closes the loading popup as well.
    if (TownScene* town = Town())
        town->CloseLoadingPopup();
    std::uint8_t result = 0, passType = 0;
    std::uint32_t spent = 0;
    if (GetDataFromPacket(result, data, position, length) || result != 0 ||
        GetDataFromPacket(spent, data, position, length) ||
        GetDataFromPacket(passType, data, position, length))
        return;
    if (passType > kLastPassType)
        return;
    MyClientData& me = *Common::GetMyClientData();
    // The server sends the total spent, so it is assigned and not added; handling the same answer
    // twice does not charge twice.
    me.iDiaSpend = static_cast<int>(spent);
    Common::MyClient::UpdateMoney();
    PassMgr* pass = PassMgr::GetInstance();
    // Each pass type owns one bit: type 2 sets 1 << 2, which is 4, and leaves the bits of the
    // other passes as they are.
    pass->GetUserPassInfo().btPurchaseBits |= static_cast<std::uint8_t>(1u << passType);
    if (passType == PASS_TYPE_HERO)
    {
        // The hero pass has one extra byte: 0 means the hero is to be given, another value is the
        // number of the hero the player already has.
        std::uint8_t owned = 0;
        if (GetDataFromPacket(owned, data, position, length))
            return;
        if (owned != 0)
        {
            // Already owned: the hero's price in gold instead.
            if (const StCharacterData* hero = ReferenceManager::Character.Characters().GetData(owned))
            {
                // The price is added to the earned total locally, so the money display has to be
                // updated a second time.
                me.iGoldEarn += hero->m_nPrice;
                Common::MyClient::UpdateMoney();
            }
        }
        else if (const unsigned char hero =
                     static_cast<unsigned char>(pass->GetSeasonData(PASS_TYPE_HERO).usSeason);
                 IsHero(hero))
            GiveHero(hero);
    }
    PlayPopupSound();
    NotifyTown(PassUIEvent::PassDataChanged);
    ShowTownAlert(ReferenceManager::Language.GetString(kTextPassBought));
}

void LobbyScene::RecvPassLevelBought(const char* data, int length, int position)
{
    std::uint8_t result = 0;
    std::uint32_t spent = 0;
    // The spent total is read even for a refused purchase but stored only when the result is 0.
    if (GetDataFromPacket(result, data, position, length) || GetDataFromPacket(spent, data, position, length))
        return;
    if (result == 0)
    {
        Common::GetMyClientData()->iDiaSpend = static_cast<int>(spent);
        Common::MyClient::UpdateMoney();
        PassMgr::GetInstance()->IncreaseClearCount(kLevelClears);
    }
    PlayPopupSound();
    // The mediator is used directly here, so the town has to be checked first. Both events go out
    // for a refusal too.
    if (Town())
        TownScene::mediator->Notify(PassUIEvent::PassDiamondsChanged, pf::Variant(false));
    NotifyTown(PassUIEvent::PassProgressChanged);
    // A refused purchase shows why, not the purchase's success.
    ShowTownAlert(result == 0 ? std::string(ReferenceManager::Language.GetString(kTextPassBought))
                              : UtilLanguage::GetErrorCodeString(result));
}

// Form 1 brings the result of a mission, form 2 replaces the mission lists of one group.
void LobbyScene::RecvMission(const char* data, int length, int position)
{
    std::uint8_t form = 0;
    if (GetDataFromPacket(form, data, position, length))
        return;
    if (form == 1)
    {
        std::uint8_t kind = 0;
        if (GetDataFromPacket(kind, data, position, length))
            return;
        // These kinds use the same pass type, item and value layout as an item reward in
        // RecvPassReward, but the reward is only equipped and no picture is shown.
        if (kind <= 4 || kind == 6 || kind == 7)
        {
            std::uint8_t passType = 0;
            std::uint32_t item = 0, value = 0;
            if (GetDataFromPacket(passType, data, position, length) ||
                GetDataFromPacket(item, data, position, length) ||
                GetDataFromPacket(value, data, position, length))
                return;
            if (passType <= kLastPassType)
                EquipPassReward(passType, kind, item, value);
        }
        else if (kind == kRewardGold || kind == kRewardDia)
        {
            std::int32_t dia = 0, gold = 0;
            if (GetDataFromPacket(dia, data, position, length) ||
                GetDataFromPacket(gold, data, position, length))
                return;
            // Notices are off, so the totals change without a reward notice and the pass window is
            // told by the event below.
            TakeEarnedTotals(dia, gold, false);
            NotifyTown(PassUIEvent::PassDiamondsChanged);
        }
        else if (kind == kMissionClears)
        {
            std::uint8_t clears = 0;
            if (GetDataFromPacket(clears, data, position, length))
                return;
            PassMgr::GetInstance()->IncreaseClearCount(clears);
        }
        return;
    }
    if (form != 2)
        return;
    std::uint8_t groupTag = 0;
    std::uint32_t periods = 0;
    if (GetDataFromPacket(groupTag, data, position, length) ||
        GetDataFromPacket(periods, data, position, length))
        return;
    // An unknown group tag ends the handling before any list is touched.
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(groupTag);
    if (group == nullptr)
        return;
    // The group holds four periods; a larger count reads no further.
    for (std::uint8_t k = 0; k < MissionGroup::kPeriods && k < periods; ++k)
    {
        // The old missions are removed first, since AddMission below would otherwise add the new
        // ones to them.
        group->GetMissionListByPeriod(k).clear();
        // The number of missions comes from the group, not from the packet, so the server must
        // send exactly that many for each period or the reading falls out of step.
        for (std::uint8_t n = 0; n < group->GetMissionCountByPeriod(k); ++n)
        {
            std::uint64_t value = 0;
            std::uint32_t sequence = 0;
            std::uint16_t count = 0;
            std::int64_t endTime = 0;
            // One mission takes 8 + 4 + 2 + 8 = 22 bytes by its field types, so a period of three
            // missions takes 66.
            if (GetDataFromPacket(value, data, position, length) ||
                GetDataFromPacket(sequence, data, position, length) ||
                GetDataFromPacket(count, data, position, length) ||
                GetDataFromPacket(endTime, data, position, length))
                return;
            group->AddMission(sequence, value, count, endTime);
            // The end time belongs to the whole period but arrives with each mission; the last one
            // read stands.
            group->SetEndTime(endTime, k);
        }
    }
    // Runs after the received periods are filled and before the event, so listeners see the
    // finished lists.
    group->ResetMissionbyPeriod();
    NotifyTown(PassUIEvent::PassMissionsChanged);
}
