#include "Map/Map14.h"

#include "System/MapLoadSystem.h"

#include "App/GameSoundMgr.h"
#include "Common/MyClientData.h"

#include "pf/Sound.h"

namespace Map14
{

namespace
{
// The least of the town: one ground to stand on, until the town's tiles and props are built.
const char* const kNames[] = {"map14_ground.c3b"};
const float kAngles[] = {0.0f};
const pf::Float3 kPositions[] = {{0.0f, 0.0f, 0.0f}};
const bool kSkipOpacity[] = {true};
const bool kIsBase[] = {true};
const bool kSkipCollision[] = {false};
const bool kCamCollision[] = {false};
constexpr const char* kTownMusic = "BGM_Park01.ogg";
} // namespace

void Load()
{
    MapLoadSystem::CreateMapObjects(18, 1, kNames, kAngles, kPositions, kSkipOpacity, kIsBase, kSkipCollision,
                                    kCamCollision, nullptr);
    MapLoadSystem::InitSkyBox(18, "14");
}

void CheckAndThenPlayBGMTownTheme(const UserInfor&) {}

void UpdateBGM(float) {}

void TurnOnBGM()
{
    // One zone until the town map brings its themes: the music the town starts with.
    const MyClientData* data = Common::GetMyClientData();
    if (data != nullptr && data->bMusicOff)
        return;
    GameSoundMgr::s_inst.PlayBGM(kTownMusic, true);
    pf::AudioRecorder::Get().SetMusicVolume(0.5f);
}

} // namespace Map14
