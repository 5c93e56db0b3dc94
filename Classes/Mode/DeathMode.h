// Game mode 1, the team death match. Only its offline end check so far.
#pragma once

namespace pf
{
class SceneNode;
}
struct UserInfor;

namespace Mode
{

class Death
{
public:
    // The mode's reaction to a user's death.
    void UserDead(pf::SceneNode& scene, const UserInfor& user);
    // Offline: as the bottle mode, with the death match's end points.
    unsigned char ProcessGameStateOnOffline() const;
};

} // namespace Mode
