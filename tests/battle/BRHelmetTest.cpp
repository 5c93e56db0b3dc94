// The battle-royale helmet strip: the carried helmets by hero, the current hero's disabled, the toggle,
// the pick sent through the battle and touch held off until the character change arrives.
#include "MapViewFixture.h"

#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Reference/ItemSideData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/BattleRoyalChangeCharUI.h"
#include "UtilFunction/UtilGUI.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <vector>

namespace
{

using battletest::MapViewFixture;
using testsupport::PacketWriter;
using Window = BattleRoyalChangeCharUI;

using EntryList = std::vector<std::pair<unsigned short, bool>>;

// Single-bit flags, bit 4 and bit 10, that the pick test writes into uState one at a time.
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateCasting = 1024;
// Helmet rows by key: key 100 + hero.
constexpr unsigned char kHeroes[] = {2, 5, 9, 12};

// The local player starts as hero 5, alive with 100 hit points, so key 105 is the helmet of the
// hero being played and keys 102, 109 and 112 are helmets that can be picked.
class BRHelmetTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        // The base must run first: it provides the scene and the local player that the lines below
        // change.
        MapViewFixture::SetUp();
        Cloud::MapData::SetMode(6);
        // The table gets exactly as many rows as kHeroes has entries, and the loop fills indices 0
        // to 3 in that order. Adding a hero to kHeroes grows both together.
        ReferenceManager::Item.AllocItemEtc(sizeof(Table_Item_Etc), std::size(kHeroes),
                                            sizeof(Table_Item_Etc));
        int index = 0;
        for (unsigned char hero : kHeroes)
        {
            Table_Item_Etc row;
            // Every field not set below stays zero. The cast to void* tells the compiler that
            // overwriting a class object bytewise is intended.
            std::memset(static_cast<void*>(&row), 0, sizeof row);
            row.m_nKey = 100 + hero;
            row.m_byEtcType = Window::kEtcTypeHelmet;
            // The hero number travels in the level field, next to a key that also contains it.
            row.m_byLevel = hero;
            ReferenceManager::Item.InsertItem(index++, row);
        }
        me->btChar = 5;
        me->sHP = 100;
    }

    void TearDown() override
    {
        // The item table and the mode are reached through static classes and would carry over into
        // the next test, so they are put back before the base teardown.
        ReferenceManager::Item.Release();
        Cloud::MapData::SetMode(0);
        MapViewFixture::TearDown();
    }

    // Adds an item straight to the local player without any message. The row key is not checked
    // here, so a key with no row can be carried on purpose. A failed ASSERT leaves this helper,
    // not the test that called it.
    void Carry(unsigned short seq, int rowKey, unsigned char type = Window::kEtcTypeHelmet)
    {
        ITEM::ItemInfo item;
        item.usSeq = seq;
        item.btType = type;
        item.iIndex = rowKey;
        ASSERT_NE(ItemUtil::NewUserItem(*me, item), nullptr);
    }

    // Looked up by tag on every call instead of being kept, and null while the scene has no strip.
    // The pick test relies on that null to know when to open one.
    Window* Strip() const { return dynamic_cast<Window*>(scene->getChildByTag(Window::kRegistTag)); }

    // Each entry's sequence and whether its button takes picks.
    std::vector<std::pair<unsigned short, bool>> Entries() const
    {
        // Listed in the order of the strip's entries, so comparing the result checks order,
        // sequence and enabled state at once. A strip must already exist.
        std::vector<std::pair<unsigned short, bool>> out;
        for (int i = 0; i < static_cast<int>(Strip()->GetList()->getItemCount()); ++i)
        {
            pf::Button* button = Strip()->GetEntryButton(i);
            out.emplace_back(Window::ButtonSequence(button), button->isEnabled());
        }
        return out;
    }

    // Plays a server message into the scene. The first byte is the opcode and is also passed
    // separately, so the writer must hold at least that byte.
    void Feed(const PacketWriter& w)
    {
        const auto& bytes = w.Bytes();
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(w.Size()), bytes.at(0), 1);
    }
};

TEST_F(BRHelmetTest, NoHelmetBuildsTheStripHiddenAndShowsNothing)
{
    Carry(1, 7, 3); // an item of another kind
    Window* strip = Window::openUI(scene, false);
    // With no helmet carried openUI still returns a strip, built but hidden and without entries;
    // the null result belongs to a missing scene.
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getLocalZOrder(), 510);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(strip->isOpenedFlag());
    EXPECT_EQ(strip->GetList()->getItemCount(), 0u);
    EXPECT_EQ(Window::openUI(nullptr, false), nullptr);
}

