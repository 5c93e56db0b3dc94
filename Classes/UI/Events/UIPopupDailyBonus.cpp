/*
 * Builds a row of day boxes from the daily bonus table once, then on each refresh sets their marks
 * and touch state from the day key and claim state held in Cloud::NetData. Taps on today's box or
 * the ad button check that state again, then send a claim request or start an ad, with the town's
 * loading popup raised. Nothing here changes the claim state itself. Both ways of closing lower
 * the shown flag and lead on to the next notice, unless the skip flag is set. Initialize must run
 * before Refresh, which works on the boxes it created.
 */
#include "UI/Events/UIPopupDailyBonus.h"

#include "Ads/AdManager.h"
#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClient.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kAtlas = "ui6_a8.pvr.ccz";
// Box side in layout units. The 45 row offsets in CreateDayBoxes are half of it, so the two must
// change together.
constexpr float kBox = 90.0f;
constexpr int kNoticeLayerZ = 50000;

// Returns, in the parent's coordinates, the point at fraction (ax, ay) of the node's scaled size;
// rotation is ignored. A node at x 100 with anchor 0.5, width 90 and scale 1 has its right edge
// (ax 1) at 100 + 0.5 * 90 = 145.
pf::Float2 PointOf(const pf::SceneNode* node, float ax, float ay)
{
    const pf::Extent2 size = node->getContentSize();
    const pf::Float2 anchor = node->getAnchorPoint();
    const pf::Float2 pos = node->getPosition();
    return {pos.x + (ax - anchor.x) * size.width * node->getScaleX(),
            pos.y + (ay - anchor.y) * size.height * node->getScaleY()};
}

void Place(pf::SceneNode* node, float ax, float ay, const pf::Float2& at)
{
    node->setAnchorPoint(pf::Float2(ax, ay));
    node->setPosition(at);
}

// The reward's icon, or none for a kind without one.
pf::ImageNode* RewardIcon(const StDailyBonusItemData& reward)
{
    if (reward.m_byRewardKind == 1)
        return pf::ImageNode::create(kAtlas, pf::Rect2(260, 680, 130, 130));
    if (reward.m_byRewardKind == 2)
        return pf::ImageNode::create(kAtlas, pf::Rect2(130, 680, 130, 130));
    return nullptr;
}
} // namespace

void UIPopupDailyBonus::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    // With outside touches ignored, the player leaves through BackButton, so OnClickedCloseButton
    // gets to lead on to the next notice.
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

// Returns true only for the call that completes the setup; a repeated call returns false and adds
// no second set of listeners or boxes.
bool UIPopupDailyBonus::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* back = Get<pf::Button>("BackButton"))
        back->addClickEventListener([this](pf::SceneNode*) { OnClickedCloseButton(); });
    SetCapInsets();
    CreateDayBoxes();
    if (auto* ad = Get<pf::Button>("AdButton"))
        ad->addTouchEventListener(
            [this](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                // The listener hears every touch phase, so acting on Ended alone gives one ad
                // request per tap.
                if (type == pf::Widget::TouchEventType::Ended)
                    OnClickedAdButton();
            });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupDailyBonus::SetCapInsets()
{
    if (auto* title = Get<pf::NineSliceImage>("TitleSprite"))
    {
        // The size is read before nine-slice mode is switched on and put back afterwards, so the
        // layout's size survives the change.
        const pf::Extent2 size = title->getContentSize();
        title->setScale9Enabled(true);
        title->setCapInsets(pf::Rect2(63, 63, 5, 5));
        title->setContentSize(size);
    }
    pf::Extent2 doubled;
    if (auto* sprite = Get<pf::NineSliceImage>("ADButtonSprite"))
    {
        const pf::Extent2 size = sprite->getContentSize();
        // Doubling the size and halving the scale keeps the same area on screen while the fixed
        // corners are drawn at half size: a width of 200 becomes 400 * 0.5 = 200.
        doubled = pf::Extent2(size.width * 2.0f, size.height * 2.0f);
        sprite->setScale9Enabled(true);
        sprite->setCapInsets(pf::Rect2(20, 20, 330, 65));
        sprite->setContentSize(doubled);
        sprite->setScale(0.5f);
    }
    if (auto* panel = Get<pf::NineSliceImage>("ADButtonPanel"))
    {
        panel->setScale9Enabled(true);
        panel->setCapInsets(pf::Rect2(30, 30, 20, 20));
        // Takes the size worked out for ADButtonSprite, so that block has to run first; the panel
        // then matches the button it covers.
        panel->setContentSize(doubled);
        panel->setScale(0.5f);
    }
}

