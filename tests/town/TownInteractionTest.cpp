// Tap-to-interact and the interaction menu on the fixture town: taps go through the touch router,
// figures come and go through the dispatcher, presses reach the menu's buttons.
#include "town/TownMsgFixture.h"

#include "support/PacketWriter.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Social/FriendProcess.h"
#include "System/InteractionSystem.h"
#include "Town/CCharDummy.h"
#include "Town/TownScene.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UILobbyUserProfile.h"
#include "UI/Town/UITownInteraction.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
using testsupport::PacketWriter;

// One listed user of a roster list (4, 7), standing at position.
void WriteListed(PacketWriter& w, std::uint32_t seq, const pf::Float3& position)
{
    // The record has no markers between its fields, so it is read purely by order and width. Text
    // takes a fixed 37 bytes even when empty. A field added, dropped or resized here shifts all
    // that follow, including the next user's record in the same list.
    w.U32(seq).U8(1).U8(0).U8(0).U8(0).U8(2).U8(7);
    w.U32(0).U8(1).FixedText("", 37).U8(5).U8(6).U8(0);
    w.FixedText("listed", 37).U8(0);
    for (int i = 0; i < 8; ++i)
        w.U32(0);
    w.U8(0).I16(100).I16(0).U8(3);
    w.U8(4).U8(30).U8(90).U8(5).U8(12).U8(24);
    for (int i = 0; i < 10; ++i)
        w.U8(0);
    w.U8(2);
    for (int i = 0; i < 9; ++i)
        w.U16(0);
    TownMsgFixture::F3(w, position);
    TownMsgFixture::F3(w, pf::Float3{0, 0, 1});
    w.F32(0).F32(0);
    TownMsgFixture::F3(w, pf::Float3{});
    w.F32(0).F32(0).U8(1).U32(0).F32(0).F32(0).U8(0).U8(0);
}

// The mail box hears what the menu asks of it.
class SpyMail : public UIMailBox
{
public:
    // Takes the place of the real request, so a test sees that the menu asked, and for whom,
    // without a friend process running. The recorded text is matched literally by Count, so its
    // spelling must stay as the tests write it.
    void ForceRequestAddFriend(std::uint32_t seq) override
    {
        Rec("Mail.ForceRequestAddFriend(" + std::to_string(seq) + ")");
    }
    void ForceSelectFriend(std::uint32_t seq) override
    {
        Rec("Mail.ForceSelectFriend(" + std::to_string(seq) + ")");
    }
};

// The HUD's profile panel, as the HUD events show and hide it.
class ProfileHUD : public SpyHUD
{
public:
    void ShowProfile() override { Rec("HUD.ShowProfile"); }
    void HideProfile() override { Rec("HUD.HideProfile"); }
};

// Fixture for tapping characters in the town. A test usually places the camera, adds characters,
// taps a projected point and then compares the state of InteractionSystem with what the menu
// shows. Packets are collected in sent and spied calls in Calls(), and both are emptied before the
// step under test.
class TownInteractionTest : public TownMsgFixture
{
public:
    void SetUp() override
    {
        // The spy is registered before the base set-up runs, so that anything built there already
        // finds it under the mail box tag.
        Put<SpyMail>(Tag::UIMailBox);
        TownMsgFixture::SetUp();
        // The interaction state is static and outlives a test, so the target, the reserved party
        // user and the wait for a friend reply are reset here and not left to the previous test.
        InteractionSystem::Clear();
        InteractionSystem::ClearPartyUserSeq();
        InteractionSystem::FinishProcessAddingFriend(false);
        me = AddLocalPlayer(kMe);
        rig.Advance();
        // Drops the packets and calls that set-up itself caused, so that a test counts its own.
        sent.Take();
        Calls().clear();
    }
    void PutHUD() override { Put<ProfileHUD>(Tag::UILobbyHUD); }
    void TearDown() override
    {
        InteractionSystem::Clear();
        InteractionSystem::ClearPartyUserSeq();
        // The enable flag is static too, so it is put back on for whichever test runs next.
        InteractionSystem::SetEnable(true);
        TownMsgFixture::TearDown();
    }

    // The camera from eye towards at; the far plane as given.
    void Look(const pf::Float3& eye, const pf::Float3& at, float farPlane = 400.0f)
    {
        // The camera is registered again on each call because a test may have set it to null.
        // Tests call this before At, which projects through the same camera, and repeat it after
        // frames have run, so the aim does not depend on what those frames did to the view.
        camera->setNearFar(0.1f, farPlane);
        camera->setPosition3D(eye);
        camera->lookAt(at);
        Cloud::CameraData::SetCamera(camera);
    }
    // Along -x at the local player's height: nothing of the map in the way but the floor below.
    void LookWest(float farPlane = 400.0f) { Look({10, 4, 0}, {-60, 4, 0}, farPlane); }

