/*
 * Builds the title layer inside its hosting scene, prepares the shared state a session starts
 * from, and gives it all back at the end. createScene binds the offline server to the host; init
 * takes over from an earlier title, resets the Cloud stores, loads saved settings, starts the
 * managers and runs the title picture, whose last action calls EndGameLogo. Two titles can
 * overlap, so the globals belong to the one registered in Common, and teardown checks that
 * ownership before it frees anything. The order inside init matters: release the old title, reset,
 * then load.
 */
#include "Title/LobbyScene.h"

#include "Ads/AdManager.h"
#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Cloud/WorldInfor.h"
#include "Common/DevConfig.h"
#include "Common/MyClient.h"
#include "Events/MailBoxSystem.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "Guide/GuideSystem.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Network/SystemPacketSend.h"
#include "Reference/CHashCodeMgr.h"
#include "Reference/UrlBank.h"
#include "Social/Communication.h"
#include "Social/FriendProcess.h"
#include "Social/KVStringFilterImpl.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Lobby/LobbyPopups.h"
#include "UI/Lobby/UIPopupChannelList.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilImage.h"
#include "UtilFunction/UtilManager.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cstdint>
#include <cstdlib>

bool LobbyScene::mailMapReleaseFree = false;

namespace
{
// The hosting scene the offline server answers into, so that its end can unbind it.
const FrameworkScene* g_offlineHost = nullptr;
// Starts of the title are counted up to this.
constexpr int kAccessCountLimit = 2;
constexpr int kTargets = 7;
constexpr unsigned short kBattleRoyalMaxUsers = 100;
constexpr int kTitleImageZ = -1;
const pf::Rgb8 kTitleTintGrey{100, 100, 100};
const pf::Rgb8 kTitleWhite{255, 255, 255};
} // namespace

FrameworkScene* LobbyScene::createScene(bool offline)
{
    // Seeded in whole seconds, so two titles made within the same second get the same random
    // sequence.
    std::srand(static_cast<unsigned>(pf::Clock::Get().WallSeconds()));
    // Stored before the layer exists, so whatever runs during its creation already sees the right
    // mode.
    Cloud::NetData::SetIsOffline(offline);

    auto* layer = new LobbyScene();
    FrameworkScene* scene = FrameworkScene::createScene(layer, SCENE_TYPE_LOBBY);
    if (!scene)
    {
        // m_pHost is still null here, so the destructor of the failed layer leaves the offline
        // receiver of another title alone.
        layer->release();
        return nullptr;
    }
    layer->setTag(0);
    layer->autorelease();
    layer->m_pHost = scene;

    // The receiver below holds a bare pointer to the scene. Remembering the same scene here lets
    // the destructor tell whether the receiver is still its own; a newer title overwrites both
    // together.
    g_offlineHost = scene;
    SystemOfflinePacket::SetReceiveFunction([scene](int tag, char* body, int length)
                                            { return scene->OnReceive(tag, body, length); });
    return scene;
}

LobbyScene::~LobbyScene()
{
    // A title that a newer one has replaced has handed its globals over already: the newer one's
    // managers, stores, filter and music stay.
    if (Common::PeekLobbyScene() == this)
    {
        ReleaseTitleGlobals();
        Common::ForgetLobbyScene(this);
    }
    // A newer title may already listen in its place, so the listener is removed just when it is
    // still this layer.
    if (pf::GameServiceKit::Get().Listener() == this)
        pf::GameServiceKit::Get().SetListener(nullptr);
    // The offline server must not answer into a hosting scene that has gone.
    if (m_pHost && g_offlineHost == m_pHost)
    {
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        g_offlineHost = nullptr;
    }
}

// Runs once per layer, either from the init of the title that follows or from the destructor. The
// flag is set before the work, so a repeated call returns at once and cannot free what the next
// title has built.
void LobbyScene::ReleaseTitleGlobals()
{
    if (m_bGlobalsReleased)
        return;
    m_bGlobalsReleased = true;

    // Written out before the social and network stores go; init reads it back with
    // LoadNewFriendNotice.
    FriendProcess::SaveNewFriendNotice();
    pf::AudioRecorder::Get().StopMusic();
    GameSoundMgr::s_inst.StopAllEffects();
    // A battle that is still registered is released first, while the sockets and managers still
    // exist.
    if (GameScene* game = Cloud::MapData::GetGameScene())
        game->ReleaseGame();
    Cloud::NetData::SetSelectedNetTag(kNetGame);
    SystemPacketReceive::ReleaseSocketManager();
    Cloud::MapData::ClearDropItemInformations();
    UtilManager::ReleaseAllManagers();
    Korvanta::Pattern::Singleton<KVStringFilterImpl>::Release();
    // Without the flag the mail box store outlives this title and is there for the next one.
    if (mailMapReleaseFree)
        MailBoxSystem::Release();
    PassMgr::Release();
    MissionMgr::Release();
    Communication::Release();
}

