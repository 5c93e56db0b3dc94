/*
 * Runs the room window of a friend match: it draws the players, modes and maps, and turns the
 * master's taps into packets. FMatchMgr's choice table feeds both choices, first the modes on
 * offer and then the maps of the chosen mode, so a mode change always rebuilds the map list and
 * starts at its first map. Slot taps only send requests; the rows themselves are redrawn by
 * UpdateUser from the user list and the lock bits. The master flag taken in Refresh steers the
 * arrows, the page dots and the slot buttons.
 */
#include "UI/Social/UIFriendModeRoom.h"

#include "App/CommonFunc.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Social/FMatchMgr.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/PageIconWidget.h"
#include "UI/Foundation/WidgetTouch.h"
#include "UI/Help/FriendModeHelpPopupUI.h"
#include "UI/Social/PlayerSlotUI.h"
#include "UtilFunction/GameTypes.h"

#include "pf/Device.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <algorithm>

using WidgetTouch::OnTouchEnded;

namespace
{
constexpr const char* kLogTag = "UIFriendModeRoom";
constexpr int kSearchZOrder = 1000;
constexpr int kLocalZOrder = 700;
// The btUserType value that makes UpdateUser draw a row as a bot.
constexpr std::uint8_t kBotKind = 2;
constexpr float kSlotScale = 0.9f;

void PlayButton()
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
}

void SetVisible(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

unsigned int MyUserSeq()
{
    return Common::GetMyClientData()->uUserSeq;
}

// A record's room slot; a slot past the ten is refused with a line, so it fills no row and joins no team.
bool RoomSlotOf(const UserInfor& user, int& slot)
{
    slot = user.btOrder;
    if (slot < UIFriendModeRoom::kSlotCount)
        return true;
    pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                            "user " + std::to_string(user.uUserSeq) + " has room slot " +
                                std::to_string(slot) + "; left out of the room");
    return false;
}
} // namespace

