#include "Map/Map26.h"

#include "Cloud/MapData.h"
#include "Map/ArenaSampleData.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "UtilFunction/GameTypes.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Map26
{

pf::ModelNode* curtains[kSideFrameCount] = {};
pf::ModelNode* centerCurtains[kCenterFrameCount] = {};

namespace
{

constexpr const char* kSection = "Map26";
constexpr const char* kCurtainModel = "curtain01.c3b";
// The centre curtains are a little larger than the map's scale.
constexpr float kCenterCurtainScale = 0.384f;
constexpr std::uint16_t kWorldCameraMask = 2;
constexpr float kPi = 3.14159265358979f;

struct Frame
{
    std::string model;
    pf::Float3 position; // table coordinates, as the map's object rows
    pf::Float3 normal;   // world axes
};

// The frames of the last build, by side index and by centre index.
std::vector<Frame> s_sideFrames;
std::vector<Frame> s_centerFrames;

const rapidjson::Value* Member(const rapidjson::Value& entry, const char* key)
{
    if (!entry.IsObject())
        return nullptr;
    auto it = entry.FindMember(key);
    return it == entry.MemberEnd() ? nullptr : &it->value;
}

// The book's list of frames; a bad entry ends it there, entries past the museum's count are dropped.
std::vector<Frame> ReadFrames(const char* key, std::size_t count)
{
    std::vector<Frame> frames;
    const rapidjson::Value* list = ArenaSampleData::Find(kSection, key);
    if (list == nullptr || !list->IsArray())
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, ArenaSampleData::kLogTag, "%s: %s.%s missing",
                                 ArenaSampleData::kFile, kSection, key);
        return frames;
    }
    for (const auto& entry : list->GetArray())
    {
        Frame frame;
        const rapidjson::Value* model = Member(entry, "model");
        if (model == nullptr || !model->IsString() ||
            !ArenaSampleData::ReadFloat3(Member(entry, "position"), frame.position) ||
            !ArenaSampleData::ReadFloat3(Member(entry, "normal"), frame.normal))
        {
            pf::SysLog::Get().Printf(
                pf::LogPriority::Warn, ArenaSampleData::kLogTag,
                "%s: a %s.%s entry is not {model, position, normal}; the list ends there",
                ArenaSampleData::kFile, kSection, key);
            break;
        }
        if (frames.size() == count)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, ArenaSampleData::kLogTag,
                                     "%s: %s.%s holds more than %zu frames; the rest are dropped",
                                     ArenaSampleData::kFile, kSection, key, count);
            break;
        }
        frame.model = model->GetString();
        frames.push_back(frame);
    }
    return frames;
}

// The frame's turn about the vertical axis, degrees, from its facing (0 faces +z, 90 faces +x).
float YawOf(const pf::Float3& normal)
{
    const float degrees = std::atan2(normal.x, normal.z) * 180.0f / kPi;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

pf::ModelNode* MakeCurtain(const pf::ModelNode& frame, const pf::Float3& normal, float scale)
{
    pf::ModelNode* curtain = pf::ModelNode::create(kCurtainModel);
    if (curtain == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, ArenaSampleData::kLogTag, "%s cannot be loaded",
                                 kCurtainModel);
        return nullptr;
    }
    curtain->setPosition3D(frame.getPosition3D());
    curtain->setRotation3D(pf::Float3(0.0f, YawOf(normal), 0.0f));
    curtain->setScale(scale);
    curtain->setCameraMask(kWorldCameraMask, true);
    curtain->setLightMask(0);
    return curtain;
}

// The row's frame name, or empty.
std::string NameAt(int index)
{
    const std::size_t sides = s_sideFrames.size();
    if (index < 0)
        return std::string();
    const auto row = static_cast<std::size_t>(index);
    if (row < sides)
        return s_sideFrames[row].model;
    if (row - sides < s_centerFrames.size())
        return s_centerFrames[row - sides].model;
    return std::string();
}

} // namespace

void Load()
{
    for (auto& curtain : curtains)
        curtain = nullptr;
    for (auto& curtain : centerCurtains)
        curtain = nullptr;
    s_sideFrames = ReadFrames("sideFrames", kSideFrameCount);
    s_centerFrames = ReadFrames("centerFrames", kCenterFrameCount);

    // One object row per frame: the side frames, then the centre frames.
    std::vector<const char*> names;
    std::vector<pf::Float3> positions;
    for (const auto* list : {&s_sideFrames, &s_centerFrames})
        for (const Frame& frame : *list)
        {
            names.push_back(frame.model.c_str());
            positions.push_back(frame.position);
        }
    const int count = static_cast<int>(names.size());
    if (count > 0)
    {
        const std::vector<float> angles(names.size(), 0.0f);
        const std::unique_ptr<bool[]> no(new bool[names.size()]());
        const std::unique_ptr<bool[]> yes(new bool[names.size()]);
        for (std::size_t i = 0; i < names.size(); ++i)
            yes[i] = true;
        MapLoadSystem::CreateMapObjects(kSlot, count, names.data(), angles.data(), positions.data(), no.get(),
                                        no.get(), no.get(), yes.get(), DoExtraProcess);
    }
    MapLoadSystem::InitSkyBox(kSlot, "25");
}

void Reset() {}

void DoExtraProcess(MapObject* object, int index)
{
    if (object == nullptr || object->m_pSpr3d == nullptr)
        return;
    const std::string name = NameAt(index);
    // Outside the spray mode the curtains would never join the scene.
    if (name.empty() || Cloud::MapData::GetMode() != GAME_MODE_FINE_ART_SPRAY)
        return;
    pf::ModelNode& model = *object->m_pSpr3d;
    for (std::size_t c = 0; c < s_centerFrames.size(); ++c)
        if (s_centerFrames[c].model == name)
        {
            centerCurtains[c] = MakeCurtain(model, s_centerFrames[c].normal, kCenterCurtainScale);
            Mode::Mgr::GetSpray()->SetFineArt(&model, centerCurtains[c], s_centerFrames[c].normal, true);
            return;
        }
    for (std::size_t s = 0; s < s_sideFrames.size(); ++s)
        if (s_sideFrames[s].model == name)
        {
            curtains[s] = MakeCurtain(model, s_sideFrames[s].normal, Cloud::MapData::GetMapScale());
            Mode::Mgr::GetSpray()->SetFineArt(&model, curtains[s], s_sideFrames[s].normal, false);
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
        if (spray.HasCurtain(curtain) && curtain->getParent() == nullptr)
            layer.addChild(curtain);
    };
    for (pf::ModelNode* curtain : centerCurtains)
        add(curtain);
    for (pf::ModelNode* curtain : curtains)
        add(curtain);
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map26
