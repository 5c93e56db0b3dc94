/*
 * Checks how touches, drags, mouse buttons and the chat box become movement, view turns and
 * messages to the server. Touches sent through the rig reach the scene's listeners, which give
 * each finger to the stick or to the view by the half where it started; other tests call the stick
 * and drag methods directly. The results are read from the user's stick vector, the camera angles
 * and the captured move messages. Input, camera and user state are shared, so the tests and their
 * loops set them again before each measurement and empty the message capture first.
 */
#include "MapViewFixture.h"

#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Reference/ItemData.h"
#include "System/ObserverCamera.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Social/UIFriendModeRoom.h"

#include "support/SentMessages.h"

#include "pf/Input.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace battletest
{
namespace
{

constexpr float kDegree = 0.017453292f;
// Not zero, because a send time of 0 stands for "nothing sent yet" and has to be told apart from a
// real time stamp.
constexpr float kStartTime = 10.0f;
constexpr std::uint8_t kMove = 68;
constexpr std::uint8_t kMoveDuringJump = 69;

// Puts four bytes together with the lowest first, whatever the byte order of the machine: 00 00 80
// 3F becomes 0x3F800000, which is 1.0. A message that is too short makes at() throw instead of
// reading past its end.
float ReadFloat(const std::vector<std::uint8_t>& body, std::size_t at)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | body.at(at + static_cast<std::size_t>(i));
    float f;
    // Copies the bits as they are. A cast would convert the integer's value instead.
    std::memcpy(&f, &bits, 4);
    return f;
}

// A window that says it is open, standing for the battle-royale game-end window.
class OpenWindow : public CommonUI
{
public:
    bool createUIByProgramer() override { return true; }
    // The same tag under which the touch test adds this window and later removes it; the scene
    // finds the window by this number.
    int getRegistTag() override { return 106; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return 0; }
    const char* getUIClassName() override { return "OpenWindow"; }
    bool isOpened() override { return true; }
};

class GameSceneInputTest : public MapViewFixture
{
protected:
    struct Sent
    {
        std::uint8_t opcode;
        pf::Float2 stick;
    };

    void SetUp() override
    {
        MapViewFixture::SetUp();
        // The capture has to be open on the same net tag that is selected below, or the messages
        // sent by the scene would not land in it.
        ASSERT_TRUE(m_sent.Open(2));
        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::GameData::SetGameTime(kStartTime);
        Common::GetMyClientData()->bMoveKeyDirectionLeft = true;
        base = pf::ImageNode::create();
        // Half of this width is the reach of the knob, so at full deflection it stands 50 units
        // from the centre.
        base->setContentSize(pf::Extent2{100.0f, 100.0f});
        scene->addChild(base);
        Cloud::GUIData::SetDirectionBackgroundSprite(base);
        knob = pf::ImageNode::create();
        scene->addChild(knob);
        Cloud::GUIData::SetDirectionSprite(knob);
        Cloud::CameraData::SetCameraUserInformation(me);
        // Turn angles are multiplied by this speed, which is where the factor 0.5 in the expected
        // yaw values comes from.
        Cloud::CameraData::SetCameraSpeed(0.5f);
        Cloud::CameraData::SetCameraAngleX(0.0f);
        Cloud::CameraData::SetCameraAngleY(0.0f);
        // The state table expects hero 2 to be free of restrictions, so the other tests start from
        // an unhindered hero.
        me->btChar = 2;
        // Comes last, when the stick nodes and the camera user that the listeners' handlers use
        // are in place.
        scene->InitEventListeners();
    }

    // The scene and the store hold plain pointers to things owned elsewhere, so these are cleared
    // before the base fixture runs its own clean-up.
    void TearDown() override
    {
        scene->m_pUIFriendModeRoom = nullptr;
        Cloud::GUIData::SetDirectionBackgroundSprite(nullptr);
        Cloud::GUIData::SetDirectionSprite(nullptr);
        MapViewFixture::TearDown();
    }

    // The move messages sent since the last call: their opcode and stick vector.
    std::vector<Sent> Moves()
    {
        // Take empties the capture, so each call sees only what came after the previous one. A
        // call whose result is ignored therefore serves as a reset. Messages with other opcodes
        // are dropped as well.
        std::vector<Sent> out;
        for (const auto& body : m_sent.Take())
        {
            if (body.empty())
                continue;
            // The stick vector lies at bytes 17 and 21 in a ground move and five bytes later, at
            // 22 and 26, in a move during a jump.
            if (body[0] == kMove)
                out.push_back({kMove, {ReadFloat(body, 17), ReadFloat(body, 21)}});
            else if (body[0] == kMoveDuringJump)
                out.push_back({kMoveDuringJump, {ReadFloat(body, 22), ReadFloat(body, 26)}});
        }
        return out;
    }

    pf::Float2 Stick() const { return {me->fMoveInput[0], me->fMoveInput[1]}; }
    // The camera's X angle is the yaw and its Y angle the pitch, both in radians.
    static float Yaw() { return Cloud::CameraData::GetCameraAngleX(); }
    static float Pitch() { return Cloud::CameraData::GetCameraAngleY(); }

    void OpenDetailPopup()
    {
        // m_room owns the window and the scene gets only a plain pointer. The member keeps the
        // window alive after this method returns.
        m_room = UIFactory::CreateUI<UIFriendModeRoom>();
        m_room->OnOffDetailPopup(true, false);
        scene->m_pUIFriendModeRoom = m_room.get();
    }

    // A popup closed by a touch outside it, covering (300, 200) to (500, 400).
    pf::SceneNode* OpenPopup()
    {
        // With its corner at (300, 200) and a size of 200 by 200, a touch at (350, 250) is inside
        // and one at (100, 100) is outside.
        pf::SceneNode* popup = pf::SceneNode::create();
        popup->setContentSize(pf::Extent2{200.0f, 200.0f});
        popup->setPosition(pf::Float2{300.0f, 200.0f});
        scene->addChild(popup, 500, 700);
        scene->openPopup(popup, true, false);
        return popup;
    }

    testsupport::SentMessages m_sent;
    pf::Ref<UIFriendModeRoom> m_room;
    pf::ImageNode* base = nullptr;
    pf::ImageNode* knob = nullptr;
};

TEST_F(GameSceneInputTest, TheSceneListensForTouchesMouseAndKeysInThatOrder)
{
    const auto listeners = pf::EventRouter::Get().getListenersForTarget(scene);
    ASSERT_EQ(listeners.size(), 3u);
    EXPECT_EQ(listeners[0]->getKind(), pf::EventListener::Kind::MultiTouch);
    EXPECT_EQ(listeners[1]->getKind(), pf::EventListener::Kind::Mouse);
    EXPECT_EQ(listeners[2]->getKind(), pf::EventListener::Kind::Key);
    for (const auto* listener : listeners)
        EXPECT_EQ(listener->getFixedPriority(), 0);
}

TEST(GameSceneInputHalfTest, TheMiddleLineBelongsToTheLeftHalf)
{
    // A plain test without the fixture, so it makes its own rig before asking for the stage size.
    pf::test::Rig rig;
    const float half = pf::Stage::Get().getVisibleSize().width * 0.5f;
    // With a middle at 480 and the stick on the left, x = 480 still belongs to the stick and 480.5
    // drags the view. With the stick on the right it is the other way round, so the line itself
    // goes to the left half in both settings.
    struct Case
    {
        float x;
        bool stickLeft;
        bool drags;
    } cases[] = {
        {half, true, false}, {half + 0.5f, true, true},   {0.0f, true, false},
        {half, false, true}, {half + 0.5f, false, false}, {0.0f, false, true},
    };
    for (const Case& c : cases)
    {
        Common::GetMyClientData()->bMoveKeyDirectionLeft = c.stickLeft;
        EXPECT_EQ(GameScene::IsViewDragTouch(c.x), c.drags) << c.x << " " << c.stickLeft;
    }
}

TEST_F(GameSceneInputTest, TouchesReachTheStickOrTheViewByWhereTheyStarted)
{
    // The first four go through the rig as real touches. The last two open a window in the middle
    // of a sequence, which shows what happens to a finger that is already down.
    enum Op
    {
        Begin,
        Move,
        End,
        Cancel,
        DetailPopup,
        EndWindow,
    };
    struct Step
    {
        Op op;
        int id = 0;
        pf::Float2 at;
    };
    // Each case plays its steps in order and then compares the end state. In the first, finger 0
    // goes from x = 100 to 60, which is 40 to the left and gives the stick (1, 0) and one message.
    // Finger 1 starts on the same half while the stick is taken, so it moves nothing, yet it still
    // closes the scoreboard, which makes two closes.
    struct Case
    {
        const char* name;
        // Swaps the halves: the left one then drags the view and the right one drives the stick.
        bool rightHanded;
        bool popup;
        std::vector<Step> steps;
        // The finger that holds the stick at the end, or -1 if none does.
        int owner;
        pf::Float2 stick;
        // Counts the messages of stick and drag together. In the right-handed case each
        // contributes one, and letting go of a moved stick adds another.
        std::size_t sends;
        bool turned;
        // Grows by one for each touch that was let through. A touch that only closed a popup, or
        // came while the detail popup was open, does not count.
        int closes;
        // Compared only in the cases that open a popup; the others leave it false.
        bool popupStaysOpen;
    } cases[] = {
        {"a second finger on the stick half is ignored for its whole life",
         false,
         false,
         {{Begin, 0, {100, 100}},
          {Begin, 1, {200, 300}},
          {Move, 1, {250, 300}},
          {End, 1, {250, 300}},
          {Move, 0, {60, 100}}},
         0,
         {1, 0},
         1,
         false,
         2,
         false},
        {"a finger crossing the middle stays the stick's",
         false,
         false,
         {{Begin, 0, {400, 100}}, {Move, 0, {700, 100}}},
         0,
         {-1, 0},
         1,
         false,
         1,
         false},
        {"right-handed: the left half drags, the right half drives",
         true,
         false,
         {{Begin, 0, {100, 100}}, {Move, 0, {150, 100}}, {Begin, 1, {800, 100}}, {Move, 1, {800, 150}}},
         1,
         {0, 1},
         2,
         true,
         2,
         false},
        {"a move without movement is ignored",
         false,
         false,
         {{Begin, 0, {100, 100}}, {Move, 0, {100, 100}}},
         0,
         {0, 0},
         0,
         false,
         1,
         false},
        {"a cancel lets the stick go as an end does",
         false,
         false,
         {{Begin, 0, {100, 100}}, {Move, 0, {60, 100}}, {Cancel, 0, {60, 100}}},
         -1,
         {0, 0},
         2,
         false,
         1,
         false},
        {"a touch outside the popup only closes it",
         false,
         true,
         {{Begin, 0, {100, 100}}, {Move, 0, {60, 100}}},
         -1,
         {0, 0},
         0,
         false,
         0,
         false},
        {"inside the popup a touch begins but does not move",
         false,
         true,
         {{Begin, 0, {350, 250}}, {Move, 0, {300, 250}}},
         0,
         {0, 0},
         0,
         false,
         1,
         true},
        {"a drag ends while the popup is open",
         true,
         true,
         {{Begin, 0, {350, 250}}, {End, 0, {350, 250}}},
         -1,
         {0, 0},
         1,
         false,
         1,
         true},
        {"the detail popup stops the stick, and its end still lets it go",
         false,
         false,
         {{Begin, 0, {100, 100}},
          {Move, 0, {60, 100}},
          {DetailPopup, 0, {}},
          {Move, 0, {60, 150}},
          {End, 0, {60, 150}}},
         -1,
         {0, 0},
         2,
         false,
         1,
         false},
        {"the battle-royale end window open: moves do nothing",
         false,
         false,
         {{Begin, 0, {100, 100}}, {EndWindow, 0, {}}, {Move, 0, {60, 100}}, {End, 0, {60, 100}}},
         -1,
         {0, 0},
         0,
         false,
         1,
         false},
        {"the detail popup open: nothing begins",
         false,
         false,
         {{DetailPopup, 0, {}}, {Begin, 0, {100, 100}}, {Begin, 1, {800, 100}}},
         -1,
         {0, 0},
         0,
         false,
         0,
         false},
        {"the scoreboard closes on every accepted touch, whichever half",
         false,
         false,
         {{Begin, 0, {100, 100}}, {Begin, 1, {800, 100}}, {Begin, 2, {200, 100}}},
         0,
         {0, 0},
         0,
         false,
         3,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the finger that held the stick in the previous case, which would otherwise make
        // the scene refuse a new one.
        Cloud::InputData::Init();
        me->uState = 0;
        me->fMoveInput[0] = me->fMoveInput[1] = 0.0f;
        me->fSentMoveDir[0] = me->fSentMoveDir[1] = 0.0f;
        // With a send time of 0 the first drag is not held back by the limit on how often drags
        // send.
        Cloud::CharData::SetMoveInformationSendTime(0.0f);
        Cloud::CameraData::SetCameraAngleX(0.0f);
        scene->m_pUIFriendModeRoom = nullptr;
        scene->scoreboardCloses = 0;
        Common::GetMyClientData()->bMoveKeyDirectionLeft = !c.rightHanded;
        pf::SceneNode* popup = c.popup ? OpenPopup() : nullptr;
        // Throws away what the set-up and the previous case sent, so that the count covers this
        // case's steps only.
        Moves();
        for (const Step& s : c.steps)
        {
            switch (s.op)
            {
            case Begin:
                m_rig.TouchBegin(s.id, s.at);
                break;
            case Move:
                m_rig.TouchMove(s.id, s.at);
                break;
            case End:
                m_rig.TouchEnd(s.id, s.at);
                break;
            case Cancel:
                m_rig.TouchCancel(s.id, s.at);
                break;
            case DetailPopup:
                OpenDetailPopup();
                break;
            case EndWindow:
                scene->addChild(pf::Create<OpenWindow>(), 0, 106);
                break;
            }
        }
        EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), c.owner);
        // The flag and the finger number are stored separately, so they could drift apart. The
        // flag must be true exactly when a finger holds the stick.
        EXPECT_EQ(Cloud::InputData::GetIsTouchedMove(), c.owner != -1);
        EXPECT_FLOAT_EQ(Stick().x, c.stick.x);
        EXPECT_FLOAT_EQ(Stick().y, c.stick.y);
        EXPECT_EQ(Moves().size(), c.sends);
        EXPECT_EQ(Yaw() != 0.0f, c.turned);
        EXPECT_EQ(scene->scoreboardCloses, c.closes);
        if (popup != nullptr)
        {
            EXPECT_EQ(scene->isPopupOpened(), c.popupStaysOpen);
            scene->closePopup(popup);
        }
        // A window left here would make the moves of the following cases do nothing.
        if (pf::SceneNode* window = scene->getChildByTag(106))
            window->removeFromParent();
        // Fingers still down leave before the next case.
        for (int id = 0; id < 3; ++id)
            if (pf::EventRouter::Get().getTouch(id) != nullptr)
                m_rig.TouchCancel(id, {0, 0});
    }
}