bool UIFriendModeRoom::Initialize()
{
    // A second call stops here, because running on would add the map pictures, page dots and slot
    // rows again.
    if (m_bInitialized)
        return false;

    OnTouchEnded(Get<pf::Button>("DetailButton"),
                 [this] { OnOffDetailPopup(!GetIsDetailPopupOpen(), false); });
    pf::SceneNode* detailIcon = Get<pf::SceneNode>("DetailIcon");
    if (detailIcon != nullptr)
        detailIcon->setRotation(270.0f);
    m_vecMaps.reserve(kMapCount);

    if (pf::Button* help = GetIfAny<pf::Button>("HelpButton"))
        help->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                    { OnHelpButton(sender, type); });
    m_pBackButton = Get<pf::Button>("BackButton");
    OnTouchEnded(m_pBackButton, [this] { OnOffDetailPopup(false, false); });
    OnTouchEnded(Get<pf::Button>("SearchButton"),
                 []
                 {
                     PlayButton();
                     if (GameScene* scene = Cloud::MapData::GetGameScene())
                         FMatchMgr::getInstance()->OpenSearchPopup(scene, kSearchZOrder);
                 });

    m_pDetailLayer = Get<pf::SceneNode>("BackLayer");
    // This has to run before the ChangeMode call at the end, which accepts only modes flagged
    // here.
    LoadMode();

    pf::SceneNode* mapLayer = Get<pf::SceneNode>("MapLayer");
    if (mapLayer != nullptr)
    {
        for (int map = 0; map < kMapCount; ++map)
        {
            const UtilMap::MapRectInfo info = UtilMap::GetMapRectInfo(static_cast<unsigned char>(map));
            // A map without a picture is skipped, which leaves a gap in the child tags. ChangeMap
            // copes with it, since SetVisible ignores a null child.
            if (info.atlas.empty())
                continue;
            pf::ImageNode* picture = pf::ImageNode::create(info.atlas, info.rect);
            if (picture == nullptr)
                continue;
            picture->setContentSize(mapLayer->getContentSize());
            picture->setAnchorPoint(pf::Float2{0.0f, 0.0f});
            // The tag is the map number itself, not a running count, because ChangeMap finds the
            // picture by it.
            picture->setTag(map);
            picture->setVisible(false);
            mapLayer->addChild(picture);
        }
    }

    PageIconWidget::CustomInfor dots;
    dots.strInactiveImage = "button_bg_w_a8.pvr.ccz";
    dots.strActiveImage = "button_bg_b_a8.pvr.ccz";
    dots.fIconScale = 0.5f;
    dots.fSpacing = 3.0f;
    m_pPageIcon = PageIconWidget::Create(&dots);
    if (m_pPageIcon != nullptr && m_pDetailLayer != nullptr)
    {
        m_pPageIcon->setAnchorPoint(pf::Float2{0.5f, 1.0f});
        if (mapLayer != nullptr && mapLayer->getParent() != nullptr)
        {
            const pf::Extent2 size = mapLayer->getContentSize();
            // The dots belong to the detail layer but are placed by the map layer, so the middle
            // of the map's bottom edge goes through world space into the detail layer's own
            // coordinates. The dots then hang 5 units below it by their top edge.
            const pf::Float2 bottom = mapLayer->convertToWorldSpace(pf::Float2{size.width * 0.5f, 0.0f});
            const pf::Float2 local = m_pDetailLayer->convertToNodeSpace(bottom);
            m_pPageIcon->setPosition(local.x, local.y - 5.0f);
        }
        m_pDetailLayer->addChild(m_pPageIcon);
    }

    OnTouchEnded(Get<pf::Button>("PrevMap"), [this] { changeMapCallback(-1); });
    OnTouchEnded(Get<pf::Button>("NextMap"), [this] { changeMapCallback(1); });
    OnTouchEnded(Get<pf::Button>("PrevMode"), [this] { changeModeCallback(-1); });
    OnTouchEnded(Get<pf::Button>("NextMode"), [this] { changeModeCallback(1); });
    for (const char* icon : {"PrevMapIcon", "PrevModeIcon"})
        if (pf::SceneNode* node = Get<pf::SceneNode>(icon))
            node->setRotation(180.0f);
    OnTouchEnded(Get<pf::Button>("StartButton"), [this] { onStartButton(); });
    OnTouchEnded(Get<pf::Button>("InviteButton"), [this] { onInviteButton(); });

    const char* teamIcons[2] = {"SarnIcon", "TormoIcon"};
    for (int team = 0; team < 2; ++team)
    {
        pf::SceneNode* icon = Get<pf::SceneNode>(teamIcons[team]);
        for (int k = 1; k <= 5; ++k)
        {
            PlayerSlotUI* slot = PlayerSlotUI::create();
            if (slot == nullptr)
                continue;
            // Team 0 gets the even slots and team 1 the odd ones: k = 1 gives 0 and 1, k = 5 gives
            // 8 and 9. The tag is also the room slot number sent in the packets, and
            // CheckStartEnable reads the team back as slot % 2, so the three must change together.
            const int tag = (k - 1) * 2 + team;
            slot->setTag(tag);
            slot->setAnchorPoint(pf::Float2{0.5f, 0.5f});
            slot->setScale(kSlotScale);
            if (icon != nullptr && m_pDetailLayer != nullptr)
            {
                const pf::Extent2 size = icon->getContentSize();
                const pf::Float2 centre = m_pDetailLayer->convertToNodeSpace(
                    icon->convertToWorldSpace(pf::Float2{size.width * 0.5f, size.height * 0.5f}));
                // Rows hang below the team icon at a pitch of 43: the first lies 38 under its
                // centre (5 - 43), the fifth 210 (5 - 215).
                slot->setPosition(centre.x, centre.y + 5.0f - 43.0f * static_cast<float>(k));
            }
            slot->AddSlotEventListener([this](pf::SceneNode* s, pf::Widget::TouchEventType t)
                                       { onSlotAction(s, t); });
            slot->AddButtonEventListener([this](pf::SceneNode* s, pf::Widget::TouchEventType t)
                                         { onButtonAction(s, t); });
            slot->AddSwitchEventListener([this](pf::SceneNode* s, pf::Widget::TouchEventType t)
                                         { onSwitchAction(s, t); });
            slot->ClearSlot();
            m_pSlots[tag] = slot;
            if (m_pDetailLayer != nullptr)
                m_pDetailLayer->addChild(slot);
            else
                addChild(slot);
        }
    }

    ChangeMap(m_iCurrentMap, 0);
    // With step 0 nothing is searched: the current mode is taken if it is offered and refused
    // otherwise. When taken, it also fills the map list and shows the first map.
    ChangeMode(m_iCurrentMode, 0);
    setLocalZOrder(kLocalZOrder);
    m_bInitialized = true;
    return true;
}

