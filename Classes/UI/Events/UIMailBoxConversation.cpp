// The conversation half of the mail box: the bubbles, reading, reward buttons and their countdowns.
#include "UI/Events/UIMailBox.h"

#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/MailBoxSystem.h"
#include "Network/SystemPacketSend.h"
#include "Social/FriendProcess.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Social/PlayWithUserLayout.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace
{
constexpr const char* kAtlas = "ui6_a8.pvr.ccz";
// The wallet count-up is scheduled under this key, so RecvItemProcess can tell whether one is
// already running.
constexpr const char* kCountUpKey = "UIMailBox::UpdateValue";
// Counted in seconds from the mail's sendDate: 7 * 24 * 3600 = 604800.
constexpr std::int64_t kRewardLifetime = 7 * 24 * 3600;
// Tags are looked up on the direct parent: the bubble on its row, the button, countdown and amount
// on the bubble, the dim and closed marks on the button. Moving a node to another parent makes its
// lookup return null.
constexpr int kTagBubble = 0;
constexpr int kTagButton = 1;
constexpr int kTagCountdown = 2;
constexpr int kTagDim = 3;
constexpr int kTagClosed = 4;
constexpr int kTagAmount = 5;
// On an 80 by 80 piece this leaves a border of 30 on each side (30 + 20 + 30 = 80), so only the
// middle 20 stretches.
const pf::Rect2 kCapInsets(30, 30, 20, 20);
const pf::Rect2 kGoldBooster(260, 810, 130, 130);
const pf::Rect2 kExpBooster(130, 810, 130, 130);

std::uint32_t MySeq()
{
    return Common::GetMyClientData()->uUserSeq;
}

// Leftover seconds are dropped: 5400 gives "0D 01:30" and 59 gives "0D 00:00".
std::string BoosterText(std::uint32_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%dD %02d:%02d", static_cast<int>(seconds / 86400),
                  static_cast<int>(seconds % 86400 / 3600), static_cast<int>(seconds % 3600 / 60));
    return text;
}

// Expects a remaining time that is not negative; StopWatch closes the reward before it gets here
// otherwise. 90061 gives "01D 01:01:01".
std::string CountdownText(std::int64_t remaining)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02dD %02d:%02d:%02d", static_cast<int>(remaining / 86400),
                  static_cast<int>(remaining % 86400 / 3600), static_cast<int>(remaining % 3600 / 60),
                  static_cast<int>(remaining % 60));
    return text;
}

// sendDate read as local time, as the request dates are.
std::int64_t LocalSeconds(const _SYSTEMTIME& date)
{
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, hence the two offsets.
    when.tm_year = date.wYear - 1900;
    when.tm_mon = date.wMonth - 1;
    when.tm_mday = date.wDay;
    when.tm_hour = date.wHour;
    when.tm_min = date.wMinute;
    when.tm_sec = date.wSecond;
    // Zero makes mktime take the date as standard time, with no daylight saving shift.
    when.tm_isdst = 0;
    return static_cast<std::int64_t>(std::mktime(&when));
}

// Takes the size wanted on the parent, doubles the content and halves the scale, so the corners
// are drawn at half size. A 60 by 60 request has a content of 120 by 120. Children of the image
// therefore live in doubled coordinates and need a scale of 2 to show at their own size. Returns
// null when the image can't be created.
pf::NineSliceImage* Slice(const pf::Rect2& rect, const pf::Extent2& size)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(kAtlas, rect);
    if (!image)
        return nullptr;
    image->setCapInsets(kCapInsets);
    image->setContentSize({size.width * 2.0f, size.height * 2.0f});
    image->setScale(0.5f);
    return image;
}

// Puts a bubble in its final state, for a reward that was taken or has expired. Hiding the
// countdown is also the signal StopWatch reads: it skips bubbles whose countdown is hidden, so a
// closed button is not enabled again by the next tick.
void CloseReward(pf::SceneNode* bubble)
{
    auto* button = dynamic_cast<pf::Button*>(bubble->getChildByTag(kTagButton));
    if (button)
    {
        button->setTouchEnabled(false);
        if (pf::SceneNode* dim = button->getChildByTag(kTagDim))
            dim->setVisible(true);
        if (pf::SceneNode* mark = button->getChildByTag(kTagClosed))
            mark->setVisible(true);
    }
    if (pf::SceneNode* countdown = bubble->getChildByTag(kTagCountdown))
        countdown->setVisible(false);
}
} // namespace

