/*
 * Runs the two snails of the escort modes: builds their models, moves them along a road by a
 * shared clock, keeps their HP and redraws the displays that depend on it. The models, HP, round
 * flag, clock and map type are namespace variables, while the roads and what is derived from them
 * belong to the Escort object. Load must come before Initialize, which takes the roads, gives the
 * second snail its colours and shows the snails that are alive. From then on Update turns the
 * clock into positions, and the round calls (SnailStart, SnailDamage, SnailDead, SnailEnd) change
 * HP and visibility, which Update and the notices go by.
 */
#include "Mode/EscortMode.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Map/LayoutConstants.h"
#include "Map/Map03.h"
#include "Map/Map19.h"
#include "Map/Map30.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>

namespace Mode
{

// Either entry can be null, before Load, after Release or when the model file fails to load, so a
// null test comes before each use.
pf::ModelNode* m_pSpr3dSnail[2] = {nullptr, nullptr};
pf::ModelNode* m_pSpr3dDeadLineSnail[2] = {nullptr, nullptr};
pf::ModelNode* m_pSpr3dSnailSarn[2] = {nullptr, nullptr};
short m_sSnailHP[2] = {kSnailFullHP, kSnailFullHP};
bool m_bVisibleSnail = false;
float m_snailGameTime = 0.0f;
std::string mat0;
std::string mat1;
// Initialize sets both from the current map, and Reset also takes modeType from its argument. The
// road choice depends on mapType and the use of the score panel's gauges on modeType.
unsigned char mapType = 2;
unsigned char modeType = 2;

namespace
{
constexpr const char* kLogTag = "Mode::Escort";
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kNightMapType = 14;
// The map type where each team has a road of its own. Elsewhere there is one road, and team 1
// walks it with every coordinate negated.
constexpr unsigned char kTwoRoadMapType = 20;
constexpr unsigned char kOneRoadMapType = 28;
constexpr int kSpawnText = 453;
constexpr int kDieText = 454;
constexpr int kFinishText = 455;
constexpr int kStartText = 463;
constexpr std::uint16_t kWorldCamera = 2;
constexpr std::uint32_t kMapLight = 1;
constexpr const char* kAtlasUi = "ui_a8.pvr.ccz";
constexpr const char* kAtlasUi4 = "ui4_a8.pvr.ccz";
constexpr const char* kAtlasDead = "basic2_a4.pvr.ccz";
constexpr const char* kAtlasShadow = "effect1_a8.pvr.ccz";
// Score panel children, t the team.
constexpr int kTagGauge = 2;
// The team number is added to these tags: gauges are 2 and 3, alive marks 12 and 13, dead marks 14
// and 15. New panel tags must stay clear of these pairs.
constexpr int kTagAliveMark = 12;
constexpr int kTagDeadMark = 14;
const pf::Float3 kUp(0.0f, 1.0f, 0.0f);

// Guards the writes into the two-element arrays: a team of 2 or more is logged under the caller's
// name and the caller leaves without changing anything.
bool IsTeam(unsigned int team, const char* what)
{
    if (team < 2)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: team %u is not 0 or 1; nothing changed",
                             what, team);
    return false;
}

// Null when there is no scene, no child with the tag, or a child that is not a layer; callers then
// skip the panel part of their redraw.
pf::LayerNode* ScorePanel(pf::SceneNode* scene)
{
    return scene ? dynamic_cast<pf::LayerNode*>(scene->getChildByTag(GameScene::kTagScorePanel)) : nullptr;
}

void SetShown(pf::SceneNode* parent, int tag, bool shown)
{
    if (parent != nullptr)
        if (pf::SceneNode* node = parent->getChildByTag(tag))
            node->setVisible(shown);
}

// The full rectangle cut to its lower fraction (y grows downward in the atlas).
pf::Rect2 LowerPart(const pf::Rect2& full, float fraction)
{
    // The fraction is held to 0..1 first, so a negative HP or an overfull score cannot reach
    // outside the atlas picture. With a full rectangle at y 100 and height 80, fraction 0.25 gives
    // height 20 at y 160: the bottom quarter.
    const float height = full.size.height * std::max(0.0f, std::min(fraction, 1.0f));
    return pf::Rect2(full.origin.x, full.origin.y + full.size.height - height, full.size.width, height);
}

// The cast comes before the division, as two whole numbers would give 0 for anything below full
// HP. HP 1250 gives 0.5; a negative HP gives a negative fraction, which the drawing code raises to
// 0.
float HpFraction(unsigned char team)
{
    return static_cast<float>(m_sSnailHP[team]) / kSnailFullHP;
}

void RedrawHp(GameScene* scene, unsigned char team)
{
    ResetSnailHPUI(scene, team, LayoutConstants::Escort::kSnailHPBar[team]);
}

void RedrawBothHp(GameScene* scene)
{
    RedrawHp(scene, 0);
    RedrawHp(scene, 1);
}

// Goes to the current game scene, since callers such as SnailDead are not handed one.
void Notice(int text, unsigned char team)
{
    ShowNotice(Cloud::MapData::GetGameScene(), kEventNoticeSeconds,
               UtilLanguage::Format(ReferenceManager::Language.GetString(text), TeamWord(team)));
}

// Heading of segment i of a road, degrees about the vertical axis; d is the segment's start minus its end.
float Heading(const pf::Float3& d, std::size_t i, const std::vector<float>& before, bool zTurnsToZero,
              bool zAlways180)
{
    // A segment that climbs or drops by more than 1 keeps the heading of the one before, so a
    // snail does not turn on a slope. The first segment has no predecessor and is judged by z and
    // x below.
    if (i > 0 && std::fabs(d.y) > 1.0f)
        return before[i - 1];
    // z is tested before x, so a diagonal segment heads along z. The two flags replace the sign
    // test by a fixed angle for the roads of the two-road map.
    if (std::fabs(d.z) > 1.0f)
    {
        if (zTurnsToZero)
            return 0.0f;
        if (zAlways180)
            return 180.0f;
        return d.z >= 0.0f ? 180.0f : 0.0f;
    }
    // d points backwards, from the end to the start. A segment from x 0 to x 10 has d.x = -10 and
    // so heads 90 degrees; the way back heads -90.
    if (d.x > 1.0f)
        return -90.0f;
    if (d.x < -1.0f)
        return 90.0f;
    return 0.0f;
}

// Each segment's share of the 55 s by its length. A road without length keeps its snail on the first
// point: every time stays 0 rather than dividing by a zero length.
std::vector<float> SegmentTimes(const std::vector<pf::Float3>& road)
{
    std::vector<float> times;
    // Fewer than two points make no segment; the empty result sends PlaceSnail past its loop to
    // the first point.
    if (road.size() < 2)
        return times;
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < road.size(); ++i)
        total += (road[i] - road[i + 1]).length();
    // One speed for the whole road makes the times add up to 55 s. Segments of length 20 and 90
    // give a total of 110, speed 2, and times of 10 s and 45 s.
    const float speed = total / kSnailRoadSeconds;
    for (std::size_t i = 0; i + 1 < road.size(); ++i)
        times.push_back(speed > 0.0f ? (road[i] - road[i + 1]).length() / speed : 0.0f);
    return times;
}

