// The clan windows, told by the clan manager and the clan windows themselves.
#include "App/CommonFunc.h"
#include "Clan/GuildMgr.h"
#include "Common/AssertLog.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Clan/GuildMatchWaitUI.h"
#include "UI/Clan/UIClanInfo.h"
#include "UI/Clan/UIClanJoin_Renewal.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIClanMatchWait.h"
#include "UI/Clan/UIPopupClanInvite.h"
#include "UI/Clan/UIPopupClanJoinWaitList.h"
#include "UI/Clan/UIPopupClanMarkEdit.h"
#include "UI/Clan/UIPopupClanMatch.h"
#include "UI/Clan/UIPopupClanMemberEdit.h"
#include "UI/Clan/UIPopupClanMemberInfo.h"
#include "UI/Clan/UIPopupClanNameEdit.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventAlert.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/UIClanEquipShop.h"

#include "pf/Visual2D.h"

#include <string>

namespace
{
using Tag = UITag::Town;
// Turns clan events into calls on the town's clan windows. A case that carries values states the
// expected number to CheckCount, unpacks them by position with ReadAll into typed locals, and
// passes them to a window obtained from the mediator. The own clan's number comes from the client
// data and its records from GuildMgr, so cases that need a record or a member look it up first and
// skip the window call when it is absent. GuildMatchWaitUI is the exception among the windows: it
// is found as a child of the scene by its tag.
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_Clan.cpp",
                                      "Notify<ClanUIEvent>"};
constexpr int kLangClanClosed = 5;
constexpr int kLangClanJoined = 90041;
constexpr int kLangClanMainClosedAlert = 40;
constexpr int kMessageMode = 17;

// Read afresh on each call, so a change of clan takes effect with the next event. Zero is treated
// as having no clan: ClanRecordUpdated then turns to the join window instead of the main one.
unsigned int OwnClan()
{
    return Common::GetMyClientData()->stGuild.uGuildNo;
}

// The town message box that tells the player the clan windows closed.
void ClanClosedMessage(TownScene* scene)
{
    scene->SetMessageOn(ReferenceManager::Language.GetString(kLangClanClosed), kMessageMode, false, false,
                        true);
}

// A member of the own clan; null, after a line, without the record or the member.
const GuildMemberRecord* OwnClanMember(std::uint32_t userSeq, int line)
{
    GuildMgr* clans = GuildMgr::getInstance();
    // The result of the record lookup goes straight into the member lookup, so the one null test
    // below has to cover both a missing record and a missing member.
    const GuildMemberRecord* member =
        clans->findGuildMemberRecord(clans->findGuildRecord(OwnClan()), userSeq);
    // The line number comes from the caller, so the log points at the event case that asked and
    // not at this helper.
    if (!member)
        AssertLog::Line(kWhere.source, kWhere.function, line, "no such member of the own clan");
    return member;
}

// The badge of a joined clan: a still image the alert copies.
pf::ImageNode* JoinedClanIcon()
{
    pf::ImageNode* icon = pf::ImageNode::create("ui13_a8.pvr.ccz", pf::Rect2(802.0f, 566.0f, 220.0f, 194.0f));
    // The 220 by 194 cell is drawn at 0.3, which makes about 66 by 58. The caller passes the
    // result on untested, so a failed create reaches the alert as null.
    if (icon)
        icon->setScale(0.3f);
    return icon;
}

} // namespace

