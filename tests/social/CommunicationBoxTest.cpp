// The town's communication box as the player reaches it: shown from the HUD's button, its lists built
// for the selected hero, its buttons tapped to send what the hero owns (message 116) or to buy what it
// does not (the money alerts, the pass window, the confirm box and message 11), and its sprays aimed
// at the fixture town's walls through the camera.
#include "town/TownRewardFixture.h"

#include "support/PacketWriter.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/PassMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Social/UIPopupCommunicationBox.h"

#include "pf/Extras.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

constexpr unsigned char kHero = 3;
constexpr std::uint8_t kBuiltIns = Communication::kBuiltInEmoticons;

StItemData Item(int key, int number, std::uint8_t type, std::uint8_t currency, int price)
{
    StItemData item{};
    item.m_nKey = key;
    item.m_nItemNumber = number;
    item.m_byItemType = type;
    item.m_byCurrency = currency;
    item.m_nPrice = price;
    return item;
}

// Emoticons 1 (100 gold), 2 (a pass item of the current season) and 3 (10 diamonds), motion 1
// (20 gold) and spray 1 (5 of currency 3).
const StItemData kItems[] = {
    Item(801, 1, 101, 0, 100), Item(802, 2, 101, 5, 0), Item(803, 3, 101, 1, 10),
    Item(811, 1, 102, 0, 20),  Item(821, 1, 100, 3, 5),
};

class CommunicationBoxTest : public TownRewardFixture
{
public:
    void SetUp() override
    {
        Put<SpyPass>(Tag::UISarTorPass);
        TownRewardFixture::SetUp();
        Communication::Release();
        PassMgr::Release();
        ReferenceManager::Item.AllocItem(sizeof(StItemData), std::size(kItems), sizeof(kItems));
        for (std::size_t i = 0; i < std::size(kItems); ++i)
            ReferenceManager::Item.InsertItem(static_cast<int>(i), kItems[i]);
        PassMgr::GetInstance()->InsertRewardEquipList(101, 2);
        me = AddLocalPlayer(kMe);
        Cloud::GUIData::SetSelectedCharacterIndex(kHero);
        Cloud::InputData::SetIsZoom(true);
        box = dynamic_cast<UIPopupCommunicationBox*>(town->getChildByTag(UIPopupCommunicationBox::kTownTag));
        ASSERT_NE(box, nullptr);
        sent.Take();
        Calls().clear();
    }
    void TearDown() override
    {
        Cloud::InputData::SetIsZoom(false);
        Communication::Release();
        PassMgr::Release();
        TownRewardFixture::TearDown();
    }

    SpyAlertWindow* AlertWindow() { return UI<SpyAlertWindow>(Tag::UIAlert); }
    pf::ListView* List(const char* name) const { return box->Get<pf::ListView>(name); }
    // The button of list entry n (its tag), or null.
    pf::Button* Entry(const char* list, int n) const
    {
        for (pf::SceneNode* row : List(list)->getItems())
            if (auto* button = dynamic_cast<pf::Button*>(row->getChildByTag(n)))
                return button;
        return nullptr;
    }
    static void Tap(pf::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    bool Locked(const char* list, int n) const
    {
        pf::Button* button = Entry(list, n);
        pf::SceneNode* lock =
            button != nullptr ? button->getChildByTag(UIPopupCommunicationBox::kTagLock) : nullptr;
        return lock != nullptr && lock->isVisible();
    }
    // The box as the HUD's button opens it.
    void Open()
    {
        box->Show(true);
        ASSERT_TRUE(box->IsDisplayed());
    }
    std::vector<Bytes> Sent(std::uint8_t opcode) { return sent.TakeOpcode(opcode); }
    // The camera at p looking at target (straight, not zoomed away from the player).
    void Aim(const pf::Float3& p, const pf::Float3& target)
    {
        camera->setPosition3D(p);
        camera->lookAt(target);
    }

    UserInfor* me = nullptr;
    UIPopupCommunicationBox* box = nullptr;
};

TEST_F(CommunicationBoxTest, TheListsOfTheSelectedHeroWithTheirRowsAndLocks)
{
    ReferenceManager::Item.Release();
    Open();
    // The 28 built-ins alone: seven rows of four 50-point buttons.
    pf::ListView* emoticons = List("EmoticonListView");
    ASSERT_EQ(emoticons->getItemCount(), 7u);
    EXPECT_EQ(emoticons->getInnerContainerSize(), pf::Extent2(200, 350));
    for (pf::SceneNode* row : emoticons->getItems())
    {
        EXPECT_EQ(row->getContentSize(), pf::Extent2(200, 50));
        EXPECT_EQ(row->getChildrenCount(), 4u);
    }
    pf::Button* last = Entry("EmoticonListView", 27);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getContentSize(), pf::Extent2(50, 50));
    EXPECT_FALSE(Locked("EmoticonListView", 27));
    // Motions two a row of 100, sprays three a row of a third of the list's width.
    EXPECT_EQ(List("MotionListView")->getItemCount(), 3u);
    EXPECT_EQ(Entry("MotionListView", 4)->getContentSize(), pf::Extent2(100, 100));
    EXPECT_EQ(List("SprayListView")->getItemCount(), 4u);
    const float third = List("SprayListView")->getContentSize().width / 3.0f;
    EXPECT_EQ(Entry("SprayListView", 9)->getContentSize(), pf::Extent2(third, third));

