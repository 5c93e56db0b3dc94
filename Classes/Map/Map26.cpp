#include "Map/Map26.h"

#include "Cloud/MapData.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "UtilFunction/GameTypes.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

#include <string>

namespace Map26
{

const char* const meshNames[kObjectCount] = {
    "frame01_1.c3b",           "frame01_2.c3b",           "frame01_3.c3b",
    "frame01_4.c3b",           "frame01_5.c3b",           "frame01_6.c3b",
    "frame01_7.c3b",           "frame01_8.c3b",           "frame01_9.c3b",
    "frame01_10.c3b",          "frame01_11.c3b",          "frame01_12.c3b",
    "frame01_13.c3b",          "frame01_14.c3b",          "frame01_15.c3b",
    "frame01_16.c3b",          "frame01_17.c3b",          "frame01_18.c3b",
    "frame01_19.c3b",          "frame01_20.c3b",          "map26_t1_x.c3b",
    "map26_t1_mesh40_cam.c3b", "map26_t1_mesh39_cam.c3b", "map26_t1_mesh38_cam.c3b",
    "map26_t1_mesh37_cam.c3b", "map26_t1_mesh36_cam.c3b", "map26_t1_mesh35_cam.c3b",
    "map26_t1_mesh34_cam.c3b", "map26_t1_mesh33_cam.c3b", "map26_t1_mesh32_cam.c3b",
    "map26_t1_mesh31_cam.c3b", "map26_t1_mesh30_cam.c3b", "map26_t1_mesh29_cam.c3b",
    "map26_t1_mesh28_cam.c3b", "map26_t1_mesh27_cam.c3b", "map26_t1_mesh26_cam.c3b",
    "map26_t1_mesh25_cam.c3b", "map26_t1_mesh24_cam.c3b", "map26_t1_mesh23_cam.c3b",
    "map26_t1_mesh22_cam.c3b", "map26_t1_mesh21_cam.c3b", "map26_t1_mesh20_cam.c3b",
    "map26_t1_mesh19_cam.c3b", "map26_t1_mesh18_cam.c3b", "map26_t1_mesh17_cam.c3b",
    "map26_t1_mesh16_cam.c3b", "map26_t1_mesh15_cam.c3b", "map26_t1_mesh14_cam.c3b",
    "map26_t1_mesh13_cam.c3b", "map26_t1_mesh12_cam.c3b", "map26_t1_mesh11_cam.c3b",
    "map26_t1_mesh10_cam.c3b", "map26_t1_mesh9_cam.c3b",  "map26_t1_mesh8_cam.c3b",
    "map26_t1_mesh7_cam.c3b",  "map26_t1_mesh6_cam.c3b",  "map26_t1_mesh5_cam.c3b",
    "map26_t1_mesh4_cam.c3b",  "map26_t1_mesh3_cam.c3b",  "map26_t1_mesh2_cam.c3b",
    "map26_t1_mesh1_b.c3b",    "frame02_2.c3b",           "frame02_3.c3b",
    "frame02_4.c3b",           "frame02_5.c3b",           "frame02_7.c3b",
    "frame02_8.c3b",           "frame02_6.c3b",           "frame02_1.c3b",
};

// Table units: the world stands at (x, -z, y) * 0.32. Side frames 0 and 10 and the centre frames stand
// where the museum has them, the other side frames at invented places on the walls, behind the spawns and in
// the same ten pairs half a turn apart; each faces the way its frame table below says. The building pieces of
// rows 22-59 stand at invented places under the roof along the two long walls, out of every route; the sample
// book models five of them (rows 55-59, the walls and the middle block), which reach down to the floor from
// there.
const pf::Float3 positions[kObjectCount] = {
    {-96.334724f, -25.043247f, -23.247633f},
    {-180, 225, -23.24763f},
    {-270, -100, -23.24763f},
    {-270, 0, -23.24763f},
    {-270, 100, -23.24763f},
    {-180, -225, -23.24763f},
    {-60, -225, -23.24763f},
    {60, -225, -23.24763f},
    {-150, 60, -23.24763f},
    {150, 120, -23.24763f},
    {96.33472f, 25.043272f, -23.247627f},
    {-150, -120, -23.24763f},
    {180, -225, -23.24763f},
    {270, 100, -23.24763f},
    {270, 0, -23.24763f},
    {270, -100, -23.24763f},
    {180, 225, -23.24763f},
    {60, 225, -23.24763f},
    {-60, 225, -23.24763f},
    {150, -60, -23.24763f},
    {0, 0, 0},
    {0, 0, -100},
    {-270, -225, -100},
    {-240, -225, -100},
    {-210, -225, -100},
    {-180, -225, -100},
    {-150, -225, -100},
    {-120, -225, -100},
    {-90, -225, -100},
    {-60, -225, -100},
    {-30, -225, -100},
    {0, -225, -100},
    {30, -225, -100},
    {60, -225, -100},
    {90, -225, -100},
    {120, -225, -100},
    {150, -225, -100},
    {180, -225, -100},
    {210, -225, -100},
    {240, -225, -100},
    {270, -225, -100},
    {-270, 225, -100},
    {-240, 225, -100},
    {-210, 225, -100},
    {-180, 225, -100},
    {-150, 225, -100},
    {-120, 225, -100},
    {-90, 225, -100},
    {-60, 225, -100},
    {-30, 225, -100},
    {0, 225, -100},
    {30, 225, -100},
    {60, 225, -100},
    {90, 225, -100},
    {120, 225, -100},
    {150, 225, -100},
    {180, 225, -100},
    {210, 225, -100},
    {240, 225, -100},
    {270, 225, -100},
    {0, 0, 0},
    {-19, 7.50005f, -55.000042f},
    {-19, 7.50005f, -23.000042f},
    {19, 7.50005f, -55.000042f},
    {19, 7.50005f, -23.000042f},
    {19, -7.500412f, -55.000042f},
    {19, -7.500412f, -23.000042f},
    {-19, -7.500408f, -55.000042f},
    {-19, -7.500408f, -23.000042f},
};

const float angles[kObjectCount] = {};
const bool skipOpacity[kObjectCount] = {};
const bool isBase[kObjectCount] = {
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, true,  false, false, false, false, false, false, false, false,
};
// The one building piece kept out of the collision list.
const bool skipCollision[kObjectCount] = {
    false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, true,
};
const bool camCollision[kObjectCount] = {
    true, true, true, true, true, true, true, true, true, true, true, true, true, true,
    true, true, true, true, true, true, true, true, true, true, true, true, true, true,
    true, true, true, true, true, true, true, true, true, true, true, true, true, true,
    true, true, true, true, true, true, true, true, true, true, true, true, true, true,
    true, true, true, true, true, true, true, true, true, true, true, true, true,
};

pf::ModelNode* curtains[kSideFrameCount] = {};
pf::ModelNode* centerCurtains[kCenterFrameCount] = {};

namespace
{

const char* const frameNames[kSideFrameCount] = {
    "frame01_1.c3b",  "frame01_2.c3b",  "frame01_3.c3b",  "frame01_4.c3b",  "frame01_5.c3b",
    "frame01_6.c3b",  "frame01_7.c3b",  "frame01_8.c3b",  "frame01_9.c3b",  "frame01_10.c3b",
    "frame01_11.c3b", "frame01_12.c3b", "frame01_13.c3b", "frame01_14.c3b", "frame01_15.c3b",
    "frame01_16.c3b", "frame01_17.c3b", "frame01_18.c3b", "frame01_19.c3b", "frame01_20.c3b",
};
// Degrees about the vertical axis: 0 faces +z, 90 +x, 180 -z, 270 -x.
const pf::Float3 frameRotations[kSideFrameCount] = {
    {0, 0, 0},   {0, 180, 0}, {0, 90, 0},  {0, 90, 0},  {0, 90, 0},  {0, 0, 0}, {0, 0, 0},
    {0, 0, 0},   {0, 180, 0}, {0, 270, 0}, {0, 180, 0}, {0, 90, 0},  {0, 0, 0}, {0, 270, 0},
    {0, 270, 0}, {0, 270, 0}, {0, 180, 0}, {0, 180, 0}, {0, 180, 0}, {0, 0, 0},
};
const pf::Float3 frameDirections[kSideFrameCount] = {
    {0, 0, 1},  {0, 0, -1}, {1, 0, 0},  {1, 0, 0},  {1, 0, 0},  {0, 0, 1}, {0, 0, 1},
    {0, 0, 1},  {0, 0, -1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0},  {0, 0, 1}, {-1, 0, 0},
    {-1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, 1},
};

// By centre slot, which is not the centre index the spray mode keeps a frame under: that follows the
// object rows.
const char* const centerFrameNames[kCenterFrameCount] = {
    "frame02_2.c3b", "frame02_3.c3b", "frame02_4.c3b", "frame02_5.c3b",
    "frame02_1.c3b", "frame02_6.c3b", "frame02_7.c3b", "frame02_8.c3b",
};
const pf::Float3 centerFrameRotations[kCenterFrameCount] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 180, 0}, {0, 180, 0}, {0, 180, 0}, {0, 180, 0},
};
const pf::Float3 centerFrameDirections[kCenterFrameCount] = {
    {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1},
};

