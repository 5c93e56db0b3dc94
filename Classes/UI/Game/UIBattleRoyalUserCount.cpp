#include "UI/Game/UIBattleRoyalUserCount.h"

#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Core.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr unsigned int kStateDead = 16;
constexpr unsigned char kModeBattleRoyalDuo = 10;
constexpr short kHpOutOfMatch = -1;
constexpr unsigned char kDamageFall = 7;
constexpr unsigned char kDamageAreaBlast = 101;

// In a duo match a downed user counts until the server puts it out, unless a fall or an area killed it.
bool IsOut(const UserInfor& user, bool duo)
{
    const bool dead = UtilChar::IsInState(user, kStateDead);
    if (!duo)
        return dead;
    return (dead && user.sHP == kHpOutOfMatch) || user.btKillCause[0] == kDamageFall ||
           user.btKillCause[0] == kDamageAreaBlast;
}
} // namespace

UIBattleRoyalUserCount* UIBattleRoyalUserCount::create()
{
    auto* counter = pf::Create<UIBattleRoyalUserCount>();
    counter->m_pCountLabel = pf::Label::createWithTTF("", "fonts/ArchivoBlack-Regular.ttf", 25.0f);
    counter->addChild(counter->m_pCountLabel);
    return counter;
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
    if (alive < 1)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", alive);
    m_pCountLabel->setString(text);
    m_pCountLabel->setVisible(true);
}
