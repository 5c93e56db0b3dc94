/*
 * Exercises the emoticons, motions and sprays of Communication, from the lists a hero can pick
 * from to the nodes that appear on a model or a layer. The list tests fill the item table, build a
 * tab's list for a hero and read it back, while the spray and motion tests draw on a user inside a
 * stage that the rig steps by hand. The Communication instance, the item table, the pass and event
 * managers and the clip registry are shared by the whole process, so tests release what they
 * filled. A list has to be built before an entry can be selected from it, and clips have to be
 * registered before a motion can play them.
 */
#include "Social/Communication.h"

#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UtilFunction/UtilAnimation.h"

#include "pf/Actions.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Puts a hero model with bones on a running screen, so that props can be hung on its bones and
// swept away again.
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
    // Drops the shared instance so that the next test starts with a new one.
    void TearDown() override { Communication::Release(); }

    // A model under a bone, named as a prop is, with a running action.
    pf::ModelNode* Hang(const char* bone, const char* name)
    {
        pf::ModelNode* node = pf::ModelNode::create(name);
        node->setName(name);
        // A repeated delay does not end by itself, so the count of running actions falls from one
        // to zero only when something stops it.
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
    // Creating the instance is enough to fill the prop registry; the explicit call further down
    // must then add nothing.
    Communication::GetInstance();
    const Communication::SubObjectList& props = Communication::GetSubObjectList();
    ASSERT_EQ(props.size(), 3u);
    // The outer key is the motion number and the inner map leads from a prop's name to its bone.
    // Motion 13 has two props, one for each hand, so three motions hold four props.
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

    // The sweep needs both the name and the bone to fit: apple1_2.c3b is a registered name, but
    // here it hangs on the head and so stays.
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
    // Sockets count as children of the model. A sweep that asked for them in a way that creates
    // them would raise this number, so it may only look at those that exist. A null model is
    // accepted as well.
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
    // Emoticon cells are 80 wide, twelve to a row and counted from number 1: for hero 0, number 28
    // has index 27, which is column 3 of row 2, or (240, 160). Spray cells are 200 wide and the
    // number itself is the index, five to a row: number 1 lies at x 200 and number 5 opens the
    // second row.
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
        // The size is checked too because hero 5 has no picture for emoticon 24: the file name
        // still comes back, but with an empty rectangle.
        EXPECT_EQ(info.second.size.width, row.rect.size.width);
        EXPECT_EQ(info.second.size.height, row.rect.size.height);
    }
}

// Tab lists over an item table made here: emoticons 1-4 and a gap at 5.
class CommunicationListTest : public ::testing::Test
{
protected:
    // Rows 3 and 4 of the table carry this event, and OpenItemEvent opens it.
    static constexpr int kItemEvent = 40;

