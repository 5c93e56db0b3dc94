// The screen between the title screen and the town, the custom town or a battle (or a fresh title
// screen): it builds the target on its first frame, shows the loading picture for more than a
// second, switches, and then hands the title screen every message that came in meanwhile.
#pragma once

#include "App/CommonScene.h"

#include <list>
#include <vector>

class FrameworkScene;
class GameScene;
class TownScene;

class LoadingScene : public CommonScene
{
public:
    enum eLoadingKind
    {
        LOADING_NONE = 0,
        LOADING_TITLE_TO_TITLE = 1,
        LOADING_TITLE_TO_GAME = 2,
        LOADING_TITLE_TO_TOWN = 3,
        LOADING_TITLE_TO_CUSTOM_TOWN = 4,
    };

    struct QueuedPacket
    {
        int iTag = 0;
        std::vector<char> vecData;
    };

    // The switch waits until strictly more than this has passed.
    static constexpr float kMinimumSeconds = 1.0f;

    // The hosting scene (scene kind 3, this layer as child tag 0), or none without a previous screen
    // or for a target that is not a title, town, custom town or battle screen.
    static FrameworkScene* createScene(CommonScene* previous, eSceneType target);

    LoadingScene(CommonScene* previous, eSceneType target);
    ~LoadingScene() override;

    eSceneType GetSceneType() const override { return SCENE_LOADING; }
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void OnConnect(int tag, bool success) override;
    void OnDisconnect(int tag) override;
    // Holds the message until the switch; false when this loading holds none.
    bool OnReceive(int tag, const char* data, int length) override;

    int GetLoadingKind() const { return m_eLoadingKind; }
    float GetLoadingElapsed() const { return m_fLoadingElapsed; }
    bool IsDisconnected() const { return m_bDisconnected; }
    const std::list<QueuedPacket>& GetQueuedPackets() const { return m_QueuedPackets; }

private:
    void CreateLoadingSprite(unsigned char mapType, unsigned char mode);
    void UpdateTitleToTitle();
    void UpdateTitleToGame();
    void UpdateTitleToTown(bool custom);
    // Builds the target on the first frame and finds its layer (false then); afterwards true once
    // the switch is due.
    template <class Layer> bool BuildOrWait(Layer*& layer, const std::function<FrameworkScene*()>& create);
    // Replaces the running scene by the built one, gives up the reference held on it, and ends the
    // tutorial and the registration of the loading screen.
    void SwitchToTarget();
    void ReplayQueuedPackets();
    void ProcessLoadingEnd();

    float m_fLoadingElapsed = 0.0f;
    bool m_bDisconnected = false;
    int m_eLoadingKind = LOADING_NONE;
    CommonScene* m_pLobbyScene = nullptr;
    GameScene* m_pGameScene = nullptr;
    TownScene* m_pTownScene = nullptr;
    TownScene* m_pCustomTownScene = nullptr;
    bool m_bQueuePacket = false;
    std::list<QueuedPacket> m_QueuedPackets;

    // The built target's hosting scene, held until the switch.
    FrameworkScene* m_pTargetHost = nullptr;
    bool m_bTargetBuilt = false;
};
