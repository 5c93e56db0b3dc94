/*
 * Keeps the state of a friend-match room (map, mode, slot locks) in one shared object and keeps
 * the displayed room window in step with it. onRecvPacket hands room messages to RecvRoomInfo,
 * which stores what arrived and then refreshes the window or raises an alert. Match starts go to
 * RecvMatchStart, which stores the next state, map and mode, clears the room's interface and times
 * the countdown that ends in StartPlay. Joining begins in OpenSearchPopup, whose callback sends
 * the room number; failure codes end in ShowRoomAlert, which may open the search again.
 */
#include "Social/FMatchMgr.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/KillDevilMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Foundation/UITag.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UI/Game/UIBombMode.h"
#include "UI/Social/InvitePopupUI.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UtilFunction/GameTypes.h"

#include "pf/Actions.h"
#include "pf/Device.h"

#include <string>

namespace
{
constexpr const char* kLogTag = "FMatchMgr";
// The number-search popup's scene-child tag, in the town and the battle alike.
constexpr int kSearchPopupTag = 8;
constexpr unsigned char kStageFriendMatch = 1;
constexpr int kTagMessageBoxButton = 1004;
constexpr int kTagRoomButtonA = 96;
constexpr int kTagRoomButtonB = 97;
constexpr int kTagRespawnSelect = 28;
constexpr int kTagChatButton = 101;
constexpr int kKillDevilPairs = 7;
constexpr std::int32_t kMessageModeRoomBroken = 30;
constexpr std::int32_t kMessageModeLeave = 1;
constexpr float kCountdownWait = 4.5f;
constexpr float kLoadingWait = 0.5f;

const pf::Rect2 kAlertIconRect(190, 0, 40, 70);
const pf::Rect2 kPictureBroken(490, 90, 35, 35);
const pf::Rect2 kPictureFull(50, 575, 100, 40);
const pf::Rect2 kPictureNotReady(385, 60, 45, 45);

// Sub-codes that RecvRoomInfo handles by name; the other failure codes are listed in IsFailure,
// and a code found in neither place is dropped.
enum RoomSub : std::uint8_t
{
    kSubJoined = 0,
    kSubChoice = 1,
    kSubLocks = 2,
    kSubNotReady = 241,
    kSubBrokenA = 250,
    kSubBrokenB = 254,
};

// 241, 250 and 254 are absent because RecvRoomInfo gives them cases of their own, with a different
// picture or button action.
bool IsFailure(std::uint8_t sub)
{
    return sub == 242 || sub == 243 || sub == 251 || sub == 252 || sub == 253 || sub == 255;
}

// 242 and 243 end the search; the others let the player type another number.
bool ReopensSearch(std::uint8_t sub)
{
    return sub != 242 && sub != 243;
}

// 243, 251 and 252 share the full picture; the remaining failure codes, 242, 253 and 255, fall to
// the broken one.
const pf::Rect2& FailurePicture(std::uint8_t sub)
{
    return sub == 243 || sub == 251 || sub == 252 ? kPictureFull : kPictureBroken;
}

// Null covers three cases at once: no battle scene, no room window, or a window that is hidden.
// Callers need only one check and may pass a null scene.
UIFriendModeRoom* DisplayedRoom(GameScene* scene)
{
    UIFriendModeRoom* room = scene != nullptr ? scene->GetUIFriendModeRoom() : nullptr;
    return room != nullptr && room->IsDisplayed() ? room : nullptr;
}

void OpenRoomAlert(CommonScene* scene, const AlertPopupUI::Callback& ok, const pf::Rect2& picture)
{
    AlertPopupUI* alert = AlertPopupUI::OpenAlertPopup(scene, "", ok, 0);
    if (alert == nullptr)
        return;
    alert->SetIconRect(kAlertIconRect);
    alert->SetAnimation(picture, 1);
}

// The lobby is asked through its scene and the town through its mediator. Other scene types, and
// nodes that are not a CommonScene, answer false, so this check does not hold the search back
// there.
bool SearchBlocked(pf::SceneNode* scene)
{
    auto* common = dynamic_cast<CommonScene*>(scene);
    if (common == nullptr)
        return false;
    switch (common->GetSceneType())
    {
    case SCENE_LOBBY:
        if (auto* title = dynamic_cast<LobbyScene*>(common))
            return title->IsMessageOn();
        return false;
    case SCENE_TOWN:
    case SCENE_CUSTOM_TOWN:
        return TownScene::mediator != nullptr && TownScene::mediator->IsMessageOn();
    default:
        return false;
    }
}

// The search again at the z-order the popup already has.
void ReopenSearch(pf::SceneNode* scene)
{
    // The popup has to be a child of the scene already; without it there is no z-order to reuse
    // and nothing happens.
    if (pf::SceneNode* popup = scene->getChildByTag(kSearchPopupTag))
        FMatchMgr::getInstance()->OpenSearchPopup(scene, popup->getLocalZOrder());
}

// Last step of the sequence built in RecvMatchStart. The ending server is tested first, so no new
// match is set up on it: the notice's confirm callback is called directly, without a press by the
// player, and the lobby scene, if there is one, is told as well.
void StartPlay(GameScene* scene, std::uint8_t nextMode)
{
    if (Cloud::NetData::GetIsEndServer())
    {
        Cloud::NetData::SetMessageMode(kMessageModeLeave);
        scene->menuNoticeConfirmCallback(nullptr, GameScene::TouchEventType::Ended);
        if (LobbyScene* title = Common::PeekLobbyScene())
            title->EndServer(false);
        return;
    }
    if (nextMode != GAME_MODE_BOMB)
    {
        scene->ResetGame();
        return;
    }
    scene->BombModeResetGame(true);
    // A bomb panel left from an earlier match is reused. It is looked up again afterwards because
    // creation may not have produced one.
    if (scene->GetUIBombMode() == nullptr)
        scene->CreateBombModeUI();
    if (UIBombMode* bomb = scene->GetUIBombMode())
        bomb->Show(true);
}
} // namespace