    // The window point of a world point.
    pf::Float2 At(const pf::Float3& world) const
    {
        const pf::Float3 p = camera->project(world);
        return pf::Float2{p.x, p.y};
    }
    static pf::Float3 Centre(const pf::Box3& box) { return (box.min + box.max) * 0.5f; }
    // Aims at the middle of the model's world box and not at the position the user was placed at,
    // so the ray passes through the body.
    pf::Float2 At(const UserInfor& user) const { return At(Centre(user.pCharModel->getWorldBox())); }
    pf::Float2 At(CCharDummy& dummy) const { return At(Centre(dummy.GetAABB())); }

    // A touch from begin to end (design coordinates) lasting nanos.
    void Touch(const pf::Float2& begin, const pf::Float2& end, std::int64_t nanos = 50'000'000)
    {
        // The same touch id runs through begin, move and end, which makes them one gesture. The
        // move is sent only when the end differs from the beginning.
        rig.TouchBegin(7, begin);
        if (!(end == begin))
            rig.TouchMove(7, end);
        // Time is stepped by hand between begin and end, so the touch lasts exactly nanos however
        // slowly the test runs. The limits in WhatCountsAsATap depend on this.
        pf::Clock::Get().SetSteadyNanos(pf::Clock::Get().SteadyNanos() + nanos);
        rig.TouchEnd(7, end);
    }
    void Tap(const pf::Float2& point) { Touch(point, point); }
    // A point moved by (dx, dy) in view coordinates (design units, y down).
    static pf::Float2 MovedInView(const pf::Float2& point, float dx, float dy)
    {
        // Window points have y going up while the move is given with y going down, hence the
        // minus. A move of (0, -200) from (400, 300) gives (400, 500), a point 200 units higher on
        // the screen.
        return pf::Float2{point.x + dx, point.y - dy};
    }

    UserInfor* Other(unsigned int seq, const pf::Float3& p)
    {
        UserInfor* user = Join(seq, 1, 0, p);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. After a failed join the caller gets null.
        EXPECT_NE(user, nullptr);
        return user;
    }
    // A figure through message 22.
    CCharDummy* Figure(std::uint32_t seq, const pf::Float3& p, std::uint32_t clan = 0,
                       std::uint32_t master = 0)
    {
        // Builds the whole message by field order. A clan of 0 means no clan and a master of 0
        // means the figure leads to no room. The figure is looked up right after Receive, without
        // a frame in between, so the message must have been handled by then.
        PacketWriter w;
        w.U8(22).U32(seq).FixedText("figure", 37).U8(3).U8(1);
        F3(w, p);
        F3(w, pf::Float3{});
        for (int i = 0; i < 10; ++i)
            w.U8(0);
        w.U32(clan).U8(4).U32(master);
        Receive(w);
        return town->FindDummy(seq);
    }
    // Message 47 takes a user out of the town, while figures go through message 23 in
    // RemoveFigure. Neither runs a frame, so a test can look at the state between the departure
    // and the next frame.
    void Leave(std::uint32_t seq)
    {
        PacketWriter w;
        w.U8(47).U32(seq);
        Receive(w);
    }
    void RemoveFigure(std::uint32_t seq)
    {
        PacketWriter w;
        w.U8(23).U32(seq);
        Receive(w);
    }
    static void MakeFriend(std::uint32_t seq)
    {
        // Writes straight into the client's friend list and notifies nobody. A menu that is
        // already open keeps its old icon until RefreshTargetFriendState is sent, so tests call
        // this before the tap or send that event themselves.
        FriendInfo f;
        f.uUserSeq = seq;
        Common::GetMyClientData()->vecFriends.push_back(f);
    }