// Returns null when the model itself fails to load. A missing clip or picture costs just that
// part, and the snail is still built and added to the layer.
pf::ModelNode* BuildSnail(pf::LayerNode* layer, float scale, unsigned char team)
{
    pf::ModelNode* snail = pf::ModelNode::create(kSnailModelFile);
    if (snail == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "%s cannot be loaded; team %d has no snail",
                                 kSnailModelFile, team);
        return nullptr;
    }
    snail->setScale(scale);
    if (pf::Clip3D* clip = pf::Clip3D::create(kSnailModelFile))
        if (Animate3DExtends* crawl = Animate3DExtends::create(clip))
            snail->runAction(pf::RepeatForever::create(crawl));
    snail->setCameraMask(kWorldCamera);
    snail->setLightMask(kMapLight);

    // The board turns to the camera, so the HP bar stays readable whichever way the snail crawls.
    // It hangs on the snail and moves with it.
    pf::Billboard* board = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    board->setPosition3D(pf::Float3(0.0f, 12.0f, 0.0f));
    board->setScale(0.2f);
    if (pf::ImageNode* frame = pf::ImageNode::create(kAtlasUi, LayoutConstants::Escort::kSnailHPFrame))
    {
        // Set slightly back in depth so that the frame and the fill, which stays at depth 0, do
        // not share one plane.
        frame->setPosition3D(pf::Float3(0.0f, 0.0f, -0.1f));
        board->addChild(frame, 0, kTagSnailHPFrame);
    }
    const pf::Rect2& bar = LayoutConstants::Escort::kSnailHPBar[team];
    if (pf::ImageNode* fill = pf::ImageNode::create(kAtlasUi, bar))
    {
        // Anchored at its left edge and moved left by half its width, the full bar is centred on
        // the board and shrinks from the right. A bar 100 wide starts at -50; at half HP it covers
        // -50 to 0.
        fill->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        fill->setPosition(pf::Float2(-bar.size.width / 2.0f, 0.0f));
        board->addChild(fill, 0, kTagSnailHPFill);
    }
    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlasUi4, LayoutConstants::Escort::kSnailTeamIcon[team]))
    {
        icon->setScale(0.65f);
        icon->setPosition3D(pf::Float3(0.0f, 130.0f, 0.0f));
        board->addChild(icon);
    }
    board->setCameraMask(kWorldCamera);
    snail->addChild(board, 0, kTagSnailBillboard);

    // The shadow picture is turned by -90 degrees about x to lie flat, and lifted by 0.1 so that
    // it does not share a plane with ground at the snail's origin.
    pf::ModelNode* shadowHolder = pf::ModelNode::create();
    if (pf::ImageNode* shadow = pf::ImageNode::create(kAtlasShadow, LayoutConstants::Escort::kSnailShadow))
        shadowHolder->addChild(shadow);
    shadowHolder->setPosition3D(pf::Float3(0.0f, 0.1f, 0.0f));
    shadowHolder->setRotation3D(pf::Float3(-90.0f, 0.0f, 0.0f));
    shadowHolder->setCameraMask(kWorldCamera);
    snail->addChild(shadowHolder);

    layer->addChild(snail);
    return snail;
}

