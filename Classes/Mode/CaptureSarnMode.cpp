/*
 * Tracks which user holds each of the eight cans in one holder table and keeps the can models,
 * carried-can markers and guide billboards in step with it. A pickup or delivery takes two steps:
 * CheckToMovePosition notices it, flips the user's bPumping flag and sends a packet, while the
 * table waits for GetSarnCan or ArriveSarnCan. Deaths, RespawnSarnCan and Reset put cans back home
 * directly. The tables belong to the namespace, so all CaptureSarn objects share them. Bottles
 * have to be registered through SetSarnSprite before Load, which makes guides only for bottles it
 * finds.
 */
#include "Mode/CaptureSarnMode.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/LayoutConstants.h"
#include "Map/Map04.h"
#include "Map/Map16.h"
#include "Map/Map20.h"
#include "Map/Map29.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

namespace Mode
{

// Each entry is written out because a plain zero initialiser would mean "delivered", not "at
// home".
int m_uCanUserSeq[kSarnCanCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
// A null entry means the model was not loaded. The holder table still tracks that can, so code
// that touches a model tests the pointer first.
pf::ModelNode* m_pSpr3dSarnCan[kSarnCanCount] = {};
pf::ModelNode* m_pSpr3dCaptureSarn[2] = {};
pf::Billboard* m_pbillCan[2] = {};

namespace
{
constexpr const char* kLogTag = "Mode::CaptureSarn";
constexpr const char* kSource = "Classes/Mode/CaptureSarnMode";
constexpr unsigned char kModeCapture = 3;
// The moving value is compared with the whole state, while the dead and ice-lock values are tested
// as bits that may be set together with others.
constexpr unsigned int kStateMoving = 1;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateIceLock = 8192;
constexpr int kStartText = 460;
constexpr int kPointsText = 451;
constexpr const char* kCanModel = "sarncan01.c3b";
constexpr const char* kIconAtlas = "ui4_a8.pvr.ccz";
constexpr std::uint16_t kWorldCameraMask = 2;
constexpr std::uint32_t kCanLightMask = 1;
constexpr int kTagCanIcon = 0;
constexpr float kCanIconHeight = 28.0f;
constexpr float kCanIconScale = 0.15f;
constexpr float kGuideHeight = 23.5f;
constexpr float kGuideScale = 0.1f;
constexpr float kPickDistance = 6.0f;
constexpr float kIconHideDistance = 20.0f;

// Map types with can places and bottle boxes.
constexpr unsigned char kMapType04 = 3;
constexpr unsigned char kMapType20 = 21;
constexpr unsigned char kMapType16 = 24;
constexpr unsigned char kMapType29 = 27;

// Team and can bytes come from the wire and the user list; only 0-1 and 0-3 index the tables.
bool ValidTeam(unsigned int team, const char* function)
{
    // The team arrives as unsigned int so that a wider value is tested before it is narrowed:
    // SetSarnSprite's team 256 is refused here, whereas cut to a byte it would pass as team 0.
    if (team < 2)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                             "%s: team %u is neither 0 nor 1; nothing changes", function, team);
    return false;
}

bool ValidSlot(unsigned int team, unsigned int can, const char* function)
{
    if (!ValidTeam(team, function))
        return false;
    if (can < kSarnCanPerTeam)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: can %u is not one of 0-3; nothing changes",
                             function, can);
    return false;
}

int Slot(unsigned char team, unsigned char can)
{
    // Team 1, can 2 gives 1 x 4 + 2 = 6, and 6 / 4 and 6 % 4 give the pair back. There is no range
    // check here, so callers validate first or loop within the limits.
    return team * kSarnCanPerTeam + can;
}

// A user sequence as the holder table keeps it.
int HolderOf(const UserInfor& user)
{
    return static_cast<int>(user.uUserSeq);
}

// The carried-can marker: the character model's child 13.
void ShowMarker(UserInfor& user, bool on)
{
    if (user.pCharModel != nullptr)
        if (pf::SceneNode* marker = user.pCharModel->getChildByTag(GameScene::kTagModelItemMark))
            marker->setVisible(on);
}

void ShowGuide(unsigned char team, bool on)
{
    // The guide is null for a team that had no bottle when Load ran, and then nothing is shown.
    if (team < 2 && m_pbillCan[team] != nullptr)
        m_pbillCan[team]->setVisible(on);
}

void PlaceGuide(unsigned char team)
{
    // The guide is a child of the layer, not of the bottle, because the bottle is hidden and
    // stretched in y with its fill. It therefore has to be placed again whenever another bottle is
    // registered. The team is not checked; callers pass 0 or 1.
    if (m_pbillCan[team] != nullptr && m_pSpr3dCaptureSarn[team] != nullptr)
        m_pbillCan[team]->setPosition3D(m_pSpr3dCaptureSarn[team]->getPosition3D() +
                                        pf::Float3(0.0f, kGuideHeight, 0.0f));
}

// The can back at its home place and in sight.
void ShowCanAtHome(int slot)
{
    if (pf::ModelNode* model = m_pSpr3dSarnCan[slot])
    {
        model->setPosition3D(getSarnCanPos(static_cast<unsigned char>(slot / kSarnCanPerTeam),
                                           static_cast<unsigned char>(slot % kSarnCanPerTeam)));
        model->setVisible(true);
    }
}

bool IsCarrierHolder(int holder)
{
    // Both markers must be excluded: -1 and 0 are not users, and any other value counts as a
    // carrier's sequence.
    return holder != kSarnCanAtHome && holder != kSarnCanDelivered;
}

void SendCanState(const UserInfor& user, unsigned char can)
{
    // CheckToMovePosition lets through only the local player and the bots it controls, so the
    // other branch is a bot. The same call reports a pickup and a delivery.
    if (UtilChar::IsMy(user))
        SystemPacketSend::IsHasSarnCanOnCaptureTheSarnMode(user, can);
    else
        SystemPacketSend::IsHasSarnCanOnCaptureTheSarnModeFromAiUser(user, can);
}

// Indexed by map type. The pointers are borrowed, and null means the map itself answers.
const CanPlaces* slotCanPlaces[Cloud::MapData::kMapSlotCount] = {};

const CanPlaces* FixturePlaces(unsigned char mapType)
{
    return mapType < Cloud::MapData::kMapSlotCount ? slotCanPlaces[mapType] : nullptr;
}

const float* BottleBox(unsigned char team)
{
    // A fixture replaces the map completely: one without boxes gives null instead of falling back
    // to the map's own box.
    if (const CanPlaces* fixture = FixturePlaces(Cloud::MapData::GetMapType()))
        return fixture->hasBoxes && team < 2 ? fixture->boxes[team] : nullptr;
    switch (Cloud::MapData::GetMapType())
    {
    case kMapType04:
        return Map04::GetSarnBottleSize(team);
    case kMapType20:
        return Map20::GetSarnBottleSize(team);
    case kMapType16:
        return Map16::GetSarnBottleSize(team);
    case kMapType29:
        return Map29::GetSarnBottleSize(team);
    default:
        return nullptr;
    }
}
} // namespace

