// The town toys of a live local player: what each kind builds, the three HUD buttons pressed as the
// player presses them, the pogo stick's lock and purchase road by the selected hero, and the toy
// messages the game server reads.
#include "town/TownLifeFixture.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "App/FrameworkScene.h"
#include "Cloud/InputData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "Town/TownToyObject.h"
#include "UI/Town/UIPopupToyBuy.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>

using towntest::TownLifeFixture;

namespace
{

// The same kind number serves three purposes here: it is added to the toy tag base to find the
// node, it is the second byte of a toy message (1 camera, 2 balloon, 3 pogo), and it is what the
// purchase popup is told to offer.
constexpr TAG_TOY kCamera = TAG_TOY_CAMERA;
constexpr TAG_TOY kBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kPogo = static_cast<TAG_TOY>(3);
constexpr unsigned int kMe = 1001;

// Stands in for the purchase popup: it logs the offered kind, then runs the real method, so a test
// can count the offers and still see the popup displayed.
class SpyToyBuy : public UIPopupToyBuy
{
public:
    void SetToyType(TAG_TOY toy) override
    {
        Rec("ToyBuy.SetToyType(" + std::to_string(int(toy)) + ")");
        UIPopupToyBuy::SetToyType(toy);
    }
};

// A little-endian reader over one sent body.
struct Body
{
    // Only a reference, so the message list must outlive the reader; the tests keep it in a local.
    const std::vector<std::uint8_t>& b;
    std::size_t at = 0;
    std::uint8_t U8() { return b.at(at++); }
    // Each read moves the position on, so the calls must follow the field order of the message.
    // The four bytes are copied in host order, which matches the wire on a little-endian machine.
    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        std::memcpy(&v, &b.at(at), 4);
        at += 4;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
};

class TownToyTest : public TownLifeFixture
{
public:
    // The order matters. The spy is registered before the base fixture builds the town, the
    // connection opened has the same number as the selected net tag, and the account gets its user
    // number before the join, so that the joining user becomes the local player. What the join
    // itself sent or logged is then dropped, leaving each test to count only its own messages and
    // calls.
    void SetUp() override
    {
        titleHost = pf::Ref<FrameworkScene>(LobbyScene::createScene(false));
        ASSERT_NE(titleHost.get(), nullptr);
        title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        Put<SpyToyBuy>(Tag::UIPopupToyBuy);
        TownLifeFixture::SetUp();
        ASSERT_TRUE(sent.Open(2));
        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::NetData::SetIsOffline(false);
        Common::GetMyClientData()->uUserSeq = kMe;
        me = Join(kMe, 3, 0);
        ASSERT_EQ(UserInfoManager::MyClient, me);
        sent.Take();
        Calls().clear();
        // A fixed random source keeps the balloon's drawn colour from depending on the machine's
        // entropy.
        pf::Random::Get().SetDeviceSource([] { return 4242u; });
    }
    void TearDown() override
    {
        // The random source is process-wide, so it is put back before the next test runs.
        pf::Random::Get().SetDeviceSource(nullptr);
        TownLifeFixture::TearDown();
    }
    TownToyObject* Toy(TAG_TOY kind)
    {
        // The toys are children of the player's model. The result is null if that kind was not
        // built, and the callers here use it unchecked.
        return dynamic_cast<TownToyObject*>(me->pCharModel->getChildByTag(TownScene::kTagToyBase + kind));
    }
    // A tap on the toy's HUD button.
    void Press(TAG_TOY kind)
    {
        pf::Button* button = Toy(kind)->GetButton();
        ASSERT_NE(button, nullptr);
        // The press needs both halves, the touch going down and then lifting. A failed assert
        // above leaves only this helper, not the calling test.
        button->sendTouchEvent(pf::Widget::TouchEventType::Began);
        button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    // The toy messages sent since the last call, by sub-opcode.
    std::vector<std::vector<std::uint8_t>> ToyMessages() { return sent.TakeOpcode(247); }
    // Heroes above 28 have no byte written, so for them only the selection changes.
    void OwnPogo(unsigned char hero, bool owned)
    {
        Common::GetMyClientData()->btCurrentChar = hero;
        if (hero <= 28)
            Common::GetMyClientData()->btHeroState[hero] = owned ? TownToyObject::kPogoOwnedBit : 0;
    }
    bool LockShown()
    {
        return Toy(kPogo)->GetButton()->getChildByTag(TownToyObject::kLockIconTag)->isVisible();
    }

    // A message into the title's receiver, as the frame pump hands it over.
    void TitleReceive(const testsupport::PacketWriter& w)
    {
        title->OnReceive(2, reinterpret_cast<const char*>(w.Bytes().data()),
                         static_cast<int>(w.Bytes().size()));
    }

    // Owns the scene that the raw title pointer below points into; the title is valid only while
    // this reference is held.
    pf::Ref<FrameworkScene> titleHost;
    LobbyScene* title = nullptr;
    testsupport::SentMessages sent;
    UserInfor* me = nullptr;
};

TEST_F(TownToyTest, EachKindBuildsItsParts)
{
    // The camera is the one kind of the three with no 3D model, so the loop below leaves it out.
    EXPECT_FALSE(Toy(kCamera)->IsValidSpr3d());
    for (TAG_TOY kind : {kBalloon, kPogo})
    {
        TownToyObject* toy = Toy(kind);
        ASSERT_TRUE(toy->IsValidSpr3d()) << int(kind);
        EXPECT_FALSE(toy->GetMesh()->isVisible());
        EXPECT_EQ(toy->GetMesh()->getTag(), TownToyObject::kMeshTag);
        EXPECT_EQ(toy->GetMesh()->getFile(), kind == kBalloon ? "balloon1.c3b" : "pogo1.c3b");
    }
    EXPECT_EQ(Toy(kPogo)->GetMesh()->getRotation3D().x, 90.0f);
    EXPECT_TRUE(Toy(kBalloon)->IsValidBillBoard(kBalloon));
    EXPECT_FALSE(Toy(kPogo)->IsValidBillBoard(kPogo));
    // The pop hangs from the map layer and not from the player's model, so it does not move along
    // with the player.
    EXPECT_EQ(Toy(kBalloon)->GetBillBoard()->getParent(), Cloud::MapData::GetLayer());
    for (int kind : {0, 4, 5})
        EXPECT_EQ(TownToyObject::Create(static_cast<TAG_TOY>(kind)), nullptr) << kind;
    // Taken away only for this check and put back at once, because the rest of the test and the
    // teardown still run with the town.
    Cloud::MapData::SetTownScene(nullptr);
    EXPECT_EQ(TownToyObject::Create(kBalloon), nullptr) << "no town";
    Cloud::MapData::SetTownScene(town);

    // The pop plays once where the balloon bursts, then hides.
    Toy(kBalloon)->PlayBillBoard(kBalloon, {1, 2, 3});
    EXPECT_TRUE(Toy(kBalloon)->GetBillBoard()->isVisible());
    EXPECT_EQ(Toy(kBalloon)->GetBillBoard()->getPosition3D().y, 2.0f);
    rig.AdvanceFrames(10, 0.05f);
    EXPECT_FALSE(Toy(kBalloon)->GetBillBoard()->isVisible());

    // A kind outside the known ones must leave the bits alone rather than set a stray one.
    TownToyObject::SetUserInfoVal(static_cast<TAG_TOY>(5), *me, true);
    EXPECT_EQ(me->btToyBits, 0);
    TownToyObject::SetUserInfoVal(kBalloon, *me, true);
    EXPECT_TRUE(UtilChar::IsToyState(*me, kBalloon));
}

TEST_F(TownToyTest, PogoStickBySelectedHero)
{
    struct Case
    {
        unsigned char hero;
        bool ownedByte;
        bool owned; // what the toy makes of it
    };
    // Ownership needs both a hero from 1 to 28 and the bit in that hero's byte. Hero 3 shows both
    // values of the bit; 0 and 29 lie just outside the range and count as not owned whatever was
    // asked for.
    const Case cases[] = {{3, true, true}, {3, false, false}, {0, true, false}, {29, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.hero));
        OwnPogo(c.hero, c.ownedByte);
        if (c.hero == 0)
            Common::GetMyClientData()->btHeroState[0] =
                TownToyObject::kPogoOwnedBit; // the town number's byte
        // Every case starts with the stick put away; left on from the case before, a press would
        // switch it off instead.
        UtilChar::ResetToyState(*me, kPogo);
        rig.Log().Clear();
        Calls().clear();
        // The lock, as the lobby's ownership message sets it.
        testsupport::PacketWriter w;
        w.U8(142).I32(0);
        TitleReceive(w);
        EXPECT_EQ(LockShown(), !c.owned);
        Press(kPogo);
        const auto messages = ToyMessages();
        if (c.owned)
        {
            EXPECT_TRUE(UtilChar::IsToyState(*me, kPogo));
            ASSERT_EQ(messages.size(), 1u);
            Body b{messages[0]};
            EXPECT_EQ(b.U8(), 247);
            EXPECT_EQ(b.U8(), 3);
            EXPECT_EQ(b.U32(), kMe);
            EXPECT_EQ(b.U8(), 1);
            EXPECT_EQ(Count("ToyBuy.SetToyType(3)"), 0);
        }
        else
        {
            EXPECT_FALSE(UtilChar::IsToyState(*me, kPogo));
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(Count("ToyBuy.SetToyType(3)"), 1) << "the purchase popup instead";
            EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupToyBuy));
            mediator->Hide(Tag::UIPopupToyBuy);
            // The warning marks a bad hero number, not a missing stick: hero 3 without it stays
            // silent, while 0 and 29 are logged.
            EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "TownToy").empty(), c.hero >= 1 && c.hero <= 28);
        }
    }
}

