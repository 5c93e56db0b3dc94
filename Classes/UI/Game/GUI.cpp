/*
 * Computes the time shown on the battle clock, writes it to the HUD label and announces the
 * minutes left before a battle-royale start. Both Update functions take the (minutes, seconds)
 * pair that GetRemainTime produces. They find their nodes by tag in the scene and keep no state
 * here; the notice's repeat guard is a flag in GameData.
 */
#include "UI/Game/GUI.h"

#include "App/CommonScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Visual2D.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace GUI
{

namespace
{
constexpr float kBattleRoyalWaitSeconds = 120.00001f;
constexpr std::size_t kNoticeBytes = 256;
constexpr float kNoticeSeconds = 2.0f;
} // namespace

std::pair<int, int> GetRemainTime()
{
    float t = 0.0f;
    if (!UtilModeCommon::IsBattleRoyal())
        t = UtilModeCommon::GetGameEndTime(Cloud::MapData::GetMapType(), Cloud::MapData::GetMode()) -
            Cloud::GameData::GetGameTime();
    else if (Cloud::GameData::GetGameState() != 0)
        t = Cloud::GameData::GetGameTime();
    else
        t = kBattleRoyalWaitSeconds - Cloud::GameData::GetBattleRoyalWaitedTime();
    // Past the end the label stays at 0:00 rather than counting into negative seconds.
    if (!(t > 0.0f))
        t = 0.0f;
    // Fractions are dropped: 125.7 s gives (2, 5).
    return {static_cast<int>(t / 60.0f), static_cast<int>(std::fmod(t, 60.0f))};
}

namespace RemainTimeLabelSystem
{
void Update(CommonScene& scene, const std::pair<int, int>& time)
{
    // A scene without this child, or with another kind of node under the tag, is left as it is.
    auto* label = dynamic_cast<pf::Label*>(scene.getChildByTag(kTagTimeLabel));
    if (label == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", time.first, time.second);
    label->setString(text);
}
} // namespace RemainTimeLabelSystem

namespace BattleRoyalWaitingRemainTimeNotifySystem
{
void Update(CommonScene& scene, const std::pair<int, int>& time)
{
    if (!UtilModeCommon::IsBattleRoyal() || Cloud::GameData::GetGameState() != 0 ||
        Cloud::GameData::GetIsForGeneralPurposeInBattleRoyal() || time.second != 59)
        return;
    // The second 59 can be seen by many updates. The flag goes up before the notice is built and
    // stays for 2 s, longer than that second lasts, so the later updates return early.
    Cloud::GameData::SetIsForGeneralPurposeInBattleRoyal(true);
    Korvanta::Util::Gfx::DoWithDelay(&scene, kNoticeSeconds,
                                     [] { Cloud::GameData::SetIsForGeneralPurposeInBattleRoyal(false); });

    // The started minute counts as whole: at 1:59 the text says 2, at 0:59 it says 1.
    std::string text =
        UtilLanguage::Format(ReferenceManager::Language.GetString(kTextWaitingMinutes), time.first + 1);
    if (text.size() >= kNoticeBytes)
        text.resize(kNoticeBytes - 1);

    // An existing notice layer is reused; a new one is added only when the tag yields none.
    auto* notice = dynamic_cast<NotifyUI*>(scene.getChildByTag(kTagNotice));
    if (notice == nullptr)
    {
        notice = NotifyUI::create(nullptr);
        if (notice == nullptr)
            return;
        scene.addChild(notice, kZNotice, kTagNotice);
    }
    notice->openUISelf(&scene, 0, kZNotice);
    notice->beginNotify(kNoticeSeconds, text, pf::Rgba8::WHITE);
}
} // namespace BattleRoyalWaitingRemainTimeNotifySystem

} // namespace GUI