TEST_F(GameSceneInputTest, TheStickSendsOnTheFirstMoveOnTurnsAboveTheThresholdAndOnRelease)
{
    scene->OnMoveInputBegan({300.0f, 200.0f});
    // The stick jumps to where the finger lands, so the first touch is always its centre and gives
    // no deflection.
    EXPECT_EQ(base->getPosition(), pf::Float2(300.0f, 200.0f));
    EXPECT_EQ(knob->getPosition(), pf::Float2(300.0f, 200.0f));
    EXPECT_FLOAT_EQ(Cloud::CharData::GetMoveInformationSendTime(), kStartTime);

    scene->OnMoveInputMoved({1.0f, 0.0f});
    auto sent = Moves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].opcode, kMove);
    // The first move goes out at once, however small the change, because the server does not yet
    // know that the user walks.
    EXPECT_EQ(sent[0].stick, pf::Float2(1.0f, 0.0f));
    EXPECT_TRUE(me->uState & 1u);
    // The knob sits on the rim, on the side the finger went (x positive is left).
    EXPECT_EQ(knob->getPosition(), pf::Float2(250.0f, 200.0f));

    scene->OnMoveInputMoved({1.0f, 0.15f});
    // A change of exactly 0.15 is not above the threshold, so nothing is sent.
    EXPECT_TRUE(Moves().empty());
    // The knob follows even when nothing is sent: 200 + 50 * 0.15 = 207.5.
    EXPECT_EQ(knob->getPosition(), pf::Float2(250.0f, 207.5f));
    // The comparison is with the last sent direction (1, 0), not with the last input. Against the
    // input (1, 0.15) the change would be only 0.001, and a slow turn would never be reported.
    scene->OnMoveInputMoved({1.0f, 0.151f});
    sent = Moves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].stick, pf::Float2(1.0f, 0.151f));
    EXPECT_EQ(me->fSentMoveDir[1], 0.151f);

    Cloud::GameData::SetGameTime(kStartTime + 1.0f);
    scene->OnMoveInputEnded();
    sent = Moves();
    ASSERT_EQ(sent.size(), 1u);
    // Letting go sends a zero vector, since without it the others would see the user walk on.
    EXPECT_EQ(sent[0].stick, pf::Float2(0.0f, 0.0f));
    // Back to 0, so that the next movement is reported without waiting.
    EXPECT_EQ(Cloud::CharData::GetMoveInformationSendTime(), 0.0f);
    EXPECT_FALSE(me->uState & 1u);
    EXPECT_EQ(base->getPosition(), pf::Float2(150.0f, 150.0f));
    EXPECT_EQ(knob->getPosition(), base->getPosition());

    // Released without walking: nothing to tell; the right-handed stick goes home mirrored.
    Common::GetMyClientData()->bMoveKeyDirectionLeft = false;
    // The stick was touched but never moved, so the server knows of no walking that would have to
    // be stopped.
    scene->OnMoveInputBegan({300.0f, 200.0f});
    scene->OnMoveInputEnded();
    EXPECT_TRUE(Moves().empty());
    // At a width of 960 the mirrored home is x = 810.
    EXPECT_EQ(base->getPosition(), pf::Float2(pf::Stage::Get().getVisibleSize().width - 150.0f, 150.0f));
}

