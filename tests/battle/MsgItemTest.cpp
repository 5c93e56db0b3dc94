// The item messages through the battle dispatcher: stacks, removals, pick-ups, items at drop points,
// spills with their free-spot search and ground ray, item uses, item changes and thrown items.
#include "FieldItemFixture.h"

#include "Common/ItemUtil.h"
#include "UI/Game/BattleRoyalChangeCharUI.h"
#include "support/PacketWriter.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace battletest
{
namespace
{

using testsupport::PacketWriter;

// The second user's sequence number; the spy's log lines for this user therefore start with "9".
constexpr unsigned int kFoe = 9;

// Records the scene's item reactions that other areas fill in.
class ItemSpy : public GameScene
{
public:
    void OnError(std::uint64_t code, int opcode) override { errors.push_back({code, opcode}); }
    using GameScene::OnError;
    // Copies both records at the moment of the call, so later changes to the carried item do not
    // alter what was recorded. The user is kept as a pointer so that a test can compare it with
    // its own.
    bool ProcessPlusItem(UserInfor& user, const ITEM::ItemInfo& picked, const ITEM::ItemInfo& held) override
    {
        plus.push_back({&user, picked, held});
        return true;
    }
    bool ProcessRemoveItem(UserInfor* user, unsigned char type, int key, unsigned short seq) override
    {
        removes.push_back({user, type, key, seq});
        return true;
    }
    void ProcessGetItem(UserInfor* user, const ITEM::ItemInfo& record, bool replace) override
    {
        gets.push_back({user, record, replace});
    }
    void EquipArmorByItem(UserInfor* user, unsigned char bit) override
    {
        log.push_back(Name(user) + " armour " + std::to_string(bit));
    }
    void ChangeCharByItem(UserInfor* user, unsigned char hero, short a, short b) override
    {
        log.push_back(Name(user) + " hero " + std::to_string(hero) + " " + std::to_string(a) + " " +
                      std::to_string(b));
    }
    void ChangeWeaponByItem(UserInfor* user, unsigned char a, unsigned char b, unsigned char c,
                            unsigned char d) override
    {
        log.push_back(Name(user) + " weapon " + std::to_string(a) + " " + std::to_string(b) + " " +
                      std::to_string(c) + " " + std::to_string(d));
    }
    void CharHealByItem(UserInfor* user, short hp) override
    {
        log.push_back(Name(user) + " heal " + std::to_string(hp));
    }
    void InitCastingBar(UserInfor* user) override { log.push_back(Name(user) + " casting bar"); }
    void OffMotion(UserInfor* user, int motion) override
    {
        log.push_back(Name(user) + " off " + std::to_string(motion));
    }

    // Gives "none" for a null user, so a reaction called without a user shows up as a log line
    // instead of a crash.
    static std::string Name(const UserInfor* user)
    {
        return user != nullptr ? std::to_string(user->uUserSeq) : "none";
    }

    struct Plus
    {
        UserInfor* user;
        ITEM::ItemInfo picked;
        ITEM::ItemInfo held;
    };
    struct Remove
    {
        UserInfor* user;
        unsigned char type;
        int key;
        unsigned short seq;
    };
    struct Get
    {
        UserInfor* user;
        ITEM::ItemInfo record;
        bool replace;
    };
    // Pairs of error code and opcode. Tests check the size: empty means the packet was handled
    // without a report.
    std::vector<std::pair<std::uint64_t, int>> errors;
    std::vector<Plus> plus;
    std::vector<Remove> removes;
    std::vector<Get> gets;
    // One list shared by the armour, hero, weapon, heal, casting bar and motion overrides, so a
    // single comparison checks the order of the calls as well as their values.
    std::vector<std::string> log;
};

// Writes x, y, z in that order and returns the same writer, so further fields can be chained after
// a point.
PacketWriter& F3(PacketWriter& w, const pf::Float3& v)
{
    return w.F32(v.x).F32(v.y).F32(v.z);
}

// Packets go straight into an ItemSpy scene. Tests then look in two places: the calls the spy
// recorded, and the field items and carried items the fixture gives access to.
class MsgItemTest : public FieldItemFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the steps after it add a user and a model through the
        // fixture. Hero 3 is what the heal test names, and state 1 is a match in play, without
        // which spills make nothing.
        FieldItemFixture::SetUp();
        foe = &AddUser(kFoe);
        GiveModel(*foe, {0, 0, 0});
        foe->btChar = 3;
        Cloud::GameData::SetGameState(1);
    }

    void Feed(const PacketWriter& w)
    {
        // The bytes stay in a local so the pointer is valid for the whole call. The first byte is
        // the opcode and is also passed on its own; at() throws if a packet was left empty.
        const std::vector<std::uint8_t> bytes = w.Bytes();
        spy->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<int>(bytes.size()), bytes.at(0), 1);
    }

    // Gives the local player an item and returns the carried one, so a test can set its counts and
    // see what a message did to them.
    ITEM::ItemInfo* Carry(unsigned short seq, unsigned char type, int key, unsigned char c1, unsigned char c2)
    {
        return ItemUtil::NewUserItem(*me, Record(seq, type, key, {}, c1, c2));
    }

    // One spilled record (opcode 34) from the foe at the origin.
    PacketWriter Spill(const pf::Float3& drop, unsigned char kind = 3, unsigned int source = kFoe) const
    {
        PacketWriter w;
        w.U8(34).U8(kind).U32(source);
        // The record has sequence 40, which the spill tests use to look the item up.
        F3(w, {0, 7, 0}).U8(1).U16(40).U8(0).I32(kRifle).U8(5).U8(10);
        // F3 returns a reference to the local writer, but the return type is a value, so the
        // writer is copied before the local ends.
        return F3(w, drop);
    }

    // The ground under the origin, a block at x 4-6 and an object far out that stretches the grid.
    void BuildSpillMap()
    {
        // The ground's top is at y 0, so an item that lands has its record at height 0. It ends at
        // 20 while the far object reaches 61: a drop at (40, 40) is inside the grid with nothing
        // under it, and one at (300, 300) is outside.
        AddObject(pf::Box3({-20, -1, -20}, {20, 0, 20}));
        block = AddObject(pf::Box3({4, -1, -1}, {6, 3, 1}));
        mirror = AddObject(pf::Box3({-6, -1, -1}, {-4, 3, 1}));
        AddObject(pf::Box3({60, -1, 60}, {61, 0, 61}));
    }

    pf::Ref<ItemSpy> spy{pf::Create<ItemSpy>()};
    UserInfor* foe = nullptr;
    MapObject* block = nullptr;
    MapObject* mirror = nullptr;
};

