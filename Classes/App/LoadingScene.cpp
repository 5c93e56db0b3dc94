/*
 * Builds the next screen off stage, keeps it alive with a reference of its own and puts it on
 * stage once the picture has stood long enough. The kind fixed at construction decides what update
 * does on each frame. The town and battle paths run in a set order: BuildOrWait, SwitchToTarget,
 * moving and starting the UI, ReplayQueuedPackets, ProcessLoadingEnd. Messages that arrive before
 * the switch are queued, so they are handled only when the target is on stage and has its UI.
 */
#include "App/LoadingScene.h"

#include "Ads/AdManager.h"
#include "App/FrameworkScene.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/PurchaseData.h"
#include "Events/MailBoxSystem.h"
#include "Map/UtilMap.h"
#include "Network/SystemPacketSend.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UtilFunction/UtilImage.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{
int LoadingKindOf(eSceneType target)
{
    switch (target)
    {
    case SCENE_LOBBY:
        return LoadingScene::LOADING_TITLE_TO_TITLE;
    case SCENE_GAME:
        return LoadingScene::LOADING_TITLE_TO_GAME;
    case SCENE_TOWN:
        return LoadingScene::LOADING_TITLE_TO_TOWN;
    case SCENE_CUSTOM_TOWN:
        return LoadingScene::LOADING_TITLE_TO_CUSTOM_TOWN;
    default:
        // init refuses this kind, so a target outside the four above does not start a loading.
        return LoadingScene::LOADING_NONE;
    }
}

// The town's loading picture.
constexpr unsigned char kTownMapType = 18;
constexpr unsigned char kTownMode = 13;
constexpr unsigned char kCaptionInSarnColourMapType = 14;
constexpr float kCaptionFontSize = 50.0f;
constexpr float kCaptionRise = 190.0f;

Korvanta::AdManager* AdManager()
{
    return Cloud::PurchaseData::GetAdManager();
}
} // namespace

FrameworkScene* LoadingScene::createScene(CommonScene* previous, eSceneType target)
{
    if (previous == nullptr)
        return nullptr;
    auto* layer = pf::Create<LoadingScene>(previous, target);
    layer->setTag(0);
    return FrameworkScene::createScene(layer, SCENE_TYPE_LOBBY);
}

LoadingScene::LoadingScene(CommonScene* previous, eSceneType target)
{
    // Only a title screen is kept as the source. From any other screen the pointer stays null, and
    // then init draws no picture and the town and battle updates return at once.
    if (previous != nullptr && previous->GetSceneType() == SCENE_LOBBY)
        m_pLobbyScene = previous;
    m_eLoadingKind = LoadingKindOf(target);
    // A loading from title to title holds no messages back: OnReceive answers false for it.
    m_bQueuePacket = m_eLoadingKind == LOADING_TITLE_TO_GAME || m_eLoadingKind == LOADING_TITLE_TO_TOWN ||
                     m_eLoadingKind == LOADING_TITLE_TO_CUSTOM_TOWN;
}

LoadingScene::~LoadingScene()
{
    // A target that was built but never shown goes with the loading screen.
    if (m_pTargetHost != nullptr)
        m_pTargetHost->release();
    // Another loading may have registered itself by now, and its entry must stay.
    if (Cloud::MapData::GetLoadingScene() == this)
        Cloud::MapData::SetLoadingScene(nullptr);
}

bool LoadingScene::init()
{
    if (m_eLoadingKind == LOADING_NONE || !CommonScene::init())
        return false;
    if (m_pLobbyScene != nullptr)
    {
        if (m_eLoadingKind == LOADING_TITLE_TO_GAME)
            CreateLoadingSprite(Cloud::MapData::GetMapType(), Cloud::MapData::GetMode());
        else if (m_eLoadingKind == LOADING_TITLE_TO_TOWN || m_eLoadingKind == LOADING_TITLE_TO_CUSTOM_TOWN)
            CreateLoadingSprite(kTownMapType, kTownMode);
    }
    return true;
}

void LoadingScene::onEnter()
{
    pf::LayerNode::onEnter();
}