// The order is part of the protocol: ChangeMapInfo sends a position and ApplyChoice receives one,
// so moving an entry changes what the number means. Position 7, for example, holds 14 * 256 + 11 =
// 3595, which is map 14 with mode 11.
const std::array<std::uint32_t, FMatchMgr::kChoiceCount> FMatchMgr::kChoiceTable = {
    29u << 8 | 1, 0u << 8 | 0,   17u << 8 | 0,  13u << 8 | 1, 4u << 8 | 1,  1u << 8 | 1,
    2u << 8 | 2,  14u << 8 | 11, 3u << 8 | 3,   5u << 8 | 4,  4u << 8 | 4,  5u << 8 | 5,
    1u << 8 | 5,  11u << 8 | 9,  19u << 8 | 1,  20u << 8 | 2, 21u << 8 | 3, 22u << 8 | 15,
    23u << 8 | 1, 24u << 8 | 3,  25u << 8 | 16, 26u << 8 | 1, 27u << 8 | 3, 28u << 8 | 2,
};

FMatchMgr* FMatchMgr::s_inst = nullptr;

FMatchMgr* FMatchMgr::getInstance()
{
    if (!s_inst)
        s_inst = new FMatchMgr();
    return s_inst;
}

// Clearing the pointer lets a later getInstance build a fresh manager, with map, mode and locks
// back at zero, rather than return a deleted one.
FMatchMgr::~FMatchMgr()
{
    if (s_inst == this)
        s_inst = nullptr;
}

// Looks for the packed pair and sends its position; a pair that is not listed changes nothing and
// sends nothing. Map 17 with mode 0 gives key 4352, found at position 2, so 2 is sent. The room
// window is not redrawn here.
void FMatchMgr::ChangeMapInfo(std::uint8_t map, std::uint8_t mode)
{
    const std::uint32_t key = static_cast<std::uint32_t>(map) << 8 | mode;
    for (int i = 0; i < kChoiceCount; ++i)
    {
        if (kChoiceTable[i] != key)
            continue;
        m_btMap = map;
        m_btMode = mode;
        SystemPacketSend::FMatchChangeMap(static_cast<unsigned char>(i));
        return;
    }
}

bool FMatchMgr::ApplyChoice(std::uint8_t index)
{
    // The index comes from a packet, so it is checked before it reaches the table; 24 is the first
    // value refused.
    if (index >= kChoiceCount)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                "room choice " + std::to_string(index) + " has no entry; map and mode kept");
        return false;
    }
    m_btMap = static_cast<std::uint8_t>(kChoiceTable[index] >> 8);
    m_btMode = static_cast<std::uint8_t>(kChoiceTable[index] & 0xff);
    return true;
}

// True means only that a battle scene exists: an absent or hidden room window is skipped without
// changing the result.
bool FMatchMgr::InitFMatchInfo()
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return false;
    if (UIFriendModeRoom* room = DisplayedRoom(scene))
    {
        room->InitInfo();
        room->InitSlot();
    }
    return true;
}

