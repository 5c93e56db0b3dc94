// The fine-art mode: frames registered, opened by the server, synced and painted, and the sprays of the
// local player and the bots sent from rays against the frames and the map.
#include "ModeSceneFixture.h"

#include "battle/MapBoxes.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "System/MapLoadSystem.h"
#include "UtilFunction/UtilAnimation.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using modetest::ModeSceneFixture;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr unsigned char kSlot = 25;
constexpr unsigned int kStateDead = 16;
// Above the largest signed 32-bit number, 2147483647, so the sequence must be kept unsigned all
// the way into the message.
constexpr std::uint32_t kBot = 4000000021u;

// The 16 floats of the message at its end, less the points when the message carries them.
std::vector<float> TailFloats(const Bytes& body, std::size_t offset)
{
    // Floats the body is too short for stay 0. For a 69-byte body and offset 5 the last one takes
    // bytes 65 to 68 and just fits.
    std::vector<float> floats(16);
    for (std::size_t i = 0; i < 16 && offset + 4 * i + 4 <= body.size(); ++i)
        std::memcpy(&floats[i], &body[offset + 4 * i], 4);
    return floats;
}

// One frame normal and the 16 floats it must produce, in the order they are written to the
// message.
struct TransformCase
{
    pf::Float3 normal;
    float expected[16];
};

// Rows of right, up and the normal with the lift of 0.2 normal, then the painting's place 0.32 in front.
TEST(SprayTransform, RowsFromTheFramePositionAndItsNormal)
{
    // Seen as four rows of four, the directions stand in the columns. For the normal (1, 0, 0)
    // column 0 is (0, 0, -1), column 1 is up, column 2 is the normal and column 3 is the lift
    // (0.2, 0, 0). The last row is the place: x is 10 + 0.32 = 10.32.
    const pf::Float3 at(10.0f, 7.44f, -8.0f);
    const TransformCase cases[] = {
        {{0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0.2f, 10.0f, 7.44f, -7.68f, 1}},
        {{0, 0, -1}, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -0.2f, 10.0f, 7.44f, -8.32f, 1}},
        {{1, 0, 0}, {0, 0, 1, 0.2f, 0, 1, 0, 0, -1, 0, 0, 0, 10.32f, 7.44f, -8.0f, 1}},
        {{-1, 0, 0}, {0, 0, -1, -0.2f, 0, 1, 0, 0, 1, 0, 0, 0, 9.68f, 7.44f, -8.0f, 1}},
    };
    for (const TransformCase& c : cases)
    {
        float m[16];
        Mode::Spray::MakeSprayTransform(at, c.normal, m);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], c.expected[i], 1e-5f)
                << "normal " << c.normal.x << "," << c.normal.z << " float " << i;
    }
}

