// Items lying on the map: what is placed and how it looks, pick-up requests, fallen items, drop points
// and toys, zone explosions, the drop throw, the wait list and the camera-reach filter.
#include "FieldItemFixture.h"

#include "Common/DropItemInfo.h"

#include "support/PacketWriter.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cmath>

namespace battletest
{
namespace
{

using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// Adds the expected pick-up message to the item fixture, so tests can compare whole messages and
// not single fields.
class ItemManagerTest : public FieldItemFixture
{
protected:
    // The layout is opcode 20 in one byte, the player's sequence in four, the item's sequence in
    // two and the item key in four. Field order and widths matter, because the result is compared
    // byte for byte.
    Bytes PickupRequest(unsigned short seq, int key) const
    {
        return PacketWriter().U8(20).U32(me->uUserSeq).U16(seq).I32(key).Bytes();
    }
};

TEST_F(ItemManagerTest, RecordsThatCannotBecomeAnItemMakeNothing)
{
    // Sequence 5 is placed first so that the duplicate row below has something to collide with.
    ASSERT_TRUE(items->CreateItem(Record(5, 0, kRifle)));
    // This concerns the last row, whose record is otherwise good, so that a failed model load is
    // the one reason left to refuse it.
    pf::ModelBook::Get().MarkMissing("br_heal_small");
    // Each row is meant to fail for the reason in its name. Most use sequence 6, which stays free
    // because nothing is created, so those refusals cannot come from a duplicate.
    const struct
    {
        const char* name;
        ITEM::ItemInfo info;
    } cases[] = {
        {"sequence 0", Record(0, 0, kRifle)},
        {"both counts 0", Record(6, 0, kRifle, {}, 0, 0)},
        {"a sequence on the map", Record(5, 1, kPistol)},
        {"a consumable", Record(6, 13, kHealKit)},
        {"a costume type", Record(6, 3, kRifle)},
        {"no item row", Record(6, 0, 999)},
        {"weapon number 0", Record(6, 0, kNoWeapon)},
        {"no etc row", Record(6, 11, 999)},
        {"helmet kind 28", Record(6, 11, kHelmet28)},
        {"armour kind 4", Record(6, 12, kArmour4)},
        {"heal kit kind 3", Record(6, 14, kHealKit3)},
        {"a model that does not load", Record(6, 14, kHealKit)},
    };
    // Taken after the first item was placed, so its model and glow are part of the count and any
    // growth comes from a refused record.
    const std::size_t children = m_layer->getChildrenCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(items->CreateItem(c.info));
        EXPECT_EQ(items->GetItems().size(), 1u);
        EXPECT_EQ(m_layer->getChildrenCount(), children) << "no model or glow left behind";
    }
    // The refused duplicate was a pistol of type 1, so type 0 shows that the rifle was not
    // replaced.
    EXPECT_EQ(items->FindItem(5)->GetType(), 0) << "the first item stays";
}

// Places one item of each type at the same point and checks class, model and glow. The sequence is
// raised before use, so the rows become items 11 to 17 in table order, and the checks after the
// loop depend on that order.
TEST_F(ItemManagerTest, EachTypeBuildsItsClassWithItsModelAndGlow)
{
    const pf::Float3 at{2.0f, 3.0f, 4.0f};
    const struct
    {
        unsigned char type;
        int key;
        float height;
        pf::Float3 rotation;
        float scale;
        bool glow;
    } cases[] = {
        {0, kRifle, 0.5f, {0, 0, 180}, 0.3f, true},   {1, kPistol, 0.5f, {0, 0, 180}, 0.3f, true},
        {5, kGrenade, 1.0f, {-90, 0, 0}, 0.6f, true}, {11, kHelmet, 0.5f, {0, 0, -90}, 0.3f, true},
        {12, kArmour, 0.5f, {0, 0, 0}, 0.3f, true},   {14, kHealKit, 0.5f, {0, 0, 0}, 0.6f, true},
        {15, kToy, -1.0f, {0, 0, 0}, 0.5f, false}, // -1: half its scaled width
    };
    unsigned short seq = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        ASSERT_TRUE(items->CreateItem(Record(++seq, c.type, c.key, at)));
        ITEM::Item_Base* item = items->FindItem(seq);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetType(), c.type);
        pf::ModelNode* model = item->GetSprite3D();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getParent(), m_layer);
        // A negative height in the table marks the toy, whose lift depends on its model's size.
        // The check that follows keeps an empty bounding box from passing as a lift of 0.
        const float height = c.height >= 0.0f ? c.height : model->getBoundingBox().size.width * 0.5f;
        EXPECT_GT(height, 0.0f);
        // The lift is added to the ground point: for the rifle, y is 3 + 0.5 = 3.5.
        EXPECT_EQ(model->getPosition3D(), at + pf::Float3(0.0f, height, 0.0f));
        EXPECT_EQ(model->getRotation3D(), c.rotation);
        EXPECT_FLOAT_EQ(model->getScale(), c.scale);
        EXPECT_EQ(model->getCameraMask(), 2);
        EXPECT_EQ(item->CreateSprite3D("again", at), nullptr) << "one model per item";
        // Not every model has this mesh, so it is checked where it exists, and there it must be
        // hidden.
        if (pf::MeshPart* point = model->getMeshByName("shot_point_01"))
        {
            EXPECT_FALSE(point->isVisible());
        }
        pf::SceneNode* glow = item->GetEffect();
        // Compares presence with the table, so it fails both for a missing glow and for one the
        // toy should not have. The lines below may then use the pointer.
        ASSERT_EQ(glow != nullptr, c.glow);
        if (!c.glow)
            continue;
        EXPECT_EQ(glow->getParent(), m_layer);
        // The glow sits at y 3.1 whatever the item's own lift, because it is placed from the
        // ground point and not from the model.
        EXPECT_EQ(glow->getPosition3D(), at + pf::Float3(0.0f, 0.1f, 0.0f)) << "just above the ground";
        EXPECT_FLOAT_EQ(glow->getScale(), 0.3f);
        ASSERT_EQ(glow->getChildrenCount(), 1u);
        auto* sprite = dynamic_cast<pf::ImageNode*>(glow->getChildren()[0]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getColor(), pf::Rgb8(166, 238, 7));
        EXPECT_EQ(sprite->getRotation3D(), pf::Float3(-90, 0, 0));
        EXPECT_EQ(sprite->getTextureRect(), pf::Rect2(240, 400, 90, 90));
        EXPECT_EQ(item->CreateEffect("ui_a8.pvr.ccz", pf::Rect2()), nullptr) << "one glow per item";
    }
    const ITEM::Item_Base* weapon = items->FindItem(11);
    // The casts are unchecked and rely on the table: item 11 is the rifle of type 0, and item 14
    // is the helmet of type 11.
    EXPECT_EQ(static_cast<const ITEM::Item_Weapon*>(weapon)->m_byWeaponNum, 1);
    EXPECT_EQ(static_cast<const ITEM::Item_Etc*>(items->FindItem(14))->m_byKind, 27);
}

