/*
 * Builds one gift button whose looks are switched by showing and hiding children instead of
 * rebuilding them. A new icon is available; SetAvailableState swaps it with the locked look, and
 * ShowOpenedGift turns it into the picture and amount of the reward found in the event reference
 * data. A touch passes the widget's tag to the callback while the icon is available. The opening
 * effect is a separate child that removes itself.
 */
#include "UI/Events/GiftIconWidget.h"

#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilString.h"

#include "pf/Actions.h"
#include "pf/Device.h"

#include <cstdio>
#include <utility>

namespace
{

constexpr const char* kLogTag = "GiftIconWidget";
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr float kButtonSize = 80.0f;
constexpr float kPictureScale = 0.8f;
const pf::Rgba8 kTormoText(47, 22, 22, 255);

} // namespace

// The scale is written before the switch, so it is set even when false is returned, while texture
// and rect then stay as passed in. The two scales even out the sources: 130 * 0.31 is about 40 and
// 60 * 0.62 about 37.
bool GiftIconWidget::GiftPicture(int type, std::string& texture, pf::Rect2& rect, float& scale)
{
    scale = 0.62f;
    switch (type)
    {
    case 1:
        texture = "ui6_a8.pvr.ccz", rect = pf::Rect2(260, 680, 130, 130), scale = 0.31f;
        return true;
    case 2:
        texture = "ui6_a8.pvr.ccz", rect = pf::Rect2(130, 680, 130, 130), scale = 0.31f;
        return true;
    case 3:
        texture = "ui6_a8.pvr.ccz", rect = pf::Rect2(260, 810, 130, 130), scale = 0.31f;
        return true;
    case 4:
        texture = "ui6_a8.pvr.ccz", rect = pf::Rect2(130, 810, 130, 130), scale = 0.31f;
        return true;
    case 5:
        texture = "basic3_a4.pvr.ccz", rect = pf::Rect2(760, 240, 80, 60);
        return true;
    case 6:
        texture = "basic3_a4.pvr.ccz", rect = pf::Rect2(580, 300, 60, 60);
        return true;
    case 7:
        texture = "basic3_a4.pvr.ccz", rect = pf::Rect2(700, 240, 60, 60);
        return true;
    case 8:
        texture = "ui6_a8.pvr.ccz", rect = pf::Rect2(510, 550, 130, 130), scale = 0.31f;
        return true;
    default:
        return false;
    }
}

std::string GiftIconWidget::AmountText(const StGiftData& gift)
{
    if (gift.m_nType == 3 || gift.m_nType == 4)
        return Korvanta::Util::String::SimpleTimeStringFromSeconds(gift.m_nAmount);
    // The longest text is x, a sign, ten digits and the terminator, 13 bytes in all.
    char text[32];
    std::snprintf(text, sizeof text, "x%d", gift.m_nAmount);
    return text;
}

