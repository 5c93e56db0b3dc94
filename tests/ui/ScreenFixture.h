// A running screen for window tests: a test screen layer inside its hosting scene, the screen's
// touches and back key wired as the game's screens wire them.
#pragma once

#include "App/CommonScene.h"
#include "App/FrameworkScene.h"

#include "pf/Input.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The files of the sound effects played so far, in order.
inline std::vector<std::string> EffectFiles()
{
    std::vector<std::string> out;
    for (const auto& e : pf::AudioRecorder::Get().Effects())
        out.push_back(e.file);
    return out;
}

// A minimal concrete screen that records what reaches it: updates, back key results and network
// events go into public lists, and public fields set what its overrides return.
class TestScreen : public CommonScene
{
public:
    TestScreen()
    {
        setTouchEnabled(true);
        setKeyboardEnabled(true);
    }

    eSceneType GetSceneType() const override { return kind; }
    // With initResult false the base init is not run at all, which stands for a screen that fails
    // to start.
    bool init() override { return initResult && CommonScene::init(); }
    void update(float dt) override
    {
        // The frame number is stored with the entry, so a test can tell whether a connect came
        // before or after an update of the same frame. The base's per-frame work has to be called
        // from here.
        ++updates;
        order.push_back("update@" + std::to_string(pf::Stage::Get().getFrameCount()));
        CommonSceneUpdate(dt);
    }
    void onTouchesBegan(const std::vector<pf::Touch*>& touches) override
    {
        if (checkTouchPopupOutSide(touches))
            onTouchPopupOutSide();
    }
    void onKeyReleased(pf::KeyId key) override
    {
        if (key == pf::KeyId::Back)
            backResults.push_back(processBackKeyRelease());
    }
    bool OnReceive(int tag, const char* data, int length) override
    {
        // The text is built from pointer and length, so the data need not end in a zero.
        received.push_back(std::to_string(tag) + ":" + std::string(data, static_cast<std::size_t>(length)));
        return receiveResult;
    }
    void OnConnect(int tag, bool success) override
    {
        received.push_back("connect " + std::to_string(tag) + (success ? " ok" : " failed"));
        order.push_back("connect@" + std::to_string(pf::Stage::Get().getFrameCount()));
    }
    void OnDisconnect(int tag) override { received.push_back("disconnect " + std::to_string(tag)); }
    // Overriding one OnError hides other overloads of that name in the base; the using declaration
    // below makes them callable again.
    void OnError(int tag, int code, const char* text) override
    {
        received.push_back("error " + std::to_string(tag) + " " + std::to_string(code) + " " + text);
    }
    using CommonScene::OnError;

    eSceneType kind = SCENE_TOWN;
    bool initResult = true;
    bool receiveResult = true;
    int updates = 0;
    std::vector<bool> backResults;
    std::vector<std::string> received;
    // Updates and connects with the frame they came in.
    std::vector<std::string> order;
};

class ScreenFixture : public ::testing::Test
{
protected:
    // The rig is a member and so already exists when this body runs the hosting scene on the stage
    // and advances a frame.
    ScreenFixture()
    {
        screen = pf::Create<TestScreen>();
        screen->setTag(0);
        host = FrameworkScene::createScene(screen, SCENE_TYPE_TOWN);
        pf::Stage::Get().runWithScene(host);
        rig.Advance();
    }

    pf::test::Rig rig;
    TestScreen* screen = nullptr;
    FrameworkScene* host = nullptr;
};
