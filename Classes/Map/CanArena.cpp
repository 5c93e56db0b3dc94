/*
 * Places the two team bottles of a can arena and answers where its cans and bottle boxes are, all
 * from the map's section of the sample book. Load places the bottles, DoExtraProcess recognises
 * them by model file and notes their rows in the slot's object list, and Reset uses those rows to
 * hand the same models to the can mode again. Can places and boxes are not kept by Load but looked
 * up at each query.
 */
#include "Map/CanArena.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaSampleData.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"

#include "pf/Device.h"

#include <string>
#include <vector>

namespace CanArena
{
namespace
{
constexpr const char* kLogTag = "CanArena";
constexpr unsigned char kCansPerTeam = 4;

// Element i of an array value, or null.
const rapidjson::Value* At(const rapidjson::Value* array, unsigned i)
{
    // A null or wrongly shaped value gives null again, so lookups can be nested and tested once at
    // the end.
    if (array == nullptr || !array->IsArray() || i >= array->Size())
        return nullptr;
    return &(*array)[i];
}

const rapidjson::Value* Member(const rapidjson::Value* object, const char* key)
{
    if (object == nullptr || !object->IsObject())
        return nullptr;
    auto it = object->FindMember(key);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

const rapidjson::Value* Bottle(const Arena& arena, unsigned char team)
{
    return At(ArenaSampleData::Find(arena.section, "bottles"), team);
}

// The model file of the team's bottle, or empty.
std::string BottleModel(const Arena& arena, unsigned char team)
{
    const rapidjson::Value* model = Member(Bottle(arena, team), "model");
    return model != nullptr && model->IsString() ? model->GetString() : std::string();
}

void Warn(const Arena& arena, const char* what)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: %s", arena.section, what);
}

// The cans and boxes are read on every use; a fault in them is told once, when the map is built.
void CheckPlaces(const Arena& arena)
{
    pf::Float3 point;
    for (unsigned char team = 0; team < 2; ++team)
    {
        for (unsigned char can = 0; can < kCansPerTeam; ++can)
            if (!ArenaSampleData::ReadFloat3(At(At(ArenaSampleData::Find(arena.section, "cans"), team), can),
                                             point))
            {
                Warn(arena, "a can place is not [x, y, z]; that can stands at the origin");
                // One warning per team is enough, however many of its cans are bad.
                break;
            }
        float box[6];
        if (!ArenaSampleData::ReadFloats(At(ArenaSampleData::Find(arena.section, "bottleBoxes"), team), box,
                                         6))
            Warn(arena, "a bottle box is not six numbers; that team cannot deliver");
    }
}
} // namespace

void Load(Arena& arena, const MapLoadSystem::ObjectCallback& callback)
{
    // Forgets the rows of an earlier load, so that Reset cannot pick up an unrelated object when a
    // bottle is left out this time.
    arena.teamBottleIndex[0] = arena.teamBottleIndex[1] = -1;
    CheckPlaces(arena);
    std::vector<std::string> names;
    std::vector<pf::Float3> positions;
    for (unsigned char team = 0; team < 2; ++team)
    {
        std::string model = BottleModel(arena, team);
        pf::Float3 position;
        if (model.empty() || !ArenaSampleData::ReadFloat3(Member(Bottle(arena, team), "position"), position))
        {
            Warn(arena, "a team bottle lacks its model or position; it is left out");
            continue;
        }
        // The lists close up when a team is skipped: with team 1 alone, its bottle is entry 0. An
        // entry's position therefore does not tell the team, and DoExtraProcess goes by the model
        // file.
        names.push_back(std::move(model));
        positions.push_back(position);
    }
    if (names.empty())
        return;
    // Taken only after the last push_back, since a growing vector moves its strings and would
    // leave these pointers dangling; names must also outlive the call below.
    std::vector<const char*> files;
    for (const std::string& name : names)
        files.push_back(name.c_str());
    const std::size_t n = names.size();
    const std::vector<float> angles(n, 0.0f);
    // The bottles never block: the carriers walk into their boxes.
    const bool yes[2] = {true, true};
    // Two entries suffice because there is at most one bottle per team.
    const bool no[2] = {false, false};
    MapLoadSystem::CreateMapObjects(arena.slot, static_cast<int>(n), files.data(), angles.data(),
                                    positions.data(), yes, no, yes, no, callback);
}

// The first team whose model matches wins, so the two bottles need different model files. With 12
// objects already listed in rows 0 to 11, the bottle's row is noted as 12. Without a list the mode
// still gets the model, but the row stays -1 and Reset passes over it.
void DoExtraProcess(Arena& arena, MapObject* object, int /*index*/)
{
    if (object == nullptr || object->m_pSpr3d == nullptr)
        return;
    const std::string& file = object->m_pSpr3d->getFile();
    for (unsigned short team = 0; team < 2; ++team)
        if (file == BottleModel(arena, static_cast<unsigned char>(team)))
        {
            Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, object->m_pSpr3d);
            // The object joins the slot's list right after this call.
            if (const CPList* objects = Cloud::MapData::GetMapObjects(arena.slot))
                arena.teamBottleIndex[team] = static_cast<int>(objects->GetCount());
            return;
        }
}

void Reset(Arena& arena)
{
    const CPList* objects = Cloud::MapData::GetMapObjects(arena.slot);
    if (objects == nullptr)
        return;
    for (unsigned short team = 0; team < 2; ++team)
        if (arena.teamBottleIndex[team] >= 0)
            if (auto* bottle = static_cast<MapObject*>(objects->GetAt(arena.teamBottleIndex[team])))
                Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, bottle->m_pSpr3d);
}

pf::Float3 GetSarnCanPos(const Arena& arena, unsigned char team, unsigned char can)
{
    pf::Float3 point;
    // A failed read leaves the point as it was made, which gives the origin.
    if (team < 2 && can < kCansPerTeam)
        ArenaSampleData::ReadFloat3(At(At(ArenaSampleData::Find(arena.section, "cans"), team), can), point);
    return point;
}

// The pointer leads into the arena itself: it lasts as long as the arena, and the next successful
// call for the same team overwrites the floats behind it.
const float* GetSarnBottleSize(Arena& arena, unsigned short team)
{
    if (team >= 2 || !ArenaSampleData::ReadFloats(
                         At(ArenaSampleData::Find(arena.section, "bottleBoxes"), team), arena.box[team], 6))
        return nullptr;
    return arena.box[team];
}

} // namespace CanArena
