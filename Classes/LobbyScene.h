// The title screen layer: the first receiver of every message (filled in with the title screen).
#pragma once

#include "CommonScene.h"

class FrameworkScene;

class LobbyScene : public CommonScene
{
public:
    // The hosting scene (scene kind 3, this layer as child tag 0), or none when the layer does not
    // initialise. Seeds the C random generator, keeps the offline flag and makes the offline server
    // answer into the new hosting scene.
    static FrameworkScene* createScene(bool offline);
    ~LobbyScene() override;

    eSceneType GetSceneType() const override { return SCENE_LOBBY; }
    // Registers the layer as the title screen, resets the lobby state, reads the stored settings
    // and registers the packet-handling managers.
    bool init() override;

    // Prepares an offline single-player battle and starts it without a loading screen.
    void StartGame_Offline();

    // Set when a loading screen has switched to a town: the mail box store is freed with the title.
    static bool mailMapReleaseFree;

private:
    // The lobby-level fields of the shared state, as a fresh title finds them.
    static void ResetLobbyState();

    FrameworkScene* m_pHost = nullptr;
};
