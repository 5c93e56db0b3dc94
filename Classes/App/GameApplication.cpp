#include "App/GameApplication.h"

#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Guide/TutorialMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Sound.h"

#include <array>

extern "C"
{
    std::int32_t ScreenResolutionWidth = 0;
    std::int32_t ScreenResolutionHeight = 0;
}

bool GameApplication::s_bStartOffline = false;

GameApplication::GameApplication()
{
    // Before any texture is loaded.
    pf::AppBase::SetArchiveKey({BuildSettings::kTextureKey[0], BuildSettings::kTextureKey[1],
                                BuildSettings::kTextureKey[2], BuildSettings::kTextureKey[3]});
}

GameApplication::~GameApplication()
{
    Finalize();
}

void GameApplication::onConfigureSurface()
{
    pf::Stage::Get().setSurfaceConfig(pf::SurfaceConfig{8, 8, 8, 8, 24, 8});
}

bool GameApplication::onLaunchFinished()
{
    pf::GameServiceKit::Get().Initialize();

    pf::Stage& stage = pf::Stage::Get();
    if (!stage.hasView())
        stage.createView(kViewTitle, stage.getFrameSize());
    stage.setProjection2D(true);
    stage.setDisplayStats(false);

    const pf::Extent2 design(kDesignWidth, kDesignHeight);
    stage.setDesignResolutionSize(design, pf::Stage::PolicyFor(stage.getFrameSize(), design));
    pf::DeviceInfo::Get().SetKeepScreenOn(true);

    const bool ok = Initialize();
    if (ok)
    {
        if (FrameworkScene* title = LobbyScene::createScene(s_bStartOffline))
            stage.runWithScene(title);
    }
    return ok;
}

void GameApplication::onEnterBackground()
{
    pf::Stage::Get().stopAnimation();
    pf::AudioRecorder::Get().PauseMusic();
    pf::AudioRecorder::Get().PauseAllEffects();
}

void GameApplication::onEnterForeground()
{
    pf::Stage::Get().startAnimation();
    pf::AudioRecorder::Get().ResumeMusic();
    pf::AudioRecorder::Get().ResumeAllEffects();
    // Back from the sign-in help page in the browser.
    LobbyScene::ResumeAliveCheckAfterHelpPage();
}

bool GameApplication::Initialize()
{
    InitResourcePath();
    DevConfig::LoadDeveloperConfig();
    ReferenceManager::Initialize();
    Manager::Initialize();
    return true;
}

void GameApplication::InitResourcePath()
{
    pf::Files::Get();
}

void GameApplication::Finalize()
{
    // A battle still standing lets go of its users' nodes while the registry holding them exists.
    if (GameScene* battle = Cloud::MapData::GetGameScene())
        battle->ClearUsers();
    // So does the town, which the server fills with users of its own.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->ClearUsers();
    // The tutorial keeps its markers outside the scene until it is cleared; they go while the
    // engine that made them still stands.
    g_TutorialMgr.Release();
    Manager::Finalize();
    ReferenceManager::Release();
    pf::AudioRecorder::Get().End();
}

extern "C" void Java_org_sarntormo_client_ScreenResolution_setResolution(void*, void*, std::int32_t width,
                                                                         std::int32_t height)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Debug, "ScreenResolution", "ScreenResolution w=%d, h=%d", width,
                             height);
    ScreenResolutionWidth = width;
    ScreenResolutionHeight = height;
}

extern "C" void Java_org_sarntormo_client_SarnTormoActivity_CloseApplicationFromJava(void*, void*)
{
    pf::Stage::Get().end();
}