void UIFriendModeRoom::Refresh()
{
    InitInfo();
    // The flag is set before InitSlot hands it to the rows. It stays as it is until the next
    // Refresh.
    m_bMaster = MyUserSeq() == Cloud::MapData::GetVillageMasterUserIndex();
    for (const char* name : {"NextMode", "PrevMode", "StartButton"})
        SetVisible(GetIfAny<pf::SceneNode>(name), m_bMaster);
    // The map arrows are only hidden here, never shown, because for a master LoadMapByMode shows
    // them just when the mode has more than one map.
    if (!m_bMaster)
        for (const char* name : {"NextMap", "PrevMap"})
            SetVisible(GetIfAny<pf::SceneNode>(name), false);
    FMatchMgr::getInstance()->UpdateFMatchInfo();
    InitSlot();
    UpdateUser();
}

void UIFriendModeRoom::Show(bool refresh)
{
    // Without a battle scene the call does nothing, so the window stays as it was.
    if (Cloud::MapData::GetGameScene() == nullptr)
        return;
    IUserInterface::Show(refresh);
}

void UIFriendModeRoom::Hide()
{
    // The help explains this room and closes with it, whatever hides the room (the master's start
    // among them): it gives back the controls it lifted, its dim layer and the touches of the battle.
    if (GameScene* scene = Cloud::MapData::GetGameScene())
        if (auto* help =
                dynamic_cast<FriendModeHelpPopupUI*>(scene->getChildByTag(FriendModeHelpPopupUI::kRegistTag));
            help != nullptr && help->isOpenedFlag())
            help->closeUISelf(help->getScene() != nullptr ? help->getScene() : scene);
    // Closing the layer makes GetIsDetailPopupOpen return false, so the hidden room no longer
    // counts as open for those who ask.
    OnOffDetailPopup(false, false);
    IUserInterface::Hide();
}

void UIFriendModeRoom::InitInfo()
{
    pf::Label* label = GetIfAny<pf::Label>("PhoneLabel");
    if (label == nullptr)
        return;
    char phone[16] = {};
    Common::SetPhone(phone, Cloud::MapData::GetVillageMasterUserIndex());
    label->setString(phone);
}

void UIFriendModeRoom::InitSlot()
{
    for (PlayerSlotUI* slot : m_pSlots)
        if (slot != nullptr)
            slot->SetMasterMode(m_bMaster);
}

PlayerSlotUI* UIFriendModeRoom::GetSlot(int slot) const
{
    // Checking the range here lets callers pass kNoKickTarget (-1) and get null instead of reading
    // before the array.
    return slot >= 0 && slot < kSlotCount ? m_pSlots[slot] : nullptr;
}