// Built hidden; SnailDead places and shows it. If the picture is missing the empty node is
// returned all the same.
pf::ModelNode* BuildDeadSnail(pf::LayerNode* layer)
{
    pf::ModelNode* dead = pf::ModelNode::create();
    if (pf::ImageNode* image = pf::ImageNode::create(kAtlasDead, LayoutConstants::Escort::kDeadSnail))
    {
        image->setScale(0.06f);
        dead->addChild(image);
    }
    dead->setVisible(false);
    dead->setCameraMask(kWorldCamera);
    dead->setLightMask(kMapLight);
    layer->addChild(dead);
    return dead;
}

} // namespace

unsigned short Escort::GetSnailHp(unsigned char snail) const
{
    return snail < 2 ? static_cast<unsigned short>(m_sSnailHP[snail]) : 0;
}

// Stores the value without redrawing; the displays follow at the next ResetSnailHPUI.
void Escort::SetSnailHp(unsigned char snail, short hp)
{
    if (IsTeam(snail, "SetSnailHp"))
        m_sSnailHP[snail] = hp;
}

short Escort::SnailDamage(GameScene* scene, unsigned short team, short hp)
{
    if (!IsTeam(team, "SnailDamage"))
        return 0;
    // Must be worked out before the new HP overwrites the old. From 2500 to 2350 the damage is
    // 150; an HP higher than the old one gives a negative result.
    const short damage = static_cast<short>(m_sSnailHP[team] - hp);
    m_sSnailHP[team] = hp;
    RedrawHp(scene, static_cast<unsigned char>(team));
    return damage;
}