bool IsCaptureCompleteSarnCan(unsigned char team, unsigned char can)
{
    // The check has to stand left of the &&, since team 2, can 0 would read entry 8, one past the
    // end of the table.
    return ValidSlot(team, can, "IsCaptureCompleteSarnCan") &&
           m_uCanUserSeq[Slot(team, can)] == kSarnCanDelivered;
}

bool IsNoOneTouchedSarnCan(unsigned char team, unsigned char can)
{
    return ValidSlot(team, can, "IsNoOneTouchedSarnCan") && m_uCanUserSeq[Slot(team, can)] == kSarnCanAtHome;
}

bool IsSomebodyHasSarnCan(unsigned char team, unsigned char can)
{
    return ValidSlot(team, can, "IsSomebodyHasSarnCan") && IsCarrierHolder(m_uCanUserSeq[Slot(team, can)]);
}

void SetSlotCanPlaces(unsigned char slot, const CanPlaces* places)
{
    if (slot < Cloud::MapData::kMapSlotCount)
        slotCanPlaces[slot] = places;
}

pf::Float3 getSarnCanPos(unsigned char team, unsigned char can)
{
    // An index outside the fixture's table gives the origin without a log line.
    if (const CanPlaces* fixture = FixturePlaces(Cloud::MapData::GetMapType()))
        return team < 2 && can < kSarnCanPerTeam ? fixture->cans[team][can] : pf::Float3();
    switch (Cloud::MapData::GetMapType())
    {
    case kMapType04:
        return Map04::GetSarnCanPos(team, can);
    case kMapType20:
        return Map20::GetSarnCanPos(team, can);
    case kMapType16:
        return Map16::GetSarnCanPos(team, can);
    case kMapType29:
        return Map29::GetSarnCanPos(team, can);
    default:
        return pf::Float3();
    }
}

