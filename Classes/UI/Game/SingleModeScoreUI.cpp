#include "UI/Game/SingleModeScoreUI.h"

#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Map/LayoutConstants.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <string>

using namespace Define::SingleMode::Shooting;
namespace Rects = LayoutConstants::SingleMode;

namespace
{
constexpr const char* kAtlas = "ui3_a8.pvr.ccz";
constexpr const char* kNumberFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kHitSound = "single mode_monster.ogg";
constexpr const char* kPenaltySound = "single mode_sarn.ogg";
const pf::Rgba8 kOutline(61, 30, 30, 255);
constexpr int kDifficultyTexts[DIFFICULTY_COUNT] = {253, 254, 255, 256, 258};
constexpr float kDigitX[SingleModeScoreUI::kTimeDigitCount] = {2.0f, 32.0f, 74.0f, 103.0f, 144.0f, 174.0f};
constexpr int kShakes = 5;
constexpr float kIconFrameSeconds = 0.4f;

const pf::Float2 kTopLeft(0.0f, 1.0f);
const pf::Float2 kTopCentre(0.5f, 1.0f);

pf::Label* Styled(pf::Label* label)
{
    label->setTextColor(pf::Rgba8::WHITE);
    label->enableOutline(kOutline, 2);
    return label;
}

pf::Label* NumberLabel(const std::string& text, float size, const pf::Extent2& area)
{
    pf::Label* label = pf::Label::createWithTTF(text, kNumberFont, size, area, pf::TextHAlignment::Center,
                                                pf::TextVAlignment::Center);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, size, area,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    return Styled(label);
}

pf::Label* TextLabel(const std::string& text, float size)
{
    pf::Label* label = pf::Label::createWithTTF(text, BuildSettings::kDefaultTtf, size);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, size);
    return Styled(label);
}

void Place(pf::SceneNode* node, pf::SceneNode* parent, const pf::Float2& parentAnchor,
           const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, parent, parentAnchor, offset, nodeAnchor, true));
    parent->addChild(node);
}

void Play(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file, 1.0f, false, 1.0f, 0.0f);
}
} // namespace

bool SingleModeScoreUI::createUIByProgramer()
{
    setContentSize(pf::Stage::Get().getVisibleSize());

    m_pLabelDifficulty = TextLabel("HELL PARTY", 24.0f);
    m_pLabelDifficulty->setAnchorPoint(kTopCentre);
    Place(m_pLabelDifficulty, this, kTopCentre, pf::Float2(0.0f, -10.0f), kTopCentre);

    m_pSprScoreBoard = UtilGUI::CreateImageOrEmpty(getUIClassName(), kAtlas, Rects::kScoreBoard);
    Place(m_pSprScoreBoard, this, kTopLeft, pf::Float2(10.0f, -10.0f), kTopLeft);
    m_vScoreBoardHome = m_pSprScoreBoard->getPosition();

    m_pLabelScore = NumberLabel("100", 24.0f, pf::Extent2(100.0f, 50.0f));
    Place(m_pLabelScore, m_pSprScoreBoard, kTopLeft, pf::Float2(70.0f, -28.0f), kTopLeft);

    m_pNodeScoreEffect = pf::SceneNode::create();
    m_pNodeScoreEffect->setContentSize(m_pSprScoreBoard->getContentSize());
    m_pNodeScoreEffect->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    m_pNodeScoreEffect->setPosition(m_pSprScoreBoard->getPosition() + m_pLabelScore->getPosition());
    addChild(m_pNodeScoreEffect);
    for (int i = 0; i < kPenaltyLabelCount; ++i)
    {
        pf::Label* label = NumberLabel("-1", 24.0f, pf::Extent2(100.0f, 50.0f));
        label->setVisible(false);
        m_pNodeScoreEffect->addChild(label);
    }

    pf::ImageNode* icon = UtilGUI::CreateImageOrEmpty(getUIClassName(), kAtlas, Rects::kScoreIcon[0]);
    Place(icon, this, kTopCentre, pf::Float2(-140.0f, -25.0f), kTopCentre);
    auto* frames = pf::FrameAnimation::create(kIconFrameSeconds);
    for (const pf::Rect2& rect : Rects::kScoreIcon)
        frames->addFrame(kAtlas, rect);
    icon->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));

    pf::ImageNode* timer = UtilGUI::CreateImageOrEmpty(getUIClassName(), kAtlas, Rects::kTimerBoard);
    Place(timer, this, kTopCentre, pf::Float2(0.0f, -40.0f), kTopCentre);
    for (int digit = 0; digit < kTimeDigitCount; ++digit)
    {
        pf::Label* label = NumberLabel("9", 28.0f, pf::Extent2(35.0f, 50.0f));
        label->setAnchorPoint(kTopCentre);
        Place(label, timer, kTopLeft, pf::Float2(kDigitX[digit], 0.0f), kTopLeft);
        m_pLabelTime[digit] = label;
    }
    return true;
}

