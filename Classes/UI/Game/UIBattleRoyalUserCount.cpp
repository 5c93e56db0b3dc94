/*
 * Keeps the head count of a battle-royale match on screen: an icon switching between two frames,
 * the number still in, and a label with the possible maximum. Initialize builds and registers the
 * three nodes, and the recount later finds its label again through that registration. A recount
 * takes the user manager's size and subtracts those IsOut reports, and it needs the scene pointer
 * set and the battle-royale mode on. Once resetUIBattleRoyalGameStart has raised m_bGameStarted,
 * the maximum is hidden and a low count no longer turns red.
 */
#include "UI/Game/UIBattleRoyalUserCount.h"

#include "App/CommonFunc.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr unsigned int kStateDead = 16;
constexpr unsigned char kModeBattleRoyalDuo = 10;
constexpr short kHpOutOfMatch = -1;
constexpr unsigned char kDamageFall = 7;
constexpr unsigned char kDamageAreaBlast = 101;
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kAtlas = "ui2_a8.pvr.ccz";
const pf::Rect2 kIconFrames[2] = {{380.0f, 75.0f, 50.0f, 60.0f}, {430.0f, 75.0f, 50.0f, 60.0f}};
// The waiting room's own thresholds: below them the waiting time does not run.
constexpr int kDuoThreshold = 4;
constexpr int kSoloThreshold = 2;

// In a duo match a downed user counts until the server puts it out, unless a fall or an area killed it.
bool IsOut(const UserInfor& user, bool duo)
{
    const bool dead = UtilChar::IsInState(user, kStateDead);
    if (!duo)
        return dead;
    // In duo, a dead user whose sHP is 0 still counts and drops out at -1. The two kill causes are
    // tested without looking at the dead state, so either one is enough by itself.
    return (dead && user.sHP == kHpOutOfMatch) || user.btKillCause[0] == kDamageFall ||
           user.btKillCause[0] == kDamageAreaBlast;
}

pf::Label* CounterLabel(float width, pf::TextHAlignment align)
{
    pf::Label* label = pf::Label::createWithTTF("", kFont, 25.0f, pf::Extent2(width, 30.0f), align,
                                                pf::TextVAlignment::Center);
    label->setTextColor(pf::Rgba8::WHITE);
    label->enableOutline(pf::Rgba8::TORMO, 2);
    return label;
}
} // namespace

bool UIBattleRoyalUserCount::Initialize()
{
    // A repeated call builds nothing, so the nodes and their keys exist once.
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::ImageNode* icon = pf::ImageNode::create(kAtlas, kIconFrames[0]);
    icon->setScale(0.9f);
    icon->setPosition(pf::Float2(visible.width / 2.0f + 310.0f, visible.height / 2.0f + 80.0f));
    pf::FrameAnimation* blink = pf::FrameAnimation::create(0.5f);
    for (const pf::Rect2& frame : kIconFrames)
        blink->addFrame(kAtlas, frame);
    icon->runAction(pf::RepeatForever::create(pf::FramePlayer::create(blink)));
    addChild(icon);
    Register(kKeyIcon, icon);

    // The count's middle-left point sits 25 right of the icon's middle-right point.
    pf::Label* count = CounterLabel(62.5f, pf::TextHAlignment::Right);
    count->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    // The edge is worked out from the frame size 50 by 60, the scale and the anchor. With a middle
    // anchor the right edge lies 0.5 * 50 * 0.9 = 22.5 beyond the icon's position.
    const float iconRight =
        icon->getPosition().x + (1.0f - icon->getAnchorPoint().x) * 50.0f * icon->getScaleX();
    const float iconMiddle =
        icon->getPosition().y + (0.5f - icon->getAnchorPoint().y) * 60.0f * icon->getScaleY();
    count->setPosition(pf::Float2(iconRight + 25.0f, iconMiddle));
    addChild(count);
    Register(kKeyCount, count);

    pf::Label* maximum = CounterLabel(75.0f, pf::TextHAlignment::Left);
    maximum->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    // The count box is 62.5 wide and starts at its left anchor, so a step of 75 leaves a gap of
    // 12.5 before the maximum.
    maximum->setPosition(pf::Float2(count->getPosition().x + 75.0f, count->getPosition().y));
    // Without a lobby scene the label stays empty, but it is still added and registered, so
    // GetMaxLabel has a node to find.
    if (Common::PeekLobbyScene() != nullptr)
    {
        char text[24];
        std::snprintf(text, sizeof text, "/ %d",
                      static_cast<int>(Cloud::GameData::GetBattleRoyalMaxUserCount()));
        maximum->setString(text);
    }
    addChild(maximum);
    Register(kKeyMax, maximum);

    m_bInitialized = true;
    // Shown at once by the factory.
    Show(false);
    return true;
}

pf::Label* UIBattleRoyalUserCount::GetCountLabel() const
{
    return Get<pf::Label>(kKeyCount);
}

pf::Label* UIBattleRoyalUserCount::GetMaxLabel() const
{
    return Get<pf::Label>(kKeyMax);
}

void UIBattleRoyalUserCount::resetUIBattleRoyalGameStart()
{
    if (pf::Label* maximum = GetMaxLabel())
        maximum->setVisible(false);
    m_bGameStarted = true;
}

void UIBattleRoyalUserCount::resetBattleRoyalAliveUserCount()
{
    const UserInfoManager* users = Manager::User();
    if (m_pGameScene == nullptr || users == nullptr || !UtilModeCommon::IsBattleRoyal())
        return;
    const bool duo = Cloud::MapData::GetMode() == kModeBattleRoyalDuo;
    int alive = static_cast<int>(users->Size());
    users->ForEach(
        [&alive, duo](const UserInfor& user)
        {
            if (IsOut(user, duo))
                --alive;
        });
    pf::Label* count = GetCountLabel();
    if (alive < 1 || count == nullptr)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", alive);
    count->setString(text);
    // Red means too few to start: 3 alive in duo or 1 in solo is red, while 4 or 2 is white. After
    // the start the number is white whatever its value.
    const bool few = alive < (duo ? kDuoThreshold : kSoloThreshold);
    if (!m_bGameStarted && few)
        count->setTextColor(pf::Rgba8(255, 0, 0, 255));
    else
    {
        count->setTextColor(pf::Rgba8::WHITE);
        count->enableOutline(pf::Rgba8::TORMO, 2);
    }
    count->setVisible(true);
}
