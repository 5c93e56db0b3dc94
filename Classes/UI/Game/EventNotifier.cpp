/*
 * Shows the count of event items or event gold gained in the battle as an icon with a "+N" label.
 * The shared base builds both nodes in InitializeWith and each notifier supplies its own icon
 * rectangle. ShowAcquiredEventItemCount then reads the counter from GameData and passes it to
 * ShowCount, which hides the node or starts the pop-up. InitializeWith has to run first, because
 * the later steps use the icon and label without checking them.
 */
#include "UI/Game/EventNotifier.h"

#include "Cloud/GameData.h"

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr const char* kAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
const pf::Rect2 kItemIcon(510.0f, 550.0f, 130.0f, 130.0f);
const pf::Rect2 kGoldIcon(260.0f, 680.0f, 130.0f, 130.0f);
constexpr float kIconScale = 0.15f;
constexpr float kPopScale = 0.4f;
// Not 0: a zero scale would leave the easing nothing to grow from on some engines.
constexpr float kHiddenScale = 0.0001f;
} // namespace

bool EventNotifierBase::InitializeWith(const pf::Rect2& iconRect)
{
    setContentSize(iconRect.size);
    const pf::Float2 centre(iconRect.size.width * 0.5f, iconRect.size.height * 0.5f);

    m_pIcon = pf::ImageNode::create(kAtlas, iconRect);
    // An empty image stands in when the atlas icon cannot be made, so the code below and the
    // pop-up still have a node to work on.
    if (m_pIcon == nullptr)
        m_pIcon = pf::ImageNode::create();
    m_pIcon->setScale(kIconScale);
    m_pIcon->setPosition(pf::Float2(centre.x - 15.0f, centre.y));
    addChild(m_pIcon);

    m_pCountLabel = pf::Label::createWithTTF("", kFont, 24.0f);
    m_pCountLabel->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    m_pCountLabel->enableOutline(pf::Rgba8::BLACK, 1);
    m_pCountLabel->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -2.0f), 0);
    // Placed relative to the icon: a 130 by 130 rectangle has its centre at (65, 65), which puts
    // the icon at (50, 65) and the label at (110, 60).
    m_pCountLabel->setPosition(pf::Float2(m_pIcon->getPositionX() + 60.0f, m_pIcon->getPositionY() - 5.0f));
    addChild(m_pCountLabel);
    return true;
}

void EventNotifierBase::ShowCount(int count)
{
    if (count < 1)
    {
        setVisible(false);
        return;
    }
    setVisible(true);
    ShowAcquireItemAnimation();
    // The longest text, "+2147483647", takes 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "+%d", count);
    m_pCountLabel->setString(text);
}

void EventNotifierBase::ShowAcquireItemAnimation()
{
    m_pIcon->setScale(kHiddenScale);
    m_pIcon->runAction(pf::Sequence::create(
        {pf::Delay::create(1.0f),
         pf::Eased::create(pf::ScaleTo::create(0.75f, kPopScale), pf::Ease::ElasticOut, 0.3f)}));
}

EventItemNotifier* EventItemNotifier::Create(signed char style)
{
    auto* notifier = pf::Create<EventItemNotifier>();
    // Made autoreleased: one that fails goes with the pool.
    return notifier->Initialize(style) ? notifier : nullptr;
}

bool EventItemNotifier::Initialize(signed char)
{
    return InitializeWith(kItemIcon);
}

void EventItemNotifier::ShowAcquiredEventItemCount()
{
    ShowCount(Cloud::GameData::GetAcquiredEventItemCount());
}

EventGoldNotifier* EventGoldNotifier::Create(signed char style)
{
    auto* notifier = pf::Create<EventGoldNotifier>();
    // Made autoreleased: one that fails goes with the pool.
    return notifier->Initialize(style) ? notifier : nullptr;
}

bool EventGoldNotifier::Initialize(signed char)
{
    return InitializeWith(kGoldIcon);
}

void EventGoldNotifier::ShowAcquiredEventItemCount()
{
    ShowCount(Cloud::GameData::GetAcquiredEventGoldCount());
}
