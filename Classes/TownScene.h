// The town screen layer: what the loading screen, the ping check and the title receiver need of it.
#pragma once

#include "CommonScene.h"

class FrameworkScene;
class UIMediatorTown;

class TownScene : public CommonScene
{
public:
    // The town's window tag of the league region window.
    static constexpr int kTagLeagueRegionUI = 39;

    // The hosting scene (scene kind 4, this layer as child tag 0), or none.
    static FrameworkScene* createScene();
    ~TownScene() override;

    eSceneType GetSceneType() const override { return SCENE_TOWN; }
    // Records the layer as the town screen.
    bool init() override;
    // The ping check every frame; nothing while a battle screen exists.
    void update(float dt) override;

    void UIInit();
    // Stops every sound, starts the town music unless it is off and readies the button sound.
    static void SoundInit();
    void SetPartyInfo();

    void OnError(std::uint64_t code, int opcode) override;
    using CommonScene::OnError;
    void OnDisconnect(int tag) override;

    // The town dispatcher, with the cursor after the opcode.
    bool PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode, int position);

    // The town's window registry.
    static UIMediatorTown* mediator;
};