bool LobbyScene::init()
{
    // Fails before anything shared is touched: the earlier title stays registered and keeps its
    // globals.
    if (!CommonScene::init())
        return false;

    GuideSystem::Init();
    FriendProcess::LoadNewFriendNotice();

    // The title before this one hands over what it owns before this one takes its own.
    if (LobbyScene* previous = Common::PeekLobbyScene(); previous != nullptr && previous != this)
        previous->ReleaseTitleGlobals();
    Common::SetLobbyScene(this);

    g_HashCodeMgr.GenerateHashCode();

    pf::Prefs& prefs = pf::Prefs::Get();
    const std::string platformId = prefs.GetString("PlfID", "");
    const std::string guestId = prefs.GetString("GstI", "");
    // When the same non-empty id is stored as guest and as platform id, both are forgotten.
    // Differing ids, or an empty guest id, are left alone.
    if (!guestId.empty() && guestId == platformId)
    {
        prefs.SetString("GstI", "");
        prefs.SetString("PlfID", "");
    }

    Cloud::PurchaseData::SetAdsButton(nullptr);
    if (Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager())
        ads->Initialize();

    // Has to come before the saved values are read: it sets the region and the access count to
    // zero, and the lines below put the stored ones back.
    ResetLobbyState();
    // With no stored value the default is true, so a fresh installation starts with the tutorial.
    Cloud::GameData::SetIsTutorial(prefs.GetBool("NewTTR", true));
    LoadLobbyAnimations();

    Cloud::NetData::SetPreviousRegion(static_cast<std::uint8_t>(prefs.GetInt("Reg", 0)));
    const int access = prefs.GetInt("ACCESS_COUNT", 0);
    // The session sees the count from before this start: 0 on the first, 1 on the second, 2 from
    // the third on, where the stored number stops growing.
    Cloud::NetData::SetAccessCount(access);
    if (access < kAccessCountLimit)
        prefs.SetInt("ACCESS_COUNT", access + 1);

    Common::MyClient::ResetWeaponData();
    // Loaded before the music and effect switches are read from the client data below.
    Common::MyClient::LoadConfig();

    const MyClientData* me = Common::GetMyClientData();
    pf::AudioRecorder& audio = pf::AudioRecorder::Get();
    // Music that is already playing is left to run on instead of starting over.
    if (!me->bMusicOff && !audio.MusicPlaying())
        GameSoundMgr::s_inst.PlayBGM("intro.mp3", true);
    if (!me->bEffectOff)
        audio.PreloadEffect("button.ogg");

    pf::EventRouter::Get().setEnabled(true);
    auto* touches = pf::MultiTouchListener::create();
    touches->onTouchesBegan = [this](const std::vector<pf::Touch*>& t) { onTouchesBegan(t); };
    touches->onTouchesMoved = [](const std::vector<pf::Touch*>&) {};
    touches->onTouchesEnded = [](const std::vector<pf::Touch*>&) {};
    pf::EventRouter::Get().addListenerWithSceneGraphPriority(touches, this);

    pf::GameServiceKit& service = pf::GameServiceKit::Get();
    // Set before signing in, so that the outcome is reported to this layer.
    service.SetListener(this);
    if (!service.IsSignedIn())
    {
        service.SignOut();
        service.SignIn(true);
    }

    // Must follow the earlier title's ReleaseTitleGlobals, which releases all managers; the other
    // way round it would take the new ones down. Registration comes before initialization, which
    // works on what was registered.
    UtilManager::RegisterAllManagers();
    UtilManager::InitializeAllManagers();
    UrlBank::m_Inst.Init();
    UtilAnimation::RegisterCharacterAnimations();
    UtilAnimation::Equip::RegistAnimation();

    InitTitleImage();
    InitLobbyLighting();

    // A popup that cannot be created is skipped and its pointer stays null, so users of
    // GetChannelListPopup and GetCountryPopup need to check for null.
    if ((m_pChannelList = UIFactory::CreateUI<UIPopupChannelList>()) != nullptr)
        addChild(m_pChannelList);
    if ((m_pSelectCountry = UIFactory::CreateUI<UIPopupSelectCountry>()) != nullptr)
    {
        m_pSelectCountry->setTag(kTagCountryPopup);
        addChild(m_pSelectCountry, UIPopupSelectCountry::kDefaultZOrder);
    }

    // Called for its effect, the result is dropped; the matching Release is in
    // ReleaseTitleGlobals.
    MissionMgr::GetInstance();
    return true;
}