    void SetUp() override
    {
        // number, currency, event
        const int rows[][3] = {{1, 1, 0}, {2, 5, 0}, {3, 5, kItemEvent}, {4, 0, kItemEvent}, {6, 5, 0}};
        // The table must be allocated before InsertItem can fill its slots, which are counted from
        // 0 without regard to the item numbers.
        StItemData* items = ReferenceManager::Item.AllocItem(sizeof(StItemData), 5, 5 * sizeof(StItemData));
        ASSERT_NE(items, nullptr);
        int index = 0;
        for (const auto& row : rows)
        {
            StItemData item{};
            item.m_nKey = 900 + row[0];
            item.m_nItemNumber = row[0];
            // Type 101 puts a row in the emoticon list; motions use 102.
            item.m_byItemType = 101;
            item.m_byCurrency = static_cast<std::uint8_t>(row[1]);
            item.m_byEvent = static_cast<std::uint8_t>(row[2]);
            ReferenceManager::Item.InsertItem(index++, item);
        }
    }
    // Ownership, the pass season, open events and the item table would all change the lists of a
    // later test.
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
        // From 0 to the largest 64-bit time, the event is open whatever the clock says.
        info.llEndTime = std::numeric_limits<std::int64_t>::max();
        EventMgr::getInstance()->AddEventList(info, true);
    }
    // The table numbers (built-ins left out) of the emoticon list for the hero, with their characters.
    static std::vector<std::pair<int, int>> TableEntries(std::uint8_t hero)
    {
        Communication* box = Communication::GetInstance();
        // The list is built anew on each call, so a change of event, season or ownership shows in
        // the next result.
        box->SetCommunicationDataList(hero, COMMUNICATION_EMOTICON);
        const auto& list = box->GetCommunicationDataList(COMMUNICATION_EMOTICON);
        std::vector<std::pair<int, int>> out;
        // Starting after the built-ins leaves the table part; a list that holds no more than the
        // built-ins gives an empty result.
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
    // The five rows are numbered 1, 2, 3, 4 and 6, but the list counts from 1 to the number of
    // rows. Number 5 is therefore listed for hero 0 without a row, and number 6 is not reached.
    ASSERT_EQ(list.size(), Communication::kBuiltInEmoticons + 5u) << "28 built-ins and five table numbers";
    // Numbers start at 1 while list positions start at 0.
    for (std::size_t i = 0; i < Communication::kBuiltInEmoticons; ++i)
        EXPECT_EQ(list[i].btNumber, i + 1);
    EXPECT_EQ(TableEntries(0), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}))
        << "hero 0 owns even the gap";
    // Without a table the built-ins are still listed, and a tab number that does not exist gives
    // an empty list.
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
    // The steps build on each other: the event stays open and the season keeps its item until the
    // end of the test.
    OpenItemEvent();
    EXPECT_EQ(TableEntries(3), (Entries{{1, 3}, {4, 3}})) << "while the event runs, 3 is a pass item";
    // The arguments are the item type and the item number, so this makes emoticon 2 part of the
    // season.
    PassMgr::GetInstance()->InsertRewardEquipList(101, 2);
    EXPECT_EQ(TableEntries(3), (Entries{{1, 3}, {2, 3}, {4, 3}})) << "the current season gives 2";
    // Number n is bit n - 1. The value 0b10100 has bits 2 and 4 set, which are numbers 3 and 5;
    // ownership brings back the pass item 3 and lists 5 although it has no row.
    Communication::GetInstance()->SetUserCommunicationBit(3, COMMUNICATION_EMOTICON, 0b10100);
    EXPECT_EQ(TableEntries(3), (Entries{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}})) << "owned: 3 and 5";
}

} // namespace

namespace
{

// Sprays and the spray motion on a user of a running screen.
class CommunicationSprayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        // Decals are added to this layer, so its child count is the number of decals made.
        m_layer = pf::LayerNode::create();
        m_screen->addChild(m_layer);
    }
    void TearDown() override { Communication::Release(); }

    // A placement at (x, 0, 0) with every other float its index.
    static std::vector<float> Placement(float x)
    {
        std::vector<float> m(16);
        // With its index as its value, a float that ends up in the wrong place can be recognised.
        for (int i = 0; i < 16; ++i)
            m[static_cast<std::size_t>(i)] = static_cast<float>(i);
        // Floats 12 to 14 are the position, so the decal is expected at (x, 13, 14).
        m[12] = x;
        return m;
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::LayerNode* m_layer = nullptr;
    // The tests start from a fresh user with its ring index at 0 and its decal slots null.
    UserInfor m_user;
};

