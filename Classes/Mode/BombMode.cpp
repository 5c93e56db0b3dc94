/*
 * Keeps the client's picture of the bomb rounds: carrier, defuser, the two sites, the members of
 * both rows, and the marks, effects and cameras that show them. A move enters through
 * CheckToMovePosition, which picks the planting or the defusing side by m_bPlanted and reports
 * entering or leaving a site. For the local player m_bSiteReportPending then holds back further
 * reports until SetBombSiteTouchedResult brings the answer and changes the on-site flags. m_btStep
 * gates most of the work. The site boxes and models have to be set before Initialize, which
 * flattens the models and places the guide marks over the boxes.
 */
#include "Mode/BombMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/LayoutConstants.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "System/ObserverCamera.h"
#include "UI/Game/UIBombMode.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cstring>

namespace Mode
{
namespace
{
constexpr const char* kLogTag = "Mode::Bomb";
constexpr unsigned char kModeBomb = 15;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateSkill = 256;
constexpr std::uint16_t kWorldCameraMask = 2;
constexpr std::uint32_t kLightMask = 1;
constexpr const char* kMarkAtlas = "ui5_a8.pvr.ccz";
constexpr const char* kMarkerAtlas = "ui_a8.pvr.ccz";
constexpr const char* kSpeedAtlas = "effect8_a4.pvr.ccz";
// Tags on the character model. They must stay distinct, because a mark is found again by its tag
// alone.
constexpr int kTagHeadMark = 21;
constexpr int kTagMyMark = 22;
constexpr int kTagSpeedBonus = 24;
constexpr float kMarkScale = 0.06f;
constexpr float kMyMarkHeight = 35.0f;
constexpr float kHeadMarkHeight = 32.0f;
constexpr float kGuideHeight = 28.0f;
constexpr float kGuideScale = 0.15f;
constexpr float kSpeedBonusScale = 0.15f;
constexpr float kSpeedBonusHeight = 28.0f;
constexpr float kKillCamSeconds = 2.0f;
constexpr int kBombItemNumber = 1;
constexpr std::uint8_t kBombItemType = 5;
constexpr unsigned char kBombMapType = 22;
// Seven planting strokes raise a site's bomb from nothing to full height, and nine defusing
// strokes bring it down again.
constexpr float kPlantStrokes = 7.0f;
constexpr float kDefuseStrokes = 9.0f;
constexpr int kSkipKillerKind = 7;
constexpr const char* kExplodeAtlas = "effect1_a4.pvr.ccz";
constexpr float kExplodeScale = 0.2f;
constexpr float kExplodeFrameSeconds = 0.05f;
// Squared hearing radius.
constexpr float kExplodeSoundRange = 10000000.0f;
constexpr float kMatchSeconds = 150.0f;
constexpr const char* kKillCamKey = "Mode::Bomb::KillCam";

// Guards the arrays of two that are indexed by site; a wrong number is logged and the caller does
// nothing.
bool ValidSite(std::uint8_t site, const char* what)
{
    if (site < 2)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: site %u is not 0 or 1; ignored", what,
                             static_cast<unsigned>(site));
    return false;
}

// A view-plane mark hung on the user's model under tag, made hidden on first use.
pf::SceneNode* UserMark(UserInfor& user, int tag, float height, bool create)
{
    if (user.pCharModel == nullptr)
        return nullptr;
    // A mark that exists is returned unchanged, so the height matters only on the call that
    // creates it. That is why HideUserMarks can pass 0.
    if (pf::SceneNode* mark = user.pCharModel->getChildByTag(tag))
        return mark;
    if (!create)
        return nullptr;
    pf::Billboard* mark = pf::Billboard::create(kMarkAtlas, LayoutConstants::Bomb::kCarrierMark,
                                                pf::Billboard::Mode::ViewPlaneOriented);
    if (mark == nullptr)
        return nullptr;
    mark->setPosition3D(pf::Float3(0.0f, height, 0.0f));
    mark->setScale(kMarkScale);
    mark->setVisible(false);
    mark->setCameraMask(kWorldCameraMask, true);
    user.pCharModel->addChild(mark, 0, tag);
    return mark;
}

// Tries both tags, since the carrier may have been marked as the local player or as another user.
void HideUserMarks(UserInfor* user)
{
    if (user == nullptr)
        return;
    for (int tag : {kTagHeadMark, kTagMyMark})
        if (pf::SceneNode* mark = UserMark(*user, tag, 0.0f, false))
            mark->setVisible(false);
}

UIBombMode* Overlay()
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    return scene != nullptr ? scene->GetUIBombMode() : nullptr;
}

// The overlay's player-state panel and hero pictures, rebuilt after a member came or went.
void RebuildPlayerState()
{
    if (UIBombMode* overlay = Overlay())
    {
        overlay->ResetPlayerStateLayer();
        overlay->UpdatePlayerStateCharSprite();
    }
}

