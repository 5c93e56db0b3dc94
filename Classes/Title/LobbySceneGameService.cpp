// The title layer's side of the platform game service.
#include "Title/LobbyScene.h"

#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"

#include "pf/Device.h"
#include "pf/Host.h"

#include <utility>

namespace
{
// The error that still tells the score: the player has none on the leaderboard yet.
constexpr int kScoreErrorNoScore = 1;
} // namespace

// Remembers that ShowLogInHelpPopup was the one to rest the alive check, so that
// ResumeAliveCheckAfterHelpPage does not lift a rest set elsewhere.
bool LobbyScene::s_bHelpPageAliveSkip = false;

void LobbyScene::SignOutPlatform()
{
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    // The listener is taken off before the sign-out, so the status change it causes is not
    // delivered to it.
    kit.SetListener(nullptr);
    kit.SignOut();
}

void LobbyScene::ShowAchievements()
{
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    if (kit.IsSignedIn())
        kit.ShowAchievements();
}

// The table is built from the build settings on the first call and shared from then on. It is
// returned by reference, so a change made through it holds for later lookups.
LobbyScene::LogInHelpPages& LobbyScene::HelpPages()
{
    static LogInHelpPages pages = []
    {
        LogInHelpPages built;
        built.fallback = BuildSettings::kHelpUrl;
        for (const BuildSettings::LanguagePage& page : BuildSettings::kHelpUrlByLanguage)
            built.byLanguage[page.language] = page.url;
        return built;
    }();
    return pages;
}

// A language that is listed with an empty page is treated like one that is not listed: both get
// the fallback.
std::string LobbyScene::LogInHelpPageFor(int language)
{
    const LogInHelpPages& pages = HelpPages();
    const auto it = pages.byLanguage.find(language);
    if (it != pages.byLanguage.end() && !it->second.empty())
        return it->second;
    return pages.fallback;
}

void LobbyScene::ShowLogInHelpPopup()
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    const std::string page = LogInHelpPageFor(pf::DeviceInfo::Get().Language());
    if (page.empty())
    {
        // No browser opens, so the alive check is not rested either.
        pf::SysLog::Get().Printf(pf::LogPriority::Info, "LobbyScene", "no sign-in help page is set");
        return;
    }
    if (Cloud::NetData::GetTCPSocketManager() != nullptr)
    {
        // The check is rested before the browser opens, because the game may be in the background
        // from then on.
        SystemPacketSend::SetSkipAliveFlag(true);
        s_bHelpPageAliveSkip = true;
    }
    pf::Web::Get().OpenUrl(page);
}

void LobbyScene::ResumeAliveCheckAfterHelpPage()
{
    if (!s_bHelpPageAliveSkip)
        return;
    // The mark is cleared even when the socket manager has gone meanwhile, so a second call does
    // nothing.
    s_bHelpPageAliveSkip = false;
    if (Cloud::NetData::GetTCPSocketManager() != nullptr)
        SystemPacketSend::SetSkipAliveFlag(false);
}

void LobbyScene::onConnectionStatusChanged(int status)
{
    Cloud::NetData::SetGameServiceConnectionStatus(status);
}

void LobbyScene::onMyScore(const std::string& /*leaderboard*/, int /*timeSpan*/, int /*collectionType*/,
                           long score)
{
    MyClientData* me = Common::GetMyClientData();
    // State 1 means that the question of the score is settled. The no-score error sets it too, but
    // leaves llPlatformScore untouched.
    me->btPlatformScoreState = 1;
    me->llPlatformScore = score;
}

void LobbyScene::onMyScoreError(const std::string& /*leaderboard*/, int /*timeSpan*/, int /*collectionType*/,
                                int error, const std::string& /*message*/)
{
    if (error == kScoreErrorNoScore)
        Common::GetMyClientData()->btPlatformScoreState = 1;
}
