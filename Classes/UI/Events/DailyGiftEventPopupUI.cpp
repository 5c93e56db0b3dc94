/*
 * Shows ten gift icons in a popup, one per day, with a countdown label driven by a one-second
 * timer. Open finds or builds the window and stores the callback, and a touched icon reaches that
 * callback through OnTouched. Which days are opened or locked and how long the countdown runs are
 * pushed in by the caller. Days count from 1 but icons from 0, so day d sits in m_pIcons[d - 1].
 * The setters use the icons and the label without testing them, so createUIByProgramer must have
 * succeeded first.
 */
#include "UI/Events/DailyGiftEventPopupUI.h"

#include "App/CommonScene.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilString.h"

#include "pf/Device.h"
#include "pf/Sound.h"

#include <utility>

namespace
{

constexpr const char* kLogTag = "DailyGiftEventPopupUI";
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kTickKey = "DailyGiftCountdown";
const pf::Rgba8 kShallowGreen(50, 255, 50, 255);

std::string HourMinSec(std::int64_t seconds)
{
    // The helper takes an int, so the 64-bit value is narrowed here; it fits up to 2147483647
    // seconds, about 68 years.
    return Korvanta::Util::String::TimeStringFromSecondsWithHourMinSec(static_cast<int>(seconds));
}

} // namespace

DailyGiftEventPopupUI* DailyGiftEventPopupUI::Open(CommonScene* scene, Callback callback)
{
    if (!scene)
        return nullptr;
    // The cast gives null both when no child has the tag and when the child is of another class,
    // and either way a new popup is built.
    auto* popup = dynamic_cast<DailyGiftEventPopupUI*>(scene->getChildByTag(kRegistTag));
    if (popup)
    {
        if (!popup->isOpened())
            popup->openUISelf(scene, 0, popup->getRegistZOrder());
    }
    else
    {
        popup = static_cast<DailyGiftEventPopupUI*>(
            Construct([] { return new DailyGiftEventPopupUI(); }, nullptr));
        if (!popup)
            return nullptr;
        scene->addChild(popup);
        popup->openUISelf(scene, 0, popup->getRegistZOrder());
    }
    popup->m_callback = std::move(callback);
    return popup;
}

bool DailyGiftEventPopupUI::createUIByProgramer()
{
    pf::NineSliceImage* back = pf::NineSliceImage::create("basic41_a4.pvr.ccz", pf::Rect2(0, 0, 900, 400));
    if (!back)
        return false;
    const pf::Extent2 size = back->getContentSize();
    const float w = size.width, h = size.height;
    const pf::Float2 centre(w / 2, h / 2);
    Korvanta::Util::Gfx::AttachButton(
        back, "ui_a8.pvr.ccz", pf::Rect2(454, 208, 28, 30), w / 2 - 120, h / 2 - 45, 54, 54,
        [this]
        {
            CommonScene* scene = getScene();
            auto* open = scene ? dynamic_cast<CommonUI*>(scene->getChildByTag(kRegistTag)) : nullptr;
            if (open && open->isOpened())
                open->closeUISelf(scene);
        },
        false);
    for (int i = 0; i < kDayCount; ++i)
    {
        GiftIconWidget* icon =
            GiftIconWidget::Create("ui2_a8.pvr.ccz", pf::Rect2(470, 930, 60, 65), pf::Rect2(600, 930, 60, 65),
                                   i, [this](int index) { OnTouched(index); });
        if (!icon)
            return false;
        // Two rows of five. Icon 7 is column 2 of the second row, so x = 2 * 96 + 255 = 447 and y
        // = h - 190 - 70 = h - 260.
        icon->setPosition(pf::Float2(static_cast<float>(i % 5 * 96 + 255), h - (i / 5 + 1) * 95.0f - 70.0f));
        back->addChild(icon, 1);
        m_pIcons[i] = icon;
    }
    m_pTimeLabel =
        pf::Label::createWithTTF("00:00:00", kFont, 24.0f, pf::Extent2(), pf::TextHAlignment::Right);
    if (!m_pTimeLabel)
        return false;
    m_pTimeLabel->setTextColor(kShallowGreen);
    m_pTimeLabel->setPosition(pf::Float2(centre.x + 130, centre.y - 125));
    m_pTimeLabel->setVisible(false);
    back->addChild(m_pTimeLabel, 2);
    const pf::Extent2 mine = getContentSize();
    back->setPosition(pf::Float2(mine.width / 2, mine.height / 2));
    addChild(back);
    return true;
}

