// The battle screen layer: what the loading screen needs of it.
#pragma once

#include "App/CommonScene.h"

class FrameworkScene;
class UIMediatorGame;

class GameScene : public CommonScene
{
public:
    // The hosting scene (scene kind 5, this layer as child tag 0), or none.
    static FrameworkScene* createScene();
    ~GameScene() override;

    eSceneType GetSceneType() const override { return SCENE_GAME; }
    // After the screen's own set-up: a new window registry for this battle in place of any previous
    // one.
    bool init() override;
    // Creates the battle's windows.
    void UIInit();

    void OnError(std::uint64_t code, int opcode) override;
    using CommonScene::OnError;
    void OnDisconnect(int tag) override;

    // The registry of the running battle; made by init.
    static UIMediatorGame* mediator;

    // The battle dispatcher, with the cursor after the opcode.
    virtual bool PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode,
                                      int position);
    // Leaves the battle once.
    void ReleaseGame();

private:
    bool m_bReleased = false;
};
