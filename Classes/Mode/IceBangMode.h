// Game mode 9, the freeze mode: each team guards an ice bottle; beaten players freeze instead of dying
// and their team may free them. The mode keeps the alive counts, the all-frozen flags, the last-survivor
// warning, the bullet-trail pools, the point rules, its two panels and its notices.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"

#include <deque>
#include <string>

class GameScene;
struct UserInfor;
namespace pf
{
class Billboard;
class ImageNode;
class LayerNode;
class SceneNode;
} // namespace pf

// Freeze-mode point changes.
namespace IceModeConfig
{
enum ePointType : unsigned char
{
    POINT_NONE = 0,
    POINT_UNFREEZE = 1,   // a frozen user freed
    POINT_RESPAWN = 2,    // a respawn that keeps the points
    POINT_ALL_FROZEN = 3, // every member of a team frozen
};
} // namespace IceModeConfig

namespace Mode
{

// Users of each team neither dead nor frozen.
extern unsigned char m_btSarnAliveCount;
extern unsigned char m_btTormoAliveCount;
// Every member of the team was frozen and the other team has scored for it.
extern bool m_bSarnAllDead;
extern bool m_bTormoAllDead;
// The bottle notices already shown this match, by team.
extern bool notifyPoint25[2];
extern bool notifyPoint50[2];
extern bool notifyPoint75[2];
// The full-screen warning image and the node that holds it (both kept alive while known).
extern pf::Ref<pf::ImageNode> m_sprWarning;
extern pf::Ref<pf::SceneNode> m_pWarningRoot;
// Effect id of the playing heartbeat; -1 when none.
extern int m_iSoundWarningID;
// Trail billboards: 0 fire, 1 ice.
extern std::deque<pf::Ref<pf::Billboard>> m_bulletBillboards[2];

// The pools' generators: a hidden trail billboard with its looping frames and a stored jump-then-hide.
pf::Billboard* GenerateFireBulletBillboard();
pf::Billboard* GenerateIceBulletBillboard();

// The warning: built once per battle scene; shown with the heartbeat, hidden without it.
void InitializeWarningEffect(GameScene* scene);
void OnWarningEffect();
void OffWarningEffect();
// True when this call started (or stopped) the heartbeat.
bool PlayWarningSound();
bool StopWarningSound();

// The mode's notices: the rule text at the start (10 s), and a team's bottle at 75, 50 and 25 % (once
// each per match, 3 s).
void IceBangStartNotify(GameScene* scene);
void RemainBottleNotify(unsigned char team, float percent);

// The alive count of team 0 or 1; 0 for any other team.
unsigned char GetAliveCount(unsigned char team);

class IceBang
{
public:
    // Tags and z-orders of the mode's panels.
    static constexpr int kTagTeamState = 99;
    static constexpr int kTagCoolTimeState = 100;
    static constexpr int kZTeamState = 200;
    static constexpr int kZCoolTimeState = 100;
    static constexpr int kZWarning = 50;
    static constexpr int kTrailPoolSize = 15;

    // The trail pools on the map layer and the warning effect (the scale is not used).
    void Load(pf::LayerNode* layer, float scale, GameScene* scene);
    // Opens (or makes) the panels, recounts, runs the warning check, clears the bottle notices and shows
    // the rule notice.
    void Initialize(GameScene* scene);
    // The two all-frozen flags of a match in progress.
    void SetLobbyStatus(bool sarnAllFrozen, bool tormoAllFrozen);
    // Warning off and neither team all frozen.
    void Reset(GameScene* scene);
    // Forgets the warning and the trail pools, stops the heartbeat.
    void Release();

    void CalcAliveCount();
    bool IsAllDead(unsigned char team) const;

    // The battle dispatcher's and the battle scene's reports.
    void UserAdd(GameScene* scene, UserInfor& user);
    void UserExit(GameScene* scene, UserInfor& user, unsigned char mode);
    // The alive count of the user's team without that user; 0 means the team is frozen out.
    static unsigned char UserRemove(const UserInfor& user);
    void UserIcing(GameScene* scene, UserInfor& user, bool sameTeamAsLocal, bool frozen);
    void UserRespawn(GameScene* scene, UserInfor& user, unsigned char kind);

    // The user is the only one of its team neither dead nor frozen.
    static bool IsImLastOne(const UserInfor& user);
    // In mode 9 the warning is on exactly while the user is its team's last one.
    void WarningEffectProcess(UserInfor& user);
    // The end of a match: the warning of mode 9 goes off.
    void GameEnd(unsigned char mode);

    // Kind 1 (a frozen user of the team freed: the other team loses a point, never below 0), 2 (no
    // change) or 3 (the whole team frozen: the other team gains 4, once until the flag is cleared); both
    // points capped at 255. False for a repeated all-frozen report, a team past 1 with kind 3, or another
    // kind.
    bool UpdatePoint(GameScene* scene, unsigned char kind, unsigned char team);
    // The HUD's bottle HP of a team, as a percentage.
    void NotifyPointForIceBang(unsigned char team, float percent);

    // The team panel (scene child 99), the cool-time icons (100), or both: each closed only when present
    // and open.
    static void CloseIceTeamStateUI(GameScene* scene);
    static void CloseIceCoolTimeStateUI(GameScene* scene);
    static void IceStateUIsClose(GameScene* scene);

    // A shot's trail of kind 0 (fire) or 1 (ice): shown at from, moved by `by` over 2 s; a new billboard
    // joins the pool when the oldest is still flying.
    static void PlayBulletBillboard(pf::LayerNode* layer, const pf::Float3& from, const pf::Float3& by,
                                    unsigned char kind);

    // Offline: a destroyed ice bottle (entity 1 the first team's, 2 the second's, HP 0 or less) loses its
    // team the match; at time over the bottle with more HP wins, 6 for a draw; else 1.
    unsigned char ProcessGameStateOnOffline() const;
};

} // namespace Mode