// A hero's skill object shows while its skill runs; without one the state bit tells.
bool SkillObjectShown(const pf::SceneNode* object, const UserInfor& user)
{
    return object != nullptr ? object->isVisible() : UtilChar::IsState(user.uState, kStateSkill);
}

UserInfor* FindUser(std::uint32_t userSeq)
{
    // User number 0 means nobody, matching the cleared owner and defuser fields, so it is never
    // looked up.
    UserInfoManager* users = Manager::User();
    return users != nullptr && userSeq != 0 ? users->GetUserByUserSeq(userSeq) : nullptr;
}
} // namespace

// Before planting only the carrier of team 0 can pump, afterwards only the defuser of team 1. The
// on-site flags are raised by SetBombSiteTouchedResult, so entering a site box is not enough until
// the answer has come.
bool Bomb::CanPump(const UserInfor& user) const
{
    if (m_btStep != kStepCombat)
        return false;
    if (!m_bPlanted)
        return user.btTeam == 0 && user.uUserSeq == m_uBombOwner && m_bPlanterOnSite;
    return user.btTeam == 1 && user.uUserSeq == m_uDefuser && m_bDefuserOnSite;
}

// The widest of the three resets: it also forgets the members and the local player's row, team and
// number. Site boxes, site models and guide marks stay.
void Bomb::ResetData()
{
    m_btStep = 0;
    m_btRound = 1;
    m_btRemainSeconds = 0;
    m_btSpare = 0;
    m_btLastRoundWinner = 0;
    m_btRoundEndReason = 0;
    m_bPlanted = false;
    m_btPlantedSite = 0;
    m_iSiteProgress[0] = m_iSiteProgress[1] = 0;
    m_uBombOwner = 0;
    m_uPrevBombOwner = 0;
    m_uDefuser = 0;
    m_bPlanterOnSite = false;
    m_bDefuserOnSite = false;
    m_bSiteReportPending = false;
    // SortMemberIndex hands out no slots until a row has been set again.
    m_btMyRow = kRowUnset;
    m_btMyTeam = 0;
    m_uMySeq = 0;
    m_fSpeedBonusTime = kSpeedBonusSeconds;
    for (Row& row : m_rows)
    {
        row.m_btWinCount = 0;
        row.m_vecMembers.clear();
    }
    HideDroppedBomb();
}

// Starts a new game with the same people: wins go back to 0, but the members and the local
// player's row, team and number are kept.
void Bomb::ResetDataForNewGame()
{
    m_btStep = 0;
    m_btRemainSeconds = 0;
    m_btRound = 1;
    m_btSpare = 0;
    m_btLastRoundWinner = 0;
    m_btRoundEndReason = 0;
    m_bPlanted = false;
    m_btPlantedSite = 0;
    m_iSiteProgress[0] = m_iSiteProgress[1] = 0;
    m_uBombOwner = 0;
    m_uPrevBombOwner = 0;
    m_uDefuser = 0;
    m_bPlanterOnSite = false;
    m_bDefuserOnSite = false;
    m_bSiteReportPending = false;
    for (Row& row : m_rows)
        row.m_btWinCount = 0;
    m_fSpeedBonusTime = kSpeedBonusSeconds;
    ReviveMembers();
}

// Clears what belongs to a single round. The step, the round number, the win counts and the
// members carry over.
void Bomb::ResetDataForNextRound()
{
    m_bPlanted = false;
    m_btPlantedSite = 0;
    m_iSiteProgress[0] = m_iSiteProgress[1] = 0;
    m_uBombOwner = 0;
    m_uPrevBombOwner = 0;
    m_uDefuser = 0;
    m_bPlanterOnSite = false;
    m_bDefuserOnSite = false;
    m_bSiteReportPending = false;
    // A height of 0 also makes the site's bomb fully transparent; a site without a model is
    // skipped.
    SetSiteValue(0.0f, 0);
    SetSiteValue(0.0f, 1);
    HideDroppedBomb();
    m_fSpeedBonusTime = kSpeedBonusSeconds;
    ReviveMembers();
}

// Brings the overlay to the current step, for instance after joining midway. The result is false
// only for step 6. A missing overlay skips the drawing, but step 0 still sends the ready message
// and the combat step still sets the clock.
bool Bomb::EnterBombMode()
{
    UIBombMode* overlay = Overlay();
    switch (m_btStep)
    {
    case 0:
        if (overlay != nullptr)
            overlay->StepWaitingPlayers();
        SystemPacketSend::BOMB::SendReadyToSelect();
        return true;
    case 1:
    case 2:
        if (overlay != nullptr)
        {
            overlay->InitMapImage();
            overlay->UpdateAllCharMemberInfo();
            if (m_btStep == 2)
                overlay->RunTimer();
        }
        return true;
    case kStepCombat:
        if (overlay != nullptr)
            overlay->StepStartRound();
        ChangeGameRemainTime();
        return true;
    case 6:
        if (overlay != nullptr)
            overlay->EnterStepEndRound();
        return false;
    default:
        return true;
    }
}

