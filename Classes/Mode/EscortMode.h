// Game modes 2 and 11: each team escorts a snail. Only the state the offline server reads so far.
#pragma once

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
// Snail HP by snail index (0 the first team's snail); 2500 at program start.
extern short m_sSnailHP[2];

class Escort
{
public:
    // The HP of snail 0 or 1 as unsigned 16-bit; 0 for any other index.
    unsigned short GetSnailHp(unsigned char snail) const;
    void SetSnailHp(unsigned char snail, short hp);
    // A hit on the team's snail: stores the new HP and returns the damage taken (old HP - new HP).
    short SnailDamage(GameScene* scene, unsigned short team, short hp);
    // The team's snail dies: its model is hidden.
    void SnailDead(unsigned char team, float height);
    // The team's snail model exists, is shown and its box lies in the camera's view.
    bool SnailIsVisible(const pf::ViewCamera* camera, unsigned char team) const;
    // Offline: 1 while the match goes on; at time over or once a team's snail points pass 9999, 3 or 4 for
    // the team with more, 6 for a draw.
    unsigned char ProcessGameStateOnOffline() const;
    // Round reset: both snails back to full HP, the snail clock at 0.
    void Reset(GameScene* scene, unsigned char mode);
    void Release();
    // The snail clock runs on frame time in every mode.
    void AddDeltaTime(float dt) { m_fSnailTime += dt; }
    float GetSnailTime() const { return m_fSnailTime; }
    void SetSnailTime(float seconds) { m_fSnailTime = seconds; }
    // Snail movement along the road (escort modes 2 and 11).
    void Update();
    // The snail clock of a match in progress, in seconds since its round started.
    void SetLobbyStatus(float snailTime);
    // Builds the snails, their roads and bottles on the map layer.
    void Load(pf::LayerNode* layer, float scale);
    // Starts modes 2 and 11 for a match.
    void Initialize(GameScene* scene);

    // The fill of each team's escort bottle (one fraction per team, from the points); the bottle
    // models take it when they exist.
    void UpdateSarnInBottle(unsigned char mode, const std::vector<float>& fractions);
    float GetBottleFill(unsigned char team) const { return team < 2 ? m_fBottleFill[team] : 0.0f; }

    // Stores the team's escort bottle (not owned); a bottle stored before for the team is flattened (y
    // scale 0) and hidden first. Teams other than 0 and 1 are ignored.
    void SetSarnSprite(unsigned short team, pf::ModelNode* model);
    pf::ModelNode* GetSarnSprite(unsigned short team) const
    {
        return team < 2 ? m_pSarnSprite[team] : nullptr;
    }

    // The team's snail model (not owned), made by the road's own build; none until then.
    void SetSnailModel(unsigned char team, pf::ModelNode* model)
    {
        if (team < 2)
            m_pSnailModel[team] = model;
    }
    pf::ModelNode* GetSnailModel(unsigned char team) const
    {
        return team < 2 ? m_pSnailModel[team] : nullptr;
    }
    // The snail model of team 0 or 1 that the ray and blast tests aim at; none for other teams.
    pf::ModelNode* GetSnailSprite(unsigned char team) const { return GetSnailModel(team); }

    // The server's snail HP (first team's, second team's); the snails' HUD comes with the road.
    void SnailUpdateHp(GameScene* scene, const std::pair<short, short>& hp);
    // The snails set off, and reach the end of their road.
    void SnailStart(GameScene* scene);
    void SnailEnd(GameScene* scene);

private:
    pf::ModelNode* m_pSnailModel[2] = {nullptr, nullptr};
    float m_fSnailTime = 0.0f;
    float m_fBottleFill[2] = {};
    pf::ModelNode* m_pSarnSprite[2] = {nullptr, nullptr};
};

} // namespace Mode
