// Items in battle: consumables and the casting bar, merging picked-up items, dropped items' bounces,
// event rewards and the one-time help popups.
#include "MapViewFixture.h"

#include "Cloud/CharData.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/MyClient.h"
#include "Events/EventInfor.h"
#include "Events/EventMgr.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemData.h"
#include "Reference/ItemSideData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/UIWeapon.h"
#include "UI/Help/IngameHelpPopupUI.h"

#include "support/SentMessages.h"

#include "pf/Model3D.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <limits>
#include <memory>

namespace
{

using battletest::MapViewFixture;
using TouchEventType = pf::Widget::TouchEventType;

// Adds a weapon UI and a one-row consumable table to the map fixture. The row has key 1 and type
// 14, so an item given with that type and key can be used, and it leaves the player hurt enough to
// need one.
class BattleItemsTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // Needs the scene, which exists only once the base SetUp has run. GUIData is given a plain
        // pointer; the fixture keeps ownership.
        weapons = std::make_unique<UIWeapon>(scene, scene);
        Cloud::GUIData::SetWeaponUI(weapons.get());
        Table_Item_Etc kit;
        // Zeroes the fields the test does not set, so no lookup reads stray memory. The cast to
        // void* keeps the compiler from warning about a class type.
        std::memset(static_cast<void*>(&kit), 0, sizeof kit);
        kit.m_nKey = 1;
        kit.m_byEtcType = 14;
        kit.m_fUseTime = 2.0f;
        // The arguments are row size, row count and total bytes, so this makes room for exactly
        // the one row inserted at index 0.
        ReferenceManager::Item.AllocItemEtc(sizeof kit, 1, sizeof kit);
        ReferenceManager::Item.InsertItem(0, kit);
        // 50 of 150 is below full health; at 150 a consumable would be refused.
        me->sHP = 50;
        me->iMaxHP = 150;
    }

    void TearDown() override
    {
        // Cleared first, since weapons is freed with the fixture and GUIData would keep a dangling
        // pointer into the next test.
        Cloud::GUIData::SetWeaponUI(nullptr);
        ReferenceManager::Item.Release();
        EventMgr::getInstance()->ClearEvents();
        Cloud::MapData::SetMode(0);
        Cloud::MapData::SetStageType(0);
        MapViewFixture::TearDown();
    }

    // Puts an item straight into the local player's items, with no pick-up message. The local copy
    // is only the source: tests must watch the returned pointer to see the counts change as the
    // scene uses the item.
    ITEM::ItemInfo* Give(unsigned short seq, unsigned char type, int key, unsigned char count1,
                         unsigned char count2 = 0)
    {
        ITEM::ItemInfo item;
        item.usSeq = seq;
        item.btType = type;
        item.iIndex = key;
        item.btCount1 = count1;
        item.btCount2 = count2;
        return ItemUtil::NewUserItem(*me, item);
    }

    // The key follows from the index: index 0 becomes key 100 and index 1 key 101, which is what
    // Give must be passed. The table needs room for the index beforehand.
    static void AddItemRow(int number, unsigned char type, int index)
    {
        StItemData row;
        std::memset(static_cast<void*>(&row), 0, sizeof row);
        row.m_nKey = 100 + index;
        row.m_nItemNumber = number;
        row.m_byItemType = type;
        ReferenceManager::Item.InsertItem(index, row);
    }

    // The casting bar as the character model builds it: container, fill and icon.
    pf::SceneNode* GiveCastingBar()
    {
        pf::SceneNode* container = pf::SceneNode::create();
        // Hidden at the start, so that a visible bar later proves PlayCastingBar showed it.
        container->setVisible(false);
        me->pCharModel->addChild(container, 0, GameScene::kTagModelCastingGauge);
        container->addChild(pf::ImageNode::create("bar.png"), 0, GameScene::kTagCastingGaugeFill);
        container->addChild(pf::ImageNode::create(), 0, GameScene::kTagCastingGaugeFrame);
        return container;
    }

    std::unique_ptr<UIWeapon> weapons;
};

