// The engine scene that hosts one screen layer: it runs the network pump between its own update and
// the layer's, and hands the connection callbacks to the layer.
#pragma once

#include "pf/Scene.h"

#include <functional>
#include <string>

class CommonScene;

// The kind of the hosting scene, kept in the engine scene's scene-kind field.
enum SceneType
{
    SCENE_TYPE_NONE = 0,
    SCENE_TYPE_LOBBY = 3, // the title and loading screens
    SCENE_TYPE_TOWN = 4,  // town and custom town
    SCENE_TYPE_GAME = 5,  // battle
};

class FrameworkScene : public pf::ScreenRoot
{
public:
    // The hosting scene of layer (held by the release pool), or none when initialisation fails;
    // the layer then goes with the scene.
    static FrameworkScene* createScene(CommonScene* layer, SceneType kind);

    FrameworkScene(CommonScene* layer, SceneType kind);
    ~FrameworkScene() override;

    // Frame order: the scene's own update, the network pump, the layer's update.
    void update(float dt) override;
    virtual bool init();

    // The connection manager's callbacks and the offline server's receive function land here.
    void OnConnect(int tag, bool success) const;
    void OnDisconnect(int tag) const;
    void OnError(int tag, int code, const char* text) const;
    void OnError(int tag, int code, const std::string& text) const { OnError(tag, code, text.c_str()); }
    bool OnReceive(int tag, const char* data, int length) const;

    // Sees every message as it reaches a hosting scene, before any reader takes it (a message held
    // by the loading screen is seen once, on arrival). One at a time; empty removes it.
    using ReceiveObserver = std::function<void(int tag, const char* data, int length)>;
    static void SetReceiveObserver(ReceiveObserver observer);

    CommonScene* GetLayer() const { return m_pLayer; }
    SceneType GetSceneType() const { return static_cast<SceneType>(getSceneKind()); }

private:
    static ReceiveObserver& Observer();

    CommonScene* m_pLayer = nullptr;
};