pf::ModelNode* GenerateSarnCanSprite(const std::string& file, float scale, const pf::Float3& position,
                                     const pf::Rect2& icon)
{
    pf::ModelNode* model = pf::ModelNode::create(file);
    if (model == nullptr)
    {
        // The caller gets null and Load stores it, so one failed model does not stop the other
        // cans from loading.
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "%s cannot be loaded; that can is left out",
                                 file.c_str());
        return nullptr;
    }
    model->setScale(scale);
    model->setRotation3D(pf::Float3());
    model->setPosition3D(position);
    model->setLightMask(kCanLightMask);
    pf::Billboard* board = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    board->setPosition3D(pf::Float3(0.0f, kCanIconHeight, 0.0f));
    if (pf::ImageNode* image = pf::ImageNode::create(kIconAtlas, icon))
    {
        image->setScale(kCanIconScale);
        image->setPosition3D(pf::Float3());
        board->addChild(image);
    }
    // The board hangs on the can, so it moves and hides with it. The tag is how PickSarnCan finds
    // the board to switch the icon alone.
    model->addChild(board, 0, kTagCanIcon);
    model->setCameraMask(kWorldCameraMask, true);
    return model;
}

void CaptureSarnStartNotify(GameScene* scene)
{
    ShowNotice(scene, kStartNoticeSeconds, ReferenceManager::Language.GetString(kStartText));
}

void CaptureFillBottleNotify(unsigned char team, int points)
{
    ShowNotice(
        Cloud::MapData::GetGameScene(), kEventNoticeSeconds,
        UtilLanguage::Format(ReferenceManager::Language.GetString(kPointsText), TeamWord(team), points));
}

void CaptureSarn::SetSarnSprite(unsigned short team, pf::ModelNode* model)
{
    if (!ValidTeam(team, "SetSarnSprite"))
        return;
    // The old bottle stays in the scene; it is only flattened and hidden, so that two bottles of
    // one team are not seen together.
    if (pf::ModelNode* old = m_pSpr3dCaptureSarn[team])
    {
        old->setScaleY(0.0f);
        old->setVisible(false);
    }
    m_pSpr3dCaptureSarn[team] = model;
    // Before Load there is no guide and this does nothing; Load places the guide itself.
    PlaceGuide(static_cast<unsigned char>(team));
}