void DailyGiftEventPopupUI::onOpenUI(CommonScene*)
{
    // The timer starts with the window even when no countdown was given; Tick then just keeps the
    // label hidden.
    schedule([this](float) { Tick(); }, 1.0f, kTickKey);
}

void DailyGiftEventPopupUI::onCloseUI(CommonScene*)
{
    // The remaining seconds are kept but do not run down while the window is closed.
    unscheduleAllCallbacks();
}

// Counts by calls, so it relies on the one-second interval set in onOpenUI. From 2, the first two
// calls write one and zero seconds, and the third hides the label.
void DailyGiftEventPopupUI::Tick()
{
    if (m_llSecondsToNextGift > 0)
    {
        --m_llSecondsToNextGift;
        m_pTimeLabel->setString(HourMinSec(m_llSecondsToNextGift));
    }
    else
    {
        m_llSecondsToNextGift = 0;
        m_pTimeLabel->setVisible(false);
    }
}

// With count 3, icons 0 to 2 are opened and icons 4 to 9 locked. Icon 3 is locked when taken is
// true and otherwise keeps the state it had, which for a new icon is available.
void DailyGiftEventPopupUI::SetDailyProgress(int count, bool taken)
{
    for (int i = 0; i < kDayCount; ++i)
    {
        if (i < count)
            ShowOpenedGiftByDay(i + 1);
        else if (i > count || taken)
            m_pIcons[i]->SetAvailableState(false, true);
    }
}

void DailyGiftEventPopupUI::ShowTimeLabelToNextGift(std::int64_t seconds)
{
    m_llSecondsToNextGift = seconds;
    m_pTimeLabel->setVisible(true);
    m_pTimeLabel->setString(HourMinSec(seconds));
}

// Goes from the day to its event record and from there to the gift id the icon shows. A bad day or
// a missing record is logged and leaves the icon as it was.
void DailyGiftEventPopupUI::ShowOpenedGiftByDay(int day)
{
    if (day < 1 || day > kDayCount)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "[DailyGiftEventPopupUI::ShowOpenedGiftByDay]invalid day - %d", day);
        return;
    }
    const StDailyEventGiftData* gift = ReferenceManager::Event.GetDailyEventGiftData(day);
    if (gift == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "[DailyGiftEventPopupUI::ShowOpenedGiftByDay]not found gift data - %d", day);
        return;
    }
    m_pIcons[day - 1]->ShowOpenedGift(gift->m_nGiftID);
}

void DailyGiftEventPopupUI::PlayGiftOpenEffect(int day)
{
    if (day < 1 || day > kDayCount)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "[DailyGiftEventPopupUI::PlayGiftOpenEffect]invalid index - %d", day - 1);
        return;
    }
    // The setting mutes the sound, while the animation below plays regardless.
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("cash_charge.ogg", false, 1.0f, 0.0f, 1.0f);
    m_pIcons[day - 1]->PlayGiftOpenEffect();
}

// The reward is revealed first so that the effect plays over it. Each call checks the day itself.
void DailyGiftEventPopupUI::ShowTakedGiftByDailyCheck(int day)
{
    ShowOpenedGiftByDay(day);
    PlayGiftOpenEffect(day);
}

void DailyGiftEventPopupUI::OnTouched(int index)
{
    // The index is the icon's zero-based tag, so a listener adds 1 to get the day.
    if (m_callback)
        m_callback(this, index);
}

bool DailyGiftEventPopupUI::IsDayOpened(int day) const
{
    return day >= 1 && day <= kDayCount && m_pIcons[day - 1] && m_pIcons[day - 1]->IsOpened();
}

bool DailyGiftEventPopupUI::IsDayLocked(int day) const
{
    return day >= 1 && day <= kDayCount && m_pIcons[day - 1] && m_pIcons[day - 1]->IsLockMarkShown();
}

std::string DailyGiftEventPopupUI::GetTimeText() const
{
    return m_pTimeLabel ? m_pTimeLabel->getString() : std::string();
}

bool DailyGiftEventPopupUI::IsTimeShown() const
{
    return m_pTimeLabel && m_pTimeLabel->isVisible();
}