void UIMailBox::ShowMailsSelectedFriend()
{
    auto* messages = GetIfAny<pf::ListView>("MessageListView");
    if (!messages)
        return;
    // Cleared before the checks below, so a selection with no row, another row mode or no mails
    // leaves an empty list and not the previous conversation.
    messages->removeAllItems();
    PlayWithUserLayout* row = RowOf(GetIfAny<pf::ListView>("FriendListView"), m_uSelectedSeq);
    if (!row || row->GetMode() != PlayWithUserLayout::MODE_MAILBOX_FRIEND)
        return;
    auto* mails = MailBoxSystem::GetMailsOfSelectedFriend(m_uSelectedSeq);
    if (!mails)
        return;
    // Sorts the vector behind the pointer in place, oldest number first. Rows are added in this
    // order, and StopWatch later pairs row i with mail i, so the two orders have to stay the same.
    std::sort(mails->begin(), mails->end(),
              [](const MailInfo* a, const MailInfo* b) { return a->mailNo < b->mailNo; });
    ShowAllMail(*mails);
    IconVisible(m_uSelectedSeq, false);
    messages->forceDoLayout();
    messages->scrollToBottom(0.5f, true);
    messages->setVisible(true);
}

void UIMailBox::ShowAllMail(const std::vector<MailInfo*>& mails)
{
    for (MailInfo* mail : mails)
        InputMail(mail, false);
}

