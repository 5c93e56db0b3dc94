// A registered battle in friend-match map mode with its room window made by the scene's own set-up,
// the title's receiver that offers the room messages to the managers, and a loopback game server
// that reads back what the room sends.
#pragma once

#include "battle/BattleHudFixture.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketReceive.h"
#include "Social/FMatchMgr.h"
#include "Title/LobbyScene.h"
#include "UI/Social/PlayerSlotUI.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UtilFunction/UtilManager.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace fmatchtest
{

using Bytes = std::vector<std::uint8_t>;
using testsupport::PacketWriter;

constexpr unsigned int kMe = 700;
constexpr unsigned int kMaster = 700;
constexpr std::uint8_t kFriendMatchMode = 7;

class FriendMatchFixture : public battletest::BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        // The room's map, mode and locks are the process's own: every test starts from a fresh manager.
        UtilManager::ReleaseAllManagers();
        titleHost = pf::Ref<FrameworkScene>(LobbyScene::createScene(false));
        ASSERT_TRUE(titleHost);
        title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(sent.Open(2));
        Cloud::NetData::SetSelectedNetTag(2);
        Common::GetMyClientData()->uUserSeq = kMe;
        Cloud::MapData::SetVillageMasterUserIndex(kMaster);
        Cloud::MapData::SetMode(kFriendMatchMode);
        Cloud::MapData::SetGameScene(scene);
        scene->UIInit();
        room = scene->GetUIFriendModeRoom();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(room->IsDisplayed());
        sent.Take();
    }

    void TearDown() override
    {
        scene->m_pUIFriendModeRoom = nullptr;
        Cloud::MapData::SetVillageMasterUserIndex(0);
        UtilManager::ReleaseAllManagers();
        title = nullptr;
        titleHost = nullptr;
        BattleHudFixture::TearDown();
    }

    // A message as the title's receiver gets it from the game connection, cut to `cut` bytes when given.
    void Receive(const Bytes& bytes, std::size_t cut = 0)
    {
        title->OnReceive(2, reinterpret_cast<const char*>(bytes.data()),
                         static_cast<int>(cut != 0 ? cut : bytes.size()));
    }
    static Bytes Room(std::initializer_list<std::uint8_t> body)
    {
        Bytes out{FMatchMgr::kOpRoomInfo};
        out.insert(out.end(), body);
        return out;
    }
    static Bytes Locks(std::uint16_t bits)
    {
        return {FMatchMgr::kOpRoomInfo, 2, static_cast<std::uint8_t>(bits),
                static_cast<std::uint8_t>(bits >> 8)};
    }

    // A user of the battle in a room slot, as the battle's user messages leave it.
    UserInfor& Join(unsigned int seq, std::uint8_t slot, std::uint8_t kind = 1, const char* name = "Ann")
    {
        UserInfor& user = AddUser(seq);
        user.btOrder = slot;
        user.btUserType = kind;
        std::strncpy(user.szNickname, name, sizeof(user.szNickname) - 1);
        return user;
    }

    std::vector<Bytes> Sent(std::uint8_t opcode) { return sent.TakeOpcode(opcode); }
    PlayerSlotUI* Slot(int n) const { return room->GetSlot(n); }
    static void Tap(pf::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }

    pf::Ref<FrameworkScene> titleHost;
    LobbyScene* title = nullptr;
    testsupport::SentMessages sent;
    UIFriendModeRoom* room = nullptr;
};

} // namespace fmatchtest
