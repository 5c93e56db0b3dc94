#include "System/SystemShotLine.h"

#include "Battle/GameScene.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include "pf/World3D.h"

namespace SystemShotLine
{

namespace
{

const pf::Float3 kPullLineLift{0.0f, 3.75f, 0.0f};
// Lines made ready at battle start: sixteen users firing every frame of a line's life, with their pull
// lines, stay within it, so the pool and the node's buffer never grow during a fight.
constexpr std::size_t kReadyLines = 256;

// Oldest first, so that adding the newest and dropping the oldest run keep the storage. The dropped
// lines wait in the spare list for the next Add: a steady battle stops allocating lines.
std::vector<ShotLine*> shotLineInfos;
std::vector<ShotLine*> spareLines;

} // namespace

void CreateShotLineDrawNode(GameScene* scene)
{
    if (!scene || scene->getChildByTag(kTagLineNode))
        return;
    pf::VectorLines3D* node = pf::VectorLines3D::create();
    node->setBlendFunc(pf::BlendMode::ADDITIVE);
    node->setCameraMask(2, true);
    node->reserve(kReadyLines);
    scene->addChild(node, kZLineNode, kTagLineNode);
    shotLineInfos.reserve(kReadyLines);
    spareLines.reserve(kReadyLines);
    while (spareLines.size() + shotLineInfos.size() < kReadyLines)
        spareLines.push_back(new ShotLine);
}

void Add(ShotLine* line)
{
    if (line)
        shotLineInfos.push_back(line);
}

ShotLine* Take()
{
    if (spareLines.empty())
        return new ShotLine;
    ShotLine* line = spareLines.back();
    spareLines.pop_back();
    return line;
}

void Release(ShotLine* line)
{
    if (line)
        spareLines.push_back(line);
}

void Add(const pf::Float3& start, const pf::Float3& end, const pf::RgbaF& colour)
{
    ShotLine* line = Take();
    line->start = start;
    line->end = end;
    line->colour = colour;
    line->age = 0.0f;
    shotLineInfos.push_back(line);
}

void Update(float dt, GameScene& scene)
{
    auto* node = dynamic_cast<pf::VectorLines3D*>(scene.getChildByTag(kTagLineNode));
    if (!node)
        return;
    node->clear();
    CollectSkillLines();
    DrawLinesAndThenLiceCheck(dt, node);
}

void CollectSkillLines()
{
    UserInfoManager* users = Manager::User();
    if (!users)
        return;
    users->ForEach(
        [](UserInfor& user)
        {
            if (user.vPushVelocity.isZero())
                return;
            Add(user.vPosition + kPullLineLift, user.vPushPeak, pf::RgbaF(1.0f, 1.0f, 1.0f, 1.0f));
        });
}

void DrawLinesAndThenLiceCheck(float dt, pf::VectorLines3D* node)
{
    for (std::size_t i = shotLineInfos.size(); i-- > 0;)
    {
        ShotLine* line = shotLineInfos[i];
        line->age += dt;
        if (line->age > kLifeSeconds)
        {
            // Everything older went in with it, so it is at least as old.
            const auto last = shotLineInfos.begin() + static_cast<std::ptrdiff_t>(i) + 1;
            spareLines.insert(spareLines.end(), shotLineInfos.begin(), last);
            shotLineInfos.erase(shotLineInfos.begin(), last);
            return;
        }
        if (node)
            node->drawLine(line->start, line->end, line->colour);
    }
}

void Clear()
{
    for (ShotLine* line : shotLineInfos)
        delete line;
    for (ShotLine* line : spareLines)
        delete line;
    shotLineInfos.clear();
    spareLines.clear();
    shotLineInfos.shrink_to_fit();
    spareLines.shrink_to_fit();
}

const std::vector<ShotLine*>& GetLines()
{
    return shotLineInfos;
}

} // namespace SystemShotLine