TEST_F(GameSceneInputTest, DragsSendAtMostEveryTenthOfASecondAndOnceMoreAtTheEnd)
{
    scene->OnRotationInputMoved({10.0f, 0.0f});
    EXPECT_EQ(Moves().size(), 1u);
    EXPECT_EQ(Cloud::CharData::GetStartRotationTime(), kStartTime);
    // 0.0625 s is below the limit of a tenth and the 0.125 s below is above it. Both are exact in
    // binary, so adding them to 10 brings no rounding into the comparison.
    Cloud::GameData::SetGameTime(kStartTime + 0.0625f);
    scene->OnRotationInputMoved({10.0f, 0.0f});
    EXPECT_TRUE(Moves().empty());
    Cloud::GameData::SetGameTime(kStartTime + 0.125f);
    scene->OnRotationInputMoved({10.0f, 0.0f});
    EXPECT_EQ(Moves().size(), 1u);
    // All three drags of 10 units turned the view, including the one that sent nothing: 30 *
    // 0.01745 * 0.5 is about 0.262. The limit holds back messages, not the turning.
    EXPECT_FLOAT_EQ(Yaw(), -30.0f * kDegree * 0.5f);

    // Set to false first, to show that the end of the drag switches the trigger button on again.
    Cloud::InputData::SetIsActiveTriggerButton(false);
    scene->OnRotationInputEnded();
    // No time has passed since the last message, yet the end of a drag sends, so the server gets
    // the final direction.
    EXPECT_EQ(Moves().size(), 1u);
    EXPECT_EQ(Cloud::CharData::GetMoveInformationSendTime(), 0.0f);
    EXPECT_EQ(Cloud::CharData::GetStartRotationTime(), 0.0f);
    EXPECT_TRUE(Cloud::InputData::GetIsActiveTriggerButton());
}