TEST_F(CommunicationSprayTest, AUsersThreeDecalsAreUsedInTurn)
{
    pf::SceneNode* seen[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        const std::vector<float> m = Placement(static_cast<float>(i));
        Communication::DrawSpray(m_layer, &m_user, 7, 5, m.data(), false, 0, false);
        // The ring has three slots: spray 0 fills slot 0 and moves the index to 1, and spray 3
        // comes back to slot 0 and leaves the index at 1 again.
        seen[i] = m_user.pSprayModel[i % 3];
        ASSERT_NE(seen[i], nullptr);
        EXPECT_EQ(seen[i]->getParent(), m_layer);
        EXPECT_EQ(m_user.btSprayIndex, (i + 1) % 3);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_EQ(seen[3], seen[0]) << "the fourth spray moves the oldest decal";
    // The x of 3 comes from the fourth placement, which shows that the reused decal was really
    // moved.
    EXPECT_EQ(seen[0]->getPosition3D(), pf::Float3(3, 13, 14));
    EXPECT_FLOAT_EQ(seen[0]->getScale(), 0.1f);
    EXPECT_EQ(m_layer->getChildrenCount(), 3u);

    // Rows of the placement, the last one (0, 0, 0, m[15]).
    const std::vector<float> m = Placement(3);
    // The sixteen floats are read row by row, so row 1, column 2 is m[6]. The position floats 12
    // to 14 stay out of the matrix, which is why its last row starts with 0 although m[12] is 3.
    const pf::Matrix4 placement = Communication::SprayPlacement(m.data());
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(placement.at(row, col), m[static_cast<std::size_t>(row * 4 + col)]);
    EXPECT_EQ(placement.at(3, 0), 0.0f);
    EXPECT_EQ(placement.at(3, 3), 15.0f);

    // Child 0 of a decal is the picture and child 1 the burst; the picture starts fully
    // transparent.
    auto* picture = dynamic_cast<pf::ImageNode*>(seen[0]->getChildByTag(0));
    auto* effect = dynamic_cast<pf::ImageNode*>(seen[0]->getChildByTag(1));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(picture->getTexture()->getPath(), "basic29_a4.pvr.ccz");
    // Spray 5 of hero 7, the same cell that the picture table gives.
    EXPECT_EQ(picture->getTextureRect(), pf::Rect2(0, 200, 200, 200));
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_EQ(effect->getPosition3D(), pf::Float3(-0.01f, 0, 0));
    m_rig.AdvanceTime(1.1f, 0.05f);
    EXPECT_EQ(picture->getOpacity(), 255) << "faded in over 1 s";
    EXPECT_GT(effect->getOpacity(), 0) << "the burst plays, then fades";
    // About 2.1 seconds in, the burst has faded to nothing but its node stays on its last frame.
    m_rig.AdvanceTime(1.0f, 0.05f);
    EXPECT_EQ(effect->getOpacity(), 0);
    EXPECT_EQ(effect->getTexture()->getPath(), "effect14p_a8.pvr.ccz");
    EXPECT_EQ(effect->getTextureRect(), pf::Rect2(800, 860, 200, 160)) << "the last burst frame stays";
}

// A placement that is not finite (a peer's degenerate spray) draws nothing and leaves the ring as it
// was, NaN or infinity in any of the sixteen floats.
TEST_F(CommunicationSprayTest, APlacementThatIsNotFiniteIsNotDrawn)
{
    // A good spray first fills slot 0 and moves the index to 1, so a bad one that slipped through
    // would show in slot 1.
    const std::vector<float> good = Placement(1);
    Communication::DrawSpray(m_layer, &m_user, 7, 5, good.data(), false, 0, false);
    pf::SceneNode* first = m_user.pSprayModel[0];
    ASSERT_NE(first, nullptr);
    // Floats 0 and 3 belong to the matrix rows, 12 to the position and 15 to the corner, so each
    // part of the placement is tried with both bad values.
    for (std::size_t i : {0u, 3u, 12u, 15u})
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        {
            std::vector<float> m = Placement(2);
            m[i] = bad;
            Communication::DrawSpray(m_layer, &m_user, 7, 5, m.data(), false, 0, false);
            EXPECT_EQ(m_user.btSprayIndex, 1) << i;
            EXPECT_EQ(m_user.pSprayModel[1], nullptr) << i;
        }
    // The x is still 1 and not the 2 of the rejected placements, so the existing decal was not
    // moved either.
    EXPECT_EQ(first->getPosition3D(), pf::Float3(1, 13, 14));
    EXPECT_TRUE(pf::SysLog::Get().Contains("is not finite"));
}

TEST_F(CommunicationSprayTest, SelectedInfoIsAnEntryOfItsListOrNone)
{
    Communication* box = Communication::GetInstance();
    box->SetCommunicationDataList(0, COMMUNICATION_SPRAY);
    // Entries are asked for by position from 0, so position 3 is number 4.
    const CommunicationData* fourth = box->GetSelectedCommunicationInfo(COMMUNICATION_SPRAY, 3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->btNumber, 4);
    // The result points into the list itself and is not a copy, so it should be used only until
    // that list is built again.
    EXPECT_EQ(fourth, &box->GetCommunicationDataList(COMMUNICATION_SPRAY)[3]);
    // With no item table loaded the list ends with the built-ins, so this position is one past the
    // end.
    EXPECT_EQ(box->GetSelectedCommunicationInfo(COMMUNICATION_SPRAY, Communication::Max_Spray), nullptr);
    EXPECT_EQ(box->GetSelectedCommunicationInfo(COMMUNICATION_EMOTICON, 0), nullptr) << "a list not built";
    EXPECT_TRUE(pf::SysLog::Get().Contains("outside its"));
}

TEST_F(CommunicationSprayTest, TheSprayMotionPutsTheCanInTheHandForItsClip)
{
    // Its own clips: other tests of this program empty the registry.
    Cloud::CharData::AddCharacterAnimation(26, 1, "ch02_01_spray01.c3b");
    // Under type 26, clip 1 is the standing spray and clip 2 the running one.
    Cloud::CharData::AddCharacterAnimation(26, 2, "ch02_01_run_spray01.c3b");
    m_user.pCharModel = pf::ModelNode::create("ch02_01.c3b");
    ASSERT_NE(m_user.pCharModel, nullptr);
    m_layer->addChild(m_user.pCharModel);

    // Without the flag the motion leaves the timer at 0; the timer is what later protects the can
    // from the prop sweep.
    Communication::OnMotionSpray(&m_user, false);
    EXPECT_EQ(m_user.fCommMotionTime, 0.0f) << "only the mode's own spray is timed";
    // A value other than 0 makes the reset by the next call visible.
    m_user.fMotionTime = 3.0f;
    Communication::OnMotionSpray(&m_user, true);
    EXPECT_TRUE(m_user.uState & 0x8000u);
    EXPECT_FLOAT_EQ(m_user.fCommMotionTime, 1.4f) << "the length of the standing spray clip";
    EXPECT_EQ(m_user.fMotionTime, 0.0f);
    EXPECT_NE(m_user.pCharModel->getActionByTag(2000), nullptr);
    pf::SceneNode* hand = m_user.pCharModel->getAttachNode("ch02_Bip001 R Hand");
    ASSERT_NE(hand, nullptr);
    pf::SceneNode* can = hand->getChildByName("Spray");
    ASSERT_NE(can, nullptr);
    EXPECT_TRUE(can->isVisible());
    EXPECT_EQ(can->getRotation3D(), pf::Float3(-90, 0, 0));
    EXPECT_EQ(can->getPosition3D(), pf::Float3(2, 0, 0));
    // The spray motion has been started twice by now, and the second start found the can by its
    // name.
    EXPECT_EQ(hand->getChildrenCount(), 1u) << "one can, reused";

    // Another motion's prop sweep leaves the can while the spray runs.
    Communication::GetInstance()->OffAllSubObject(&m_user);
    EXPECT_TRUE(can->isVisible());
    // Ends the spray by hand; with the timer at 0 the same sweep now hides the can.
    m_user.fCommMotionTime = 0.0f;
    Communication::GetInstance()->OffAllSubObject(&m_user);
    EXPECT_FALSE(can->isVisible());
}

} // namespace

