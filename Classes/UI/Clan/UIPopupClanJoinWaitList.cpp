/*
 * Lists the players waiting to join the clan and sends the manager's decisions to the server.
 * Refresh() empties the list and requests the records; each one passed to AddRecord() becomes a
 * row. Tapping a row stores it in m_pSelected, and the accept and refuse buttons send that row's
 * user number. The buttons don't remove rows themselves; that is done by
 * removeJoinWaitLayoutByUserSeq() or clearJoinWaitList(). Since m_pSelected points into the list
 * without owning the row, every removal has to clear it as well.
 */
#include "UI/Clan/UIPopupClanJoinWaitList.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanJoinWaitLayout.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilTime.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{
constexpr int kLangRefuseQuestion = 90051;

// Checks the registration before the lookup, so a name missing from the layout gives null and
// callers can skip that widget.
template <class T> T* Find(const IUserInterface& ui, const std::string& name)
{
    return ui.IsRegistered(name) ? ui.Get<T>(name) : nullptr;
}

const GuildRecord* CurrentClan()
{
    return GuildMgr::getInstance()->GetCurrentGuild();
}

std::uint32_t OwnClan()
{
    return Common::GetMyClientData()->stGuild.uGuildNo;
}
} // namespace

void UIPopupClanJoinWaitList::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanJoinWaitList::Initialize()
{
    if (m_bInitialized)
        return false;
    SetCapInsets();
    // Passes the button itself to the action, because the handlers need it for HoldButton().
    const auto bind = [this](const char* name, std::function<void(pf::Button*)> action)
    {
        auto* button = Find<pf::Button>(*this, name);
        if (!button)
            return;
        button->addTouchEventListener(
            [button, action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                if (type == pf::Widget::TouchEventType::Ended)
                    action(button);
            });
    };
    bind("CheckButton", [this](pf::Button* b) { onBlockOptionButton(b); });
    bind("CloseButton", [this](pf::Button*) { onCloseButton(); });
    bind("AcceptButton", [this](pf::Button* b) { onJoinOkButton(b); });
    bind("RefuseButton", [this](pf::Button* b) { onJoinCancelButton(b); });
    if (pf::ListView* list = List())
    {
        // Selection is handled when the touch on an item ends, not when it starts.
        list->addEventListener(
            [this](pf::SceneNode*, pf::ListView::EventType type)
            {
                if (type == pf::ListView::EventType::SelectedItemEnd)
                    OnClickJoinWaitListItem();
            });
        list->setScrollBarOpacity(0);
    }
    setLocalZOrder(930);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanJoinWaitList::SetCapInsets()
{
    if (auto* title = Find<pf::NineSliceImage>(*this, "TitleSprite"))
        UtilGUI::SetCapInsetCustom(title, pf::Rect2(63.0f, 63.0f, 5.0f, 5.0f), 1.0f, 1.0f);
    for (const char* name : {"AcceptButtonSprite", "RefuseButtonSprite"})
        if (auto* image = Find<pf::NineSliceImage>(*this, name))
        {
            UtilGUI::SetCapInsetCustom(image, pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f), 1.4f, 0.7f);
            UtilGUI::ReScaleChildRecursivly(image, 1.4f);
        }
}

pf::ListView* UIPopupClanJoinWaitList::List() const
{
    return Find<pf::ListView>(*this, "JoinWaitListView");
}

void UIPopupClanJoinWaitList::Refresh()
{
    // The clan being viewed can differ from the player's own. In that case nothing is cleared and
    // nothing is requested, so the rows stay as they were.
    const GuildRecord* current = CurrentClan();
    if (!current || current->uGuildNo != OwnClan())
        return;
    clearJoinWaitList();
    SystemPacketSend::ClanRequestJoinWaitingUserList(OwnClan());
}

void UIPopupClanJoinWaitList::AddRecord(GuildJoinWaitRecord&& record)
{
    // The row is built from the stored copy, which also stays readable through GetLastRecord()
    // until the next record replaces it.
    m_lastRecord = std::move(record);
    addToJoinWaitList(&m_lastRecord);
}

void UIPopupClanJoinWaitList::addToJoinWaitList(const GuildJoinWaitRecord* record)
{
    // No row is added while the clan blocks join requests, even if a record still arrives. The
    // same goes for a null record, no current clan or no list widget.
    const GuildRecord* current = CurrentClan();
    pf::ListView* list = List();
    if (!record || !current || current->bJoinBlocked || !list)
        return;
    UIClanJoinWaitLayout* row = UIClanJoinWaitLayout::create(list->getContentSize());
    if (!row)
        return;
    // The user number is the row's identity: lookup, accepting and refusing all go by it.
    row->m_uUserSeq = record->uUserSeq;
    row->SetCountrySprite(record->btCountry);
    row->SetGrade(record->uExp);
    row->SetName(record->strNickname);
    row->SetKDA(record->uKill, record->uDeath, record->uAssist);
    row->SetExp(record->uExp);
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    // The row receives an age rather than a point in time: a server time of 1000 and a request
    // time of 940 give 60.
    row->SetJoinReqTime(static_cast<long>(now - UtilTime::SystemTimeToTimeT(record->stRequestTime)));
    list->pushBackCustomItem(row);
    if (list->getItemCount() == 1)
    {
        // Points the list at its first row without choosing it for the player.
        m_bSettingIndex = true;
        list->setCurSelectedIndex(0);
        m_bSettingIndex = false;
    }
}