TEST_F(MsgItemTest, AStackTakesTheFieldItemAndAddsItsCountsForTheLocalPlayer)
{
    ITEM::ItemInfo* held = Carry(50, 0, kRifle, 10, 20);
    // One field item for each of the three messages that should take one: a stack that fits, one
    // that is too full, and another user's.
    for (unsigned short seq : {5, 6, 7})
        ASSERT_TRUE(items->CreateItem(Record(seq, 0, kRifle)));

    // Field item 5 goes onto carried item 50 with counts 3 and 4, so 10 + 3 = 13 and 20 + 4 = 24.
    Feed(PacketWriter().U8(29).U32(me->uUserSeq).U16(5).U16(50).U8(3).U8(4));
    EXPECT_EQ(held->btCount1, 13);
    EXPECT_EQ(held->btCount2, 24);
    ASSERT_EQ(spy->plus.size(), 1u);
    EXPECT_EQ(spy->plus[0].user, me);
    EXPECT_EQ(spy->plus[0].picked.btCount1, 3);
    EXPECT_EQ(spy->plus[0].picked.iIndex, kRifle);
    EXPECT_EQ(items->FindItem(5), nullptr);

    // Past 250 the stack stays as it was; the field item goes all the same.
    held->btCount1 = 249;
    // 249 + 3 = 252 is over 250, so nothing is added: the second count also stays at 24, and
    // ProcessPlusItem is not called again.
    Feed(PacketWriter().U8(29).U32(me->uUserSeq).U16(6).U16(50).U8(3).U8(4));
    EXPECT_EQ(held->btCount1, 249);
    EXPECT_EQ(held->btCount2, 24);
    EXPECT_EQ(spy->plus.size(), 1u);
    EXPECT_EQ(items->FindItem(6), nullptr);

    // Another user's stack and an item no longer there read nothing further.
    Feed(PacketWriter().U8(29).U32(kFoe).U16(7));
    // The packet ended after the field item's number. Reading on for a carried item or counts
    // would run past the end, which the empty error list below rules out.
    EXPECT_EQ(items->FindItem(7), nullptr);
    Feed(PacketWriter().U8(29).U32(me->uUserSeq).U16(99));
    EXPECT_TRUE(spy->errors.empty());
    EXPECT_EQ(spy->plus.size(), 1u);
}

