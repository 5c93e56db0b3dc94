// The communication box on the host online: the HUD's communication button shows the box, an owned
// emoticon goes to the game server as message 116 and comes back over the player as the server
// relays it (message 75), and a spray aimed at the town's ground sends its placement. The picture
// the player sees with the box open is written as --snapshot writes it.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "Cloud/CameraData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "pf/Draw.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"
#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::Press;
using testsupport::TestLoginRoad;

// The map slot whose collision objects AimAtTheGround tries as targets.
constexpr unsigned char kTownSlot = 18;

testsupport::LoginSnapshot Greeter()
{
    return testsupport::TownTodayAccount(true);
}

// Returns the first button that sits directly in a row and carries the tag n, or null when no row
// has one. The cast makes the search pass over a row whose child with that tag is not a button.
// The test asks for tag 0, the first entry, in both the emoticon and the spray list.
pf::Button* Entry(UIPopupCommunicationBox& box, const char* list, int n)
{
    for (pf::SceneNode* row : box.Get<pf::ListView>(list)->getItems())
        if (auto* button = dynamic_cast<pf::Button*>(row->getChildByTag(n)))
            return button;
    return nullptr;
}

// Puts the camera 5 up and 5 back from the top of a town object (the town stands on its ground only)
// looking down at it at 45 degrees; false when it then sees no surface within reach.
bool AimAtTheGround(TownScene& town)
{
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    // The objects are tried in list order until one gives a usable view. On success the camera
    // stays where it is, since the spray is placed from that view; on failure it is left at the
    // last object tried.
    CPList* objects = Cloud::MapData::GetMapCollisionObjects(kTownSlot);
    if (camera == nullptr || objects == nullptr)
        return false;
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        // GetNext also moves the position on, so the continue below goes to the next object
        // instead of repeating this one.
        auto* object = static_cast<MapObject*>(objects->GetNext(at));
        if (object == nullptr || object->m_pSpr3d == nullptr)
            continue;
        const pf::Box3 box = object->m_pSpr3d->getWorldBox();
        // The middle of the box's upper face: a box from (0, 0, 0) to (4, 2, 6) gives (2, 2, 3).
        // The camera then stands at (-3, 7, 3), about 7.1 away and well inside the limit of 15.
        const pf::Float3 top((box.min.x + box.max.x) / 2.0f, box.max.y, (box.min.z + box.max.z) / 2.0f);
        camera->setPosition3D(top + pf::Float3(-5, 5, 0));
        camera->lookAt(top);
        // Starts at the largest float, so a distance the search leaves untouched fails the limit
        // below.
        float distance = std::numeric_limits<float>::max();
        pf::Float3 normal;
        const pf::Ray3 ray(camera->getPosition3D(), camera->getNodeToWorldTransform().forward());
        // The surface found is not compared with the object aimed at; whatever the ray meets
        // within 15 will do for the spray.
        if (town.SearchNearMapObject(ray, &distance, &normal, false) && distance <= 15.0f)
            return true;
    }
    return false;
}

class OnlineCommunicationTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineCommunicationTest() : OnlineTownFixture("pfcomm", "comm-key", Greeter()) {}
};