// The clips go into the shared CharData and not into this layer, so a new title replaces those set
// by the one before.
void LobbyScene::LoadLobbyAnimations()
{
    Cloud::CharData::SetLobbyMoveAnimation(pf::Clip3D::create("ch02_01_run01.c3b", ""));
    Cloud::CharData::SetLobbyRifleAnimation(pf::Clip3D::create("ch02_01_idle01.c3b", ""));
    Cloud::CharData::SetLobbyPistolAnimation(pf::Clip3D::create("ch02_01_idle02.c3b", ""));
    Cloud::CharData::SetLobbyThanksAnimation(pf::Clip3D::create("ch02_01_thanks01.c3b", ""));
    Cloud::CharData::SetLobbyMaceAnimation(pf::Clip3D::create("ch02_01_idle04.c3b", ""));
    Cloud::CharData::SetLobbyKnifeAnimation(pf::Clip3D::create("ch02_01_idle05.c3b", ""));
}

// Shows the picture and hangs the start of the road on its last action. The sequence therefore has
// to reach its end on either path: if it did not, EndGameLogo would not be called from here.
void LobbyScene::InitTitleImage()
{
    pf::ImageNode* title = UtilImage::CreateTitleImage();
    if (title == nullptr)
    {
        // Without its picture the title still leads on to the road.
        title = pf::ImageNode::create();
    }
    m_pTitleImage = title;
    // Starts invisible for the fade-in; the path that skips the title sets full opacity itself.
    title->setOpacity(0);
    title->setGlobalZOrder(kTitleImageZ);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    // The visible area need not begin at zero: with an origin of 40 and a width of 1200 the centre
    // is at 640.
    title->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    UtilImage::RescaleImageFromAspectRatio(title);

    auto* end = pf::Call::create([this, title] { EndGameLogo(title); });
    if (DevConfig::BOOL(DevConfig::kKeySkipTitle, DevConfig::kDefaultSkipTitle))
    {
        title->setOpacity(255);
        title->runAction(pf::Sequence::create({end}));
    }
    else
    {
        // Takes 1 + 2 + 1 = 4 seconds. The last tint has no duration and puts the colours back at
        // once, so the picture is no longer grey when EndGameLogo gets it.
        title->runAction(pf::Sequence::create(
            {pf::FadeIn::create(kTitleFadeIn), pf::Delay::create(kTitleHold),
             pf::TintTo::create(kTitleTint, kTitleTintGrey), pf::TintTo::create(0.0f, kTitleWhite), end}));
    }
    addChild(title);
}

// Both lights are neutral and do not tint. The ambient one, 160 of 255, gives about 63 percent on
// all sides, and the half-strength sun adds to the sides facing it.
void LobbyScene::InitLobbyLighting()
{
    auto* sun = pf::DirectionalLight::create(pf::Float3{-0.03f, -0.45f, -1.0f}, pf::Rgb8{255, 255, 255});
    sun->setIntensity(0.5f);
    addChild(sun);
    addChild(pf::AmbientLight::create(pf::Rgb8{160, 160, 160}));
}

