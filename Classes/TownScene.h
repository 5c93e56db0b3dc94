// The town screen layer (its scene, players and windows come with the town itself).
#pragma once

#include "CommonScene.h"

#include <string>

namespace pf
{
class TextInput;
}

class UIMediatorTown;

class TownScene : public CommonScene
{
public:
    // The town message box (scene child tag 1004).
    static constexpr int kTagMessageBox = 1004;

    // The registry of the running town; made by init, deleted with the town.
    static UIMediatorTown* mediator;
    // The mark a text input carries while sending its text was requested (its user data).
    static void* const kSendRequestedMark;

    ~TownScene() override;
    // After the screen's own set-up: a new registry for this town in place of any previous one.
    bool init() override;
    eSceneType GetSceneType() const override { return SCENE_TOWN; }

    // Shows the town message box with that text in that mode.
    virtual void SetMessageOn(const std::string& text, int mode, int value1, int value2, bool flag);
    // Sends the input's text as town chat when it carries the sending mark.
    virtual void editBoxReturn(pf::TextInput* input);
};