// Does not touch the HP, which arrives through SnailDamage or SnailUpdateHp. Without a snail model
// nothing happens, not even the notice.
void Escort::SnailDead(unsigned char team, float height)
{
    if (!IsTeam(team, "SnailDead"))
        return;
    pf::ModelNode* snail = m_pSpr3dSnail[team];
    if (snail == nullptr)
        return;
    // A dead snail leaves the aim and the crawl even when it has no dead model to show.
    snail->setVisible(false);
    // Without a dead model the notice is still given, so players learn of the death either way.
    pf::ModelNode* dead = m_pSpr3dDeadLineSnail[team];
    if (dead == nullptr)
    {
        SnailDieNotify(team);
        return;
    }
    // The side direction is the cross product of the forward direction and the vertical. It is
    // zero when the snail points straight up or down, which the test below catches.
    const pf::Float3 back = snail->getNodeToWorldTransform().back();
    pf::Float3 right = (-back).cross(kUp).normalized();
    // A snail turned on its nose or tail has no side; lie it along x.
    if (right.isZero())
        right = pf::Float3(1.0f, 0.0f, 0.0f);
    const pf::Float3 ahead = -back;
    // The rows written here are the directions that the picture's own x, y and z take: x to the
    // snail's side, y ahead, z up. That lays the upright picture flat on the ground; the last row
    // lifts it by height.
    dead->setAdditionalTransform(pf::Matrix4({right.x, right.y, right.z, 0.0f, ahead.x, ahead.y, ahead.z,
                                              0.0f, kUp.x, kUp.y, kUp.z, 0.0f, 0.0f, height, 0.0f, 1.0f}));
    dead->setPosition3D(snail->getPosition3D());
    dead->setVisible(true);
    SnailDieNotify(team);
}

bool Escort::SnailIsVisible(const pf::ViewCamera* camera, unsigned char team) const
{
    const pf::ModelNode* snail = GetSnailModel(team);
    return camera != nullptr && snail != nullptr && snail->isVisible() &&
           camera->isVisibleInFrustum(snail->getWorldBox());
}

// Looks at the teams' points, not at the snails' HP, and one team is enough: 9999 does not end the
// match, 10000 does.
bool Escort::IsSnailAllDead() const
{
    return Cloud::GameData::GetSnailSarnPoint() > 9999 || Cloud::GameData::GetSnailTormoPoint() > 9999;
}

unsigned char Escort::ProcessGameStateOnOffline() const
{
    const int sarn = Cloud::GameData::GetSnailSarnPoint();
    const int tormo = Cloud::GameData::GetSnailTormoPoint();
    // Both conditions must hold for the match to go on; when either fails, ResultOf decides by the
    // points read above.
    if (!UtilModeCommon::IsTimeOver() && !IsSnailAllDead())
        return kGameStateGoesOn;
    return ResultOf(sarn, tormo);
}

void Escort::UpdateSarnInBottle(unsigned char mode, const std::vector<float>& fractions)
{
    // Stored ahead of the mode tests, so GetBottleFill answers in whichever mode the call was
    // made. With fewer than two fractions the remaining team keeps its old value.
    for (std::size_t team = 0; team < 2 && team < fractions.size(); ++team)
        m_fBottleFill[team] = fractions[team];
    // In mode 11 the bottles stay hidden and the panel's gauges are left alone here:
    // ResetSnailHPUI uses them there for snail HP.
    if (mode == kModeEscortNight)
    {
        for (pf::ModelNode* bottle : m_pSpr3dSnailSarn)
            if (bottle != nullptr)
                bottle->setVisible(false);
        return;
    }
    if (mode != kModeEscort)
        return;
    pf::LayerNode* panel = ScorePanel(Cloud::MapData::GetGameScene());
    for (std::size_t team = 0; team < 2 && team < fractions.size(); ++team)
    {
        pf::ModelNode* bottle = m_pSpr3dSnailSarn[team];
        if (bottle == nullptr)
            continue;
        const float fraction = fractions[team];
        if (fraction <= 0.0f)
        {
            bottle->setVisible(false);
            continue;
        }
        bottle->setVisible(true);
        // The bottle was sized with the map, so the fraction is multiplied by the map's scale:
        // 0.25 on a map scaled by 2 gives a y scale of 0.5.
        bottle->setScaleY(fraction * Cloud::MapData::GetMapScale());
        auto* gauge =
            panel ? dynamic_cast<pf::ImageNode*>(panel->getChildByTag(kTagGauge + static_cast<int>(team)))
                  : nullptr;
        if (gauge != nullptr)
        {
            gauge->setVisible(true);
            gauge->setTextureRect(LowerPart(LayoutConstants::BattleHud::kTeamGauge[team], fraction));
        }
    }
}

