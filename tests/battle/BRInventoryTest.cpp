// The battle-royale inventory: equipping carried weapons, grenades and helmets, the next weapon or
// grenade once one is used up, removal, drops, pick-ups; and the look that armour and helmets give.
#include "MotionFixture.h"

#include "Battle/ItemManager.h"
#include "Cloud/CharData.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Reference/ItemData.h"
#include "Reference/ItemSideData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/UIBuff.h"
#include "UI/Game/UIWeapon.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using battletest::MotionFixture;
using TouchEventType = pf::Widget::TouchEventType;

// Item type numbers. For main and sub weapons the type is also the weapon slot, so kMain goes with
// btShotCount[0] and kSub with slot 1.
constexpr unsigned char kMain = 0, kSub = 1, kGrenade = 5, kHelmet = 11, kArmourItem = 12, kToy = 15;
// Single bits of uState. Tests set them by hand to put the user into a busy state.
constexpr unsigned int kDead = 16, kReload = 64, kEquip = 512, kCasting = 1024, kFrozen = 8192;

// Rows of the item and weapon tables: weapon record i belongs to item record i.
struct Row
{
    // A number is unique only within its type: rifle A and grenade kind 1 are both number 1, so a
    // lookup needs both fields.
    int number;
    unsigned char type;
    int magazine;
};
// The position sets the key, 101 plus the index: the rifles get 101 and 102, the pistol 103, the
// grenades 104 to 106. Inserting a row in the middle shifts the keys after it.
constexpr Row kRows[] = {
    {1, kMain, 30},    // rifle A
    {2, kMain, 30},    // rifle B
    {3, kSub, 12},     // pistol
    {1, kGrenade, 0},  // grenade kind 1
    {2, kGrenade, 0},  // grenade kind 2
    {12, kGrenade, 0}, // a grenade numbered past the per-kind counts
};

// One ItemEquip (19) or ItemDrop (9) as the server reads it.
struct Sent
{
    // The raw message, opcode first. In an equip, byte 7 after the sequence is the item type; in a
    // drop the floats start there and the last byte is the replace flag.
    std::vector<std::uint8_t> body;
    // Low byte first: body[5] = 7 and body[6] = 0 give 7.
    std::uint16_t Seq() const { return static_cast<std::uint16_t>(body[5] | (body[6] << 8)); }
    // Copies four bytes out because a float at an offset such as 7 is not aligned and cannot be
    // read through a float pointer. A drop has its position at 7, 11 and 15 and its throw at 19,
    // 23 and 27.
    float F(int at) const
    {
        float v;
        std::memcpy(&v, &body[at], sizeof v);
        return v;
    }
};