TEST_F(BattleItemsTest, ConsumablesAreRefusedOrUsedAndTheLastMovesTheSlot)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    ITEM::ItemInfo* last = Give(5, 14, 1, 1);
    ITEM::ItemInfo* next = Give(6, 14, 1, 3);
    Give(7, 11, 4, 1);

    // Each refusal changes one condition and puts it back, so it can fail only for its own reason.
    // Afterwards item 5 still has its one piece and no use message has gone out.
    me->sHP = 150;
    EXPECT_FALSE(scene->ItemUseInGame(5)) << "full health";
    me->sHP = 50;
    EXPECT_FALSE(scene->ItemUseInGame(7)) << "not a consumable";
    EXPECT_FALSE(scene->ItemUseInGame(99)) << "not carried";
    me->uState = 8192;
    EXPECT_FALSE(scene->ItemUseInGame(5)) << "ice-locked";
    me->uState = 0;
    EXPECT_TRUE(sent.TakeOpcode(18).empty());
    EXPECT_EQ(last->btCount1, 1);

    const Table_Item_Etc* row = ReferenceManager::Item.ItemEtcs().GetData(1);
    weapons->UpdateUseTypeItemSlot(next, row);
    EXPECT_TRUE(scene->ItemUseInGame(6));
    EXPECT_EQ(next->btCount1, 2);
    auto* count = dynamic_cast<pf::Label*>(
        weapons->GetUseTypeItemSlot()->getChildByTag(UIWeapon::kTagUseTypeItemCount));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "2") << "the slot shows what is left";
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 6);

    // Moves the slot from item 6 to item 5, which has a single piece. Using that piece empties the
    // item, and the slot has to move on by itself, back to 6.
    weapons->ChangeNextUseTypeItem({last, next}, {row, row});
    ASSERT_EQ(weapons->GetEquipUseTypeItemSeq(), 5);
    EXPECT_TRUE(scene->ItemUseInGame(5));
    EXPECT_EQ(last->btCount1, 0);
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 6) << "the slot moved on to the next consumable";
    EXPECT_FALSE(scene->ItemUseInGame(5)) << "none left";
    // One message for item 6 and one for item 5; the last refusal sends nothing.
    EXPECT_EQ(sent.TakeOpcode(18).size(), 2u);
}

TEST_F(BattleItemsTest, CastingBarFillsEveryTenthAndUsesThePendingItemWhenFull)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    ITEM::ItemInfo* kit = Give(6, 14, 1, 2);
    pf::SceneNode* container = GiveCastingBar();
    auto* bar = static_cast<pf::ImageNode*>(container->getChildByTag(GameScene::kTagCastingGaugeFill));
    auto* icon = static_cast<pf::ImageNode*>(container->getChildByTag(GameScene::kTagCastingGaugeFrame));
    weapons->m_usEquipUseTypeItemSeq = 6;

    // Without a user no bar starts and the result is 0; with one, the result is the game time at
    // the start, 10.
    EXPECT_EQ(scene->PlayCastingBar(nullptr, 1.0f, "kit.png", pf::Rect2(0, 0, 30, 30), 1), 0.0f);
    Cloud::GameData::SetGameTime(10.0f);
    EXPECT_EQ(scene->PlayCastingBar(me, 0.4f, "kit.png", pf::Rect2(0, 0, 30, 30), 1), 10.0f);
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(bar->getColor(), pf::Rgb8::RED);
    EXPECT_FLOAT_EQ(icon->getScale(), 2.0f) << "60 / icon width";

    // Progress comes from the game time, while the rig's steps only let the bar update. 0.2 of 0.4
    // seconds is half, so 46 of the 92 rows show, starting at row 46: the bar fills from the
    // bottom up.
    Cloud::GameData::SetGameTime(10.2f);
    m_rig.Advance(0.1f);
    EXPECT_NEAR(bar->getTextureRect().size.height, 46.0f, 1e-3f);
    EXPECT_NEAR(bar->getTextureRect().origin.y, 46.0f, 1e-3f);
    EXPECT_EQ(kit->btCount1, 2);

    // 0.5 seconds have passed on a 0.4 second cast, so the fill stops at the full 92. Several
    // updates run here, yet the item drops only from 2 to 1, because the pending number is cleared
    // to 0 on use.
    Cloud::GameData::SetGameTime(10.5f);
    m_rig.AdvanceTime(0.2f, 0.05f);
    EXPECT_EQ(bar->getTextureRect(), pf::Rect2(0, 0, 92, 92));
    EXPECT_EQ(bar->getColor(), pf::Rgb8::GREEN);
    EXPECT_EQ(kit->btCount1, 1) << "the pending consumable used";
    EXPECT_EQ(weapons->m_usEquipUseTypeItemSeq, 0);
    EXPECT_EQ(sent.TakeOpcode(18).size(), 1u);
    EXPECT_TRUE(container->isVisible());
    // The full bar is not hidden at once; it stays up for a moment and is gone after this further
    // 1.1 seconds.
    m_rig.AdvanceTime(1.1f, 0.1f);
    EXPECT_FALSE(container->isVisible());

    // Cancelled: stopped, hidden, nothing pending.
    weapons->m_usEquipUseTypeItemSeq = 6;
    scene->PlayCastingBar(me, 0.4f, "kit.png", pf::Rect2(0, 0, 0, 0), 1);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f) << "no icon width";
    scene->InitCastingBar(me);
    EXPECT_FALSE(container->isVisible());
    EXPECT_EQ(weapons->m_usEquipUseTypeItemSeq, 0);
    // Well past the end of the cancelled cast, which began at 10.5 and would have finished at
    // 10.9. The count staying at 1 shows the cancelled cast uses nothing.
    Cloud::GameData::SetGameTime(20.0f);
    m_rig.AdvanceTime(0.5f, 0.1f);
    EXPECT_EQ(kit->btCount1, 1);
}

