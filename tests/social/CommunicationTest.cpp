#include "Social/Communication.h"

#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Reference/ReferenceManager.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

class CommunicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        m_body = pf::ModelNode::create("ch02_01.c3b");
        ASSERT_NE(m_body, nullptr);
        m_screen->addChild(m_body);
    }
    void TearDown() override { Communication::Release(); }

    // A model under a bone, named as a prop is, with a running action.
    pf::ModelNode* Hang(const char* bone, const char* name)
    {
        pf::ModelNode* node = pf::ModelNode::create(name);
        node->setName(name);
        node->runAction(pf::RepeatForever::create(pf::Delay::create(1.0f)));
        m_body->getAttachNode(bone)->addChild(node);
        return node;
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::ModelNode* m_body = nullptr;
};

TEST_F(CommunicationTest, PropsOfMotionsAreRegisteredOnce)
{
    Communication::GetInstance();
    const Communication::SubObjectList& props = Communication::GetSubObjectList();
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(props.at(0).at("Spray"), "ch02_Bip001 R Hand");
    EXPECT_EQ(props.at(13).at("apple1_1.c3b"), "ch02_Bip001 L Hand");
    EXPECT_EQ(props.at(13).at("apple1_2.c3b"), "ch02_Bip001 R Hand");
    EXPECT_EQ(props.at(17).at("snowman1.c3b"), "ch02_Bip001 Spine");
    Communication::RegistSubObject();
    EXPECT_EQ(Communication::GetSubObjectList().size(), 3u);
}

// Only registered props on their own bones are hidden and stopped; the rest of the model stays.
TEST_F(CommunicationTest, InactiveSubObjectHidesAndStopsThePropsOnly)
{
    pf::ModelNode* apple = Hang("ch02_Bip001 L Hand", "apple1_1.c3b");
    pf::ModelNode* snowman = Hang("ch02_Bip001 Spine", "snowman1.c3b");
    pf::ModelNode* helmet = Hang("ch02_Bip001 Head", "helmet5.c3b");
    pf::ModelNode* wrongBone = Hang("ch02_Bip001 Head", "apple1_2.c3b"); // its prop hangs on the right hand

    Communication::GetInstance()->InactiveSubObject(m_body);
    for (pf::ModelNode* prop : {apple, snowman})
    {
        EXPECT_FALSE(prop->isVisible()) << prop->getName();
        EXPECT_EQ(prop->getRunningActionCount(), 0u) << prop->getName();
    }
    for (pf::ModelNode* other : {helmet, wrongBone})
    {
        EXPECT_TRUE(other->isVisible()) << other->getName();
        EXPECT_EQ(other->getRunningActionCount(), 1u) << other->getName();
    }
}

TEST_F(CommunicationTest, InactiveSubObjectMakesNoAttachNodes)
{
    const std::size_t children = m_body->getChildrenCount();
    Communication::GetInstance()->InactiveSubObject(m_body);
    Communication::GetInstance()->InactiveSubObject(nullptr);
    EXPECT_EQ(m_body->getChildrenCount(), children);
}

} // namespace

namespace
{

TEST(CommunicationPictures, CellsOfEmoticonsAndSprays)
{
    struct Row
    {
        bool spray;
        std::uint16_t hero;
        std::uint8_t number;
        const char* file;
        pf::Rect2 rect;
    };
    const Row rows[] = {
        {false, 2, 13, "basic33_a4.pvr.ccz", {0, 480, 80, 80}},
        {false, 0, 28, "basic33_a4.pvr.ccz", {240, 160, 80, 80}},
        {false, 28, 13, "basic33_a4.pvr.ccz", {0, 80, 80, 80}},
        {false, 7, 1, "basic34_a4.pvr.ccz", {0, 320, 80, 80}},
        {false, 23, 12, "basic43_a4.pvr.ccz", {880, 0, 80, 80}},
        {false, 5, 24, "basic34_a4.pvr.ccz", {0, 0, 0, 0}},
        {true, 7, 5, "basic29_a4.pvr.ccz", {0, 200, 200, 200}},
        {true, 0, 5, "basic27_a4.pvr.ccz", {0, 200, 200, 200}},
        {true, 0, 1, "basic27_a4.pvr.ccz", {200, 0, 200, 200}},
        {true, 27, 3, "basic48_a4.pvr.ccz", {600, 200, 200, 200}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.file) + " " + std::to_string(row.hero) + "/" +
                     std::to_string(row.number));
        const CommunicationSpriteInfo info = row.spray
                                                 ? Communication::GetSpraySpriteInfo(row.hero, row.number)
                                                 : Communication::GetEmoticonSpriteInfo(row.hero, row.number);
        EXPECT_EQ(info.first, row.file);
        EXPECT_EQ(info.second.origin.x, row.rect.origin.x);
        EXPECT_EQ(info.second.origin.y, row.rect.origin.y);
        EXPECT_EQ(info.second.size.width, row.rect.size.width);
        EXPECT_EQ(info.second.size.height, row.rect.size.height);
    }
}