// The tests act through the scene and read the result in three places: the local player's fields,
// the weapon and buff windows, and the messages sent.
class BRInventoryTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // The item and weapon tables have the same size and are filled in step, so record i of one
        // and record i of the other share key, number and type.
        ReferenceManager::Item.AllocItem(sizeof(StItemData), std::size(kRows), sizeof(StItemData));
        ReferenceManager::Item.AllocItemWeapon(sizeof(StWeaponData), std::size(kRows), sizeof(StWeaponData));
        for (std::size_t i = 0; i < std::size(kRows); ++i)
        {
            StItemData item;
            // Fields not set below stay zero in both records.
            std::memset(static_cast<void*>(&item), 0, sizeof item);
            item.m_nKey = Key(i);
            item.m_nItemNumber = kRows[i].number;
            item.m_byItemType = kRows[i].type;
            std::strcpy(item.m_szModelName, "wp_item");
            ReferenceManager::Item.InsertItem(static_cast<int>(i), item);
            StWeaponData weapon;
            std::memset(static_cast<void*>(&weapon), 0, sizeof weapon);
            weapon.m_nKey = Key(i);
            weapon.m_nItemNumber = kRows[i].number;
            weapon.m_byItemType = kRows[i].type;
            weapon.m_nMagazine = kRows[i].magazine;
            weapon.m_fReloadSpeedRate = 1.0f;
            ReferenceManager::Item.InsertItem(static_cast<int>(i), weapon);
        }
        items = std::make_unique<ItemManager>();
        items->SetGameLayer(m_layer);
        // The Cloud classes are static and hold plain pointers, while the unique_ptr members own
        // the objects.
        Cloud::GameData::SetItemManager(items.get());
        weapons = std::make_unique<UIWeapon>(scene, scene);
        Cloud::GUIData::SetWeaponUI(weapons.get());
        buffs = std::make_unique<UIBuff>(scene);
        Cloud::GUIData::SetBuffUI(buffs.get());
        Cloud::MapData::SetMode(6);
        ASSERT_TRUE(sent.Open());
        Cloud::NetData::SetSelectedNetTag(2);
        me = &Me(1);
        // The main slot starts empty. Equipping a weapon that is already in the slot is refused,
        // so a leftover weapon could turn a test's first equip into a failure.
        me->btWeapon1 = 0;
        me->pWeaponData[0] = nullptr;
    }

    void TearDown() override
    {
        // The shared pointer is cleared before the manager is destroyed, so nothing can reach a
        // dead object through it. The two windows are unhooked below and destroyed later, with the
        // fixture.
        Cloud::GameData::SetItemManager(nullptr);
        items.reset();
        Cloud::GUIData::SetWeaponUI(nullptr);
        Cloud::GUIData::SetBuffUI(nullptr);
        // A deferred equip leaves this flag and the waiting kind set in static data; without the
        // reset the next test would start with a grenade change pending.
        Cloud::CharData::SetIsChangeGrenadeInBattleRoyal(false);
        Cloud::CharData::SetNextGrenadeInBattleRoyal(0);
        ReferenceManager::Item.Release();
        Cloud::MapData::SetMode(0);
        MotionFixture::TearDown();
    }

    // Starts at 101, so a key is never 0 and KeyOf can use 0 for no such row.
    static int Key(std::size_t row) { return 101 + static_cast<int>(row); }

    // The key of the weapon or grenade row of that number and type.
    static int KeyOf(int number, unsigned char type)
    {
        for (std::size_t i = 0; i < std::size(kRows); ++i)
            if (kRows[i].number == number && kRows[i].type == type)
                return Key(i);
        return 0;
    }

    // Delivers a server message to the scene, its first byte repeated as the opcode argument.
    void Feed(const testsupport::PacketWriter& w)
    {
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(w.Bytes().data()),
                                    static_cast<int>(w.Size()), w.Bytes().at(0), 1);
    }

    // A weapon or grenade of that number the server lays on the map and the local player picks up:
    // the carried record is the field item's, key and all.
    ITEM::ItemInfo* PickUp(unsigned short seq, unsigned char type, int number, unsigned char count1,
                           unsigned char count2 = 0, bool replace = false)
    {
        // Works in two steps, as in a match: the item manager first lays the item on the map, then
        // message 32 makes the scene move it to the local player. For a weapon, count1 is the
        // loaded rounds and count2 the reserve; for a grenade count1 is how many there are.
        ITEM::ItemInfo field;
        field.usSeq = seq;
        field.btType = type;
        field.iIndex = KeyOf(number, type);
        field.btCount1 = count1;
        field.btCount2 = count2;
        EXPECT_TRUE(items->CreateItem(field)) << seq;
        // The last byte asks for a swap with the weapon in hand.
        Feed(testsupport::PacketWriter().U8(32).U32(me->uUserSeq).U16(seq).U8(replace ? 1 : 0));
        return ItemUtil::GetItemBySeq(*me, seq);
    }

    // An item of the etc table (helmet, armour, consumable) carried under its key.
    ITEM::ItemInfo* Carry(unsigned short seq, unsigned char type, int key, unsigned char count1 = 0,
                          unsigned char count2 = 0)
    {
        // Adds the record directly, with no field item and no message, so none of the side effects
        // of a pick-up happen.
        ITEM::ItemInfo item;
        item.usSeq = seq;
        item.btType = type;
        item.iIndex = key;
        item.btCount1 = count1;
        item.btCount2 = count2;
        return ItemUtil::NewUserItem(*me, item);
    }

    // Equips the carried weapon in its slot and lets the swap end; what was sent is dropped.
    void Hold(const ITEM::ItemInfo& item)
    {
        ASSERT_TRUE(scene->ItemEquipInGame(item.usSeq, false));
        me->uState = 0;
        // Empties the recorder, so that a later Take(19) counts only the equips made after this
        // helper.
        sent.Take();
    }

    // The pick-up of the only grenade equips it: back to none in hand, nothing sent.
    void NoGrenadeInHand()
    {
        me->btThrow = 0;
        // The counts must go too: an equip fills a count only when it is 0, so an old one would
        // hide what the item brings.
        for (unsigned short& count : me->usThrowCount)
            count = 0;
        sent.Take();
    }

    // Wraps the messages of one opcode so that tests can read their sequence and floats.
    std::vector<Sent> Take(std::uint8_t opcode)
    {
        std::vector<Sent> out;
        for (auto& body : sent.TakeOpcode(opcode))
            out.push_back({body});
        return out;
    }

    testsupport::SentMessages sent;
    std::unique_ptr<ItemManager> items;
    std::unique_ptr<UIWeapon> weapons;
    std::unique_ptr<UIBuff> buffs;
    UserInfor* me = nullptr;
};

TEST_F(BRInventoryTest, AWeaponItemEquipsWithItsFiredCountAndReserve)
{
    PickUp(7, kMain, 1, 20, 60);
    EXPECT_TRUE(scene->ItemEquipInGame(7, false));
    EXPECT_EQ(me->btWeapon1, 1);
    EXPECT_EQ(me->btShotCount[0], 10) << "20 of 30 loaded is 10 fired";
    EXPECT_EQ(me->btSpareAmmo[0], 60);
    std::vector<Sent> equips = Take(19);
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0].Seq(), 7);
    EXPECT_EQ(equips[0].body[7], kMain);

    // None of the three refusals may send anything; the empty Take(19) further down covers them
    // together. Picking up still works while frozen, only the equip is refused.
    EXPECT_FALSE(scene->ItemEquipInGame(7, false)) << "the weapon already in the slot";
    EXPECT_FALSE(scene->ItemEquipInGame(99, false)) << "not carried";
    me->uState = kFrozen;
    PickUp(8, kMain, 2, 5, 0);
    EXPECT_FALSE(scene->ItemEquipInGame(8, false)) << "frozen";
    me->uState = 0;
    EXPECT_TRUE(Take(19).empty());

    // More loaded than the magazine holds is a full magazine, not a wrapped byte.
    ITEM::ItemInfo* over = ItemUtil::GetItemBySeq(*me, 8);
    // 30 - 40 is -10, which would be 246 in an unsigned byte. The expected 0 fired rounds mean a
    // full magazine.
    over->btCount1 = 40;
    EXPECT_TRUE(scene->ItemEquipInGame(8, false));
    EXPECT_EQ(me->btShotCount[0], 0);
}