TEST_F(MsgItemTest, RemovalsAndPickUpsReachTheCarriedItems)
{
    Carry(50, 1, kPistol, 6, 0);
    // The same removal twice: the first takes item 50 from the carried items, so the second has
    // nothing to report.
    Feed(PacketWriter().U8(30).U16(50));
    Feed(PacketWriter().U8(30).U16(50));
    ASSERT_EQ(spy->removes.size(), 1u) << "a second removal finds nothing";
    EXPECT_EQ(spy->removes[0].user, me);
    EXPECT_EQ(spy->removes[0].type, 1);
    EXPECT_EQ(spy->removes[0].key, kPistol);
    EXPECT_EQ(spy->removes[0].seq, 50);

    ASSERT_TRUE(items->CreateItem(Record(6, 11, kHelmet)));
    ASSERT_TRUE(items->CreateItem(Record(7, 12, kArmour)));
    ASSERT_TRUE(items->CreateItem(Record(8, 14, kHealKit)));
    Feed(PacketWriter().U8(31).U16(8));
    EXPECT_EQ(items->FindItem(8), nullptr);

    // The fields are user, field item and replace flag. The item leaves the map whoever picks it
    // up, but only the local player's pick-up reaches ProcessGetItem.
    Feed(PacketWriter().U8(32).U32(kFoe).U16(7).U8(0));
    EXPECT_EQ(items->FindItem(7), nullptr);
    EXPECT_TRUE(spy->gets.empty()) << "another user's pick-up";
    Feed(PacketWriter().U8(32).U32(me->uUserSeq).U16(6).U8(1));
    EXPECT_EQ(items->FindItem(6), nullptr);
    ASSERT_EQ(spy->gets.size(), 1u);
    EXPECT_TRUE(spy->gets[0].replace);
    EXPECT_EQ(spy->gets[0].record.btType, 11);
    // The picked-up item keeps its field sequence number among the carried items, so later
    // messages can find it by 6.
    ASSERT_NE(ItemUtil::FindItemBySeq(*me, 6), nullptr);
    EXPECT_EQ(ItemUtil::FindItemBySeq(*me, 6)->iIndex, kHelmet);
    // Item 6 is still carried, but the lookup is on the map, so the repeat does not add it a
    // second time.
    Feed(PacketWriter().U8(32).U32(me->uUserSeq).U16(6).U8(1));
    EXPECT_EQ(spy->gets.size(), 1u) << "gone from the map";
}

