// Game mode 15, the bomb rounds: the round state and the two member rows that the server sends,
// the two sites with their growing bomb models, the carrier and guide marks, the defenders' speed
// bonus and the cameras of the explosion and of a dead player.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <vector>

class GameScene;
struct UserInfor;

namespace pf
{
class Billboard;
class ModelNode;
class SceneNode;
} // namespace pf

namespace Mode
{

// One member of a bomb team.
struct ClientData
{
    static constexpr int kTextBytes = 37;
    static constexpr std::uint8_t kKindBot = 2;

    std::uint8_t m_btSlot = 0; // display slot within the team, from 0 (SortMemberIndex)
    std::uint8_t m_btRow = 0;  // member row 0 or 1
    std::uint32_t m_uUserSeq = 0;
    std::uint8_t m_btKind = 0; // the user kind; 2 = bot
    std::uint8_t m_btHero = 0; // 0 = none chosen
    std::uint8_t m_btPrimary = 0;
    std::uint8_t m_btSecondary = 0;
    std::uint8_t m_btGrenade = 0;
    // Up to 37 characters from the wire, always terminated.
    char m_szNickname[kTextBytes + 1] = {};
    char m_szClanName[kTextBytes + 1] = {};
    std::uint8_t m_btExtra = 0;
    bool m_bShowDeath = false; // alive in this round
};

class Bomb
{
public:
    // The movement hook: reports the local carrier's or defuser's site contacts to the server, once
    // until the server confirms, and starts the pump motion's clock.
    void CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user);
    void CheckSarnBombSiteCollision(const pf::Float3& position, UserInfor* user);
    void CheckTormoBombSiteCollision(const pf::Float3& position, UserInfor* user);
    // Before planting: site 0's box, else site 1's; after planting only the planted site's. -1: none.
    int IsTouchedBombSite(const pf::Float3& position) const;

    // Sites, given by the bomb-site map while it places its objects.
    void SetBombSiteAABB(pf::ModelNode* model, const pf::Float3& extents, std::uint8_t site);
    void SetBombSiteSprite(pf::ModelNode* model, std::uint8_t site);
    void SetBombExplodeCameraPosition(std::uint8_t mapType);
    // The site bomb model's Y scale; opaque above 0, transparent otherwise.
    void SetSiteValue(float value, std::uint8_t site);
    // One pump stroke: planting adds a seventh of the full height, defusing takes a ninth away.
    void PlantingBomb(std::uint8_t site);
    void DisplantingBomb(std::uint8_t site);

    // Carrier marks (attackers only) and the bomb lying on the ground.
    void SetNewBombOwner(std::uint32_t userSeq);
    void ResetBombOwner();
    void DropBomb(const pf::Float3& position);
    void CreateBombObject();

    // Guide marks over the sites.
    pf::Billboard* CreateBombSiteGuideBillboard(const pf::Float3& centre);
    void SetVisibleBombSiteGuideMark(bool visible);
    void ShowBombSiteGuideMark();

    // The defenders' speed bonus.
    void ResetTormoSpeedBuffTime() { m_fSpeedBonusTime = kSpeedBonusSeconds; }
    void ShowTormoSpeedBuffEffect();
    static pf::Billboard* CreateTormoSpeedBuffEffect(UserInfor& user);

    // The explosion: the camera shaking at the planted site, the blasts round its bomb, both stopped.
    void PlayBombExplodeCamera();
    void ShowBombExplodeEffect();
    void HideBombExplodeEffect();

    // Hides the battle scene's death screen.
    static void HideDeadUI(GameScene& scene);
    // Whether the user's skill is running.
    static bool CheckUsingSkill(const UserInfor& user);

    void ResetDataForNextRound();
    // The overlay opened in a bomb match shows what its step needs: step 0 also says ready to the
    // server, step 5 sets the clock; false in step 6 (the overlay enters the round end instead of
    // re-entering the step).
    bool EnterBombMode();
    // The game time that makes the 150-s match clock show the server's remaining seconds.
    void ChangeGameRemainTime();
    void Reset(GameScene*) {}
    static constexpr std::uint8_t kRowUnset = 2;
    static constexpr float kSpeedBonusSeconds = 4.0f;
    static constexpr std::uint8_t kStepCombat = 5;
    // In combat only: team 0's bomb carrier on a site before planting, or team 1's defuser on the
    // planted site.
    bool CanPump(const UserInfor& user) const;

    // Member rows in the order their members were first added.
    struct Row
    {
        std::uint8_t m_btWinCount = 0;
        std::vector<ClientData> m_vecMembers;
    };