    UITownInteraction* Menu() { return UI<UITownInteraction>(Tag::UITownInteraction); }
    bool MenuOpen() { return Menu()->IsDisplayed(); }
    void Press(const char* name)
    {
        // Both events go directly to the button and bypass the touch router, so a press is not
        // subject to the tap limits and does not count as a tap outside the menu.
        Menu()->Get<pf::Button>(name)->sendTouchEvent(pf::Widget::TouchEventType::Began);
        Menu()->Get<pf::Button>(name)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    pf::ImageNode* Icon()
    {
        // The icon is the button's child with tag 0. The cast gives null for a child of another
        // type, and the callers use the result unchecked, so the button must keep an image there.
        return dynamic_cast<pf::ImageNode*>(Menu()->Get<pf::Button>("PlayTogetherButton")->getChildByTag(0));
    }
    std::vector<Bytes> Sent() { return sent.Take(); }
    // The sent messages of one opcode.
    std::vector<Bytes> SentOf(std::uint8_t opcode)
    {
        // Takes everything collected so far, so messages with other opcodes are discarded as well
        // and a second call finds nothing from before.
        std::vector<Bytes> of;
        for (const Bytes& b : sent.Take())
            if (!b.empty() && b[0] == opcode)
                of.push_back(b);
        return of;
    }

    // Points to the record made in SetUp. A resent user list replaces the records, so a test that
    // sends one must not use this pointer afterwards.
    UserInfor* me = nullptr;
};

// ---- The tap test ----

TEST_F(TownInteractionTest, WhatCountsAsATap)
{
    UserInfor* other = Other(2002, {-15, 0, 0});
    LookWest();
    // Whole units, so that the moves below are exact.
    const pf::Float2 point = At(*other);
    const pf::Float2 centre{std::round(point.x), std::round(point.y)};
    struct Case
    {
        const char* name;
        // The cases sit on both sides of the limit: in whole milliseconds, 150,999,999 ns is 150
        // and still a tap, while 151,000,000 ns is 151 and no longer one.
        std::int64_t nanos;
        // Movement has a separate limit for each axis, 70 across and 30 down, and both values
        // still count. One unit more on either axis alone is enough to lose the tap.
        float dx, dy;
        bool popup, camera, tap;
    } cases[] = {
        {"quick", 50'000'000, 0, 0, false, true, true},
        {"150,999,999 ns", 150'999'999, 0, 0, false, true, true},
        {"151,000,000 ns", 151'000'000, 0, 0, false, true, false},
        {"70 x 30", 50'000'000, 70, 30, false, true, true},
        {"71 x 30", 50'000'000, 71, 30, false, true, false},
        {"70 x 31", 50'000'000, 70, 31, false, true, false},
        {"a popup open", 50'000'000, 0, 0, true, true, false},
        {"no camera", 50'000'000, 0, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An earlier case may have left the menu open, which would make a later case that expects
        // no tap fail or pass for the wrong reason.
        InteractionSystem::FinishInteraction();
        if (c.popup)
            mediator->ShowTownUserInfo(5);
        if (!c.camera)
            Cloud::CameraData::SetCamera(nullptr);
        // The ray goes through the end point: the character's centre.
        Touch(MovedInView(centre, -c.dx, -c.dy), centre, c.nanos);
        // The system and the menu are checked separately, since one could take the target without
        // the other following.
        EXPECT_EQ(InteractionSystem::IsOnInteractionWith(2002), c.tap);
        EXPECT_EQ(MenuOpen(), c.tap);
        // Runs for each case, with or without a popup, and the next line puts back the camera that
        // the "no camera" case removed.
        mediator->Hide(Tag::UIPopupTownUserInfo);
        Cloud::CameraData::SetCamera(camera);
    }
}

// Which character a tap finds, and when it finds none.
TEST_F(TownInteractionTest, TargetsUnderTheTap)
{
    struct Case
    {
        const char* name;
        // Sets the camera first, then adds the characters and returns the point to tap. The order
        // matters because At projects with the camera as it stands at that moment.
        std::function<pf::Float2(TownInteractionTest&)> arrange;
        // 0 means that the tap must find nobody; it is compared directly with the menu's current
        // target, which is 0 when there is none.
        std::uint32_t target;
    } cases[] = {
        {"in front of the wall",
         [](TownInteractionTest& t)
         {
             // Looks along +x from x = -10. The character at x = 30 stands before the wall and is
             // found; in the next case the one at x = 70 stands behind it and must not be.
             t.Look({-10, 4, 0}, {60, 4, 0});
             return t.At(*t.Other(2002, {30, 0, 0}));
         },
         2002},
        {"behind the wall",
         [](TownInteractionTest& t)
         {
             t.Look({-10, 4, 0}, {60, 4, 0});
             return t.At(*t.Other(2002, {70, 0, 0}));
         },
         0},
        {"within half the ray, no map hit",
         [](TownInteractionTest& t)
         {
             // With the far plane at 100 and the eye at x = 10, half the ray ends near x = -40. A
             // character at x = -35 is about 45 away and found, while one at x = -45 is about 55
             // away and not.
             t.LookWest(100);
             return t.At(*t.Other(2002, {-35, 0, 0}));
         },
         2002},
        {"past half the ray, no map hit",
         [](TownInteractionTest& t)
         {
             t.LookWest(100);
             return t.At(*t.Other(2002, {-45, 0, 0}));
         },
         0},
        {"overlapping: the first in registry order, not the nearest",
         [](TownInteractionTest& t)
         {
             // The tap aims at the centre of 3003, 25 units from the eye, yet 2002 is expected
             // although it stands 40 units away behind it. Picking the nearest hit would change
             // this result.
             t.LookWest();
             t.Other(2002, {-30, 0, 0});
             return t.At(*t.Other(3003, {-15, 0, 0}));
         },
         2002},
        {"squared distance 25,600",
         [](TownInteractionTest& t)
         {
             // 160 squared is 25,600, which is already out of reach. The distance is counted from
             // x = 0 and not from the eye at x = 10, which would give 170 squared, or 28,900.
             t.LookWest();
             return t.At(*t.Other(2002, {-160, 0, 0}));
         },
         0},
        {"squared distance just below 25,600",
         [](TownInteractionTest& t)
         {
             // 159.9 squared is about 25,568, just under the limit, so this character is still
             // found.
             t.LookWest();
             return t.At(*t.Other(2002, {-159.9f, 0, 0}));
         },
         2002},
        {"the local player",
         [](TownInteractionTest& t)
         {
             t.LookWest();
             return t.At(*t.me);
         },
         0},
        {"a user over a figure",
         [](TownInteractionTest& t)
         {
             // The figure is created first and at the same spot, so the user wins by kind and not
             // by order of arrival.
             t.LookWest();
             t.Figure(4004, {-15, 0, 0});
             return t.At(*t.Other(2002, {-15, 0, 0}));
         },
         2002},
        {"a figure",
         [](TownInteractionTest& t)
         {
             t.LookWest();
             return t.At(*t.Figure(4004, {-15, 0, 0}));
         },
         4004},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const pf::Float2 point = c.arrange(*this);
        Tap(point);
        EXPECT_EQ(InteractionSystem::IsOnInteraction(), c.target != 0);
        EXPECT_EQ(Menu()->GetCurrentTargetUserSeq(), c.target);
        InteractionSystem::FinishInteraction();
        // Whoever stays behind would stand in the next case's ray. The numbers are removed whether
        // or not the case used them, so removing an absent user or figure has to do nothing.
        for (std::uint32_t seq : {2002u, 3003u})
            town->RemoveGameUserList(seq);
        RemoveFigure(4004);
        EXPECT_EQ(town->FindDummy(4004), nullptr);
    }
}

TEST_F(TownInteractionTest, CameraToyAndDepartureEndTheInteractionOnTheNextFrame)
{
    LookWest();
    UserInfor* other = Other(2002, {-15, 0, 0});
    Tap(At(*other));
    ASSERT_TRUE(MenuOpen());
    // The toy tag is a bit index, so it is shifted into the mask. The interaction is not ended by
    // setting the bit but by the frame that follows, which sees it.
    me->btToyBits = 1u << TAG_TOY_CAMERA;
    rig.Advance();
    EXPECT_FALSE(InteractionSystem::IsOnInteraction());
    EXPECT_FALSE(MenuOpen());
    // Without this reset the toy would also end the second interaction, and the departure below
    // would prove nothing.
    me->btToyBits = 0;

    LookWest();
    Tap(At(*other));
    ASSERT_TRUE(MenuOpen());
    Leave(2002);
    EXPECT_TRUE(InteractionSystem::IsOnInteraction()) << "the frame ends it";
    rig.Advance();
    EXPECT_FALSE(InteractionSystem::IsOnInteraction());
    EXPECT_FALSE(MenuOpen());
}

TEST_F(TownInteractionTest, ATapOutsideTheMenuEndsItAndMayOpenItOnAnother)
{
    LookWest();
    UserInfor* first = Other(2002, {-15, 0, 3});
    UserInfor* second = Other(3003, {-15, 0, -6});
    Tap(At(*first));
    ASSERT_TRUE(InteractionSystem::IsOnInteractionWith(2002));
    // Lets the menu finish dropping in, so that the point computed next is where it rests. Its
    // position is relative to its parent and has to be converted to world space before it can be
    // tapped.
    rig.AdvanceTime(2.0f);
    // A touch on the menu stays there.
    Tap(Menu()->getParent()->convertToWorldSpace(Menu()->getPosition()));
    EXPECT_TRUE(InteractionSystem::IsOnInteractionWith(2002));
    LookWest();
    // One tap does both steps: it ends the interaction with 2002 and opens a new one on 3003.
    Tap(At(*second));
    EXPECT_TRUE(InteractionSystem::IsOnInteractionWith(3003));
    EXPECT_EQ(Menu()->GetCurrentTargetUserSeq(), 3003u);
    EXPECT_EQ(Menu()->GetHighlight()->getParent(), second->pCharModel);
    // Beside every character: closed.
    Tap(MovedInView(At(*second), 0, -200));
    EXPECT_FALSE(InteractionSystem::IsOnInteraction());
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Menu()->GetHighlight()->getParent(), nullptr);
}

TEST_F(TownInteractionTest, TheInteractionFollowsAFigureSwitch)
{
    LookWest();
    UserInfor* other = Other(2002, {-15, 0, 0});
    Tap(At(*other));
    ASSERT_TRUE(InteractionSystem::IsOnInteractionWith(2002));
    // No frame may run between the departure and the figure's arrival: a frame that found neither
    // would end the interaction, as the test of departures shows.
    Leave(2002);
    CCharDummy* figure = Figure(2002, {-15, 0, 0});
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(InteractionSystem::IsOnInteractionWith(2002));
    EXPECT_TRUE(Menu()->IsTargetDummy());
    EXPECT_EQ(Menu()->GetHighlight()->getParent(), figure->GetSprite3D()) << "the ring moves to the figure";
    rig.Advance();
    EXPECT_TRUE(MenuOpen());

    // Here the user returns before the figure goes, so for a moment both carry number 2002.
    // Removing the figure must hand the menu over to the user instead of closing it.
    UserInfor* back = Other(2002, {-15, 0, 0});
    RemoveFigure(2002);
    EXPECT_TRUE(InteractionSystem::IsOnInteractionWith(2002));
    EXPECT_FALSE(Menu()->IsTargetDummy());
    EXPECT_EQ(Menu()->GetHighlight()->getParent(), back->pCharModel);
    rig.Advance();
    EXPECT_TRUE(MenuOpen());
}

// ---- The menu ----

// The menu about each kind of target, and what its play-together press does.
TEST_F(TownInteractionTest, MenuByTargetAndPlayTogether)
{
    // Read at run time because the join and follow messages carry the selected character's index,
    // whatever it is on this client.
    const std::uint8_t hero = Cloud::GUIData::GetSelectedCharacterIndex();
    struct Case
    {
        const char* name;
        bool isFriend, dummy;
        std::uint32_t master, clan;
        int requested; // 0 none, 1 sent, 2 received
        const char* atlas;
        pf::Rect2 icon;
        float scale;
        // The exact bytes expected, with numbers low byte first: 5005 is 0x138D and goes out as 8D
        // 13 00 00, 2002 is 0x07D2 and goes out as D2 07 00 00. Joining names the room master,
        // following names the figure's own number, and the invite names nobody.
        Bytes sent;
        // True when a request already exists in either direction: the press then has nothing to
        // send and the menu remains.
        bool staysOpen;
    } cases[] = {
        {"friend in the town",
         true,
         false,
         0,
         9,
         0,
         "ui_a8.pvr.ccz",
         {70, 500, 105, 70},
         0.38f,
         {241, 3, 0},
         false},
        {"friend's figure, room master",
         true,
         true,
         5005,
         9,
         0,
         "ui_a8.pvr.ccz",
         {230, 780, 80, 70},
         0.45f,
         {60, hero, 1, 0x8D, 0x13, 0, 0},
         false},
        {"friend's figure, no room",
         true,
         true,
         0,
         0,
         0,
         "ui_a8.pvr.ccz",
         {0, 500, 70, 70},
         0.5f,
         {250, hero, 0xD2, 0x07, 0, 0},
         false},
        {"stranger, asked already",
         false,
         false,
         0,
         0,
         1,
         "ui4_a8.pvr.ccz",
         {630, 400, 60, 50},
         0.7f,
         {},
         true},
        {"stranger who asked", false, true, 0, 9, 2, "ui4_a8.pvr.ccz", {630, 400, 60, 50}, 0.7f, {}, true},
        {"stranger, not asked", false, false, 0, 0, 0, "ui4_a8.pvr.ccz", {630, 400, 60, 50}, 0.7f, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MyClientData& data = *Common::GetMyClientData();
        // The cases share one client record, so friends and requests from the case before must go,
        // or a stranger would still count as a friend.
        data.vecFriends.clear();
        data.vecSentRequests.clear();
        data.vecReceivedRequests.clear();
        // The press that joins a room sets the stage type to 1, so it is put back to 0 for the
        // check after the press.
        Cloud::MapData::SetStageType(0);
        if (c.isFriend)
            MakeFriend(2002);
        if (c.requested != 0)
        {
            RequestFriendInfo request;
            request.uUserSeq = 2002;
            (c.requested == 1 ? data.vecSentRequests : data.vecReceivedRequests).push_back(request);
        }
        LookWest();
        std::string name;
        pf::SceneNode* model = nullptr;
        if (c.dummy)
        {
            CCharDummy* figure = Figure(2002, {-15, 0, 0}, c.clan, c.master);
            ASSERT_NE(figure, nullptr);
            Tap(At(*figure));
            name = figure->GetNickName();
            model = figure->GetSprite3D();
        }
        else
        {
            UserInfor* user = Other(2002, {-15, 0, 0});
            // A user's clan is set on the record before the tap, because the menu opened by that
            // tap must already show the clan button's state. A figure brings its clan in its
            // message.
            user->uGuildNo = c.clan;
            Tap(At(*user));
            name = user->szNickname;
            model = user->pCharModel;
        }
        ASSERT_TRUE(MenuOpen());
        rig.AdvanceTime(2.0f);
        EXPECT_EQ(Menu()->getPosition(), Menu()->GetHomePosition()) << "dropped in";
        EXPECT_EQ(Menu()->GetHighlight()->getParent(), model);
        EXPECT_EQ(Icon()->getTexture()->getPath(), c.atlas);
        EXPECT_EQ(Icon()->getTextureRect(), c.icon);
        EXPECT_FLOAT_EQ(Icon()->getScale(), c.scale);
        EXPECT_EQ(Menu()->Get<pf::Label>("NickNameLabel")->getString(), name);
        EXPECT_EQ(Menu()->Get<pf::Button>("ClanButton")->isEnabled(), c.clan != 0);
        EXPECT_EQ(Menu()->Get<pf::SceneNode>("ClanDisabled")->isVisible(), c.clan == 0);
        EXPECT_EQ(Menu()->Get<pf::Button>("MailButton")->isEnabled(), c.isFriend);
        EXPECT_EQ(Menu()->Get<pf::SceneNode>("MailDisabled")->isVisible(), !c.isFriend);
        // Opening the menu may itself have sent or called something; what remains after this
        // belongs to the press.
        sent.Take();
        Calls().clear();

        Press("PlayTogetherButton");
        const std::vector<Bytes> bodies = Sent();
        if (c.sent.empty())
            EXPECT_TRUE(bodies.empty());
        else
        {
            // ASSERT, because the next line reads the first element and must not run on an empty
            // list.
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0], c.sent);
        }
        EXPECT_EQ(MenuOpen(), c.staysOpen);
        // The invite packet does not say who is invited, so the target is kept here instead. It is
        // set just for a friend who stands in the town as a user, not as a figure.
        EXPECT_EQ(InteractionSystem::GetReservedPartyUserSeq(), c.isFriend && !c.dummy ? 2002u : 0u);
        EXPECT_EQ(Cloud::MapData::GetStageType(), c.master != 0 ? 1 : 0);
        // A new request goes out only for a stranger with no request in either direction:
        // requested 1 or 2 gives false, 0 gives true. The mail box is then asked once and the
        // system waits for the reply.
        const bool adding = !c.isFriend && c.requested == 0;
        EXPECT_EQ(InteractionSystem::IsWaitingFriendPacket(), adding);
        EXPECT_EQ(Count("Mail.ForceRequestAddFriend(2002)"), adding ? 1 : 0);
        if (c.staysOpen)
        {
            EXPECT_NE(Menu()->Get<pf::Button>("PlayTogetherButton")->getRunningActionCount(), 0u) << "blinks";
            // By now the blinking must have ended with the button shown; ending on a hidden phase
            // would leave the player without it.
            rig.AdvanceTime(1.5f);
            EXPECT_TRUE(Menu()->Get<pf::Button>("PlayTogetherButton")->isVisible());
        }
        InteractionSystem::FinishInteraction();
        // The reserved party user, the wait for a friend reply and the loading popup are left over
        // by some presses and would spoil the checks of the next case.
        InteractionSystem::ClearPartyUserSeq();
        InteractionSystem::FinishProcessAddingFriend(false);
        town->RemoveGameUserList(2002);
        RemoveFigure(2002);
        town->CloseLoadingPopup();
    }
}

