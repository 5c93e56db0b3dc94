#include "Mode/DeathMode.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Visual2D.h"

#include <string>

namespace Mode
{

namespace
{
constexpr int kStartText = 459;
constexpr int kPointsText = 450;
constexpr int kTagSarnScore = 6;
constexpr int kTagTormoScore = 7;
constexpr int kMaxPoints = 255;
} // namespace

void Death::Initialize(pf::SceneNode& scene)
{
    if (auto* battle = dynamic_cast<GameScene*>(&scene))
        DeathStartNotify(battle);
}

void Death::UserDead(pf::SceneNode& scene, const UserInfor& user)
{
    const unsigned char team = user.btTeam != 0 ? 0 : 1;
    int points = (team == 0 ? Cloud::GameData::GetSarnPoint() : Cloud::GameData::GetTormoPoint()) + 1;
    if (points == 5 || points == 10 || points == 15)
        AchieveKillNotify(team, static_cast<unsigned char>(points));
    // The byte would wrap to 0 past 255.
    if (points > kMaxPoints)
        points = kMaxPoints;
    if (team == 0)
        Cloud::GameData::SetSarnPoint(static_cast<unsigned char>(points));
    else
        Cloud::GameData::SetTormoPoint(static_cast<unsigned char>(points));
    if (team == 0)
        UpdateScorePointLabel(scene, kTagSarnScore, Cloud::GameData::GetSarnPoint());
    else
        UpdateScorePointLabel(scene, kTagTormoScore, Cloud::GameData::GetTormoPoint());
}

unsigned char Death::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(1);
}

void DeathStartNotify(GameScene* scene)
{
    ShowNotice(scene, kStartNoticeSeconds, ReferenceManager::Language.GetString(kStartText));
}

void AchieveKillNotify(unsigned char team, unsigned char points)
{
    ShowNotice(Cloud::MapData::GetGameScene(), kEventNoticeSeconds,
               UtilLanguage::Format(ReferenceManager::Language.GetString(kPointsText), TeamWord(team),
                                    static_cast<int>(points)));
}

void UpdateScorePointLabel(pf::SceneNode& scene, int tag, int value)
{
    auto* panel = dynamic_cast<pf::LayerNode*>(scene.getChildByTag(GameScene::kTagScorePanel));
    if (panel == nullptr || !panel->isVisible())
        return;
    if (auto* label = dynamic_cast<pf::Label*>(panel->getChildByTag(tag)))
        label->setString(std::to_string(value));
}

} // namespace Mode