// Frames are placed with Frame or Opened, and everything else goes through the singleton that
// spray() returns. Server messages enter by Dispatch: 182 to 184 open frames, 185 and 187 paint
// one, 186 sets the whole state. In the other direction ProcessSpray casts the player's ray from
// the camera and AIProcessSpray looks for a bot's target. Both end in a message that the tests
// take from sent, 180 for the player and 179 for a bot. The mode has to be set before any frame is
// made, since frames register in mode 16 and not in mode 1.
class SprayModeTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        Cloud::MapData::SetMode(16);
        Cloud::MapData::SetMapType(kSlot);
        // The map searches walk the slot's collision list.
        Cloud::GameData::SetIsOptimizeTest(false);
        ASSERT_TRUE(sent.Open());
        me = &server.AddMe(0, 3);
        // Sprays are drawn from this list, so without it no spray could be sent.
        Communication::GetInstance()->SetCommunicationDataList(0, COMMUNICATION_SPRAY);
    }
    void TearDown() override
    {
        // The spray object, the spray list, the item table, the camera and the zoom flag are
        // shared by the whole process. They are put back before the base class takes the scene
        // down. Max_Spray returns to 10 because one test sets it to 0.
        spray().Release();
        Communication::Release();
        Communication::Max_Spray = 10;
        ReferenceManager::Item.Release();
        Cloud::CameraData::SetCamera(nullptr);
        Cloud::InputData::SetIsZoom(false);
        ModeSceneFixture::TearDown();
    }

    static Mode::Spray& spray() { return *Mode::Mgr::GetSpray(); }

    // A frame of the sample museum at a world place, registered with its curtain; kept off the map's
    // collision list.
    Mode::fineArt& Frame(const pf::Float3& at, const pf::Float3& normal, bool centre = false,
                         const char* model = "frame01_1.c3b")
    {
        pf::ModelNode* frame = pf::ModelNode::create(model);
        frame->setScale(0.32f);
        frame->setPosition3D(at);
        layer->addChild(frame);
        pf::ModelNode* curtain = pf::ModelNode::create("curtain01.c3b");
        layer->addChild(curtain);
        spray().SetFineArt(frame, curtain, normal, centre);
        // Returns the newest entry of the chosen list, at count - 1. That is the frame just made
        // only while the spray mode is on; in another mode nothing is added and an earlier frame
        // comes back, so the list must not be empty.
        return *spray().GetFineArt(static_cast<unsigned char>(spray().GetFineArtCount(centre) - 1), centre);
    }
    Mode::fineArt& Opened(const pf::Float3& at, const pf::Float3& normal, bool centre = false,
                          const char* model = "frame01_1.c3b")
    {
        Mode::fineArt& frame = Frame(at, normal, centre, model);
        // Sets by hand what an opening message would do, so that spray tests need no server
        // message first.
        frame.pCurtain->setVisible(false);
        frame.bOpened = true;
        return frame;
    }

    void Dispatch(const PacketWriter& message)
    {
        const Bytes& bytes = message.Bytes();
        // The body is passed with its opcode byte still in front, and the same byte is given again
        // as the opcode argument.
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(bytes.size()), bytes[0], 1);
    }

    // A camera at the eye looking down -z.
    void LookFrom(const pf::Float3& eye)
    {
        // The member keeps the camera alive after this function; CameraData is handed only the
        // plain pointer, which TearDown sets back to null.
        camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.5f, 1000.0f);
        camera->setPosition3D(eye);
        camera->lookAt(eye + pf::Float3(0, 0, -1), pf::Float3(0, 1, 0));
        Cloud::CameraData::SetCamera(camera.get());
    }

    // Counts how often a language text was shown as a notice since the test began, so repeated
    // notices add up.
    int Notices(int text) const
    {
        const std::vector<std::string> texts = NoticeTexts();
        return static_cast<int>(
            std::count(texts.begin(), texts.end(), ReferenceManager::Language.GetString(text)));
    }

    testsupport::SentMessages sent;
    UserInfor* me = nullptr;
    pf::Ref<pf::ViewCamera> camera;
};

TEST_F(SprayModeTest, FramesRegisterOnlyInTheSprayModeWithTheirCurtainsHidden)
{
    Mode::fineArt& side = Frame({0, 0, 0}, {0, 0, 1});
    Frame({0, 0, 5}, {0, 0, -1}, true);
    EXPECT_EQ(spray().GetFineArtCount(false), 1u);
    EXPECT_EQ(spray().GetFineArtCount(true), 1u);
    EXPECT_FALSE(side.pCurtain->isVisible());
    EXPECT_FALSE(side.bOpened);
    // Team 2 marks a frame that neither team, 0 or 1, has painted.
    EXPECT_EQ(side.btTeam, 2);

    // Outside the spray mode the third frame must not be added, and Initialize must not send the
    // entry message 181.
    Cloud::MapData::SetMode(1);
    Frame({0, 0, 9}, {0, 0, 1});
    spray().Initialize(scene);
    EXPECT_EQ(spray().GetFineArtCount(false), 1u);
    EXPECT_TRUE(sent.TakeOpcode(181).empty());
}

TEST_F(SprayModeTest, LoadAndInitializeDressTheFramesAndEnterTheMode)
{
    Mode::fineArt& first = Frame({0, 0, 0}, {0, 0, 1});
    Mode::fineArt& centre = Frame({0, 0, 5}, {0, 0, -1}, true, "frame02_1.c3b");
    spray().Load(layer, 1.0f);
    // Replaces the first mesh's texture, so the later check passes only if Initialize really puts
    // the canvas texture back.
    centre.pFrame->getMeshByIndex(0)->setTexture("painted.png");
    EXPECT_EQ(Mode::frameMat0, "museum_frame_canvas.png");
    EXPECT_EQ(Mode::frameMat1, "museum_frame_sarn.png");
    EXPECT_EQ(Mode::frameMat2, "museum_frame_tormo.png");

    spray().Initialize(scene);
    for (Mode::fineArt* frame : {&first, &centre})
    {
        EXPECT_TRUE(frame->pCurtain->isVisible());
        EXPECT_EQ(frame->pFrame->getMeshByIndex(0)->getTextureFile(), Mode::frameMat0);
    }
    // The entry message is the opcode alone, sent once although two frames are registered.
    EXPECT_EQ(sent.TakeOpcode(181), (std::vector<Bytes>{{181}}));
    EXPECT_EQ(Notices(465), 1);
}

