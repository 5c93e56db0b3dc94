#include "Mode/AssaultMode.h"

#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include "Mode/ModeMgr.h"
#include "pf/Model3D.h"

namespace Mode
{

int _iFill = 0;
bool _bSarnInBottle = false;
bool _bTormoInBottle = false;

bool Assault::IsAnotherTeamInBottle(const UserInfor& user) const
{
    if (user.btTeam == 0)
        return _bTormoInBottle;
    if (user.btTeam == 1)
        return _bSarnInBottle;
    return true;
}

bool Assault::TutorialProcess()
{
    constexpr int kTutorialFillStep = 600;
    constexpr int kFullBottle = 5999;
    _bSarnInBottle = true;
    _iFill += kTutorialFillStep;
    if (_iFill > kFullBottle)
    {
        _iFill = 0;
        return true;
    }
    return false;
}

unsigned char Assault::IsInBottle(unsigned char team) const
{
    if (team == 0)
        return _bSarnInBottle ? 1 : 0;
    if (team == 1)
        return _bTormoInBottle ? 1 : 0;
    return 0;
}

unsigned char Assault::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(0);
}

void Assault::SetSarnBottleAABB(pf::ModelNode* model, const pf::Float3& extents)
{
    if (model == nullptr)
        return;
    const pf::Box3& box = model->getWorldBox();
    m_aabbSarnBottle = pf::Box3(box.min - extents, box.max + extents);
}

} // namespace Mode

namespace Mode
{

void Assault::Reset(GameScene*)
{
    _iFill = 0;
    _bSarnInBottle = false;
    _bTormoInBottle = false;
}

void Assault::Release()
{
    m_pSarnSprite = nullptr;
}

void Assault::CheckToMovePosition(const pf::Float3&, GameScene*, UserInfor*) {}

// The bottle rules come with the mode's own build.
void Assault::SetLobbyStatus() {}

void Assault::Initialize(pf::SceneNode&, unsigned char) {}
void Assault::UserDead(pf::SceneNode* scene, unsigned char mode, const UserInfor& user)
{
    _bSarnInBottle = false;
    _bTormoInBottle = false;
    if (const UserInfoManager* users = Manager::User())
        users->ForEach(
            [&user](const UserInfor& other)
            {
                if (&other == &user || !other.bPumping)
                    return;
                if (other.btTeam == 0)
                    _bSarnInBottle = true;
                else
                    _bTormoInBottle = true;
            });
    UpdateSarnBottlUI(scene);
    UpdateSarnInBottle(scene, mode);
}

void Assault::TouchedSarnBottle(bool, bool) {}

} // namespace Mode