void Escort::SetSarnSprite(unsigned short team, pf::ModelNode* model)
{
    if (!IsTeam(team, "SetSarnSprite"))
        return;
    // Storing the same model again also flattens and hides it; in mode 2 the next
    // UpdateSarnInBottle with a fraction above 0 brings it back.
    if (pf::ModelNode* old = m_pSpr3dSnailSarn[team])
    {
        old->setScaleY(0.0f);
        old->setVisible(false);
    }
    m_pSpr3dSnailSarn[team] = model;
}

void Escort::SetSnailModel(unsigned char team, pf::ModelNode* model)
{
    if (IsTeam(team, "SetSnailModel"))
        m_pSpr3dSnail[team] = model;
}

// Raises the round flag but hides the snails; Initialize shows them later by that flag and the HP.
// It therefore has to run before SetLobbyStatus and Initialize, or it would undo them.
void Escort::Reset(GameScene* scene, unsigned char mode)
{
    m_sSnailHP[0] = kSnailFullHP;
    m_sSnailHP[1] = kSnailFullHP;
    m_bVisibleSnail = true;
    m_snailGameTime = 0.0f;
    for (unsigned char team = 0; team < 2; ++team)
    {
        if (m_pSpr3dDeadLineSnail[team] != nullptr)
            m_pSpr3dDeadLineSnail[team]->setVisible(false);
        if (m_pSpr3dSnail[team] != nullptr)
            m_pSpr3dSnail[team]->setVisible(false);
    }
    if (mode == kModeEscort || mode == kModeEscortNight)
    {
        // Set before the redraw, because ResetSnailHPUI chooses by modeType whether the gauges
        // show HP. In other modes the panel is not touched.
        modeType = mode;
        RedrawBothHp(scene);
    }
}

// The models belong to the map layer, which the battle frees after the modes.
void Escort::Release()
{
    // The pointers are dropped without freeing anything. HP, clock and map type keep their values
    // until Reset, SetLobbyStatus or Initialize writes them.
    for (unsigned char team = 0; team < 2; ++team)
    {
        m_pSpr3dSnail[team] = nullptr;
        m_pSpr3dDeadLineSnail[team] = nullptr;
        m_pSpr3dSnailSarn[team] = nullptr;
    }
    mat0.clear();
    mat1.clear();
    m_nPointCount = 0;
    m_nSegmentCount = 0;
    m_vFirstRoad.clear();
    m_vSecondRoad.clear();
    m_fFirstHeadings.clear();
    m_fSecondHeadings.clear();
    m_fFirstSegmentTimes.clear();
    m_fSecondSegmentTimes.clear();
}

// Fills in a round already under way without touching the models. Initialize reads the flag and
// the HPs afterwards, so a snail that is already dead stays hidden for someone who joins late.
void Escort::SetLobbyStatus(float snailTime)
{
    m_snailGameTime = snailTime;
    m_bVisibleSnail = Cloud::GameData::GetIsVisibleSnail();
    m_sSnailHP[0] = Cloud::GameData::GetSnailHP(0);
    m_sSnailHP[1] = Cloud::GameData::GetSnailHP(1);
}