namespace
{

// Motions on a hero model with bones, played as a received motion plays them.
class CommunicationMotionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        // The clips these motions play, under the registry's file names.
        Cloud::CharData::ReleaseCharacterAnimations();
        // Type 24 holds the built-in motions, whose clip number is also the file number.
        for (unsigned char kind : {1, 2})
            Cloud::CharData::AddCharacterAnimation(24, kind, ClipFile(kind).c_str());
        // Type 25 holds the table motions. Their files come after those of the five built-ins, so
        // clip 13 is file 18 and clip 17 is file 22.
        for (unsigned char kind : {13, 17})
            Cloud::CharData::AddCharacterAnimation(25, kind, ClipFile(kind + 5).c_str());
        m_user.pCharModel = pf::ModelNode::create("ch02_01.c3b");
        ASSERT_NE(m_user.pCharModel, nullptr);
        m_companion = pf::ModelNode::create();
        // The companion hangs on the hero under tag 0, and a motion played on the hero is expected
        // to play on it as well.
        m_user.pCharModel->addChild(m_companion, 0, 0);
        m_screen->addChild(m_user.pCharModel);
    }
    void TearDown() override
    {
        Communication::Release();
        // The clip registry is static and would otherwise keep these entries for later tests.
        Cloud::CharData::ReleaseCharacterAnimations();
    }

    static std::string ClipFile(int emotion)
    {
        char file[32];
        std::snprintf(file, sizeof file, "ch02_01_emotion%02d.c3b", emotion);
        return file;
    }
    pf::SceneNode* Prop(const char* bone, const char* name) const
    {
        // A missing bone and a missing prop both give null, so a caller has to check before it
        // uses the result.
        pf::SceneNode* socket = m_user.pCharModel->getAttachNode(bone);
        return socket != nullptr ? socket->getChildByName(name) : nullptr;
    }
    // The clip file the looping action of that tag plays on the node, or "".
    static std::string LoopedClip(pf::SceneNode* node, int tag)
    {
        // Unwraps the loop, then the player, then its clip. A clip that plays without the loop
        // also gives an empty string, so a match proves that it repeats.
        auto* loop = dynamic_cast<pf::RepeatForever*>(node->getActionByTag(tag));
        auto* clip = loop != nullptr ? dynamic_cast<pf::ClipPlayer*>(loop->getInner()) : nullptr;
        return clip != nullptr && clip->getClip() != nullptr ? clip->getClip()->getFile() : std::string();
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::ModelNode* m_companion = nullptr;
    UserInfor m_user;
};

