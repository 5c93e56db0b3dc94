/*
 * Shows one of the 30 map slots in the scene's layer, building it on the first visit and bringing
 * it back on later ones. LoadMap leads: it hides the slot shown before, then either resets the
 * built slot or has InitObjects build it with sky, lights and merged meshes, and finally records
 * the new slot. Cloud::MapData holds everything that is made, so a slot that was left is only
 * hidden. The recorded index must name the old slot until the end, because the hiding step reads
 * it. A slot counts as built when its object list has entries.
 */
#include "System/MapLoadSystem.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map00.h"
#include "Map/Map01.h"
#include "Map/Map02.h"
#include "Map/Map03.h"
#include "Map/Map04.h"
#include "Map/Map05.h"
#include "Map/Map07.h"
#include "Map/Map08.h"
#include "Map/Map09.h"
#include "Map/Map10.h"
#include "Map/Map11.h"
#include "Map/Map12.h"
#include "Map/Map14.h"
#include "Map/Map15.h"
#include "Map/Map16.h"
#include "Map/Map18.h"
#include "Map/Map19.h"
#include "Map/Map20.h"
#include "Map/Map21.h"
#include "Map/Map22.h"
#include "Map/Map25.h"
#include "Map/Map26.h"
#include "Map/Map27.h"
#include "Map/Map28.h"
#include "Map/Map29.h"
#include "Map/Map30.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "Map/UtilMap.h"
#include "System/MapWayPointMgr.h"

#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/World3D.h"

#include <array>

namespace MapLoadSystem
{

const char* const DirLightName = pf::DirectionalLight::kName;

namespace
{
constexpr const char* kSource = "Classes/System/MapLoadSystem";
constexpr const char* kLogTag = "MapLoadSystem";
constexpr unsigned char kTestSlot = 15;
constexpr unsigned char kTownSlot = 18;
// The layer and the map models must share this mask, or the world camera would not draw them.
constexpr std::uint16_t kWorldCameraMask = 2;
constexpr unsigned int kMapLightFlag = 1;
constexpr unsigned int kTownLightFlag = 8;
const pf::Rgb8 kAmbientColour{160, 160, 160};
const pf::Rgb8 kWhite{255, 255, 255};
const pf::Float3 kDefaultLightDirection{611.90454f, -327.83206f, -385.82938f};
const pf::Float3 kTownLightDirection{0.5f, -0.5f, -1.0f};

// Functions that stand in for a slot's own map; an empty one means the map's own code runs.
struct FixtureMap
{
    SlotBuilder build;
    SlotReset reset;
};

// A local static, so it exists from the first call on, whatever order other statics are set up in.
std::array<FixtureMap, Cloud::MapData::kMapSlotCount>& Fixtures()
{
    static std::array<FixtureMap, Cloud::MapData::kMapSlotCount> fixtures;
    return fixtures;
}

// The slot is unsigned, so only the upper bound needs a test. The caller's name goes into the log
// line.
bool IsValidSlot(unsigned char slot, const char* function)
{
    if (slot < Cloud::MapData::kMapSlotCount)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "%s: map slot %d is not one of the 30",
                             function, slot);
    return false;
}

// A slot whose builder adds no map objects, such as the test slot, never counts as built and goes
// through InitObjects on every load.
bool IsBuilt(unsigned char slot)
{
    return !Cloud::MapData::GetMapObjects(slot)->IsEmpty();
}

// GetNext moves the position on before f runs, and empty entries are skipped. The cast is
// unchecked, so the list must hold MapObject pointers and nothing else.
template <class F> void ForEachObject(CPList* list, F&& f)
{
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        if (auto* object = static_cast<MapObject*>(list->GetNext(pos)))
            f(object);
}

template <class F> void ForEachNode(CPList* list, F&& f)
{
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        if (auto* node = static_cast<pf::SceneNode*>(list->GetNext(pos)))
            f(node);
}

// Without a layer the node stays unattached. The sky and the directional light still survive that,
// as they are retained for Cloud::MapData.
void AddToLayer(pf::SceneNode* node)
{
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(node);
}

// The slot's own map: the cube texture "test" alone for the test slot.
void RunBuilder(unsigned char slot)
{
    // Slot numbers and map numbers differ: slot 0 is Map01, slot 5 is Map07 and the town's slot 18
    // is Map14. Slots 6 to 8 share Map27, and 9 and 10 share Map08, so those loaders are given the
    // slot.
    switch (slot)
    {
    case 0:
        return Map01::Load();
    case 1:
        return Map02::Load();
    case 2:
        return Map03::Load();
    case 3:
        return Map04::Load();
    case 4:
        return Map05::Load();
    case 5:
        return Map07::Load();
    case 6:
    case 7:
    case 8:
        return Map27::Load(slot);
    case 9:
    case 10:
        return Map08::Load(slot);
    case 11:
        return Map09::Load();
    case 12:
        return Map10::Load();
    case 13:
        return Map11::Load();
    case 14:
        return Map12::Load();
    case kTestSlot:
    {
        // The new cube is retained before the old one is released, so a cube that turns out to be
        // the same object does not die in between. A null cube is stored too, and InitObjects then
        // falls back to the "02" sky.
        pf::CubeTexture* cube = UtilMap::CreateSkyTextureCube("test");
        if (cube != nullptr)
            cube->retain();
        // The slot stays unbuilt, so every load makes its cube again: the old one goes first.
        if (pf::CubeTexture* old = Cloud::MapData::GetTextureCube(slot))
            old->release();
        Cloud::MapData::SetTextureCube(slot, cube);
        return;
    }
    case 16:
        return Map00::Load();
    case 17:
        return Map15::Load();
    case kTownSlot:
        return Map14::Load();
    case 19:
        return Map18::Load();
    case 20:
        return Map19::Load();
    case 21:
        return Map20::Load();
    case 22:
        return Map21::Load();
    case 23:
        return Map25::Load();
    case 24:
        return Map16::Load();
    case 25:
        return Map26::Load();
    case 26:
        return Map28::Load();
    case 27:
        return Map29::Load();
    case 28:
        return Map30::Load();
    case 29:
        return Map22::Load();
    default:
        return;
    }
}

// The maps that put their mode objects back when their slot is shown again.
void RunReset(unsigned char slot)
{
    // A registered reset replaces the map's own only for the slots listed below; for another slot,
    // such as 1, neither runs.
    const SlotReset& fixture = Fixtures()[slot].reset;
    switch (slot)
    {
    case 0:
        return fixture ? fixture() : Map01::Reset();
    case 2:
        return fixture ? fixture() : Map03::Reset();
    case 3:
        return fixture ? fixture() : Map04::Reset();
    case 14:
        return fixture ? fixture() : Map12::Reset();
    case 17:
        return fixture ? fixture() : Map15::Reset();
    case 20:
        return fixture ? fixture() : Map19::Reset();
    case 21:
        return fixture ? fixture() : Map20::Reset();
    case 23:
        return fixture ? fixture() : Map25::Reset();
    case 24:
        return fixture ? fixture() : Map16::Reset();
    case 25:
        return fixture ? fixture() : Map26::Reset();
    case 26:
        return fixture ? fixture() : Map28::Reset();
    case 27:
        return fixture ? fixture() : Map29::Reset();
    case 28:
        return fixture ? fixture() : Map30::Reset();
    case 29:
        return fixture ? fixture() : Map22::Reset();
    default:
        return;
    }
}
} // namespace