void Escort::Load(pf::LayerNode* layer, float scale)
{
    // The map layer keeps the models; without it they would not outlive the frame.
    if (layer == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Error, kLogTag, "no map layer; no snails built");
        return;
    }
    for (unsigned char team = 0; team < 2; ++team)
    {
        m_pSpr3dSnail[team] = BuildSnail(layer, scale, team);
        m_pSpr3dDeadLineSnail[team] = BuildDeadSnail(layer);
    }
    // Both textures are read from team 0's snail, for Initialize to put crosswise on team 1's. If
    // that snail failed to load the names stay as they were.
    if (pf::ModelNode* first = m_pSpr3dSnail[0])
    {
        if (pf::MeshPart* mesh = first->getMeshByIndex(0))
            mat0 = mesh->getTextureFile();
        if (pf::MeshPart* mesh = first->getMeshByIndex(1))
            mat1 = mesh->getTextureFile();
    }
}

bool Escort::UsesSecondRoad(unsigned char team) const
{
    return team == 1 && mapType == kTwoRoadMapType;
}

// mapType has to be right beforehand, since it decides whether the second road is used. The counts
// describe the first road: 5 points give 4 segments, and an empty road gives 0 instead of -1.
void Escort::SetRoads(std::vector<pf::Float3> first, std::vector<pf::Float3> second)
{
    m_vFirstRoad = std::move(first);
    m_vSecondRoad = std::move(second);
    m_nPointCount = static_cast<int>(m_vFirstRoad.size());
    m_nSegmentCount = std::max(0, m_nPointCount - 1);
    CalculateSnailRoadDatas();
}

void Escort::CalculateSnailRoadDatas()
{
    const bool twoRoads = mapType == kTwoRoadMapType;
    m_fFirstHeadings.clear();
    // Filled in order, because Heading looks up the preceding entry of the same list for slopes.
    // Headings and times thus have one entry per segment, which PlaceSnail relies on when it
    // indexes both.
    for (std::size_t i = 0; i + 1 < m_vFirstRoad.size(); ++i)
        m_fFirstHeadings.push_back(
            Heading(m_vFirstRoad[i] - m_vFirstRoad[i + 1], i, m_fFirstHeadings, twoRoads, false));
    m_fFirstSegmentTimes = SegmentTimes(m_vFirstRoad);
    m_fSecondHeadings.clear();
    m_fSecondSegmentTimes.clear();
    // On a one-road map the second lists stay empty even if a second road was given.
    if (!twoRoads)
        return;
    for (std::size_t i = 0; i + 1 < m_vSecondRoad.size(); ++i)
        m_fSecondHeadings.push_back(
            Heading(m_vSecondRoad[i] - m_vSecondRoad[i + 1], i, m_fSecondHeadings, false, true));
    m_fSecondSegmentTimes = SegmentTimes(m_vSecondRoad);
}

void Escort::Initialize(GameScene* scene)
{
    // Comes first: the choice of roads, SetRoads and UsesSecondRoad all read it.
    mapType = Cloud::MapData::GetMapType();
    modeType = mapType == kNightMapType ? kModeEscortNight : kModeEscort;

    std::vector<pf::Float3> first;
    std::vector<pf::Float3> second;
    if (mapType == kTwoRoadMapType)
    {
        first = Map19::GetSnailMovePoint(0);
        second = Map19::GetSnailMovePoint(1);
    }
    else if (mapType == kOneRoadMapType)
        first = Map30::GetSnailMovePoint();
    else
        first = Map03::GetSnailMovePoint();
    if (first.empty() || (mapType == kTwoRoadMapType && second.empty()))
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "map type %d gives a snail road without points; a snail stays where it is",
                                 mapType);
    SetRoads(std::move(first), std::move(second));

    if (pf::ModelNode* snail = m_pSpr3dSnail[0])
        snail->setRotation3D(pf::Float3(0.0f, 180.0f, 0.0f));
    // The same model file serves both teams. Swapping the textures of its two meshes tells team
    // 1's snail apart, and it starts facing the opposite way.
    if (pf::ModelNode* snail = m_pSpr3dSnail[1])
    {
        snail->setRotation3D(pf::Float3(0.0f, 0.0f, 0.0f));
        if (pf::MeshPart* mesh = snail->getMeshByIndex(0))
            mesh->setTexture(mat1);
        if (pf::MeshPart* mesh = snail->getMeshByIndex(1))
            mesh->setTexture(mat0);
    }

    for (unsigned char team = 0; team < 2; ++team)
    {
        pf::ModelNode* snail = m_pSpr3dSnail[team];
        if (snail == nullptr)
            continue;
        const std::vector<pf::Float3>& road = UsesSecondRoad(team) ? m_vSecondRoad : m_vFirstRoad;
        // The same rule as in PlaceSnail, so the snail does not jump at the first Update. An empty
        // road leaves it where it is.
        if (!road.empty())
            snail->setPosition3D(team == 1 && !UsesSecondRoad(team) ? -road.front() : road.front());
        if (m_pSpr3dDeadLineSnail[team] != nullptr)
            m_pSpr3dDeadLineSnail[team]->setVisible(false);
        snail->setVisible(m_bVisibleSnail && m_sSnailHP[team] > 0);
    }
    EscortStartNotify(scene);
}