// Works in two passes: users fill their rows and mark them as taken, then each row left over is
// shown as locked or empty. A slot that holds a user therefore shows that user even if its lock
// bit is set.
bool UIFriendModeRoom::UpdateUser()
{
    // Counted before the scene check, so calls that return false are included.
    ++m_nUserRefreshes;
    if (Cloud::MapData::GetGameScene() == nullptr)
        return false;
    std::array<bool, kSlotCount> taken{};
    const unsigned int master = Cloud::MapData::GetVillageMasterUserIndex();
    const unsigned int me = MyUserSeq();
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& user)
            {
                int s = 0;
                if (!RoomSlotOf(user, s))
                    return;
                taken[s] = true;
                PlayerSlotUI* slot = m_pSlots[s];
                if (slot == nullptr)
                    return;
                if (user.btUserType == kBotKind)
                {
                    // A bot's row is finished here; the name, master mark and clan below are for
                    // players.
                    slot->SetSlotByBot();
                    return;
                }
                slot->SetSlotByPlayer(user.szNickname, user.btMedal, user.uUserSeq == master,
                                      user.uUserSeq == me);
                if (user.uGuildNo != 0)
                    slot->SetClanInfo(user.szGuildName, user.uGuildNo, user.btGuildMarkVersion);
                else
                    slot->ClearClanInfo();
            });
    const FMatchMgr* manager = FMatchMgr::getInstance();
    for (int i = 0; i < kSlotCount; ++i)
    {
        if (taken[i] || m_pSlots[i] == nullptr)
            continue;
        if (manager->IsSlotLocked(i))
            m_pSlots[i]->LockSlot();
        else
            m_pSlots[i]->ClearSlot();
    }
    // The start button depends on the same user list, so it is checked again after each refill.
    CheckStartEnable();
    return true;
}

// Collects the modes that occur in the choice table. The low byte of an entry is the mode and the
// bits above it are the map: 0x0503 means mode 3 on map 5. Repeated modes just set the flag again,
// and a mode of 17 or more is dropped because it would write past the array.
void UIFriendModeRoom::LoadMode()
{
    m_bModeAvailable.fill(false);
    for (std::uint32_t entry : FMatchMgr::kChoiceTable)
    {
        const unsigned mode = entry & 0xffu;
        if (mode < static_cast<unsigned>(kModeCount))
            m_bModeAvailable[mode] = true;
    }
}

// Each pass wraps the number into 0..16 and moves by one step if that mode is not offered; once an
// offered mode is reached, the remaining passes leave it alone. Mode 17 with step 1 wraps to 0 and
// goes on to 1 if 0 is missing, while -1 with step -1 wraps to 16 and goes on to 15. Seventeen
// passes are enough to try every mode once.
bool UIFriendModeRoom::ChangeMode(int mode, int step)
{
    for (int i = 0; i < kModeCount; ++i)
    {
        if (mode > kModeCount - 1)
        {
            mode -= kModeCount;
            if (!IsModeAvailable(mode))
                mode += step;
        }
        else
        {
            if (mode < 0)
                mode += kModeCount;
            if (!IsModeAvailable(mode))
                mode += step;
        }
    }
    // Nothing has been changed up to this point, so a refused mode leaves the label, the current
    // mode and the map list as they were.
    if (!IsModeAvailable(mode))
        return false;
    if (pf::Label* label = GetIfAny<pf::Label>("ModeLabel"))
    {
        std::string name = Mode::Mgr::GetGameModeString(static_cast<unsigned char>(mode));
        // Line breaks in the mode's name are removed so that the label gets it as one line.
        name.erase(std::remove(name.begin(), name.end(), '\n'), name.end());
        label->setString(name);
    }
    // The mode must be stored before LoadMapByMode, which filters the table by it and may send it
    // to the room together with the first map.
    m_iCurrentMode = mode;
    LoadMapByMode();
    CheckStartEnable();
    // Free for all has no sides, so both team icons disappear while the ten rows stay in place.
    const bool teams = mode != GAME_MODE_FREE_FOR_ALL;
    SetVisible(GetIfAny<pf::SceneNode>("SarnIcon"), teams);
    SetVisible(GetIfAny<pf::SceneNode>("TormoIcon"), teams);
    return true;
}