// Lays the boxes out in two rows centred on BackSprite's middle line and fills each with its
// frame, present, day label, reward icons and hidden marks. Index i of m_vecDayBoxes is day i + 1,
// which RefreshDayBoxes relies on.
void UIPopupDailyBonus::CreateDayBoxes()
{
    auto* back = Get<pf::SceneNode>("BackSprite");
    if (!back)
        return;
    const auto& days = ReferenceManager::DailyBonus.Days();
    const auto& rewards = ReferenceManager::DailyBonus.BonusItems();
    const int n = days.GetDataCount();
    const int perRow = n / 2;
    if (n < 1)
        return;
    // Shares the width left over by a row among the spaces between boxes and at both ends. With 14
    // days and a width of 700, perRow is 7 and the gap is (700 - 630) / 8 = 8.75. A single day
    // gives perRow 0, and the test avoids dividing by it.
    const float gap = perRow > 0 ? (back->getContentSize().width - kBox * static_cast<float>(perRow)) /
                                       static_cast<float>(perRow + 1)
                                 : 0.0f;
    pf::SceneNode* parent = back->getParent() ? back->getParent() : this;
    // This point is in the coordinates of BackSprite's parent, so the boxes are added to that same
    // parent rather than to BackSprite.
    const pf::Float2 left = PointOf(back, 0.0f, 0.5f);
    m_vecDayBoxes.clear();
    pf::Button* previous = nullptr;
    for (int d = 1; d <= n; ++d)
    {
        pf::Button* box = pf::Button::create();
        box->setPressedActionEnabled(true);
        box->setContentSize(pf::Extent2(kBox, kBox));
        // Boxes start out untouchable; RefreshDayBoxes enables today's box alone, and only while
        // it is unclaimed.
        box->setTouchEnabled(false);
        box->addTouchEventListener([this](pf::SceneNode*, pf::Widget::TouchEventType type)
                                   { OnReceive(type); });
        box->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        // With 14 days the rows start at days 1 and 8. With one day both tests name day 1, and the
        // perRow == 0 case below keeps it in the upper row.
        const bool rowStart = d == 1 || d == perRow + 1;
        if (rowStart || !previous)
        {
            const float dy = d <= perRow || perRow == 0 ? 45.0f : -45.0f;
            box->setPosition(pf::Float2(left.x + gap + kBox * 0.5f, left.y + dy));
        }
        else
        {
            // Each further box is placed from the right edge of the one before. With a gap of 8.75
            // and the left edge at 0, the centres fall at 53.75, then 98.75 + 8.75 + 45 = 152.5.
            const pf::Float2 right = PointOf(previous, 1.0f, 0.5f);
            box->setPosition(pf::Float2(right.x + gap + kBox * 0.5f, right.y));
        }
        parent->addChild(box, back->getLocalZOrder() + 1);
        previous = box;
        m_vecDayBoxes.push_back(box);

        const pf::Float2 centre(kBox * 0.5f, kBox * 0.5f);
        if (auto* frame = pf::NineSliceImage::create(kAtlas, pf::Rect2(110, 240, 110, 110)))
        {
            frame->setScale9Enabled(true);
            frame->setCapInsets(pf::Rect2(32, 32, 60, 46));
            frame->setContentSize(pf::Extent2(kBox, kBox));
            Place(frame, 0.5f, 0.5f, centre);
            box->addChild(frame, 0, 0);
        }
        pf::ImageNode* present = pf::ImageNode::create("ui8_a8.pvr.ccz", pf::Rect2(780, 200, 244, 250));
        if (present)
        {
            present->setScale(0.3f);
            Place(present, 0.5f, 0.5f, pf::Float2(centre.x, centre.y + 10.0f));
            box->addChild(present);
        }
        char text[16];
        std::snprintf(text, sizeof text, "DAY%d", d);
        if (auto* label = pf::Label::createWithTTF(text, "fonts/NotoSans-Black.ttf", 16))
        {
            label->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
            label->enableOutline(pf::Rgba8::BLACK, 1);
            Place(label, 0.5f, 0.0f, pf::Float2(centre.x, 10.0f));
            box->addChild(label);
        }

        std::vector<pf::ImageNode*> icons;
        if (const StDailyBonusData* row = days.GetData(d))
            for (const std::int32_t id : {row->m_nFirstReward, row->m_nSecondReward})
            {
                // An id of 0 means no reward in that slot. An id without a table row, or a kind
                // without an icon, is skipped too, amount label included.
                const StDailyBonusItemData* reward = id != 0 ? rewards.GetData(id) : nullptr;
                pf::ImageNode* icon = reward ? RewardIcon(*reward) : nullptr;
                if (!icon)
                    continue;
                icon->setScale(0.3f);
                std::snprintf(text, sizeof text, "%d", static_cast<int>(reward->m_nAmount));
                if (auto* amount = pf::Label::createWithTTF(text, "fonts/ArchivoBlack-Regular.ttf", 15))
                {
                    // Undoes the icon's own 0.3 scale, which its children inherit: 0.3 * 3.3 =
                    // 0.99, so the text shows at nearly its font size.
                    amount->setScale(3.3f);
                    amount->enableOutline(pf::Rgba8::BLACK, 1);
                    const pf::Extent2 size = icon->getContentSize();
                    Place(amount, 0.5f, 0.5f, pf::Float2(size.width * 0.5f, size.height * 0.5f));
                    icon->addChild(amount, 10);
                }
                box->addChild(icon);
                icons.push_back(icon);
            }
        // Two rewards overlap diagonally: the first is centred at (30, 65) in the box and the
        // second has its top left corner at (40, 75). A single reward sits on the present, and
        // with none the present is left uncovered.
        if (icons.size() == 2)
        {
            Place(icons[0], 0.5f, 0.5f, pf::Float2(centre.x - 15.0f, centre.y + 20.0f));
            const pf::Float2 first = icons[0]->getPosition();
            Place(icons[1], 0.0f, 1.0f, pf::Float2(first.x + 10.0f, first.y + 10.0f));
        }
        else if (icons.size() == 1)
        {
            Place(icons[0], 0.5f, 0.5f, present ? present->getPosition() : centre);
        }

        const pf::Float2 top(kBox * 0.5f, kBox);
        if (auto* received = pf::ImageNode::create(kAtlas, pf::Rect2(470, 935, 80, 84)))
        {
            received->setScale(0.5f);
            Place(received, 0.5f, 0.0f, pf::Float2(top.x, top.y - 30.0f));
            received->setVisible(false);
            // The tag is how RefreshDayBoxes finds this mark again, as no pointer to it is kept.
            box->addChild(received, 0, kReceivedMarkTag);
        }
        if (auto* today = pf::ImageNode::create(kAtlas, pf::Rect2(365, 940, 105, 84)))
        {
            today->setScale(0.35f);
            Place(today, 0.5f, 0.0f, pf::Float2(top.x, top.y - 25.0f));
            today->setVisible(false);
            box->addChild(today, 0, kTodayMarkTag);
        }
    }
}

