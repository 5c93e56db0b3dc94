/*
 * Shows timed text notices piled up on one layer. beginNotify gets a box from CreateMsgBox, hangs
 * it one step below the earlier ones and moves the layer up by the whole stack height. The box's
 * fade ends in DeleteMsgBox, which removes it and closes the UI once the layer is empty; onCloseUI
 * puts layer and height back to zero. Up to four boxes are kept with their fades for reuse.
 */
#include "UI/Foundation/NotifyUI.h"

#include "App/CommonScene.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>

NotifyUI::NotifyUI() = default;

NotifyUI* NotifyUI::create(const char* layoutFile)
{
    return dynamic_cast<NotifyUI*>(Construct([] { return new NotifyUI(); }, layoutFile));
}

NotifyUI* NotifyUI::openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile)
{
    NotifyUI* ui = FindOrCreate<NotifyUI>(scene, layoutFile);
    if (!ui)
        return nullptr;
    ui->openUISelf(scene, parentTag, zOrder);
    return ui;
}

bool NotifyUI::createUIByProgramer()
{
    const pf::Stage& stage = pf::Stage::Get();
    setContentSize(stage.getVisibleSize());
    setPosition(stage.getVisibleOrigin());
    // The point the stack is measured from: on a visible size of 1000 by 600 it is (500, 474).
    m_anchor = pf::Float2(stage.getVisibleSize().width * 0.5f, stage.getVisibleSize().height * 0.79f);
    m_pMessageLayer = pf::LayerNode::create();
    m_pMessageLayer->setScale(0.85f);
    addChild(m_pMessageLayer);
    m_pMessageLayer->setPosition(pf::Float2::ZERO);
    m_fStackHeight = 0.0f;
    return true;
}

namespace
{
constexpr std::size_t kSpareBoxes = 4;
constexpr float kFontSize = 28.0f;
} // namespace

