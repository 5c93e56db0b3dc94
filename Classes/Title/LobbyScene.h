// The title screen layer: the title picture, the road to the game server, the switches to the
// battle, the town and back to the intro, and the first receiver of every message.
#pragma once

#include "App/CommonScene.h"

#include "pf/Device.h"
#include "pf/Host.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FrameworkScene;
class UIPopupChannelList;
class UIPopupSelectCountry;
class UpdatePopupUI;
struct ServerInfo;
struct MailInfo;
struct RequestFriendInfo;

class LobbyScene : public CommonScene, public pf::GameServiceListener
{
public:
    // Scene-child tags of the title layer.
    static constexpr int kTagMaintenancePopup = 10;
    static constexpr int kTagCountryPopup = 21;
    static constexpr int kTagServerEndedNotice = 22;
    static constexpr int kTagMessageBox = 24;
    static constexpr int kTagUpdatePopup = 58;
    // Children of the message box.
    static constexpr int kTagMessageLabel = 0;
    static constexpr int kTagMessageIcon = 3;
    static constexpr int kTagMessageItem = 4;
    static constexpr int kTagMessageOk = 5;
    static constexpr int kTagMessageCancel = 6;
    static constexpr int kTagMessageConfirm = 7;
    static constexpr int kZMessageBox = 10300;
    static constexpr int kZServerEndedNotice = 21100;

    // Connection tags.
    static constexpr int kNetGame = 2;
    static constexpr int kNetGuild = 4;
    static constexpr int kNetBattleRoyal = 5;
    static constexpr int kNetVersion = 7;
    // A version server that sends nothing this long after the connection was asked for is given up,
    // as if the connection were lost.
    static constexpr float kVersionAnswerTimeout = 15.0f;
    static constexpr int kNetLeague = 8;
    static constexpr int kNetFirstLeagueProbe = 11;
    static constexpr int kNetLastLeagueProbe = 15;
    // The lost-connection error code of the readers' error handler.
    static constexpr std::uint64_t kErrDisconnected = 131;
    // The title picture's run before the road starts, in seconds.
    static constexpr float kTitleFadeIn = 1.0f;
    static constexpr float kTitleHold = 2.0f;
    static constexpr float kTitleTint = 1.0f;

    // The hosting scene (scene kind 3, this layer as child tag 0), or none when the layer does not
    // initialise. Seeds the C random generator, keeps the offline flag and makes the offline server
    // answer into the new hosting scene.
    static FrameworkScene* createScene(bool offline);
    ~LobbyScene() override;

    eSceneType GetSceneType() const override { return SCENE_LOBBY; }
    // The title's start-up steps; a title registered before this one is torn down first.
    bool init() override;
    void update(float dt) override;

    // ---- The road ----
    void EndGameLogo(pf::SceneNode* sender);
    void ConnectToVersionServer();
    // True from the version connection's start until its first message or its loss.
    bool IsWaitingForVersionAnswer() const { return m_bWaitingForVersion; }
    void SelectChannel();
    static void ConnectToGameServer();
    void SendLoginByPlatform(int tag, const std::string& cookie, const std::string& clientKey, bool guest);

    // ---- Switches ----
    void StartGame(pf::SceneNode* sender);
    // Prepares an offline single-player battle and starts it without a loading screen.
    void StartGame_Offline();
    void StartGame_Tutorial();
    // Kinds 5 (town) and 6 (custom town) only.
    void StartTown(eSceneType kind);
    // A second call on the same layer does nothing: the layer is on its way out.
    void BackToIntro(pf::SceneNode* sender);
    void ExitOfflineMode();
    void EndServer(bool drop);
    static void ResetCrossFlatformChannelServerList();
    // Whether a server of that platform group suits a device of that target platform.
    static bool IsServerForPlatform(int devicePlatform, std::uint8_t platformGroup);

    // ---- Network ----
    bool OnReceive(int tag, const char* data, int length) override;
    void OnError(std::uint64_t code, int opcode) override;
    using CommonScene::OnError;
    void OnDisconnect(int tag) override;
    // Whether the title layer handles that opcode itself.
    static bool IsOwnOpcode(std::uint8_t opcode);