TEST_F(BRInventoryTest, GrenadesEquipByKindAndOnlyNumbersOneToNine)
{
    // Grenade kind k uses usThrowCount[k - 1], so kind 2 is checked at index 1 below.
    PickUp(20, kGrenade, 2, 4);
    EXPECT_EQ(me->btThrow, 2) << "the only grenade picked up is equipped";
    PickUp(21, kGrenade, 12, 3);
    NoGrenadeInHand();

    // Number 12 has no place among the per-kind counts. The equip must stop before it writes a
    // count or sends a message.
    EXPECT_FALSE(scene->ItemEquipInGame(21, false)) << "a grenade numbered past nine";
    EXPECT_EQ(me->btThrow, 0);
    for (unsigned short count : me->usThrowCount)
        EXPECT_EQ(count, 0) << "no count is written";
    EXPECT_TRUE(Take(19).empty());

    // With true the grenade in hand does not change yet; the kind is noted as the next one. The
    // count is filled and the message sent at once, which is why two equips are found at the end.
    EXPECT_TRUE(scene->ItemEquipInGame(20, true));
    EXPECT_EQ(me->btThrow, 0) << "deferred until the throw ends";
    EXPECT_TRUE(Cloud::CharData::GetIsChangeGrenadeInBattleRoyal());
    EXPECT_EQ(Cloud::CharData::GetNextGrenadeInBattleRoyal(), 2);
    EXPECT_EQ(me->usThrowCount[1], 4) << "an empty count takes the item's";

    // 9 differs from the item's 4, so the check can tell a kept count from a rewritten one.
    me->usThrowCount[1] = 9;
    EXPECT_TRUE(scene->ItemEquipInGame(20, false));
    EXPECT_EQ(me->btThrow, 2);
    EXPECT_EQ(me->usThrowCount[1], 9) << "a count already there stays";
    EXPECT_EQ(Take(19).size(), 2u);
}

TEST_F(BRInventoryTest, TheNextGrenadeCyclesThroughTheKindsCarried)
{
    // Kinds 1, 2, 1 in carried order. From kind 1 the next different kind is sequence 21. From
    // there the search goes on to 22 and does not return to 20, though both are kind 1.
    PickUp(20, kGrenade, 1, 2);
    PickUp(21, kGrenade, 2, 2);
    PickUp(22, kGrenade, 1, 2);
    // The first pick-up has equipped its grenade and sent messages; both are undone so that the
    // cycle starts from kind 1, set by hand.
    NoGrenadeInHand();
    me->btThrow = 1;
    scene->ChangeNextGrenadeByItem(false);
    EXPECT_EQ(me->btThrow, 2);
    scene->ChangeNextGrenadeByItem(false);
    EXPECT_EQ(me->btThrow, 1);
    std::vector<Sent> equips = Take(19);
    ASSERT_EQ(equips.size(), 2u);
    EXPECT_EQ(equips[0].Seq(), 21);
    EXPECT_EQ(equips[1].Seq(), 22) << "after kind 2 the next different kind in carried order";

    // Nothing is left to change to, so a pending change has to be cancelled; otherwise the flag
    // would go on waiting for a kind that is no longer carried.
    ItemUtil::ClearUserItems(*me);
    Cloud::CharData::SetIsChangeGrenadeInBattleRoyal(true);
    Cloud::CharData::SetNextGrenadeInBattleRoyal(2);
    scene->ChangeNextGrenadeByItem(true);
    EXPECT_FALSE(Cloud::CharData::GetIsChangeGrenadeInBattleRoyal()) << "none carried clears the wait";
    EXPECT_EQ(Cloud::CharData::GetNextGrenadeInBattleRoyal(), 0);
}

