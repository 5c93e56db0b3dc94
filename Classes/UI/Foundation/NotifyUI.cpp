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

pf::SceneNode* NotifyUI::CreateMsgBox(std::string text, float seconds, const pf::Rgba8& color)
{
    pf::SceneNode* box = nullptr;
    pf::Label* label = nullptr;
    if (!m_spareBoxes.empty())
    {
        // A box whose fade-out has ended comes back as a new one would stand.
        pf::Ref<pf::SceneNode> spare = std::move(m_spareBoxes.back());
        m_spareBoxes.pop_back();
        box = spare.get();
        box->retain();
        box->autorelease();
        label = static_cast<pf::Label*>(box->getChildren().front());
        box->setUserData(nullptr);
        label->setUserData(nullptr);
        box->setContentSize(pf::Extent2(530.0f, kBoxHeight));
        box->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        box->setOpacity(0);
        label->setFontSize(kFontSize);
        label->setTextColor(color);
        label->setOpacity(0);
    }
    else
    {
        pf::NineSliceImage* image = pf::NineSliceImage::create("ui2_a8.pvr.ccz", pf::Rect2(0, 270, 240, 55));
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
    }
    const pf::Extent2 size = box->getContentSize();
    label->setString(text);
    const float labelHeight = label->getContentSize().height;
    if (labelHeight > size.height)
        label->setFontSize(kFontSize * size.height / labelHeight);

    m_fStackHeight += m_fGap + size.height;

    // A notice shown for less than the fades take gets no middle delay rather than a negative one.
    const float stay = std::max(seconds - 0.5f, 0.0f);
    box->runAction(pf::Sequence::create({pf::Delay::create(0.2f), pf::FadeTo::create(0.1f, 150),
                                         pf::Delay::create(stay), pf::FadeOut::create(0.2f),
                                         pf::Call::create([this, box] { DeleteMsgBox(box); })}));
    label->runAction(pf::Sequence::create({pf::Delay::create(0.2f), pf::FadeIn::create(0.1f),
                                           pf::Delay::create(stay), pf::FadeOut::create(0.2f)}));
    return box;
}

void NotifyUI::beginNotify(float seconds, std::string text, const pf::Rgba8& color)
{
    pf::SceneNode* box = CreateMsgBox(std::move(text), seconds, color);
    m_pMessageLayer->stopAllActions();
    box->setPosition(m_anchor.x, m_anchor.y - m_fStackHeight);
    m_pMessageLayer->addChild(box);
    m_pMessageLayer->runAction(pf::MoveTo::create(0.2f, pf::Float2(0.0f, m_fStackHeight)));
}

void NotifyUI::beginNotify(int zOrder, float seconds, std::string text, const pf::Rgba8& color)
{
    setLocalZOrder(zOrder);
    beginNotify(seconds, std::move(text), color);
}

void NotifyUI::DeleteMsgBox(pf::SceneNode* box)
{
    if (!box)
        return;
    pf::Ref<pf::SceneNode> held(box);
    box->removeFromParentAndCleanup(true);
    // Kept for the next notice (its own fade, which called this, still holds it for the moment).
    if (m_spareBoxes.size() < kSpareBoxes && box->getChildrenCount() == 1 &&
        dynamic_cast<pf::Label*>(box->getChildren().front()) != nullptr)
    {
        m_spareBoxes.reserve(kSpareBoxes);
        m_spareBoxes.push_back(std::move(held));
    }
    if (m_pMessageLayer->getChildrenCount() == 0)
        closeUISelf(getScene());
}

void NotifyUI::onCloseUI(CommonScene* /*scene*/)
{
    m_pMessageLayer->setPosition(pf::Float2::ZERO);
    m_fStackHeight = 0.0f;
}