// The record handed back has to describe the item as it is now, so that it could be placed again.
// Identity and counts come from the item, the position from its model.
TEST_F(ItemManagerTest, RemovingGivesBackTheItemsRecord)
{
    ITEM::ItemInfo info = AtDropPoint(7, 0, kRifle, 0, 0);
    info.btCount1 = 20;
    info.btCount2 = 60;
    ITEM::SetPosition(info, {1, 2, 3});
    ASSERT_TRUE(items->CreateItem(info));
    ASSERT_TRUE(items->CreateItem(Record(8, 14, kHealKit, {}, 2, 9)));
    pf::ModelNode* model = ModelOf(7);
    // Moves the model away from where it was placed, so that the position handed back can be told
    // from the one in the original record.
    model->setPosition3D({5, 6, 7});

    ITEM::ItemInfo out;
    EXPECT_FALSE(items->RemoveItem(99, &out));
    EXPECT_TRUE(items->RemoveItem(7, &out));
    EXPECT_EQ(out.usSeq, 7);
    EXPECT_EQ(out.btType, 0);
    EXPECT_EQ(out.iIndex, kRifle);
    EXPECT_EQ(out.btCount1, 20);
    EXPECT_EQ(out.btCount2, 60);
    EXPECT_EQ(ITEM::GetPosition(out), pf::Float3(5, 6, 7)) << "where the model lay";
    EXPECT_EQ(model->getParent(), nullptr);
    EXPECT_TRUE(items->RemoveItem(8, &out));
    // The heal kit was made with a second count of 9, which is lost, while the rifle's 60 came
    // back above.
    EXPECT_EQ(out.btCount2, 0) << "only weapons keep a second count";
    EXPECT_TRUE(items->GetItems().empty());
}