// Builds one row for the mail, appends it and, for an unread mail addressed to this user, reports
// it as read. The reward button starts disabled and the countdown holds a placeholder; StopWatch
// brings both to life.
void UIMailBox::InputMail(MailInfo* mail, bool scrollToEnd)
{
    auto* messages = GetIfAny<pf::ListView>("MessageListView");
    if (!messages || !mail)
        return;
    const bool own = mail->senderSeq == MySeq();
    const pf::Rgba8 ink = own ? pf::Rgba8{255, 255, 255, 255} : pf::Rgba8{0, 0, 0, 255};
    pf::Label* text = pf::Label::createWithSystemFont(mail->mailText, "arial", 18, {230, 0});
    // The text is drawn at twice its size in a bubble drawn at half: on the row it keeps its own height.
    const float textHeight = text ? text->getContentSize().height : 0.0f;
    const float width = messages->getContentSize().width;
    // The extra space holds the date line, or the reward button as well: a text 40 high gives a
    // row of 72 without a reward and 140 with one.
    const float height = textHeight + (mail->hasReward != 0 ? 100.0f : 32.0f);

    auto* row = pf::Panel::create();
    row->setContentSize({width, height});
    const pf::Extent2 bubbleSize{width - 140.0f, height};
    pf::NineSliceImage* bubble = Slice({540, 350, 80, 80}, bubbleSize);
    if (!bubble)
    {
        // The empty row is still added, so that the later rows keep the same positions as their
        // mails.
        messages->pushBackCustomItem(row);
        return;
    }
    if (own)
        bubble->setColor({92, 111, 143});
    // Own mails hang from the right edge of the row, others from the left; the bubble is 140
    // narrower than the row, which leaves the gap on the opposite side.
    bubble->setAnchorPoint({own ? 1.0f : 0.0f, 0.5f});
    bubble->setPosition({own ? width : 0.0f, height * 0.5f});
    bubble->setTag(kTagBubble);
    row->addChild(bubble);
    // Twice the size seen on the row: a row 500 wide has a bubble of 360 and an inner width of
    // 720. The positions below are in these units.
    const pf::Extent2 inner = bubble->getContentSize();
    if (text)
    {
        text->setTextColor(ink);
        text->setScale(2.0f);
        text->setAnchorPoint({0.0f, 1.0f});
        text->setPosition({20.0f, inner.height - 7.0f});
        bubble->addChild(text);
    }
    char date[48];
    std::snprintf(date, sizeof date, "%04d.%02d.%02d. %02d:%02d", mail->sendDate.wYear, mail->sendDate.wMonth,
                  mail->sendDate.wDay, mail->sendDate.wHour, mail->sendDate.wMinute);
    if (pf::Label* stamp = pf::Label::createWithTTF(date, BuildSettings::kDefaultTtf, 14))
    {
        stamp->setOverflow(pf::Label::Overflow::Shrink);
        stamp->setTextColor(ink);
        stamp->setScale(2.0f);
        stamp->setAnchorPoint({1.0f, 0.0f});
        stamp->setPosition({inner.width - 10.0f, 10.0f});
        bubble->addChild(stamp);
    }
    if (mail->hasReward != 0)
        if (pf::Button* button = UtilGUI::GenerateDownScaleButton())
        {
            button->setContentSize({60, 60});
            button->setScale(2.0f);
            // Stays off until StopWatch has checked that the reward has not expired.
            button->setTouchEnabled(false);
            button->setTag(kTagButton);
            button->setAnchorPoint({0.0f, 0.5f});
            button->setPosition({15.0f, inner.height * 0.5f - 10.0f});
            // The listener keeps the number and not the mail pointer, so a tap doesn't depend on
            // the MailInfo still being alive.
            const std::uint32_t mailNo = mail->mailNo;
            button->addTouchEventListener(
                [this, button, mailNo](pf::SceneNode*, pf::Widget::TouchEventType type)
                {
                    if (type == pf::Widget::TouchEventType::Ended)
                        OnRecvItemButton(button, mailNo);
                });
            bubble->addChild(button);
            if (pf::NineSliceImage* back = Slice({620, 350, 80, 80}, {60, 60}))
            {
                back->setColor({242, 238, 227});
                back->setPosition({30, 30});
                button->addChild(back);
                const bool gold = mail->rewardSubKind == 1;
                pf::Rect2 picture;
                // Stays 0 for a reward kind other than 1 or 2, and then no icon is drawn on the
                // button.
                float scale = 0.0f;
                if (mail->rewardKind == 1)
                {
                    picture = gold ? pf::Rect2(260, 680, 130, 130) : pf::Rect2(130, 680, 130, 130);
                    scale = 0.7f;
                }
                else if (mail->rewardKind == 2)
                {
                    picture = gold ? kGoldBooster : kExpBooster;
                    scale = 0.68f;
                }
                if (scale > 0.0f)
                    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, picture))
                    {
                        icon->setScale(scale);
                        // The back's content is 120 by 120 after Slice, so the icon is centred at
                        // 60, 60. At 0.7 its 130 pixels take 91 of those 120.
                        const pf::Extent2 size = back->getContentSize();
                        icon->setPosition({size.width * 0.5f, size.height * 0.5f});
                        back->addChild(icon);
                    }
            }
            if (pf::NineSliceImage* dim = Slice({540, 350, 80, 80}, {60, 60}))
            {
                dim->setColor({0, 0, 0});
                dim->setOpacity(127);
                dim->setPosition({30, 30});
                dim->setVisible(false);
                dim->setTag(kTagDim);
                button->addChild(dim);
            }
            if (pf::ImageNode* mark = pf::ImageNode::create(kAtlas, pf::Rect2(470, 935, 80, 84)))
            {
                mark->setScale(0.6f);
                mark->setPosition({30, 50});
                mark->setVisible(false);
                mark->setTag(kTagClosed);
                button->addChild(mark);
            }
            // Right edge of the button inside the bubble: it starts at 15 and is 60 * 2 = 120
            // wide. Vertically it runs from 70 below the middle to 50 above it, so the countdown
            // sits 7 above its lower edge and the amount 7 below its upper edge.
            const float right = 15.0f + 120.0f;
            if (pf::Label* countdown =
                    pf::Label::createWithTTF("00D 00:00:00", BuildSettings::kDefaultTtf, 25))
            {
                countdown->setAlignment(pf::TextHAlignment::Left, pf::TextVAlignment::Center);
                countdown->setOverflow(pf::Label::Overflow::Shrink);
                countdown->setTextColor({253, 210, 1, 255});
                countdown->enableOutline({0, 0, 0, 255}, 1);
                countdown->setScale(1.5f);
                countdown->setAnchorPoint({0.0f, 0.0f});
                countdown->setPosition({right + 7.0f, inner.height * 0.5f - 70.0f + 7.0f});
                countdown->setTag(kTagCountdown);
                bubble->addChild(countdown);
            }
            if (mail->rewardKind == 1 || mail->rewardKind == 2)
            {
                char amount[32];
                if (mail->rewardKind == 1)
                    std::snprintf(amount, sizeof amount, "%d", static_cast<int>(mail->rewardValue));
                else
                    std::snprintf(amount, sizeof amount, "%s", BoosterText(mail->rewardValue).c_str());
                if (pf::Label* label = pf::Label::createWithTTF(amount, BuildSettings::kDefaultTtf, 25))
                {
                    label->setOverflow(pf::Label::Overflow::Shrink);
                    label->setTextColor({255, 255, 255, 255});
                    label->enableOutline({0, 0, 0, 255}, 1);
                    label->setScale(1.5f);
                    label->setAnchorPoint({0.0f, 1.0f});
                    label->setPosition({right + 7.0f, inner.height * 0.5f + 50.0f - 7.0f});
                    label->setTag(kTagAmount);
                    bubble->addChild(label);
                }
            }
            // Has to follow the creation of the button, its marks and the countdown, because
            // CloseReward finds them by tag.
            if (mail->rewardTaken == 1)
                CloseReward(bubble);
        }
    messages->pushBackCustomItem(row);
    if (scrollToEnd)
        messages->scrollToBottom(0.1f, false);
    if (mail->receiverSeq == MySeq() && mail->isRead == 0)
    {
        // Set before the request goes out, so drawing the same mail again doesn't report it a
        // second time. The reward state is sent along unchanged.
        mail->isRead = 1;
        MailBoxSystem::ReadMailInfo(mail->senderSeq);
        SystemPacketSend::MAILBOX::RequestUpdateMessageInfo(mail->mailNo, mail->rewardTaken, 1);
    }
}