TEST_F(CommunicationMotionTest, ATableMotionLoopsItsClipOnTheModelAndItsCompanionWithItsProps)
{
    // A bit set beforehand shows that the motion adds 0x8000 to the state and does not replace it.
    m_user.uState = 1;
    Communication::OnMotionComunicationMotion(&m_user, 3, 13);
    EXPECT_EQ(m_user.uState, 0x8001u);
    // Table motion 13 is the 25th type's 13th clip, the 18th emotion file.
    EXPECT_EQ(LoopedClip(m_user.pCharModel, 2000), "ch02_01_emotion18.c3b");
    EXPECT_EQ(LoopedClip(m_companion, 2000), "ch02_01_emotion18.c3b");
    EXPECT_NE(m_user.pCharModel->getActionByTag(2000), m_companion->getActionByTag(2000)) << "a copy";

    for (const char* bone : {"ch02_Bip001 L Hand", "ch02_Bip001 R Hand"})
    {
        SCOPED_TRACE(bone);
        // Character 12 is the first one after "ch02_Bip001 ", which is L or R for the two hands.
        const char* name = bone[12] == 'L' ? "apple1_1.c3b" : "apple1_2.c3b";
        auto* apple = dynamic_cast<pf::ModelNode*>(Prop(bone, name));
        ASSERT_NE(apple, nullptr);
        EXPECT_TRUE(apple->isVisible());
        EXPECT_EQ(apple->getRotation3D(), pf::Float3(0, 0, 135));
        // On a user the props get mask 2, whereas the preview form takes over the mask of its
        // model.
        EXPECT_EQ(apple->getCameraMask(), 2);
        EXPECT_EQ(apple->getLightMask(), 1u);
        EXPECT_EQ(apple->getRunningActionCount(), 1u) << "its own clip, looped";
    }

    // The same motion again finds its props; the next one drops them for its own.
    Communication::OnMotionComunicationMotion(&m_user, 3, 13);
    EXPECT_EQ(m_user.pCharModel->getAttachNode("ch02_Bip001 L Hand")->getChildrenCount(), 1u);
    Communication::OnMotionComunicationMotion(&m_user, 3, 17);
    // The old props stay on their bones, hidden and stopped, so that a later motion can use them
    // again.
    EXPECT_FALSE(Prop("ch02_Bip001 L Hand", "apple1_1.c3b")->isVisible());
    EXPECT_EQ(Prop("ch02_Bip001 R Hand", "apple1_2.c3b")->getRunningActionCount(), 0u);
    pf::SceneNode* snowman = Prop("ch02_Bip001 Spine", "snowman1.c3b");
    ASSERT_NE(snowman, nullptr);
    EXPECT_TRUE(snowman->isVisible());
    // Motion 17 has no entry in the rotation table, so its prop is not turned.
    EXPECT_EQ(snowman->getRotation3D(), pf::Float3(0, 0, 0));
    EXPECT_EQ(LoopedClip(m_user.pCharModel, 2000), "ch02_01_emotion22.c3b");

    // A built-in motion plays type 24 and wears nothing.
    Communication::OnMotionComunicationMotion(&m_user, 0, 2);
    EXPECT_EQ(LoopedClip(m_user.pCharModel, 2000), "ch02_01_emotion02.c3b");
    EXPECT_FALSE(snowman->isVisible());
}

