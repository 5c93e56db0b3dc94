/*
 * Asks the player to confirm or refuse a region and passes the answer on through two callbacks.
 * openUI finds or builds the scene's alert, opens it and then fills it through Initialize. Both
 * buttons and the back key end in RunAndClose, which runs the matching callback and closes;
 * onCloseUI drops the callbacks and clears the texts, so that a reused alert starts out without
 * the last question.
 */
#include "UI/Ranking/League/LeagueMatchRegionSelectAlert.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Map/LayoutConstants.h"
#include "Reference/ReferenceManager.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace LeagueMatch
{

namespace
{
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr int kTitleText = 314;
const pf::Extent2 kPanelSize(400.0f, 280.0f);
const pf::Rgba8 kTextColor(pf::Rgb8::TORMO.r, pf::Rgb8::TORMO.g, pf::Rgb8::TORMO.b, 255);

// Makes the region and ping lines alike; placing them and adding them to the panel is left to the
// caller. The ping line gets its own colour later, in Initialize.
pf::Label* MakeValueLabel()
{
    pf::Label* label = pf::Label::createWithSystemFont("Label", pf::Label::kDefaultSystemFont, 20.0f,
                                                       pf::Extent2(350.0f, 0.0f), pf::TextHAlignment::Center,
                                                       pf::TextVAlignment::Center);
    label->setTextColor(kTextColor);
    label->setOverflow(pf::Label::Overflow::Shrink);
    label->setAdditionalKerning(2.0f);
    label->setLineSpacing(3.0f);
    return label;
}
} // namespace

LeagueMatchRegionSelectAlert* LeagueMatchRegionSelectAlert::openUI(CommonScene* scene,
                                                                   const ConfirmParam& param)
{
    auto* alert = FindOrCreate<LeagueMatchRegionSelectAlert>(scene, nullptr);
    if (!alert)
        return nullptr;
    alert->openUISelf(scene, 0, kRegistZOrder);
    alert->Initialize(param);
    return alert;
}

bool LeagueMatchRegionSelectAlert::createUIByProgramer()
{
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();

    // Swallows every touch beneath the alert.
    pf::Button* blocker = pf::Button::create();
    blocker->setScale9Enabled(true);
    blocker->setContentSize(visible);
    blocker->setAnchorPoint(pf::Float2::ZERO);
    blocker->setPosition(stage.getVisibleOrigin());
    blocker->setSwallowTouches(true);
    addChild(blocker);

    m_pPanel = pf::NineSliceImage::create(kAtlas, LayoutConstants::LeagueRegion::kAlertPanel);
    // The title, the buttons and the value labels below are added to the panel, so the build
    // cannot go on without it.
    if (!m_pPanel)
        return false;
    m_pPanel->setContentSize(kPanelSize);
    m_pPanel->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    // In the blocker's space, whose origin is the visible origin.
    m_pPanel->setPosition(pf::Float2(visible.width * 0.5f, visible.height * 0.5f));
    blocker->addChild(m_pPanel);

    m_pTitleLabel = pf::Label::createWithTTF(ReferenceManager::Language.GetString(kTitleText),
                                             BuildSettings::kDefaultTtf, 18.0f, pf::Extent2(350.0f, 140.0f),
                                             pf::TextHAlignment::Left, pf::TextVAlignment::Top);
    if (!m_pTitleLabel)
        m_pTitleLabel = pf::Label::createWithSystemFont(ReferenceManager::Language.GetString(kTitleText),
                                                        pf::Label::kDefaultSystemFont, 18.0f,
                                                        pf::Extent2(350.0f, 140.0f));
    m_pTitleLabel->setTextColor(kTextColor);
    m_pTitleLabel->setAnchorPoint(pf::Float2(0.0f, 1.0f));
    // The panel is 400 wide and the text 350, so 25 is left on both sides; the top edge is at 280
    // - 15 = 265.
    m_pTitleLabel->setPosition(pf::Float2(25.0f, kPanelSize.height - 15.0f));
    m_pPanel->addChild(m_pTitleLabel);

    // The two buttons stand 10 either side of the middle at 200: confirm ends at x 190, cancel
    // begins at 210. Both are 112 wide, so together they reach from 78 to 322 of the panel's 400.
    m_pConfirmButton = MakeButton(LayoutConstants::LeagueRegion::kConfirmIcon,
                                  pf::Float2(kPanelSize.width * 0.5f - 10.0f, 20.0f), pf::Float2(1.0f, 0.0f));
    m_pConfirmButton->addClickEventListener([this](pf::SceneNode*) { onConfirmButton(); });
    m_pCancelButton = MakeButton(LayoutConstants::LeagueRegion::kCancelIcon,
                                 pf::Float2(kPanelSize.width * 0.5f + 10.0f, 20.0f), pf::Float2(0.0f, 0.0f));
    m_pCancelButton->addClickEventListener([this](pf::SceneNode*) { onCancelButton(); });

    const pf::Float2 centre(kPanelSize.width * 0.5f, kPanelSize.height * 0.5f);
    m_pRegionLabel = MakeValueLabel();
    m_pRegionLabel->setPosition(centre);
    m_pPanel->addChild(m_pRegionLabel);
    m_pPingLabel = MakeValueLabel();
    // 30 below the region line: the centre is (200, 140), so this one is at (200, 110).
    m_pPingLabel->setPosition(centre + pf::Float2(0.0f, -30.0f));
    m_pPanel->addChild(m_pPingLabel);
    return true;
}

// The anchor says which point of the button lies on corner, so confirm grows leftwards from its
// point and cancel rightwards. m_pPanel must already be set. A missing icon leaves a plain button.
pf::Button* LeagueMatchRegionSelectAlert::MakeButton(const pf::Rect2& iconRect, const pf::Float2& corner,
                                                     const pf::Float2& anchor)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(112.0f, 44.0f));
    button->setAnchorPoint(anchor);
    button->setPosition(corner);
    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, iconRect))
    {
        icon->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        icon->setPosition(pf::Float2(56.0f, 22.0f));
        button->addChild(icon);
    }
    m_pPanel->addChild(button);
    return button;
}

