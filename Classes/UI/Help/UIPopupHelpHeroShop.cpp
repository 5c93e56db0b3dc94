/*
 * Explains the hero shop's stat panels with numbered markers and texts that follow whichever
 * panels are visible. The texts are loaded once, before the base class initializes, and the
 * markers get their places from the panels in PostSetupHighlightNodes. Refresh then changes
 * visibility, numbers and text rows, so it can run again after panels appear or vanish. Index i
 * ties a panel, its marker and its explanation together through Keyed.
 */
#include "UI/Help/UIPopupHelpHeroShop.h"

#include "App/CommonScene.h"
#include "Reference/ReferenceManager.h"
#include "UI/Shop/UIHeroShopStatusInfo.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{

constexpr int kTexts[] = {30100, 30101, 30018, 30019, 30020, 30021};

bool Shown(const pf::SceneNode* node)
{
    return node != nullptr && node->isVisible();
}

} // namespace

bool UIPopupHelpHeroShop::Initialize()
{
    if (m_bInitialized)
        return false;
    setLocalZOrder(kZOrder);
    for (int id : kTexts)
        m_vecDescription.push_back(ReferenceManager::Language.GetString(id));
    return IUIPopupHelpScreenBase::Initialize();
}

void UIPopupHelpHeroShop::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

void UIPopupHelpHeroShop::PostSetupHighlightNodes()
{
    // The cast also filters out null entries and nodes of another type, whose markers keep the
    // position they had.
    for (std::size_t i = 0; i < m_vecHighlightNode.size(); ++i)
        if (auto* panel = dynamic_cast<const UIHeroShopStatusInfo*>(m_vecHighlightNode[i]))
            if (pf::SceneNode* marker = Keyed(KEY_NUMBER, i))
                marker->setPosition(panel->GetHelpPopupNumberPos());
}

void UIPopupHelpHeroShop::Refresh()
{
    RefreshNumbers();
    RefreshDescriptions();
}

void UIPopupHelpHeroShop::RefreshNumbers()
{
    int n = 0;
    for (std::size_t i = 0; i < m_vecHighlightNode.size(); ++i)
    {
        const bool shown = Shown(m_vecHighlightNode[i]);
        pf::SceneNode* marker = Keyed(KEY_NUMBER, i);
        auto* label = dynamic_cast<pf::Label*>(Keyed(KEY_NUMBER_LABEL, i));
        if (marker == nullptr || label == nullptr)
            continue;
        marker->setVisible(shown);
        label->setVisible(shown);
        if (shown)
            SetNumber(label, ++n);
    }
}

void UIPopupHelpHeroShop::RefreshDescriptions()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    // Counts visible rows, not panels: with panel 1 hidden, panels 0 and 2 get numbers 1 and 2, at
    // 0.75 of the height and 35 below that. The count has to advance for the same panels as in
    // RefreshNumbers, or a marker and its text would disagree.
    int k = 0;
    for (std::size_t i = 0; i < m_vecHighlightNode.size(); ++i)
    {
        const bool shown = Shown(m_vecHighlightNode[i]);
        pf::SceneNode* block = Keyed(KEY_DESC, i);
        auto* label = dynamic_cast<pf::Label*>(Keyed(KEY_DESC_NUMBER_LABEL, i));
        if (block == nullptr || label == nullptr)
            continue;
        block->setVisible(shown);
        if (!shown)
            continue;
        SetNumber(label, k + 1);
        block->setPosition(
            pf::Float2(0.2f * visible.width, 0.75f * visible.height - 35.0f * static_cast<float>(k)));
        ++k;
    }
}