// Rebuilds the map list for the current mode in the order of the table, then moves to its first
// map. When the table has no map for the mode, the current map stays 0 and the picture is not
// touched.
void UIFriendModeRoom::LoadMapByMode()
{
    m_iCurrentMap = 0;
    m_vecMaps.clear();
    m_bMapFlags.fill(false);
    for (std::uint32_t entry : FMatchMgr::kChoiceTable)
    {
        const int map = static_cast<int>(entry >> 8);
        const int mode = static_cast<int>(entry & 0xffu);
        if (mode != m_iCurrentMode || map >= kMapCount)
            continue;
        // The flag keeps a map from entering the list twice when the table repeats a pair; a
        // duplicate would add a page and confuse the position search in ChangeMap.
        if (!m_bMapFlags[map])
            m_vecMaps.push_back(map);
        m_bMapFlags[map] = true;
    }
    // Paging is for a master with a real choice. Otherwise the dots get a count of 0 and an active
    // page of -1, and both arrows are hidden.
    const bool pages = m_vecMaps.size() > 1 && m_bMaster;
    if (m_pPageIcon != nullptr)
    {
        m_pPageIcon->SetUsePageCount(pages ? static_cast<unsigned char>(m_vecMaps.size()) : 0);
        m_pPageIcon->SetActivePageIdx(pages ? 0 : -1);
    }
    SetVisible(GetIfAny<pf::SceneNode>("NextMap"), pages);
    SetVisible(GetIfAny<pf::SceneNode>("PrevMap"), pages);
    if (!m_vecMaps.empty())
        ChangeMap(m_vecMaps.front(), 0);
}

bool UIFriendModeRoom::ChangeMap(int map, int step)
{
    const auto found = std::find(m_vecMaps.rbegin(), m_vecMaps.rend(), map);
    if (found == m_vecMaps.rend())
        return false;
    const int count = static_cast<int>(m_vecMaps.size());
    // The search runs backwards, so the distance to rend is the position plus one. In the list 3,
    // 7, 12, map 7 has distance 2 and position 1; step 1 then leads to 12. From 12 the position
    // becomes 3 and wraps to 0, from map 3 with step -1 it wraps to 2.
    int j = static_cast<int>(std::distance(found, m_vecMaps.rend())) - 1 + step;
    if (j < 0)
        j = count - 1;
    else if (j >= count)
        j = 0;
    if (pf::SceneNode* mapLayer = GetIfAny<pf::SceneNode>("MapLayer"))
    {
        // Every picture is hidden first, not just the last one shown, because the previous map may
        // belong to another mode's list.
        for (int tag = 0; tag < kMapCount; ++tag)
            SetVisible(mapLayer->getChildByTag(tag), false);
        SetVisible(mapLayer->getChildByTag(m_vecMaps[j]), true);
    }
    if (m_pPageIcon != nullptr && m_pPageIcon->GetUsePageCount() > 0)
        m_pPageIcon->SetActivePageIdx(j);
    m_iCurrentMap = m_vecMaps[j];
    // Only the two arrow callbacks raise this flag, so a map change made while the window sets
    // itself up is not sent. It is lowered before sending and thus covers a single change.
    if (m_bSendMap)
    {
        m_bSendMap = false;
        SendMap();
    }
    return true;
}

void UIFriendModeRoom::SendMap()
{
    // A guest's window changes maps too, but only the master may announce them. Both numbers fit a
    // byte: maps stay below 30 and modes below 17.
    if (m_bMaster)
        FMatchMgr::getInstance()->ChangeMapInfo(static_cast<std::uint8_t>(m_iCurrentMap),
                                                static_cast<std::uint8_t>(m_iCurrentMode));
}