// Replaces both functions together, so an empty reset brings back the map's own. The builder is
// used only when the slot is built next; a slot already built keeps its objects.
void SetSlotBuilder(unsigned char slot, SlotBuilder builder, SlotReset reset)
{
    if (IsValidSlot(slot, "SetSlotBuilder"))
        Fixtures()[slot] = FixtureMap{std::move(builder), std::move(reset)};
}

void ResetSlotBuilders()
{
    for (FixtureMap& fixture : Fixtures())
        fixture = FixtureMap{};
}

// Loading 3, then 7, then 3 again: the first call builds 3 and the shared ambient light, the
// second hides 3 and builds 7, the third hides 7, shows 3 and runs its reset.
void LoadMap(unsigned char slot)
{
    if (!IsValidSlot(slot, "LoadMap"))
        return;
    PrepareFor(slot);
    // Asked after PrepareFor, so a built slot is already visible when its reset runs and the reset
    // has the last word on what shows.
    if (IsBuilt(slot))
        RunReset(slot);
    else
        InitObjects(slot);
    // An index of -1 means no map was loaded yet, so the ambient light is made once and then
    // serves the later slots too.
    if (Cloud::MapData::GetLoadMapIndex() == -1)
    {
        pf::AmbientLight* ambient = pf::AmbientLight::create(kAmbientColour);
        Cloud::MapData::SetAmbientLight(ambient);
        AddToLayer(ambient);
    }
    // Written only now, since PrepareFor needed the old value. The way points are told afterwards,
    // on rebuilt and returning slots alike.
    Cloud::MapData::SetLoadMapIndex(slot);
    KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->OnFinishedMapLoad(slot, Cloud::MapData::GetMode());
}

void PrepareFor(unsigned char slot)
{
    if (!IsValidSlot(slot, "PrepareFor"))
        return;
    const int shown = Cloud::MapData::GetLoadMapIndex();
    // With nothing shown, or the same slot again, there is nothing to swap, and the cameras keep
    // their state as well.
    if (shown < 0 || shown == slot)
        return;
    DisableLoadedObjects();
    // An unbuilt slot has nothing to show yet; InitObjects adds its nodes later.
    if (IsBuilt(slot))
        EnableLoadedObjects(slot);
    UtilMap::Camera::ResetZoomCamera(slot);
    UtilMap::Camera::ResetNormalCamera(slot);
}