// Without its clip the motion keeps its bit and its props, and the previous clip is stopped.
TEST_F(CommunicationMotionTest, AMotionWithoutItsClipKeepsItsBitAndProps)
{
    // Starts a clip that can be found under tag 2000, so that its stop can be seen after the
    // failed motion.
    Communication::OnMotionComunicationMotion(&m_user, 0, 1);
    ASSERT_NE(m_user.pCharModel->getActionByTag(2000), nullptr);
    Cloud::CharData::ReleaseCharacterAnimations();
    // Clears the bit left by the first motion, so the one checked below must come from the second.
    m_user.uState = 0;
    Communication::OnMotionComunicationMotion(&m_user, 5, 17);
    EXPECT_EQ(m_user.uState, 0x8000u);
    EXPECT_EQ(m_user.pCharModel->getActionByTag(2000), nullptr);
    pf::SceneNode* snowman = Prop("ch02_Bip001 Spine", "snowman1.c3b");
    ASSERT_NE(snowman, nullptr);
    EXPECT_TRUE(snowman->isVisible());
    // A null user is ignored.
    Communication::OnMotionComunicationMotion(nullptr, 5, 17);
}

// The preview form on a bare model: the model's own camera mask, no user state; a model without the
// bones gets nothing; a prop that cannot be loaded is left out.
TEST_F(CommunicationMotionTest, ThePreviewFormOnABareModel)
{
    pf::ModelNode* preview = pf::ModelNode::create("ch02_01.c3b");
    // Mask 4 differs from the 2 used on a user, so the check shows where the prop's mask came
    // from.
    preview->setCameraMask(4, true);
    m_screen->addChild(preview);
    Communication* comm = Communication::GetInstance();
    comm->ActiveSubObject(preview, 13);
    pf::SceneNode* apple = preview->getAttachNode("ch02_Bip001 L Hand")->getChildByName("apple1_1.c3b");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->getCameraMask(), 4);
    EXPECT_EQ(apple->getRotation3D(), pf::Float3(0, 0, 135));
    comm->InactiveSubObject(preview);
    EXPECT_FALSE(apple->isVisible());
    comm->ActiveSubObject(preview, 13);
    EXPECT_TRUE(apple->isVisible()) << "shown again, not made twice";
    EXPECT_EQ(preview->getAttachNode("ch02_Bip001 L Hand")->getChildrenCount(), 1u);

    // A node made without a file has no bones, so there is no socket to hang the snowman on.
    pf::ModelNode* bare = pf::ModelNode::create();
    m_screen->addChild(bare);
    comm->ActiveSubObject(bare, 17);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    // Motion 12 has no props, and a null model is ignored; neither call may fail.
    comm->ActiveSubObject(preview, 12);
    comm->ActiveSubObject(static_cast<pf::ModelNode*>(nullptr), 13);

    // The file is marked before the snowman is first needed on this model, so no earlier copy can
    // hide the failed load.
    pf::AssetRules::Get().MarkMissing("snowman1.c3b");
    comm->ActiveSubObject(preview, 17);
    EXPECT_EQ(preview->getAttachNode("ch02_Bip001 Spine")->getChildrenCount(), 0u);
    EXPECT_TRUE(pf::SysLog::Get().Contains("snowman1.c3b could not be loaded"));
}