TEST_F(TownInteractionTest, ClanAndMailButtons)
{
    // The mail button is enabled for friends alone, so the friendship has to exist before the menu
    // opens.
    MakeFriend(2002);
    LookWest();
    UserInfor* user = Other(2002, {-15, 0, 0});
    Tap(At(*user));
    ASSERT_TRUE(MenuOpen());
    Press("ClanButton");
    EXPECT_FALSE(MenuOpen()) << "a press with no clan still closes";

    LookWest();
    Tap(At(*user));
    ASSERT_TRUE(MenuOpen());
    Calls().clear();
    Press("MailButton");
    EXPECT_EQ(Count("Mail.ForceSelectFriend(2002)"), 1);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(InteractionSystem::IsOnInteraction());
}

// A waiting window shakes instead of the menu; the ring still marks the target.
TEST_F(TownInteractionTest, WaitingWindowKeepsTheMenuAway)
{
    // The window has to be created before it can be fetched and shown on the next line.
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    UI<IUserInterface>(Tag::UIBombModeWaiting)->Show(true);
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIBombModeWaiting));
    LookWest();
    UserInfor* user = Other(2002, {-15, 0, 0});
    Tap(At(*user));
    EXPECT_TRUE(InteractionSystem::IsOnInteractionWith(2002));
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Menu()->GetHighlight()->getParent(), user->pCharModel);
    mediator->Hide(Tag::UIBombModeWaiting);
}

