// The mail box and the message editor.
#include "Cloud/NetData.h"
#include "Social/FriendProcess.h"
#include "Town/TownScene.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Events/UIPopupMailEditBox.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"

namespace
{
using Tag = UITag::Town;
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_MailBox.cpp",
                                      "Notify<MailBoxEvent>"};
// FriendTabRedDot events of another kind are read and then ignored.
constexpr std::uint8_t kFriendTabRedDotKind = 3;
} // namespace

namespace UIEvent
{

// The mail box is fetched for each event, but whether it must be displayed is decided case by
// case. The tick and the spent gold are dropped while it is hidden; UpdateFriendList goes through
// either way.
template <>
void Notify<MailBoxEvent>(TownScene*, UIMediatorTown* mediator, MailBoxEvent event, pf::VariantList&& values)
{
    auto* mailBox = mediator->GetValidUI<UIMailBox>(Tag::UIMailBox);
    switch (event)
    {
    case MailBoxEvent::MailNotEnoughGold:
        mailBox->FailedNotEnoughGold();
        break;
    case MailBoxEvent::ComposeMail:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint32_t userSeq = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, userSeq))
            return;
        auto* editor = mediator->GetValidUI<UIPopupMailEditBox>(Tag::UIPopupMailEditBox);
        // The recipient is set before the editor is shown, so it opens already addressed to that
        // user.
        editor->SetSelectedSeq(userSeq);
        editor->Show(true);
        break;
    }
    case MailBoxEvent::MailBoxTick:
        if (mailBox->IsDisplayed())
            mailBox->UpdateRecvItemTimer(Cloud::NetData::GetTownMailBoxUpdateTime());
        break;
    case MailBoxEvent::MailGoldSpent:
        if (mailBox->IsDisplayed())
            mailBox->ShowUsingGold();
        break;
    case MailBoxEvent::UpdateFriendList:
        mailBox->UpdateFriendList();
        break;
    case MailBoxEvent::MailMarkVisible:
    {
        UIEventValues::CheckCount(values, 2, kWhere, __LINE__);
        std::uint32_t userSeq = 0;
        bool visible = false;
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, userSeq, visible))
            mailBox->IconVisible(userSeq, visible);
        break;
    }
    case MailBoxEvent::FriendListChanged:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        bool force = false;
        // A hidden mail box ends the event here, so neither the force flag nor the list is
        // touched.
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, force) || !mailBox->IsDisplayed())
            return;
        // The flag has to be set before the list update that follows, or that update would run
        // without it.
        mailBox->SetForceRefresh(force);
        mailBox->UpdateFriendList();
        break;
    }
    case MailBoxEvent::FriendTabRedDot:
    {
        std::uint8_t kind = 0;
        bool visible = false;
        // The read stands first because kind means nothing until it succeeds. For example, 3 with
        // true turns the mark on, 3 with false turns it off, and 2 with either changes nothing.
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, kind, visible) && kind == kFriendTabRedDotKind)
            mailBox->SetVisibleRedDot("FriendTab", visible);
        break;
    }
    case MailBoxEvent::NewFriendNotice:
    {
        std::uint8_t kind = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, kind))
            return;
        // Three outcomes: a hidden mail box just has the notice recorded; one open on another tab
        // records it and also signals it; one already on that tab does neither. With kind 1, an
        // open tab 0 is signalled and an open tab 1 is left alone.
        if (!mailBox->IsDisplayed())
        {
            FriendProcess::SetNewFriendNotice(kind, true);
        }
        else if (mailBox->GetOpenTab() != kind)
        {
            FriendProcess::SetNewFriendNotice(kind, true);
            mailBox->NoticeNewFriend();
        }
        break;
    }
    }
}

} // namespace UIEvent