TEST_F(OnlineCommunicationTest, TheHudOpensTheBoxAndItsEmoticonAndSprayReachTheServer)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);

    const std::string picture = m_dir.File("communication-box.png");
    // One phase is handled per frame. The hook returns true to go on and false to end the run, and
    // the checks after Run tell from the phase how far it came.
    enum
    {
        kWaitTown,
        kOpened,
        kWaitEmoticon,
        kWaitRelay,
        kSpray,
        kDone
    } phase = kWaitTown;
    bool boxDrawn = false;
    bool relayed = false;
    bool aimed = false;
    std::vector<std::uint8_t> emoticon, spray;
    int wait = 0;
    host.SetFrameHook(
        [&](long long)
        {
            // Messages are exchanged before the phase looks at them.
            m_road.Pump();
            TownScene* town = RunningTown();
            if (town == nullptr || UserInfoManager::MyClient == nullptr)
                return true;
            auto* box = dynamic_cast<UIPopupCommunicationBox*>(
                town->getChildByTag(UIPopupCommunicationBox::kTownTag));
            // Without the box no later phase can work, so the run ends at once.
            if (box == nullptr)
                return false;
            switch (phase)
            {
            case kWaitTown:
            {
                // The HUD sets its buttons up with the town's first frames.
                if (++wait < 30)
                    return true;
                // The same counter limits each later wait, so it starts again from 0.
                wait = 0;
                auto* hud = TownScene::mediator->GetValidUI<UILobbyHUD>(UITag::Town::UILobbyHUD);
                if (hud == nullptr)
                    return false;
                Press(hud->Get<pf::Button>("CommunicationButton"));
                phase = kOpened;
                return true;
            }
            case kOpened:
            {
                // A frame later the box is in the picture.
                if (!box->IsDisplayed())
                    return false;
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                // Asks the draw log for the box itself, which proves more than its display flag
                // does.
                boxDrawn = frame.drew(box);
                testsupport::WritePicture(frame, picture, error);
                // Entry 0 is the emoticon that the request names as number 1, as the expected
                // bytes at the end show.
                Press(Entry(*box, "EmoticonListView", 0));
                phase = kWaitEmoticon;
                return true;
            }
            case kWaitEmoticon:
            {
                // Gives up at the 300th look without a request.
                if (!testsupport::TakeBody(m_road, 116, emoticon))
                    return ++wait < 300;
                testsupport::PacketWriter relay;
                relay.U8(75).U32(TestLoginRoad::kUserSeq);
                // Starts at 1 to leave out the request's opcode, which 75 and the sender's number
                // replace: 116, 0, 0, 1 becomes 75, the four bytes of the user number, 0, 0, 1.
                // The number is the player's own, so the emoticon belongs over MyClient.
                for (std::size_t i = 1; i < emoticon.size(); ++i)
                    relay.U8(emoticon[i]);
                m_road.Game().Reply(relay.Bytes(), true);
                phase = kWaitRelay;
                wait = 0;
                return true;
            }
            case kWaitRelay:
            {
                // The model and the bubble can both be absent while the relay is on its way, so
                // each is tested before its child is looked up.
                pf::SceneNode* bubble =
                    UserInfoManager::MyClient->pCharModel != nullptr
                        ? UserInfoManager::MyClient->pCharModel->getChildByTag(TownScene::kTagEmoticon)
                        : nullptr;
                auto* face =
                    bubble != nullptr ? dynamic_cast<pf::ImageNode*>(bubble->getChildByTag(1)) : nullptr;
                // A face that is still fully transparent counts as not shown yet.
                if (face == nullptr || face->getOpacity() == 0)
                    return ++wait < 300;
                // The texture and the rectangle are checked together, so another emoticon cut from
                // the same sheet would not pass.
                relayed = face->getTexture() != nullptr &&
                          face->getTexture()->getPath() == "basic33_a4.pvr.ccz" &&
                          face->getTextureRect() == pf::Rect2(0, 0, 80, 80);
                // Shown again so that the spray tab can be used whatever state the emoticon left
                // the box in.
                box->Show(true);
                Press(box->Get<pf::Button>("SprayTabButton"));
                // The frame's camera placement comes back next frame; the spray is aimed now.
                Cloud::InputData::SetIsZoom(true);
                aimed = AimAtTheGround(*town);
                if (aimed)
                    Press(Entry(*box, "SprayListView", 0));
                // Zoom goes off again whether or not a surface was found.
                Cloud::InputData::SetIsZoom(false);
                phase = kSpray;
                wait = 0;
                return aimed;
            }
            case kSpray:
            {
                const auto& bodies = m_road.Game().Bodies();
                // Emoticon and spray share opcode 116; the second byte tells them apart, 0 for the
                // emoticon and 2 for the spray. The length is tested first because that byte is
                // read.
                for (const auto& body : bodies)
                    if (body.size() > 1 && body[0] == 116 && body[1] == 2)
                        spray = body;
                if (spray.empty())
                    return ++wait < 300;
                phase = kDone;
                return false;
            }
            case kDone:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_NE(phase, kWaitTown) << HeadlessHost::Describe(s);
    EXPECT_TRUE(boxDrawn) << "the box shows after the HUD's button";
    EXPECT_EQ(emoticon, (std::vector<std::uint8_t>{116, 0, 0, 1})) << "built-in emoticon 1, no user number";
    EXPECT_TRUE(relayed) << "the relayed emoticon over the player";
    // Checked before the final phase, so a failed aim is reported as such and not as a missing
    // message.
    ASSERT_TRUE(aimed) << "the town has ground to aim at";
    ASSERT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    // Four leading bytes and sixteen floats of four bytes each. The copy below relies on this
    // length.
    ASSERT_EQ(spray.size(), 4u + 64u);
    EXPECT_EQ(spray[2], 0);
    EXPECT_EQ(spray[3], 1);
    float m[16];
    std::memcpy(m, spray.data() + 4, sizeof m);
    for (float v : m)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(m[15], 1.0f);
    // With 0.5 in m[2], for example, m[3] has to be 0.1; the tolerance only covers float rounding.
    EXPECT_NEAR(m[3], 0.2f * m[2], 1e-5f) << "lifted along the normal";
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
