#include "UI/Ranking/League/LeagueMatchSeasonReward.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Common/MyClient.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace LeagueMatch
{
namespace
{
const pf::Extent2 kPanelSize(560.0f, 360.0f);
} // namespace

bool SeasonReward::Initialize()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    setLocalZOrder(kLocalZOrder);

    pf::NineSliceImage* background =
        pf::NineSliceImage::create("basic19_a4.pvr.ccz", pf::Rect2(0, 0, 100, 100));
    if (!background)
        return false;
    background->setContentSize(kPanelSize);
    background->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    background->setPosition(pf::Float2(visible.width * 0.5f, visible.height * 0.5f));
    addChild(background);
    Register("BackGround", background);

    m_pDiaLabel =
        pf::Label::createWithSystemFont("0", pf::Label::kDefaultSystemFont, 24.0f, pf::Extent2(200.0f, 40.0f),
                                        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    m_pDiaLabel->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    m_pDiaLabel->setPosition(pf::Float2(kPanelSize.width * 0.5f, kPanelSize.height * 0.5f));
    background->addChild(m_pDiaLabel);
    Register("DiaLabel", m_pDiaLabel);

    m_pRewardButton = pf::Button::create();
    m_pRewardButton->setScale9Enabled(true);
    m_pRewardButton->setContentSize(pf::Extent2(200.0f, 60.0f));
    m_pRewardButton->setAnchorPoint(pf::Float2(0.5f, 0.0f));
    m_pRewardButton->setPosition(pf::Float2(kPanelSize.width * 0.5f, 20.0f));
    m_pRewardButton->addClickEventListener([this](pf::SceneNode* sender) { OnClickGetRewardButton(sender); });
    background->addChild(m_pRewardButton);
    Register("RewardButton", m_pRewardButton);

    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void SeasonReward::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

void SeasonReward::GetReward(unsigned short, unsigned char, std::vector<Reward::Data> entries)
{
    GameSoundMgr::s_inst.Play2D("weapon_end.ogg");
    for (const Reward::Data& entry : entries)
    {
        // Diamonds only; the season's other rewards are not booked here.
        if (entry.btType != Reward::kTypeDiamond)
            continue;
        Common::MyClient::AddMoney(1, entry.usAmount);
        m_pDiaLabel->setString(std::to_string(entry.usAmount));
    }
}

void SeasonReward::OnClickGetRewardButton(pf::SceneNode*)
{
    GameSoundMgr::s_inst.Play2D("cash_charge.ogg");
    Hide();
}
} // namespace LeagueMatch