// A mail for the open conversation is appended and scrolled to. For another conversation only the
// friend list is updated, and only if this user is the receiver.
void UIMailBox::RecvMailProcess(std::uint32_t key, MailInfo* mail)
{
    if (!IsDisplayed() || !mail)
        return;
    if (key == m_uSelectedSeq)
        InputMail(mail, true);
    else if (mail->receiverSeq == MySeq())
        UpdateFriendList();
}

// Advances the local copy of the server time by the whole seconds in dt, then refreshes the
// request timers. Reward countdowns run only while the system row is selected.
void UIMailBox::UpdateRecvItemTimer(float dt)
{
    m_iServerTime += static_cast<std::int64_t>(dt);
    FriendProcess::RequestTimer(GetIfAny<pf::ListView>("RequestListView"), m_iServerTime);
    if (m_uSelectedSeq != kSystemRow)
        return;
    if (auto* mails = MailBoxSystem::GetMailsOfSelectedFriend(kSystemRow))
        StopWatch(*mails);
}

void UIMailBox::StopWatch(const std::vector<MailInfo*>& mails)
{
    auto* messages = GetIfAny<pf::ListView>("MessageListView");
    if (!messages)
        return;
    // The list and the mails can differ in length, so only positions present in both are visited.
    const std::size_t count = std::min(messages->getItems().size(), mails.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        const MailInfo* mail = mails[i];
        pf::SceneNode* bubble = messages->getItems()[i]->getChildByTag(kTagBubble);
        pf::SceneNode* countdown = bubble ? bubble->getChildByTag(kTagCountdown) : nullptr;
        // A reward that has been asked for is skipped as well; otherwise this tick would enable
        // its button again before the answer arrives.
        if (!countdown || !countdown->isVisible() || mail->hasReward == 0 || mail->rewardTaken != 0 ||
            IsRewardAsked(mail->mailNo))
            continue;
        // Zero still counts as open and shows "00D 00:00:00"; the reward closes at -1. Expiry
        // changes only the bubble, not rewardTaken, so a redrawn row looks open until the next
        // tick closes it.
        const std::int64_t remaining = LocalSeconds(mail->sendDate) + kRewardLifetime - m_iServerTime;
        if (remaining < 0)
        {
            CloseReward(bubble);
            continue;
        }
        if (auto* button = dynamic_cast<pf::Button*>(bubble->getChildByTag(kTagButton)))
            button->setTouchEnabled(true);
        if (auto* label = dynamic_cast<pf::Label*>(countdown))
            label->setString(CountdownText(remaining));
    }
}