void CaptureSarn::Load(pf::LayerNode* layer, float scale)
{
    for (unsigned char can = 0; can < kSarnCanPerTeam; ++can)
        for (unsigned char team = 0; team < 2; ++team)
        {
            pf::ModelNode* model = GenerateSarnCanSprite(kCanModel, scale, getSarnCanPos(team, can),
                                                         LayoutConstants::SarnCan::kIcons[team]);
            // The swap needs two meshes; a model with fewer keeps its own colours.
            if (model != nullptr && team == 1 && model->getMeshCount() >= 2)
            {
                // The second team's colours: the two meshes trade textures.
                pf::MeshPart* first = model->getMeshByIndex(0);
                pf::MeshPart* second = model->getMeshByIndex(1);
                // The first name is copied before it is overwritten; otherwise both meshes would
                // end up with the second texture.
                const std::string texture = first->getTextureFile();
                first->setTexture(second->getTextureFile());
                second->setTexture(texture);
            }
            if (model != nullptr && layer != nullptr)
                layer->addChild(model);
            m_pSpr3dSarnCan[Slot(team, can)] = model;
        }
    for (unsigned char team = 0; team < 2; ++team)
    {
        // Cleared before the checks, so a team skipped below does not keep a pointer from an
        // earlier Load.
        m_pbillCan[team] = nullptr;
        if (m_pSpr3dCaptureSarn[team] == nullptr)
            continue;
        pf::Billboard* guide = pf::Billboard::create(kIconAtlas, LayoutConstants::SarnCan::kIcons[team]);
        if (guide == nullptr)
            continue;
        guide->setScale(kGuideScale);
        guide->setVisible(false);
        guide->setCameraMask(kWorldCameraMask, true);
        if (layer != nullptr)
            layer->addChild(guide);
        m_pbillCan[team] = guide;
        PlaceGuide(team);
    }
}

void CaptureSarn::Initialize(GameScene* scene)
{
    for (int slot = 0; slot < kSarnCanCount; ++slot)
        if (pf::ModelNode* model = m_pSpr3dSarnCan[slot])
        {
            const auto team = static_cast<unsigned char>(slot / kSarnCanPerTeam);
            const auto can = static_cast<unsigned char>(slot % kSarnCanPerTeam);
            model->setPosition3D(getSarnCanPos(team, can));
            // Visibility follows the holder table, so after SetLobbyStatus a carried or delivered
            // can stays hidden for a player who joins late. The table must be filled before this
            // runs.
            model->setVisible(IsNoOneTouchedSarnCan(team, can));
        }
    CaptureSarnStartNotify(scene);
}

void CaptureSarn::Reset(GameScene*)
{
    for (int slot = 0; slot < kSarnCanCount; ++slot)
    {
        // Hidden although the table says "at home": Initialize shows the cans again when the next
        // round starts.
        if (m_pSpr3dSarnCan[slot] != nullptr)
            m_pSpr3dSarnCan[slot]->setVisible(false);
        m_uCanUserSeq[slot] = kSarnCanAtHome;
    }
}

void CaptureSarn::ResetSarnICon(UserInfor& user)
{
    ShowMarker(user, false);
    ShowGuide(0, false);
    ShowGuide(1, false);
}

void CaptureSarn::Release()
{
    // The loop variable is a reference to the pointer, so the table entry itself is cleared. The
    // nodes are not removed from their layer here, and the holder table keeps its values.
    for (pf::ModelNode*& model : m_pSpr3dSarnCan)
        model = nullptr;
    m_pSpr3dCaptureSarn[0] = m_pSpr3dCaptureSarn[1] = nullptr;
    m_pbillCan[0] = m_pbillCan[1] = nullptr;
}

void CaptureSarn::SetLobbyStatus()
{
    // The values are taken over as they are, so the game data must use the same markers, -1 and 0.
    // The models do not change until Initialize.
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < kSarnCanPerTeam; ++can)
            m_uCanUserSeq[Slot(team, can)] =
                static_cast<int>(Cloud::GameData::GetSarnCanHasUserIndex(team, can));
}

void CaptureSarn::UpdateSarnInBottle(const std::vector<float>& fractions)
{
    // A list shorter than two leaves the remaining team's fill and bottle as they were.
    for (std::size_t team = 0; team < 2 && team < fractions.size(); ++team)
    {
        // Stored before the bottle is checked, so GetBottleFill also answers for a team without a
        // model.
        m_fBottleFill[team] = fractions[team];
        pf::ModelNode* bottle = m_pSpr3dCaptureSarn[team];
        if (bottle == nullptr)
            continue;
        if (fractions[team] > 0.0f)
        {
            bottle->setVisible(true);
            // Only the height changes: fraction 0.5 at map scale 2 gives a y scale of 1. Fractions
            // above 1 are not cut off.
            bottle->setScaleY(fractions[team] * Cloud::MapData::GetMapScale());
        }
        else
            bottle->setVisible(false);
    }
}