TEST_F(BRInventoryTest, TheInventoryAndGrenadeButtonsEquipUnlessBusy)
{
    PickUp(7, kMain, 1, 30, 0);
    // Opens the main column with empty lists, because this test looks only at whether it is open.
    weapons->OpenInven(0, 0, {}, {});
    // A busy user's tap is ignored altogether: the column stays open and no equip is sent.
    me->uState = 8; // shooting
    scene->CallInvenGunEvent(7, 0);
    EXPECT_TRUE(weapons->IsOpenInven(0));
    me->uState = 0;
    pf::SceneNode* button = pf::SceneNode::create();
    // The button carries the item's sequence itself in its user data, as a number stored in a
    // pointer; it is not an address to follow.
    button->setUserData(reinterpret_cast<void*>(std::uintptr_t{7}));
    scene->addChild(button);
    scene->touchInvenGunEvent(button, TouchEventType::Ended, 0);
    EXPECT_FALSE(weapons->IsOpenInven(0));
    EXPECT_EQ(me->btWeapon1, 1);
    // One message for two taps confirms that the tap while shooting sent nothing.
    EXPECT_EQ(Take(19).size(), 1u);

    PickUp(20, kGrenade, 1, 2);
    PickUp(21, kGrenade, 2, 2);
    NoGrenadeInHand();
    me->btThrow = 1;
    // The switch is static data, so it is turned on again before the touch that is meant to work.
    Cloud::CharData::SetIsEnableGrenade(false);
    scene->onChangeGrenadeBattleRoyal(nullptr, TouchEventType::Ended);
    EXPECT_EQ(me->btThrow, 1) << "grenades disabled";
    Cloud::CharData::SetIsEnableGrenade(true);
    scene->onChangeGrenadeBattleRoyal(nullptr, TouchEventType::Began);
    EXPECT_EQ(me->btThrow, 1);
    // Only the end of a touch cycles the grenade, here from kind 1 to kind 2.
    scene->onChangeGrenadeBattleRoyal(nullptr, TouchEventType::Ended);
    EXPECT_EQ(me->btThrow, 2);
}

TEST_F(BRInventoryTest, AHelmetIsRefusedWhileCastingOrEquipping)
{
    Carry(30, kHelmet, 4, 1);
    Carry(31, kArmourItem, 1, 1);
    // Each state is tried alone, so either bit must be enough to refuse the helmet.
    for (unsigned int state : {kCasting, kEquip})
    {
        me->uState = state;
        EXPECT_FALSE(scene->ItemEquipInGame(30, false)) << state;
    }
    me->uState = 0;
    // Refused with the state clear, so the item's type is the reason and not a busy user.
    EXPECT_FALSE(scene->ItemEquipInGame(31, false)) << "armour is never equipped this way";
    EXPECT_TRUE(scene->ItemEquipInGame(30, false));
    std::vector<Sent> equips = Take(19);
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0].body[7], kHelmet);
}

TEST_F(BRInventoryTest, TheLastBulletMovesToTheNextWeaponOrTheSubSlot)
{
    // Rifle A has one round loaded and no reserve. Firing it makes 30 of 30 fired, which leaves 0
    // + 0 in the item and starts the search for another weapon of the slot.
    ITEM::ItemInfo* a = PickUp(7, kMain, 1, 1, 0);
    ITEM::ItemInfo* b = PickUp(8, kMain, 2, 30, 10);
    Hold(*a);
    me->btShotCount[0] = 30; // the last bullet fired
    scene->UpdateEquipedItemCount(0);
    EXPECT_EQ(a->btCount1 + a->btCount2, 0) << "the counts are written back into the carried item";
    EXPECT_EQ(me->btWeapon1, 2) << "the next carried weapon of the slot";
    // Rifle B comes with 30 loaded and 10 in reserve, so 30 - 30 gives 0 fired and 10 spare.
    EXPECT_EQ(me->btShotCount[0], 0);
    EXPECT_EQ(me->btSpareAmmo[0], 10);
    std::vector<Sent> equips = Take(19);
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0].Seq(), 8);
    // The automatic change counts as a swap in progress, so its state is cleared before the next
    // update.
    me->uState = 0;
    // 12 of 30 fired leaves 18 loaded. Rounds remain, so the counts are only written back and
    // rifle B stays in hand.
    me->btShotCount[0] = 12;
    scene->UpdateEquipedItemCount(0);
    EXPECT_EQ(b->btCount1, 18);
    EXPECT_EQ(b->btCount2, 10);
    EXPECT_EQ(me->btWeapon1, 2);

    // Only the used-up weapon left: the pistol takes over.
    ItemUtil::ClearUserItems(*me);
    // The earlier records were cleared above, so the pointer is taken anew.
    a = PickUp(7, kMain, 1, 1, 0);
    PickUp(9, kSub, 3, 12, 0);
    Hold(*a);
    Hold(*ItemUtil::GetItemBySeq(*me, 9));
    // The pistol has just been equipped; the current slot is put back to main so that the move to
    // slot 1 below is the update's own doing.
    me->btCurWeaponSlot = 0;
    me->uState = 0;
    // Rifle A is empty again and no other main weapon is carried, so the update changes the
    // current slot instead of the weapon in it.
    me->btShotCount[0] = 30;
    scene->UpdateEquipedItemCount(0);
    EXPECT_EQ(me->btCurWeaponSlot, 1);
    EXPECT_EQ(me->btWeapon1, 1) << "the slot keeps its weapon while the item is carried";
}