TEST_F(GameSceneInputTest, StateBitsHeroesAndPushesBlockTheirOperations)
{
    // The bits are 16 for dead, 2048 for dropping in, 8192 for frozen and 256 for a running skill.
    // A frozen user may still look around but not walk, while a pushed one may walk but not turn.
    // The last message of a drag is held back only when the dead and dropping bits are set
    // together.
    struct Case
    {
        const char* name;
        unsigned int state;
        unsigned char hero;
        bool pushed;
        // The beginning and the moving of the stick are judged separately: hero 25 in its skill
        // cannot begin but can carry on with a stick already held.
        bool stickBegins, stickMoves, viewTurns, dragEndSends;
    } cases[] = {
        {"free", 0, 2, false, true, true, true, true},
        {"dead: a lifted drag finger still sends", 16, 2, false, false, false, false, true},
        {"dropping in", 2048, 2, false, false, false, false, true},
        {"dead while dropping in", 16 | 2048, 2, false, false, false, false, false},
        {"frozen", 8192, 2, false, false, false, true, true},
        {"pushed", 0, 2, true, true, true, false, true},
        {"hero 7 in its skill", 256, 7, false, true, true, false, true},
        {"hero 10 in its skill", 256, 10, false, true, true, false, true},
        {"hero 11 in its skill", 256, 11, false, false, false, false, true},
        {"hero 25 in its skill", 256, 25, false, false, true, true, true},
        {"hero 24 in its skill turns nothing", 256, 24, false, true, true, false, true},
        {"hero 7 not in its skill", 0, 7, false, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        me->btChar = c.hero;
        // Puts the stick away from (333, 222), so that finding it there afterwards proves that the
        // touch was accepted.
        base->setPosition({0.0f, 0.0f});
        me->fMoveInput[0] = me->fMoveInput[1] = 0.0f;
        me->vPushVelocity = c.pushed ? pf::Float3{1.0f, 0.0f, 0.0f} : pf::Float3{};
        Cloud::CameraData::SetCameraAngleX(0.0f);
        Moves();

        // The state is written again before each operation, because a stick move that succeeds
        // sets the walking bit and would alter the state under test.
        me->uState = c.state;
        scene->OnMoveInputBegan({333.0f, 222.0f});
        EXPECT_EQ(base->getPosition() == pf::Float2(333.0f, 222.0f), c.stickBegins);
        me->uState = c.state;
        scene->OnMoveInputMoved({1.0f, 0.0f});
        EXPECT_EQ(me->fMoveInput[0] == 1.0f, c.stickMoves);
        me->uState = c.state;
        // Clears the time left by the stick operations, so that a missing message means a refusal
        // and not the limit of a tenth of a second.
        Cloud::CharData::SetMoveInformationSendTime(0.0f);
        Moves();
        scene->OnRotationInputMoved({10.0f, 0.0f});
        EXPECT_EQ(Yaw() != 0.0f, c.viewTurns);
        // A refused drag sends nothing; hero 24's is turned down later, in the turn itself.
        EXPECT_EQ(Moves().size(), c.viewTurns || c.hero == 24 ? 1u : 0u);
        scene->OnRotationInputEnded();
        EXPECT_EQ(Moves().size(), c.dragEndSends ? 1u : 0u);
    }
}

TEST_F(GameSceneInputTest, TheSpectatorViewTakesTheDragsAndRefusesTheStick)
{
    // View state 1 follows a user and ignores drags, and state 2 lets the drag turn the view.
    // Neither sends anything, since a spectator has no body for the server to turn.
    ObserverCamera::SetObserverViewState(1);
    scene->OnMoveInputBegan({333.0f, 222.0f});
    EXPECT_NE(base->getPosition(), pf::Float2(333.0f, 222.0f));
    scene->OnRotationInputMoved({10.0f, 0.0f});
    EXPECT_EQ(Yaw(), 0.0f); // the follow view turns by itself
    scene->OnRotationInputEnded();
    EXPECT_TRUE(Moves().empty());
    ObserverCamera::SetObserverViewState(2);
    scene->OnRotationInputMoved({10.0f, 0.0f});
    // A drag to the right lowers the yaw, hence the minus: 10 * 0.01745 * 0.5 is about 0.087.
    EXPECT_FLOAT_EQ(Yaw(), -10.0f * kDegree * 0.5f);
    EXPECT_TRUE(Moves().empty());
}

TEST_F(GameSceneInputTest, TheZoomViewTurnsByTheMainWeaponsSpeedAndNoGunTurnsAtHalf)
{
    Cloud::CameraData::SetCameraZoom(2.0f);
    // Zoom speeds are stored from index 0 while weapons count from 1, so weapon 3 uses entry 2.
    Cloud::CameraData::SetCameraZoomSpeed(2, 0.3f);
    // Unzoomed, the camera speed of 0.5 applies. Zoomed with weapon 3 the factor is 0.3 / 0.5 =
    // 0.6, so a drag of 10 turns by about 0.105. The numbers 0, 129 and 255 have no entry of their
    // own and use 0.5 in its place, which gives a factor of 1.
    struct Case
    {
        bool zoom;
        unsigned char weapon;
        float speed;
    } cases[] = {
        {false, 3, 0.5f},         {true, 3, 0.3f / 0.5f},   {true, 0, 0.5f / 0.5f},
        {true, 129, 0.5f / 0.5f}, {true, 255, 0.5f / 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.weapon));
        Cloud::InputData::SetIsZoom(c.zoom);
        me->btWeapon1 = c.weapon;
        Cloud::CameraData::SetCameraAngleX(0.0f);
        Cloud::CameraData::SetCameraAngleY(0.0f);
        scene->MyRotation({10.0f, 20.0f});
        EXPECT_FLOAT_EQ(Yaw(), -10.0f * kDegree * c.speed);
        // The pitch takes the same factor but the opposite sign: a positive y raises the view,
        // while a positive x lowers the yaw.
        EXPECT_FLOAT_EQ(Pitch(), 20.0f * kDegree * c.speed);
    }
    // A zoom factor never set turns at the weapon's own speed, not by infinity.
    Cloud::CameraData::SetCameraZoom(0.0f);
    Cloud::CameraData::SetCameraAngleX(0.0f);
    me->btWeapon1 = 3;
    scene->MyRotation({10.0f, 0.0f});
    EXPECT_FLOAT_EQ(Yaw(), -10.0f * kDegree * 0.3f);
}

