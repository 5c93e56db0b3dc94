// Shot tracers: every line lives a tenth of a second and is redrawn each frame on one additive 3D
// line node of the battle scene.
#pragma once

#include "pf/Math.h"

#include <vector>

class GameScene;
namespace pf
{
class VectorLines3D;
} // namespace pf

// One tracer. end stays (0, 0, 0) while the shot has not found its end yet.
struct ShotLine
{
    pf::Float3 start;
    pf::Float3 end;
    pf::RgbaF colour;
    float age = 0.0f;
};

namespace SystemShotLine
{

constexpr int kTagLineNode = 133;
constexpr int kZLineNode = 102;
constexpr float kLifeSeconds = 0.1f;

// The line node: scene child 133 at z 102, camera mask 2; the line pool is filled up front with it.
void CreateShotLineDrawNode(GameScene* scene);
// Puts the line at the front (newest); the queue owns it from now on.
void Add(ShotLine* line);
// The same with a line the queue recycles from the ones it dropped.
void Add(const pf::Float3& start, const pf::Float3& end, const pf::RgbaF& colour);
// A line for a new tracer: one the queue dropped before, else a new one.
ShotLine* Take();
// Takes back a tracer that was never queued.
void Release(ShotLine* line);
// Each frame: clears the node, adds this frame's skill lines, ages, drops and draws. Nothing happens
// while the scene has no line node.
void Update(float dt, GameScene& scene);
// A white line from the head of every pulled user to the point it is pulled to.
void CollectSkillLines();
// Walks from the newest line: the first one older than the life drops with every older one.
void DrawLinesAndThenLiceCheck(float dt, pf::VectorLines3D* node);
// Deletes every line.
void Clear();
// The queued lines, oldest first (the newest is the back).
const std::vector<ShotLine*>& GetLines();

} // namespace SystemShotLine