// Reads the stored mode and map, so a caller has to store a new choice before calling this.
bool FMatchMgr::UpdateFMatchInfo()
{
    UIFriendModeRoom* room = DisplayedRoom(Cloud::MapData::GetGameScene());
    if (room == nullptr)
        return false;
    room->ChangeMode(m_btMode, 0);
    room->ChangeMap(m_btMap, 0);
    return true;
}

bool FMatchMgr::CloseFriendMatchUI()
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return false;
    // These buttons are only made invisible and stay children of the scene. Any of the lookups in
    // this method may find nothing, which does not count as a failure.
    for (int tag : {kTagMessageBoxButton, kTagRoomButtonA, kTagRoomButtonB})
        if (pf::SceneNode* child = scene->getChildByTag(tag))
            child->setVisible(false);
    if (pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer())
        if (pf::SceneNode* button = chat->getChildByTag(kTagChatButton))
            button->setVisible(false);
    for (int tag : {kTagRespawnSelect, InvitePopupUI::kRegistTag})
        if (auto* popup = dynamic_cast<CommonUI*>(scene->getChildByTag(tag)))
            if (popup->isOpenedFlag())
                popup->closeUISelf(scene);
    if (UIFriendModeRoom* room = DisplayedRoom(scene))
        room->Hide();
    if (auto* search = dynamic_cast<UIPopupPhoneSearch*>(scene->getChildByTag(kSearchPopupTag)))
        if (search->IsDisplayed())
            search->Hide();
    return true;
}

// True means that the opcode belongs to this manager, not that the packet was complete: a 194 or
// 195 that ends early still counts as handled.
bool FMatchMgr::onRecvPacket(int, const char* data, int length, std::uint8_t opcode, int position)
{
    if (opcode == kOpRoomInfo)
    {
        RecvRoomInfo(data, length, position);
        return true;
    }
    if (opcode == kOpMatchStart)
    {
        RecvMatchStart(data, length, position);
        return true;
    }
    return false;
}

void FMatchMgr::RecvRoomInfo(const char* data, int length, int position)
{
    std::uint8_t sub = 0;
    // GetDataFromPacket returns true when a field cannot be read, so each of these tests stops the
    // handling there.
    if (GetDataFromPacket(sub, data, position, length))
        return;
    GameScene* scene = Cloud::MapData::GetGameScene();
    switch (sub)
    {
    case kSubJoined:
    {
        std::uint8_t index = 0;
        std::uint16_t locks = 0;
        if (GetDataFromPacket(index, data, position, length))
            return;
        // An index outside the table keeps the old map and mode, yet the locks are still read and
        // the window is still refreshed.
        ApplyChoice(index);
        if (GetDataFromPacket(locks, data, position, length))
            return;
        m_usLockBits = locks;
        InitFMatchInfo();
        UpdateFMatchInfo();
        if (LobbyScene* title = Common::PeekLobbyScene())
            title->CloseLoadingPopup();
        return;
    }
    case kSubChoice:
    {
        std::uint8_t index = 0;
        if (GetDataFromPacket(index, data, position, length))
            return;
        if (ApplyChoice(index))
            UpdateFMatchInfo();
        return;
    }
    case kSubLocks:
    {
        std::uint16_t locks = 0;
        if (GetDataFromPacket(locks, data, position, length))
            return;
        // Stored even when no window is displayed, so IsSlotLocked answers from the newest bits. A
        // value of 5 has bits 0 and 2 set and locks slots 0 and 2.
        m_usLockBits = locks;
        if (UIFriendModeRoom* room = DisplayedRoom(scene))
            room->UpdateUser();
        return;
    }
    case kSubNotReady:
        if (DisplayedRoom(scene) != nullptr)
            OpenRoomAlert(scene, {}, kPictureNotReady);
        return;
    case kSubBrokenA:
    case kSubBrokenB:
        if (scene == nullptr)
            return;
        Cloud::NetData::SetMessageMode(kMessageModeRoomBroken);
        OpenRoomAlert(
            scene,
            [](pf::RefCounted* sender)
            {
                // The battle scene is looked up again when the button is pressed, because the one
                // that showed the alert may be gone by then.
                if (GameScene* game = Cloud::MapData::GetGameScene())
                    game->FMatchBreakRoom(sender);
            },
            kPictureBroken);
        return;
    default:
        if (IsFailure(sub))
            ShowRoomAlert(sub);
        return;
    }
}