// Needs a team below 2 and a snail that exists; Update tests for the model before calling.
void Escort::PlaceSnail(unsigned char team, float t) const
{
    pf::ModelNode* snail = m_pSpr3dSnail[team];
    const bool second = UsesSecondRoad(team);
    const bool negated = team == 1 && !second;
    const std::vector<pf::Float3>& road = second ? m_vSecondRoad : m_vFirstRoad;
    const std::vector<float>& times = second ? m_fSecondSegmentTimes : m_fFirstSegmentTimes;
    const std::vector<float>& headings = second ? m_fSecondHeadings : m_fFirstHeadings;
    if (road.empty())
        return;
    auto place = [snail, negated](const pf::Float3& p) { snail->setPosition3D(negated ? -p : p); };
    // Handled apart so that the snail waits at the end of the road between 55 s and the end of its
    // round.
    if (t >= kSnailRoadSeconds)
    {
        place(road.back());
        return;
    }
    for (std::size_t i = 0; i < times.size() && i + 1 < road.size(); ++i)
    {
        // Whole segments are taken off t until it falls inside one. With times 10 and 45, t = 19
        // leaves 9 s in the second segment, a fifth of the way. For t from 0 up, a segment of time
        // 0 is skipped here, which keeps the division below from dividing by zero.
        if (t >= times[i])
        {
            t -= times[i];
            continue;
        }
        // Negating the road reverses its direction, so the heading turns by half a circle as well:
        // 90 becomes -90.
        const float h = negated ? headings[i] - 180.0f : headings[i];
        snail->setRotation3D(pf::Float3(0.0f, h, 0.0f));
        const float u = t / times[i];
        place(road[i] * (1.0f - u) + road[i + 1] * u);
        return;
    }
    // Past every segment before 55 s: a road without length stays on its first point; otherwise the
    // times' rounding left a sliver, and the snail is at the end.
    const bool moves = std::any_of(times.begin(), times.end(), [](float time) { return time > 0.0f; });
    place(moves ? road.back() : road.front());
}

void Escort::Update()
{
    // Runs before the placing, as it may wrap the clock into the next round and the snails should
    // stand where the new time puts them.
    CalculateModeRuleOnOfflineMode();
    if (!m_bVisibleSnail)
        return;
    for (unsigned char team = 0; team < 2; ++team)
        if (m_pSpr3dSnail[team] != nullptr && m_pSpr3dSnail[team]->isVisible())
            PlaceSnail(team, m_snailGameTime);
}

void Escort::SnailUpdateHp(GameScene* scene, const std::pair<short, short>& hp)
{
    m_sSnailHP[0] = hp.first;
    m_sSnailHP[1] = hp.second;
    RedrawBothHp(scene);
}

// The flag and HPs are set before the redraw, which shows the alive marks by them. Both snails
// become visible again, including one that died in the last round.
void Escort::SnailStart(GameScene* scene)
{
    m_bVisibleSnail = true;
    m_sSnailHP[0] = kSnailFullHP;
    m_sSnailHP[1] = kSnailFullHP;
    m_snailGameTime = 0.0f;
    for (pf::ModelNode* snail : m_pSpr3dSnail)
        if (snail != nullptr)
            snail->setVisible(true);
    SnailSpawnNotify(0);
    SnailSpawnNotify(1);
    RedrawBothHp(scene);
}