void UIPopupDailyBonus::Refresh()
{
    m_uTodayKey = Cloud::NetData::GetDailyBonusDataKey();
    RefreshDayBoxes();
    RefreshAdButton();
}

void UIPopupDailyBonus::RefreshDayBoxes()
{
    const std::uint8_t state = Cloud::NetData::GetDailyBonusState();
    // The day key counts from 1, so it doubles as the number of boxes to update; the minimum keeps
    // a key larger than the table within the vector, and a key of 0 updates nothing.
    const std::size_t last = std::min<std::size_t>(m_vecDayBoxes.size(), m_uTodayKey);
    for (std::size_t i = 0; i < last; ++i)
    {
        pf::Button* box = m_vecDayBoxes[i];
        // With key 3 and state 0, boxes 0 and 1 show the received mark and box 2 shows today's
        // mark and takes touches. Once the state is no longer 0, box 2 shows received as well and
        // stops taking touches.
        const bool today = i + 1 == m_uTodayKey && state == 0;
        if (pf::SceneNode* mark = box->getChildByTag(kTodayMarkTag))
            mark->setVisible(today);
        if (pf::SceneNode* mark = box->getChildByTag(kReceivedMarkTag))
            mark->setVisible(!today);
        box->setTouchEnabled(today);
    }
}

