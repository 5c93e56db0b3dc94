// The fixture town with the HUD's stick images and a loopback game server: the local player and
// others join as the dispatcher adds them. The motion clips are registered under file names that
// tell them apart.
#pragma once

#include "TownLifeFixture.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Town/TownToyObject.h"
#include "support/SentMessages.h"

#include "pf/Actions.h"
#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class TownMoveFixture : public towntest::TownLifeFixture
{
public:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override
    {
        Common::myClientData.bMoveKeyDirectionLeft = true;
        towntest::TownLifeFixture::SetUp();
        // Online: movement messages leave, and only the account's player is the local one.
        Cloud::NetData::SetIsOffline(false);
        ASSERT_TRUE(HasTouchListener());
        // Only the player whose sequence is the account's becomes the local one.
        Cloud::GameData::SetIsSingle(false);
        ASSERT_TRUE(sent.Open(2));
        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::CameraData::SetCameraUserInformation(nullptr);
        Cloud::CameraData::SetCameraAngleX(0.0f);
        Cloud::CameraData::SetCameraAngleY(0.0f);
        Cloud::CameraData::SetCameraSpeed(0.5f);
        Cloud::CameraData::SetCameraDistanceZ(Cloud::CameraData::GetCameraDefaultDistanceZ());
        Cloud::CharData::SetEnableJump(true);
        Cloud::CharData::SetMoveInformationSendTime(0.0f);
        Cloud::InputData::SetIsTouchedMove(false);
        Cloud::InputData::SetJoystickTouchID(-1);
        Cloud::GameData::SetTownTime(100.0f);
        Cloud::GameData::SetGameTime(0.0f);
        Cloud::MapData::SetMode(0);

        base = pf::ImageNode::create();
        base->setContentSize(pf::Extent2{120.0f, 120.0f});
        knob = pf::ImageNode::create();
        town->addChild(base);
        town->addChild(knob);
        Cloud::GUIData::SetDirectionBackgroundSprite(base);
        Cloud::GUIData::SetDirectionSprite(knob);

        Cloud::CharData::ReleaseCharacterAnimations();
        const unsigned char clips[][2] = {{0, 0},  {1, 0},  {12, 5}, {13, 5}, {14, 5}, {27, 0}, {27, 1},
                                          {27, 2}, {27, 3}, {27, 4}, {27, 5}, {27, 6}, {27, 7}};
        for (const auto& c : clips)
            Cloud::CharData::AddCharacterAnimation(c[0], c[1], ClipFile(c[0], c[1]).c_str());
        sent.Take();
    }

    void TearDown() override
    {
        towntest::TownLifeFixture::TearDown();
        Cloud::GameData::SetIsSingle(true);
        UserInfoManager::MyClient = nullptr;
        Cloud::CameraData::SetCameraUserInformation(nullptr);
        Cloud::CameraData::SetCamera(nullptr);
        Cloud::GUIData::SetDirectionBackgroundSprite(nullptr);
        Cloud::GUIData::SetDirectionSprite(nullptr);
        Cloud::CharData::ReleaseCharacterAnimations();
        Cloud::InputData::SetIsTouchedMove(false);
        Cloud::InputData::SetJoystickTouchID(-1);
        Cloud::MapData::SetMode(0);
        Cloud::GameData::SetGameState(0);
    }

    static std::string ClipFile(int type, int kind)
    {
        return "town_clip_" + std::to_string(type) + "_" + std::to_string(kind) + ".c3b";
    }

    bool HasTouchListener() const
    {
        for (pf::EventListener* listener : pf::EventRouter::Get().getListenersForTarget(town))
            if (dynamic_cast<pf::MultiTouchListener*>(listener) != nullptr)
                return true;
        return false;
    }

    // A town player as the dispatcher adds it (hero 1, team 0), at the origin facing +z.
    UserInfor* AddTownUser(unsigned int seq, bool local)
    {
        if (local)
        {
            UserInfoManager::MyClient = nullptr;
            Common::myClientData.uUserSeq = seq;
        }
        UserInfor* user = Join(seq, 1, 0);
        EXPECT_TRUE(user != nullptr && user->pCharModel != nullptr);
        EXPECT_EQ(UserInfoManager::MyClient == user, local);
        // Where the town's frame puts it; an earlier test may have left it far away.
        if (local)
            GameSoundMgr::s_inst.SetListenerPos(user);
        return user;
    }

    UserInfor* AddLocalPlayer(unsigned int seq = 1001)
    {
        UserInfor* me = AddTownUser(seq, true);
        town->AttachCamera(me, true, false);
        return me;
    }

    TownToyObject* Toy(const UserInfor& user, int kind) const
    {
        return dynamic_cast<TownToyObject*>(user.pCharModel->getChildByTag(TownScene::kTagToyBase + kind));
    }

    // The clip file of the running motion action (tag 2000), or "" when none runs.
    static std::string MotionClip(const UserInfor& user)
    {
        pf::Action* action = user.pCharModel->getActionByTag(2000);
        if (auto* forever = dynamic_cast<pf::RepeatForever*>(action))
            action = forever->getInner();
        else if (auto* repeat = dynamic_cast<pf::Repeat*>(action))
            action = repeat->getInner();
        auto* clip = dynamic_cast<pf::ClipPlayer*>(action);
        return clip != nullptr && clip->getClip() != nullptr ? clip->getClip()->getFile() : std::string();
    }

    std::vector<std::uint8_t> SentOpcodes()
    {
        std::vector<std::uint8_t> opcodes;
        for (const Bytes& body : sent.Take())
            if (!body.empty())
                opcodes.push_back(body[0]);
        return opcodes;
    }

    static float F32At(const Bytes& body, std::size_t at)
    {
        float value = 0.0f;
        if (at + 4 <= body.size())
            std::memcpy(&value, body.data() + at, 4);
        return value;
    }

    pf::Float2 Visible() const
    {
        const pf::Extent2 size = pf::Stage::Get().getVisibleSize();
        return pf::Float2{size.width, size.height};
    }
    // A point on the stick half (the left one unless the stick was put on the right).
    pf::Float2 StickPoint() const { return pf::Float2{Visible().x * 0.25f, 200.0f}; }
    pf::Float2 ViewPoint() const { return pf::Float2{Visible().x * 0.75f, 200.0f}; }

    testsupport::SentMessages sent;
    pf::ImageNode* base = nullptr;
    pf::ImageNode* knob = nullptr;
};