TEST_F(SprayModeTest, OpeningMessagesUncoverFramesOnceAndAlwaysNotify)
{
    std::vector<Mode::fineArt*> sides;
    for (int i = 0; i < 10; ++i)
        sides.push_back(&Frame({static_cast<float>(i) * 20.0f, 0, 0}, {0, 0, 1}));
    Mode::fineArt& centre = Frame({0, 0, 40}, {0, 0, 1}, true);
    // Registering a frame hides its curtain. Initialize, which would show it, is not called here,
    // so the curtains are shown by hand.
    for (Mode::fineArt* frame : sides)
        frame->pCurtain->setVisible(true);
    centre.pCurtain->setVisible(true);

    // The message carries three indexes. The repeated 3 opens its frame once and does no harm.
    Dispatch(PacketWriter().U8(182).I32(3).I32(3).I32(7));
    for (int i = 0; i < 10; ++i)
    {
        const bool open = i == 3 || i == 7;
        EXPECT_EQ(sides[i]->bOpened, open) << i;
        EXPECT_EQ(sides[i]->pCurtain->isVisible(), !open) << i;
    }
    EXPECT_EQ(Notices(417), 1);

    // The ten frames have indexes 0 to 9, so 10 is the first one past the end and -1 lies before
    // the start.
    Dispatch(PacketWriter().U8(182).I32(-1).I32(10).I32(99));
    EXPECT_EQ(std::count_if(sides.begin(), sides.end(), [](const Mode::fineArt* f) { return f->bOpened; }),
              2);
    EXPECT_EQ(Notices(417), 2) << "indexes outside the list open nothing, the notice still shows";

    // Opens all side frames but leaves the centre one shut. It is sent twice and gives a notice
    // each time, which raises the count from 2 to 4.
    Dispatch(PacketWriter().U8(183));
    Dispatch(PacketWriter().U8(183));
    EXPECT_TRUE(std::all_of(sides.begin(), sides.end(), [](const Mode::fineArt* f) { return f->bOpened; }));
    EXPECT_FALSE(centre.bOpened);
    EXPECT_EQ(Notices(417), 4);

    // The centre frame has its own message and its own notice text.
    Dispatch(PacketWriter().U8(184));
    EXPECT_TRUE(centre.bOpened);
    EXPECT_FALSE(centre.pCurtain->isVisible());
    EXPECT_EQ(Notices(418), 1);
}