void UIMailBox::OnRecvItemButton(pf::Button* button, std::uint32_t mailNo)
{
    if (!MailBoxSystem::GetOpenValue())
        return;
    GameSoundMgr::s_inst.Play2D("cash_charge.ogg");
    SystemPacketSend::MAILBOX::RequestGetMessageItem(mailNo);
    // Disabling the button alone would not last, since StopWatch enables open rewards on each
    // pass. The entry holds it off until RewardAnswered removes it.
    m_setRewardAsked.insert(mailNo);
    if (button)
        button->setTouchEnabled(false);
}

// Handles the answer to a reward request: closes the bubble, recounts the wallet, shows the popup
// and marks the stored mail as taken.
void UIMailBox::RecvItemProcess(MailInfo reply)
{
    // Comes before the early return, so a refused request also frees the mail and StopWatch can
    // enable its button again.
    RewardAnswered(reply.mailNo);
    const auto [stored, index] = MailBoxSystem::GetPieceOfMail(reply.senderSeq, reply.mailNo);
    // Only a granted reply for a known mail not yet taken goes on, so a repeated answer has no
    // further effect.
    if (!stored || stored->rewardTaken != 0 || reply.rewardTaken != 1)
        return;
    auto* messages = GetIfAny<pf::ListView>("MessageListView");
    pf::SceneNode* row = messages ? messages->getItem(static_cast<int>(index)) : nullptr;
    pf::SceneNode* bubble = row ? row->getChildByTag(kTagBubble) : nullptr;
    if (bubble && bubble->getChildByTag(kTagButton) && bubble->getChildByTag(kTagCountdown))
        CloseReward(bubble);
    UIMediatorTown* mediator = Cloud::MapData::GetTownScene() ? TownScene::mediator : nullptr;
    if (mediator)
    {
        auto countUp = [this]
        {
            // Closing a second popup while the wallet is still counting must not start a second
            // count-up.
            if (!isScheduled(kCountUpKey))
                schedule([this](float dt) { UpdateValue(dt); }, kCountUpKey);
        };
        MyClientData* me = Common::GetMyClientData();
        if (reply.rewardKind == 1 && reply.rewardSubKind == 1)
        {
            // The old total is kept as the starting point of the count-up, then the new one is
            // computed from earned minus spent, so those two must be up to date by now. With 500
            // shown, 1700 earned and 1000 spent, the total becomes 700 and the popup shows 200.
            m_uShownGold = static_cast<std::uint32_t>(me->iGold);
            me->iGold = me->iGoldEarn - me->iGoldSpend;
            mediator->SetRewardNotifyCloseFunc(countUp);
            mediator->ShowRewardNotify(0, 6, static_cast<std::uint32_t>(me->iGold) - m_uShownGold, 0, {});
        }
        else if (reply.rewardKind == 1)
        {
            m_uShownDiamonds = static_cast<std::uint32_t>(me->iDia);
            // Diamonds also have a base amount, which gold doesn't: the total is base plus earned
            // minus spent.
            me->iDia = me->iDiaBase + me->iDiaEarn - me->iDiaSpend;
            mediator->SetRewardNotifyCloseFunc(countUp);
            mediator->ShowRewardNotify(0, 1, static_cast<std::uint32_t>(me->iDia) - m_uShownDiamonds, 0, {});
        }
        else if (reply.rewardKind == 2)
        {
            // Boosters don't touch the wallet, so no count-up is attached. The popup gets the same
            // picture as the row's icon and the duration as text.
            mediator->SetCustomRewardData(kAtlas, reply.rewardSubKind == 1 ? kGoldBooster : kExpBooster,
                                          BoosterText(stored->rewardValue));
            mediator->ShowRewardNotify(0, 0, 0, 0, {});
        }
    }
    // Set last, because the check at the top relies on the stored mail still being untaken.
    stored->rewardTaken = 1;
}