TEST_F(BRInventoryTest, AnEmptySubSlotIsSentWhenNoOtherSubWeaponIsCarried)
{
    // The pistol is the only sub weapon, so the search for another one finds nothing.
    ITEM::ItemInfo* pistol = PickUp(9, kSub, 3, 1, 0);
    Hold(*pistol);
    me->btCurWeaponSlot = 0;
    scene->ChangeNextWeaponByItem(1);
    EXPECT_EQ(me->btWeapon2, 0);
    std::vector<Sent> equips = Take(19);
    ASSERT_EQ(equips.size(), 1u);
    // Sequence 0 with the sub type tells the server that the slot is empty. Real items in these
    // tests use sequences above 0.
    EXPECT_EQ(equips[0].Seq(), 0);
    EXPECT_EQ(equips[0].body[7], kSub);
}

TEST_F(BRInventoryTest, DropsThrowFromBehindTheUserAndTheOnlyMainWeaponReplaces)
{
    ITEM::ItemInfo* a = PickUp(7, kMain, 1, 30, 0);
    Hold(*a);
    // The user holds the other slot, so the main slot must be emptied even when the dropped weapon
    // is not the one in use.
    me->btCurWeaponSlot = 1;
    EXPECT_FALSE(scene->DropUserItem(me, 99, kMain)) << "not carried";
    EXPECT_TRUE(scene->DropUserItem(me, 7, kMain));
    EXPECT_EQ(me->btWeapon1, 0) << "the main slot is emptied";
    std::vector<Sent> drops = Take(9);
    ASSERT_EQ(drops.size(), 1u);
    const Sent& drop = drops[0];
    EXPECT_EQ(drop.Seq(), 7);
    // No other main weapon is carried at this point, which is what sets the replace byte.
    EXPECT_EQ(drop.body.back(), 1) << "replace";
    // Facing +z from the origin: 2 ahead and 5 up, turned 5 degrees about y.
    EXPECT_NEAR(drop.F(7), 0.0f, 1e-5f);
    EXPECT_NEAR(drop.F(11), 5.0f, 1e-5f);
    EXPECT_NEAR(drop.F(15), 2.0f, 1e-5f);
    // 0.08726646 is 5 degrees in radians. The throw is a unit vector turned about y: about 0.087
    // in x, 0 in y and 0.996 in z.
    EXPECT_NEAR(drop.F(19), std::sin(0.08726646f), 1e-5f);
    EXPECT_NEAR(drop.F(23), 0.0f, 1e-5f);
    EXPECT_NEAR(drop.F(27), std::cos(0.08726646f), 1e-5f);

    // A dropped sequence can be laid out and picked up again. This time rifle B is carried too, so
    // dropping rifle A is not a replacement.
    PickUp(7, kMain, 1, 30, 0);
    PickUp(8, kMain, 2, 30, 0);
    EXPECT_TRUE(scene->DropUserItem(me, 7, kMain));
    drops = Take(9);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].body.back(), 0) << "another main weapon is still carried";

    // A toy is thrown up and on: 70 degrees up from ahead, at 2.5.
    ITEM::ItemInfo toy;
    toy.usSeq = 40;
    toy.btType = kToy;
    toy.iIndex = 1;
    toy.btCount1 = 1;
    // The toy is put among the carried items first, then handled as a pick-up, which throws it out
    // again at once.
    ItemUtil::NewUserItem(*me, toy);
    scene->ProcessGetItem(me, toy, false);
    EXPECT_EQ(ItemUtil::FindItemBySeq(*me, 40), nullptr) << "toys are kicked, not kept";
    drops = Take(9);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0].F(11), 0.0f, 1e-5f) << "no lift for toys";
    // 1.2217305 is 70 degrees in radians, so the throw is about 2.349 up and 0.855 ahead. The
    // length is 2.5, against 1 for a weapon.
    EXPECT_NEAR(drops[0].F(23), 2.5f * std::sin(1.2217305f), 1e-4f);
    EXPECT_NEAR(drops[0].F(27), 2.5f * std::cos(1.2217305f), 1e-4f);
    EXPECT_EQ(drops[0].body.back(), 0);

    // Sequence 8 is still carried, so the missing model is the one reason for the refusal.
    me->pCharModel = nullptr;
    EXPECT_FALSE(scene->DropUserItem(me, 8, kMain)) << "no model";
}

TEST_F(BRInventoryTest, APickUpWithReplaceSwapsTheWeaponInHand)
{
    ITEM::ItemInfo* a = PickUp(7, kMain, 1, 30, 5);
    Hold(*a);
    // The column is opened first to show that a swap closes it.
    weapons->OpenInven(0, 1, {}, {});
    // The replace flag makes one message do three things: rifle B is carried, it takes the slot
    // with its 20 spare rounds, and rifle A is dropped.
    PickUp(8, kMain, 2, 30, 20, true);
    EXPECT_EQ(me->btWeapon1, 2);
    EXPECT_EQ(me->btSpareAmmo[0], 20);
    EXPECT_FALSE(weapons->IsOpenInven(0));
    EXPECT_EQ(ItemUtil::FindItemBySeq(*me, 7), nullptr) << "the old weapon is dropped";
    std::vector<Sent> drops = Take(9);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Seq(), 7);
    // The replace byte is 0 here because the new main weapon is already carried when the old one
    // goes.
    EXPECT_EQ(drops[0].body.back(), 0);
    EXPECT_EQ(weapons->GetLabelWeaponCount(0), 1);

    // Without replace an open inventory shows the new list.
    weapons->OpenInven(0, 2, {}, {});
    PickUp(9, kMain, 1, 30, 20);
    EXPECT_EQ(me->btWeapon1, 2);
    // Row 0 has to be sequence 8, which is in hand, and row 1 the new 9. The sequence is read back
    // from each cell's user data.
    for (const auto& [row, seq] : {std::pair{0, 8u}, std::pair{1, 9u}})
    {
        const pf::Button* cell = weapons->GetInvenCell(0, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isVisible());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cell->getUserData()), seq) << "the weapon in hand first";
    }
    EXPECT_EQ(weapons->GetLabelWeaponCount(0), 2);
}