// The full state: a painted centre frame with its painter, a side frame of team 2 that only opens, a
// painted side frame; indexes past the lists change nothing.
TEST_F(SprayModeTest, StateSyncPaintsFramesWithoutRecordingTheirTeam)
{
    Mode::fineArt& centre0 = Frame({0, 10, 0}, {0, 0, 1}, true, "frame02_2.c3b");
    Mode::fineArt& centre1 = Frame({10, 10, 0}, {0, 0, -1}, true, "frame02_3.c3b");
    std::vector<Mode::fineArt*> sides;
    for (int i = 0; i < 6; ++i)
        sides.push_back(&Frame({static_cast<float>(i) * 20.0f, 0, -30}, {0, 0, 1}));
    spray().Load(layer, 1.0f);
    spray().Initialize(scene);

    PacketWriter message;
    // The message has a fixed size whatever the number of frames: 8 centre records of 1 + 1 + 2 +
    // 1 + 37 = 42 bytes, 20 side records of 5 bytes without a name, and the two scores. With the
    // opcode that makes 439 bytes.
    message.U8(186);
    for (int i = 0; i < 8; ++i)
    {
        // Index 1 is a registered centre frame; 7 lies past the two that exist and must be read
        // but not applied.
        const bool painted = i == 1 || i == 7;
        message.U8(painted ? 1 : 0)
            .U8(painted ? 0 : 2)
            .U16(0)
            .U8(painted ? 3 : 0)
            .FixedText(painted ? "Ana" : "", 37);
    }
    for (int i = 0; i < 20; ++i)
    {
        // Index 2 is painted, 5 is opened without a team, and 19 lies past the six side frames.
        const bool set = i == 2 || i == 5 || i == 19;
        message.U8(set ? 1 : 0).U8(i == 2 ? 1 : 2).U16(i == 2 ? 7 : 0).U8(i == 2 ? 5 : 0);
    }
    message.U8(4).U8(9);
    Dispatch(message);

    EXPECT_FALSE(centre0.bOpened);
    ASSERT_TRUE(centre1.bOpened);
    EXPECT_FALSE(centre1.pCurtain->isVisible());
    EXPECT_EQ(centre1.btTeam, 2) << "still sprayable by team 0 until a spray paints it";
    // The frame's texture follows the team of the record: frameMat1 for team 0 and frameMat2 for
    // team 1.
    EXPECT_EQ(centre1.pFrame->getMeshByIndex(0)->getTextureFile(), Mode::frameMat1);
    ASSERT_NE(centre1.pArt, nullptr);
    EXPECT_EQ(centre1.pArt->getParent(), scene);
    EXPECT_FLOAT_EQ(centre1.pArt->getScale(), 0.125f);
    // This frame faces -z, so its painting stands 0.32 in front of it at z = -0.32.
    EXPECT_EQ(centre1.pArt->getPosition3D(), pf::Float3(10.0f, 10.0f, -0.32f));
    // Inside a painting the picture has tag 0 and the painter's name tag 100.
    auto* picture = dynamic_cast<pf::ImageNode*>(centre1.pArt->getChildByTag(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->getPath(), "basic27_a4.pvr.ccz");
    // Pictures are cells of 200 by 200 on a sheet. Number 3 here starts at x = 600 in the top row;
    // number 5 of the side frame below starts the second row, at (0, 200).
    EXPECT_EQ(picture->getTextureRect(), pf::Rect2(600, 0, 200, 200));
    auto* name = dynamic_cast<pf::Label*>(centre1.pArt->getChildByTag(100));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Ana");
    EXPECT_EQ(name->getTextColor(), pf::Rgba8(pf::Color3B::SARN, 255));

    Mode::fineArt& onlyOpened = *sides[5];
    // Team 2 in a set record means opened but unpainted: there is no painting and the canvas
    // texture stays.
    EXPECT_TRUE(onlyOpened.bOpened);
    EXPECT_EQ(onlyOpened.pArt, nullptr);
    EXPECT_EQ(onlyOpened.pFrame->getMeshByIndex(0)->getTextureFile(), Mode::frameMat0);

    Mode::fineArt& painted = *sides[2];
    EXPECT_EQ(painted.pFrame->getMeshByIndex(0)->getTextureFile(), Mode::frameMat2);
    ASSERT_NE(painted.pArt, nullptr);
    EXPECT_FLOAT_EQ(painted.pArt->getScale(), 0.1f);
    EXPECT_EQ(painted.pArt->getChildByTag(100), nullptr) << "side frames carry no name";
    picture = dynamic_cast<pf::ImageNode*>(painted.pArt->getChildByTag(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->getPath(), "basic29_a4.pvr.ccz");
    EXPECT_EQ(picture->getTextureRect(), pf::Rect2(0, 200, 200, 200));
    // The two bytes after the last side record are the scores, 4 and 9. They are right only if all
    // 28 records were read at their full size.
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 4);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 9);
}