// Redraws only what the current step has on screen; steps not listed need nothing when a user
// comes in.
void Bomb::EnterUser()
{
    UIBombMode* overlay = Overlay();
    if (overlay == nullptr)
        return;
    switch (m_btStep)
    {
    case 1:
        overlay->UpdateAllCharMemberInfo();
        break;
    case 2:
        overlay->UpdateAllCharMemberInfo();
        overlay->UpdateAllWeaponMemberInfo();
        break;
    case 4:
    case kStepCombat:
        RebuildPlayerState();
        break;
    default:
        break;
    }
}

void Bomb::ChangeGameRemainTime()
{
    // The game clock counts up while the server gives seconds left: with 40 left the clock is set
    // to 150 - 40 = 110.
    Cloud::GameData::SetGameTime(kMatchSeconds - static_cast<float>(m_btRemainSeconds));
}

void Bomb::ReviveMembers()
{
    for (Row& row : m_rows)
        for (ClientData& member : row.m_vecMembers)
            member.m_bShowDeath = true;
}

void Bomb::HideDroppedBomb()
{
    if (m_pDroppedBomb != nullptr)
        m_pDroppedBomb->setVisible(false);
}

// A row holds one record for each user number. A known user's record is overwritten in place and
// keeps its position; the slot comes in with the record, so SortMemberIndex has to run again to
// settle the slots.
void Bomb::AddMemberData(std::uint8_t row, const ClientData& record)
{
    Row* members = GetRow(row);
    if (members == nullptr)
        return;
    if (ClientData* known = FindMemberData(row, record.m_uUserSeq))
        *known = record;
    else
        members->m_vecMembers.push_back(record);
}

// The pointer leads into the row's vector, so it must not be kept across AddMemberData or
// ExitUser, which can move the records.
ClientData* Bomb::FindMemberData(std::uint8_t row, std::uint32_t userSeq)
{
    Row* members = GetRow(row);
    if (members == nullptr)
        return nullptr;
    for (ClientData& member : members->m_vecMembers)
        if (member.m_uUserSeq == userSeq)
            return &member;
    return nullptr;
}

ClientData* Bomb::GetMyClientData()
{
    return FindMemberData(m_btMyRow, m_uMySeq);
}

// Numbers a row for display: the local player first, then other people, then bots. In the own row,
// the order person A, me, bot B, person C gives me 0, A 1, C 2 and B 3. In the other row counting
// starts at 0.
void Bomb::SortMemberIndex(std::uint8_t row)
{
    Row* members = GetRow(row);
    if (members == nullptr || m_btMyRow == kRowUnset)
        return;
    // Slot 0 of the own row is held for the local player, even if that player is not in the list
    // yet.
    std::uint8_t next = row == m_btMyRow ? 1 : 0;
    for (ClientData& member : members->m_vecMembers)
    {
        if (member.m_uUserSeq == m_uMySeq && row == m_btMyRow)
            member.m_btSlot = 0;
        else if (member.m_btKind != ClientData::kKindBot)
            member.m_btSlot = next++;
    }
    // Bots need a second pass, because the number of people before them is known only after the
    // first. The local player is left out here as well, having slot 0 already.
    for (ClientData& member : members->m_vecMembers)
        if (member.m_btKind == ClientData::kKindBot && !(member.m_uUserSeq == m_uMySeq && row == m_btMyRow))
            member.m_btSlot = next++;
}

} // namespace Mode