// A free-for-all needs more than one user, any other mode at least one user on each side. Bots are
// in the same user list and therefore count like players.
void UIFriendModeRoom::CheckStartEnable()
{
    if (Cloud::MapData::GetGameScene() == nullptr)
        return;
    pf::Button* start = GetIfAny<pf::Button>("StartButton");
    if (start == nullptr)
        return;
    bool enable = false;
    if (UserInfoManager* users = Manager::User())
    {
        if (m_iCurrentMode == GAME_MODE_FREE_FOR_ALL)
        {
            enable = users->Size() > 1;
        }
        else
        {
            bool team[2] = {};
            users->ForEach(
                [&team](const UserInfor& user)
                {
                    int s = 0;
                    // Users in slots 0 and 4 are both even and leave the button off; slots 0 and 3
                    // cover both teams and turn it on.
                    if (RoomSlotOf(user, s))
                        team[s % 2] = true;
                });
            enable = team[0] && team[1];
        }
    }
    // onStartButton reads the enabled state again before sending, so this is more than the look of
    // the button.
    start->setEnabled(enable);
    start->setBright(enable);
}

bool UIFriendModeRoom::GetIsDetailPopupOpen() const
{
    return m_pDetailLayer != nullptr && m_pDetailLayer->isVisible();
}

void UIFriendModeRoom::OnOffDetailPopup(bool show, bool keepBackOff)
{
    if (pf::SceneNode* icon = GetIfAny<pf::SceneNode>("DetailIcon"))
        icon->setRotation(show ? 270.0f : 90.0f);
    SetVisible(m_pDetailLayer, show);
    // The back button takes touches only while the layer is open, and keepBackOff withholds them
    // even then.
    if (m_pBackButton != nullptr)
        m_pBackButton->setTouchEnabled(show && !keepBackOff);
}

void UIFriendModeRoom::OnHelpButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    PlayButton();
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return;
    auto* help =
        dynamic_cast<FriendModeHelpPopupUI*>(scene->getChildByTag(FriendModeHelpPopupUI::kRegistTag));
    // An overlay already on the scene under this tag is opened again; a new one is made only if
    // none is found there.
    if (help == nullptr)
        help = FriendModeHelpPopupUI::create();
    if (help != nullptr)
        help->openUISelf(scene, FriendModeHelpPopupUI::kRegistTag, FriendModeHelpPopupUI::kRegistZOrder);
}

pf::Float2 UIFriendModeRoom::GetBotIconPos() const
{
    // Slot 2 is the second row of the first team. If that row could not be created, the zero point
    // is returned.
    return m_pSlots[2] != nullptr ? m_pSlots[2]->GetBotButtonPos() : pf::Float2{};
}

pf::Float2 UIFriendModeRoom::GetLockIconPos() const
{
    return m_pSlots[2] != nullptr ? m_pSlots[2]->GetLockButtonPos() : pf::Float2{};
}

void UIFriendModeRoom::onSlotAction(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    auto* slot = dynamic_cast<PlayerSlotUI*>(sender);
    if (type != pf::Widget::TouchEventType::Ended || slot == nullptr)
        return;
    // Any player may ask to move, not just the master, but only into an empty row. The row is not
    // changed here; it follows when the user list changes.
    if (slot->GetStatus() == PlayerSlotUI::SLOT_EMPTY)
        SystemPacketSend::FMatchChangeSlot(static_cast<unsigned char>(slot->getTag()));
}

// The master's action button depends on what the row shows: an empty slot is locked, a player is
// put up for a kick, and a bot or a lock is cleared.
void UIFriendModeRoom::onButtonAction(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    auto* slot = dynamic_cast<PlayerSlotUI*>(sender);
    if (type != pf::Widget::TouchEventType::Ended || slot == nullptr || !m_bMaster)
        return;
    const auto number = static_cast<unsigned char>(slot->getTag());
    switch (slot->GetStatus())
    {
    case PlayerSlotUI::SLOT_EMPTY:
        SystemPacketSend::FMatchLockSlot(number);
        break;
    case PlayerSlotUI::SLOT_PLAYER:
        AskKick(number);
        break;
    case PlayerSlotUI::SLOT_BOT:
    case PlayerSlotUI::SLOT_LOCK:
        SystemPacketSend::FMatchClearSlot(number);
        break;
    default:
        break;
    }
}

