// The library's entry object: the platform glue makes one before the frame loop starts and destroys
// it when the process ends; the phone calls its hooks at launch, background and foreground.
#pragma once

#include "pf/Stage.h"

#include <cstdint>

class GameApplication : public pf::AppBase
{
public:
    // The design resolution every screen is laid out for.
    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 540.0f;
    static constexpr const char* kViewTitle = "SarnTormo";

    // Hands the texture-archive key (a build setting) to the texture loader.
    GameApplication();
    // Finalize, then the base.
    ~GameApplication() override;

    // View, design resolution, Initialize, then the title screen (online unless the start-up switch
    // says offline); always true.
    bool onLaunchFinished() override;
    // The start-up switch a host sets before launching: the first title starts offline.
    static void SetStartOffline(bool offline) { s_bStartOffline = offline; }
    static bool IsStartOffline() { return s_bStartOffline; }
    // The frame loop and the audio stop, and start again; coming back also resumes the alive check
    // that the sign-in help page rested.
    void onEnterBackground() override;
    void onEnterForeground() override;
    // 8 bits each of red, green, blue and alpha, 24 depth and 8 stencil.
    void onConfigureSurface() override;

    // Developer settings, data tables, managers; true whatever the steps report.
    bool Initialize();
    // Assets are found through the file service's own search roots; none is added here.
    void InitResourcePath();
    // The managers, then the data tables, then the audio engine.
    void Finalize();

private:
    static bool s_bStartOffline;
};

// The screen size the host activity last reported, in pixels; 0 until it does.
extern "C" std::int32_t ScreenResolutionWidth;
extern "C" std::int32_t ScreenResolutionHeight;

// Native entry points of the host activity (package org.sarntormo.client). The first two
// arguments are the native interface's environment and class, unused here.
extern "C" void Java_org_sarntormo_client_ScreenResolution_setResolution(void* env, void* clazz,
                                                                         std::int32_t width,
                                                                         std::int32_t height);
extern "C" void Java_org_sarntormo_client_SarnTormoActivity_CloseApplicationFromJava(void* env, void* clazz);