namespace Mode
{

void Bomb::Release()
{
    for (pf::Billboard*& mark : m_pGuideMark)
    {
        // These marks hang in the map layer, so they are taken out before the pointer is dropped;
        // Initialize can then make new ones.
        if (mark != nullptr)
            mark->removeFromParent();
        mark = nullptr;
    }
    if (m_pExplodeEffect != nullptr)
        m_pExplodeEffect->removeFromParent();
    m_pExplodeEffect = nullptr;
    // The dropped bomb and the arena's site bombs go with the battle scene that holds them.
    m_pDroppedBomb = nullptr;
    // Setting null also returns the remembered full height to its unset value.
    for (std::uint8_t site = 0; site < 2; ++site)
        SetBombSiteSprite(nullptr, site);
}

void Bomb::Initialize()
{
    for (std::uint8_t site = 0; site < 2; ++site)
    {
        SetSiteValue(0.0f, site);
        // A mark that is already there is kept, so repeated calls do not pile up marks. An empty
        // box gives no place to put one.
        if (m_pGuideMark[site] != nullptr || m_siteBox[site].isEmpty())
            continue;
        m_pGuideMark[site] = CreateBombSiteGuideBillboard(m_siteBox[site].center());
        if (m_pGuideMark[site] != nullptr)
            if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
                layer->addChild(m_pGuideMark[site]);
    }
}

void Bomb::SetBombSiteAABB(pf::ModelNode* model, const pf::Float3& extents, std::uint8_t site)
{
    if (model == nullptr || !ValidSite(site, "SetBombSiteAABB"))
        return;
    pf::Box3 box = model->getWorldBox();
    box.min = box.min - extents;
    box.max = box.max + extents;
    // The stored box is a copy, so later changes to the model's height leave the touch area alone.
    m_siteBox[site] = box;
}

void Bomb::SetBombSiteSprite(pf::ModelNode* model, std::uint8_t site)
{
    if (!ValidSite(site, "SetBombSiteSprite"))
        return;
    m_pSiteBomb[site] = model;
    // The full height is read from the model as it stands now, so the model must be handed over
    // before SetSiteValue flattens it. Read after that, it would be 0 and every stroke would add
    // nothing.
    m_fSiteFullHeight[site] = model != nullptr ? model->getScaleY() : kFullHeightUnset;
}

void Bomb::SetBombExplodeCameraPosition(std::uint8_t mapType)
{
    // Other map types keep the camera positions they had.
    if (mapType != kBombMapType)
        return;
    m_vExplodeCamPos[0] = pf::Float3(-130.0f, 3.0f, -387.9f);
    m_vExplodeCamPos[1] = pf::Float3(187.0f, 3.0f, -252.9f);
}

// Sets the height of a site's bomb. At 0 or below the model turns transparent, so a flattened one
// does not show.
void Bomb::SetSiteValue(float value, std::uint8_t site)
{
    if (site >= 2 || m_pSiteBomb[site] == nullptr)
        return;
    m_pSiteBomb[site]->setScaleY(value);
    m_pSiteBomb[site]->setOpacity(value > 0.0f ? 255 : 0);
}

void Bomb::PlantingBomb(std::uint8_t site)
{
    // Adds to the model's present height: with a full height of 0.7 each stroke adds 0.1, and the
    // seventh completes it.
    if (ValidSite(site, "PlantingBomb") && m_pSiteBomb[site] != nullptr)
        SetSiteValue(m_pSiteBomb[site]->getScaleY() + m_fSiteFullHeight[site] / kPlantStrokes, site);
}

void Bomb::DisplantingBomb(std::uint8_t site)
{
    // With a full height of 0.9 each stroke takes off 0.1, so the ninth brings the model to about
    // 0.
    if (ValidSite(site, "DisplantingBomb") && m_pSiteBomb[site] != nullptr)
        SetSiteValue(m_pSiteBomb[site]->getScaleY() - m_fSiteFullHeight[site] / kDefuseStrokes, site);
}

// Gives the site number or -1. Once the bomb is planted only that site counts; before that, site 0
// wins where the two boxes overlap.
int Bomb::IsTouchedBombSite(const pf::Float3& position) const
{
    if (m_bPlanted)
        return m_btPlantedSite < 2 && m_siteBox[m_btPlantedSite].containsPoint(position) ? m_btPlantedSite
                                                                                         : -1;
    for (int site = 0; site < 2; ++site)
        if (m_siteBox[site].containsPoint(position))
            return site;
    return -1;
}

void Bomb::CheckToMovePosition(const pf::Float3& position, GameScene*, UserInfor* user)
{
    if (user == nullptr || Cloud::MapData::GetMode() != kModeBomb || m_btStep != kStepCombat ||
        UtilChar::IsState(user->uState, kStateDead))
        return;
    // While the local player's skill runs, neither entering nor leaving is noticed; the first move
    // after it ends catches up.
    if (user == UserInfoManager::MyClient && CheckUsingSkill(*user))
        return;
    // Planting swaps the roles: before it only team 0 is tested against the sites, afterwards only
    // team 1.
    if (!m_bPlanted)
    {
        if (user->btTeam == 0)
            CheckSarnBombSiteCollision(position, user);
    }
    else if (user->btTeam == 1)
    {
        CheckTormoBombSiteCollision(position, user);
    }
}

void Bomb::CheckSarnBombSiteCollision(const pf::Float3& position, UserInfor* user)
{
    // Only the carrier can plant, so the rest of the team walks over a site without any report.
    if (user == nullptr || user->uUserSeq != m_uBombOwner)
        return;
    const bool mine = user == UserInfoManager::MyClient;
    // One report stands until the server's answer; every later move would repeat it.
    if (mine && m_bSiteReportPending)
        return;
    const int site = IsTouchedBombSite(position);
    // m_bPlanterOnSite is not changed here but by the server's answer. Until that comes every
    // further move would meet this condition again, which is what the pending flag prevents.
    if (site >= 0 && !m_bPlanterOnSite)
    {
        // The pending flag takes the result of the send, so a false result leaves the next move
        // free to report again.
        if (mine)
            m_bSiteReportPending =
                SystemPacketSend::BOMB::TouchedBombSite(user->uUserSeq, static_cast<unsigned char>(site));
        Cloud::GameData::SetPumpMotionStartTime(Cloud::GameData::GetGameTime());
    }
    else if (site < 0 && m_bPlanterOnSite && mine)
    {
        m_bSiteReportPending = SystemPacketSend::BOMB::OutBombSite(user->uUserSeq);
    }
}

void Bomb::CheckTormoBombSiteCollision(const pf::Float3& position, UserInfor* user)
{
    // A defuser of 0 leaves the place open to the whole team. Once someone holds it only that user
    // gets through, which also lets them report leaving.
    if (user == nullptr || (m_uDefuser != 0 && user->uUserSeq != m_uDefuser))
        return;
    const bool mine = user == UserInfoManager::MyClient;
    // One report stands until the server's answer; every later move would repeat it.
    if (mine && m_bSiteReportPending)
        return;
    const int site = IsTouchedBombSite(position);
    // Works like the planting side, but IsTouchedBombSite now accepts only the planted site.
    if (site >= 0 && !m_bDefuserOnSite)
    {
        if (mine)
            m_bSiteReportPending =
                SystemPacketSend::BOMB::TouchedBombSite(user->uUserSeq, static_cast<unsigned char>(site));
        Cloud::GameData::SetPumpMotionStartTime(Cloud::GameData::GetGameTime());
    }
    else if (site < 0 && m_bDefuserOnSite && mine)
    {
        m_bSiteReportPending = SystemPacketSend::BOMB::OutBombSite(user->uUserSeq);
    }
}

void Bomb::SetNewBombOwner(std::uint32_t userSeq)
{
    m_uBombOwner = userSeq;
    // The second team's players are not shown who carries the bomb.
    if (m_btMyTeam == 1)
        return;
    if (UIBombMode* overlay = Overlay())
        overlay->ShowInCombatBombOwnerSprite();
    // The former carrier's mark is not hidden here, so ResetBombOwner belongs before this call.
    UserInfor* carrier = FindUser(userSeq);
    if (carrier == nullptr)
        return;
    const bool mine = carrier == UserInfoManager::MyClient;
    // The local player's mark has its own tag and sits a little higher, at 35 instead of 32.
    if (pf::SceneNode* mark = mine ? UserMark(*carrier, kTagMyMark, kMyMarkHeight, true)
                                   : UserMark(*carrier, kTagHeadMark, kHeadMarkHeight, true))
        mark->setVisible(true);
}

void Bomb::ResetBombOwner()
{
    // Must come before the owner is cleared, since the number is what finds the marked user.
    HideUserMarks(FindUser(m_uBombOwner));
    m_uPrevBombOwner = m_uBombOwner;
    m_uBombOwner = 0;
    m_bPlanterOnSite = false;
}

void Bomb::DropBomb(const pf::Float3& position)
{
    // The model is made at the first drop and reused afterwards. If it could not be made, the next
    // drop tries again.
    if (m_pDroppedBomb == nullptr)
        CreateBombObject();
    if (m_pDroppedBomb != nullptr)
    {
        m_pDroppedBomb->setPosition3D(position);
        m_pDroppedBomb->setRotation3D(pf::Float3(-90.0f, 0.0f, 0.0f));
        m_pDroppedBomb->setVisible(true);
    }
    // The carrier loses the bomb even when there is no model to show on the ground.
    ResetBombOwner();
}

void Bomb::CreateBombObject()
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(kBombItemNumber, kBombItemType);
    if (scene == nullptr || item == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "no battle scene or no bomb item; not shown");
        return;
    }
    // The name sits in a fixed array that it may fill completely, so the length is bounded instead
    // of relying on a closing zero.
    const std::string file(item->m_szModelName, strnlen(item->m_szModelName, sizeof item->m_szModelName));
    pf::ModelNode* model = pf::ModelNode::create(file);
    if (model == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s cannot be loaded; not shown",
                                 file.c_str());
        return;
    }
    model->setScale(1.0f);
    model->setLightMask(kLightMask);
    pf::SceneNode* holder = pf::SceneNode::create();
    holder->setPosition3D(pf::Float3(0.0f, 0.5f, 0.0f));
    holder->setScale(0.3f);
    if (pf::ImageNode* marker =
            pf::ImageNode::create(kMarkerAtlas, LayoutConstants::Bomb::kDroppedBombMarker))
    {
        marker->setColor(pf::Rgb8(255, 255, 0));
        marker->setScale(0.2f);
        holder->addChild(marker);
    }
    model->addChild(holder);
    model->setCameraMask(kWorldCameraMask, true);
    scene->addChild(model);
    // The scene holds the node and this pointer only refers to it. It is set last, so a failure
    // above leaves it null.
    m_pDroppedBomb = model;
}