// The menu hides the HUD's profile; closing it shows the profile again unless the camera toy rides.
TEST_F(TownInteractionTest, ClosingShowsTheProfileUnlessOnTheCameraToy)
{
    LookWest();
    UserInfor* user = Other(2002, {-15, 0, 0});
    for (bool camera : {false, true})
    {
        SCOPED_TRACE(camera);
        Calls().clear();
        LookWest();
        Tap(At(*user));
        ASSERT_TRUE(MenuOpen());
        EXPECT_EQ(Count("HUD.HideProfile"), 1);
        // The toy is set after the menu has opened and no frame runs before the closing tap, so it
        // is the tap that closes the menu and not the toy.
        if (camera)
            me->btToyBits = 1u << TAG_TOY_CAMERA;
        LookWest();
        Tap(MovedInView(At(*user), 0, -200));
        EXPECT_FALSE(MenuOpen());
        EXPECT_EQ(Count("HUD.ShowProfile"), camera ? 0 : 1);
        me->btToyBits = 0;
    }
}

// ---- The menu's target comes and goes with the roster ----

// A resent user list frees every record: the menu finds its target's new one.
TEST_F(TownInteractionTest, UserListResentWhileTheMenuIsOpen)
{
    MakeFriend(2002);
    LookWest();
    Tap(At(*Other(2002, {-15, 0, 0})));
    ASSERT_TRUE(MenuOpen());
    PacketWriter list;
    // The header is opcode 4 and the number of records, here 2, which must match the records
    // written below. The local player is listed too, since the list replaces everybody.
    list.U8(4).U8(2);
    WriteListed(list, kMe, {});
    WriteListed(list, 2002, {-15, 0, 0});
    Receive(list);
    // Looked up again because the pointer returned by Other belonged to a record that the list has
    // freed.
    UserInfor* listed = town->FindUser(2002);
    ASSERT_NE(listed, nullptr);
    rig.Advance();
    EXPECT_TRUE(MenuOpen()) << "listed again: the interaction stays on";
    UIEvent::Notify(town, mediator, TownInteractionEvent::RefreshTargetName, {});
    EXPECT_EQ(Menu()->Get<pf::Label>("NickNameLabel")->getString(), "listed");
    EXPECT_EQ(Menu()->GetHighlight()->getParent(), listed->pCharModel)
        << "the ring on the new record's model";
    sent.Take();
    // The press must reach the new record through the target's number: one invite goes out and
    // 2002 is reserved, just as before the list was resent.
    Press("PlayTogetherButton");
    EXPECT_EQ(SentOf(241).size(), 1u);
    EXPECT_EQ(InteractionSystem::GetReservedPartyUserSeq(), 2002u);
}