const char* const curtainModelName = "curtain01.c3b";

constexpr const char* kLogTag = "Map26";
// The centre curtains are a little larger than the map's scale.
constexpr float kCenterCurtainScale = 0.384f;
constexpr std::uint16_t kWorldCameraMask = 2;
// What a frame's box loses on each side: the depth 0.15, the two extents in its plane 2.
const pf::Float3 kFacingZMargins(2.0f, 2.0f, 0.15f);
const pf::Float3 kFacingXMargins(0.15f, 2.0f, 2.0f);

// Spray rays, shots, the camera and movement read the frame's kept world box; the frames never move,
// so the trimmed box stays.
void NarrowFrame(pf::ModelNode& frame, const pf::Float3& margins)
{
    const pf::Box3& box = frame.getWorldBox();
    frame.narrowWorldBox(pf::Box3(box.min + margins, box.max - margins));
    frame.setLightMask(0);
}

// Outside the spray mode nothing would ever add the curtain to the scene, so none is made.
pf::ModelNode* MakeCurtain(const pf::ModelNode& frame, const pf::Float3& rotation, float scale)
{
    if (Cloud::MapData::GetMode() != GAME_MODE_FINE_ART_SPRAY)
        return nullptr;
    pf::ModelNode* curtain = pf::ModelNode::create(curtainModelName);
    if (curtain == nullptr)
    {
        // The mode keeps the frame and its index without a curtain.
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s cannot be loaded; %s has no curtain",
                                 curtainModelName, frame.getFile().c_str());
        return nullptr;
    }
    curtain->setPosition3D(frame.getPosition3D());
    curtain->setRotation3D(rotation);
    curtain->setScale(scale);
    curtain->setCameraMask(kWorldCameraMask, true);
    curtain->setLightMask(0);
    return curtain;
}