void LoadingScene::CreateLoadingSprite(unsigned char mapType, unsigned char mode)
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::LayerNode* holder = pf::Create<pf::LayerNode>();
    holder->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    addChild(holder);

    pf::ImageNode* picture = UtilMap::CreateLoadingImage(mode, mapType);
    if (picture == nullptr)
        return;
    UtilImage::RescaleImageFromAspectRatio(picture);
    holder->addChild(picture);

    const pf::Extent2 size = picture->getContentSize();
    // The caption is a child of the picture, so this is in the picture's own coordinates: for a
    // picture of 960 by 540 it is 480 across and 270 + 190 = 460 up.
    const pf::Float2 at{size.width / 2.0f, size.height / 2.0f + kCaptionRise};
    if (pf::Label* caption = UtilMap::CreateModeTextLabel(mode, kCaptionFontSize, at))
    {
        if (mapType == kCaptionInSarnColourMapType)
            caption->setTextColor(pf::Rgba8(pf::Color3B::SARN));
        picture->addChild(caption);
    }
}

bool LoadingScene::OnReceive(int tag, const char* data, int length)
{
    if (!m_bQueuePacket)
        return false;
    QueuedPacket packet;
    packet.iTag = tag;
    // The bytes are copied because the queue outlives this call. A message without data is still
    // queued, as its tag alone can matter.
    if (data != nullptr && length > 0)
        packet.vecData.assign(data, data + length);
    m_QueuedPackets.push_back(std::move(packet));
    return true;
}

void LoadingScene::OnConnect(int /*tag*/, bool /*success*/)
{
    m_bDisconnected = false;
}

void LoadingScene::OnDisconnect(int tag)
{
    m_bDisconnected = true;
    // A battle that is built but not yet switched to is missing from the store, so it hears of the
    // loss from here. GameScene::OnDisconnect sees that it is neither running nor registered and
    // leaves the stage alone.
    if (m_pGameScene != nullptr && Cloud::MapData::GetGameScene() == nullptr)
        m_pGameScene->OnDisconnect(tag);
    if (m_eLoadingKind == LOADING_TITLE_TO_TOWN && m_pTownScene != nullptr &&
        Cloud::MapData::GetTownScene() == nullptr)
        m_pTownScene->OnDisconnect(tag);
}

void LoadingScene::update(float dt)
{
    // While the connection is down neither the clock nor the build moves on, so this time does not
    // count towards the minimum.
    if (m_bDisconnected)
        return;
    m_fLoadingElapsed += dt;
    switch (m_eLoadingKind)
    {
    case LOADING_TITLE_TO_TITLE:
        UpdateTitleToTitle();
        break;
    case LOADING_TITLE_TO_GAME:
        UpdateTitleToGame();
        break;
    case LOADING_TITLE_TO_TOWN:
        UpdateTitleToTown(false);
        break;
    case LOADING_TITLE_TO_CUSTOM_TOWN:
        UpdateTitleToTown(true);
        break;
    default:
        break;
    }
}

// Needs no minimum time and no reference: the first update builds a fresh title that starts
// online, pushes it and ends the loading.
void LoadingScene::UpdateTitleToTitle()
{
    pf::Stage& stage = pf::Stage::Get();
    stage.emptyStack();
    if (FrameworkScene* title = LobbyScene::createScene(false))
        stage.pushScene(title);
    ProcessLoadingEnd();
}

template <class Layer>
bool LoadingScene::BuildOrWait(Layer*& layer, const std::function<FrameworkScene*()>& create)
{
    if (!m_bTargetBuilt)
    {
        // Set before create runs, so the build is tried once and not again on each frame.
        m_bTargetBuilt = true;
        m_pTargetHost = create();
        if (m_pTargetHost != nullptr)
        {
            // The target has no place on the stage yet, so this reference carries it over the
            // frames until SwitchToTarget or the destructor gives it up.
            m_pTargetHost->retain();
            layer = dynamic_cast<Layer*>(m_pTargetHost->getChildByTag(0));
        }
        return false;
    }
    // The time must be greater than the minimum, not equal to it. With updates of 0.5 seconds the
    // first builds, the second stands at exactly 1.0 and still waits, and the third switches at
    // 1.5.
    return layer != nullptr && m_fLoadingElapsed > kMinimumSeconds;
}

