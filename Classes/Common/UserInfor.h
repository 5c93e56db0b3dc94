// One player or bot of the current battle or town. Created and destroyed only by UserInfoManager.
#pragma once

#include "Common/CPList.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <cstdint>
#include <set>
#include <unordered_set>
#include <vector>

namespace pf
{
class ModelNode;
class SceneNode;
class Billboard;
class Clip3D;
class Texture;
} // namespace pf
struct StWeaponData;
struct StGrenadeData;

struct UserInfor
{
    UserInfor();
    ~UserInfor();
    UserInfor(const UserInfor&) = delete;
    UserInfor& operator=(const UserInfor&) = delete;

    // identity, scores and vitals
    unsigned int uUserSeq = 0;
    unsigned int uExp = 0;
    unsigned int uKill = 0;
    unsigned int uDeath = 0;
    unsigned int uAssist = 0;
    float fKillRatio = 0.0f;
    unsigned int uKill2 = 0;
    unsigned int uDeath2 = 0;
    unsigned int uAssist2 = 0;
    int iLastRewardPoint = 0;
    unsigned int uGainExp = 0;
    // The booster marks of the match-end rewards.
    unsigned char btExpBooster = 0;
    unsigned char btGoldBooster = 0;
    short sHP = 0;
    unsigned char btCurWeaponSlot = 0; // 0 primary, 1 secondary, 2 and up: none in hand
    short sBarrier = 0;
    unsigned char btToyBits = 0;
    float fCameraToyZoom = 0.0f;
    float fCameraToyHeight = 0.0f;
    // The drive axes while riding toy 1, kept by the town's toy handling.
    pf::Float3 vToyForward;
    pf::Float3 vToySide;
    std::vector<unsigned int> vecIgnoreUsers;
    char szNickname[37] = {};
    unsigned char btChar = 0;     // hero number 1-28
    unsigned char btUserType = 0; // 1 player, 2 bot
    bool bLaunch = false;

    // movement and timing
    pf::Float3 vLaunchVelocity;
    float fLaunchValue = 0.0f;
    unsigned char btOrder = 0;
    bool bPumping = false;
    bool bIsPlayer = false;
    float fServerTimeStamp = 0.0f;
    float fMotionTime = 0.0f;
    float fSkillHoldStart = 0.0f;
    float fPrevSkillTime = 0.0f;
    float fSkillTime = 0.0f;
    float fForcedMoveContact = 0.0f;
    float fDeathTime = 0.0f;
    // Game time at which the running casting bar started.
    float fCastStartTime = 0.0f;
    float fPrevMotionTime = 0.0f;
    pf::Float3 vMoveTarget;
    float fMoveInput[2] = {};
    float fSentMoveDir[2] = {};
    std::uint64_t ulAIRouteState = 0;
    unsigned char btAIRouteState = 0;
    unsigned int uState = 0; // motion state bits
    float fRespawnTime = 0.0f;
    float fAirTime = 0.0f; // jump clock; negative while hanging before the rise or fall
    bool bWind = false;
    bool bGhostSkillStart = false;
    pf::Float3 vThrowDir;
    pf::Float3 vSkillTarget;
    pf::Float3 vSkillAimDir;
    // A running pull by the hook: its unit direction, zero when none (vPushTarget, vPushPeak below).
    pf::Float3 vPushVelocity;
    pf::Float3 vForcedMoveVelocity;
    pf::Float3 vPosition;
    pf::Float3 vRotation;
    float fThrowSpeed = 0.0f;
    pf::Float3 vPosCorrection;
    bool bPosCorrection = false;
    // Set for every user: the drawn model follows vPosition through vPosCorrection.
    bool bSmoothDraw = true;
    bool bOnGround = false;         // stood on an object at the end of the last movement step
    pf::Float3 vDashDir;            // hero 18's per-step dash vector
    float fLeapTime = 0.0f;         // seconds since hero 25's leap started
    unsigned char btAIAvoidDir = 0; // a bot's side step: 0 none, 1 +x, 2 -x, 3 +z, 4 -z
    int iLeagueUser = 0;
    bool bThrown = false;