void RegisterFrame(pf::ModelNode& frame, pf::ModelNode* curtain, const pf::Float3& direction, bool centre)
{
    if (Cloud::MapData::GetMode() == GAME_MODE_FINE_ART_SPRAY)
        Mode::Mgr::GetSpray()->SetFineArt(&frame, curtain, direction, centre);
}

} // namespace

void Load()
{
    // A frame row without a model makes no curtain: its entry must not keep one of a battle gone.
    for (auto& curtain : curtains)
        curtain = nullptr;
    for (auto& curtain : centerCurtains)
        curtain = nullptr;
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "25");
}

void Reset() {}

void DoExtraProcess(MapObject* object, int index)
{
    if (object == nullptr || object->m_pSpr3d == nullptr || index < 0 || index >= kObjectCount)
        return;
    const std::string name = meshNames[index];
    pf::ModelNode& frame = *object->m_pSpr3d;
    for (int t = 0; t < kCenterFrameCount; ++t)
        if (name == centerFrameNames[t])
        {
            NarrowFrame(frame, kFacingZMargins);
            centerCurtains[t] = MakeCurtain(frame, centerFrameRotations[t], kCenterCurtainScale);
            RegisterFrame(frame, centerCurtains[t], centerFrameDirections[t], true);
            return;
        }
    for (int i = 0; i < kSideFrameCount; ++i)
        if (name == frameNames[i])
        {
            const float yaw = frameRotations[i].y;
            NarrowFrame(frame, yaw == 90.0f || yaw == 270.0f ? kFacingXMargins : kFacingZMargins);
            curtains[i] = MakeCurtain(frame, frameRotations[i], Cloud::MapData::GetMapScale());
            RegisterFrame(frame, curtains[i], frameDirections[i], false);
            return;
        }
}

void RegisterObject(pf::SceneNode& layer)
{
    // The arrays outlive the battle that built them: only the curtains of frames the mode still holds
    // are touched.
    const Mode::Spray& spray = *Mode::Mgr::GetSpray();
    auto add = [&layer, &spray](pf::ModelNode* curtain)
    {
        if (curtain != nullptr && spray.HasCurtain(curtain) && curtain->getParent() == nullptr)
            layer.addChild(curtain);
    };
    for (pf::ModelNode* curtain : centerCurtains)
        add(curtain);
    for (pf::ModelNode* curtain : curtains)
        add(curtain);
}

} // namespace Map26