// The bot switch works on rows without a player: an empty or locked slot gets a bot and a bot's
// slot is cleared. A player's row ignores it.
void UIFriendModeRoom::onSwitchAction(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    auto* slot = dynamic_cast<PlayerSlotUI*>(sender);
    if (type != pf::Widget::TouchEventType::Ended || slot == nullptr || !m_bMaster)
        return;
    const auto number = static_cast<unsigned char>(slot->getTag());
    switch (slot->GetStatus())
    {
    case PlayerSlotUI::SLOT_EMPTY:
    case PlayerSlotUI::SLOT_LOCK:
        SystemPacketSend::FMatchAddAiUserSlot(number);
        break;
    case PlayerSlotUI::SLOT_BOT:
        SystemPacketSend::FMatchClearSlot(number);
        break;
    default:
        break;
    }
}

void UIFriendModeRoom::AskKick(int slot)
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    UserInfoManager* users = Manager::User();
    if (scene == nullptr || users == nullptr)
        return;
    const UserInfor* target = nullptr;
    users->ForEachIf(
        [&](const UserInfor& user)
        {
            if (user.btOrder != slot)
                return true;
            target = &user;
            return false;
        });
    if (target == nullptr)
        return;
    // The slot number is kept rather than the record, since the record may be gone by the time the
    // question is answered.
    m_iKickTarget = slot;
    AlertPopupUI* popup = AlertPopupUI::OpenComfirmPopup(scene, target->szNickname,
                                                         [this](pf::RefCounted*) { OnKickConfirmed(); }, {});
    if (popup == nullptr)
        return;
    popup->SetHAlignment(1);
    popup->SetIconRect(pf::Rect2(190, 0, 40, 70));
    popup->SetAnimation(pf::Rect2(440, 730, 25, 25), 0);
}

void UIFriendModeRoom::OnKickConfirmed()
{
    // The player may have left while the question was open.
    if (PlayerSlotUI* slot = GetSlot(m_iKickTarget))
        if (slot->GetStatus() == PlayerSlotUI::SLOT_PLAYER)
            SystemPacketSend::FMatchKickUserSlot(static_cast<unsigned char>(m_iKickTarget));
    // Back to -1, which GetSlot turns into null, so a further confirmation without a new question
    // sends nothing.
    m_iKickTarget = kNoKickTarget;
}

void UIFriendModeRoom::onStartButton()
{
    pf::Button* start = GetIfAny<pf::Button>("StartButton");
    if (start == nullptr || !start->isEnabled())
        return;
    PlayButton();
    // The master is looked up afresh because m_bMaster only holds what was true at the last
    // Refresh.
    if (MyUserSeq() == Cloud::MapData::GetVillageMasterUserIndex())
        SystemPacketSend::FMatchStart();
}

void UIFriendModeRoom::onInviteButton()
{
    PlayButton();
    SystemPacketSend::UpdateFriendInformation(FRIEND_UI_FMATCH_INVITE);
}

void UIFriendModeRoom::changeModeCallback(int step)
{
    if (!m_bMaster)
        return;
    m_bSendMap = true;
    // The step is already added here, so the number may be -1 or 17; ChangeMode wraps it and uses
    // step only to pass over modes not on offer.
    ChangeMode(m_iCurrentMode + step, step);
}

void UIFriendModeRoom::changeMapCallback(int step)
{
    if (!m_bMaster)
        return;
    m_bSendMap = true;
    // Unlike with the mode, the current map goes in unchanged: ChangeMap steps by position in the
    // list and must find the map there first.
    ChangeMap(m_iCurrentMap, step);
}