// The server's answer draws the spray on the frame's painting and records the painter's team.
TEST_F(SprayModeTest, PaintMessagesDrawOnTheFrameAndRecordTheTeam)
{
    Mode::fineArt& side = Opened({0, 7.44f, -10}, {0, 0, 1});
    Mode::fineArt& centre = Opened({5, 7.36f, 2.4f}, {0, 0, 1}, true, "frame02_2.c3b");
    spray().Load(layer, 1.0f);
    UserInfor& painter = server.AddUser(30, 1, 5);
    std::snprintf(painter.szNickname, sizeof painter.szNickname, "%s", "Tomas");
    // The painter needs a model and registered animations, because message 185 also starts the
    // spray motion on that user.
    painter.pCharModel = pf::ModelNode::create("ch02_01.c3b");
    layer->addChild(painter.pCharModel);
    UtilAnimation::RegisterCharacterAnimations();

    float m[16];
    Mode::Spray::MakeSprayTransform(centre.pFrame->getPosition3D(), {0, 0, 1}, m);
    PacketWriter own;
    // After the opcode come the painter's sequence, the centre flag, the frame index and two bytes
    // for the spray. The sixteen floats and the two scores follow.
    own.U8(185).U32(30).U8(1).U8(0).U8(0).U8(2);
    for (float f : m)
        own.F32(f);
    own.U8(1).U8(2);
    Dispatch(own);
    EXPECT_EQ(centre.btTeam, 1);
    EXPECT_EQ(centre.pFrame->getMeshByIndex(0)->getTextureFile(), Mode::frameMat2);
    ASSERT_NE(centre.pArt, nullptr);
    EXPECT_FLOAT_EQ(centre.pArt->getScale(), 0.125f);
    // The painting is placed by the last row of the transform, floats 12 to 14, and not by the
    // frame's own position.
    EXPECT_EQ(centre.pArt->getPosition3D(), pf::Float3(m[12], m[13], m[14]));
    auto* name = dynamic_cast<pf::Label*>(centre.pArt->getChildByTag(100));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Tomas");
    EXPECT_EQ(name->getTextColor(), pf::Rgba8(pf::Color3B::TORMO, 255));
    auto* picture = dynamic_cast<pf::ImageNode*>(centre.pArt->getChildByTag(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getOpacity(), 0) << "it fades in";
    EXPECT_GT(painter.fCommMotionTime, 0.0f) << "the own form starts the timed spray motion";
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 2);

    PacketWriter other;
    // Message 187 has no centre flag: the byte after the sequence is already the index, and it
    // paints a side frame.
    other.U8(187).U32(30).U8(0).U8(0).U8(4);
    for (float f : m)
        other.F32(f);
    other.U8(1).U8(3);
    Dispatch(other);
    EXPECT_EQ(side.btTeam, 1);
    ASSERT_NE(side.pArt, nullptr);
    EXPECT_FLOAT_EQ(side.pArt->getScale(), 0.1f);
    EXPECT_EQ(side.pArt->getChildByTag(100), nullptr);

    // A frame index past the list draws nothing.
    PacketWriter past;
    past.U8(187).U32(30).U8(9).U8(0).U8(4);
    for (float f : m)
        past.F32(f);
    past.U8(1).U8(3);
    Dispatch(past);
    EXPECT_EQ(spray().GetFineArtCount(false), 1u);
}

TEST_F(SprayModeTest, ResetDropsThePaintingsAndClosesEveryFrame)
{
    Mode::fineArt& frame = Opened({0, 0, 0}, {0, 0, 1});
    spray().Load(layer, 1.0f);
    spray().SyncFineArtState(0, false, 0, 0, 1, nullptr);
    spray().GetDrawnFineArt(layer, 0, me, false);
    ASSERT_NE(frame.pArt, nullptr);
    // Holds the painting so that it can still be asked for its parent after Reset let go of it.
    pf::Ref<pf::SceneNode> art(frame.pArt);
    // Opened hid the curtain, so it is shown again to make the hiding done by Reset visible.
    frame.pCurtain->setVisible(true);

    spray().Reset();
    EXPECT_EQ(frame.pArt, nullptr);
    EXPECT_EQ(art->getParent(), nullptr);
    EXPECT_FALSE(frame.pCurtain->isVisible());
    EXPECT_FALSE(frame.bOpened);
    EXPECT_EQ(frame.btTeam, 2);
    EXPECT_EQ(Mode::frameMat1, "museum_frame_sarn.png") << "the textures stay";

    // Reset keeps the frames registered and only clears their state; Release is what empties the
    // list.
    spray().Release();
    EXPECT_EQ(spray().GetFineArtCount(false), 0u);
}

TEST_F(SprayModeTest, SeeThroughSkillFadesCurtainsAndPictures)
{
    Mode::fineArt& frame = Opened({0, 0, 0}, {0, 0, 1});
    spray().SyncFineArtState(0, false, 1, 0, 1, nullptr);
    pf::SceneNode* picture = frame.pArt->getChildByTag(0);
    // Switching on and then off shows that the opacity of 100 is undone to 255 on the curtain and
    // on the picture.
    for (bool on : {true, false})
    {
        spray().TransparentProcessCurtain(on);
        EXPECT_EQ(frame.pCurtain->getOpacity(), on ? 100 : 255);
        EXPECT_EQ(picture->getOpacity(), on ? 100 : 255);
        EXPECT_EQ(spray().IsCurtainTransparent(), on);
    }
}

