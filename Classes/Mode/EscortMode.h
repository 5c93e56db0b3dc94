// Game modes 2 and 11: each team has a snail that crawls its road in rounds; the other team attacks it.
#pragma once

#include "pf/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace pf
{
class LayerNode;
class ModelNode;
class ViewCamera;
} // namespace pf
class GameScene;

namespace Mode
{

constexpr short kSnailFullHP = 2500;
// A snail crawls its whole road in this much snail time; offline the next round starts at 60 s.
constexpr float kSnailRoadSeconds = 55.0f;
constexpr float kSnailRoundSeconds = 60.0f;
constexpr const char* kSnailModelFile = "snail01_run01.c3b";
// Children of the snail model: its HP billboard; of the billboard: the fill and the frame.
constexpr int kTagSnailBillboard = 3;
constexpr int kTagSnailHPFill = 0;
constexpr int kTagSnailHPFrame = 2;

// By team (0 the first team's): the snail models, the dead-snail models and the escort bottles (the
// bottles belong to the map). None of them owned.
extern pf::ModelNode* m_pSpr3dSnail[2];
extern pf::ModelNode* m_pSpr3dDeadLineSnail[2];
extern pf::ModelNode* m_pSpr3dSnailSarn[2];
// Snail HP by team; 2500 at program start.
extern short m_sSnailHP[2];
// A round is running: the snails are out.
extern bool m_bVisibleSnail;
// The snail clock: seconds since the round started.
extern float m_snailGameTime;
// The textures of meshes 0 and 1 of the first snail, swapped onto the second (texture files here).
extern std::string mat0;
extern std::string mat1;
// The map type of the escort played (2 at program start) and its mode: 11 on map type 14, else 2.
extern unsigned char mapType;
extern unsigned char modeType;

// Event notices (3 s, the team word in the text) and the start notice (10 s).
void SnailSpawnNotify(unsigned char team);
void SnailDieNotify(unsigned char team);
void SnailFinishNotify(unsigned char team);
void EscortStartNotify(GameScene* scene);
// The team's HP displays: the bar over its snail (cut from bar by HP / 2500) and the marks and, in mode
// 11, the gauge of the score panel.
void ResetSnailHPUI(GameScene* scene, unsigned char team, const pf::Rect2& bar);
// Offline: the snail clock drives the rounds through the offline server (arrival at 55 s while a round
// runs, restart at 60 s).
void CalculateModeRuleOnOfflineMode();

class Escort
{
public:
    // The HP of snail 0 or 1 as unsigned 16-bit; 0 for any other index.
    unsigned short GetSnailHp(unsigned char snail) const;
    void SetSnailHp(unsigned char snail, short hp);
    // A hit on the team's snail: stores the new HP, redraws its HP displays and returns the damage taken
    // (old HP - new HP).
    short SnailDamage(GameScene* scene, unsigned short team, short hp);
    // The team's snail dies: the snail is hidden and its dead model lies where it stood, turned as it was,
    // height above the ground.
    void SnailDead(unsigned char team, float height);
    // The team's snail model exists, is shown and its box lies in the camera's view.
    bool SnailIsVisible(const pf::ViewCamera* camera, unsigned char team) const;
    // Either team's snail points passed 9999.
    bool IsSnailAllDead() const;
    // Offline: 1 while the match goes on; at time over or once a team's snail points pass 9999, 3 or 4 for
    // the team with more, 6 for a draw.
    unsigned char ProcessGameStateOnOffline() const;
    // A new match: both snails at full HP, a round running from clock 0, every snail model hidden.
    void Reset(GameScene* scene, unsigned char mode);
    // Forgets every model and both textures, and empties the roads.
    void Release();
    // The snail clock runs on frame time in every mode.
    void AddDeltaTime(float dt) { m_snailGameTime += dt; }
    float GetSnailTime() const { return m_snailGameTime; }
    void SetSnailTime(float seconds) { m_snailGameTime = seconds; }
    bool IsRoundRunning() const { return m_bVisibleSnail; }
    // The offline rounds, then the snails' crawl along their roads by the snail clock.
    void Update();
    // The snail clock of a match in progress; the round flag and both HPs from the start-game state.
    void SetLobbyStatus(float snailTime);
    // Builds both snails (model, HP billboard, shadow) and their dead models on the map layer.
    void Load(pf::LayerNode* layer, float scale);
    // Starts modes 2 and 11 on the current map: the roads, the snails at their starts, the start notice.
    void Initialize(GameScene* scene);
    // Lengths, headings and 55-s segment times of the roads taken.
    void CalculateSnailRoadDatas();