void CaptureSarn::GetSarnCan(UserInfor* user, unsigned char can, bool isLocal)
{
    if (user == nullptr || !ValidSlot(user->btTeam, can, "GetSarnCan"))
        return;
    const int slot = Slot(user->btTeam, can);
    // From here IsHasSarnCan finds the can for this user, and nobody else can pick it up because
    // it is no longer at home.
    m_uCanUserSeq[slot] = HolderOf(*user);
    if (m_pSpr3dSarnCan[slot] != nullptr)
        m_pSpr3dSarnCan[slot]->setVisible(false);
    ShowMarker(*user, true);
    if (isLocal)
        ShowGuide(user->btTeam, true);
}

void CaptureSarn::ArriveSarnCan(UserInfor* user, unsigned char can, bool isLocal)
{
    if (user == nullptr || !ValidSlot(user->btTeam, can, "ArriveSarnCan"))
        return;
    // The model needs no change, since GetSarnCan hid it at pickup. The bottle's height is set
    // separately, by UpdateSarnInBottle.
    m_uCanUserSeq[Slot(user->btTeam, can)] = kSarnCanDelivered;
    ShowMarker(*user, false);
    if (isLocal)
        ShowGuide(user->btTeam, false);
    const int points = user->btTeam == 0 ? Cloud::GameData::GetSarnPoint() : Cloud::GameData::GetTormoPoint();
    CaptureFillBottleNotify(user->btTeam, points);
}

void CaptureSarn::UserAdd(UserInfor& user, bool isLocal)
{
    if (!user.bPumping)
        return;
    ShowMarker(user, true);
    if (isLocal)
        ShowGuide(user.btTeam, true);
}

void CaptureSarn::UserDead(UserInfor& user, bool isLocal)
{
    // A user who has just stepped into the bottle has bPumping cleared already, so dying before
    // ArriveSarnCan does not send the can home from here.
    if (!user.bPumping)
        return;
    user.bPumping = false;
    unsigned char can = 0;
    // False when the pickup was sent but not yet confirmed: the can is still at home in the table,
    // and only the marker and guide are switched off.
    if (IsHasSarnCan(can, user))
    {
        const int slot = Slot(user.btTeam, can);
        m_uCanUserSeq[slot] = kSarnCanAtHome;
        ShowCanAtHome(slot);
    }
    ShowMarker(user, false);
    if (isLocal)
        ShowGuide(user.btTeam, false);
}

void CaptureSarn::RespawnSarnCan(unsigned char mode)
{
    if (mode != kModeCapture)
        return;
    // Works in two passes: users who still carry mark their slots, then each unmarked carried slot
    // goes home. This also catches carriers who are no longer in the user list. If slot 5 holds
    // 42, it is kept only while user 42 is in team 1 with bPumping set; otherwise it becomes -1.
    // Without a user list, every carried can goes home.
    bool kept[kSarnCanCount] = {};
    if (const UserInfoManager* users = Manager::User())
        users->ForEach(
            [&kept](UserInfor& user)
            {
                if (!user.bPumping || user.btTeam > 1)
                    return;
                for (unsigned char can = 0; can < kSarnCanPerTeam; ++can)
                {
                    const int slot = Slot(user.btTeam, can);
                    if (m_uCanUserSeq[slot] == HolderOf(user))
                        kept[slot] = true;
                }
            });
    // Slots at home or delivered are left alone, so a delivered can does not reappear.
    for (int slot = 0; slot < kSarnCanCount; ++slot)
        if (!kept[slot] && IsCarrierHolder(m_uCanUserSeq[slot]))
        {
            m_uCanUserSeq[slot] = kSarnCanAtHome;
            ShowCanAtHome(slot);
        }
}