void LoadingScene::SwitchToTarget()
{
    pf::Stage::Get().replaceScene(m_pTargetHost);
    // Given up only after the stage has been handed the scene; the other way round the scene could
    // be freed before it is shown. Clearing the pointer keeps the destructor from releasing it
    // twice.
    m_pTargetHost->release();
    m_pTargetHost = nullptr;
    Cloud::GameData::SetIsTutorial(false);
    Cloud::MapData::SetLoadingScene(nullptr);
}

void LoadingScene::UpdateTitleToGame()
{
    if (m_pLobbyScene == nullptr)
        return;
    if (!BuildOrWait(m_pGameScene, [] { return GameScene::createScene(); }))
        return;

    SwitchToTarget();
    Cloud::MapData::SetTownScene(nullptr);
    // The title screen hands match messages to the battle it finds in the store, so the battle is
    // registered before the queue is replayed.
    Cloud::MapData::SetGameScene(m_pGameScene);
    CommonScene::moveCommonUIAll(m_pLobbyScene, m_pGameScene);
    m_pGameScene->UIInit();
    ReplayQueuedPackets();
    if (Korvanta::AdManager* ads = AdManager())
        ads->CheckNeedToReloadAd();
    ProcessLoadingEnd();
}

void LoadingScene::UpdateTitleToTown(bool custom)
{
    if (m_pLobbyScene == nullptr)
        return;
    // A reference to the member itself, so that the layer found by BuildOrWait on the first frame
    // is still there on the later ones.
    TownScene*& town = custom ? m_pCustomTownScene : m_pTownScene;
    const bool due = BuildOrWait(town,
                                 [custom]
                                 {
                                     if (custom)
                                         Cloud::MapData::SetTownScene(nullptr);
                                     return TownScene::createScene();
                                 });
    if (!due)
        return;

    SwitchToTarget();
    Cloud::MapData::SetGameScene(nullptr);
    SystemPacketSend::RequestLoginFriendInfo();
    SystemPacketSend::MAILBOX::RequestLoginGetMessageInfo(MailBoxSystem::GetLastMailNo());
    MailBoxSystem::SetTownExist(true);
    LobbyScene::mailMapReleaseFree = true;
    CommonScene::moveCommonUIAll(m_pLobbyScene, town);
    town->UIInit();
    // An ordinary town starts its sound before the queued messages are replayed, a custom town
    // only after them.
    if (!custom)
        TownScene::SoundInit();
    UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::TownEntered, {});
    town->SetPartyInfo();
    ReplayQueuedPackets();
    if (custom)
        TownScene::SoundInit();
    Korvanta::AdManager* ads = AdManager();
    // SoundInit has already run, so music is stopped again here while an ad is playing.
    if (!custom && ads != nullptr && ads->IsPlayingAd())
        GameSoundMgr::s_inst.StopBGM();
    if (ads != nullptr)
        ads->CheckNeedToReloadAd();
    ProcessLoadingEnd();
}

void LoadingScene::ReplayQueuedPackets()
{
    // Taken out first: a replayed message may start another loading, which queues on its own.
    std::list<QueuedPacket> packets;
    packets.swap(m_QueuedPackets);
    // Turned off before the loop, so that a message coming back to this screen during the replay
    // is refused instead of queued. Both callers have made sure that m_pLobbyScene is set.
    m_bQueuePacket = false;
    for (const QueuedPacket& packet : packets)
        m_pLobbyScene->OnReceive(packet.iTag, packet.vecData.data(), static_cast<int>(packet.vecData.size()));
}

void LoadingScene::ProcessLoadingEnd()
{
    // A loading started by a replayed message stays registered.
    if (m_pLobbyScene != nullptr && Cloud::MapData::GetLoadingScene() == this)
        Cloud::MapData::SetLoadingScene(nullptr);
    // Leaves the screen idle: with no kind left and the update unscheduled, a late frame does
    // nothing, and the borrowed scene pointers are dropped because those scenes may go before this
    // one does.
    m_eLoadingKind = LOADING_NONE;
    m_pLobbyScene = nullptr;
    m_pGameScene = nullptr;
    m_pTownScene = nullptr;
    m_pCustomTownScene = nullptr;
    m_bQueuePacket = false;
    m_QueuedPackets.clear();
    unscheduleUpdate();
}