TEST_F(MsgItemTest, TheDropPointListPlacesEachRecordUntilOneIsCut)
{
    Cloud::MapData::SetMode(1);
    PacketWriter w;
    w.U8(33).I32(3);
    w.U16(1).I32(kRifle).U8(0).U8(20).U8(60).U8(0).I32(kMapDrop);
    w.U16(2).I32(kHealKit).U8(14).U8(1).U8(0).U8(0).I32(kMapDrop);
    // The list announces three records, but this one stops after its type, without counts or a
    // drop point. The two placed before it stay, and the cut gives one error.
    w.U16(3).I32(kHealKit).U8(14);
    Feed(w);
    ASSERT_EQ(items->GetItems().size(), 2u);
    EXPECT_EQ(ModelOf(1)->getPosition3D(), pf::Float3(12.0f, 1.5f, -4.5f));
    EXPECT_EQ(static_cast<ITEM::Item_Weapon*>(items->FindItem(1))->m_byCount2, 60);
    EXPECT_EQ(spy->errors.size(), 1u);
}

TEST_F(MsgItemTest, SpillsFindAFreeSpotAndDropToTheGround)
{
    BuildSpillMap();
    // The expected position is given before the model's lift of 0.5. With (5, 0, 0.5) inside the
    // block, flipping x gives -5. When the mirror block fills that spot too, flipping z does not
    // help, as both blocks span z -1 to 1, so the item ends at the origin.
    const struct
    {
        const char* name;
        pf::Float3 drop;
        bool mirrorBlocks;
        bool made;
        pf::Float3 at; // the record's position
    } cases[] = {
        {"a free spot", {10, 50, 3}, false, true, {10, 0, 3}},
        {"inside the block: x mirrored", {5, 0, 0.5f}, false, true, {-5, 0, 0.5f}},
        {"both mirrors blocked: the base point", {5, 0, 0.5f}, true, true, {0, 0, 0}},
        {"nothing below", {40, 0, 40}, false, true, {40, -100, 40}},
        {"outside the grid", {300, 0, 300}, false, false, {}},
    };
    for (bool grid : {true, false})
    {
        Cloud::GameData::SetIsOptimizeTest(grid);
        // Built before any case lifts the mirror block, so the grid registers it at its original
        // place.
        if (grid)
            BuildGrid();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << (grid ? " with the grid" : " without the grid"));
            // Each case spills sequence 40 again, so the last case's item must go first or the
            // lookup could find the old one.
            items->InitItem();
            // Lifted out of the way, the mirror's block stays registered where the grid put it.
            mirror->m_pSpr3d->setPosition3D({0, c.mirrorBlocks ? 0.0f : 100.0f, 0});
            Feed(Spill(c.drop));
            // A drop outside the grid is refused only when the grid is in use. Without it the item
            // is made, and finds no ground.
            if (!c.made && grid)
            {
                EXPECT_TRUE(items->GetItems().empty());
                continue;
            }
            ASSERT_NE(ModelOf(40), nullptr);
            // For the drop at (300, 300) without the grid, the record is at y -100 and the model
            // at -99.5.
            const pf::Float3 expected =
                (c.made ? c.at : pf::Float3{c.drop.x, -100, c.drop.z}) + pf::Float3(0, 0.5f, 0);
            const pf::Float3 got = ModelOf(40)->getPosition3D();
            EXPECT_NEAR(got.x, expected.x, 1e-4f);
            EXPECT_NEAR(got.y, expected.y, 1e-4f);
            EXPECT_NEAR(got.z, expected.z, 1e-4f);
            EXPECT_EQ(items->FindItem(40)->m_byZone, 0);
        }
        // Empties the slot's grid so the pass without it does not run on cells left from the
        // first.
        Cloud::MapData::GetGridMap(kSlot)->clear();
    }
    EXPECT_TRUE(spy->errors.empty());
}