    // With the table: the unowned items are locked until the hero owns them.
    ReferenceManager::Item.AllocItem(sizeof(StItemData), std::size(kItems), sizeof(kItems));
    for (std::size_t i = 0; i < std::size(kItems); ++i)
        ReferenceManager::Item.InsertItem(static_cast<int>(i), kItems[i]);
    box->RefreshItem();
    EXPECT_EQ(emoticons->getItemCount(), 8u);
    EXPECT_TRUE(Locked("EmoticonListView", kBuiltIns));
    EXPECT_TRUE(Locked("MotionListView", 5));
    EXPECT_TRUE(Locked("SprayListView", 10));
    Receive(PacketWriter().U8(24).U8(1).U8(kHero).U8(101).U8(1).U8(0));
    EXPECT_FALSE(Locked("EmoticonListView", kBuiltIns)) << "a purchase refreshes the box";
    EXPECT_TRUE(Locked("EmoticonListView", kBuiltIns + 1));
}

TEST_F(CommunicationBoxTest, AnotherHeroRebuildsEveryListTheSameHeroKeepsTheButtons)
{
    Open();
    const char* names[] = {"EmoticonListView", "MotionListView", "SprayListView"};
    std::vector<pf::Button*> first;
    for (const char* name : names)
        first.push_back(Entry(name, 0));
    box->Hide();
    Open();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Entry(names[i], 0), first[i]) << names[i] << " kept for the same hero";
    box->Hide();
    Cloud::GUIData::SetSelectedCharacterIndex(kHero + 1);
    Open();
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(Entry(names[i], 0), first[i]) << names[i] << " rebuilt for another hero";
        EXPECT_NE(Entry(names[i], 0), nullptr);
    }
    EXPECT_EQ(Communication::GetInstance()
                  ->GetSelectedCommunicationInfo(COMMUNICATION_EMOTICON, kBuiltIns)
                  ->btCharacter,
              kHero + 1);

    // The tabs: the chosen list shows with its lit button, and the choice outlives the box's hiding.
    Tap(box->Get<pf::Button>("SprayTabButton"));
    EXPECT_TRUE(List("SprayListView")->isVisible());
    EXPECT_FALSE(List("EmoticonListView")->isVisible());
    EXPECT_FALSE(List("MotionListView")->isVisible());
    EXPECT_EQ(box->Get<pf::Button>("SprayTabButton")->getOpacity(), 255);
    EXPECT_EQ(box->Get<pf::Button>("EmoticonTabButton")->getOpacity(), 0);
    box->Hide();
    Open();
    EXPECT_TRUE(List("SprayListView")->isVisible());
    Tap(box->Get<pf::Button>("MotionTabButton"));
    EXPECT_TRUE(List("MotionListView")->isVisible());
    EXPECT_FALSE(List("SprayListView")->isVisible());
}