TEST_F(BattleItemsTest, PickedUpItemsMergeIntoTheHeldOnes)
{
    ReferenceManager::Item.AllocItem(sizeof(StItemData), 2, 2 * sizeof(StItemData));
    AddItemRow(3, 0, 0);
    AddItemRow(4, 5, 1);
    // Matches the item number in row 100, so the ammo belongs to the weapon in the first slot.
    me->btWeapon1 = 3;
    me->btSpareAmmo[0] = 248;
    me->btShotCount[0] = 4;
    // A copy, so later changes to the player's own item do not alter what is passed in as held.
    const ITEM::ItemInfo held = *Give(5, 0, 100, 20, 248);
    ITEM::ItemInfo ammo;
    ammo.btType = 0;
    ammo.iIndex = 100;
    ammo.btCount1 = 10;
    ammo.btCount2 = 5;
    // Both limits are crossed whichever count is applied: 248 plus 5 or 10 passes 250, and 4 minus
    // 5 or 10 falls below 0.
    EXPECT_TRUE(scene->ProcessPlusItem(*me, ammo, held));
    EXPECT_EQ(me->btSpareAmmo[0], 250);
    EXPECT_EQ(me->btShotCount[0], 0) << "not below 0";

    // Grenades of a kind the player holds none of are not added here.
    const ITEM::ItemInfo grenades = *Give(6, 5, 101, 2);
    ITEM::ItemInfo more = grenades;
    more.btCount1 = 3;
    EXPECT_TRUE(scene->ProcessPlusItem(*me, more, grenades));
    EXPECT_EQ(me->usThrowCount[3], 0);
    // Row 101 has item number 4 and its count sits at index 3. With 2 already held, the 3 picked
    // up make 5.
    me->usThrowCount[3] = 2;
    EXPECT_TRUE(scene->ProcessPlusItem(*me, more, grenades));
    EXPECT_EQ(me->usThrowCount[3], 5);

    UserInfor& other = AddUser(8);
    EXPECT_FALSE(scene->ProcessPlusItem(other, ammo, held)) << "only the local player";
    ITEM::ItemInfo costume = held;
    costume.btType = 7;
    EXPECT_FALSE(scene->ProcessPlusItem(*me, costume, costume));
    // The ammo and both grenade calls sound, even the one that added nothing; the two refused
    // calls are silent.
    EXPECT_EQ(m_rig.Audio().Effects().size(), 3u) << "the pick-up sound for each merge";
}

