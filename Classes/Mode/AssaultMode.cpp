/*
 * Runs the bottle contest from three shared values: a signed fill and one at-bottle flag for each
 * team. A move enters through CheckToMovePosition, which compares the touch box with the user's
 * pumping flag and sends a message when the two differ. The fill and the flags come in separately
 * through SetFillValue and TouchedSarnBottle, which may raise notices but draw nothing, so
 * UpdateSarnBottlUI and UpdateSarnInBottle have to run afterwards to show a change. The fill,
 * flags and notice marks live at namespace scope and are shared by every Assault object, while the
 * touch box and the bottle model belong to the object.
 */
#include "Mode/AssaultMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Map/LayoutConstants.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cstdlib>

namespace Mode
{

int _iFill = 0;
bool _bSarnInBottle = false;
bool _bTormoInBottle = false;
bool firstTouchSarn = false;
bool firstTouchTormo = false;
bool notifyPoint3[2] = {};
bool notifyPoint6[2] = {};
bool notifyPoint9[2] = {};

namespace
{
constexpr unsigned char kModeBottle = 0;
constexpr unsigned char kModeTutorialBottle = 8;
// Compared with == here, so a moving user with another state bit set does not match; the two
// values below are tested as bits.
constexpr unsigned int kStateMoving = 1;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateIceLock = 8192;
constexpr int kStartText = 461;
constexpr int kFirstTouchText = 457;
constexpr int kPointsText = 451;
// At this fill the bottle model stands at the map's full scale, and the gauge asks for 6000 / 125
// = 48 units.
constexpr int kFullFill = 6000;
// A gauge unit per this much fill.
constexpr float kFillPerGaugeUnit = 125.0f;
// HUD panel children.
constexpr int kTagSarnIcon = 0;
constexpr int kTagTormoIcon = 1;
constexpr int kTagSarnGauge = 2;
constexpr int kTagTormoGauge = 3;
constexpr int kTagSarnMark = 10;
constexpr int kTagTormoMark = 11;
constexpr const char* kPumpSound = "tower_contact.ogg";

// A missing scene, a missing child and a child of another type all end as null, which PanelImage
// passes on, so callers only test the images they get.
pf::LayerNode* BottlePanel(pf::SceneNode* scene)
{
    return scene ? dynamic_cast<pf::LayerNode*>(scene->getChildByTag(GameScene::kTagScorePanel)) : nullptr;
}

pf::ImageNode* PanelImage(pf::LayerNode* panel, int tag)
{
    return panel ? dynamic_cast<pf::ImageNode*>(panel->getChildByTag(tag)) : nullptr;
}

// Compares addresses, so a copy of the local user's record does not count as local.
bool IsLocal(const UserInfor& user)
{
    return &user == UserInfoManager::MyClient;
}

void ShowPumpProp(UserInfor& user, bool on)
{
    if (user.pCharModel != nullptr)
        if (pf::SceneNode* prop = user.pCharModel->getChildByTag(GameScene::kTagModelPumpMark))
            prop->setVisible(on);
}

// The sound is looped and ends only when it is stopped, so its index is kept for StopPumping.
// Other users get the prop and the flag but no sound.
void StartPumping(UserInfor& user)
{
    user.bPumping = true;
    if (IsLocal(user))
        Cloud::GameData::SetPumpMotionSoundIndex(
            static_cast<int>(GameSoundMgr::s_inst.Play2D(kPumpSound, 1.0f, true, 1.0f, 0.0f)));
    ShowPumpProp(user, true);
    Cloud::GameData::SetPumpMotionStartTime(Cloud::GameData::GetGameTime());
}

void StopPumping(UserInfor& user)
{
    user.bPumping = false;
    // -1 stands for no sound playing; without this test it would be cast to a huge unsigned index
    // and handed to StopEffect.
    if (IsLocal(user) && Cloud::GameData::GetPumpMotionSoundIndex() != -1)
    {
        GameSoundMgr::s_inst.StopEffect(
            static_cast<std::uint32_t>(Cloud::GameData::GetPumpMotionSoundIndex()));
        Cloud::GameData::SetPumpMotionSoundIndex(-1);
    }
    ShowPumpProp(user, false);
}

// The running clip switches between pumping and plain running.
void ReapplyMove(GameScene* scene, UserInfor& user)
{
    if (scene != nullptr && user.uState == kStateMoving)
        scene->OnMotion(&user, 1, true, 0.0f);
}

void SendPumping(const UserInfor& user)
{
    if (IsLocal(user))
        SystemPacketSend::IsTouchedBottleOnAssaultMode(user);
    else
        SystemPacketSend::IsTouchedBottleOnAssaultModeFromAiUser(user);
}

// The gauge's full rectangle cut to its lower units (y grows downward in the atlas).
void CutGauge(pf::ImageNode* gauge, const pf::Rect2& full, float units)
{
    // For a rectangle 48 high at y 100, 24 units give a cut starting at 100 + 48 - 24 = 124 and 24
    // high. The minimum keeps a larger fill from reaching above the rectangle.
    const float height = std::min(units, full.size.height);
    gauge->setTextureRect(
        pf::Rect2(full.origin.x, full.origin.y + full.size.height - height, full.size.width, height));
}
} // namespace

bool Assault::IsAnotherTeamInBottle(const UserInfor& user) const
{
    if (user.btTeam == 0)
        return _bTormoInBottle;
    if (user.btTeam == 1)
        return _bSarnInBottle;
    return true;
}

// Counting from 0, the first nine calls leave 600 to 5400 and return false; the tenth reaches
// 6000, starts over at 0 and returns true. Sarn's flag stays set afterwards.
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
    // The box is measured at this moment. UpdateSarnInBottle later scales the model's height with
    // the fill, and the stored box does not follow.
    SetSarnBottleAABB(model->getWorldBox(), extents);
}

