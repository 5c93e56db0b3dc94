#include "Social/FMatchMgr.h"

#include "Cloud/GUIData.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIPopupPhoneSearch.h"

namespace
{
// The town registry gives the number-search popup this node tag.
constexpr int kSearchPopupTag = 8;
constexpr unsigned char kStageFriendMatch = 1;
} // namespace

FMatchMgr* FMatchMgr::s_inst = nullptr;

FMatchMgr* FMatchMgr::getInstance()
{
    if (!s_inst)
        s_inst = new FMatchMgr();
    return s_inst;
}

FMatchMgr::~FMatchMgr()
{
    if (s_inst == this)
        s_inst = nullptr;
}

bool FMatchMgr::onRecvPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}

void FMatchMgr::OpenSearchPopup(pf::SceneNode* scene, int zOrder)
{
    if (!scene || (TownScene::mediator && TownScene::mediator->IsMessageOn()))
        return;
    auto* popup = dynamic_cast<UIPopupPhoneSearch*>(scene->getChildByTag(kSearchPopupTag));
    if (!popup)
        return;
    popup->SetMode(UIPopupPhoneSearch::MODE_FRIEND_ROOM);
    popup->SetSearchCallback(
        [](pf::SceneNode*, std::uint32_t room)
        {
            SystemPacketSend::JoinMatch(Cloud::GUIData::GetSelectedCharacterIndex(), kStageFriendMatch, room,
                                        false);
        });
    popup->setLocalZOrder(zOrder);
    popup->Show(true);
}
