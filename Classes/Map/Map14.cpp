/*
 * Builds the town from its tile rows and runs its zone music. Load clears the pointers of the last
 * build, then PlaceRow creates the objects of each row, with DoExtraProcess picking out water,
 * collision and see-through meshes by name; the sprites and the animated prop are finished last.
 * The music runs on iTownMusic in the client data: entry 0 is the zone, entry 1 the fade state (0
 * idle, 1 fading out, 2 fading in). CheckAndThenPlayBGMTownTheme starts a fade, UpdateBGM carries
 * it out and TurnOnBGM cuts it short.
 */
#include "Map/Map14.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Map/LoadTileTown.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "System/MapLoadSystem.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"

namespace Map14
{

// A cross seen from above: the middle square, then its neighbours at +z, -z, -x and +x. The
// corners between the arms belong to no zone; (100, 0, 100) is one such point.
const pf::Float3 townThemeZones[kZoneCount][2] = {
    {{-80.0f, -100.0f, -80.0f}, {80.0f, 100.0f, 80.0f}},
    {{-80.0f, -100.0f, 80.0f}, {80.0f, 100.0f, 240.0f}},
    {{-80.0f, -100.0f, -240.0f}, {80.0f, 100.0f, -80.0f}},
    {{-240.0f, -100.0f, -80.0f}, {-80.0f, 100.0f, 80.0f}},
    {{80.0f, -100.0f, -80.0f}, {240.0f, 100.0f, 80.0f}},
};

// Plain pointers that do not keep the sprites alive, so Load has to clear them before a new build.
pf::SceneNode* waterFall[4] = {};
pf::ModelNode* camp_townAni = nullptr;

namespace
{

constexpr unsigned char kSlot = 18;
constexpr unsigned short kWorldCameraMask = 2;
constexpr std::uint8_t kSeeThrough = 150;
// Volume change per unit of dt: going from 0.5 to 0 takes a dt total of 1, and so does the way
// back.
constexpr float kFadeRate = 0.5f;
constexpr float kTownVolume = 0.5f;

// Same order as townThemeZones; the zone number indexes both.
const char* const kThemes[kZoneCount] = {"BGM_Park01.ogg", "BGM_HotSpring01.ogg", "BGM_Hotel01.ogg",
                                         "BGM_Camping01.ogg", "BGM_KVPass01.ogg"};

const char* const kPropFile = "map14_04_ani.c3b";
// The middle of zone 3, whose x runs from -240 to -80. Unlike a row's position it is not
// multiplied by the map scale.
const pf::Float3 kPropPosition(-160.0f, 0.0f, 0.0f);

const char* const kWaterSheet = "effect1_a0.pvr.ccz";
// Four frames side by side, 34 wide and starting 35 apart, which leaves a gap of 1 between
// neighbours.
const pf::Rect2 kWaterFrames[4] = {
    {0, 346, 34, 166}, {35, 346, 34, 166}, {70, 346, 34, 166}, {105, 346, 34, 166}};

struct WaterFall
{
    pf::Float3 position;
    pf::Float3 down;
    pf::Float3 facing;
    pf::Float3 rotation;
};
const WaterFall kWaterFalls[4] = {
    {{0.0f, 5.58f, 5.3f}, {0, -1, 0}, {1, 0, 0}, {0, -90, 0}},
    {{0.0f, 5.58f, -5.4f}, {0, -1, 0}, {-1, 0, 0}, {0, -90, 0}},
    {{5.3f, 5.58f, 0.0f}, {0, -1, 0}, {-1, 0, 0}, {0, -180, 0}},
    {{-5.4f, 5.58f, 0.0f}, {0, -1, 0}, {1, 0, 0}, {0, -180, 0}},
};

// Accepts null, so callers can pass a model that did not load or a cast that failed.
void SeeThrough(pf::ModelNode* node)
{
    if (node == nullptr)
        return;
    node->setOpacity(kSeeThrough);
    node->setDepthSortNearest(true);
}

void MakeWaterFall(int entry)
{
    const WaterFall& w = kWaterFalls[entry];
    pf::SceneNode* node = UtilMap::CreateAniSprite3D(kWaterSheet, kWaterFrames, 0.04f, w.position, w.down,
                                                     w.facing, pf::Float2(0.0f, 0.0f));
    if (node != nullptr)
        node->setRotation3D(w.rotation);
    waterFall[entry] = node;
}

void FinishWater(MapObject* object)
{
    object->m_bHide = true;
    SeeThrough(object->m_pSpr3d);
}

void AddToLayer(pf::SceneNode* node)
{
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(node);
}

// One copy of every mesh of the row's type, moved by the row's position; false when the type has
// no tables.
bool PlaceRow(const Table_Tile_Map& row, int& number)
{
    const int type = row.m_nID;
    const char* const* names = LoadTileTown::GetTownMeshFileName(type);
    const pf::Float3* positions = LoadTileTown::GetTownMeshPos(type);
    const unsigned char* colSkip = LoadTileTown::GetTownMeshColSkip(type);
    const unsigned char* skipOp = LoadTileTown::GetTownMeshSkipOp(type);
    const unsigned char* base = LoadTileTown::GetTownMeshBase(type);
    const unsigned char* camCol = LoadTileTown::GetTownMeshCamCol(type);
    const unsigned char* spawn = LoadTileTown::GetTownSpawnBox(type);
    const unsigned char* jumping = LoadTileTown::GetTownMeshJumping(type);
    // Checked before the first object is made, so a type without tables adds nothing and uses up
    // no numbers.
    if (!names || !positions || !colSkip || !skipOp || !base || !camCol || !spawn || !jumping)
        return false;
    const float scale = Cloud::MapData::GetMapScale();
    const pf::Float3 offset = pf::Float3(row.m_fPosX, row.m_fPosY, row.m_fPosZ) * scale;
    const int count = LoadTileTown::GetTownMeshCount(type);
    CPList* objects = Cloud::MapData::GetMapObjects(kSlot);
    for (int j = 0; j < count; ++j)
    {
        const std::string name = names[j];
        auto* object = new MapObject();
        // The counter belongs to Load and runs on across rows: if the first row has 3 meshes, they
        // get 1-3 and the next row starts at 4.
        object->m_nIndex = number++;
        // A model that does not load leaves its object without one, so the numbers stay contiguous.
        object->m_pSpr3d = UtilMap::createMergedSprite3D(kSlot, name, -1, &offset);
        const bool pad = UtilMap::IsJumpingObject(name);
        // Has to follow the model's creation, because the hook changes the model. It also runs for
        // an object without one.
        DoExtraProcess(name, object, j);
        if (object->m_pSpr3d != nullptr)
        {
            UtilMap::TransformMapObject(object->m_pSpr3d, 0.0f, positions[j], offset);
            UtilMap::SetGraphicsMaskMapObject(object->m_pSpr3d, kWorldCameraMask);
        }
        UtilMap::SetPropertyMapObject(object, kSlot, skipOp[j] != 0, colSkip[j] != 0, base[j] != 0,
                                      camCol[j] != 0, pad);
        if (object->m_pSpr3d != nullptr)
            AddToLayer(object->m_pSpr3d);
        if (objects != nullptr)
            objects->AddTail(object);
    }
    return true;
}

void PlaceProp()
{
    camp_townAni = pf::ModelNode::create(kPropFile);
    if (camp_townAni == nullptr)
        return;
    // Without a clip or its player the prop is still placed, only not animated.
    if (pf::Clip3D* clip = pf::Clip3D::create(kPropFile, ""))
        if (Animate3DExtends* play = Animate3DExtends::create(clip))
            camp_townAni->runAction(pf::RepeatForever::create(play));
    camp_townAni->setPosition3D(kPropPosition);
    camp_townAni->setRotation3D(pf::Float3(90.0f, 0.0f, 0.0f));
    camp_townAni->setScale(Cloud::MapData::GetMapScale());
    camp_townAni->setCameraMask(kWorldCameraMask, true);
    camp_townAni->setLightMask(0);
    AddToLayer(camp_townAni);
}

// Both ends count as inside, so a point on a shared face, such as z = 80 between zones 0 and 1, is
// held by both.
bool Holds(int zone, const pf::Float3& p)
{
    const pf::Float3& lo = townThemeZones[zone][0];
    const pf::Float3& hi = townThemeZones[zone][1];
    return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
}

} // namespace

const char* GetTownThemeFile(int zone)
{
    return zone >= 0 && zone < kZoneCount ? kThemes[zone] : nullptr;
}

void Load()
{
    MapLoadSystem::InitSkyBox(kSlot, "14");
    // An earlier town's sprites went with its layer; a build without the water must not finish them.
    for (pf::SceneNode*& node : waterFall)
        node = nullptr;
    camp_townAni = nullptr;
    MapDataRef::TileList rows;
    ReferenceManager::Map.GetTileMapInfo(kSlot, rows);
    int number = 1;
    for (const Table_Tile_Map* row : rows)
        if (row != nullptr)
            PlaceRow(*row, number);
    // The cast gives null for an empty entry or another node type, and SeeThrough skips those.
    for (pf::SceneNode* node : waterFall)
        SeeThrough(dynamic_cast<pf::ModelNode*>(node));
    PlaceProp();
    MyClientData* data = Common::GetMyClientData();
    // Zone 0 with no fade running. No track is started here.
    data->iTownMusic[0] = 0;
    data->iTownMusic[1] = 0;
}

void DoExtraProcess(const std::string& name, MapObject* object, int)
{
    if (object == nullptr)
        return;
    // The two water names also contain "_s_", so they must be tested before the general
    // see-through case, or no water falls would be made.
    if (name == "map14_water01_s_x.c3b")
    {
        MakeWaterFall(0);
        MakeWaterFall(1);
        FinishWater(object);
    }
    else if (name == "map14_water02_s_x.c3b")
    {
        MakeWaterFall(2);
        MakeWaterFall(3);
        FinishWater(object);
    }
    else if (name.find("_collision") != std::string::npos)
    {
        if (object->m_pSpr3d != nullptr)
            object->m_pSpr3d->setVisible(false);
    }
    else if (name.find("_s_") != std::string::npos)
        SeeThrough(object->m_pSpr3d);
}

void CheckAndThenPlayBGMTownTheme(const UserInfor& user)
{
    if (user.pCharModel == nullptr)
        return;
    const pf::Float3 point = user.pCharModel->getWorldBox().center();
    MyClientData* data = Common::GetMyClientData();
    for (int zone = 0; zone < kZoneCount; ++zone)
    {
        // The current zone is skipped, so staying in it does not restart its track. Outside all
        // zones nothing matches and the old track plays on.
        if (zone == data->iTownMusic[0] || !Holds(zone, point))
            continue;
        data->iTownMusic[0] = zone;
        // This also interrupts a fade-in, which then turns down from the volume it has reached.
        data->iTownMusic[1] = 1;
        return;
    }
}

void UpdateBGM(float dt)
{
    MyClientData* data = Common::GetMyClientData();
    int& state = data->iTownMusic[1];
    if (state == 0)
        return;
    GameSoundMgr& sound = GameSoundMgr::s_inst;
    const float volume = sound.GetVolumeBGM();
    if (state == 1)
    {
        // From volume 0.5 with dt 0.1 this gives 0.45. The zone's track is looked up only once the
        // volume reaches 0, so if the player changes zones during the fade, the last zone counts.
        const float w = volume - kFadeRate * dt;
        if (w > 0.0f)
            return sound.SetVolumeBGM(w);
        state = 2;
        if (const char* track = GetTownThemeFile(data->iTownMusic[0]))
            sound.PlayBGM(track, true);
        sound.SetVolumeBGM(0.0f);
    }
    else if (state == 2)
    {
        const float w = volume + kFadeRate * dt;
        // Stops exactly at the town volume: 0.48 plus a step of 0.05 would be 0.53, so 0.5 is set
        // and the fade ends.
        if (w >= kTownVolume)
        {
            state = 0;
            sound.SetVolumeBGM(kTownVolume);
        }
        else
            sound.SetVolumeBGM(w);
    }
}

void TurnOnBGM()
{
    MyClientData* data = Common::GetMyClientData();
    GameSoundMgr& sound = GameSoundMgr::s_inst;
    sound.SetVolumeBGM(kTownVolume);
    if (const char* track = GetTownThemeFile(data->iTownMusic[0]))
        sound.PlayBGM(track, true);
    // Drops a fade in progress; otherwise UpdateBGM would go on changing the volume just set.
    data->iTownMusic[1] = 0;
}

} // namespace Map14
