/*
 * Builds the ranking window's help afresh on each InitWith and adapts it to the ranking mode
 * shown. Clear first closes and empties the page, then markers go on the ranking window's tabs and
 * info box and the texts on the page itself. Later changes to a text line find it by its position
 * among the page's children, so the order in which lines are added matters.
 */
#include "UI/Help/RankingHelpPopupUI.h"

#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Help/TownHelpParts.h"
#include "UI/Ranking/UILobbyRanking.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <map>

namespace
{

// The order here sets the numbering: the key at index i fills m_pTabs[i] and gets marker i + 1,
// which must match the labels in InitWith.
constexpr int kTabKeys[] = {UILobbyRanking::HomeTab, UILobbyRanking::StarLeagueTab,
                            UILobbyRanking::BattleRoyalTab, UILobbyRanking::CharacterTab,
                            UILobbyRanking::BombTab};
// The legend line that stands for the info box on the home page.
constexpr int kBoxLine = 5;
constexpr int kBoxText = 30110;

} // namespace

void RankingHelpPopupUI::Clear()
{
    // Closing comes before the pointers are dropped, while the page still knows the widgets it
    // lifted.
    if (isOpenedFlag() && getScene() != nullptr)
        closeUISelf(getScene());
    // The markers hang on the ranking window's widgets, not on this page, so removeAllChildren
    // would not reach them.
    RemoveNumSprites();
    removeAllChildren();
    m_pTabs.fill(nullptr);
    m_pInfoBox = nullptr;
}

void RankingHelpPopupUI::InitWith(UILobbyRanking* ranking)
{
    Clear();
    m_pRanking = ranking;
    if (ranking == nullptr)
        return;
    const pf::Extent2 visible = VisibleSize();
    if (pf::Button* back = AddBackButton(this))
        back->setPosition(pf::Float2(visible.width - 100.0f, visible.height - 50.0f));

    pf::SceneNode* panel = ranking->Get<pf::SceneNode>(UILobbyRanking::HomePanel);
    m_pInfoBox = panel != nullptr ? panel->getChildByTag(UILobbyRanking::kInfoBoxTag) : nullptr;
    // Without the info box the page keeps its back button but gets no tabs, markers or texts.
    if (m_pInfoBox == nullptr)
        return;
    for (std::size_t i = 0; i < kTabCount; ++i)
        m_pTabs[i] = ranking->Get<pf::Button, int>(kTabKeys[i]);

    // An absent tab is skipped without moving the others: with the third missing, the rest keep 1,
    // 2, 4 and 5.
    for (std::size_t i = 0; i < kTabCount; ++i)
        if (pf::Button* tab = m_pTabs[i])
            AddHelpNumber(tab, static_cast<int>(i) + 1,
                          pf::Float2(8.0f, tab->getContentSize().height / 2.0f + 27.0f));
    AddHelpNumber(m_pInfoBox, 6, pf::Float2(-25.0f, m_pInfoBox->getContentSize().height / 2.0f + 160.0f));

    const std::map<int, int> labels = {{1, 30106}, {2, 30107}, {3, 30108},
                                       {4, 30109}, {5, 30158}, {6, kBoxText}};
    pf::Float2 start(50.0f, visible.height - 180.0f);
    AddLanguageLabel(labels, this, start, 10.0f, 20.0f, pf::Extent2::ZERO, 0, 0.0f);
}

void RankingHelpPopupUI::AddHelpNumber(pf::SceneNode* target, int number, const pf::Float2& position)
{
    if (target == nullptr)
        return;
    if (pf::ImageNode* marker = AddNumberSprite(target, number, position))
        marker->setVisible(false);
}

// The info box is lifted only in mode 0; other modes return before that step.
void RankingHelpPopupUI::setParent(int rankingMode)
{
    if (rankingMode != 0)
    {
        setVisibleHelpLabel(kBoxLine, false);
        return;
    }
    setVisibleHelpLabel(kBoxLine, true);
    ChangeParent(m_pInfoBox, true);
    changeHelpLabel(kBoxLine, kBoxText);
}

// Counts from 1 and only over children tagged as label entries, so the back button does not shift
// the count. With children button, entry, entry, ordinal 2 gives the third child; 0 or a number
// past the last entry gives null.
pf::SceneNode* RankingHelpPopupUI::FindHelpLabel(int ordinal) const
{
    int count = 0;
    for (pf::SceneNode* child : getChildren())
        if (child->getTag() == kTagLabelEntry && ++count == ordinal)
            return child;
    return nullptr;
}

void RankingHelpPopupUI::changeHelpLabel(int ordinal, int textId)
{
    pf::SceneNode* line = FindHelpLabel(ordinal);
    if (line == nullptr)
        return;
    // The entry found is a holder; its wording sits in a child label with a tag of its own.
    if (auto* label = dynamic_cast<pf::Label*>(line->getChildByTag(kTagLabelText)))
        label->setString(ReferenceManager::Language.GetString(textId));
}

void RankingHelpPopupUI::setVisibleHelpLabel(int ordinal, bool visible)
{
    if (pf::SceneNode* line = FindHelpLabel(ordinal))
        line->setVisible(visible);
}

void RankingHelpPopupUI::backButtonCallback()
{
    // The flag silences the sound only; the closing goes ahead either way.
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
    TownHelpParts::CloseIfOpen(getScene(), kRegistTag);
}

// Lifts the tabs alone, since whether the info box is lifted depends on the mode given to
// setParent.
void RankingHelpPopupUI::onOpenHelpPopupUI(CommonScene* /*scene*/)
{
    for (pf::Button* tab : m_pTabs)
        ChangeParent(tab, true);
}