// A press on a target that left the town in this frame only closes the menu.
TEST_F(TownInteractionTest, PressAfterTheTargetLeft)
{
    struct Case
    {
        const char* name;
        bool dummy;
        const char* button;
    } cases[] = {
        {"user left, play together", false, "PlayTogetherButton"},
        {"user left, mail", false, "MailButton"},
        {"figure removed, play together", true, "PlayTogetherButton"},
        {"figure removed, clan", true, "ClanButton"},
    };
    MakeFriend(2002);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LookWest();
        // The figure gets clan 9, so the clan button has a clan to show and the closed clan window
        // below is due to the missing figure alone.
        if (c.dummy)
            Tap(At(*Figure(2002, {-15, 0, 0}, 9)));
        else
            Tap(At(*Other(2002, {-15, 0, 0})));
        ASSERT_TRUE(MenuOpen());
        // No frame follows the removal, so the menu is still open and the press arrives before the
        // system has noticed that the target is gone.
        if (c.dummy)
            RemoveFigure(2002);
        else
            Leave(2002);
        EXPECT_EQ(Menu()->GetHighlight()->getParent(), nullptr) << "off the model that went";
        sent.Take();
        Calls().clear();
        Press(c.button);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(Calls().empty() || Count("Mail.ForceSelectFriend(2002)") == 0);
        EXPECT_FALSE(MenuOpen());
        EXPECT_FALSE(InteractionSystem::IsOnInteraction());
        EXPECT_EQ(InteractionSystem::GetReservedPartyUserSeq(), 0u);
        // The clan window may never have been created, so its display state is asked for only when
        // it exists.
        EXPECT_FALSE(mediator->HasUI(Tag::UIClanInfo) && mediator->IsDisplayed(Tag::UIClanInfo));
    }
}