// A request is sent when the player comes within reach and not again while they stay there. Going
// out of reach arms it anew, so a request that got no answer can be repeated by walking away and
// back.
TEST_F(ItemManagerTest, APickUpIsAskedForOnceUntilThePlayerWalksAway)
{
    ASSERT_TRUE(items->CreateItem(Record(5, 0, kRifle, {0, 0, 0})));
    // Distances are taken from the model, which lies 0.5 above the ground point, so the offsets
    // below are exact distances to it.
    const pf::Float3 model = ModelOf(5)->getPosition3D();
    // Empties the record of sent messages, so the next check sees just what the distance check
    // sends.
    sent.Take();
    items->CheckItemsDistance(me->uUserSeq, model + pf::Float3(4.9f, 0, 0));
    EXPECT_EQ(sent.TakeOpcode(20), std::vector<Bytes>{PickupRequest(5, kRifle)});
    items->CheckItemsDistance(me->uUserSeq, model + pf::Float3(4.9f, 0, 0));
    EXPECT_TRUE(sent.TakeOpcode(20).empty()) << "standing still asks nothing more";
    // 6 away at the feet but within reach of the raised point: still asked for.
    items->CheckItemsDistance(me->uUserSeq, model + pf::Float3(4.0f, -4.0f, 0));
    // If the step before had counted as walking away, this one would send a new request, just as
    // it does after the step to 6.0 below.
    items->CheckItemsDistance(me->uUserSeq, model + pf::Float3(4.9f, 0, 0));
    EXPECT_TRUE(sent.TakeOpcode(20).empty());
    items->CheckItemsDistance(me->uUserSeq, model + pf::Float3(6.0f, 0, 0));
    items->CheckItemsDistance(me->uUserSeq, model + pf::Float3(4.9f, 0, 0));
    EXPECT_EQ(sent.TakeOpcode(20), std::vector<Bytes>{PickupRequest(5, kRifle)})
        << "back again: a new request";
}

// The distance check also clears away items that fell below the map. Items 4 and 6 are moved to
// -50.5 and -80, and item 5 stays where it was placed.
TEST_F(ItemManagerTest, FallenItemsAreRemovedAndReportedInOneMessage)
{
    for (unsigned short seq : {4, 5, 6})
        ASSERT_TRUE(items->CreateItem(Record(seq, 0, kRifle, {0, 0, 0})));
    ModelOf(4)->setPosition3D({0, -50.5f, 0});
    ModelOf(6)->setPosition3D({0, -80.0f, 0});
    sent.Take();
    // The player stands 100 away, so no pick-up request can mix with the report of fallen items.
    items->CheckItemsDistance(me->uUserSeq, {100, 0, 0});
    // One message holds all losses: opcode 10, the count 2 in four bytes, then each sequence in
    // two bytes.
    EXPECT_EQ(sent.TakeOpcode(10), std::vector<Bytes>{PacketWriter().U8(10).I32(2).U16(4).U16(6).Bytes()});
    ASSERT_EQ(items->GetItems().size(), 1u);
    EXPECT_EQ(items->GetItems().front()->m_nItemSeq, 5);
    // With nothing fallen no message goes out at all, not even one with a count of 0.
    items->CheckItemsDistance(me->uUserSeq, {100, 0, 0});
    EXPECT_TRUE(sent.TakeOpcode(10).empty()) << "nothing more fell";
}