    // Step 0, round 1, the rest of the round state 0, my row unset, my team 0, both rows empty, my
    // sequence 0, the speed bonus time full.
    void ResetData();
    // Removes the mode's billboards and effects from the map layer and forgets them.
    void Release();
    // Both site bomb models flat; the missing guide marks made over the site boxes.
    void Initialize();

    // Inserts the record under its user sequence, or overwrites the record already there. Rows other
    // than 0 and 1 are ignored.
    void AddMemberData(std::uint8_t row, const ClientData& record);
    ClientData* FindMemberData(std::uint8_t row, std::uint32_t userSeq);
    // The same in my row.
    ClientData* FindTeamMemberData(std::uint32_t userSeq) { return FindMemberData(m_btMyRow, userSeq); }
    // My row, or none while my row is unset.
    Row* GetMyTeamData() { return GetRow(m_btMyRow); }
    // The local player's record in my row, or none.
    ClientData* GetMyClientData();
    // The server's word on a site contact: team 0 the planter, team 1 the defuser (kept only while on);
    // the pump sound follows.
    void SetBombSiteTouchedResult(std::uint32_t userSeq, std::uint8_t team, bool on);
    // The looped pump sound on (once) or off.
    void PlayPumpSound(bool on);
    // After the local player's death: the camera on the last attacker with the killer panel (unless
    // kind 7 killed it), and after 2 s in combat the spectator camera.
    void ShowKillCam(GameScene& scene, std::uint32_t userSeq);
    // A user left the match: its member record goes from the row that holds it (row 0 first), whose
    // slots are sorted again.
    void ExitUser(std::uint32_t userSeq);
    // The death screen hidden, the spectator camera on, with its HUD.
    void CallObserverCam(GameScene& scene);
    // Display slots of the row, only once my row is known: the local player 0, the other players next
    // in their order (from 1 in my row, from 0 in the other), the bots after them.
    void SortMemberIndex(std::uint8_t row);

    // Whether the user may start its skill; always outside the bomb mode.
    static bool CheckAvailableSkill(const UserInfor& user);
    // In the bomb mode's step 5, while the bonus time lasts: the local player when it plays on team 1.
    static bool CheckTormoSpeedBuff(const UserInfor& user);

    const Row* GetRow(std::uint8_t row) const { return row < 2 ? &m_rows[row] : nullptr; }
    Row* GetRow(std::uint8_t row) { return row < 2 ? &m_rows[row] : nullptr; }

    std::uint8_t m_btStep = 0;
    std::uint8_t m_btRound = 1;
    std::uint8_t m_btRemainSeconds = 0;
    std::uint8_t m_btSpare = 0;
    std::uint8_t m_btLastRoundWinner = 0;
    std::uint8_t m_btRoundEndReason = 0;
    bool m_bPlanted = false;
    std::uint8_t m_btPlantedSite = 0;
    std::int32_t m_iSiteProgress[2] = {0, 0};
    std::uint32_t m_uBombOwner = 0;
    std::uint32_t m_uPrevBombOwner = 0;
    std::uint32_t m_uDefuser = 0;
    bool m_bPlanterOnSite = false;
    bool m_bDefuserOnSite = false;
    // The local player's last contact report still waits for the server's answer.
    bool m_bSiteReportPending = false;
    std::uint8_t m_btMyRow = kRowUnset;
    std::uint8_t m_btMyTeam = 0;
    std::uint32_t m_uMySeq = 0;
    float m_fSpeedBonusTime = kSpeedBonusSeconds;
    // The overlay's bomb countdown: the one-second and the beep accumulators.
    float m_fBombSecondAcc = 0.0f;
    float m_fBombBeepAcc = 0.0f;

    // Clears the per-game state between matches; my row and my team stay.
    void ResetDataForNewGame();

    // After a member joined: the overlay's hero and weapon pictures and panels follow.
    void EnterUser();
    // A bomb taken up is no longer on the ground.
    void HideDroppedBomb();

    static constexpr float kFullHeightUnset = 0.0f;
    pf::ModelNode* m_pSiteBomb[2] = {};
    float m_fSiteFullHeight[2] = {kFullHeightUnset, kFullHeightUnset};
    pf::Box3 m_siteBox[2];
    pf::ModelNode* m_pDroppedBomb = nullptr;
    pf::Billboard* m_pExplodeEffect = nullptr;
    pf::Float3 m_vExplodeCamPos[2];
    pf::Billboard* m_pGuideMark[2] = {};

private:
    // Members alive again, the site models flat and the dropped bomb hidden.
    void ReviveMembers();
    Row m_rows[2];
};

} // namespace Mode
