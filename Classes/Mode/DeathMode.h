// Game mode 1, the team death match: every death is a point for the other team.
#pragma once

namespace pf
{
class SceneNode;
} // namespace pf
class GameScene;
struct UserInfor;

namespace Mode
{

class Death
{
public:
    // On the battle scene: the start notice.
    void Initialize(pf::SceneNode& scene);
    // A user died: a point for the other team, the notice of its 5th, 10th and 15th point, the score label.
    void UserDead(pf::SceneNode& scene, const UserInfor& user);
    // Offline: as the bottle mode, with the death match's end points.
    unsigned char ProcessGameStateOnOffline() const;
};

// The start notice of the death match (text 459, 10 s).
void DeathStartNotify(GameScene* scene);
// A team's points reached (text 450 with the team word and the points, 3 s).
void AchieveKillNotify(unsigned char team, unsigned char points);
// The decimal value into the label of the tag inside the score panel (scene child 48), only while the
// panel is a shown layer.
void UpdateScorePointLabel(pf::SceneNode& scene, int tag, int value);

} // namespace Mode
