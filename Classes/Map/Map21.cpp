/*
 * Reads the object list from the sample data, has MapLoadSystem build it, and ties two glass
 * plates and two bombs to the bomb mode. DoExtraProcess links each site by the sprite's file name.
 * The bomb mode's camera and the sky are set even when the list yields no object.
 */
#include "Map/Map21.h"

#include "Map/ArenaSampleData.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"

#include "pf/Device.h"

#include <memory>
#include <string>
#include <vector>

namespace Map21
{
namespace
{
constexpr const char* kSection = "Map21";
constexpr const char* kLogTag = "Map21";
constexpr unsigned char kSlot = 22;
constexpr unsigned char kMapType = 22;
constexpr float kSiteWiden = 5.0f;
constexpr const char* kSiteGlass[2] = {"map21_glass01_cam_s.c3b", "map21_glass02_cam_s.c3b"};
constexpr const char* kSiteBomb[2] = {"map21_bomb01.c3b", "map21_bomb02.c3b"};
} // namespace

void Load()
{
    // Filled in step, so entry i of both vectors belongs to one object; a skipped entry adds to
    // neither.
    std::vector<std::string> names;
    std::vector<pf::Float3> positions;
    if (const rapidjson::Value* objects = ArenaSampleData::Find(kSection, "objects"))
        if (objects->IsArray())
            for (const rapidjson::Value& entry : objects->GetArray())
            {
                pf::Float3 position;
                // The order of tests matters: rapidjson allows HasMember only on an object, and
                // the position below is read only once the entry is known to be one.
                const bool named = entry.IsObject() && entry.HasMember("model") && entry["model"].IsString();
                if (!named || !entry.HasMember("position") ||
                    !ArenaSampleData::ReadFloat3(&entry["position"], position))
                {
                    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                             "an object lacks its model or position; it is left out");
                    continue;
                }
                names.emplace_back(entry["model"].GetString());
                positions.push_back(position);
            }
    if (!names.empty())
    {
        // The pointers are taken only after names has stopped growing, since growth can move the
        // strings and leave earlier pointers dangling. They last until this block ends.
        std::vector<const char*> files;
        for (const std::string& name : names)
            files.push_back(name.c_str());
        const std::size_t n = names.size();
        const std::vector<float> angles(n, 0.0f);
        // The sites never block: the carrier walks into them.
        const std::unique_ptr<bool[]> yes(new bool[n]);
        // Plain bool arrays, because std::vector<bool> packs its bits and cannot supply a bool
        // pointer.
        const std::unique_ptr<bool[]> no(new bool[n]);
        for (std::size_t i = 0; i < n; ++i)
        {
            yes[i] = true;
            no[i] = false;
        }
        MapLoadSystem::CreateMapObjects(kSlot, static_cast<int>(n), files.data(), angles.data(),
                                        positions.data(), yes.get(), no.get(), yes.get(), no.get(),
                                        DoExtraProcess);
    }
    Mode::Mgr::GetBomb()->SetBombExplodeCameraPosition(kMapType);
    MapLoadSystem::InitSkyBox(kSlot, "18");
}

// The row goes unused because it depends on the order of the data and on skipped entries, while
// the file name does not.
void DoExtraProcess(MapObject* object, int)
{
    if (object == nullptr || object->m_pSpr3d == nullptr)
        return;
    const std::string& file = object->m_pSpr3d->getFile();
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // Site 0 pairs the files numbered 01 and site 1 those numbered 02. The glass supplies the
    // site's box, with 5 passed for each axis, and the bomb model its sprite.
    for (std::uint8_t site = 0; site < 2; ++site)
    {
        if (file == kSiteGlass[site])
            bomb->SetBombSiteAABB(object->m_pSpr3d, pf::Float3(kSiteWiden, kSiteWiden, kSiteWiden), site);
        else if (file == kSiteBomb[site])
            bomb->SetBombSiteSprite(object->m_pSpr3d, site);
    }
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map21