// A frame thinner than 0.1 along the hit face's axis was met at its edge.
TEST_F(SprayModeTest, SpraysOnAFramesEdgeAreNotSent)
{
    struct Case
    {
        // A spray is sent when the normal runs along the thin axis, which is the frame's broad
        // face. The frame thin in z takes (0, 0, 1) and refuses (1, 0, 0).
        const char* model; // frame01_1 is thin in z, frame01_3 thin in x
        pf::Float3 normal;
        bool sent;
    };
    const Case cases[] = {
        {"frame01_1.c3b", {1, 0, 0}, false}, {"frame01_1.c3b", {-1, 0, 0}, false},
        {"frame01_1.c3b", {0, 0, 1}, true},  {"frame01_3.c3b", {0, 0, -1}, false},
        {"frame01_3.c3b", {-1, 0, 0}, true},
    };
    for (const Case& c : cases)
    {
        Mode::fineArt& frame = Opened({0, 0, 0}, {0, 0, 1}, false, c.model);
        // The sample frames are a unit deep: trim this one's box to a slab 0.06 thin.
        pf::Box3 slab = frame.pFrame->getWorldBox();
        float& lo = c.model == std::string("frame01_1.c3b") ? slab.min.z : slab.min.x;
        float& hi = c.model == std::string("frame01_1.c3b") ? slab.max.z : slab.max.x;
        const float middle = (lo + hi) / 2.0f;
        // Both limits move to 0.03 around the middle, so the thin side measures 0.06 and stays
        // under the limit of 0.1.
        lo = middle - 0.03f;
        hi = middle + 0.03f;
        frame.pFrame->narrowWorldBox(slab);
        EXPECT_EQ(spray().DrawSpray(*me, frame, c.normal, 0, false), c.sent) << c.model << " " << c.normal.x;
        // Taking the messages empties them for the next case, so each case counts only its own.
        EXPECT_EQ(sent.TakeOpcode(180).size(), c.sent ? 1u : 0u) << c.model << " " << c.normal.x;
    }
}

TEST_F(SprayModeTest, APlayersSprayCarriesTheFrameAndItsTransform)
{
    Mode::fineArt& frame = Opened({10, 7.44f, -8}, {0, 0, 1}, true);
    ASSERT_TRUE(spray().DrawSpray(*me, frame, {0, 0, 1}, 4, true));
    const std::vector<Bytes> bodies = sent.TakeOpcode(180);
    ASSERT_EQ(bodies.size(), 1u);
    const Bytes& body = bodies[0];
    // Five bytes of head and sixteen floats of four bytes make 69.
    ASSERT_EQ(body.size(), 5u + 64u);
    EXPECT_EQ(body[3], 0) << "a built-in spray";
    // The number is drawn from the list and changes between runs, so only its range of 1 to 10 is
    // fixed. The expected message below borrows bytes 3 and 4 from the real one.
    EXPECT_GE(body[4], 1);
    EXPECT_LE(body[4], 10);
    PacketWriter expected;
    // The 4 is the index given to DrawSpray, not the frame's place in the list, which is 0 here.
    expected.U8(180).U8(1).U8(4).U8(body[3]).U8(body[4]);
    for (float f :
         {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.2f, 10.0f, 7.44f, -7.68f, 1.0f})
        expected.F32(f);
    EXPECT_EQ(body, expected.Bytes());
}

// The camera's ray starts at the player (the camera's distance taken off unless zoomed); a map hit
// decides the reach and the surface.
TEST_F(SprayModeTest, ThePlayersRayReachesFifteenUnits)
{
    struct Case
    {
        float wall;
        bool zoom;
        std::size_t sprays;
    };
    // The camera stands 5 behind the player. Without zoom the distance counts from the player, so
    // a wall at 15 is reached and one at 15.5 is not. With zoom it counts from the camera: 15 + 5
    // = 20 is too far, while 10 + 5 = 15 still counts.
    const Case cases[] = {{15.0f, false, 1}, {15.5f, false, 0}, {15.0f, true, 0}, {10.0f, true, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.wall) + (c.zoom ? " zoomed" : ""));
        Opened({0, 7.44f, -8}, {0, 0, 1});
        // The camera 5 behind the player at the origin.
        Cloud::CameraData::SetCameraDistanceZ(-5.0f);
        Cloud::InputData::SetIsZoom(c.zoom);
        LookFrom({0, 7.44f, 5});
        // The wall is 2 deep with its front face at z = -wall, behind the frame at -8, so the ray
        // passes through the frame and ends on the wall.
        MapObject* wall =
            battletest::AddMapBox(layer, pf::Box3({-20, 0, -c.wall - 2}, {20, 20, -c.wall}), kSlot);
        spray().ProcessSpray(*scene);
        const std::vector<Bytes> bodies = sent.TakeOpcode(180);
        ASSERT_EQ(bodies.size(), c.sprays);
        if (!bodies.empty())
        {
            EXPECT_EQ(bodies[0][1], 0) << "a side frame";
            EXPECT_EQ(TailFloats(bodies[0], 5)[10], 1.0f) << "the wall's face is the surface";
        }
        // The wall is hidden and the frames are released, so the next case meets only its own.
        wall->m_pSpr3d->setVisible(false);
        spray().Release();
    }
}