TEST_F(CommunicationMotionTest, PropsAndTheirTurnAreKnownBeforeAndAfterTheInstance)
{
    // With the instance gone, the answers below have to come without the caller creating it first.
    Communication::Release();
    struct Row
    {
        unsigned char motion;
        bool props;
    };
    for (const Row& row :
         {Row{0, true}, Row{13, true}, Row{17, true}, Row{1, false}, Row{12, false}, Row{255, false}})
        EXPECT_EQ(Communication::IsSubObject(row.motion), row.props) << int(row.motion);
    Communication::GetInstance();
    Communication::RegistSubObject();
    // Registering again adds no second entry; motion 13 is the one whose props are turned.
    ASSERT_EQ(Communication::GetSubObjectRotation().size(), 1u);
    EXPECT_EQ(Communication::GetSubObjectRotation().at(13), pf::Float3(0, 0, 135));
}

// The box's remembered state, and the motion icons: table motions follow the five built-ins.
TEST_F(CommunicationMotionTest, MotionIconsAndTheRememberedTabAndHero)
{
    StItemData* items = ReferenceManager::Item.AllocItem(sizeof(StItemData), 2, 2 * sizeof(StItemData));
    ASSERT_NE(items, nullptr);
    for (int i = 0; i < 2; ++i)
    {
        StItemData item{};
        item.m_nKey = 700 + i;
        item.m_nItemNumber = i + 1;
        // Type 102 puts both rows in the motion list. Their currency is not that of a pass item,
        // so hero 4 gets them without owning them.
        item.m_byItemType = 102;
        item.m_byCurrency = 1;
        ReferenceManager::Item.InsertItem(i, item);
    }
    Communication* comm = Communication::GetInstance();
    comm->SetCommunicationDataList(4, COMMUNICATION_MOTION);
    // Five built-ins and two table motions, at positions 0 to 6.
    ASSERT_EQ(comm->GetCommunicationDataList(COMMUNICATION_MOTION).size(), 7u);

    struct Row
    {
        unsigned int entry;
        float x, y;
    };
    // The column is the list position times 100, so the first table motion, at position 5, starts
    // at x 500.
    for (const Row& row : {Row{0, 0, 0}, Row{4, 400, 0}, Row{5, 500, 0}, Row{6, 600, 0}})
    {
        SCOPED_TRACE(row.entry);
        pf::ImageNode* icon = pf::ImageNode::create("basic42_a4.pvr.ccz", pf::Rect2(0, 0, 100, 100));
        m_screen->addChild(icon);
        EXPECT_EQ(comm->GetMotionIcon(icon, row.entry), 1);
        EXPECT_FLOAT_EQ(icon->getScale(), 0.8f);
        // One short step starts the animation on its first frame. Half a second later it shows the
        // cell 100 below, and after another half second the first one again.
        m_rig.Advance(0.01f);
        EXPECT_EQ(icon->getTextureRect(), pf::Rect2(row.x, row.y, 100, 100));
        m_rig.AdvanceTime(0.5f, 0.05f);
        EXPECT_EQ(icon->getTextureRect(), pf::Rect2(row.x, row.y + 100, 100, 100));
        m_rig.AdvanceTime(0.5f, 0.05f);
        EXPECT_EQ(icon->getTextureRect(), pf::Rect2(row.x, row.y, 100, 100)) << "forever";
        EXPECT_EQ(icon->getTexture()->getPath(), "basic42_a4.pvr.ccz");
    }
    EXPECT_EQ(comm->GetMotionIcon(nullptr, 0), 1);
    // Position 7 is one past the last entry; the call still returns 1, as it does for a null icon.
    EXPECT_EQ(comm->GetMotionIcon(pf::ImageNode::create(), 7), 1);

    EXPECT_EQ(comm->GetSelectedTabNum(), 0);
    comm->SetSelectedTabNum(2);
    EXPECT_EQ(comm->GetSelectedTabNum(), 2);
    // The call compares and remembers at once: 0 equals the initial state, 4 is new, and a second
    // 4 is not. Asking twice therefore gives different answers.
    EXPECT_FALSE(comm->IsChangeChar(0)) << "no hero yet";
    EXPECT_TRUE(comm->IsChangeChar(4));
    EXPECT_FALSE(comm->IsChangeChar(4));
    EXPECT_TRUE(comm->IsChangeChar(5));
    Communication::Release();
    EXPECT_EQ(Communication::GetInstance()->GetSelectedTabNum(), 0);
    // Hero 5 was the last one remembered, so true here shows that Release forgot it.
    EXPECT_TRUE(Communication::GetInstance()->IsChangeChar(5)) << "a new instance starts without a hero";
    // The fixture's TearDown does not release the item table, so the test does it itself.
    ReferenceManager::Item.Release();
}

} // namespace

