#include "Town/TownScene.h"

#include "App/FrameworkScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Common/MyClientData.h"
#include "Events/MailBoxSystem.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Network/SystemPacketSend.h"
#include "Network/SystemPingCheck.h"
#include "System/MapObjects.h"
#include "System/Recoil.h"
#include "System/TownCamera.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Sound.h"

UIMediatorTown* TownScene::mediator = nullptr;

namespace
{
char s_sendRequested = 0;

bool IsLeagueRegionUIDisplayed()
{
    return TownScene::mediator && TownScene::mediator->IsDisplayed(UITag::Town::LeagueMatchRegionSelect);
}
} // namespace

void* const TownScene::kSendRequestedMark = &s_sendRequested;

FrameworkScene* TownScene::createScene()
{
    auto* layer = pf::Create<TownScene>();
    layer->setTag(0);
    return FrameworkScene::createScene(layer, SCENE_TYPE_TOWN);
}

TownScene::~TownScene()
{
    // Only the registry of this town: a newer town's objects stay.
    if (CEntityObjectMgr::m_pThis != nullptr && CEntityObjectMgr::m_pThis->GetTownScene() == this)
        CEntityObjectMgr::m_pThis->Release();
    if (Cloud::MapData::GetTownScene() == this)
    {
        Cloud::MapData::SetTownScene(nullptr);
        MailBoxSystem::SetTownExist(false);
    }
    // Only the registry of this town; a newer town's registry stays.
    if (mediator && mediator->GetScene() == this)
    {
        delete mediator;
        mediator = nullptr;
    }
}

bool TownScene::init()
{
    if (!CommonScene::init())
        return false;
    Cloud::MapData::SetTownScene(this);
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->SetTownScene(this);
    auto* next = new UIMediatorTown(this);
    delete mediator;
    mediator = next;
    return true;
}

void TownScene::update(float dt)
{
    if (CEntityObjectMgr::m_pThis != nullptr && CEntityObjectMgr::m_pThis->GetTownScene() == this)
        CEntityObjectMgr::m_pThis->OnUpdate(dt);
    if (mediator && mediator->GetScene() == this)
    {
        m_fSecondTimer += dt;
        m_fBoosterTimer += dt;
        if (m_fSecondTimer >= 1.0f)
        {
            m_fSecondTimer = 0.0f;
            UIEvent::Notify(this, mediator, TownHUDEvent::SecondTick, {});
        }
        if (m_fBoosterTimer >= 10.0f)
        {
            m_fBoosterTimer = 0.0f;
            UIEvent::Notify(this, mediator, TownHUDEvent::BoostersChanged, {});
        }
    }
    if (Cloud::MapData::GetGameScene() != nullptr)
        return;
    // The town clock runs at twice the frame time; the town's intervals are measured on it.
    Cloud::GameData::SetTownTime(Cloud::GameData::GetTownTime() + dt);
    SystemPingCheck::Update();
    Cloud::GameData::SetTownTime(Cloud::GameData::GetTownTime() + dt);

    const bool recoilMoved = Recoil::Update(dt);
    const bool cameraMoved = TownCamera::Update(dt);
    if ((recoilMoved || cameraMoved) && Cloud::MapData::GetGameScene() == nullptr)
        TownCamera::SetCameraPos(*this, true);
    MapObjects::Update(*this);
}

void TownScene::UIInit()
{
    UIEvent::Notify(this, mediator, TownUIEvent::InitOptions, {});
}

void TownScene::SoundInit()
{
    GameSoundMgr::s_inst.StopAll();
    const MyClientData* data = Common::GetMyClientData();
    const bool musicOff = data != nullptr && data->bMusicOff;
    const bool effectOff = data != nullptr && data->bEffectOff;
    if (!musicOff && !pf::AudioRecorder::Get().MusicPlaying())
        GameSoundMgr::s_inst.PlayBGM("BGM_Park01.ogg", true);
    if (!effectOff)
        pf::AudioRecorder::Get().PreloadEffect("button.ogg");
}

// The party panel belongs to the town HUD, which is not built yet.
void TownScene::SetPartyInfo() {}

void TownScene::PartyOff()
{
    if (pf::SceneNode* banner = getChildByTag(kTagPartyBanner))
        banner->setVisible(false);
}

void TownScene::OnError(std::uint64_t code, int opcode)
{
    CommonScene::OnError(code, opcode);
    if (code == 131)
        OnDisconnect(Cloud::NetData::GetSelectedNetTag());
}

void TownScene::OnDisconnect(int tag)
{
    CommonScene::OnDisconnect(tag);
}

bool TownScene::PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode,
                                     int position)
{
    switch (opcode)
    {
    case 12: // the latency answer
        // While the region window is open the answer belongs to one of its probes.
        if (IsLeagueRegionUIDisplayed())
        {
            mediator->Notify(LeagueMatchEvent::RegionPingAnswered,
                             pf::Variant(static_cast<std::int32_t>(tag)));
            break;
        }
        SystemPingCheck::Receive();
        UIEvent::Notify(this, mediator, TownHUDEvent::PingMeasured,
                        {pf::Variant(SystemPingCheck::GetPing())});
        break;
    case 130:
        RecvLeagueRegionList(data, length, position);
        break;
    case 131:
        RecvLeagueSeasonInfo(data, length, position);
        break;
    case 132:
        RecvLeagueWaitingStart();
        break;
    case 133:
        RecvLeagueWaitingFailed(data, length, position);
        break;
    case 134:
        RecvLeagueServerAddress(data, length, position);
        break;
    case 135:
        RecvLeagueServerLoginResult(data, length, position);
        break;
    case 144:
        RecvLeagueWaitingCount(data, length, position);
        break;
    default:
        break;
    }
    return true;
}

void TownScene::SetMessageOn(const std::string&, int, int, int, bool) {}

void TownScene::editBoxReturn(pf::TextInput* input)
{
    if (!input || input->getUserData() != kSendRequestedMark)
        return;
    // The speech balloon comes with the local character.
    SystemPacketSend::Chatting(0, std::string(input->getText()));
    input->setText(std::string());
    input->setUserData(nullptr);
}

void TownScene::ProcessRejectToTeamInvite()
{
    if (pf::SceneNode* panel = getChildByTag(kTagPartyInvite))
        panel->setVisible(false);
    if (mediator != nullptr)
        UIEvent::Notify(this, mediator, static_cast<TownHUDEvent>(6), {});
    Cloud::GameData::SetPartyInviteUserSequence(0);
}
