/*
 * Walks the player through a set of text pages and joins the league match queue from the last one.
 * createUIByProgramer builds the touch blocker, panel, page label and next button and loads the
 * page texts; onOpenUI goes back to the first page, and the next button steps forward through
 * PageSetting. The last press shows the loading popup, sends the request and closes the guide.
 */
#include "UI/Ranking/League/LeagueMatchGuideUI.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Map/LayoutConstants.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace LeagueMatch
{

LeagueMatchGuideUI* LeagueMatchGuideUI::openUI(CommonScene* scene, int parentTag, int zOrder,
                                               const char* fileName)
{
    auto* guide = FindOrCreate<LeagueMatchGuideUI>(scene, fileName);
    if (!guide)
        return nullptr;
    guide->openUISelf(scene, parentTag, zOrder);
    return guide;
}

bool LeagueMatchGuideUI::createUIByProgramer()
{
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();

    // Swallows every touch beneath the guide and does nothing.
    pf::Button* blocker = pf::Button::create();
    blocker->setScale9Enabled(true);
    blocker->setContentSize(visible);
    blocker->setAnchorPoint(pf::Float2::ZERO);
    blocker->setPosition(stage.getVisibleOrigin());
    blocker->setSwallowTouches(true);
    addChild(blocker);

    const pf::Rect2& panelRect = LayoutConstants::LeagueGuide::kPanel;
    pf::NineSliceImage* panel = pf::NineSliceImage::create("basic19_a4.pvr.ccz", panelRect);
    if (!panel)
        return false;
    const pf::Extent2 size(panelRect.size.width, panelRect.size.height);
    panel->setContentSize(size);
    panel->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    // The blocker already sits at the visible origin and is anchored by its lower left corner, so
    // the middle of the panel needs no origin added.
    panel->setPosition(pf::Float2(visible.width * 0.5f, visible.height * 0.5f));
    blocker->addChild(panel);

    m_pPageLabel = pf::Label::createWithSystemFont("Label", pf::Label::kDefaultSystemFont, 20.0f,
                                                   pf::Extent2(size.width * 0.5f, size.height - 40.0f),
                                                   pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    m_pPageLabel->setTextColor(pf::Rgba8(pf::Rgb8::TORMO));
    m_pPageLabel->setOverflow(pf::Label::Overflow::Shrink);
    m_pPageLabel->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    m_pPageLabel->setPosition(pf::Float2(size.width * 0.5f + 20.0f, size.height * 0.5f + 30.0f));
    panel->addChild(m_pPageLabel);

    m_pNextButton = pf::Button::create();
    m_pNextButton->setScale9Enabled(true);
    m_pNextButton->setContentSize(pf::Extent2(60.0f, 50.0f));
    m_pNextButton->setScale(0.7f);
    if (pf::ImageNode* arrow =
            pf::ImageNode::create("ui2_a8.pvr.ccz", LayoutConstants::LeagueGuide::kNextArrow))
    {
        arrow->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        arrow->setPosition(pf::Float2(30.0f, 25.0f));
        m_pNextButton->addChild(arrow);
    }
    // Anchored by its lower right corner, so the scaled button keeps its 10 unit margins from the
    // panel's edges.
    m_pNextButton->setAnchorPoint(pf::Float2(1.0f, 0.0f));
    m_pNextButton->setPosition(pf::Float2(size.width - 10.0f, 10.0f));
    m_pNextButton->addClickEventListener([this](pf::SceneNode*) { onNextStepButton(); });
    panel->addChild(m_pNextButton);

    GenerateGuidePage();
    return true;
}

void LeagueMatchGuideUI::GenerateGuidePage()
{
    // Loads texts 300 to 306. A missing one becomes an empty page, so the page count stays 7. The
    // pages are appended, so a second call would double them.
    for (int i = 0; i < kPageCount; ++i)
    {
        const char* text = ReferenceManager::Language.GetString(kFirstPageText + i);
        m_vecPages.emplace_back(text ? text : "");
    }
}

void LeagueMatchGuideUI::onOpenUI(CommonScene*)
{
    // A guide that is opened again may still stand on its last page.
    PageSetting(0);
}

bool LeagueMatchGuideUI::PageSetting(std::uint8_t page)
{
    // With 7 pages, 6 is the highest that can be shown and 7 closes the guide; m_btPage keeps its
    // old value then.
    if (page >= m_vecPages.size())
    {
        closeUISelf(getScene());
        return false;
    }
    if (m_pPageLabel)
        m_pPageLabel->setString(m_vecPages[page]);
    m_btPage = page;
    return true;
}

void LeagueMatchGuideUI::onNextStepButton()
{
    // A closed guide takes no more presses: the queue is joined once.
    if (!isOpenedFlag())
        return;
    if (m_vecPages.empty())
    {
        closeUISelf(getScene());
        return;
    }
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // With 7 pages, page 5 gives 6, which is below 7, and moves on; page 6 gives 7, which is not,
    // and falls through to the queue request.
    if (m_btPage + 1u < m_vecPages.size())
    {
        PageSetting(static_cast<std::uint8_t>(m_btPage + 1));
        return;
    }
    // Without a town scene nothing is sent and the guide stays open.
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    town->ShowLoadingPopup();
    SystemPacketSend::BeginLeagueMatchWaiting();
    closeUISelf(getScene());
}

} // namespace LeagueMatch
