/*
 * Hosts one screen layer as a child of an engine scene and drives it frame by frame. createScene
 * builds the pair, and the layer's init must succeed before updates are scheduled. Connection
 * events and received data are passed on to the layer, while one observer shared by all hosting
 * scenes sees received data first.
 */
#include "App/FrameworkScene.h"

#include "App/CommonScene.h"
#include "Network/SystemPacketReceive.h"

FrameworkScene::FrameworkScene(CommonScene* layer, SceneType kind) : m_pLayer(layer)
{
    setSceneKind(kind);
    if (layer != nullptr)
        addChild(layer);
}

FrameworkScene::~FrameworkScene() = default;

FrameworkScene* FrameworkScene::createScene(CommonScene* layer, SceneType kind)
{
    auto* scene = new FrameworkScene(layer, kind);
    if (!scene->init())
    {
        // Drops the only reference, as the scene has not reached the release pool yet.
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool FrameworkScene::init()
{
    if (m_pLayer == nullptr || !m_pLayer->init())
        return false;
    scheduleUpdate();
    return true;
}

void FrameworkScene::update(float dt)
{
    pf::ScreenRoot::update(dt);
    // Runs before the layer so that the layer's update sees this frame's network results.
    SystemPacketReceive::UpdateSocketManager(dt);
    // A paused screen (the range's leave question) stands still; the network still runs.
    if (m_pLayer != nullptr && !m_pLayer->isPaused())
        m_pLayer->update(dt);
}

void FrameworkScene::OnConnect(int tag, bool success) const
{
    if (m_pLayer != nullptr)
        m_pLayer->OnConnect(tag, success);
}

void FrameworkScene::OnDisconnect(int tag) const
{
    if (m_pLayer != nullptr)
        m_pLayer->OnDisconnect(tag);
}

void FrameworkScene::OnError(int tag, int code, const char* text) const
{
    if (m_pLayer != nullptr)
        m_pLayer->OnError(tag, code, text);
}

FrameworkScene::ReceiveObserver& FrameworkScene::Observer()
{
    static ReceiveObserver observer;
    return observer;
}

void FrameworkScene::SetReceiveObserver(ReceiveObserver observer)
{
    Observer() = std::move(observer);
}

bool FrameworkScene::OnReceive(int tag, const char* data, int length) const
{
    if (const ReceiveObserver& observer = Observer())
        observer(tag, data, length);
    // False without a layer, though the observer has still seen the message.
    return m_pLayer != nullptr && m_pLayer->OnReceive(tag, data, length);
}