bool CaptureSarn::IsHasSarnCan(unsigned char& can, const UserInfor& user) const
{
    // A sequence equal to a marker value would claim every can at home or delivered.
    if (user.btTeam > 1 || !IsCarrierHolder(HolderOf(user)))
        return false;
    // The can number is written only when a match is found, so on false the caller's value is
    // unchanged.
    for (unsigned char n = 0; n < kSarnCanPerTeam; ++n)
        if (m_uCanUserSeq[Slot(user.btTeam, n)] == HolderOf(user))
        {
            can = n;
            return true;
        }
    return false;
}

bool CaptureSarn::PickSarnCan(unsigned char& can, const UserInfor& user) const
{
    // Asked on every step: a user of no team picks nothing, without a line each time.
    unsigned char held = 0;
    if (user.btTeam > 1 || IsHasSarnCan(held, user) || user.pCharModel == nullptr)
        return false;
    // Pickup is measured from the centre of the model's box, while delivery tests the position
    // passed to CheckToMovePosition.
    const pf::Float3 centre = user.pCharModel->getWorldBox().center();
    const unsigned char team = user.btTeam;
    const auto other = static_cast<unsigned char>(1 - team);
    const bool local = UtilChar::IsMy(user);
    for (unsigned char n = 0; n < kSarnCanPerTeam; ++n)
    {
        // Icons are shared scene nodes, so only the local player may switch them; a bot's distance
        // would otherwise decide what the player sees. The distance is taken to the can's home
        // place: at 19.9 the icon is hidden, at 20 it is shown.
        if (local)
            if (pf::ModelNode* theirs = m_pSpr3dSarnCan[Slot(other, n)])
                if (pf::SceneNode* icon = theirs->getChildByTag(kTagCanIcon))
                    icon->setVisible(centre.distance(getSarnCanPos(other, n)) >= kIconHideDistance);
        // The lowest-numbered can in reach wins, even if another is nearer, and a distance of
        // exactly 6 still counts.
        if (IsNoOneTouchedSarnCan(team, n) && getSarnCanPos(team, n).distance(centre) <= kPickDistance)
        {
            can = n;
            return true;
        }
    }
    return false;
}

bool CaptureSarn::IsInBottleBoundary(unsigned char team, const pf::Float3& p) const
{
    const float* box = BottleBox(team);
    if (box == nullptr)
    {
        AssertLog::Line(kSource, "IsInBottleBoundary", 474);
        return false;
    }
    // The box is read as min and max pairs for x, y and z. A point exactly on a face is outside.
    return box[0] < p.x && p.x < box[1] && box[2] < p.y && p.y < box[3] && box[4] < p.z && p.z < box[5];
}

void CaptureSarn::CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user)
{
    if (user == nullptr || Cloud::MapData::GetMode() != kModeCapture)
        return;
    if (!UtilChar::IsMy(*user) && !UtilChar::IsMyControlAI(*user))
        return;
    // A user of neither team has no cans and no box.
    if ((user->uState & (kStateDead | kStateIceLock)) != 0 || user->btTeam > 1)
        return;
    unsigned char can = 0;
    if (!user->bPumping)
    {
        // The can itself waits for the server's word.
        if (PickSarnCan(can, *user))
        {
            // Set at once, before the server answers, so the following steps do not send the same
            // pickup again.
            user->bPumping = true;
            SendCanState(*user, can);
        }
        return;
    }
    if (!IsInBottleBoundary(user->btTeam, position))
        return;
    // Cleared at once so the delivery is sent a single time. Until ArriveSarnCan changes the
    // table, IsHasSarnCan still finds the old can, which stops PickSarnCan from taking another one
    // on the next step.
    user->bPumping = false;
    if (IsHasSarnCan(can, *user))
        SendCanState(*user, can);
    // The whole state must equal the moving value: with any further bit set, no motion is started
    // here.
    if (scene != nullptr && user->uState == kStateMoving)
        scene->OnMotion(user, 1, true, 0.0f);
}

unsigned char CaptureSarn::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(kModeCapture);
}

} // namespace Mode
