/*
 * Lays out numbered explanations over the options popup. Initialize adds the darkening layer and
 * loads the texts before handing over to the base class. PostSetupHighlightNodes then matches the
 * texts to the controls found, creates the extra backgrounds and places the markers on them. The
 * lists share one index: control i, text i, marker i and, for the first four, extra background i.
 */
#include "UI/Help/UIPopupHelpOption.h"

#include "App/CommonScene.h"
#include "Reference/ReferenceManager.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{

constexpr int kTexts[] = {30094, 30114, 30096, 30087, 30097, 30089, 30098,
                          30090, 30091, 30092, 30093, 371,   30095};
const pf::Rect2 kExtraRect(0.0f, 105.0f, 114.0f, 35.0f);
constexpr std::uint8_t kDarkening = 204;
// Where the terms button's text stands in the list.
constexpr std::size_t kTermsIndex = 11;

} // namespace

bool UIPopupHelpOption::Initialize()
{
    // A second call must stop here, or the texts would be appended again and a second darkening
    // laid over the first.
    if (m_bInitialized)
        return false;
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    pf::ColorLayer* background =
        pf::ColorLayer::create(pf::Rgba8(pf::Rgb8::TORMO, kDarkening), visible.width, visible.height);
    background->setPosition(stage.getVisibleOrigin());
    addChild(background);
    Register(KEY_BACKGROUND, background);
    for (int id : kTexts)
        m_vecDescription.push_back(ReferenceManager::Language.GetString(id));
    return IUIPopupHelpScreenBase::Initialize();
}

void UIPopupHelpOption::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    // The layer added in Initialize already darkens the screen at 204 of 255, so the common
    // dimming stays off.
    m_bDimBackground = false;
}

// Falls back to the node's parent when the explained window or its image is absent, and to the
// unconverted position when there is no parent either.
pf::Float2 UIPopupHelpOption::WorldOf(const pf::SceneNode* node) const
{
    const pf::SceneNode* frame = m_pDependsOn != nullptr ? m_pDependsOn->Get<pf::SceneNode>(0) : nullptr;
    if (frame == nullptr)
        frame = node->getParent();
    return frame != nullptr ? frame->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void UIPopupHelpOption::InitAdditionalBackgrounds()
{
    struct Extra
    {
        int key;
        std::size_t child;
        pf::Extent2 size;
        float dx;        // added to the centre
        float halfChild; // times the child's width, subtracted with dx
        float dy;
    };
    // For a child anchored at its centre, the first and last rows put the left edge 7 before the
    // child's: with width 40 the first centre lies at p.x + 60 - 7 - 20 = p.x + 33, and half of
    // 120 back from there is p.x - 27.
    const Extra extras[4] = {{KEY_EXTRA_BG_1, 0, {120, 60}, 60.0f - 7.0f, 0.5f, 0.0f},
                             {KEY_EXTRA_BG_2, 0, {240, 60}, 92.0f, 0.0f, 0.0f},
                             {KEY_EXTRA_BG_3, 0, {290, 60}, 0.0f, 0.0f, 0.0f},
                             {KEY_EXTRA_BG_4, 1, {320, 80}, 160.0f - 7.0f, 0.5f, -2.0f}};
    for (std::size_t i = 0; i < 4 && i < m_vecHighlightNode.size(); ++i)
    {
        const pf::SceneNode* node = m_vecHighlightNode[i];
        // A skipped entry stays null in m_pExtraBG, and its marker then falls back to the control
        // itself.
        if (node == nullptr || node->getChildren().size() <= extras[i].child)
            continue;
        const pf::SceneNode* child = node->getChildren()[extras[i].child];
        pf::NineSliceImage* extra = pf::NineSliceImage::create("ui_a8.pvr.ccz", kExtraRect);
        if (extra == nullptr)
            continue;
        extra->setContentSize(extras[i].size);
        extra->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        const pf::Float2 p = WorldOf(child);
        extra->setPosition(pf::Float2(
            p.x + extras[i].dx - child->getContentSize().width * extras[i].halfChild, p.y + extras[i].dy));
        addChild(extra);
        Register(extras[i].key, extra);
        m_pExtraBG[i] = extra;
    }
}

pf::SceneNode* UIPopupHelpOption::GetAdditionalBGByLayoutKey(int index) const
{
    return index >= 0 && index < 4 ? m_pExtraBG[index] : nullptr;
}

void UIPopupHelpOption::PostSetupHighlightNodes()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    // Without the terms button its text drops out and the last control keeps its own.
    if (m_vecHighlightNode.size() == kTermsIndex + 1 && m_vecDescription.size() > kTermsIndex + 1)
    {
        // With 12 controls, entry 11 goes and the old entry 12 moves into its place. The label of
        // row 11 is rewritten because it has to show the text that moved up.
        m_vecDescription.erase(m_vecDescription.begin() + static_cast<std::ptrdiff_t>(kTermsIndex));
        if (auto* text = dynamic_cast<pf::Label*>(Keyed(KEY_DESC_LABEL, kTermsIndex)))
            text->setString(m_vecDescription[kTermsIndex]);
    }
    // Must come before the loop, which takes the first four markers' positions from these
    // backgrounds.
    InitAdditionalBackgrounds();
    for (std::size_t i = 0; i < m_vecHighlightNode.size(); ++i)
    {
        if (pf::SceneNode* block = Keyed(KEY_DESC, i))
            block->setPosition(
                pf::Float2(0.025f * visible.width, 0.95f * visible.height - 35.0f * static_cast<float>(i)));
        const pf::SceneNode* reference = GetAdditionalBGByLayoutKey(static_cast<int>(i));
        pf::Float2 p;
        if (reference != nullptr)
            p = reference->getPosition();
        else if ((reference = m_vecHighlightNode[i]) != nullptr)
            p = WorldOf(reference) + pf::Float2(5.0f, 0.0f);
        else
            continue;
        // Moves from the anchor point to the upper left corner for a centred anchor: a 120 by 60
        // background puts its marker 60 to the left and 30 up.
        const pf::Extent2 size = reference->getContentSize();
        const pf::Float2 anchor = reference->getAnchorPoint();
        if (pf::SceneNode* marker = Keyed(KEY_NUMBER, i))
            marker->setPosition(pf::Float2(p.x - size.width * anchor.x, p.y + size.height * anchor.y));
    }
    if (pf::SceneNode* close = Keyed(KEY_CLOSE_BUTTON))
        close->setPositionY(0.1f * visible.height);
}
