// The battle's side of the entity objects: skill-object requests, state reports, the area skills' reach and
// keeping points on the map's floor.
#include "Battle/GameScene.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfor.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"

namespace
{
bool InsideXZ(const pf::Box3& box, const pf::Float3& point)
{
    return point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z && point.z <= box.max.z;
}
} // namespace

bool GameScene::GetSkillDistance(UserInfor* user, unsigned char& damageKind, float& range)
{
    if (user == nullptr)
        return false;
    switch (user->btChar)
    {
    case 1:
    case 3:
    case 7:
    case 11:
    case 18:
    case 25:
        range = CharStatusCalculator::GetSkillRange(*user);
        damageKind = UtilChar::GetDamageType(user->btChar);
        return true;
    default:
        return false;
    }
}

bool GameScene::SetPostionInMapBoundary(unsigned char, const pf::Float3& position, pf::Float3& out,
                                        const pf::Float3& reference)
{
    CPList* floors = Cloud::MapData::GetMapBaseObjects(Cloud::MapData::GetMapType());
    const pf::Float3 corners[4] = {position + pf::Float3(-2.0f, 0.0f, -2.0f), position + pf::Float3(2.0f, 0.0f, -2.0f),
                                   position + pf::Float3(-2.0f, 0.0f, 2.0f), position + pf::Float3(2.0f, 0.0f, 2.0f)};
    int off = 0;
    for (const pf::Float3& corner : corners)
    {
        bool onFloor = false;
        if (floors != nullptr)
        {
            for (__Position at = floors->GetHeadPosition(); at != nullptr && !onFloor;)
            {
                const auto* floor = static_cast<const MapObject*>(floors->GetNext(at));
                onFloor = floor != nullptr && floor->m_pSpr3d != nullptr &&
                          InsideXZ(floor->m_pSpr3d->getWorldBox(), corner);
            }
        }
        if (!onFloor && ++off >= 2)
            break;
    }
    if (off < 2 || floors == nullptr)
        return false;

    bool found = false;
    float best = 0.0f;
    pf::Float3 kept;
    for (__Position at = floors->GetHeadPosition(); at != nullptr;)
    {
        const auto* floor = static_cast<const MapObject*>(floors->GetNext(at));
        if (floor == nullptr || floor->m_pSpr3d == nullptr)
            continue;
        const pf::Box3& box = floor->m_pSpr3d->getWorldBox();
        pf::Float3 point = position;
        bool clamped = false;
        // On a box narrower than 4 the upper bound wins.
        auto clamp = [&clamped](float& value, bool beyond, float bound)
        {
            if (beyond)
            {
                value = bound;
                clamped = true;
            }
        };
        clamp(point.x, point.x < box.min.x + 2.0f, box.min.x + 2.0f);
        clamp(point.z, point.z < box.min.z + 2.0f, box.min.z + 2.0f);
        clamp(point.x, point.x > box.max.x - 2.0f, box.max.x - 2.0f);
        clamp(point.z, point.z > box.max.z - 2.0f, box.max.z - 2.0f);
        if (!clamped)
            continue;
        const pf::Float3 d = point - reference;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!found || squared < best)
        {
            found = true;
            best = squared;
            kept = point;
        }
    }
    if (found)
        out = kept;
    return found;
}