void SingleModeScoreUI::InitScore()
{
    m_iTotalScore = 0;
    UpdateScore(0);
}

void SingleModeScoreUI::UpdateScore(int delta)
{
    if (delta > 0)
        Play(kHitSound);
    else if (delta < 0)
    {
        if (m_pSprScoreBoard != nullptr)
        {
            m_pSprScoreBoard->stopAllActions();
            m_pSprScoreBoard->setPosition(m_vScoreBoardHome);
            auto* shake = pf::Sequence::create({pf::MoveBy::create(0.02f, pf::Float2(10.0f, 0.0f)),
                                                pf::MoveBy::create(0.04f, pf::Float2(-20.0f, 0.0f)),
                                                pf::MoveBy::create(0.02f, pf::Float2(10.0f, 0.0f))});
            m_pSprScoreBoard->runAction(pf::Repeat::create(shake, kShakes));
        }
        Play(kPenaltySound);
        if (m_iTotalScore + delta < 0)
            delta = -m_iTotalScore;
        if (delta < 0 && m_pNodeScoreEffect != nullptr)
            for (pf::SceneNode* child : m_pNodeScoreEffect->getChildren())
            {
                auto* label = dynamic_cast<pf::Label*>(child);
                if (label == nullptr || label->isVisible())
                    continue;
                label->setString(std::to_string(delta));
                label->setPosition(pf::Float2::ZERO);
                label->setOpacity(255);
                label->setVisible(true);
                label->runAction(pf::Sequence::create(
                    {pf::Parallel::create(
                         {pf::MoveBy::create(0.5f, pf::Float2(0.0f, 50.0f)), pf::FadeOut::create(0.5f)}),
                     pf::Hide::create()}));
                break;
            }
    }
    m_iTotalScore += delta;
    if (m_pLabelScore != nullptr)
        m_pLabelScore->setString(std::to_string(m_iTotalScore));
}

void SingleModeScoreUI::BeginRecord(eDifficulty_Type difficulty)
{
    m_eDifficulty = difficulty;
    const bool known = difficulty >= DIFFICULTY_0 && difficulty < DIFFICULTY_COUNT;
    if (m_pLabelDifficulty != nullptr)
        m_pLabelDifficulty->setString(
            known ? ReferenceManager::Language.GetString(kDifficultyTexts[difficulty]) : std::string());
    InitScore();
    for (pf::Label* digit : m_pLabelTime)
        if (digit != nullptr)
            digit->setString("0");
}

void SingleModeScoreUI::SetRemainTime(float seconds)
{
    m_fRemainTime = seconds;
    int digits[kTimeDigitCount] = {};
    if (seconds >= 0.0f)
    {
        const int whole = static_cast<int>(seconds);
        const int minutes = whole / 60;
        const int rest = whole % 60;
        const int hundredths = static_cast<int>((seconds - static_cast<float>(whole)) * 100.0f);
        const int values[kTimeDigitCount] = {minutes / 10, minutes % 10,    rest / 10,
                                             rest % 10,    hundredths / 10, hundredths % 10};
        for (int i = 0; i < kTimeDigitCount; ++i)
            digits[i] = values[i];
    }
    for (int i = 0; i < kTimeDigitCount; ++i)
        if (m_pLabelTime[i] != nullptr)
            m_pLabelTime[i]->setString(std::to_string(digits[i]));
}