TEST_F(ItemManagerTest, DropPointsPlaceByTheTableAndToysReplaceEachOtherOnTiles)
{
    // Ordinary modes: the absolute point.
    ASSERT_TRUE(items->CreateItemByDropPoint(AtDropPoint(5, 14, kHealKit, 0, kMapDrop), kSlot, 1));
    // The heal kit's own lift of 0.5 is part of the expected y of 1.5.
    EXPECT_EQ(ModelOf(5)->getPosition3D(), pf::Float3(12.0f, 1.5f, -4.5f));
    // 77 has no row in the drop table, and a record without a known point is refused instead of
    // landing somewhere by default.
    EXPECT_FALSE(items->CreateItemByDropPoint(AtDropPoint(6, 14, kHealKit, 0, 77), kSlot, 1));

    // Battle royale on tiles: the zone's tile scaled, plus the offset.
    const float scale = Cloud::MapData::GetMapScale();
    for (unsigned char mode : {6, 10})
    {
        SCOPED_TRACE(testing::Message() << "mode " << int(mode));
        // Clears what the previous mode left, because the same sequences are used again and a
        // sequence already on the map would be refused.
        items->InitItem();
        ASSERT_TRUE(items->CreateItemByDropPoint(AtDropPoint(7, 0, kRifle, 1, kTileDrop), kTileSlot, mode));
        // The tile is multiplied by the map scale and the offset is added afterwards unscaled, so
        // swapping the two steps would shift the items on any scale other than 1.
        EXPECT_EQ(ModelOf(7)->getPosition3D(), pf::Float3(100 * scale + 1.0f, 1.0f, -100 * scale + 2.0f));
        EXPECT_FALSE(items->CreateItemByDropPoint(AtDropPoint(8, 0, kRifle, 3, kTileDrop), kTileSlot, mode))
            << "a zone without a tile";
        EXPECT_FALSE(items->CreateItemByDropPoint(AtDropPoint(8, 0, kRifle, 1, 77), kTileSlot, mode));

        ASSERT_TRUE(items->CreateItemByDropPoint(AtDropPoint(9, 15, kToy, 1, kTileDrop), kTileSlot, mode));
        ASSERT_TRUE(
            items->CreateItemByDropPoint(AtDropPoint(10, 15, kOtherToy, 2, kTileDrop), kTileSlot, mode));
        EXPECT_EQ(items->FindItem(9), nullptr) << "one toy at a time";
        EXPECT_NE(items->FindItem(10), nullptr);
        EXPECT_NE(items->FindItem(7), nullptr) << "other items stay";
    }
    ASSERT_TRUE(items->CreateItem(Record(11, 15, kToy)));
    EXPECT_NE(items->FindItem(10), nullptr) << "a plain placement keeps the toy on the map";
}

// Two rules remove items: belonging to the exploding zone, or lying inside the box. Item 1 falls
// to the first, items 3 and 4 to the second, and just the second kind goes into the reported list.
TEST_F(ItemManagerTest, AZoneExplosionRemovesItsZoneUnreportedAndTheBoxReported)
{
    ASSERT_TRUE(items->CreateItemByDropPoint(AtDropPoint(1, 0, kRifle, 1, kTileDrop), kTileSlot, 6));
    ASSERT_TRUE(items->CreateItemByDropPoint(AtDropPoint(2, 0, kRifle, 2, kTileDrop), kTileSlot, 6));
    ASSERT_TRUE(items->CreateItem(Record(3, 0, kRifle, {5, 300, 5}))); // inside on x and z, high above
    // Inside on x and z but 20 below the box, so together with item 3 it shows that height does
    // not count in either direction.
    ASSERT_TRUE(items->CreateItem(Record(4, 0, kRifle, {5, -20, -5})));
    ASSERT_TRUE(items->CreateItem(Record(5, 0, kRifle, {50, 0, 5})));
    const pf::Box3 box({0, 0, -10}, {10, 1, 10});

    std::vector<unsigned short> reported;
    // Item 1 belongs to zone 1 and still stays, so an empty box stops the removal by zone as well.
    items->DestroyItemsByZoneExplosion(1, pf::Box3(), reported);
    EXPECT_EQ(items->GetItems().size(), 5u) << "an empty box";

    items->DestroyItemsByZoneExplosion(1, box, reported);
    EXPECT_EQ(reported, (std::vector<unsigned short>{3, 4}));
    EXPECT_EQ(items->FindItem(1), nullptr);
    EXPECT_NE(items->FindItem(2), nullptr) << "another zone";
    EXPECT_NE(items->FindItem(5), nullptr) << "outside the box";
    EXPECT_EQ(items->GetItems().size(), 2u);
}