// Tab lists over an item table made here: emoticons 1-4 and a gap at 5.
class CommunicationListTest : public ::testing::Test
{
protected:
    static constexpr int kItemEvent = 40;

    void SetUp() override
    {
        // number, currency, event
        const int rows[][3] = {{1, 1, 0}, {2, 5, 0}, {3, 5, kItemEvent}, {4, 0, kItemEvent}, {6, 5, 0}};
        StItemData* items = ReferenceManager::Item.AllocItem(sizeof(StItemData), 5, 5 * sizeof(StItemData));
        ASSERT_NE(items, nullptr);
        int index = 0;
        for (const auto& row : rows)
        {
            StItemData item{};
            item.m_nKey = 900 + row[0];
            item.m_nItemNumber = row[0];
            item.m_byItemType = 101;
            item.m_byCurrency = static_cast<std::uint8_t>(row[1]);
            item.m_byEvent = static_cast<std::uint8_t>(row[2]);
            ReferenceManager::Item.InsertItem(index++, item);
        }
    }
    void TearDown() override
    {
        Communication::Release();
        PassMgr::Release();
        EventMgr::getInstance()->ClearEvents();
        ReferenceManager::Item.Release();
    }
    static void OpenItemEvent()
    {
        EventInfor info;
        info.iEvent = kItemEvent;
        info.llStartTime = 0;
        info.llEndTime = std::numeric_limits<std::int64_t>::max();
        EventMgr::getInstance()->AddEventList(info, true);
    }
    // The table numbers (built-ins left out) of the emoticon list for the hero, with their characters.
    static std::vector<std::pair<int, int>> TableEntries(std::uint8_t hero)
    {
        Communication* box = Communication::GetInstance();
        box->SetCommunicationDataList(hero, COMMUNICATION_EMOTICON);
        const auto& list = box->GetCommunicationDataList(COMMUNICATION_EMOTICON);
        std::vector<std::pair<int, int>> out;
        for (std::size_t i = Communication::kBuiltInEmoticons; i < list.size(); ++i)
            out.emplace_back(list[i].btNumber, list[i].btCharacter);
        return out;
    }
};

TEST_F(CommunicationListTest, BuiltInsComeFirstAndHeroZeroOwnsEverything)
{
    Communication* box = Communication::GetInstance();
    box->SetCommunicationDataList(0, COMMUNICATION_EMOTICON);
    const auto& list = box->GetCommunicationDataList(COMMUNICATION_EMOTICON);
    ASSERT_EQ(list.size(), Communication::kBuiltInEmoticons + 5u) << "28 built-ins and five table numbers";
    for (std::size_t i = 0; i < Communication::kBuiltInEmoticons; ++i)
        EXPECT_EQ(list[i].btNumber, i + 1);
    EXPECT_EQ(TableEntries(0), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}))
        << "hero 0 owns even the gap";
    ReferenceManager::Item.Release();
    box->SetCommunicationDataList(0, COMMUNICATION_EMOTICON);
    EXPECT_EQ(box->GetCommunicationDataList(COMMUNICATION_EMOTICON).size(), Communication::kBuiltInEmoticons);
    EXPECT_TRUE(box->GetCommunicationDataList(7).empty());
}

TEST_F(CommunicationListTest, UnownedItemsFollowTheirEventAndThePassSeason)
{
    using Entries = std::vector<std::pair<int, int>>;
    // 1 is sold, 2 and 3 come only from a pass; 3 and 4 belong to an event that is closed; 5 is a gap.
    EXPECT_EQ(TableEntries(3), (Entries{{1, 3}, {3, 3}, {4, 3}}));
    OpenItemEvent();
    EXPECT_EQ(TableEntries(3), (Entries{{1, 3}, {4, 3}})) << "while the event runs, 3 is a pass item";
    PassMgr::GetInstance()->InsertRewardEquipList(101, 2);
    EXPECT_EQ(TableEntries(3), (Entries{{1, 3}, {2, 3}, {4, 3}})) << "the current season gives 2";
    Communication::GetInstance()->SetUserCommunicationBit(3, COMMUNICATION_EMOTICON, 0b10100);
    EXPECT_EQ(TableEntries(3), (Entries{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}})) << "owned: 3 and 5";
}

} // namespace