// The mark is returned without a parent; Initialize hangs it in the map layer.
pf::Billboard* Bomb::CreateBombSiteGuideBillboard(const pf::Float3& centre)
{
    pf::Billboard* mark = pf::Billboard::create(kMarkAtlas, LayoutConstants::Bomb::kSiteGuideMark,
                                                pf::Billboard::Mode::ViewPlaneOriented);
    if (mark == nullptr)
        return nullptr;
    mark->setScale(kGuideScale);
    mark->setPosition3D(centre + pf::Float3(0.0f, kGuideHeight, 0.0f));
    mark->setCameraMask(kWorldCameraMask, true);
    return mark;
}

void Bomb::SetVisibleBombSiteGuideMark(bool visible)
{
    for (pf::Billboard* mark : m_pGuideMark)
        if (mark != nullptr)
            mark->setVisible(visible);
}

// Team 0 sees both sites until the bomb is planted and then neither. Everyone else sees neither
// until then, and afterwards only the planted one.
void Bomb::ShowBombSiteGuideMark()
{
    if (m_btMyTeam == 0)
    {
        SetVisibleBombSiteGuideMark(!m_bPlanted);
        return;
    }
    SetVisibleBombSiteGuideMark(false);
    if (m_bPlanted && m_btPlantedSite < 2 && m_pGuideMark[m_btPlantedSite] != nullptr)
        m_pGuideMark[m_btPlantedSite]->setVisible(true);
}