void UIPopupDailyBonus::RefreshAdButton()
{
    // The ad stays on offer in states 0 and 1, so claiming today's box does not end it; from 2 on
    // the button is disabled and the panel shown.
    const bool offered = Cloud::NetData::GetDailyBonusState() < 2;
    if (auto* ad = Get<pf::Button>("AdButton"))
        ad->setTouchEnabled(offered);
    if (auto* panel = Get<pf::SceneNode>("ADButtonPanel"))
        panel->setVisible(!offered);
}

void UIPopupDailyBonus::ShowNotice(int textId)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    if (NotifyUI* notice = NotifyUI::openUI(town))
        notice->beginNotify(kNoticeLayerZ, 3.0f, ReferenceManager::Language.GetString(textId),
                            pf::Rgba8::WHITE);
}

void UIPopupDailyBonus::OnReceive(pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // The state can have moved on since the last refresh enabled this box, so it is read again
    // before a request is sent.
    if (Cloud::NetData::GetDailyBonusState() != 0)
    {
        ShowNotice(kAlreadyReceivedText);
        return;
    }
    SystemPacketSend::SendReqDailyBonus(1);
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->ShowLoadingPopup();
}

void UIPopupDailyBonus::OnClickedAdButton()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (Cloud::NetData::GetDailyBonusState() >= 2)
    {
        ShowNotice(kAlreadyReceivedText);
        return;
    }
    Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager();
    TownScene* town = Cloud::MapData::GetTownScene();
    // Covers both a missing ad manager and one with no ad ready; the player gets the same notice.
    if (!ads || !ads->IsAvailableAds())
    {
        ShowNotice(kNoAdText);
        return;
    }
    if (town)
        town->ShowLoadingPopup();
    // ShowAds comes first in the condition, so the ad is tried even without a town. The loading
    // popup raised above is taken down here only when the ad fails to start.
    if (!ads->ShowAds(0, Common::GetLobbyScene(), Korvanta::AdManager::AD_KIND_DAILY_BONUS) && town)
        town->CloseLoadingPopup();
}

namespace
{
// A plain function that captures nothing, so Close can hand its address to the mediator to be
// called later, independent of this popup.
void ShowNextNotice()
{
    if (TownScene::mediator)
        TownScene::mediator->Show(Common::MyClient::IsNewAccount() ? UITag::Town::UIPopupBeginnerEventNotice
                                                                   : UITag::Town::UIPopupEventNotice,
                                  true);
}
} // namespace

void UIPopupDailyBonus::Close()
{
    m_btOpen = 0;
    Hide();
    // The skip flag holds for one closing only: it is cleared as it is used, so the next opening
    // leads on again unless the flag is set anew.
    if (m_bSkipRewardCloseFunc)
    {
        m_bSkipRewardCloseFunc = false;
        return;
    }
    if (TownScene::mediator)
        TownScene::mediator->SetRewardNotifyCloseFunc(&ShowNextNotice);
}

void UIPopupDailyBonus::OnClickedCloseButton()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    // As Close does: the town's guide waits only while the window is up.
    m_btOpen = 0;
    Hide();
    if (m_bSkipRewardCloseFunc)
    {
        m_bSkipRewardCloseFunc = false;
        return;
    }
    // Unlike Close, which leaves this to the reward notice's closing, the button has no reward
    // notice to wait for and shows the next window at once.
    ShowNextNotice();
}