// Returns a box that has no parent yet but whose fades are already started; the caller must place
// and attach it. It also raises m_fStackHeight, which beginNotify reads right afterwards.
pf::SceneNode* NotifyUI::CreateMsgBox(const std::string& text, float seconds, const pf::Rgba8& color)
{
    pf::SceneNode* box = nullptr;
    pf::Label* label = nullptr;
    KeptBox* kept = nullptr;
    // Takes the first spare box whose only child is still a label; the static_cast below relies on
    // this test.
    for (KeptBox& entry : m_keptBoxes)
        if (entry.spare && entry.box->getChildrenCount() == 1 &&
            dynamic_cast<pf::Label*>(entry.box->getChildren().front()) != nullptr)
        {
            kept = &entry;
            break;
        }
    if (kept != nullptr)
    {
        // A box whose fade-out has ended comes back as a new one would stand.
        kept->spare = false;
        box = kept->box.get();
        // Gives a reused box the same temporary reference a newly created one comes with.
        box->retain();
        box->autorelease();
        label = static_cast<pf::Label*>(box->getChildren().front());
        box->setUserData(nullptr);
        label->setUserData(nullptr);
        box->setContentSize(pf::Extent2(530.0f, kBoxHeight));
        box->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        box->setOpacity(0);
        // A long earlier text may have shrunk the font, so it is reset before the new text is
        // measured.
        label->setFontSize(kFontSize);
        label->setTextColor(color);
        label->setOpacity(0);
    }
    else
    {
        pf::NineSliceImage* image = pf::NineSliceImage::create("ui2_a8.pvr.ccz", pf::Rect2(0, 270, 240, 55));
        // If the picture cannot be made, a box without one still carries the text.
        box = image ? image : pf::NineSliceImage::create();
        box->setContentSize(pf::Extent2(530.0f, kBoxHeight));
        box->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        box->setOpacity(0);

        const pf::Extent2 size = box->getContentSize();
        label = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, kFontSize);
        label->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        label->setPosition(size.width * 0.5f, size.height * 0.5f);
        label->setDimensions(size.width - 100.0f, size.height);
        label->setTextColor(color);
        label->setLineSpacing(3.0f);
        label->setAdditionalKerning(2.0f);
        label->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        label->setOverflow(pf::Label::Overflow::ResizeHeight);
        label->setOpacity(0);
        box->addChild(label);
        // While four boxes are kept and none is spare, further ones are made for a single use.
        if (m_keptBoxes.size() < kSpareBoxes)
        {
            m_keptBoxes.reserve(kSpareBoxes);
            // The stay computed below is at least 0, so -1 cannot match it and the first use
            // builds the fades.
            m_keptBoxes.push_back(KeptBox{pf::Ref<pf::SceneNode>(box), nullptr, nullptr, -1.0f, false});
            kept = &m_keptBoxes.back();
        }
    }
    const pf::Extent2 size = box->getContentSize();
    label->setString(text);
    const float labelHeight = label->getContentSize().height;
    // The label grows in height with its text; one too tall is shrunk in proportion. In a box 60
    // high, a text 90 high would get 28 * 60 / 90, about 18.7.
    if (labelHeight > size.height)
        label->setFontSize(kFontSize * size.height / labelHeight);

    // The height only grows while notices run; removing a box does not lower it, so the others
    // keep their places.
    m_fStackHeight += m_fGap + size.height;

    // A notice shown for less than the fades take gets no middle delay rather than a negative one.
    const float stay = std::max(seconds - 0.5f, 0.0f);
    pf::Sequence* boxFade = nullptr;
    pf::Sequence* labelFade = nullptr;
    // The delay is fixed inside a sequence, so the kept fades fit only an equal stay. They also
    // belong to this one box, which the closing call captures.
    if (kept != nullptr && kept->stay == stay && kept->boxFade && kept->labelFade)
    {
        // The kept fades start over from the state set above.
        boxFade = kept->boxFade.get();
        labelFade = kept->labelFade.get();
    }
    else
    {
        // The steps add up to stay + 0.5: a notice of 3 seconds stays 2.5 and is removed after 3.
        // The box stops at opacity 150 and remains translucent, while the label fades in fully.
        boxFade = pf::Sequence::create({pf::Delay::create(0.2f), pf::FadeTo::create(0.1f, 150),
                                        pf::Delay::create(stay), pf::FadeOut::create(0.2f),
                                        pf::Call::create([this, box] { DeleteMsgBox(box); })});
        labelFade = pf::Sequence::create({pf::Delay::create(0.2f), pf::FadeIn::create(0.1f),
                                          pf::Delay::create(stay), pf::FadeOut::create(0.2f)});
        if (kept != nullptr)
        {
            kept->boxFade = pf::Ref<pf::Sequence>(boxFade);
            kept->labelFade = pf::Ref<pf::Sequence>(labelFade);
            kept->stay = stay;
        }
    }
    box->runAction(boxFade);
    label->runAction(labelFade);
    return box;
}

void NotifyUI::beginNotify(float seconds, const std::string& text, const pf::Rgba8& color)
{
    pf::SceneNode* box = CreateMsgBox(text, seconds, color);
    // A slide still running would pull towards the old height; the new one starts from wherever
    // the layer is now.
    m_pMessageLayer->stopAllActions();
    // With gap and box adding up to 60, the third box sits 180 below the anchor and the layer
    // moves to y = 180.
    box->setPosition(m_anchor.x, m_anchor.y - m_fStackHeight);
    m_pMessageLayer->addChild(box);
    m_pMessageLayer->runAction(pf::MoveTo::create(0.2f, pf::Float2(0.0f, m_fStackHeight)));
}

void NotifyUI::beginNotify(int zOrder, float seconds, const std::string& text, const pf::Rgba8& color)
{
    // Applies to the whole UI, so notices already on display move with it.
    setLocalZOrder(zOrder);
    beginNotify(seconds, text, color);
}

void NotifyUI::DeleteMsgBox(pf::SceneNode* box)
{
    if (!box)
        return;
    // The parent may hold the last reference to a box that is not kept; this one keeps it alive
    // until the method ends.
    pf::Ref<pf::SceneNode> held(box);
    box->removeFromParentAndCleanup(true);
    // A kept box waits for the next notice (its own fade, which called this, still holds it for the
    // moment).
    for (KeptBox& entry : m_keptBoxes)
        if (entry.box.get() == box)
            entry.spare = true;
    if (m_pMessageLayer->getChildrenCount() == 0)
        closeUISelf(getScene());
}

// Both values must be reset together: with only one at zero, the next first box would be off by
// the old stack height.
void NotifyUI::onCloseUI(CommonScene* /*scene*/)
{
    m_pMessageLayer->setPosition(pf::Float2::ZERO);
    m_fStackHeight = 0.0f;
}