pf::Billboard* Bomb::CreateTormoSpeedBuffEffect(UserInfor& user)
{
    if (user.pCharModel == nullptr)
        return nullptr;
    pf::Billboard* effect = pf::Billboard::create(kSpeedAtlas, LayoutConstants::Bomb::kSpeedBonus,
                                                  pf::Billboard::Mode::ViewPointOriented);
    if (effect == nullptr)
        return nullptr;
    effect->setScale(kSpeedBonusScale);
    effect->setPosition3D(pf::Float3(0.0f, kSpeedBonusHeight, 0.0f));
    effect->setVisible(false);
    effect->setCameraMask(kWorldCameraMask, true);
    // Hung under its own tag so that ShowTormoSpeedBuffEffect finds it next time instead of making
    // another.
    user.pCharModel->addChild(effect, 0, kTagSpeedBonus);
    return effect;
}

void Bomb::ShowTormoSpeedBuffEffect()
{
    if (m_fSpeedBonusTime <= 0.0f)
        return;
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        return;
    users->ForEach(
        [](UserInfor& user)
        {
            if (user.btTeam != 1 || user.pCharModel == nullptr)
                return;
            pf::SceneNode* effect = user.pCharModel->getChildByTag(kTagSpeedBonus);
            if (effect == nullptr)
                effect = CreateTormoSpeedBuffEffect(user);
            if (effect == nullptr)
                return;
            // An earlier sequence still running would end with its own hide and cut the new
            // display short.
            effect->stopAllActions();
            effect->runAction(pf::Sequence::create(
                {pf::Show::create(), pf::Delay::create(kSpeedBonusSeconds), pf::Hide::create()}));
        });
}

void Bomb::PlayBombExplodeCamera()
{
    // The pump loop would otherwise go on sounding through the explosion.
    PlayPumpSound(false);
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene != nullptr)
    {
        scene->CallZoom(false);
        if (ObserverCamera::IsObserverCamOn())
        {
            ObserverCamera::OnOffObserverHud(*scene, false);
            scene->HideGameHUD();
        }
    }
    Cloud::CameraData::SetCameraUserInformation(nullptr);
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    // An invalid site falls back to 0, so the arrays below are never indexed past their end.
    const std::uint8_t site = m_btPlantedSite < 2 ? m_btPlantedSite : 0;
    if (camera == nullptr || m_pSiteBomb[site] == nullptr)
        return;
    const pf::Float3 stand = m_vExplodeCamPos[site];
    const pf::Float3 target = m_pSiteBomb[site]->getPosition3D() + pf::Float3(0.0f, 12.0f, 0.0f);
    // Both steps capture by value because they run long after this method has returned. The stand
    // point is fixed and only the look-at point shakes, by up to 1 on each axis.
    auto shake = [camera, stand, target]()
    {
        camera->setPosition3D(stand);
        camera->lookAt(target + pf::Float3(UtilMath::RandomValue(-1.0f, 1.0f),
                                           UtilMath::RandomValue(-1.0f, 1.0f),
                                           UtilMath::RandomValue(-1.0f, 1.0f)));
    };
    auto still = [camera, stand, target]()
    {
        camera->setPosition3D(stand);
        camera->lookAt(target);
    };
    camera->stopAllActions();
    // Repeats until HideBombExplodeEffect stops the camera's actions.
    camera->runAction(pf::RepeatForever::create(
        pf::Sequence::create({pf::Call::create(shake), pf::Delay::create(0.1f), pf::Call::create(still)})));
}