    // scene nodes (the scenes remove them before the record goes)
    pf::ModelNode* pCharModel = nullptr;
    pf::ModelNode* pWeaponModel[2] = {};
    pf::ModelNode* pGrenadeModel[2] = {};
    pf::SceneNode* pBodyModel[2] = {};
    pf::SceneNode* pHeroModel[28] = {};
    pf::SceneNode* pHeroPartModel[56] = {};
    // Holder, pump, running pump, cart, running cart.
    pf::SceneNode* pPropModel[5] = {};
    pf::SceneNode* pCostumeModel[5] = {};
    // From the effect templates 59, 60, 61, 58, 62, 63 and 64, in that order.
    pf::SceneNode* pEffectNode[7] = {};
    pf::Billboard* pShotBillboard[16] = {};
    // Slots of pSkillEffectNode and pBillboard.
    enum : int
    {
        kJumpEffectNode = 0,  // the jump effect, made once per record
        kPullEffectNode = 1,  // shown while pulled
        kSkillEffectNode = 2, // the hero's own skill or start effect
        kTailNode = 3,
        kFreezeBoard = 0, // the freeze effect; its user data holds its action
        kBreakBoard = 1,  // the ice break; its user data holds its action
    };
    pf::SceneNode* pSkillEffectNode[4] = {};
    pf::SceneNode* pFootprint[2][5] = {};
    int iFootprintCount = 0;
    pf::Clip3D* pAnimation[3] = {};

    // collision and combat
    // Head, head on its bone, body, body on its bone, hero 6's shield (UtilCollision::HitBox).
    pf::OBox3 obbHitBox[5];
    // One shot's view of this user, worked out on the shot's first test of it and kept for the
    // shot's other pellets: whether the camera sees the model, and the hit boxes in world space.
    struct ShotBoxes
    {
        unsigned int uStamp = 0;   // the shot it belongs to; 0 none
        unsigned char btView = 0;  // 0 not yet tested, 1 seen, 2 not seen
        unsigned char btMoved = 0; // bit per HitBox slot: worked out
        unsigned char btFound = 0; // bit per HitBox slot: its bone node was there
        pf::OBox3 obb[5];
    } stShotBoxes;
    bool bVisibleToMe = true;       // the local player may see it (hiding skills clear it)
    bool bDeadBodyShown = false;    // lies as a corpse
    bool bInSmoke = false;          // the local player's smoke overlay is shown
    float fSpawnTime = 0.0f;        // game time of the last spawn; the first seconds protect it
    unsigned char btSpawnIndex = 0; // spawn point the server gave
    pf::Float3 vAIShotTarget;
    pf::Float3 vShotDir; // a bot's shot direction
    pf::SceneNode* pIceModel = nullptr;
    pf::Billboard* pBillboard[2] = {};
    pf::Billboard* pEffectBillboard = nullptr;
    pf::Billboard* pWindBillboard = nullptr;
    float fWeaponCharge = 0.0f;    // how long the last charge was held
    float fChargeStartTime = 0.0f; // game time at which charging began
    // Freeze mode: the user hit by this user's last shot (cleared when that user leaves).
    UserInfor* pLastShotTarget = nullptr;
    float fReservedShotCancelTime = 0.0f;
    bool bReservedShotCancel = false;
    unsigned char btReloadAmount = 0;
    // Entity objects of kind 1, 3, 4, 6, 8, 9 and 10; 0 when none.
    unsigned int uPlacedObjectId[7] = {};
    std::unordered_set<int> setCookObjectId;
    unsigned int uStoneObjectId = 0;
    unsigned int uIceObjectId = 0;
    std::set<int> setMushroomId;
    unsigned char btThrowKind = 0;
    float fFlashStart = 0.0f;
    float fFlashLength = 0.0f;
    float fFlashValue = 0.0f;
    unsigned char btCorpsePumpKind = 0;
    unsigned int uCorpsePumpTarget = 0;
    bool bVisible = false;
    unsigned short usGridCell[2] = {};
    unsigned int uKiller = 0;
    // Damage type of the last hit, slot of the killing weapon, item number of the killing weapon.
    unsigned char btKillCause[3] = {};
    bool bPendingKill = false;
    unsigned char btCountry = 0;
    unsigned int uControlUserSeq = 0;
    unsigned int uSkillValue[5] = {};
    std::vector<unsigned int> vecSkillHitList;
    unsigned char btSkillMarker = 0;
    unsigned char btGrade = 0;
    unsigned char btGrade2 = 0;
    int iTotalPoint = 0;
    float fKillRatio2 = 0.0f;
    unsigned char btMedal = 0;
    bool bTutorialMove = false;
    unsigned char btCostume[5] = {};
    unsigned char btCostumeVariant[5] = {};
    unsigned char btArmorBits = 0;
    unsigned char btWeapon1 = 0;
    unsigned char btWeapon2 = 0;
    unsigned char btThrow = 0;
    unsigned short usThrowCount[9] = {};
    unsigned char btShotCount[2] = {};
    unsigned char btSpareAmmo[2] = {}; // 255: unlimited
    const StWeaponData* pWeaponData[2] = {};
    const StWeaponData* pThrowData = nullptr;
    // The grenade row of the grenade kind btThrow (kind 1's when it has none).
    const StGrenadeData* pGrenadeData = nullptr;
    unsigned char btTeam = 0;
    unsigned char btStartTeam = 0;
    // The team byte per hero number (1-28) that the town colours a model with; entry 0 is unused.
    unsigned char btCharTeam[29] = {};
    // Game time at which the user joined the town.
    float fJoinTime = 0.0f;
    signed char cCustomTeam = 0; // -1: none
    int iMaxHP = 0;
    int iMaxBarrier = 0;
    unsigned char btAIAction = 0;
    unsigned char btAIRoute[6] = {};
    // Carried ITEM::ItemInfo records, owned: freed by ItemUtil::ClearUserItems.
    CPList lstItems;
    float fSprayCoolTime = 0.0f;
    float fAISprayTime = 0.0f;
    // The user's drawn spray models, reused in turn; the next slot to use.
    pf::SceneNode* pSprayModel[3] = {};
    unsigned char btSprayIndex = 0;
    unsigned int uGuildNo = 0;
    unsigned char btGuildMarkVersion = 0;
    char szGuildName[37] = {};
    // The clan's custom mark; a reference of its own, so a mark the clan cache drops still draws.
    pf::Ref<pf::Texture> pGuildMark;
    unsigned char btGuildByte[2] = {};
    bool bHeroSkill = false;
    std::unordered_set<unsigned int> setBuffId;
    float fElectricHitTime = 0.0f; // game time of the last electric hit
    bool bTutorialDropTarget = false;
    UserInfor* pTutorialTarget = nullptr;
    float fTutorialRange = 0.0f;
    unsigned int uTutorialKind = 0;
    unsigned char btJumpKind = 0;
    float fBarrierClock = 0.0f;
    float fLastDamageTime = 0.0f;
    float fLastRecharge = 0.0f;