TEST_F(GameSceneInputTest, PitchStaysInsideItsLimitsWhicheverOperationTurns)
{
    // The upper limit is read from the camera store and the lower one is fixed at -0.8, so the
    // range is not symmetrical.
    const float top = Cloud::CameraData::GetMaxCameraY();
    const pf::Float3 ahead{0.0f, 0.0f, 1.0f};
    struct Case
    {
        const char* name;
        std::function<void()> turn;
        float pitch;
    } cases[] = {
        {"drag up",
         [&] {
             // 5000 units at speed 0.5 would turn by more than 40 radians, far past either limit.
             scene->MyRotation({0.0f, 5000.0f});
         },
         top},
        {"drag down",
         [&] {
             scene->MyRotation({0.0f, -5000.0f});
         },
         -0.8f},
        {"toward a target far above",
         [&] {
             // This target lies almost 89 degrees above the direction ahead, so the full turn has
             // to be cut off at the limit.
             scene->RotateToWards(ahead, {0.0f, 50.0f, 1.0f}, 1.0f);
         },
         top},
        {"toward a target far below",
         [&] {
             scene->RotateToWards(ahead, {0.0f, -50.0f, 1.0f}, 1.0f);
         },
         -0.8f},
        {"smoothed toward a target far above",
         [&] {
             // The form with a fourth argument smooths the turn. A response time of 0 means the
             // whole way in one step, so the limit is reached here as well.
             scene->RotateToWards(ahead, {0.0f, 50.0f, 1.0f}, 1.0f, 0.0f);
         },
         top},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts on the side of the limit under test, so that the turn runs into that limit.
        Cloud::CameraData::SetCameraAngleY(c.pitch > 0.0f ? 1.0f : -0.7f);
        c.turn();
        EXPECT_FLOAT_EQ(Pitch(), c.pitch);
    }
}