// The menu opened on a friend's figure that led a room; by the press it leads none. The press goes by
// what stands in the town then: a follow request, never a join to room 0.
TEST_F(TownInteractionTest, PlayTogetherOnAFigureThatNoLongerLeadsARoom)
{
    const std::uint8_t hero = Cloud::GUIData::GetSelectedCharacterIndex();
    const Bytes follow{250, hero, 0xD2, 0x07, 0, 0};
    struct Case
    {
        const char* name;
        // Changes the town between the opening of the menu and the press, so that what the menu
        // showed and what is true at the press differ.
        std::function<void(TownInteractionTest&)> before;
        bool followIcon; // the menu shows the follow icon before the press
        bool sendsFollow;
    } cases[] = {
        {"left the room: the figure sent again without one",
         [](TownInteractionTest& t)
         {
             t.RemoveFigure(2002);
             ASSERT_NE(t.Figure(2002, {-15, 0, 0}, 9, 0), nullptr);
         },
         true, true},
        {"left the room: the figure's record says so at the press",
         [](TownInteractionTest& t)
         {
             // Replaces the record in place without any message. The menu is not told and its icon
             // is not checked, so the case rests on the press reading the record afresh.
             CCharDummy* figure = t.town->FindDummy(2002);
             // Inside a lambda ASSERT leaves just the lambda; the test goes on, with the failure
             // recorded.
             ASSERT_NE(figure, nullptr);
             TownDummyInfo info;
             // Name, clan, country and name board are carried over, so the figure stays the same
             // apart from the fields left at their defaults, the room master among them.
             info.strNickName = figure->GetNickName();
             info.uClanMark = figure->GetClan();
             info.byCountry = figure->GetCountry();
             info.pNameBoard = figure->GetNameBoard();
             figure->SetTownDummyInfo(std::move(info));
         },
         false, true},
        {"the figure gone, the player back in the town",
         [](TownInteractionTest& t)
         {
             // The figure goes before the player returns, the reverse of the order in
             // TheInteractionFollowsAFigureSwitch. The press then sends nothing, not even the
             // party invite a friend in the town would otherwise get.
             t.RemoveFigure(2002);
             t.Other(2002, {-30, 0, 0});
         },
         false, false},
    };
    MakeFriend(2002);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetStageType(0);
        LookWest();
        CCharDummy* figure = Figure(2002, {-15, 0, 0}, 9, 5005);
        ASSERT_NE(figure, nullptr);
        Tap(At(*figure));
        ASSERT_TRUE(MenuOpen());
        // Makes sure that the menu really opened with a room to join; otherwise the missing join
        // request below would prove nothing.
        ASSERT_EQ(Icon()->getTextureRect(), (pf::Rect2{230, 780, 80, 70})) << "join-room icon";
        c.before(*this);
        if (c.followIcon)
        {
            EXPECT_EQ(Icon()->getTextureRect(), (pf::Rect2{0, 500, 70, 70}));
            EXPECT_FLOAT_EQ(Icon()->getScale(), 0.5f);
        }
        sent.Take();
        Press("PlayTogetherButton");
        const std::vector<Bytes> bodies = Sent();
        for (const Bytes& b : bodies)
            EXPECT_NE(b.empty() ? 0 : b[0], 60) << "no join request";
        if (c.sendsFollow)
            EXPECT_EQ(bodies, (std::vector<Bytes>{follow}));
        else
            EXPECT_TRUE(bodies.empty());
        // A join would have set this to 1, so 0 confirms that the press did not take that path.
        EXPECT_EQ(Cloud::MapData::GetStageType(), 0);
        EXPECT_FALSE(MenuOpen());
        InteractionSystem::FinishInteraction();
        town->RemoveGameUserList(2002);
        RemoveFigure(2002);
        town->CloseLoadingPopup();
    }
}