GiftIconWidget* GiftIconWidget::Create(const std::string& texture, const pf::Rect2& availableRect,
                                       const pf::Rect2& lockedRect, int tag, Callback callback)
{
    // Both paths give up the reference that new created: release drops it at once on failure,
    // autorelease leaves it to the pool, so the caller has to add the widget to a parent to keep
    // it.
    auto* widget = new GiftIconWidget();
    if (!widget->Init(texture, availableRect, lockedRect, tag, std::move(callback)))
    {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool GiftIconWidget::Init(const std::string& texture, const pf::Rect2& availableRect,
                          const pf::Rect2& lockedRect, int tag, Callback callback)
{
    setAnchorPoint(pf::Float2(0.5f, 0.5f));
    setContentSize(pf::Extent2(kButtonSize, kButtonSize));
    setTag(tag);
    m_callback = std::move(callback);
    m_pButton = Korvanta::Util::Gfx::AttachButton(
        this, nullptr, pf::Rect2(), 0.0f, 0.0f, kButtonSize, kButtonSize,
        [this]
        {
            // The tag is read at the time of the touch, so a later setTag changes what the
            // callback receives.
            if (m_bAvailable && m_callback)
                m_callback(getTag());
        },
        false);
    if (!m_pButton)
        return false;
    const pf::Float2 centre(kButtonSize / 2, kButtonSize / 2);
    m_pGift = pf::ImageNode::create(texture, availableRect);
    m_pLocked = pf::ImageNode::create(texture, lockedRect);
    m_pLockMark = pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(125, 290, 45, 55));
    m_pAmount = pf::Label::createWithTTF("x1", kFont, 16.0f);
    // After this test the four children and the button exist for good, which is why
    // SetAvailableState and ShowOpenedGift use them unchecked.
    if (!m_pGift || !m_pLocked || !m_pLockMark || !m_pAmount)
        return false;
    m_pGift->setScale(kPictureScale);
    m_pGift->setPosition(centre);
    // The two pictures share layer 1, with the lock mark above them and the amount on top.
    // Everything but the gift picture starts hidden, to match m_bAvailable being true at first.
    m_pButton->addChild(m_pGift, 1);
    m_pLocked->setScale(kPictureScale);
    m_pLocked->setPosition(centre);
    m_pLocked->setVisible(false);
    m_pButton->addChild(m_pLocked, 1);
    m_pLockMark->setScale(0.5f);
    m_pLockMark->setPosition(centre);
    m_pLockMark->setVisible(false);
    m_pButton->addChild(m_pLockMark, 2);
    m_pAmount->setTextColor(kTormoText);
    m_pAmount->setPosition(pf::Float2(kButtonSize / 2, 20.0f));
    m_pAmount->setVisible(false);
    m_pButton->addChild(m_pAmount, 3);
    return true;
}

// With updateMark false the lock mark keeps its state. The opened flag and the amount are left
// alone, so this does not undo ShowOpenedGift.
void GiftIconWidget::SetAvailableState(bool available, bool updateMark)
{
    m_bAvailable = available;
    m_pGift->setVisible(available);
    m_pLocked->setVisible(!available);
    m_pButton->setEnabled(available);
    if (updateMark)
        m_pLockMark->setVisible(!available);
}

void GiftIconWidget::ShowOpenedGift(int giftId)
{
    const StGiftData* gift = ReferenceManager::Event.GetGiftData(giftId);
    // Returning before any change keeps an unknown gift from leaving the icon half switched;
    // IsOpened still tells the former state.
    if (gift == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "[GiftIconWidget::ShowOpenedGift]UNKNOWN GIFT - %d", giftId);
        return;
    }
    m_bAvailable = false;
    m_bOpened = true;
    m_pButton->setEnabled(false);
    m_pLockMark->setVisible(false);
    m_pLocked->setVisible(false);
    std::string texture;
    pf::Rect2 rect;
    float scale = 0.62f;
    const bool pictured = GiftPicture(gift->m_nType, texture, rect, scale);
    if (pictured)
    {
        m_pGift->setTexture(texture);
        m_pGift->setTextureRect(rect);
        m_pAmount->setString(AmountText(*gift));
    }
    m_pGift->setScale(scale);
    // Raised by 5 to y = 45, which leaves room for the amount at y = 20.
    m_pGift->setPosition(pf::Float2(kButtonSize / 2, kButtonSize / 2 + 5.0f));
    m_pGift->setVisible(pictured);
    m_pAmount->setVisible(true);
}

void GiftIconWidget::PlayGiftOpenEffect()
{
    constexpr const char* kEffect = "effect10_a4.pvr.ccz";
    const pf::Rect2 frames[] = {pf::Rect2(0, 0, 400, 330), pf::Rect2(400, 0, 400, 330),
                                pf::Rect2(0, 330, 400, 330), pf::Rect2(400, 330, 400, 330)};
    pf::ImageNode* effect = pf::ImageNode::create(kEffect, frames[0]);
    if (!effect)
        return;
    // At this scale the 400 by 330 frame measures 160 by 132, so the position below works out to
    // (0, 6).
    effect->setScale(0.4f);
    // Half the scaled frame, less (80, 60).
    effect->setPosition(pf::Float2(400 * 0.4f / 2 - 80, 330 * 0.4f / 2 - 60));
    addChild(effect, 10);
    pf::FrameAnimation* animation = pf::FrameAnimation::create(0.05f);
    for (const pf::Rect2& frame : frames)
        animation->addFrame(kEffect, frame);
    // Four frames of 0.05 seconds, a pause of 0.1 and a fade of 0.6 make about 0.9 seconds.
    // RemoveSelf has to come last, or spent effects would pile up under the widget.
    effect->runAction(pf::Sequence::create({pf::FramePlayer::create(animation), pf::Delay::create(0.1f),
                                            pf::FadeOut::create(0.6f), pf::RemoveSelf::create()}));
}