TEST_F(TownToyTest, PogoAfterTheBalloonAndBackOff)
{
    OwnPogo(3, true);
    UtilChar::SetToyState(*me, kBalloon);
    Press(kPogo);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kBalloon)) << "the balloon ends first";
    EXPECT_TRUE(UtilChar::IsToyState(*me, kPogo));
    Press(kPogo);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kPogo));
    const auto messages = ToyMessages();
    // Two presses give two messages, so ending the balloon on the way sends none of its own. Byte
    // 6 is the on/off flag, after the opcode, the kind and the four-byte user number.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0][6], 1);
    EXPECT_EQ(messages[1][6], 0);
    // Jumping or ready to jump: the button does nothing.
    for (unsigned int state : {2u, 32u})
    {
        me->uState = state;
        Press(kPogo);
        EXPECT_FALSE(UtilChar::IsToyState(*me, kPogo));
    }
    EXPECT_TRUE(ToyMessages().empty());
}

TEST_F(TownToyTest, BalloonFromThePogoStickWithADrawnColour)
{
    UtilChar::SetToyState(*me, kPogo);
    // A joystick touch is in progress when the balloon is pressed; the press must let go of it,
    // which resets the touch id to -1.
    Cloud::InputData::SetIsTouchedMove(true);
    Cloud::InputData::SetJoystickTouchID(4);
    Press(kBalloon);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kPogo)) << "the pogo stick is put away";
    EXPECT_TRUE(UtilChar::IsToyState(*me, kBalloon));
    EXPECT_FALSE(Cloud::InputData::GetIsTouchedMove());
    EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), -1);
    const auto messages = ToyMessages();
    ASSERT_EQ(messages.size(), 1u);
    Body b{messages[0]};
    EXPECT_EQ(b.U8(), 247);
    EXPECT_EQ(b.U8(), 2);
    EXPECT_EQ(b.U32(), kMe);
    EXPECT_EQ(b.U8(), 1);
    const std::int32_t red = b.I32(), green = b.I32(), blue = b.I32(), opacity = b.I32();
    // Nothing follows the opacity: 7 bytes of header and flag plus four 4-byte values make 23.
    EXPECT_EQ(b.at, messages[0].size());
    for (std::int32_t v : {red, green, blue})
        EXPECT_TRUE(v >= 0 && v <= 255) << v;
    EXPECT_GE(opacity, 150);
    EXPECT_LE(opacity, 255);
    pf::ModelNode* balloon = Toy(kBalloon)->GetMesh();
    // The colour sent is the one put on the local mesh, so both come from a single draw.
    EXPECT_EQ(balloon->getColor(), (pf::Rgb8{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)}));
    EXPECT_EQ(balloon->getOpacity(), opacity);

    // Pressed again: off, and the message carries no colour.
    Press(kBalloon);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kBalloon));
    const auto off = ToyMessages();
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].size(), 7u);
    EXPECT_EQ(off[0][6], 0);
}