void Bomb::ShowBombExplodeEffect()
{
    // Only the map layer holds the billboard: one made without it would be freed at the frame's end
    // and the kept pointer would dangle.
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    if (m_pExplodeEffect == nullptr && layer != nullptr)
    {
        m_pExplodeEffect = pf::Billboard::create(kExplodeAtlas, LayoutConstants::Bomb::kExplosionFrames[0],
                                                 pf::Billboard::Mode::ViewPointOriented);
        if (m_pExplodeEffect == nullptr)
            return;
        m_pExplodeEffect->setVisible(false);
        m_pExplodeEffect->setCameraMask(kWorldCameraMask, true);
        layer->addChild(m_pExplodeEffect);
    }
    else if (m_pExplodeEffect == nullptr)
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "explosion: no map layer to show it in");
    // Done before the checks below, so the guide marks go away even when no explosion can be
    // shown.
    SetVisibleBombSiteGuideMark(false);
    const std::uint8_t site = m_btPlantedSite < 2 ? m_btPlantedSite : 0;
    pf::ModelNode* model = m_pSiteBomb[site];
    if (model == nullptr || m_pExplodeEffect == nullptr)
        return;
    pf::Billboard* effect = m_pExplodeEffect;
    // One billboard serves every blast: each run moves it to a random spot up to 20 to the side of
    // the bomb and up to 20 above it, then plays the frames and the sound there.
    auto blast = [model, effect]()
    {
        const pf::Float3 at = model->getPosition3D() + pf::Float3(UtilMath::RandomValue(-20.0f, 20.0f),
                                                                  UtilMath::RandomValue(0.0f, 20.0f),
                                                                  UtilMath::RandomValue(-20.0f, 20.0f));
        effect->setPosition3D(at);
        effect->setScale(kExplodeScale);
        effect->setVisible(true);
        pf::FrameAnimation* frames = pf::FrameAnimation::create(kExplodeFrameSeconds);
        for (const pf::Rect2& rect : LayoutConstants::Bomb::kExplosionFrames)
            frames->addFrame(kExplodeAtlas, rect);
        // The previous blast's frames may still be playing on the same billboard.
        effect->stopAllActions();
        effect->runAction(pf::FramePlayer::create(frames));
        GameSoundMgr::s_inst.Play("grenade_expolsion.ogg", at, kExplodeSoundRange);
    };
    model->stopAllActions();
    // The site's bomb model carries the half-second repeat, so the blasts last until that model's
    // actions are stopped.
    model->runAction(
        pf::RepeatForever::create(pf::Sequence::create({pf::Call::create(blast), pf::Delay::create(0.5f)})));
}