namespace UIEvent
{

template <>
void Notify<ClanUIEvent>(TownScene* scene, UIMediatorTown* mediator, ClanUIEvent event,
                         pf::VariantList&& values)
{
    using UIEventValues::CheckCount;
    using UIEventValues::ReadAll;
    // These helpers delay the lookup until a case calls them, so an event that does not concern a
    // window never asks the mediator for it. Each call is a new lookup; no window pointer is kept
    // from one event to the next.
    const auto main = [mediator]
    { return mediator->GetValidUI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal); };
    const auto info = [mediator] { return mediator->GetValidUI<UIClanInfo>(Tag::UIClanInfo); };
    const auto waitList = [mediator]
    { return mediator->GetValidUI<UIPopupClanJoinWaitList>(Tag::UIPopupClanJoinWaitList); };
    switch (event)
    {
    case ClanUIEvent::ShowClanAfterMatch:
        // Restores the screen from the bottom up: HUD, clan main window, own clan's info, match
        // popup, and the loading popup last.
        mediator->ShowHUD();
        main()->Show(true);
        mediator->ShowClanInfo(OwnClan(), std::string());
        mediator->Show(Tag::UIPopupClanMatch, true);
        scene->ShowLoadingPopup();
        break;
    case ClanUIEvent::ClanMainClosedWithAlert:
        UIEventAlert::Show(mediator, nullptr, nullptr, kLangClanMainClosedAlert);
        mediator->Hide(Tag::UIClanMain_Renewal);
        break;
    case ClanUIEvent::UpdateClanPanel:
    {
        // CheckCount does not gate the case, here or below: its outcome is not tested. Whether the
        // window is called depends on ReadAll, which must succeed before the locals hold anything
        // but their starting values.
        CheckCount(values, 1, kWhere, __LINE__);
        std::uint32_t clanNo = 0;
        if (ReadAll(values, kWhere, __LINE__, clanNo))
            main()->UpdateClanLayout(clanNo);
        break;
    }
    case ClanUIEvent::ShowJoinedClan:
        mediator->Hide(Tag::UIClanJoin_Renewal);
        mediator->Hide(Tag::UILobbyHUD);
        // The clan's data is requested only when GuildMgr holds no record of it, and the loading
        // popup goes up only together with that request. The main window is shown in both cases,
        // so it can be open before the record has arrived.
        if (!GuildMgr::getInstance()->findGuildRecord(OwnClan()))
        {
            scene->ShowLoadingPopup();
            SystemPacketSend::ClanRequestInformation(OwnClan());
        }
        main()->Show(true);
        UIEventAlert::Show(mediator, nullptr, JoinedClanIcon(), kLangClanJoined);
        break;
    // Both events close the window silently; the variants with an alert or a message are separate
    // cases.
    case ClanUIEvent::HideClanMain:
    case ClanUIEvent::ClanMainClosed:
        mediator->Hide(Tag::UIClanMain_Renewal);
        break;
    case ClanUIEvent::ClanMainClosedWithMessage:
        ClanClosedMessage(scene);
        mediator->Hide(Tag::UIClanMain_Renewal);
        break;
    case ClanUIEvent::ResetClanRank:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t sort = 0;
        // The sort value is read first, so the window is looked up only for a usable value, and a
        // hidden window keeps its ranking as it is.
        if (ReadAll(values, kWhere, __LINE__, sort) && main()->IsDisplayed())
            main()->ResetRank(sort);
        break;
    }
    case ClanUIEvent::CloseClanWindows:
    {
        // A CommonUI window stays in the scene, hidden, between uses. Finding the child is
        // therefore not enough, and the opened flag decides whether there is anything to close.
        if (auto* wait = dynamic_cast<GuildMatchWaitUI*>(scene->getChildByTag(GuildMatchWaitUI::kRegistTag));
            wait && wait->isOpenedFlag())
            wait->closeUISelf(scene);
        scene->CloseLoadingPopup();
        // This has to be taken before the Hide calls, since afterwards neither window would count
        // as displayed and the player would never get the message. The match popup is left out of
        // the test: closing it alone gives no message.
        const bool wasShown =
            mediator->IsDisplayed(Tag::UIClanInfo) || mediator->IsDisplayed(Tag::UIClanMain_Renewal);
        mediator->Hide(Tag::UIPopupClanMatch);
        mediator->Hide(Tag::UIClanInfo);
        mediator->Hide(Tag::UIClanMain_Renewal);
        if (wasShown)
            ClanClosedMessage(scene);
        break;
    }
    case ClanUIEvent::ClanMembersChanged:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        // The main window is refreshed before the value is read, so its count and list are updated
        // even when the clan number cannot be read.
        main()->UpdateMemberCount();
        main()->UpdateMemberList();
        // The member list popup asked for these members when it opened.
        std::uint32_t clanNo = 0;
        auto* list = mediator->GetValidUI<UIPopupClanMemberInfo>(Tag::UIPopupClanMemberInfo);
        // The popup is filled only while it is displayed and shows the clan the event names. With
        // clan 12 on show, an event for clan 15 leaves it alone; an event for 12 refills it,
        // provided GuildMgr has the record.
        if (ReadAll(values, kWhere, __LINE__, clanNo) && list->IsDisplayed() &&
            list->GetShownGuildNo() == clanNo)
            if (const GuildRecord* record = GuildMgr::getInstance()->findGuildRecord(clanNo))
                list->setGuildMemberUI(*record);
        break;
    }
    // Accepted without any effect on the windows.
    case ClanUIEvent::ClanJoinNotice:
    case ClanUIEvent::ClanInfoHidden:
        break;
    case ClanUIEvent::EditClanMember:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::uint32_t userSeq = 0;
        // Nothing follows the switch, so return here and break elsewhere end the event in the same
        // way.
        if (!ReadAll(values, kWhere, __LINE__, userSeq))
            return;
        auto* edit = mediator->GetValidUI<UIPopupClanMemberEdit>(Tag::UIPopupClanMemberEdit);
        // The target is set before Show, so the window already knows its member when it opens.
        edit->SetTargetUserSeq(userSeq);
        edit->Show(true);
        break;
    }
    case ClanUIEvent::ClanMatchTeamReady:
        // A ready team ends the pending request and makes the slots touchable again.
        // ClanMatchRequestPending sets the same pending flag from its value but leaves the slots
        // alone.
        main()->SetTeamRequestPending(false);
        main()->SetTeamSlotTouchable(true);
        break;
    // Only the number of values is checked; no window changes.
    case ClanUIEvent::ClanMatchQueueNotice:
        CheckCount(values, 1, kWhere, __LINE__);
        break;
    case ClanUIEvent::ClanWaitingCount:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::int32_t count = 0;
        if (ReadAll(values, kWhere, __LINE__, count))
            main()->SetWaitingClanCount(count);
        break;
    }
    case ClanUIEvent::UpdateClanMatchStartButton:
        main()->UpdateStartMatchingButton();
        break;
    case ClanUIEvent::ClanMatchRequestPending:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        bool pending = false;
        if (ReadAll(values, kWhere, __LINE__, pending))
            main()->SetTeamRequestPending(pending);
        break;
    }
    case ClanUIEvent::ClanMatchTeamState:
    {
        CheckCount(values, 2, kWhere, __LINE__);
        std::uint8_t team = 0;
        bool matching = false;
        // The team number comes first in the list, its matching flag second.
        if (ReadAll(values, kWhere, __LINE__, team, matching))
            main()->TeamMatchState(team, matching);
        break;
    }
    case ClanUIEvent::ClanMatchCancelledByEnemy:
        mediator->GetValidUI<UIPopupClanMatch>(Tag::UIPopupClanMatch)->showPopupCancledByEnemy();
        break;
    case ClanUIEvent::AskClanMatchWithoutReward:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t answer = 0;
        if (ReadAll(values, kWhere, __LINE__, answer))
            mediator->GetValidUI<UIPopupClanMatch>(Tag::UIPopupClanMatch)
                ->showPopupAskNoRewardGuildMatch(answer);
        break;
    }
    case ClanUIEvent::ClanJoinRequestCount:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t count = 0;
        if (ReadAll(values, kWhere, __LINE__, count))
            info()->SetJoinRequestCount(count);
        break;
    }
    case ClanUIEvent::ClanMatchStarted:
        main()->StartMatching();
        break;
    case ClanUIEvent::ClanMatchStopped:
        main()->StopMatching();
        break;
    case ClanUIEvent::ShakeClanMatchWait:
    {
        auto* wait = mediator->GetValidUI<UIClanMatchWait>(Tag::UIClanMatchWait);
        // A window that is not displayed is neither opened nor shaken.
        if (wait->IsDisplayed())
            wait->Shake();
        break;
    }
    case ClanUIEvent::ClanChatLine:
    {
        // The chat input adds true: a line typed here, to be sent; relayed lines carry two values.
        if (values.size() != 3)
            CheckCount(values, 2, kWhere, __LINE__);
        std::uint32_t userSeq = 0;
        std::string text;
        bool typedHere = false;
        // Reads the two values that both forms of the event share; without them no line is added
        // to the chat.
        if (!ReadAll(values, kWhere, __LINE__, userSeq, text))
            break;
        // With two values, 7 and "hi", the flag keeps its starting value and the window gets (7,
        // "hi", false). With true as a third value it gets (7, "hi", true).
        if (values.size() == 3)
            UIEventValues::Read(values, 2, typedHere);
        main()->UpdateChatting(userSeq, text, typedHere);
        break;
    }
    case ClanUIEvent::ClanInfoChanged:
        main()->UpdateMainClanInfoData();
        break;
    case ClanUIEvent::ClanNameNeedsMoney:
        mediator->GetValidUI<UIPopupClanNameEdit>(Tag::UIPopupClanNameEdit)->NeedMoreGuildMoney();
        break;
    case ClanUIEvent::ClanNameEditReady:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        bool pending = false;
        // The value is the pending flag itself and is not inverted: false is what releases the
        // window, true marks a request as still under way.
        if (ReadAll(values, kWhere, __LINE__, pending))
            mediator->GetValidUI<UIPopupClanNameEdit>(Tag::UIPopupClanNameEdit)->SetRequestPending(pending);
        break;
    }
    case ClanUIEvent::ClanMarkNeedsMoney:
        mediator->GetValidUI<UIPopupClanMarkEdit>(Tag::UIPopupClanMarkEdit)->NeedMoreGuildMoney();
        break;
    case ClanUIEvent::ClanMarkEditWait:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        bool waiting = false;
        if (ReadAll(values, kWhere, __LINE__, waiting))
            mediator->GetValidUI<UIPopupClanMarkEdit>(Tag::UIPopupClanMarkEdit)->SetWait(waiting);
        break;
    }
    case ClanUIEvent::ClanMarkPicked:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        bool changed = false;
        if (ReadAll(values, kWhere, __LINE__, changed))
            mediator->GetValidUI<UIPopupClanMarkEdit>(Tag::UIPopupClanMarkEdit)->SetChanged(changed);
        break;
    }
    case ClanUIEvent::ClanMarkUpdated:
    {
        CheckCount(values, 2, kWhere, __LINE__);
        std::uint32_t clanNo = 0;
        std::uint8_t version = 0;
        // The clan number goes along with the mark's version, so the info window can tell which
        // clan the new mark belongs to.
        if (ReadAll(values, kWhere, __LINE__, clanNo, version))
            info()->onUpdateGuildMark(clanNo, version);
        break;
    }
    case ClanUIEvent::ClanUpgradeSpent:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::int32_t amount = 0;
        if (ReadAll(values, kWhere, __LINE__, amount))
            info()->EffectAfterUpgrade(amount);
        break;
    }
    case ClanUIEvent::ClanDonationMade:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::int32_t amount = 0;
        if (ReadAll(values, kWhere, __LINE__, amount))
            info()->EffectAfterDonation(amount);
        break;
    }
    case ClanUIEvent::ClanIntroduceChanged:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::string text;
        if (ReadAll(values, kWhere, __LINE__, text))
            info()->SetIntroduceLabel(text);
        break;
    }
    case ClanUIEvent::ClanCountryFlag:
    {
        CheckCount(values, 4, kWhere, __LINE__);
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        // The values are taken in the order x, y, width, height, the same order in which the
        // rectangle is built.
        if (ReadAll(values, kWhere, __LINE__, x, y, width, height))
            info()->SetCountryRect(pf::Rect2(x, y, width, height));
        break;
    }
    case ClanUIEvent::ClearJoinRequests:
        waitList()->clearJoinWaitList();
        break;
    case ClanUIEvent::RemoveJoinRequest:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::uint32_t userSeq = 0;
        if (ReadAll(values, kWhere, __LINE__, userSeq))
            waitList()->removeJoinWaitLayoutByUserSeq(userSeq);
        break;
    }
    case ClanUIEvent::JoinRequestBlockChanged:
        // The block option is part of the clan's record, so without one the icon stays as it was
        // and a line is logged.
        if (const GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(OwnClan()))
            waitList()->updateBlockOptionIcon(own);
        else
            AssertLog::Line(kWhere.source, kWhere.function, __LINE__, "no record of the own clan");
        break;
    case ClanUIEvent::ClanInvitation:
    {
        CheckCount(values, 6, kWhere, __LINE__);
        std::uint32_t clanNo = 0;
        std::uint8_t version = 0, members = 0, level = 0;
        std::string name, master;
        // The list order differs from the order of the declarations above: number, version, name,
        // master, members, level. On a failed read the popup is neither filled nor shown, so an
        // invitation with empty fields cannot appear.
        if (!ReadAll(values, kWhere, __LINE__, clanNo, version, name, master, members, level))
            return;
        auto* invite = mediator->GetValidUI<UIPopupClanInvite>(Tag::UIPopupClanInvite);
        // Filled before Show, so the popup does not open with the previous invitation's data.
        invite->set(clanNo, version, name, master, members, level);
        invite->Show(true);
        break;
    }
    case ClanUIEvent::ClanInviteAnswerReady:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        bool pending = false;
        // As with the name edit, the flag is passed on as it is: true means an answer is still
        // awaited.
        if (ReadAll(values, kWhere, __LINE__, pending))
            mediator->GetValidUI<UIPopupClanInvite>(Tag::UIPopupClanInvite)->SetAcceptPending(pending);
        break;
    }
    case ClanUIEvent::ClanRecordUpdated:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::uint32_t clanNo = 0;
        if (!ReadAll(values, kWhere, __LINE__, clanNo))
            return;
        // A player without a clan can meet the record only in the search list of the join window.
        // The case ends there, so the main window is not touched.
        if (OwnClan() == 0)
        {
            mediator->GetValidUI<UIClanJoin_Renewal>(Tag::UIClanJoin_Renewal)->UpdateClanSearchList(clanNo);
            return;
        }
        // Own clan data is redrawn only for the own clan, the other two refreshes run for any
        // clan. With own clan 12, a record of clan 15 leads to UpdateInfos(15) and UpdateMoney
        // alone.
        if (clanNo == OwnClan())
            main()->UpdateMainClanInfoData();
        main()->UpdateInfos(clanNo);
        main()->UpdateMoney();
        break;
    }
    case ClanUIEvent::ClanMatchTeamIn:
    {
        CheckCount(values, 3, kWhere, __LINE__);
        std::uint8_t team = 0, slot = 0;
        std::uint32_t userSeq = 0;
        if (!ReadAll(values, kWhere, __LINE__, team, slot, userSeq))
            return;
        // The event names the player by number, while the window needs the member record. If the
        // own clan has no such member, a line is logged and the slot stays as it was.
        if (const GuildMemberRecord* member = OwnClanMember(userSeq, __LINE__))
            main()->TeamIn(team, slot, member);
        break;
    }
    case ClanUIEvent::ClanMatchTeamOut:
    {
        CheckCount(values, 3, kWhere, __LINE__);
        std::uint8_t team = 0, slot = 0;
        // Three values are expected but only the first two are read: team and slot are enough to
        // empty a place.
        if (ReadAll(values, kWhere, __LINE__, team, slot))
            main()->TeamOut(team, slot);
        break;
    }
    case ClanUIEvent::ClanMatchTeamRemoved:
    {
        CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t team = 0;
        if (ReadAll(values, kWhere, __LINE__, team))
            main()->RemoveTeam(team);
        break;
    }
    case ClanUIEvent::ClanMatchTeamMove:
    {
        CheckCount(values, 5, kWhere, __LINE__);
        std::uint8_t fromTeam = 0, fromSlot = 0, toTeam = 0, toSlot = 0;
        std::uint32_t userSeq = 0;
        // The source comes before the destination. The values 1, 2, 3, 0 and a user number move
        // that player from team 1, slot 2 to team 3, slot 0.
        if (!ReadAll(values, kWhere, __LINE__, fromTeam, fromSlot, toTeam, toSlot, userSeq))
            return;
        // The member is looked up before anything moves, so an unknown player leaves both places
        // unchanged.
        if (const GuildMemberRecord* member = OwnClanMember(userSeq, __LINE__))
            main()->TeamMove(fromTeam, fromSlot, toTeam, toSlot, member);
        break;
    }
    case ClanUIEvent::ClanItemUnlocked:
    {
        CheckCount(values, 2, kWhere, __LINE__);
        std::uint8_t number = 0, type = 0;
        if (!ReadAll(values, kWhere, __LINE__, number, type))
            return;
        auto* shop = mediator->GetValidUI<UIClanEquipShop>(Tag::UIClanEquipShop);
        // The unlocked item is handed over before the shop resets its view for buying; the main
        // window's clan data is refreshed last.
        shop->SetUnlockedItem(number, type);
        shop->ResetUIForBuy();
        main()->UpdateMainClanInfoData();
        break;
    }
    }
}

} // namespace UIEvent