// A touch that begins outside the box hides it and goes on to what lies beneath; one inside stays.
TEST_F(CommunicationBoxTest, ATouchOutsideHidesTheBox)
{
    Open();
    rig.Advance();
    // Between two tab buttons, on the box's own background.
    const pf::Float2 inside = box->convertToWorldSpace(pf::Float2(75, 274));
    rig.TouchBegin(0, inside);
    rig.TouchEnd(0, inside);
    EXPECT_TRUE(box->IsDisplayed());
    const pf::Float2 outside = box->convertToWorldSpace(pf::Float2(400, 150));
    rig.TouchBegin(0, outside);
    EXPECT_FALSE(box->IsDisplayed());
    EXPECT_FALSE(box->isVisible());
    rig.TouchEnd(0, outside);
}

TEST_F(CommunicationBoxTest, TheChargeTestComparesTheBalanceOfTheItemsCurrency)
{
    MyClientData& a = Account();
    auto setBalance = [&a](int currency, int balance)
    {
        a.iGold = a.iDia = a.iThirdMoney = 1000;
        a.iLeaguePointEarn = 1000;
        a.iLeaguePointSpend = 0;
        switch (currency)
        {
        case 0:
            a.iGold = balance;
            break;
        case 1:
            a.iDia = balance;
            break;
        case 3:
            a.iThirdMoney = balance;
            break;
        case 4:
            a.iLeaguePointEarn = 30;
            a.iLeaguePointSpend = 30 - balance;
            break;
        default:
            a.iGold = a.iDia = a.iThirdMoney = balance;
            a.iLeaguePointEarn = balance;
            break;
        }
    };
    for (int currency : {0, 1, 3, 4, 5, 7})
        for (int balance : {99, 100, 101, -1})
        {
            SCOPED_TRACE(std::to_string(currency) + " with " + std::to_string(balance));
            setBalance(currency, balance);
            const StItemData item = Item(1, 1, 101, static_cast<std::uint8_t>(currency), 100);
            const bool sold = currency != 5 && currency != 7;
            EXPECT_EQ(UIPopupCommunicationBox::CheckNeedCharge(&item), sold && balance < 100);
        }
    // A debt lacks even a free item: the compares are signed.
    setBalance(0, -5);
    const StItemData free = Item(1, 1, 101, 0, 0);
    EXPECT_TRUE(UIPopupCommunicationBox::CheckNeedCharge(&free));
    EXPECT_FALSE(UIPopupCommunicationBox::CheckNeedCharge(nullptr));
}

TEST_F(CommunicationBoxTest, AnUnownedItemTooDearOpensTheMoneyAlertAndTheBoxStays)
{
    Account().iGold = 50;
    Account().iDia = 5;
    Open();
    Tap(Entry("EmoticonListView", kBuiltIns));
    EXPECT_EQ(Calls().front(), "Alert.SetInfo(" + Text(231) + ",BUY,no icon)");
    EXPECT_TRUE(box->IsDisplayed());
    EXPECT_EQ(AlertWindow()->last.uItemCount, 0u);
    Calls().clear();
    AlertWindow()->last.funcCallback();
    EXPECT_GT(CallCount("Cash.ShowSelectedTabList(2)"), 0) << "the gold tab";

    mediator->Hide(Tag::UIAlert);
    mediator->Hide(Tag::UICashShop);
    Calls().clear();
    Tap(Entry("EmoticonListView", kBuiltIns + 2));
    EXPECT_EQ(Calls().front(), "Alert.SetInfo(" + Text(229) + ",BUY,no icon)");
    Calls().clear();
    AlertWindow()->last.funcCallback();
    EXPECT_GT(CallCount("Cash.ShowSelectedTabList(1)"), 0) << "the diamond tab";

    // Currency 3 short: no alert at all.
    mediator->Hide(Tag::UIAlert);
    Calls().clear();
    Tap(box->Get<pf::Button>("SprayTabButton"));
    Tap(Entry("SprayListView", Communication::Max_Spray));
    EXPECT_EQ(CallCount("Alert.SetInfo(" + Text(231) + ",BUY,no icon)"), 0);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIAlert));
    EXPECT_TRUE(box->IsDisplayed());
    EXPECT_TRUE(Sent(11).empty());
}

TEST_F(CommunicationBoxTest, APassItemOpensThePassWindow)
{
    Open();
    Tap(Entry("EmoticonListView", kBuiltIns + 1));
    EXPECT_FALSE(box->IsDisplayed());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UISarTorPass));
    EXPECT_TRUE(Sent(11).empty());
}