void DisableLoadedObjects()
{
    const int shown = Cloud::MapData::GetLoadMapIndex();
    if (shown < 0 || shown >= Cloud::MapData::kMapSlotCount)
        return;
    const auto slot = static_cast<unsigned char>(shown);
    ForEachNode(Cloud::MapData::GetMapPlacedObjects(slot),
                [](pf::SceneNode* node) { node->setVisible(false); });
    // Goes over the sky of every slot, not just the shown one, so no other sky can stay visible
    // behind the next map. The int counter is cast for each call.
    for (int i = 0; i < Cloud::MapData::kMapSlotCount; ++i)
        if (pf::SkyBox* sky = Cloud::MapData::GetSkyBox(static_cast<unsigned char>(i)))
            sky->setVisible(false);
    if (pf::DirectionalLight* light = Cloud::MapData::GetDirectionalLight(slot))
        light->setVisible(false);
    ForEachObject(Cloud::MapData::GetMapObjects(slot),
                  [](MapObject* object)
                  {
                      // CreateMapObjects keeps objects whose model failed to load, so the pointer
                      // can be null here.
                      if (object->m_pSpr3d != nullptr)
                          object->m_pSpr3d->setVisible(false);
                  });
}

void EnableLoadedObjects(unsigned char slot)
{
    if (!IsValidSlot(slot, "EnableLoadedObjects"))
        return;
    ForEachNode(Cloud::MapData::GetMapPlacedObjects(slot),
                [](pf::SceneNode* node) { node->setVisible(true); });
    if (pf::SkyBox* sky = Cloud::MapData::GetSkyBox(slot))
        sky->setVisible(true);
    if (pf::DirectionalLight* light = Cloud::MapData::GetDirectionalLight(slot))
        light->setVisible(true);
    ForEachObject(Cloud::MapData::GetMapObjects(slot),
                  [](MapObject* object)
                  {
                      // An object marked as hidden stays hidden when its slot comes back, while
                      // placed nodes and lights are shown without such a test.
                      if (object->m_pSpr3d != nullptr && !object->m_bHide)
                          object->m_pSpr3d->setVisible(true);
                  });
}

// The order matters: the builder fills the lists and may set its own sky and light, the defaults
// fill what it left out, and the grid and merged meshes are then made from the finished lists.
void InitObjects(unsigned char slot)
{
    if (!IsValidSlot(slot, "InitObjects"))
        return;
    KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->OnPreMapLoad(slot, Cloud::MapData::GetMode());

    if (const SlotBuilder& builder = Fixtures()[slot].build)
        builder(slot);
    else
        RunBuilder(slot);

    // The cube, not the sky box, tells whether the builder chose a sky, so the test slot with a
    // cube alone gets no default sky.
    if (Cloud::MapData::GetTextureCube(slot) == nullptr)
        InitSkyBox(slot, "02");

    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    if (pf::DirectionalLight* light = Cloud::MapData::GetDirectionalLight(slot))
    {
        light->setVisible(true);
        // InitDirectionalLight already attaches its light under this name, so a light made by the
        // builder is not added a second time.
        if (layer != nullptr && layer->getChildByName(DirLightName) == nullptr)
        {
            // A light kept from an earlier scene may still hang elsewhere.
            if (light->getParent() != nullptr)
                light->removeFromParentAndCleanup(false);
            layer->addChild(light);
        }
    }
    else
    {
        InitDirectionalLight(slot, kDefaultLightDirection, kWhite, kMapLightFlag);
    }

    // The town gets a second pair of lights under flag 8, apart from the map light's flag 1. They
    // are not recorded in Cloud::MapData, so DisableLoadedObjects does not touch them.
    if (slot == kTownSlot)
    {
        pf::DirectionalLight* townLight = pf::DirectionalLight::create(kTownLightDirection, kWhite);
        townLight->setIntensity(0.5f);
        townLight->setLightFlag(kTownLightFlag);
        AddToLayer(townLight);
        pf::AmbientLight* townAmbient = pf::AmbientLight::create(kAmbientColour);
        townAmbient->setLightFlag(kTownLightFlag);
        AddToLayer(townAmbient);
    }

    if (Cloud::GameData::GetIsOptimizeTest())
    {
        Cloud::MapData::GetGridMap(slot)->initGrid(slot, Cloud::MapData::GetMapObjects(slot),
                                                   Cloud::MapData::GetMapCollisionObjects(slot));
        for (auto& [group, merged] : *Cloud::MapData::GetMerge3DPtrMap(slot))
        {
            (void)group;
            // A merged mesh is made once; one already made is left alone.
            if (merged != nullptr && !merged->isMade())
            {
                merged->make();
                // An empty mask shares no bit with the map or the town light flag.
                merged->setLightMask(0);
            }
        }
    }

    // Comes last so that it also reaches the children attached above.
    if (layer != nullptr)
        layer->setCameraMask(kWorldCameraMask, true);
}