TEST_F(BattleItemsTest, DroppedItemsBounceOffTheMapAndSettleOnTheFloor)
{
    // The floor's top is at y = 0 and the wall's near face at x = 20, which the expected results
    // below rest on.
    AddObject(pf::Box3({-50, -10, -50}, {50, 0, 50}));
    AddObject(pf::Box3({20, 0, -30}, {30, 50, 30}));
    BuildGrid();
    pf::ModelEntry crate;
    crate.box = pf::Box3({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    pf::ModelBook::Get().Register("drop_test_crate.c3b", crate);

    struct Case
    {
        const char* name;
        pf::Float3 start, velocity;
        bool lands;
        pf::Float3 after;
    };
    // A bounce keeps 0.8 of the speed off the floor and 0.9 off the wall, and a step that does not
    // land takes 0.2 off the upward speed. Falling at 2 thus gives 1.6 - 0.2 = 1.4, and hitting
    // the wall at 2 gives -1.8. The slow fall stops dead instead.
    const Case cases[] = {
        {"slow on the floor", {0, 0.3f, 0}, {0, -0.5f, 0}, true, {0, 0, 0}},
        {"fast on the floor", {0, 0.3f, 0}, {0, -2.0f, 0}, false, {0, 2.0f * 0.8f - 0.2f, 0}},
        {"against the wall", {18, 10, 0}, {2.0f, 0, 0}, false, {-2.0f * 0.9f, -0.2f, 0}},
        {"in the air", {0, 20, 0}, {0, 1.0f, 0}, false, {0, 0.8f, 0}},
    };
    for (const Case& c : cases)
    {
        pf::ModelNode* item = pf::ModelNode::create("drop_test_crate.c3b");
        m_layer->addChild(item);
        item->setPosition3D(c.start);
        // UpdateThrowItem writes the new speed back into its argument, so each case works on a
        // copy.
        pf::Float3 velocity = c.velocity;
        int landings = 0;
        scene->UpdateThrowItem(item, velocity, [&landings] { ++landings; });
        EXPECT_EQ(landings, c.lands ? 1 : 0) << c.name;
        EXPECT_NEAR(velocity.x, c.after.x, 1e-5f) << c.name;
        EXPECT_NEAR(velocity.y, c.after.y, 1e-5f) << c.name;
        EXPECT_NEAR(velocity.z, c.after.z, 1e-5f) << c.name;
        // In the wall case the crate's side starts at 18.5, so only the step itself can carry it
        // into the wall, and it must end no further than the face.
        EXPECT_LE(item->getWorldBox().max.x, 20.0f + 1e-4f) << c.name << ": pushed out of the wall";
    }
}

TEST_F(BattleItemsTest, ItemChangesRefreshTheBattleRoyalButtonsAndAModeLoadHidesTheMarks)
{
    // A grenade change waits: the weapon model is left alone.
    Cloud::CharData::SetIsChangeGrenadeInBattleRoyal(true);
    pf::SceneNode* grenadeSwitch = pf::SceneNode::create();
    scene->addChild(grenadeSwitch, 0, GameScene::kTagBattleRoyalGrenadeButton);
    pf::LayerNode* chat = pf::LayerNode::create();
    scene->addChild(chat);
    Cloud::GUIData::SetMainChattingLayer(chat);
    pf::SceneNode* change = pf::SceneNode::create();
    change->setOpacity(100);
    chat->addChild(change, 0, GameScene::kTagBattleRoyalChangeCharButton);

    Give(5, 5, 1, 2);
    scene->ResetButtonsInBattleRoyal(5);
    EXPECT_FALSE(grenadeSwitch->isVisible()) << "one grenade item";
    Give(6, 5, 2, 1);
    scene->ResetButtonsInBattleRoyal(5);
    EXPECT_TRUE(grenadeSwitch->isVisible());
    EXPECT_EQ(change->getOpacity(), 100);
    // Type 5 left the change button at 100; type 11 restores it to full opacity, though no item of
    // that type is carried.
    scene->ResetButtonsInBattleRoyal(11);
    EXPECT_EQ(change->getOpacity(), 255);
    // The chat layer belongs to the scene, so the static must let go of it before the scene is
    // destroyed.
    Cloud::GUIData::SetMainChattingLayer(nullptr);
    Cloud::CharData::SetIsChangeGrenadeInBattleRoyal(false);

    pf::SceneNode* print = pf::SceneNode::create();
    pf::SceneNode* body = pf::SceneNode::create();
    pf::SceneNode* mark = pf::SceneNode::create();
    m_layer->addChild(print);
    m_layer->addChild(body);
    me->pCharModel->addChild(mark, 0, GameScene::kTagModelItemMark);
    me->pFootprint[1][4] = print;
    me->pBodyModel[1] = body;
    scene->GameModeLoadUser(*me);
    EXPECT_FALSE(print->isVisible());
    EXPECT_FALSE(body->isVisible());
    EXPECT_FALSE(mark->isVisible());
    // The nodes belong to m_layer, so the user must not keep pointers to them past this test.
    me->pFootprint[1][4] = nullptr;
    me->pBodyModel[1] = nullptr;
}

TEST_F(BattleItemsTest, EventRewardsNeedTheirEventAndGoldWithinItsRange)
{
    MyClientData& account = *Common::GetMyClientData();
    account.iGoldEarn = 0;
    account.iEventMoney = 0;
    // 500 lies within the accepted range, so the refusal below can only come from the closed
    // event.
    Cloud::GameData::SetAcquiredEventGoldCount(500);
    Cloud::GameData::SetAcquiredEventItemCount(3);
    scene->AcquireEventGold();
    scene->AcquireEventItem();
    EXPECT_EQ(account.iGoldEarn, 0) << "event closed";
    EXPECT_EQ(account.iEventMoney, 0);

    for (int event : {16, 28})
    {
        EventInfor open;
        open.iEvent = event;
        // The latest possible end time keeps the event open whatever the clock says.
        open.llEndTime = std::numeric_limits<std::int64_t>::max();
        EventMgr::getInstance()->SetEventInfor(open);
    }
    scene->AcquireEventItem();
    EXPECT_EQ(account.iEventMoney, 3);
    // Pairs of gold offered and gold added. Both ends count, 40 and 1000; one below or above adds
    // nothing at all, rather than being cut to the limit.
    const std::pair<int, int> golds[] = {{39, 0}, {40, 40}, {1000, 1000}, {1001, 0}};
    for (const auto& [gold, added] : golds)
    {
        // The reward is added to the total, so each amount starts again from 0.
        account.iGoldEarn = 0;
        Cloud::GameData::SetAcquiredEventGoldCount(gold);
        scene->AcquireEventGold();
        EXPECT_EQ(account.iGoldEarn, added) << gold;
    }
    account.iGoldEarn = 0;
}

TEST_F(BattleItemsTest, InBattleHelpOpensOnlyInTheFirstEligibleBattle)
{
    MyClientData& account = *Common::GetMyClientData();
    // Clears the stored flag and reloads it, so the test starts as an account that has not seen
    // the help.
    m_rig.Prefs().SetBool("PG", false);
    Common::MyClient::LoadConfig();
    ASSERT_FALSE(account.bPlayGuide);

    Cloud::MapData::SetStageType(1);
    scene->OpenInGameHelpPopupUI();
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagIngameHelp), nullptr) << "not on that stage";
    Cloud::MapData::SetStageType(0);
    scene->OpenInGameHelpPopupUI();
    auto* help = dynamic_cast<IngameHelpPopupUI*>(scene->getChildByTag(GameScene::kTagIngameHelp));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isOpened());
    EXPECT_TRUE(m_rig.Prefs().GetBool("PG", false));
    // Removed so that the next lookup by tag cannot find this popup and hide a wrong result.
    help->removeFromParent();

    // The next battle reads the stored flag and skips it; the guide still forces it open.
    Common::MyClient::LoadConfig();
    scene->OpenInGameHelpPopupUI();
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagIngameHelp), nullptr);
    scene->ForceOpenInGameHelpPopupUI();
    EXPECT_NE(scene->getChildByTag(GameScene::kTagIngameHelp), nullptr);

    // The battle-royale help is its own, in battle royale only.
    account.bPlayGuideBR = false;
    scene->OpenBattleRoyalHelpPopupUI();
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagBattleRoyalHelp), nullptr);
    Cloud::MapData::SetMode(6);
    scene->OpenBattleRoyalHelpPopupUI();
    EXPECT_NE(scene->getChildByTag(GameScene::kTagBattleRoyalHelp), nullptr);
    EXPECT_TRUE(m_rig.Prefs().GetBool("PBR", false));
}

} // namespace