TEST_F(GameSceneInputTest, TurningTowardADirectionTurnsEachPartBySide)
{
    // A quarter turn in radians, the angle between the z and x axes used below.
    const float quarter = 1.5707963f;
    scene->RotateToWards({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 0.5f);
    // From +z to +x is a quarter turn, and the ratio 0.5 takes half of it, about 0.785.
    EXPECT_FLOAT_EQ(Yaw(), quarter * 0.5f);
    EXPECT_FLOAT_EQ(Pitch(), 0.0f);
    scene->RotateToWards({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f);
    // The way back is a full quarter turn in the other direction, added to the yaw already there:
    // 0.785 - 1.571 = -0.785.
    EXPECT_NEAR(Yaw(), -quarter * 0.5f, 1e-5f);

    // Straight up has no yaw part: that component turns nothing.
    Cloud::CameraData::SetCameraAngleX(0.0f);
    // A vertical vector has no length on the ground, so its heading cannot be worked out. The yaw
    // has to be left alone instead of taking a meaningless angle.
    scene->RotateToWards({0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(Yaw(), 0.0f);

    // Half the way in one smoothing step turns half the angle; no time turns nothing.
    scene->RotateToWards({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 1.0f, 1.0f);
    // Step time 1 with response time 1 covers 1 / (1 + 1), half of the way.
    EXPECT_NEAR(Yaw(), quarter * 0.5f, 1e-5f);
    scene->RotateToWards({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 0.0f, 1.0f);
    EXPECT_NEAR(Yaw(), quarter * 0.5f, 1e-5f);
    // A response time that cancels the step leaves the angles as they were, not undefined.
    scene->RotateToWards({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 1.0f, -1.0f);
    // 1 and -1 add up to 0, and a division by that would spoil the angle. The value from before
    // the call has to remain.
    EXPECT_NEAR(Yaw(), quarter * 0.5f, 1e-5f);
}

TEST_F(GameSceneInputTest, WatchingAnotherUserTakesTheYawFromItsModel)
{
    UserInfor& other = AddUser(8);
    GiveModel(other, {5.0f, 0.0f, 5.0f});
    other.pCharModel->setRotation3D({0.0f, 90.0f, 0.0f}); // back vector along +x
    Cloud::CameraData::SetCameraUserInformation(&other);
    Cloud::CameraData::SetCameraAngleY(0.3f);
    // The large drag has to be ignored: the yaw comes from the watched model and the pitch keeps
    // its 0.3.
    scene->MyRotation({100.0f, 100.0f});
    EXPECT_NEAR(Yaw(), 1.5707963f, 1e-5f);
    EXPECT_FLOAT_EQ(Pitch(), 0.3f);
    Cloud::CameraData::SetIsCameraFrontAttached(true);
    scene->MyRotation({0.0f, 0.0f});
    // Attached to the front, the camera looks from the other side, so the yaw is half a turn away:
    // -1.571 instead of 1.571.
    EXPECT_NEAR(Yaw(), -1.5707963f, 1e-5f);
    // Hands the camera back to the fixture's own user, so that it no longer points at the one
    // added here.
    Cloud::CameraData::SetCameraUserInformation(me);
}

TEST_F(GameSceneInputTest, MoveMessagesGoAirborneWhileJumpingAndNeverInTheTutorialOrTheRange)
{
    me->fMoveInput[0] = 0.5f;
    // Bit 2 marks a jump and selects the airborne message with its own layout.
    me->uState = 2;
    scene->SendMove();
    auto sent = Moves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].opcode, kMoveDuringJump);
    EXPECT_EQ(sent[0].stick, pf::Float2(0.5f, 0.0f));
    // SendMove also records what it sent. The stick's threshold is measured against this value, so
    // a path that sent without recording would repeat itself.
    EXPECT_EQ(me->fSentMoveDir[0], 0.5f);

    me->uState = 0;
    Cloud::GameData::SetIsTutorial(true);
    scene->SendMove();
    // The tutorial is switched off before mode 12 is set, so that each of the two has to stop the
    // message alone.
    Cloud::GameData::SetIsTutorial(false);
    Cloud::MapData::SetMode(12);
    scene->SendMove();
    Cloud::MapData::SetMode(0);
    EXPECT_TRUE(Moves().empty());
}

TEST_F(GameSceneInputTest, TheTutorialGrantsTheStickAndTheDragsAndMarksTheirTouches)
{
    Cloud::GameData::SetIsTutorial(true);
    scene->OnMoveInputBegan({333.0f, 222.0f});
    // Nothing has been granted yet, so the stick stays where it was.
    EXPECT_NE(base->getPosition(), pf::Float2(333.0f, 222.0f));
    g_TutorialMgr.m_bEnableMove = true;
    pf::Ref<pf::SceneNode> waited(pf::SceneNode::create());
    // While the tutorial waits for a touch on a certain node, the stick is refused even though
    // moving is granted.
    g_TutorialMgr.m_pWaitTouchTarget = waited.get();
    scene->OnMoveInputBegan({333.0f, 222.0f});
    EXPECT_NE(base->getPosition(), pf::Float2(333.0f, 222.0f));
    g_TutorialMgr.m_pWaitTouchTarget = nullptr;
    scene->OnMoveInputBegan({333.0f, 222.0f});
    EXPECT_EQ(base->getPosition(), pf::Float2(333.0f, 222.0f));
    // The flag tells the tutorial that the player holds the stick; letting go has to clear it
    // again.
    EXPECT_TRUE(g_TutorialMgr.m_bMoveHeld);
    scene->OnMoveInputEnded();
    EXPECT_FALSE(g_TutorialMgr.m_bMoveHeld);

    scene->OnRotationInputBegan();
    // A drag without the grant neither sets the held flag nor turns the view.
    EXPECT_FALSE(g_TutorialMgr.m_bRotateHeld);
    scene->OnRotationInputMoved({10.0f, 0.0f});
    EXPECT_EQ(Yaw(), 0.0f);
    g_TutorialMgr.m_bEnableRotate = true;
    scene->OnRotationInputBegan();
    EXPECT_TRUE(g_TutorialMgr.m_bRotateHeld);
    scene->OnRotationInputMoved({10.0f, 0.0f});
    EXPECT_NE(Yaw(), 0.0f);
    scene->OnRotationInputEnded();
    EXPECT_FALSE(g_TutorialMgr.m_bRotateHeld);
    // Covers the whole test: stick and drags worked, but in the tutorial nothing goes to the
    // server.
    EXPECT_TRUE(Moves().empty());
}

TEST_F(GameSceneInputTest, TheRightMouseButtonTogglesTheZoomUnlessDeadOrFrozen)
{
    pf::MouseEvent right;
    right.type = pf::MouseEvent::Type::Down;
    right.button = 1;
    pf::MouseEvent left = right;
    left.button = 0;
    // A gun with a scope in hand, else the zoom refuses.
    StWeaponData scoped{};
    scoped.m_byZoom = 1;
    // The weapon in hand is taken from the current slot, so slot and weapon data have to match.
    me->btCurWeaponSlot = 0;
    me->pWeaponData[0] = &scoped;
    pf::EventRouter& router = pf::EventRouter::Get();
    router.dispatchMouse(left);
    EXPECT_FALSE(Cloud::InputData::GetIsZoom());
    router.dispatchMouse(right);
    EXPECT_TRUE(Cloud::InputData::GetIsZoom());
    me->uState = 16;
    router.dispatchMouse(right); // zoomed: the way out stays open
    EXPECT_FALSE(Cloud::InputData::GetIsZoom());
    // The view is unzoomed by now, so these rounds test the way in: neither a dead nor a frozen
    // user may start the zoom.
    for (unsigned int state : {16u, 8192u})
    {
        me->uState = state;
        router.dispatchMouse(right);
        EXPECT_FALSE(Cloud::InputData::GetIsZoom());
    }
    // The weapon data is a local variable, so the user must not keep the pointer after this
    // function ends.
    me->pWeaponData[0] = nullptr;
}

TEST_F(GameSceneInputTest, TheChatBoxHidesOnLosingFocusAndComesBackLater)
{
    pf::TextInput* input = pf::TextInput::create(pf::Extent2{200.0f, 40.0f}, pf::NineSliceImage::create());
    scene->addChild(input);
    pf::Button* chatType = pf::Button::create();
    scene->addChild(chatType);
    Cloud::InputData::SetChatTypeButton(chatType);
    pf::LayerNode* chat = pf::LayerNode::create();
    scene->addChild(chat);
    pf::SceneNode* communication = pf::SceneNode::create();
    // Starts hidden, so that its later appearance can only come from the end of the editing.
    communication->setVisible(false);
    chat->addChild(communication, 0, GameScene::kTagCommunicationButton);
    Cloud::GUIData::SetMainChattingLayer(chat);

    input->setOpacity(0);
    scene->editBoxEditingDidBegin(input);
    EXPECT_EQ(input->getOpacity(), 255);

    input->setText("hello");
    scene->editBoxEditingDidEnd(input);
    // The box is made transparent, disabled and hidden at once, while the text is cleared only by
    // a delayed step.
    EXPECT_EQ(input->getOpacity(), 0);
    EXPECT_FALSE(input->isEnabled());
    EXPECT_FALSE(input->isVisible());
    // After 0.15 s the first delayed step has run: the text is gone and the communication button
    // is back, but the box itself still waits.
    m_rig.AdvanceTime(0.15f);
    EXPECT_EQ(input->getText(), "");
    EXPECT_TRUE(communication->isVisible());
    EXPECT_FALSE(chatType->isVisible());
    EXPECT_FALSE(input->isVisible());
    // At 0.55 s in all the box is visible again, so its return lies between 0.15 and 0.55 s after
    // the end of the editing.
    m_rig.AdvanceTime(0.4f);
    EXPECT_TRUE(input->isVisible());

    // The fixture's TearDown does not cover these two entries, so the test clears them itself.
    Cloud::InputData::SetChatTypeButton(nullptr);
    Cloud::GUIData::SetMainChattingLayer(nullptr);
}

} // namespace
} // namespace battletest