void Assault::SetSarnBottleAABB(const pf::Box3& box, const pf::Float3& extents)
{
    m_aabbAssaultBottle = pf::Box3(box.min - extents, box.max + extents);
}

// The marks, gauges and bottle model keep their last look until UpdateSarnInBottle runs. The
// once-per-match notice marks are not touched; Initialize clears those.
void Assault::Reset(GameScene* scene)
{
    _iFill = 0;
    _bSarnInBottle = false;
    _bTormoInBottle = false;
    pf::LayerNode* panel = BottlePanel(scene);
    for (int tag : {kTagSarnIcon, kTagTormoIcon})
        if (pf::ImageNode* icon = PanelImage(panel, tag))
        {
            // The blink is an endless fade, so it is stopped before the opacity is set; otherwise
            // it would go on overwriting the 255.
            icon->stopAllActions();
            icon->setOpacity(255);
        }
}

void Assault::Release()
{
    m_pSpr3dBottle = nullptr;
}

// Writes the values directly instead of through SetFillValue and TouchedSarnBottle, so joining a
// running match sets off no sounds or notices. Initialize draws from these values and does not
// clear them, so this belongs before it.
void Assault::SetLobbyStatus()
{
    _iFill = Cloud::GameData::GetBottleFillPoint();
    _bSarnInBottle = Cloud::GameData::GetIsCharacterSarnBottleTouched();
    _bTormoInBottle = Cloud::GameData::GetIsCharacterTormoBottleTouched();
}

void Assault::Initialize(pf::SceneNode& scene, unsigned char mode)
{
    UpdateSarnInBottle(&scene, mode);
    firstTouchSarn = false;
    firstTouchTormo = false;
    for (int team = 0; team < 2; ++team)
        notifyPoint3[team] = notifyPoint6[team] = notifyPoint9[team] = false;
    if (!Cloud::GameData::GetIsTutorial())
        AssaultStartNotify(dynamic_cast<GameScene*>(&scene));
}

bool Assault::IsTouchedSarnBottle(const pf::Float3& p) const
{
    const pf::Box3& box = m_aabbAssaultBottle;
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}