// In the museum the frame is itself the nearest map object: a hit on it is within its own reach.
TEST_F(SprayModeTest, TheMuseumsFramesAreSprayedWhereTheyAreTheNearestHit)
{
    // Loading the map registers the museum's own 20 side frames, so Frame is not used here.
    MapLoadSystem::LoadMap(kSlot);
    ASSERT_EQ(spray().GetFineArtCount(false), 20u);
    spray().Load(layer, 1.0f);
    spray().Initialize(scene);
    // Opens frame 0 alone; the two -1 fill the places that are not needed.
    Dispatch(PacketWriter().U8(182).I32(0).I32(-1).I32(-1));
    const pf::Float3 at = spray().GetFineArt(0, false)->pFrame->getPosition3D();
    // With zoom the distance runs from the camera, which stands 8 in front of the frame and so
    // within reach.
    Cloud::InputData::SetIsZoom(true);
    LookFrom({at.x, at.y, at.z + 8.0f});

    spray().ProcessSpray(*scene);
    const std::vector<Bytes> bodies = sent.TakeOpcode(180);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0][1], 0);
    EXPECT_EQ(bodies[0][2], 0);
    const std::vector<float> m = TailFloats(bodies[0], 5);
    EXPECT_EQ(m[10], 1.0f) << "the frame's own face";
    EXPECT_NEAR(m[14], at.z + 0.32f, 1e-4f);
}

TEST_F(SprayModeTest, ThePlayerSpraysSideFramesFirstAndNeverItsOwnTeams)
{
    Cloud::InputData::SetIsZoom(true);
    LookFrom({0, 7.44f, 0});
    // The wall's face lies 12 away, within the reach of 15, and behind all three frames.
    battletest::AddMapBox(layer, pf::Box3({-20, 0, -14}, {20, 20, -12}), kSlot);
    Mode::fineArt& centre = Opened({0, 7.44f, -6}, {0, 0, 1}, true);
    Mode::fineArt& own = Opened({0, 7.44f, -8}, {0, 0, 1});
    own.btTeam = me->btTeam;
    // The order along the ray is centre at 6, own at 8, other at 10. The farthest is chosen: the
    // own team's frame is skipped, and a centre frame counts only when no side frame fits.
    Mode::fineArt& other = Opened({0, 7.44f, -10}, {0, 0, 1});
    other.btTeam = 1;

    spray().ProcessSpray(*scene);
    std::vector<Bytes> bodies = sent.TakeOpcode(180);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0][1], 0);
    EXPECT_EQ(bodies[0][2], 1) << "the first side frame of another team, behind the centre frame";

    // Both side frames now belong to the player's team, so the centre frame is next: flag 1, index
    // 0.
    other.btTeam = me->btTeam;
    spray().ProcessSpray(*scene);
    bodies = sent.TakeOpcode(180);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0][1], 1);
    EXPECT_EQ(bodies[0][2], 0);

    // Dead, or still in the last spray's motion: nothing.
    me->fCommMotionTime = 0.5f;
    spray().ProcessSpray(*scene);
    // The motion time is cleared first, so that the dead state alone has to stop the second try.
    me->fCommMotionTime = 0.0f;
    me->uState |= kStateDead;
    spray().ProcessSpray(*scene);
    EXPECT_TRUE(sent.TakeOpcode(180).empty());
    (void)centre;
}