// Ends what PlayBombExplodeCamera and ShowBombExplodeEffect started. Both sites are stopped, so
// the planted site need not be known any more. The billboard is only hidden and serves again for
// the next explosion.
void Bomb::HideBombExplodeEffect()
{
    for (pf::ModelNode* model : m_pSiteBomb)
        if (model != nullptr)
            model->stopAllActions();
    if (pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
        camera->stopAllActions();
    if (m_pExplodeEffect != nullptr)
        m_pExplodeEffect->setVisible(false);
}

void Bomb::HideDeadUI(GameScene& scene)
{
    if (pf::SceneNode* dead = scene.getChildByTag(GameScene::kTagKillerPanel))
        dead->setVisible(false);
}

// Tells whether the user is in the middle of a skill. Characters differ in what shows it: a global
// flag, a flag on the user, a visible skill object, or the state bit for those not listed.
bool Bomb::CheckUsingSkill(const UserInfor& user)
{
    switch (user.btChar)
    {
    // These characters never count as busy. CheckAvailableSkill lists the same eight as always
    // free to use their skill, so the two lists need to change together.
    case 8:
    case 13:
    case 14:
    case 15:
    case 19:
    case 20:
    case 21:
    case 22:
        return false;
    case 2:
    case 9:
    case 17:
    case 23:
        return Cloud::CharData::GetStartSkill();
    case 4:
    case 12:
        return user.bHeroSkill;
    case 1:
    case 6:
    case 7:
        // Models are indexed from 0, so characters 1, 6 and 7 use entries 0, 5 and 6.
        return SkillObjectShown(user.pHeroModel[user.btChar - 1], user);
    case 10:
    case 11:
    case 18:
        // Each character has two entries here and the second is taken: character 10 uses 19, 11
        // uses 21 and 18 uses 35.
        return SkillObjectShown(user.pHeroPartModel[(user.btChar - 1) * 2 + 1], user);
    default:
        return UtilChar::IsState(user.uState, kStateSkill);
    }
}

// True only for the local player, on team 1, during step 5 of this mode. Any other user gets false
// even with the bonus running.
bool Bomb::CheckTormoSpeedBuff(const UserInfor& user)
{
    constexpr unsigned char kBombMode = 15;
    constexpr std::uint8_t kStepSpeedBonus = 5;
    const Bomb* bomb = Mgr::GetBomb();
    return Cloud::MapData::GetMode() == kBombMode && bomb != nullptr && bomb->m_btStep == kStepSpeedBonus &&
           bomb->m_fSpeedBonusTime >= 0.0f && user.btTeam == 1 &&
           user.uUserSeq == UtilChar::GetSafeMyUserSequence();
}

bool Bomb::CheckAvailableSkill(const UserInfor& user)
{
    constexpr unsigned char kBombMode = 15;
    // Outside this mode the bomb never restricts a skill.
    if (Cloud::MapData::GetMode() != kBombMode)
        return true;
    switch (user.btChar)
    {
    case 8:
    case 13:
    case 14:
    case 15:
    case 19:
    case 20:
    case 21:
    case 22:
        return true;
    default:
        break;
    }
    const Bomb* bomb = Mgr::GetBomb();
    if (bomb == nullptr)
        return true;
    // The carrier on a site and the defuser on the planted site keep their hands on the bomb.
    if (user.btTeam == 0)
        return !(bomb->m_bPlanterOnSite && user.uUserSeq == bomb->m_uBombOwner);
    if (user.btTeam == 1)
        return !(bomb->m_bDefuserOnSite && user.uUserSeq == bomb->m_uDefuser);
    // In this mode a user of neither team gets no skill, apart from the characters let through
    // above.
    return false;
}

// Takes the server's answer to a site report. The pending flag falls whatever the answer is, so
// the local player can report again. Leaving also frees the defuser's place for the rest of the
// team.
void Bomb::SetBombSiteTouchedResult(std::uint32_t userSeq, std::uint8_t team, bool on)
{
    m_bSiteReportPending = false;
    if (team == 0)
    {
        m_bPlanterOnSite = on;
    }
    else if (team == 1)
    {
        m_bDefuserOnSite = on;
        m_uDefuser = on ? userSeq : 0;
    }
    PlayPumpSound(on);
}

void Bomb::PlayPumpSound(bool on)
{
    const int playing = Cloud::GameData::GetPumpMotionSoundIndex();
    if (on)
    {
        // Asking again while the loop plays starts no second one, whose index would replace the
        // first and leave that one impossible to stop.
        if (playing == -1)
            Cloud::GameData::SetPumpMotionSoundIndex(
                static_cast<int>(GameSoundMgr::s_inst.Play2D("tower_contact.ogg", 1.0f, true)));
        return;
    }
    if (playing != -1)
        GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(playing));
    Cloud::GameData::SetPumpMotionSoundIndex(-1);
}

void Bomb::ShowKillCam(GameScene& scene, std::uint32_t)
{
    if (UserInfor* me = UserInfoManager::MyClient)
    {
        UserInfor* killer = scene.FindUser(me->uKiller);
        // With kill cause 7, or a killer no longer found, the camera stays where it is; the timed
        // part below runs all the same.
        if (killer != nullptr && me->btKillCause[0] != kSkipKillerKind)
        {
            scene.AttachCamera(killer, true, true);
            scene.ShowKillMeUserInfo(killer);
        }
    }
    GameScene* target = &scene;
    // Two seconds later the killer panel is hidden in every case, but the observer camera starts
    // only if combat is still on, since the round may have ended meanwhile.
    scene.scheduleOnce(
        [this, target](float)
        {
            HideDeadUI(*target);
            if (m_btStep != kStepCombat)
                return;
            ObserverCamera::AttachObserverCam(*target);
            ObserverCamera::OnOffObserverHud(*target, true);
        },
        kKillCamSeconds, kKillCamKey);
}

// Removes the user from the first row that has them and closes the gap in the slot numbers.
void Bomb::ExitUser(std::uint32_t userSeq)
{
    for (std::uint8_t row = 0; row < 2; ++row)
    {
        std::vector<ClientData>& members = m_rows[row].m_vecMembers;
        for (auto it = members.begin(); it != members.end(); ++it)
            if (it->m_uUserSeq == userSeq)
            {
                members.erase(it);
                SortMemberIndex(row);
                if (m_btStep >= 4 && m_btStep <= 6)
                    RebuildPlayerState();
                // Erasing has made the iterator invalid, so the search ends here instead of going
                // on.
                return;
            }
    }
}

// Does at once what ShowKillCam does after its delay, without asking for the step.
void Bomb::CallObserverCam(GameScene& scene)
{
    HideDeadUI(scene);
    ObserverCamera::AttachObserverCam(scene);
    ObserverCamera::OnOffObserverHud(scene, true);
}

} // namespace Mode