// The confirm box shows the item and buys it on OK: message 11 with the hero, the item type, the
// number and one; the server's answer makes it owned.
TEST_F(CommunicationBoxTest, TheConfirmBoxBuysTheItemForTheSelectedHero)
{
    Account().iDia = 10;
    Account().iGold = 20;
    Open();
    Tap(Entry("EmoticonListView", kBuiltIns + 2));
    EXPECT_FALSE(box->IsDisplayed());
    EXPECT_EQ(AlertText(), "Purchase Current Item");
    auto* popup = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), box->getLocalZOrder() + 1);
    EXPECT_TRUE(Sent(11).empty()) << "nothing before OK";
    Tap(popup->GetOKButton());
    EXPECT_EQ(Sent(11), (std::vector<Bytes>{{11, kHero, 101, 3, 1}}));

    // A motion shows the default hero playing the table clip in a 50 x 50 canvas.
    rig.Advance();
    Open();
    Tap(box->Get<pf::Button>("MotionTabButton"));
    Tap(Entry("MotionListView", Communication::Max_Anim));
    ASSERT_TRUE(popup->isOpened());
    pf::OffscreenCanvas* canvas = nullptr;
    std::vector<pf::SceneNode*> todo = {popup};
    while (!todo.empty() && canvas == nullptr)
    {
        pf::SceneNode* node = todo.back();
        todo.pop_back();
        canvas = dynamic_cast<pf::OffscreenCanvas*>(node);
        for (pf::SceneNode* child : node->getChildren())
            todo.push_back(child);
    }
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getPixelsWide(), 50);
    EXPECT_EQ(canvas->getPixelsHigh(), 50);
    EXPECT_TRUE(canvas->isAutoDraw());
    ASSERT_EQ(canvas->getChildrenCount(), 1u);
    auto* hero = dynamic_cast<pf::ModelNode*>(canvas->getChildren().front());
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->getScale(), 3.0f);
    EXPECT_EQ(hero->getPosition(), pf::Float2(0, -20));
    Tap(popup->GetOKButton());
    EXPECT_EQ(Sent(11), (std::vector<Bytes>{{11, kHero, 102, 1, 1}}));
}

TEST_F(CommunicationBoxTest, OwnedEmoticonsAndMotionsAreSentWithoutAPlacement)
{
    Open();
    Tap(Entry("EmoticonListView", 4));
    EXPECT_FALSE(box->IsDisplayed());
    Communication::GetInstance()->AddUserCommunicationItem(kHero, 102, 1);
    box->RefreshItem();
    Open();
    Tap(box->Get<pf::Button>("MotionTabButton"));
    Tap(Entry("MotionListView", Communication::Max_Anim));
    EXPECT_EQ(Sent(116), (std::vector<Bytes>{{116, 0, 0, 5}, {116, 1, kHero, 1}}));

    // Dead: no motion and no spray, and the box stays; an emoticon still goes.
    me->uState = 16;
    Open();
    Tap(Entry("MotionListView", 0));
    Tap(box->Get<pf::Button>("SprayTabButton"));
    Tap(Entry("SprayListView", 0));
    EXPECT_TRUE(box->IsDisplayed());
    EXPECT_TRUE(Sent(116).empty());
    Tap(box->Get<pf::Button>("EmoticonTabButton"));
    Tap(Entry("EmoticonListView", 0));
    EXPECT_EQ(Sent(116), (std::vector<Bytes>{{116, 0, 0, 1}}));

    // While the town shows a message, the box's buttons wait.
    town->realMessageBox = true;
    town->SetMessageOn("wait", 0, true, false, false);
    ASSERT_TRUE(mediator->IsMessageOn());
    Open();
    Tap(Entry("EmoticonListView", 0));
    EXPECT_TRUE(box->IsDisplayed());
    EXPECT_TRUE(Sent(116).empty());
}