// A friendship made while the menu is open (event 4), and the figure switch's refresh (event 5).
TEST_F(TownInteractionTest, FriendStateAndFigureSwitchRefreshTheMenu)
{
    LookWest();
    Tap(At(*Other(2002, {-15, 0, 0})));
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(Icon()->getTextureRect(), (pf::Rect2{630, 400, 60, 50}));
    EXPECT_FALSE(Menu()->Get<pf::Button>("MailButton")->isEnabled());
    MakeFriend(2002);
    // MakeFriend changed just the list; this event makes the open menu read it again, turning the
    // add-friend icon into the invite and enabling mail.
    UIEvent::Notify(town, mediator, TownInteractionEvent::RefreshTargetFriendState, {});
    EXPECT_EQ(Icon()->getTextureRect(), (pf::Rect2{70, 500, 105, 70})) << "party invite";
    EXPECT_TRUE(Menu()->Get<pf::Button>("MailButton")->isEnabled());
    EXPECT_FALSE(Menu()->Get<pf::SceneNode>("MailDisabled")->isVisible());

    Leave(2002);
    // The figure comes without a master, so the icon becomes follow and not join. No frame runs
    // after the departure, which keeps the interaction alive until the figure takes over.
    Figure(2002, {-15, 0, 0});
    EXPECT_EQ(Icon()->getTextureRect(), (pf::Rect2{0, 500, 70, 70})) << "follow, on the figure";
    EXPECT_FLOAT_EQ(Icon()->getScale(), 0.5f);
}

} // namespace