void LeagueMatchRegionSelectAlert::Initialize(const ConfirmParam& param)
{
    m_funcConfirm = param.funcConfirm;
    m_funcCancel = param.funcCancel;
    if (m_pRegionLabel)
        m_pRegionLabel->setString(param.strRegion);
    if (m_pPingLabel)
    {
        m_pPingLabel->setString(param.strPing);
        m_pPingLabel->setTextColor(param.pingColor);
    }
}

void LeagueMatchRegionSelectAlert::RunAndClose(const std::function<void()>& action)
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // The reference leads to a member that onCloseUI clears, which would destroy the function
    // while it runs if the callback itself closed this alert.
    const std::function<void()> run = action;
    // Calling an empty std::function throws, so with no callback the alert just closes.
    if (run)
        run();
    closeUISelf(getScene());
}

void LeagueMatchRegionSelectAlert::onConfirmButton()
{
    RunAndClose(m_funcConfirm);
}

void LeagueMatchRegionSelectAlert::onCancelButton()
{
    RunAndClose(m_funcCancel);
}

void LeagueMatchRegionSelectAlert::onBackKeyRelease(CommonScene*)
{
    onCancelButton();
}

void LeagueMatchRegionSelectAlert::onCloseUI(CommonScene*)
{
    // Dropping the functions also frees whatever they captured. The title keeps its text, since it
    // is the same for any region.
    m_funcConfirm = nullptr;
    m_funcCancel = nullptr;
    if (m_pRegionLabel)
        m_pRegionLabel->setString(std::string());
    if (m_pPingLabel)
        m_pPingLabel->setString(std::string());
}

} // namespace LeagueMatch
