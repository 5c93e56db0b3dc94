// Game mode 15, the bomb rounds: the round state and the two member rows that the server sends.
// Only the store so far; the sites, marks, cameras and the round messages come with the battle.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <vector>

class GameScene;
struct UserInfor;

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
    // The mode's reaction to a user's new position; nothing yet outside its rules.
    void CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user);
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
    // Removes the mode's billboards and effects from the map layer.
    void Release();
    // Starts a bomb match or round.
    void Initialize();

    // Inserts the record under its user sequence, or overwrites the record already there. Rows other
    // than 0 and 1 are ignored.
    void AddMemberData(std::uint8_t row, const ClientData& record);
    ClientData* FindMemberData(std::uint8_t row, std::uint32_t userSeq);
    // The local player's record in my row, or none.
    ClientData* GetMyClientData();
    // The server's word on a site contact: team 0 the planter, team 1 the defuser (kept only while on);
    // the pump sound follows.
    void SetBombSiteTouchedResult(std::uint32_t userSeq, std::uint8_t team, bool on);
    // The looped pump sound on (once) or off.
    void PlayPumpSound(bool on);
    // After the local player's death: the camera on the last attacker with the killer panel (the
    // spectator hand-over after 2 s comes with the bomb rounds' cameras).
    void ShowKillCam(GameScene& scene, std::uint32_t userSeq);
    // A user left the match: its member record goes from both rows (the player-state panel comes with
    // the bomb-round screens).
    void ExitUser(std::uint32_t userSeq);
    // The spectator camera on, with its HUD.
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
    std::uint8_t m_btMyRow = kRowUnset;
    std::uint8_t m_btMyTeam = 0;
    std::uint32_t m_uMySeq = 0;
    float m_fSpeedBonusTime = kSpeedBonusSeconds;

    // Clears the per-game state between matches.
    void ResetDataForNewGame();

    // Operations the bomb-mode messages call; the rounds' own build fills them.
    void ResetDataForNextRound();
    void EnterUser();
    void PlantingBomb(std::uint8_t site);
    void DisplantingBomb(std::uint8_t site);
    void ResetBombOwner();
    void SetNewBombOwner(std::uint32_t userSeq);
    void DropBomb(const pf::Float3& position);
    void ShowBombSiteGuideMark();
    void SetVisibleBombSiteGuideMark(bool visible);
    // A bomb taken up is no longer on the ground.
    void HideDroppedBomb();

private:
    Row m_rows[2];
};

} // namespace Mode