TEST_F(MsgItemTest, SpillsNeedASourceThatIsThereAndAMatchInPlay)
{
    const struct
    {
        const char* name;
        unsigned char kind;
        unsigned int source;
        unsigned char state;
    } cases[] = {
        {"source kind 2", 2, kFoe, 1},
        {"no such user", 3, 99, 1},
        {"no such entity object", 1, 5, 1},
        {"before the match", 3, kFoe, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::GameData::SetGameState(c.state);
        Feed(Spill({10, 0, 10}, c.kind, c.source));
        EXPECT_TRUE(items->GetItems().empty());
    }
    // The same spill with a valid source and state now makes an item, which shows that the
    // refusals above came from the changed field alone. No grid is built here, so the grid is
    // switched off.
    Cloud::GameData::SetGameState(1);
    Cloud::GameData::SetIsOptimizeTest(false);
    foe->pCharModel->setPosition3D({0, 2, 0});
    Feed(Spill({10, 0, 10}));
    ASSERT_NE(ModelOf(40), nullptr);
    // No object stands on this map, so the record ends at -100 and the 0.5 lift gives -99.5, even
    // with the source at height 2.
    EXPECT_EQ(ModelOf(40)->getPosition3D(), pf::Float3(10, -99.5f, 10))
        << "from the source's height, nothing below";
}

TEST_F(MsgItemTest, AnItemUseEndsTheCastAndHealsOnlyTheNamedHero)
{
    // Type 14 carries a hero and an amount, type 13 neither. The foe is hero 3, so the first
    // packet heals 25 and the second, for hero 4, does not. User 99 does not exist and logs
    // nothing.
    Feed(PacketWriter().U8(35).U32(kFoe).U8(14).U8(3).I16(25));
    Feed(PacketWriter().U8(35).U32(kFoe).U8(14).U8(4).I16(25));
    Feed(PacketWriter().U8(35).U32(kFoe).U8(13));
    Feed(PacketWriter().U8(35).U32(99).U8(13));
    // Three uses with two entries each, plus one heal, make seven. The heal comes after the cast
    // has ended.
    EXPECT_EQ(spy->log, (std::vector<std::string>{"9 casting bar", "9 off 1024", "9 heal 25", "9 casting bar",
                                                  "9 off 1024", "9 casting bar", "9 off 1024"}));
    EXPECT_TRUE(m_rig.Audio().Effects().empty()) << "the sound is the local player's";

    Cloud::GameData::SetGameState(0);
    Feed(PacketWriter().U8(35).U32(me->uUserSeq).U8(13));
    EXPECT_TRUE(m_rig.Audio().Effects().empty()) << "only in play";
    Cloud::GameData::SetGameState(1);
    Feed(PacketWriter().U8(35).U32(me->uUserSeq).U8(13));
    ASSERT_EQ(m_rig.Audio().Effects().size(), 1u);
    EXPECT_EQ(m_rig.Audio().Effects()[0].file, "battle_use.ogg");
}

TEST_F(MsgItemTest, ArmourHeroAndWeaponChangesPassTheirFieldsThrough)
{
    // The helmet window as a pick leaves it: touch off until the change comes.
    BattleRoyalChangeCharUI* helmets = BattleRoyalChangeCharUI::openUI(spy.get(), false);
    ASSERT_NE(helmets, nullptr);
    // Touch has to be off beforehand, or the check at the end would pass without the message doing
    // anything.
    helmets->setTouchEnabled(false);
    Feed(PacketWriter().U8(36).U32(kFoe).U8(2));
    // -5 needs the sign kept and 300 does not fit in a byte, so a field read with the wrong width
    // or sign would show.
    Feed(PacketWriter().U8(37).U32(kFoe).U8(12).I16(-5).I16(300));
    Feed(PacketWriter().U8(38).U32(kFoe).U8(1).U8(2).U8(3).U8(4));
    // The same three changes for a user who does not exist must add nothing to the log, not even a
    // "none" entry.
    Feed(PacketWriter().U8(36).U32(99).U8(2));
    Feed(PacketWriter().U8(37).U32(99).U8(12).I16(-5).I16(300));
    Feed(PacketWriter().U8(38).U32(99).U8(1).U8(2).U8(3).U8(4));
    EXPECT_EQ(spy->log, (std::vector<std::string>{"9 armour 2", "9 hero 12 -5 300", "9 weapon 1 2 3 4"}));
    EXPECT_TRUE(helmets->isTouchEnabled()) << "the helmet list takes touches again";
}

// A spill or a thrown item whose point is no number or lies off every map makes nothing, with one
// line.
TEST_F(MsgItemTest, ItemPointsOffEveryMapMakeNothing)
{
    BuildSpillMap();
    const float nan = std::nanf("");
    // NaN fails every ordered comparison, so a plain "too large" test would let it through. The
    // last point is an ordinary finite number that is simply too far out.
    const pf::Float3 bad[] = {{nan, 0, 0}, {0, HUGE_VALF, 0}, {1e30f, 0, 1e30f}, {0, 0, -2e5f}};
    // Counts the warnings logged under "UtilMap" so far. The log keeps growing over the cases, so
    // each check compares with the count taken just before its packet.
    const auto refusals = [] { return pf::SysLog::Get().Lines(pf::LogPriority::Warn, "UtilMap").size(); };
    for (const pf::Float3& p : bad)
    {
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
        std::size_t lines = refusals();
        Feed(Spill(p));
        EXPECT_EQ(refusals(), lines + 1);
        EXPECT_TRUE(items->GetItems().empty());
        // A thrown item carries two points, a start and a velocity. Each is made bad in turn while
        // the other stays valid, so both must be checked.
        for (bool inVelocity : {false, true})
        {
            PacketWriter w;
            w.U8(100).U32(kFoe).U16(60).U8(14).I32(kHealKit).U8(2).U8(0);
            F3(w, inVelocity ? pf::Float3{1, 3, 1} : p);
            F3(w, inVelocity ? p : pf::Float3{0.1f, 0, 0});
            lines = refusals();
            Feed(w);
            EXPECT_EQ(refusals(), lines + 1);
            EXPECT_EQ(ModelOf(60), nullptr);
        }
    }
}

TEST_F(MsgItemTest, AThrownItemShowsAtItsStartAndFallsToTheGround)
{
    // The mover finds the ground through the collision grid.
    AddObject(pf::Box3({-20, -1, -20}, {20, 0, 20}));
    Cloud::GameData::SetIsOptimizeTest(true);
    // Comes after the ground is added, so that the grid contains it.
    BuildGrid();
    PacketWriter w;
    w.U8(100).U32(kFoe).U16(60).U8(14).I32(kHealKit).U8(2).U8(0);
    F3(w, {1, 3, 1});
    F3(w, {0.1f, 0, 0});
    Feed(w);
    pf::ModelNode* model = ModelOf(60);
    ASSERT_NE(model, nullptr);
    // The start height 3 plus the 0.5 lift, before any time has passed.
    EXPECT_EQ(model->getPosition3D(), pf::Float3(1, 3.5f, 1));
    EXPECT_EQ(items->FindItem(60)->m_byZone, 0);
    // The effect stays hidden while the item is in flight and shows only after landing, as the
    // last check confirms.
    EXPECT_FALSE(items->FindItem(60)->GetEffect()->isVisible());
    m_rig.AdvanceTime(3.0f, 0.01f);
    EXPECT_GT(model->getPosition3D().x, 1.0f);
    EXPECT_LT(model->getPosition3D().y, 3.5f);
    // The ground box reaches from y -1 to 0, so an item that fell through it would end below this
    // bound.
    EXPECT_GT(model->getPosition3D().y, -0.5f) << "stopped on the ground";
    // No action left means the movement has ended by itself, not that the clock stopped while the
    // item was still falling.
    EXPECT_EQ(model->getRunningActionCount(), 0u) << "landed";
    EXPECT_TRUE(items->FindItem(60)->GetEffect()->isVisible());
}

} // namespace
} // namespace battletest