void UIPopupClanJoinWaitList::OnClickJoinWaitListItem()
{
    pf::ListView* list = List();
    // The flag is up while addToJoinWaitList() sets the first index, so a selection event raised
    // by that call leaves m_pSelected alone.
    if (m_bSettingIndex || !list)
        return;
    // The cast gives null for an item of another type, and the earlier selection then stays in
    // force.
    auto* row = dynamic_cast<UIClanJoinWaitLayout*>(list->getItem(list->getCurSelectedIndex()));
    if (!row)
        return;
    // The old row is unmarked before the new one is marked, so tapping the selected row again
    // leaves it marked.
    if (m_pSelected)
        m_pSelected->SetSelect(false);
    m_pSelected = row;
    m_pSelected->SetSelect(true);
}

// Walks the rows and compares user numbers, returning null if none matches. It is more than a
// lookup: the selection is dropped because the caller is expected to remove the row, so a caller
// that only wants to read a row would lose the player's choice.
UIClanJoinWaitLayout* UIPopupClanJoinWaitList::findJoinWaitUserLayout(std::uint32_t userSeq)
{
    pf::ListView* list = List();
    if (!list)
        return nullptr;
    for (pf::SceneNode* item : list->getItems())
    {
        auto* row = dynamic_cast<UIClanJoinWaitLayout*>(item);
        if (!row || row->m_uUserSeq != userSeq)
            continue;
        if (row == m_pSelected)
            m_pSelected = nullptr;
        return row;
    }
    return nullptr;
}

void UIPopupClanJoinWaitList::removeJoinWaitLayoutByUserSeq(std::uint32_t userSeq)
{
    // This call also clears m_pSelected if it is this row, which must happen before the row leaves
    // the list. An unknown user number changes nothing.
    UIClanJoinWaitLayout* row = findJoinWaitUserLayout(userSeq);
    pf::ListView* list = List();
    if (!row || !list)
        return;
    list->removeItem(list->getIndex(row));
    list->doLayout();
}

void UIPopupClanJoinWaitList::clearJoinWaitList()
{
    if (pf::ListView* list = List())
        list->removeAllItems();
    // The rows are gone by now, so a kept pointer would refer to a removed row.
    m_pSelected = nullptr;
    const GuildRecord* current = CurrentClan();
    // The check mark is brought in line with the clan record at the same time; without a current
    // clan it is hidden.
    ShowBlockCheck(current && current->bJoinBlocked);
}

void UIPopupClanJoinWaitList::updateBlockOptionIcon(const GuildRecord* record)
{
    ShowBlockCheck(record && record->bJoinBlocked);
}

void UIPopupClanJoinWaitList::ShowBlockCheck(bool blocked)
{
    if (auto* check = Find<pf::SceneNode>(*this, "CheckSprite"))
        check->setVisible(blocked);
}

int UIPopupClanJoinWaitList::getJoinWaitCount() const
{
    pf::ListView* list = List();
    return list ? static_cast<int>(list->getItemCount()) : 0;
}

void UIPopupClanJoinWaitList::HoldButton(pf::Button* button)
{
    if (!button)
        return;
    // Keeps the button disabled for a quarter of a second, which spaces out repeated requests.
    // Stopping the earlier actions matters: a previous timer would otherwise enable the button
    // before the new hold is over.
    button->setEnabled(false);
    button->stopAllActions();
    button->runAction(pf::Sequence::create(
        {pf::Delay::create(kButtonHoldSeconds), pf::Call::create([button] { button->setEnabled(true); })}));
}

void UIPopupClanJoinWaitList::onCloseButton()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}

void UIPopupClanJoinWaitList::onBlockOptionButton(pf::Button* sender)
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (!sender)
        return;
    // Asks for the opposite of the state in the clan record. The check mark is not touched here;
    // it follows the record through updateBlockOptionIcon() or clearJoinWaitList().
    if (const GuildRecord* current = CurrentClan())
        SystemPacketSend::ClanSetStateToDotNotJoin(!current->bJoinBlocked);
    HoldButton(sender);
}

void UIPopupClanJoinWaitList::onJoinOkButton(pf::Button* sender)
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (!sender || !m_pSelected)
        return;
    // The row stays in the list and stays selected after the request is sent.
    SystemPacketSend::ClanAcceptWaitingUserToJoin(OwnClan(), m_pSelected->m_uUserSeq);
    HoldButton(sender);
}

void UIPopupClanJoinWaitList::onJoinCancelButton(pf::Button* sender)
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    if (!sender || !m_pSelected || !TownScene::mediator)
        return;
    // The row refused is the one selected when the player confirms.
    TownScene::mediator->ShowAlertPopup(stAlert(
        UtilGUI::GetWarningSprite(), nullptr, ReferenceManager::Language.GetString(kLangRefuseQuestion), 1,
        [this, sender]
        {
            // Tested again because the list may have been cleared, or the row removed, while the
            // question was open. Nothing is sent then, and the button is not held.
            if (!m_pSelected)
                return;
            SystemPacketSend::ClanRejectWaitingUserToJoin(OwnClan(), m_pSelected->m_uUserSeq);
            HoldButton(sender);
        },
        "OK"));
}