TEST_F(BRHelmetTest, ThreeHelmetsShowTheirHeroesWithTheCurrentOneDisabledAndToggle)
{
    Carry(11, 102);
    Carry(12, 105); // the current hero's
    Carry(13, 109);
    Carry(14, 999); // no row: skipped
    Window* strip = Window::openUI(scene, false);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->isOpenedFlag());
    // Hero 5 is being played, so the entry for key 105 at index 1 is disabled and is also the
    // current slot. Sequence 14 has key 999, finds no row and gets no entry.
    EXPECT_EQ(Entries(), (EntryList{{11, true}, {12, false}, {13, true}}));
    EXPECT_EQ(strip->GetCurrentSlot(), 1);
    // Entry 2 comes from key 109, hence the icon of hero 9. The icon is the button's first child.
    auto* icon = dynamic_cast<pf::ImageNode*>(strip->GetEntryButton(2)->getChildren().front());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTextureRect(), UtilGUI::GetNormalCharIconRect(9));

    Window::openUI(scene, false);
    EXPECT_FALSE(strip->isVisible()) << "a second press hides it";

    // The hero changes while the strip is hidden. Opening it must work out the states again: index
    // 1 becomes enabled and index 2 disabled.
    me->btChar = 9;
    Window::openUI(scene, false);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(Entries(), (EntryList{{11, true}, {12, true}, {13, false}})) << "the states follow the hero";
    EXPECT_EQ(strip->GetCurrentSlot(), 2);
}

TEST_F(BRHelmetTest, AHelmetPickedUpAfterAnotherWentGetsItsEntryAtTheEnd)
{
    Carry(11, 102);
    Carry(12, 109);
    // Opened and closed once, so that both entries are already built when the carried helmets
    // change.
    Window::openUI(scene, false);
    Window::openUI(scene, false);
    ASSERT_EQ(Entries().size(), 2u);

    // One used, another picked up: as many helmets as entries, but a new one among them.
    ItemUtil::RemoveUserItem(*me, 11);
    Carry(15, 112);
    Window::openUI(scene, false);
    // Entries are added but not taken away: sequence 11 keeps its enabled button although the
    // helmet is gone, and 15 goes last. That makes three built entries for two carried helmets.
    EXPECT_EQ(Entries(), (EntryList{{11, true}, {12, true}, {15, true}}));
    EXPECT_EQ(Strip()->GetBuiltCount(), 3u);

    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    Strip()->SelectHelmetCallback(Strip()->GetEntryButton(0), pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(sent.TakeOpcode(19).empty()) << "the gone helmet's button does nothing";
    EXPECT_TRUE(Strip()->isVisible());
}

TEST_F(BRHelmetTest, APickSendsTheEquipAndWaitsForTheChangeUnlessDeadOrCasting)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    Carry(11, 102);
    Carry(12, 105);
    // The cases share one strip, so their order matters. The pick that is sent comes last because
    // it closes the strip and switches its touch off until message 37 arrives.
    struct Case
    {
        const char* name;
        unsigned int state;
        int entry;
        bool sent;
        bool open;
    } cases[] = {
        {"dead: only closes", kStateDead, 0, false, false},
        {"casting: ignored", kStateCasting, 0, false, true},
        {"the hero already played", 0, 1, false, true},
        {"alive", 0, 0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared before opening, so that the state of the case acts on the pick and not on the
        // opening.
        me->uState = 0;
        // openUI is a toggle: after a case that leaves the strip open, another call would hide it.
        if (Strip() == nullptr || !Strip()->isVisible())
            Window::openUI(scene, false);
        ASSERT_TRUE(Strip()->isVisible());
        me->uState = c.state;
        Strip()->SelectHelmetCallback(Strip()->GetEntryButton(c.entry), pf::Widget::TouchEventType::Ended);
        const auto equips = sent.TakeOpcode(19);
        EXPECT_EQ(equips.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(Strip()->isOpenedFlag(), c.open);
        if (c.sent)
        {
            ASSERT_EQ(equips[0].size(), 8u);
            // The sequence lies at bytes 5 and 6, low byte first: 11 | (0 << 8) is 11.
            EXPECT_EQ(equips[0][5] | (equips[0][6] << 8), 11) << "the helmet's sequence";
            EXPECT_FALSE(Strip()->isTouchEnabled());
        }
    }

    // Until the change arrives a second pick is not sent.
    me->uState = 0;
    // The strip can be shown again while the answer is pending, but its touch is still off, so the
    // pick below sends nothing.
    Window::openUI(scene, false);
    Strip()->SelectHelmetCallback(Strip()->GetEntryButton(0), pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(sent.TakeOpcode(19).empty());
    // Message 37 names the local player and hero 12. Only after it does the strip accept touches
    // again.
    Feed(PacketWriter().U8(37).U32(me->uUserSeq).U8(12).I16(100).I16(0));
    EXPECT_TRUE(Strip()->isTouchEnabled()) << "the change gives the touch back";
    EXPECT_EQ(me->btChar, 12);
}

} // namespace