// A battle scene takes precedence over the town, and if its room window is not displayed the code
// is dropped without an alert. In battle, 251 shows the full picture and its button reopens the
// search, while 243 shows the same picture with no action.
void FMatchMgr::ShowRoomAlert(std::uint8_t sub)
{
    const bool reopen = ReopensSearch(sub);
    if (GameScene* scene = Cloud::MapData::GetGameScene())
    {
        if (DisplayedRoom(scene) == nullptr)
            return;
        AlertPopupUI::Callback ok;
        if (reopen)
            ok = [](pf::RefCounted*)
            {
                if (GameScene* game = Cloud::MapData::GetGameScene())
                    ReopenSearch(game);
            };
        OpenRoomAlert(scene, ok, FailurePicture(sub));
        return;
    }
    TownScene* town = TownScene::mediator != nullptr ? Cloud::MapData::GetTownScene() : nullptr;
    if (town == nullptr)
        return;
    // Takes down the loading popup that the search callback put up in the town before it sent the
    // join request.
    town->CloseLoadingPopup();
    AlertPopupUI::Callback ok;
    // This is tested when the failure arrives, not when the button is pressed; with the mode
    // selection not displayed, the alert gets no action.
    if (reopen && TownScene::mediator->IsDisplayed(UITag::Town::UIPopupSelectGameMode))
        ok = [](pf::RefCounted*)
        {
            if (TownScene* scene = Cloud::MapData::GetTownScene())
                ReopenSearch(scene);
        };
    OpenRoomAlert(town, ok, FailurePicture(sub));
}

// Fields are stored as they are read: state, map, mode, and for kill-the-devil seven pairs of type
// and point, 14 bytes more. A packet that ends early returns before the room's interface is
// touched.
void FMatchMgr::RecvMatchStart(const char* data, int length, int position)
{
    std::uint8_t state = 0, nextMap = 0, nextMode = 0;
    if (GetDataFromPacket(state, data, position, length))
        return;
    Cloud::GameData::SetGameState(state);
    if (GetDataFromPacket(nextMap, data, position, length))
        return;
    Cloud::MapData::SetNextMapType(nextMap);
    if (GetDataFromPacket(nextMode, data, position, length))
        return;
    Cloud::MapData::SetNextMode(nextMode);
    if (nextMode == GAME_MODE_KILL_THE_DEVIL)
    {
        for (int i = 0; i < kKillDevilPairs; ++i)
        {
            std::uint8_t type = 0, point = 0;
            if (GetDataFromPacket(type, data, position, length) ||
                GetDataFromPacket(point, data, position, length))
                return;
            Mode::Mgr::GetKillDevil()->ReceiveTargetTypeAndPoint(static_cast<unsigned char>(i), type, point);
        }
    }
    CloseFriendMatchUI();
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return;
    g_EntityObjectManager.DestroyAllEntityObject();
    UI::CountdownFMatchStart::Create(*scene);
    // A clan match starts its play from the clan server's own messages.
    if (Cloud::GameData::GetIsPlayingGuildMatch())
        return;
    // The loading screen comes 4.5 seconds after the message and StartPlay half a second later, 5
    // seconds in total. nextMode is captured by value because this function has long returned by
    // then.
    scene->runAction(pf::Sequence::create(
        {pf::Delay::create(kCountdownWait), pf::Call::create([scene] { scene->ShowMapLoadingScreen(); }),
         pf::Delay::create(kLoadingWait),
         pf::Call::create([scene, nextMode] { StartPlay(scene, nextMode); })}));
}

// The popup is not created here; it must already be a child of the scene under the search tag.
// Mode and callback are set before Show, so it appears ready for a friend-room number.
void FMatchMgr::OpenSearchPopup(pf::SceneNode* scene, int zOrder)
{
    if (!scene || SearchBlocked(scene))
        return;
    auto* popup = dynamic_cast<UIPopupPhoneSearch*>(scene->getChildByTag(kSearchPopupTag));
    if (!popup)
        return;
    popup->SetMode(UIPopupPhoneSearch::MODE_FRIEND_ROOM);
    popup->SetSearchCallback(
        [](pf::SceneNode*, std::uint32_t room)
        {
            // Only a join from outside a battle puts up the town's loading popup; from a battle
            // the request goes out without one.
            if (Cloud::MapData::GetGameScene() == nullptr)
                if (TownScene* town = Cloud::MapData::GetTownScene())
                    town->ShowLoadingPopup();
            SystemPacketSend::JoinMatch(Cloud::GUIData::GetSelectedCharacterIndex(), kStageFriendMatch, room,
                                        false);
        });
    popup->setLocalZOrder(zOrder);
    popup->Show(true);
}