    // motion clocks and flags
    float fShotMotionTime = 0.0f;    // game time at which the last shot clip started
    float fLastShotTime[2] = {};     // game time of each slot's last shot; 0 = none yet
    bool bJumpStart = false;         // from the jump start until the jump is switched off
    float fCommMotionTime = 0.0f;    // remaining time of a communication motion
    bool bGrenadeExploded = false;   // the grenade of the running throw has gone off
    float fThrowTime = 0.0f;         // game time the grenade left the hand; its fuse runs from it
    bool bSkillThrow = false;        // the running throw is a skill throw
    bool bLethalHit = false;         // the last hit killed the user; cleared with the state word
    pf::Float3 vLeapDir;             // a forced leap's direction; zero once the leap is over
    pf::Float3 vPushTarget;          // where a running push ends
    pf::Float3 vPushPeak;            // the push target raised to the top of the push's arc
    unsigned int uSkillEntityId = 0; // hero 23's tank while its skill runs; 0 = none
    float fLastHurtTime2 = 0.0f;     // set with fLastDamageTime by every loss
    bool bIceLocked = false;         // frozen by a killing hit in the freeze mode
    unsigned int uScore = 0;         // this match's score (scoreboard, MVP and result messages)
    bool bLoaded = false;            // the user's record was read to its end

    // kill feed and chat
    // The local player's multi-kill run: game time of the last counted kill and the run's length.
    float fMultiKillTime = 0.0f;
    unsigned int uMultiKillCount = 0;
    // The chosen chat type: 0 all, 1 team.
    int iChatType = 0;
    // Shown while stunned.
    pf::SceneNode* pStunMark = nullptr;
    // Time into the running item cast.
    float fCastingTimer = 0.0f;
};