namespace
{

// The box outside the town (the battle builds one too): an item not owned only hides it.
TEST(CommunicationBoxOutsideTown, AnUnownedItemOnlyHidesTheBox)
{
    pf::test::Rig rig;
    pf::ScreenRoot* screen = pf::ScreenRoot::create();
    rig.Stage().runWithScene(screen);
    rig.Advance();
    // A plain layer takes the place of the town as the parent of the box.
    pf::LayerNode* battle = pf::LayerNode::create();
    screen->addChild(battle);
    StItemData* items = ReferenceManager::Item.AllocItem(sizeof(StItemData), 1, sizeof(StItemData));
    ASSERT_NE(items, nullptr);
    StItemData item{};
    item.m_nKey = 990;
    item.m_nItemNumber = 1;
    item.m_byItemType = 101;
    item.m_byCurrency = 0;
    item.m_nPrice = 100;
    ReferenceManager::Item.InsertItem(0, item);
    // The hero and the item table must be set before Show, which builds the lists from them.
    Cloud::GUIData::SetSelectedCharacterIndex(6);

    UIPopupCommunicationBox* box = UIFactory::CreateUI<UIPopupCommunicationBox>();
    ASSERT_NE(box, nullptr);
    battle->addChild(box);
    box->Show(true);
    pf::Button* unowned = nullptr;
    // A button's tag is its list position. The built-ins take 0 to 27, so tag 28 is the first
    // table item, which hero 6 does not own.
    for (pf::SceneNode* row : box->Get<pf::ListView>("EmoticonListView")->getItems())
        if (auto* button = dynamic_cast<pf::Button*>(row->getChildByTag(Communication::kBuiltInEmoticons)))
            unowned = button;
    ASSERT_NE(unowned, nullptr);
    // The button reacts to a full tap, a touch that begins and then ends.
    unowned->sendTouchEvent(pf::Widget::TouchEventType::Began);
    unowned->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(box->IsDisplayed());
    // Checks the parent for the purchase box that the same tap would open in the town.
    EXPECT_EQ(battle->getChildByTag(9), nullptr) << "no confirm box";

    // There is no fixture here, so the test itself puts back the shared state, including the
    // selected hero. A failed ASSERT above would skip these lines.
    Communication::Release();
    ReferenceManager::Item.Release();
    Cloud::GUIData::SetSelectedCharacterIndex(0);
}

} // namespace