    // The escort bottles by team fraction (points / end points): shown at that height in mode 2, hidden
    // in mode 11.
    void UpdateSarnInBottle(unsigned char mode, const std::vector<float>& fractions);
    float GetBottleFill(unsigned char team) const { return team < 2 ? m_fBottleFill[team] : 0.0f; }

    // Stores the team's escort bottle (not owned); a bottle stored before for the team is flattened (y
    // scale 0) and hidden first.
    void SetSarnSprite(unsigned short team, pf::ModelNode* model);
    pf::ModelNode* GetSarnSprite(unsigned short team) const
    {
        return team < 2 ? m_pSpr3dSnailSarn[team] : nullptr;
    }

    // The team's snail model (not owned), built by Load; a test may set its own.
    void SetSnailModel(unsigned char team, pf::ModelNode* model);
    pf::ModelNode* GetSnailModel(unsigned char team) const
    {
        return team < 2 ? m_pSpr3dSnail[team] : nullptr;
    }
    // The snail model of team 0 or 1 that the ray and blast tests aim at; none for other teams.
    pf::ModelNode* GetSnailSprite(unsigned char team) const { return GetSnailModel(team); }
    pf::ModelNode* GetDeadSnailModel(unsigned char team) const
    {
        return team < 2 ? m_pSpr3dDeadLineSnail[team] : nullptr;
    }

    // The server's snail HP (first team's, second team's).
    void SnailUpdateHp(GameScene* scene, const std::pair<short, short>& hp);
    // A round starts, and ends.
    void SnailStart(GameScene* scene);
    void SnailEnd(GameScene* scene);

    // The roads as taken: team 1 on a one-road map walks the first road negated.
    int GetPointCount() const { return m_nPointCount; }
    int GetSegmentCount() const { return m_nSegmentCount; }
    const std::vector<pf::Float3>& GetFirstRoad() const { return m_vFirstRoad; }
    const std::vector<pf::Float3>& GetSecondRoad() const { return m_vSecondRoad; }
    const std::vector<float>& GetFirstHeadings() const { return m_fFirstHeadings; }
    const std::vector<float>& GetSecondHeadings() const { return m_fSecondHeadings; }
    const std::vector<float>& GetFirstSegmentTimes() const { return m_fFirstSegmentTimes; }
    const std::vector<float>& GetSecondSegmentTimes() const { return m_fSecondSegmentTimes; }
    // Tests: roads without a map, then CalculateSnailRoadDatas.
    void SetRoads(std::vector<pf::Float3> first, std::vector<pf::Float3> second);

private:
    // The road team's snail walks (its own on map type 20, else the first) and whether it is negated.
    bool UsesSecondRoad(unsigned char team) const;
    // Where team's snail stands and heads at snail time t.
    void PlaceSnail(unsigned char team, float t) const;

    int m_nPointCount = 0;
    int m_nSegmentCount = 0;
    std::vector<pf::Float3> m_vFirstRoad;
    std::vector<pf::Float3> m_vSecondRoad;
    std::vector<float> m_fFirstHeadings;
    std::vector<float> m_fSecondHeadings;
    std::vector<float> m_fFirstSegmentTimes;
    std::vector<float> m_fSecondSegmentTimes;
    float m_fBottleFill[2] = {};
};

} // namespace Mode