TEST_F(ItemManagerTest, ADroppedItemTurnsFliesEveryHundredthAndIsNotAskedForByItsDropper)
{
    struct Call
    {
        pf::ModelNode* model;
        pf::Float3 velocity;
    };
    std::vector<Call> calls;
    ItemManager::Thrower thrower =
        [&calls](pf::ModelNode* model, pf::Float3& velocity, const std::function<void()>& landed)
    {
        calls.push_back({model, velocity});
        velocity = velocity * 0.5f;
        if (calls.size() == 3)
        {
            landed();
            model->stopAllActions();
        }
    };
    EXPECT_FALSE(items->UserItemDrop(Record(0, 0, kRifle), {1, 0, 0}, thrower)) << "nothing made";
    // False does not mean here that nothing was made: the item is already on the map and just does
    // not fly, so it is removed by hand below.
    EXPECT_FALSE(items->UserItemDrop(Record(4, 0, kRifle), {1, 0, 0}, nullptr)) << "no thrower";
    EXPECT_NE(items->FindItem(4), nullptr) << "the item stays where it was placed";
    items->RemoveItem(4);

    // The yaw follows the direction on x and z, turned by 180 degrees. For (-1, 1) the direction
    // is 135, so 135 + 180 = 315, which is -45. The height part plays no role, as the first row
    // shows with its y of 2.
    const struct
    {
        pf::Float3 velocity;
        float yaw;
    } turns[] = {{{1, 2, 0}, 180.0f}, {{0, 0, 3}, -90.0f}, {{0, 0, -3}, 90.0f}, {{-1, 0, 1}, -45.0f}};
    unsigned short seq = 10;
    for (const auto& t : turns)
    {
        ASSERT_TRUE(items->UserItemDrop(Record(++seq, 5, kGrenade), t.velocity, thrower));
        const pf::Float3 rotation = ModelOf(seq)->getRotation3D();
        EXPECT_NEAR(rotation.y, t.yaw, 1e-3f);
        EXPECT_EQ(rotation.x, -90.0f) << "the other angles kept";
        // No time has passed yet, so the thrower has not run and the item still holds the velocity
        // it was given.
        EXPECT_EQ(items->FindItem(seq)->m_vDropVelocity, t.velocity);
        items->RemoveItem(seq);
    }

    const pf::Float3 at{3, 0, 3};
    ASSERT_TRUE(items->UserItemDrop(Record(20, 0, kRifle, at), {0.0f, 0.0f, -4.0f}, thrower));
    ITEM::Item_Base* item = items->FindItem(20);
    EXPECT_FALSE(item->GetEffect()->isVisible());
    sent.Take();
    // The player stands at the drop point, near enough for an ordinary item to be asked for.
    // Without this rule a dropped item would be picked up again at once.
    items->CheckItemsDistance(me->uUserSeq, at);
    EXPECT_TRUE(sent.TakeOpcode(20).empty()) << "the dropper stands beside it";

    calls.clear();
    // Ten steps of 0.01 s would allow ten calls, so stopping at three shows that the landing
    // really ended the flight.
    m_rig.AdvanceTime(0.1f, 0.01f);
    ASSERT_EQ(calls.size(), 3u) << "a call every 0.01 s until it lands";
    EXPECT_EQ(calls[0].model, item->GetSprite3D());
    // The first call got -4 and halved it, so the second must start from -2.
    EXPECT_EQ(calls[1].velocity, pf::Float3(0.0f, 0.0f, -2.0f)) << "the mover keeps its changes";
    EXPECT_TRUE(item->GetEffect()->isVisible()) << "landed: the glow shows";
}