// Works on the shared stores alone, no layer needed. Values that come from saved settings are
// cleared here too, so load those after this call.
void LobbyScene::ResetLobbyState()
{
    Cloud::GameData::SetLobbyGameTime(0);
    Cloud::GameData::SetLobbySnailGameTime(0);
    Cloud::GameData::SetIsLobbyNeedUpdate(false);
    Cloud::GameData::SetSarnPoint(0);
    Cloud::GameData::SetTormoPoint(0);
    for (int t = 0; t < kTargets; ++t)
    {
        const auto target = static_cast<unsigned char>(t);
        // Target 0 gets type 0 and targets 1 to 6 get type 1.
        Cloud::GameData::SetTargetType(target, t == 0 ? 0 : 1);
        Cloud::GameData::SetTargetCurrentPoint(target, 0);
        Cloud::GameData::SetTargetHP(target, 0);
    }
    Cloud::GameData::SetIsCharacterTormoBottleTouched(false);
    Cloud::GameData::SetIsCharacterSarnBottleTouched(false);
    Cloud::GameData::SetBottleFillPoint(0);
    Cloud::GameData::SetPartyInviteUserSequence(0);
    Cloud::GameData::SetPartyMasterUserSequence(0);
    Cloud::GameData::SetFriendRoomInviteUserSequence(0);
    Cloud::GameData::SetBattleRoyalMaxUserCount(kBattleRoyalMaxUsers);

    Cloud::GUIData::SetLobbyUIButtonIndex(0);
    Cloud::GUIData::SetLobbyInventoryWidgetCompositeIndex(0);
    // Null replaces pointers to widgets of an earlier screen, so later code that checks them does
    // not reach into a screen that has gone.
    Cloud::GUIData::SetLobbyUIRootWidgetComposite(nullptr);
    Cloud::GUIData::SetLobbyUIButtonWidgetComposite(nullptr);
    Cloud::GUIData::SetDailyBonusPopupWidgetComposite(nullptr);
    Cloud::GUIData::SetCrewPopupWidgetComposite(nullptr);
    Cloud::GUIData::SetSelectCharacterUIWidgetComposite(nullptr);
    Cloud::GUIData::SetSelectCountryUIWidgetComposite(nullptr);
    Cloud::GUIData::SetNoticeInviteRootWidgetComposite(nullptr);
    Cloud::GUIData::SetNoticeTeamRootWidgetComposite(nullptr);
    Cloud::GUIData::SetNoticeTeamCancelWidgetComposite(nullptr);
    // Starts at 1 because hero numbers run from 1 to 28; zero is not a hero.
    Cloud::GUIData::SetSelectedCharacterIndex(1);
    Cloud::GUIData::SetSelectedEquipIndex(0);
    Cloud::GUIData::SetSelectedChargeTabIndex(0);
    Cloud::GUIData::SetSelectedChargeIndex(0);
    Cloud::GUIData::SetBuyPopupIndex(0);

    // Clearing this before the earlier title has let go would hide its battle from
    // ReleaseTitleGlobals, which finds it through GetGameScene, and ReleaseGame would be skipped.
    Cloud::MapData::SetGameScene(nullptr);
    Cloud::MapData::SetTownScene(nullptr);
    Cloud::MapData::SetLoadingScene(nullptr);

    Cloud::NetData::SetLobbyMessageMode(0);
    Cloud::NetData::SetPreviousRegion(0);
    Cloud::NetData::SetAccessCount(0);
    Cloud::NetData::SetSelectServerIndex(0);
    Cloud::NetData::SetIsConnect(false);
    Cloud::NetData::SetIsEndServer(false);
    Cloud::NetData::SetIsExitOffline(false);
    Cloud::NetData::SetIsSkipUpdate(false);
    Cloud::NetData::SetJoinToday(0);
    Cloud::NetData::SetLoginCount(0);
    Cloud::NetData::SetLobbyResetTime(0.0f);
    Cloud::NetData::SetLobbyOneSecondsUpdateTime(0.0f);
    if (WorldInfor* world = Cloud::NetData::GetWorldInformation())
        world->Clear();
    Cloud::NetData::SetDisconnectListenerController(nullptr);
}

// Runs per frame: adds the frame time to both shared lobby clocks, which this method does not
// reset, then looks for a version server that stays silent and for a request to leave offline
// mode.
void LobbyScene::update(float dt)
{
    SystemPacketSend::HashCodeCheckUpdate();
    Cloud::NetData::SetLobbyResetTime(Cloud::NetData::GetLobbyResetTime() + dt);
    Cloud::NetData::SetLobbyOneSecondsUpdateTime(Cloud::NetData::GetLobbyOneSecondsUpdateTime() + dt);
    CommonSceneUpdate(dt);
    CheckVersionAnswerTimeout();
    if (Cloud::NetData::GetIsExitOffline())
    {
        // Leaves while the offline flag is still set, so code in ExitOfflineMode that asks for the
        // mode gets the old answer; the flag falls afterwards.
        ExitOfflineMode();
        Cloud::NetData::SetIsOffline(false);
    }
}

void LobbyScene::onTouchesBegan(const std::vector<pf::Touch*>& touches)
{
    // The popup test comes first, so without an open popup the touch positions are not examined
    // and the touch has no effect here.
    if (isPopupOpened() && checkTouchPopupOutSide(touches))
        onTouchPopupOutSide();
}