// A spray lands where the camera looks: on a wall within 15 units, lifted 0.2 off it along its normal.
TEST_F(CommunicationBoxTest, ASprayAtAWallWithinReachSendsItsPlacement)
{
    // The fixture's wall stands from x = 40; the camera looks along +x at 10 units from it.
    struct Case
    {
        const char* name;
        pf::Float3 camera;
        bool zoomed;
        bool sends;
    };
    const Case cases[] = {
        {"ten away", {30, 10, 0}, true, true},
        {"sixteen away", {24, 10, 0}, true, false},
        {"pulled back from 5 to 10 away", {35, 10, 0}, false, true},
    };
    Cloud::CameraData::SetCameraDistanceZ(5.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open();
        Tap(box->Get<pf::Button>("SprayTabButton"));
        Cloud::InputData::SetIsZoom(c.zoomed);
        Aim(c.camera, c.camera + pf::Float3(1, 0, 0));
        Tap(Entry("SprayListView", 2));
        EXPECT_FALSE(box->IsDisplayed()) << "hidden either way";
        const std::vector<Bytes> sprays = Sent(116);
        if (!c.sends)
        {
            EXPECT_TRUE(sprays.empty());
            continue;
        }
        ASSERT_EQ(sprays.size(), 1u);
        const Bytes& body = sprays[0];
        ASSERT_EQ(body.size(), 4u + 64u);
        EXPECT_EQ(Bytes(body.begin(), body.begin() + 4), (Bytes{116, 2, 0, 3}));
        float m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = F32At(body, 4 + 4 * static_cast<std::size_t>(i));
        const pf::Float3 normal(-1, 0, 0);
        EXPECT_NEAR(m[3], 0.2f * normal.x, 1e-5f);
        EXPECT_NEAR(m[7], 0.2f * normal.y, 1e-5f);
        EXPECT_NEAR(m[11], 0.2f * normal.z, 1e-5f);
        EXPECT_NEAR(m[2], normal.x, 1e-5f);
        EXPECT_NEAR(m[12], 40.0f, 1e-3f);
        EXPECT_NEAR(m[13], 10.0f, 1e-3f);
        EXPECT_NEAR(m[14], 0.0f, 1e-3f);
        EXPECT_EQ(m[15], 1.0f);
        // Right and up lie in the wall, square to each other.
        const pf::Float3 right(m[0], m[4], m[8]), up(m[1], m[5], m[9]);
        EXPECT_NEAR(right.length(), 1.0f, 1e-5f);
        EXPECT_NEAR(up.length(), 1.0f, 1e-5f);
        EXPECT_NEAR(right.dot(normal), 0.0f, 1e-5f);
        EXPECT_NEAR(up.dot(right), 0.0f, 1e-5f);
    }
}

// The camera's up vector along the hit surface's normal leaves no right vector: nothing is sent
// (a placement of NaN floats would reach every peer).
TEST_F(CommunicationBoxTest, ASprayWithoutARightVectorIsNotSent)
{
    Open();
    Tap(box->Get<pf::Button>("SprayTabButton"));
    // Looking down at the floor 10 below with the view's up column straight up.
    camera->setPosition3D(pf::Float3(0, 10, 0));
    camera->setRotation3D(pf::Float3(0, 0, 0));
    pf::Matrix4 skew;
    skew.at(2, 2) = 0.1f;
    skew.at(1, 2) = 1.0f;
    camera->setAdditionalTransform(skew);
    const pf::Matrix4 view = camera->getNodeToWorldTransform();
    ASSERT_NEAR(view.up().y, 1.0f, 1e-6f);
    float distance = std::numeric_limits<float>::max();
    pf::Float3 normal;
    town->SearchNearMapObject(pf::Ray3(camera->getPosition3D(), view.forward()), &distance, &normal, false);
    ASSERT_LE(distance, 15.0f) << "the floor is within reach";
    ASSERT_EQ(normal, pf::Float3(0, 1, 0));
    Tap(Entry("SprayListView", 0));
    EXPECT_FALSE(box->IsDisplayed());
    EXPECT_TRUE(Sent(116).empty());
}

TEST_F(CommunicationBoxTest, NoSprayWhileRidingTheFirstToy)
{
    me->btToyBits = 1u << 1;
    Open();
    Tap(box->Get<pf::Button>("SprayTabButton"));
    Aim({30, 10, 0}, {40, 10, 0});
    Tap(Entry("SprayListView", 0));
    EXPECT_TRUE(box->IsDisplayed());
    EXPECT_TRUE(Sent(116).empty());
    me->btToyBits = 0;
    Tap(Entry("SprayListView", 0));
    EXPECT_EQ(Sent(116).size(), 1u);
}

} // namespace