    // ---- Platform game service ----
    // Stops listening to the game service and signs out of it.
    static void SignOutPlatform();
    // The service's achievement screen while signed in; nothing otherwise.
    void ShowAchievements();
    // Opens the sign-in help page of the device language; the server's alive check rests while the
    // player is in the browser and resumes when the application returns to the foreground.
    static void ShowLogInHelpPopup();
    // Resumes the alive check that the help page suspended; once, and only after a help page.
    static void ResumeAliveCheckAfterHelpPage();
    static bool IsAliveCheckSuspendedForHelp() { return s_bHelpPageAliveSkip; }
    // Sign-in help page addresses: one per language value where one is set, else the fallback. An
    // empty page opens nothing. Filled from the build settings; the host may change them.
    struct LogInHelpPages
    {
        std::string fallback;
        std::map<int, std::string> byLanguage;
    };
    static LogInHelpPages& HelpPages();
    static std::string LogInHelpPageFor(int language);

    void onConnectionStatusChanged(int status) override;
    void onMyScore(const std::string& leaderboard, int timeSpan, int collectionType, long score) override;
    void onMyScoreError(const std::string& leaderboard, int timeSpan, int collectionType, int error,
                        const std::string& message) override;

    // ---- Message box ----
    void SetMessageOn(const char* text, int mode, bool twoButtons, bool flag1 = false, bool flag2 = false);
    bool IsMessageOn() const;
    void menuNoticeOKCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuNoticeCancelCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuNoticeConfirmCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // ---- Maintenance countdown ----
    void ShowRemainedServerOpenTime();
    void ServerOpenTimeLoop(float dt);
    void UpdateOpenTime() const;
    bool IsServerOpenTimeOver() const;
    void ConvertOpenTimeLabel(char* digits) const;
    void ShowOpenTimeLabel(const char* text) const;

    // ---- Clan-mark download ----
    // Writes what the request came back with; the received picture is not kept.
    static void onHttpRequestCompleted(const std::string& requestTag, const pf::Web::HttpResponse& response);

    // ---- Touch ----
    void onTouchesBegan(const std::vector<pf::Touch*>& touches);

    UIPopupChannelList* GetChannelListPopup() const { return m_pChannelList; }
    UIPopupSelectCountry* GetCountryPopup() const { return m_pSelectCountry; }
    UpdatePopupUI* GetUpdatePopup() const { return m_pUpdatePopup; }
    void SetUpdatePopup(UpdatePopupUI* popup) { m_pUpdatePopup = popup; }
    bool IsInspectShown() const { return m_bInspectShown; }
    void SetInspectShown(bool shown) { m_bInspectShown = shown; }
    pf::SceneNode* GetTitleImage() const { return m_pTitleImage; }

    // Set when a loading screen has switched to a town: the mail box store is freed with the title.
    static bool mailMapReleaseFree;

private:
    // The help page asked the server to rest its alive check.
    static bool s_bHelpPageAliveSkip;
    // The lobby-level fields of the shared state, as a fresh title finds them.
    static void ResetLobbyState();
    void InitLobbyLighting();
    void InitTitleImage();
    void LoadLobbyAnimations();
    // What a title owns beyond its screen base: run once, by the layer that is registered.
    void ReleaseTitleGlobals();
    // The handler of one of the title's own opcodes.
    void HandleOwnPacket(int tag, const char* data, int length, std::uint8_t opcode, int position);

    // ---- The login road: version answer, key agreement, login result, scene entry ----
public:
    // The host activity class whose static "getCookie" turns the login key into the login cookie.
    static constexpr const char* kHostActivityClass = "org/sarntormo/client/SarnTormoActivity";

private:
    // True when the opcode is one of the road's and has been handled.
    bool HandleLoginRoadPacket(int tag, const char* data, int length, std::uint8_t opcode, int position);
    void RecvVersionInfo(const char* data, int length, int position);
    void ChooseServer();
    void RecvKeyAgreement(int tag, const char* data, int length, int position);
    void RecvAccountReissue(const char* data, int length, int position);
    // Forgets the stored guest id and returns to the intro.
    void ForgetGuestAndLeave();
    void RecvLoginResult(int tag, const char* data, int length, int position);
    // The account snapshot of a successful login; false when a field did not fit.
    bool ReadAccountSnapshot(const char* data, int length, int& position);
    // One hero block; hero receives its number, which may lie outside 1-28 (then the block is dropped).
    bool ReadHeroBlock(unsigned char selectedHero, const char* data, int length, int& position,
                       std::uint8_t& hero);
    void AfterLogin(int tag);
    // Enter-town family: 13 and 65 the town, 14 and 66 a custom town; 65 and 66 after a clan match.
    void RecvEnterTown(std::uint8_t opcode, const char* data, int length, int position);
    // Match start: the stores the battle starts from, then the switch to the battle.
    void RecvStartGame(const char* data, int length, int position);
    // The mode's own block of the match start; frozen receives the mode-9 flags. False when cut short.
    bool ReadStartGameModeBlock(std::uint8_t mode, const char* data, int length, int& position,
                                bool frozen[2]);
    // The bomb mode's state and both member rows, into Mode::Bomb.
    bool ReadStartGameBombBlock(const char* data, int length, int& position);
    bool ReadDropItems(const char* data, int length, int& position);
    void RecvServerEnd();
    void RecvDisconnect(const char* data, int length, int position);
    void RecvDisconnectDataServer();
    void RecvLeaveBattleRoyal(const char* data, int length, int position);
    // ---- End of the login road ----