TEST_F(BRInventoryTest, RemovingTheWeaponInHandMovesOnAndRecountsTheSlot)
{
    ITEM::ItemInfo* a = PickUp(7, kMain, 1, 30, 0);
    PickUp(8, kMain, 2, 12, 3);
    Hold(*a);
    // Message 30 names only the item's sequence. The weapon in hand is the one removed, so the
    // scene must equip rifle B before the slot is left empty.
    Feed(testsupport::PacketWriter().U8(30).U16(7));
    EXPECT_EQ(ItemUtil::FindItemBySeq(*me, 7), nullptr);
    EXPECT_EQ(me->btWeapon1, 2);
    EXPECT_EQ(weapons->GetLabelWeaponCount(0), 1);
    // The arguments describe a weapon that the local player does carry, so the refusal depends on
    // the user alone.
    UserInfor& other = AddUser(5);
    EXPECT_FALSE(scene->ProcessRemoveItem(&other, kMain, KeyOf(2, kMain), 8)) << "only the local player";
}

TEST_F(BRInventoryTest, TappingACellEquipsItsWeaponAndClosesTheColumn)
{
    ITEM::ItemInfo* a = PickUp(7, kMain, 1, 30, 0);
    ITEM::ItemInfo* b = PickUp(8, kMain, 2, 12, 3);
    Hold(*a);
    me->btCurWeaponSlot = 0;
    // A tap on the slot in hand opens its inventory with the carried weapons and their rows.
    scene->touchGunEvent(nullptr, TouchEventType::Ended, 0);
    ASSERT_TRUE(weapons->IsOpenInven(0));
    ASSERT_NE(weapons->GetInvenCell(0, 0), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(weapons->GetInvenCell(0, 0)->getUserData()), a->usSeq);
    pf::Button* cell = weapons->GetInvenCell(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cell->getUserData()), b->usSeq);
    // The touch goes through the button and not straight to the handler, so the test also covers
    // the wiring of the cell. A tap needs both its start and its end.
    cell->sendTouchEvent(pf::Widget::TouchEventType::Began);
    cell->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(me->btWeapon1, 2);
    EXPECT_FALSE(weapons->IsOpenInven(0));
    std::vector<Sent> equips = Take(19);
    ASSERT_EQ(equips.size(), 1u);
    // The cell of row 1 holds sequence 8, so that is the weapon the server hears about.
    EXPECT_EQ(equips[0].Seq(), 8);
}

TEST_F(BRInventoryTest, TheDpadEquipsTheNextCarriedWeaponOrCyclesTheConsumable)
{
    PickUp(7, kMain, 1, 30, 0);
    ITEM::ItemInfo* b = PickUp(8, kMain, 2, 12, 3);
    Hold(*b);
    weapons->SetBattleRoyalWeaponTab(0);
    // Two rifles are carried, yet the label is set to 1. The key press goes by the label's count,
    // so it stops before it looks at the items.
    weapons->setLabelWeaponCount(0, 1);
    weapons->KeyDownBattleRoyalDpadDownBtn();
    EXPECT_TRUE(Take(19).empty()) << "one weapon: nothing to cycle";

    weapons->setLabelWeaponCount(0, 2);
    // Rifle B is the last in carried order, so the first press wraps to sequence 7 and the second
    // goes on to 8.
    for (const auto& [number, seq] : {std::pair{1, 7}, std::pair{2, 8}})
    {
        me->uState = 0; // the last swap is over
        weapons->KeyDownBattleRoyalDpadDownBtn();
        EXPECT_EQ(me->btWeapon1, number) << "wraps from the last to the first";
        std::vector<Sent> equips = Take(19);
        ASSERT_EQ(equips.size(), 1u);
        EXPECT_EQ(equips[0].Seq(), seq);
    }
    // No carried weapon has number 6. Without a starting point in the list the press changes
    // nothing.
    me->btWeapon1 = 6;
    weapons->KeyDownBattleRoyalDpadDownBtn();
    EXPECT_TRUE(Take(19).empty()) << "the weapon in hand is not among them";

    // SetUp makes no etc table, so this test adds a single row. Both consumables below use key 1
    // and differ only in their sequence.
    Table_Item_Etc kit;
    std::memset(static_cast<void*>(&kit), 0, sizeof kit);
    kit.m_nKey = 1;
    ReferenceManager::Item.AllocItemEtc(sizeof kit, 1, sizeof kit);
    ReferenceManager::Item.InsertItem(0, kit);
    Carry(20, 14, 1, 2);
    Carry(21, 14, 1, 1);
    weapons->SetBattleRoyalWeaponTab(2);
    // The selection starts at the first consumable, goes to the second and wraps to the first
    // again.
    for (const unsigned short seq : {20, 21, 20})
    {
        weapons->KeyDownBattleRoyalDpadDownBtn();
        EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), seq);
    }
}