// Builds one object per row from parallel arrays, each of which must hold at least count entries;
// only the callback may be empty. A count below 1 adds nothing.
void CreateMapObjects(unsigned char slot, int count, const char* const* meshNames, const float* angles,
                      const pf::Float3* positions, const bool* skipOpacity, const bool* isBase,
                      const bool* skipCollision, const bool* camCollision, const ObjectCallback& callback)
{
    if (count < 1 || !IsValidSlot(slot, "CreateMapObjects"))
        return;
    const pf::Float3 zero;
    CPList* objects = Cloud::MapData::GetMapObjects(slot);
    for (int i = 0; i < count; ++i)
    {
        auto* object = new MapObject();
        // The stored index starts at 1 while the callback gets the row from 0: row 0 has index 1.
        object->m_nIndex = i + 1;
        object->m_pSpr3d = UtilMap::createMergedSprite3D(slot, meshNames[i], -1, nullptr);
        // Without a model the object keeps its row, lists and index; users of the model skip it.
        if (object->m_pSpr3d == nullptr)
            AssertLog::Line(kSource, "CreateMapObjects", 120);
        else
        {
            UtilMap::TransformMapObject(object->m_pSpr3d, angles[i], positions[i], zero);
            UtilMap::SetGraphicsMaskMapObject(object->m_pSpr3d, kWorldCameraMask);
        }
        UtilMap::SetPropertyMapObject(object, slot, skipOpacity[i], skipCollision[i], isBase[i],
                                      camCollision[i], UtilMap::IsJumpingObject(meshNames[i]));
        // Runs before the model joins the layer and the object joins the list, so it can still
        // adjust both. It must cope with an object that has no model.
        if (callback)
            callback(object, i);
        if (object->m_pSpr3d != nullptr)
            AddToLayer(object->m_pSpr3d);
        // The list takes the raw pointer; its first entry is also what makes the slot count as
        // built.
        objects->AddTail(object);
    }
}

void InitSkyBox(unsigned char slot, const std::string& name)
{
    if (!IsValidSlot(slot, "InitSkyBox"))
        return;
    // A slot built again after its sky was kept lets the old one go first.
    if (pf::SkyBox* old = Cloud::MapData::GetSkyBox(slot))
    {
        // Leaving the parent drops the layer's hold and release drops the one taken by retain
        // below; both are needed to free the old sky.
        old->removeFromParent();
        old->release();
        Cloud::MapData::SetSkyBox(slot, nullptr);
    }
    if (pf::CubeTexture* old = Cloud::MapData::GetTextureCube(slot))
    {
        old->release();
        Cloud::MapData::SetTextureCube(slot, nullptr);
    }
    pf::CubeTexture* cube = UtilMap::CreateSkyTextureCube(name);
    // The old sky is already gone here, so a failed load leaves the slot with neither cube nor sky
    // box.
    if (cube == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "sky %s has no cube texture", name.c_str());
        return;
    }
    // Cloud::MapData is given a plain pointer, so this retain keeps the cube alive and pairs with
    // the release above.
    cube->retain();
    Cloud::MapData::SetTextureCube(slot, cube);
    // Clamping stops filtering from wrapping to the opposite edge of a face, which would show as
    // seams in the sky.
    cube->setWrap(pf::TextureWrap::ClampToEdge, pf::TextureWrap::ClampToEdge);
    pf::SkyBox* sky = pf::SkyBox::create();
    sky->retain();
    sky->setTexture(cube);
    Cloud::MapData::SetSkyBox(slot, sky);
    AddToLayer(sky);
}

void InitDirectionalLight(unsigned char slot, const pf::Float3& direction, const pf::Rgb8& colour,
                          unsigned int lightFlag)
{
    if (!IsValidSlot(slot, "InitDirectionalLight"))
        return;
    // Replaces the slot's earlier light, so repeated calls leave one light per slot.
    if (pf::DirectionalLight* old = Cloud::MapData::GetDirectionalLight(slot))
    {
        old->removeFromParent();
        old->release();
    }
    pf::DirectionalLight* light = pf::DirectionalLight::create(direction, colour);
    light->retain();
    light->setIntensity(0.5f);
    // InitObjects looks the light up in the layer by this name.
    light->setName(DirLightName);
    light->setLightFlag(lightFlag);
    Cloud::MapData::SetDirectionalLight(slot, light);
    AddToLayer(light);
}

} // namespace MapLoadSystem