// Only mode 0 is handled; the tutorial pumps through PumpMotion instead. A dead or ice-locked user
// is left as it is, pumping flag included.
void Assault::CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user)
{
    if (user == nullptr || Cloud::MapData::GetMode() != kModeBottle)
        return;
    if (!UtilChar::IsMy(*user) && !UtilChar::IsMyControlAI(*user))
        return;
    if ((user->uState & (kStateDead | kStateIceLock)) != 0)
        return;
    // bPumping remembers the side of the border the user was last on, so staying inside or outside
    // sends nothing and each crossing sends one message.
    const bool inside = IsTouchedSarnBottle(position);
    // The messages carry the flag as it stands after the change.
    if (inside && !user->bPumping)
    {
        StartPumping(*user);
        SendPumping(*user);
    }
    else if (!inside && user->bPumping)
    {
        StopPumping(*user);
        SendPumping(*user);
    }
    else
        return;
    ReapplyMove(scene, *user);
}

void Assault::PumpMotion(GameScene* scene, bool on, UserInfor* user)
{
    if (on)
        OnPumpMotion(scene, user);
    else
        OffPumpMotion(scene, user);
}

void OnPumpMotion(GameScene* scene, UserInfor* user)
{
    if (user == nullptr || user->bPumping)
        return;
    // In the tutorial, pumping also waits while there is no tutorial manager at all.
    if (Cloud::GameData::GetIsTutorial() &&
        (TutorialMgr::m_pThis == nullptr || !TutorialMgr::m_pThis->m_bEnablePump))
        return;
    StartPumping(*user);
    ReapplyMove(scene, *user);
}

void OffPumpMotion(GameScene* scene, UserInfor* user)
{
    if (user == nullptr || !user->bPumping)
        return;
    StopPumping(*user);
    ReapplyMove(scene, *user);
    // ReapplyMove acts only on state 1 and this only on state 0, so at most one motion is started.
    if (scene != nullptr && user->uState == 0)
        scene->OnMotion(user, 0, true, 0.0f);
}