// Uses a manager of its own, because the wait list matters before a layer is set. Drops that
// arrive early are kept until CreateItemForWaitList can place them.
TEST_F(ItemManagerTest, TheWaitListWaitsForALayerAndInitItemClearsAll)
{
    ItemManager fresh;
    // Builds a waiting drop on the heap and hands it over, keeping no pointer. With holder 0 the
    // item lies at its own x and z, otherwise the holder names a drop point in the table.
    auto drop = [](unsigned short seq, int holder)
    {
        auto* info = new DropItemInfo();
        info->usItemId = seq;
        info->btValue = 0;
        info->iValue = kRifle;
        info->btValues[0] = 5;
        info->btValues[2] = 1;
        info->iHolder = holder;
        info->fX = 1.0f;
        info->fZ = 2.0f;
        return info;
    };
    fresh.AddCreateWaitList(drop(1, 0));
    fresh.AddCreateWaitList(drop(2, kMapDrop));
    EXPECT_FALSE(fresh.CreateItemForWaitList(kSlot, 1));
    // A failed attempt must leave the list whole, or drops that came before the layer would be
    // lost.
    EXPECT_EQ(fresh.GetWaitList().size(), 2u);
    fresh.SetGameLayer(m_layer);
    fresh.SetGameLayer(nullptr);
    EXPECT_EQ(fresh.GetGameLayer(), m_layer) << "the first layer stays";
    EXPECT_TRUE(fresh.CreateItemForWaitList(kSlot, 1));
    EXPECT_TRUE(fresh.GetWaitList().empty());
    ASSERT_EQ(fresh.GetItems().size(), 2u);
    EXPECT_EQ(fresh.FindItem(1)->GetSprite3D()->getPosition3D(), pf::Float3(1.0f, 0.5f, 2.0f));
    EXPECT_EQ(fresh.FindItem(2)->GetSprite3D()->getPosition3D(), pf::Float3(12.0f, 1.5f, -4.5f));
    EXPECT_EQ(fresh.FindItem(2)->m_byZone, 1);

    // Leaves one drop waiting, so that InitItem has both a placed item and a pending one to clear.
    fresh.AddCreateWaitList(drop(3, 0));
    // Fetched now because the item can no longer be found after InitItem, and its model must be
    // checked for being off the layer.
    pf::ModelNode* model = fresh.FindItem(1)->GetSprite3D();
    fresh.InitItem();
    EXPECT_TRUE(fresh.GetItems().empty());
    EXPECT_TRUE(fresh.GetWaitList().empty());
    EXPECT_EQ(model->getParent(), nullptr);
}

TEST_F(ItemManagerTest, TheCameraReachFilterFlagsFarItemsAndHidesTheirGlow)
{
    // Far plane 1000 at a 60 degree view: the reach is 1000 / cos 30 = 1154.7.
    camera->setPosition3D({0, 0, 0});
    // The y of -0.5 cancels the rifle's lift, so the model is level with the camera and its x is
    // the exact distance: 1150 is within 1154.7, 1160 is beyond it.
    ASSERT_TRUE(items->CreateItem(Record(1, 0, kRifle, {1150, -0.5f, 0})));
    ASSERT_TRUE(items->CreateItem(Record(2, 0, kRifle, {1160, -0.5f, 0})));
    EXPECT_FALSE(ModelOf(1)->isDrawFiltered()) << "filtered as it is made";
    EXPECT_TRUE(ModelOf(2)->isDrawFiltered());
    EXPECT_FALSE(items->FindItem(2)->GetEffect()->isVisible());
    EXPECT_TRUE(ModelOf(2)->isVisible()) << "visibility untouched";

    // Moving the camera by 20 brings item 2 to 1140, within reach again. The filter is then worked
    // out anew, and the glow has to come back with it.
    camera->setPosition3D({20, 0, 0});
    items->UpdateDrawFilterAll();
    EXPECT_FALSE(ModelOf(2)->isDrawFiltered());
    EXPECT_TRUE(items->FindItem(2)->GetEffect()->isVisible());

    // Works on visibility, not on the filter flag, so it hides the model and glow of an item that
    // is well within reach.
    items->SetVisibleAllForTest(false);
    EXPECT_FALSE(ModelOf(1)->isVisible());
    EXPECT_FALSE(items->FindItem(1)->GetEffect()->isVisible());
}

} // namespace
} // namespace battletest