TEST_F(TownToyTest, BalloonWhileAirborne)
{
    // Falling: nothing, whatever the balloon does.
    me->uState = 2;
    me->bLaunch = false;
    me->fAirTime = 0.5f;
    Press(kBalloon);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kBalloon));
    // Rising with the balloon off: nothing; with the balloon on: it ends.
    me->bLaunch = true;
    Press(kBalloon);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kBalloon));
    EXPECT_TRUE(ToyMessages().empty());
    // The bit is set directly, since the presses above have just shown that the button cannot
    // start a balloon in the air.
    UtilChar::SetToyState(*me, kBalloon);
    Press(kBalloon);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kBalloon));
    EXPECT_EQ(ToyMessages().size(), 1u);
}

TEST_F(TownToyTest, CameraButtonSwitchesSelfMode)
{
    Press(kCamera);
    EXPECT_EQ(Count("HUD.SetCameraMode(1)"), 1);
    auto messages = ToyMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0][1], 1);
    EXPECT_EQ(messages[0][6], 1) << "on";
    EXPECT_FALSE(UtilChar::IsToyState(*me, kCamera)) << "the server's answer sets the bit";
    // The test plays the server's part here. With the bit set, the next press asks for mode 0 and
    // sends a 0 flag.
    UtilChar::SetToyState(*me, kCamera);
    Press(kCamera);
    EXPECT_EQ(Count("HUD.SetCameraMode(0)"), 1);
    messages = ToyMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0][6], 0);
    // Offline no camera message leaves.
    Cloud::NetData::SetIsOffline(true);
    Press(kCamera);
    EXPECT_TRUE(ToyMessages().empty());
}

TEST_F(TownToyTest, AShownMessageStopsEveryButton)
{
    // With the stick owned, a pogo press that does nothing can only be the banner's doing, not the
    // purchase road.
    OwnPogo(3, true);
    auto* banner = pf::SceneNode::create();
    // A bare visible node under this tag is enough to block the buttons; it needs no content.
    town->addChild(banner, 0, TownScene::kTagPartyBanner);
    banner->setVisible(true);
    for (TAG_TOY kind : {kCamera, kBalloon, kPogo})
        Press(kind);
    EXPECT_EQ(me->btToyBits, 0);
    EXPECT_TRUE(ToyMessages().empty());
    EXPECT_EQ(Count("HUD.SetCameraMode(1)"), 0);
}

} // namespace