void Assault::UserDead(pf::SceneNode* scene, unsigned char mode, const UserInfor& user)
{
    // Both flags are rebuilt from nothing. They are written directly, so a death never plays the
    // arrival sounds of TouchedSarnBottle.
    _bSarnInBottle = false;
    _bTormoInBottle = false;
    if (const UserInfoManager* users = Manager::User())
        users->ForEach(
            [&user](const UserInfor& other)
            {
                // The dead user is skipped by address because its own pumping flag may still be
                // set.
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

// Arrival is judged against the old flags, so these are overwritten last. The sound plays at each
// arrival, the notice only at a team's first one in the match.
void Assault::TouchedSarnBottle(bool sarn, bool tormo)
{
    if (sarn && !_bSarnInBottle)
    {
        GameSoundMgr::s_inst.Play2D("sarn_ccup.ogg", 1.0f, false, 1.0f, 0.0f);
        FirstTouchNotify(0);
    }
    if (tormo && !_bTormoInBottle)
    {
        GameSoundMgr::s_inst.Play2D("tormo_ocup.ogg", 1.0f, false, 1.0f, 0.0f);
        FirstTouchNotify(1);
    }
    _bSarnInBottle = sarn;
    _bTormoInBottle = tormo;
}

void Assault::SetFillValue(int fill)
{
    _iFill = fill;
    if (fill != 0)
        return;
    // The points are read from GameData, so they must be up to date before a fill of 0 is passed
    // in. With points 3 and 5 only the first team is announced, and a repeated 0 is stopped by the
    // marks in AssaultFillBottleNotify.
    const int points[2] = {Cloud::GameData::GetSarnPoint(), Cloud::GameData::GetTormoPoint()};
    for (unsigned char team = 0; team < 2; ++team)
        if (points[team] == 3 || points[team] == 6 || points[team] == 9)
            AssaultFillBottleNotify(team, points[team]);
}

void Assault::UpdateSarnBottlUI(pf::SceneNode* scene)
{
    pf::LayerNode* panel = BottlePanel(scene);
    pf::ImageNode* icons[2] = {PanelImage(panel, kTagSarnIcon), PanelImage(panel, kTagTormoIcon)};
    if (icons[0] == nullptr || icons[1] == nullptr)
        return;
    // With both teams at the bottle neither icon blinks.
    const bool blink[2] = {_bSarnInBottle && !_bTormoInBottle, _bTormoInBottle && !_bSarnInBottle};
    for (int team = 0; team < 2; ++team)
    {
        // Stopped every time, or each refresh would stack another endless fade on the icon.
        icons[team]->stopAllActions();
        if (blink[team])
            icons[team]->runAction(pf::RepeatForever::create(
                pf::Sequence::create({pf::FadeTo::create(0.5f, 100), pf::FadeTo::create(0.5f, 255)})));
        else
            icons[team]->setOpacity(255);
    }
}

void Assault::UpdateSarnInBottle(pf::SceneNode* scene, unsigned char mode)
{
    if (mode != kModeBottle && mode != kModeTutorialBottle)
        return;
    pf::LayerNode* panel = BottlePanel(scene);
    if (panel != nullptr)
    {
        if (pf::SceneNode* mark = panel->getChildByTag(kTagSarnMark))
            mark->setVisible(_bSarnInBottle);
        if (pf::SceneNode* mark = panel->getChildByTag(kTagTormoMark))
            mark->setVisible(_bTormoInBottle);
        pf::ImageNode* sarnGauge = PanelImage(panel, kTagSarnGauge);
        pf::ImageNode* tormoGauge = PanelImage(panel, kTagTormoGauge);
        if (sarnGauge != nullptr && tormoGauge != nullptr)
        {
            sarnGauge->setVisible(false);
            tormoGauge->setVisible(false);
            // A fill of 0 takes the second branch and leaves a gauge of height 0. A fill of 3000
            // gives 24 units here, and -1500 gives 12 below after the sign is turned.
            if (_iFill >= 1)
            {
                sarnGauge->setVisible(true);
                CutGauge(sarnGauge, LayoutConstants::BattleHud::kTeamGauge[0], _iFill / kFillPerGaugeUnit);
            }
            else
            {
                tormoGauge->setVisible(true);
                CutGauge(tormoGauge, LayoutConstants::BattleHud::kTeamGauge[1], -_iFill / kFillPerGaugeUnit);
            }
        }
    }
    // The panel is already drawn by now, so a match without a bottle model still gets its gauges.
    if (m_pSpr3dBottle == nullptr)
        return;
    if (_iFill == 0)
    {
        m_pSpr3dBottle->setVisible(false);
        return;
    }
    m_pSpr3dBottle->setVisible(true);
    m_pSpr3dBottle->setColor(_iFill > 0 ? pf::Rgb8::SARN : pf::Rgb8::TORMO);
    // The cast comes before the division: a fill of 3000 gives 0.5 of the map scale, where
    // whole-number division would give 0 until the bottle is full.
    m_pSpr3dBottle->setScaleY(static_cast<float>(std::abs(_iFill)) / kFullFill *
                              Cloud::MapData::GetMapScale());
}

void AssaultStartNotify(GameScene* scene)
{
    ShowNotice(scene, kStartNoticeSeconds, ReferenceManager::Language.GetString(kStartText));
}

void FirstTouchNotify(unsigned char team)
{
    // Every team other than 0 shares the second mark.
    bool& shown = team == 0 ? firstTouchSarn : firstTouchTormo;
    if (shown)
        return;
    shown = true;
    ShowNotice(Cloud::MapData::GetGameScene(), kEventNoticeSeconds,
               UtilLanguage::Format(ReferenceManager::Language.GetString(kFirstTouchText), TeamWord(team)));
}

void AssaultFillBottleNotify(unsigned char team, int points)
{
    // The team indexes arrays of two, so larger values stop here.
    if (team > 1)
        return;
    bool* flags = points == 3   ? notifyPoint3
                  : points == 6 ? notifyPoint6
                  : points == 9 ? notifyPoint9
                                : nullptr;
    if (flags == nullptr || flags[team])
        return;
    // Set even without a scene to show it: the notice is for this moment only.
    flags[team] = true;
    ShowNotice(
        Cloud::MapData::GetGameScene(), kEventNoticeSeconds,
        UtilLanguage::Format(ReferenceManager::Language.GetString(kPointsText), TeamWord(team), points));
}

} // namespace Mode