void Escort::SnailEnd(GameScene* scene)
{
    // Lowered first so that the redraw at the end hides the alive marks.
    m_bVisibleSnail = false;
    for (unsigned char team = 0; team < 2; ++team)
    {
        pf::ModelNode* snail = m_pSpr3dSnail[team];
        // Asked before the snail is hidden. SnailDead has already hidden a dead one, so just the
        // snails that survived are announced.
        if (snail != nullptr && snail->isVisible())
            SnailFinishNotify(team);
        if (snail != nullptr)
            snail->setVisible(false);
        // A dead snail lies on the road only until its round ends.
        if (m_pSpr3dDeadLineSnail[team] != nullptr)
            m_pSpr3dDeadLineSnail[team]->setVisible(false);
    }
    RedrawBothHp(scene);
}

void ResetSnailHPUI(GameScene* scene, unsigned char team, const pf::Rect2& bar)
{
    if (!IsTeam(team, "ResetSnailHPUI"))
        return;
    const short hp = m_sSnailHP[team];
    const float fraction = HpFraction(team);
    // Cutting the texture rectangle narrows the bar: at HP 625 a quarter of its width remains.
    // This part works without a score panel.
    if (pf::ModelNode* snail = m_pSpr3dSnail[team])
        if (pf::SceneNode* board = snail->getChildByTag(kTagSnailBillboard))
            if (auto* fill = dynamic_cast<pf::ImageNode*>(board->getChildByTag(kTagSnailHPFill)))
                fill->setTextureRect(pf::Rect2(bar.origin.x, bar.origin.y,
                                               bar.size.width * std::max(0.0f, fraction), bar.size.height));

    pf::LayerNode* panel = ScorePanel(scene);
    if (panel == nullptr)
        return;
    const bool night = modeType == kModeEscortNight;
    // Dead, negative HP included. The dead mark is switched on during a round; between rounds a
    // mark already shown is left as it is.
    if (hp < 1)
    {
        if (m_bVisibleSnail)
            SetShown(panel, kTagDeadMark + team, true);
        SetShown(panel, kTagAliveMark + team, false);
        if (night)
            SetShown(panel, kTagGauge + team, false);
        return;
    }
    SetShown(panel, kTagDeadMark + team, false);
    SetShown(panel, kTagAliveMark + team, m_bVisibleSnail);
    // Outside mode 11 the gauge belongs to the team's points, drawn by UpdateSarnInBottle, so HP
    // must not overwrite it.
    if (!night)
        return;
    if (auto* gauge = dynamic_cast<pf::ImageNode*>(panel->getChildByTag(kTagGauge + team)))
    {
        gauge->setVisible(true);
        gauge->setTextureRect(LowerPart(LayoutConstants::BattleHud::kTeamGauge[team], fraction));
    }
}

void CalculateModeRuleOnOfflineMode()
{
    if (!Cloud::NetData::GetIsOffline())
        return;
    // Tested before the arrival, because a clock past 60 s also passes 55 s. Taking off 60 instead
    // of setting 0 keeps the overshoot: 60.02 becomes 0.02.
    if (m_snailGameTime >= kSnailRoundSeconds)
    {
        m_snailGameTime -= kSnailRoundSeconds;
        SystemOfflinePacket::SnailReStartOnEscortMode();
    }
    else if (m_snailGameTime >= kSnailRoadSeconds && m_bVisibleSnail)
        SystemOfflinePacket::SnailArriveOnEscortMode(m_sSnailHP[0], m_sSnailHP[1]);
}

void SnailSpawnNotify(unsigned char team)
{
    Notice(kSpawnText, team);
}

void SnailDieNotify(unsigned char team)
{
    Notice(kDieText, team);
}

void SnailFinishNotify(unsigned char team)
{
    Notice(kFinishText, team);
}

void EscortStartNotify(GameScene* scene)
{
    ShowNotice(scene, kStartNoticeSeconds, ReferenceManager::Language.GetString(kStartText));
}

} // namespace Mode