    // ---- Account updates: item options, party, toys, server tables, pass and missions ----
    // True when the opcode is one of this family's and has been handled.
    bool HandleAccountPacket(int tag, const char* data, int length, std::uint8_t opcode, int position);
    // 67: one option change while the equipment shop shows, or the bulk list.
    void RecvItemOption(const char* data, int length, int position);
    // 81, 249, 250, 251: the party master left, a member left or joined, the party was reset.
    void RecvParty(std::uint8_t opcode, const char* data, int length, int position);
    // 142: the per-hero state bytes and the lock of the toy of kind 3.
    void RecvToyState(const char* data, int length, int position);
    // 200: the server's hero and weapon tables in place of the loaded ones, then the answer 208.
    void RecvGameTables(int tag, const char* data, int length, int position);
    // 196 and its sub-messages: the pass record, a reward, a pass or a pass level bought.
    void RecvSeasonPass(const char* data, int length, int position);
    void RecvPassRecord(const char* data, int length, int position);
    void RecvPassReward(const char* data, int length, int position);
    void RecvPassBought(const char* data, int length, int position);
    void RecvPassLevelBought(const char* data, int length, int position);
    // 197: a pass mission's result, or the mission list of a group.
    void RecvMission(const char* data, int length, int position);
    // ---- End of the account updates ----

    // ---- Mail box and friends ----
    // True when the opcode is one of this family's and has been handled.
    bool HandleMailFriendPacket(int tag, const char* data, int length, std::uint8_t opcode, int position);
    void RecvMail(const char* data, int length, int position);
    void RecvFriend(const char* data, int length, int position);
    // One mail of the mail list (with the two state bytes in form 1); false when it does not fit or
    // its text length is negative, which ends the list.
    bool ReadListedMail(bool withState, const char* data, int length, int& position, MailInfo& mail);
    // A single delivered mail from its number on; reward value 1 only in the new-mail form.
    bool ReadSingleMail(bool withValue1, const char* data, int length, int& position, MailInfo& mail);
    // count friend records appended to the friend list; false when one does not fit.
    bool ReadFriends(std::uint32_t count, bool withPlayWith, const char* data, int length, int& position);
    bool ReadRequests(std::uint32_t count, std::vector<RequestFriendInfo>& list, const char* data, int length,
                      int& position);
    void RecvFriendAnswer(std::uint32_t userSeq, std::uint8_t direction, std::uint8_t result);
    // ---- End of the mail box and friends ----
    // The loading overlay of the town when there is one, else of this layer.
    void CloseLoadingOverlay();
    // The screen a disconnect panel is seen on: the running loading screen, else this layer.
    CommonScene* DisconnectPanelScreen();
    void PassDisconnectOn(int tag);
    pf::SceneNode* BuildMessageBox();

    UIPopupChannelList* m_pChannelList = nullptr;
    UIPopupSelectCountry* m_pSelectCountry = nullptr;
    UpdatePopupUI* m_pUpdatePopup = nullptr;
    bool m_bInspectShown = false;

    FrameworkScene* m_pHost = nullptr;
    pf::SceneNode* m_pTitleImage = nullptr;
    bool m_bLeavingToIntro = false;
    // True (logged) once the title leaves for the intro: it starts no other screen then.
    bool RefusedWhileLeaving(const char* what) const;
    bool m_bGlobalsReleased = false;
    bool m_bWaitingForVersion = false;
    std::int64_t m_llVersionWaitStart = 0; // steady clock, nanoseconds
    void CheckVersionAnswerTimeout();
};