TEST_F(SprayModeTest, BotsSprayOpenSideFramesInSightOnly)
{
    UserInfor& bot = server.AddUser(kBot, 1, 7, 2);
    bot.pCharModel = pf::ModelNode::create("glass.c3b");
    layer->addChild(bot.pCharModel);
    // From the bot's eye at (0, 4, 0) along -z.
    Mode::fineArt& centre = Opened({0, 4, -6}, {0, 0, 1}, true);
    Mode::fineArt& own = Opened({0, 4, -8}, {0, 0, 1});
    own.btTeam = 1;
    // This frame stands 16 units to the side and comes before the target in the list, so picking
    // it would send index 1, not 2.
    Mode::fineArt& far = Opened({-16, 4, 0}, {1, 0, 0}, false, "frame01_3.c3b");
    Mode::fineArt& target = Opened({0, 4, -10}, {0, 0, 1});
    target.btTeam = 0;
    (void)centre;
    (void)far;

    spray().AIProcessSpray(*scene, bot);
    std::vector<Bytes> bodies = sent.TakeOpcode(179);
    ASSERT_EQ(bodies.size(), 1u);
    PacketWriter head;
    // A bot's message names the bot and has no centre flag: opcode, sequence and index take 6
    // bytes. Two bytes for the spray follow, so the floats start at offset 8.
    head.U8(179).U32(kBot).U8(2);
    EXPECT_TRUE(std::equal(head.Bytes().begin(), head.Bytes().end(), bodies[0].begin()));
    EXPECT_EQ(TailFloats(bodies[0], 8)[10], 1.0f) << "without a map hit the frame's face is the surface";
    EXPECT_FLOAT_EQ(bot.fAISprayTime, 0.3125f);
    // Column 2 of the model's transform is the direction it faces; -1 in z means towards the
    // target at z = -10.
    EXPECT_NEAR(bot.pCharModel->getNodeToParentTransform().column(2).z, -1.0f, 1e-5f)
        << "turned to the frame";

    // A wall in front of it hides it; then nothing is left that a bot may spray.
    MapObject* wall = battletest::AddMapBox(layer, pf::Box3({-5, 0, -9.5f}, {5, 10, -9.2f}), kSlot);
    spray().AIProcessSpray(*scene, bot);
    EXPECT_TRUE(sent.TakeOpcode(179).empty());
    // The wall is hidden again, so that the bot's death is the only reason left for sending
    // nothing.
    wall->m_pSpr3d->setVisible(false);
    bot.uState |= kStateDead;
    spray().AIProcessSpray(*scene, bot);
    EXPECT_TRUE(sent.TakeOpcode(179).empty());
}

// Without a spray to use the draw would never end (or divide by an empty list): nothing is sent.
TEST_F(SprayModeTest, NoUsableSprayMeansNoMessage)
{
    Mode::fineArt& frame = Opened({0, 0, 0}, {0, 0, 1});
    UserInfor& bot = server.AddUser(kBot, 1, 7, 2);

    // Empties the spray list that SetUp filled, for the player and the bot alike.
    Communication::Release();
    EXPECT_FALSE(spray().DrawSpray(*me, frame, {0, 0, 1}, 0, false)) << "an empty list";
    EXPECT_FALSE(spray().DrawSpray(bot, frame, {0, 0, 1}, 0, false));

    // Only a table spray of hero 7 that nobody owns.
    StItemData* items = ReferenceManager::Item.AllocItem(sizeof(StItemData), 1, sizeof(StItemData));
    ASSERT_NE(items, nullptr);
    StItemData item{};
    item.m_nKey = 901;
    item.m_nItemNumber = 1;
    item.m_byItemType = 100;
    ReferenceManager::Item.InsertItem(0, item);
    // With no built-in sprays allowed, the list filled next holds just the one item from the
    // table, which the size check confirms.
    Communication::Max_Spray = 0;
    Communication::GetInstance()->SetCommunicationDataList(7, COMMUNICATION_SPRAY);
    ASSERT_EQ(Communication::GetInstance()->GetCommunicationDataList(COMMUNICATION_SPRAY).size(), 1u);
    EXPECT_FALSE(spray().DrawSpray(*me, frame, {0, 0, 1}, 0, false)) << "no owned spray";
    EXPECT_TRUE(sent.TakeOpcode(180).empty());
    // The refused spray also leaves a warning in the log under the mode's tag.
    EXPECT_FALSE(rig.Log().Lines(pf::LogPriority::Warn, "Mode::Spray").empty());

    // Ownership is not checked for a bot, so the same list that gave the player nothing yields a
    // message here.
    EXPECT_TRUE(spray().DrawSpray(bot, frame, {0, 0, 1}, 0, false)) << "a bot takes what it draws";
    const std::vector<Bytes> bodies = sent.TakeOpcode(179);
    ASSERT_EQ(bodies.size(), 1u);
    // Bytes 6 and 7 name the spray: hero 7, for whom the list was filled, and item number 1 from
    // the table.
    EXPECT_EQ(bodies[0][6], 7);
    EXPECT_EQ(bodies[0][7], 1);
}

} // namespace