// ---- Armour and its look ----

class ArmourLookTest : public BRInventoryTest
{
protected:
    void SetUp() override
    {
        BRInventoryTest::SetUp();
        // Textures come from a cached model entry with one body and one eye material, so a mesh
        // shows by its file name which material it was given.
        pf::ModelEntry body;
        pf::MaterialRecord plain{"ch02_03_body1", {{"body1.png", pf::TextureUsage::Diffuse}}};
        pf::MaterialRecord eye{"ch02_03_eye", {{"eye.png", pf::TextureUsage::Diffuse}}};
        body.materials = {plain, eye};
        // The cache is shared by the whole process; TearDown removes this entry.
        pf::ModelDataCache::Get().Add("ch02_01.c3b", body);

        model = pf::ModelNode::create();
        // Three vertices of eight floats each, 3 for position, 3 for normal and 2 for texture,
        // make 24. The shape does not matter, only that the meshes exist.
        std::vector<float> v(24, 0.0f);
        for (int i = 0; i < 3; ++i)
            model->addMesh(pf::MeshPart::createFromArrays(
                "m", v, {0, 1, 2},
                {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        m_layer->addChild(model);
        me->pCharModel = model;
        plate = pf::SceneNode::create();
        // The look finds its parts by tag, so the tags must match the battle's own: on the plate 0
        // is the gauge, 1 the marker, 2 the frame and 6 the name.
        model->addChild(plate, 0, GameScene::kTagModelNamePanel);
        gauge = pf::ImageNode::create("ui.png");
        gauge->setTextureRect(pf::Rect2{876, 239, 40, 13});
        plate->addChild(gauge, 0, 0);
        marker = pf::SceneNode::create();
        plate->addChild(marker, 0, 1);
        frame = pf::ImageNode::create("ui.png");
        plate->addChild(frame, 0, 2);
        name = pf::Label::create();
        plate->addChild(name, 0, 6);
        pf::SceneNode* holder = pf::SceneNode::create();
        model->addChild(holder, 0, GameScene::kTagModelPumpMark);
        badge = pf::ImageNode::create("ui.png");
        holder->addChild(badge, 0, 0);
        // Footprint and grenade model are not put into the scene; they are reached through the
        // user's arrays.
        print = pf::SceneNode::create();
        print->addChild(pf::ImageNode::create("ui.png"), 0, 0);
        me->pFootprint[0][0] = print;
        grenade = pf::ModelNode::create();
        me->pGrenadeModel[0] = grenade;
        me->btChar = 3;
        // 61 of 100 hit points plus 22 barrier makes 61 / 122, exactly half, which keeps the
        // marker's expected position easy to work out.
        me->sHP = 61;
        me->iMaxHP = 100;
        me->iMaxBarrier = 22;
    }

    void TearDown() override
    {
        pf::ModelDataCache::Get().Remove("ch02_01.c3b");
        // The arrays are emptied before the base cleans up, so the user no longer refers to the
        // nodes made here.
        me->pFootprint[0][0] = nullptr;
        me->pGrenadeModel[0] = nullptr;
        BRInventoryTest::TearDown();
    }

    std::string Mesh(int i) const { return model->getMeshByIndex(i)->getTextureFile(); }

    pf::ModelNode* model = nullptr;
    pf::SceneNode* plate = nullptr;
    pf::ImageNode* gauge = nullptr;
    pf::SceneNode* marker = nullptr;
    pf::ImageNode* frame = nullptr;
    pf::Label* name = nullptr;
    pf::ImageNode* badge = nullptr;
    pf::SceneNode* print = nullptr;
    pf::ModelNode* grenade = nullptr;
};

TEST_F(ArmourLookTest, TheLookFollowsTheWornBits)
{
    // A rectangle that none of the expected looks uses, so a part that was skipped can be
    // recognised.
    const pf::Rect2 untouched{1, 2, 3, 4};
    // With both pieces worn the parts are shared out: meshes 0 and 1, the frame, the name colour
    // and the gauge follow the armour, while mesh 2, the footprint, the badge and the grenade
    // colour follow the helmet. In rows with changed set to false the remaining values are not
    // read.
    const struct
    {
        const char* label;
        unsigned char bits;
        unsigned int state;
        unsigned char mode;
        bool changed;
        const char *mesh0, *mesh1, *mesh2;
        pf::Rect2 frame, print, badge;
        pf::Rgb8 text, grenade;
        float gaugeY;
    } cases[] = {
        {"armour",
         1,
         0,
         6,
         true,
         "body1.png",
         "eye.png",
         "body1.png",
         {870, 252, 75, 14},
         {150, 640, 20, 25},
         {240, 400, 90, 90},
         pf::Color3B::TORMO,
         pf::Color3B::SARN,
         266},
        {"helmet",
         2,
         0,
         6,
         true,
         "eye.png",
         "body1.png",
         "eye.png",
         {870, 225, 75, 14},
         {190, 640, 20, 25},
         {330, 400, 90, 90},
         pf::Color3B::SARN,
         pf::Color3B::TORMO,
         239},
        {"both",
         3,
         0,
         10,
         true,
         "body1.png",
         "eye.png",
         "eye.png",
         {870, 252, 75, 14},
         {190, 640, 20, 25},
         {330, 400, 90, 90},
         pf::Color3B::TORMO,
         pf::Color3B::TORMO,
         266},
        {"belt only", 4, 0, 6, false, "", "", "", {}, {}, {}, {}, {}, 0},
        {"dead", 3, kDead, 6, false, "", "", "", {}, {}, {}, {}, {}, 0},
        {"outside battle royale", 3, 0, 1, false, "", "", "", {}, {}, {}, {}, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Everything is reset for each case, or the look of the case before could pass for a new
        // one.
        for (int i = 0; i < 3; ++i)
            model->getMeshByIndex(i)->setTexture("old.png");
        frame->setTextureRect(untouched);
        badge->setTextureRect(untouched);
        // The reset leaves the size at 40 by 13 and moves only the corner, so the check can show
        // that the look moves the window without resizing it.
        gauge->setTextureRect(pf::Rect2{0, 0, 40, 13});
        grenade->setColor(pf::Rgb8{1, 2, 3});
        Cloud::MapData::SetMode(c.mode);
        me->uState = c.state;
        me->btArmorBits = c.bits;
        scene->ChangeCharColorByItem(me);
        // A belt alone, a dead user or another mode must leave mesh, frame and grenade as they
        // were reset.
        if (!c.changed)
        {
            EXPECT_EQ(Mesh(0), "old.png");
            EXPECT_EQ(frame->getTextureRect(), untouched);
            EXPECT_EQ(grenade->getColor(), (pf::Rgb8{1, 2, 3}));
            continue;
        }
        EXPECT_EQ(Mesh(0), c.mesh0);
        EXPECT_EQ(Mesh(1), c.mesh1);
        EXPECT_EQ(Mesh(2), c.mesh2);
        EXPECT_EQ(frame->getTextureRect(), c.frame);
        EXPECT_EQ(static_cast<pf::ImageNode*>(print->getChildByTag(0))->getTextureRect(), c.print);
        EXPECT_EQ(badge->getTextureRect(), c.badge);
        EXPECT_EQ(name->getTextColor(), pf::Rgba8(c.text, 255));
        EXPECT_EQ(grenade->getColor(), c.grenade);
        EXPECT_EQ(gauge->getTextureRect(), (pf::Rect2{876, c.gaugeY, 40, 13})) << "the window keeps its size";
        if (c.bits & 1)
        {
            EXPECT_EQ(gauge->getPosition(), pf::Float2(-30.5f, 1.0f));
            // The bar is 61 wide and starts at -30.5. Half of it is 30.5, so the marker ends at 0.
            // Leaving out the barrier would give 61 / 100 and put it at about 6.7.
            EXPECT_NEAR(marker->getPosition().x, -30.5f + 61.0f * 61.0f / 122.0f, 1e-4f);
        }
    }
}

TEST_F(ArmourLookTest, EquipmentIsRecordedOnceAndShownOnTheBuffRow)
{
    scene->EquipArmorByItem(me, 4);
    EXPECT_EQ(me->btArmorBits, 4);
    EXPECT_EQ(Mesh(0), "") << "a belt changes no look";
    // The buff number is the position of the bit: the belt's 4 is bit 2 and the armour's 1 is bit
    // 0.
    EXPECT_EQ(buffs->GetShownBuffs(), std::vector<int>{2});
    EXPECT_TRUE(weapons->IsBeltItemShown());

    scene->EquipArmorByItem(me, 1);
    EXPECT_EQ(Mesh(0), "body1.png");
    // A marker texture: if the second call painted the model again, body1.png would come back.
    model->getMeshByIndex(0)->setTexture("old.png");
    scene->EquipArmorByItem(me, 1);
    EXPECT_EQ(Mesh(0), "old.png") << "the same piece twice changes nothing";
    EXPECT_EQ(buffs->GetShownBuffs(), (std::vector<int>{0, 2}));
    // Worn are 4 and 1, together 5. The question is whether all the given bits are worn, so 3
    // fails because bit 1 is missing although bit 0 is there.
    EXPECT_TRUE(scene->IsEquipedArmor(*me, 5));
    EXPECT_FALSE(scene->IsEquipedArmor(*me, 3));

    me->uState = kDead;
    // The helmet's bit would make 7; a dead user's bits are not touched.
    scene->EquipArmorByItem(me, 2);
    EXPECT_EQ(me->btArmorBits, 5) << "dead: the old bits stay";

    // Another user's bits are recorded on that user, but the buff row still shows the local
    // player's 0 and 2.
    UserInfor& other = AddUser(5);
    scene->EquipArmorByItem(&other, 2);
    EXPECT_EQ(other.btArmorBits, 2);
    EXPECT_EQ(buffs->GetShownBuffs(), (std::vector<int>{0, 2})) << "only the local player's row";
}

} // namespace
