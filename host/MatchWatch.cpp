/*
 * Turns the state of the running scenes into a change log: Look reads what the town or the battle
 * shows now, compares it with what the watch kept from the look before, and appends text lines for
 * the differences. Without a battle scene it clears part of what it held about the battle and runs
 * the three town looks. With one it resets the town's marks, reads the battle itself and hands the
 * shooting range to two looks of its own. The free helpers above the methods only read the scene.
 * Look has to be called in frame order, since its comparisons lean on the fields left by the
 * previous call.
 */
#include "MatchWatch.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UI/Game/SingleModeEndPopupUI.h"
#include "UI/Game/SingleModeRankPopupUI.h"
#include "UI/Game/SingleModeScoreUI.h"
#include "UI/Game/SingleModeSettingPopupUI.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalGameOut.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "UI/Game/UIGameResult.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Town/UITownBanner.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace headless
{

namespace
{

// Look asks for these words only once IsEndState holds. State 6 is an end state without a case of
// its own, so it falls to the default and reads as a draw.
const char* EndWords(unsigned char state)
{
    switch (state)
    {
    case 3:
        return "Sarn won";
    case 4:
        return "Tormo won";
    case 5:
        return "decided by the most valuable player";
    default:
        return "a draw";
    }
}

// Serves two tests in Look: an end is the step from outside 3 to 6 to inside it, and a new match
// in the same scene is the step from inside it to 0.
bool IsEndState(unsigned char state)
{
    return state >= 3 && state <= 6;
}

// "10: 4000000000 (hero 1, team 0), ..." in list order; empty without users.
std::string UserList()
{
    const UserInfoManager* users = Manager::User();
    // A missing manager and an empty one give the same empty text, which the callers print as
    // "none".
    if (users == nullptr || users->IsEmpty())
        return {};
    std::string out = std::to_string(users->Size()) + ":";
    // The first user follows the colon after a space, the later ones follow a comma, so the
    // separator changes once the first is written.
    const char* sep = " ";
    users->ForEach(
        [&](const UserInfor& user)
        {
            out += sep + std::to_string(user.uUserSeq) + " (hero " + std::to_string(user.btChar) + ", team " +
                   std::to_string(user.btTeam) + ")";
            sep = ", ";
        });
    return out;
}

constexpr unsigned char kModeBomb = 15;

// "round 2, step 5, 1 : 0" (team 0's won rounds first); empty outside the bomb rounds.
std::string BombState(unsigned char mode)
{
    // The mode is tested before the bomb rounds are asked for, so in another mode the text is
    // empty and Look stores it without a line.
    const Mode::Bomb* bomb = mode == kModeBomb ? Mode::Mgr::GetBomb() : nullptr;
    if (bomb == nullptr)
        return {};
    return "round " + std::to_string(bomb->m_btRound) + ", step " + std::to_string(bomb->m_btStep) + ", " +
           std::to_string(bomb->GetRow(0)->m_btWinCount) + " : " +
           std::to_string(bomb->GetRow(1)->m_btWinCount);
}

// What the battle-royale windows show now: the alive counter's number, the game-out panel's
// "rank R / N" while it is open and the result screen's "rank R / N" once filled; each empty when not shown.
struct BattleRoyalView
{
    std::string alive;
    std::string out;
    std::string result;
};

BattleRoyalView BattleRoyalNow(const GameScene* battle)
{
    // Look compares the three texts separately. One left empty here marks its window as gone, so
    // the same number is reported again when the window comes back.
    BattleRoyalView view;
    if (battle == nullptr)
        return view;
    if (const UIBRHUD* hud = battle->GetUIBRHUD())
        if (const UIBattleRoyalUserCount* counter = hud->GetUserCount())
            if (const pf::Label* count = counter->GetCountLabel(); count != nullptr && count->isVisible())
                view.alive = count->getString();
    // The panel is found by tag, and the cast turns a child of another type into null as well. A
    // panel that is present but closed leaves the text empty.
    if (auto* panel =
            dynamic_cast<UIBattleRoyalGameOut*>(battle->getChildByTag(UIBattleRoyalGameOut::kRegistTag));
        panel != nullptr && panel->isOpened() && panel->GetRankLabel() != nullptr)
        view.out = "rank " + panel->GetRankLabel()->getString() + " / " + panel->GetUsersLabel()->getString();
    if (auto* screen =
            dynamic_cast<BattleRoyalGameEndUI*>(battle->getChildByTag(BattleRoyalGameEndUI::kRegistTag));
        screen != nullptr && screen->m_bReceivedData)
    {
        // Rank and total are joined by a space alone, while the panel's text above gets its slash
        // here. If either label is missing the text stays empty.
        const pf::Label* rank = screen->Element<pf::Label>(BattleRoyalGameEndUI::kTagRank);
        const pf::Label* total = screen->Element<pf::Label>(BattleRoyalGameEndUI::kTagTotal);
        if (rank != nullptr && total != nullptr)
            view.result = "rank " + rank->getString() + " " + total->getString();
    }
    return view;
}

// The end screen displayed now: "normal", "clan" or "league"; empty when none is.
std::string EndScreen()
{
    UIMediatorGame* windows = GameScene::mediator;
    if (windows == nullptr)
        return {};
    if (windows->IsDisplayed(UITag::Game::UIGameEndNormal))
        return "normal";
    if (windows->IsDisplayed(UITag::Game::UIGameEndClan))
        return "clan";
    if (windows->IsDisplayed(UITag::Game::UIGameEndLeague))
        return "league";
    return {};
}

bool Showing(const UIGameResult& banner, const char* name)
{
    // Registration is checked before Get, so a banner without this picture counts as not showing
    // it instead of being asked for an element it lacks.
    const pf::ImageNode* picture = banner.IsRegistered(name) ? banner.Get<pf::ImageNode>(name) : nullptr;
    return picture != nullptr && picture->isVisible();
}

// What the banner put together, read from its pictures.
std::string BannerKind()
{
    UIMediatorGame* windows = GameScene::mediator;
    if (windows == nullptr || !windows->HasUI(UITag::Game::UIGameResult))
        return "none";
    const auto& banner = *windows->GetValidUI<UIGameResult>(UITag::Game::UIGameResult);
    // The winner is told by the part of the texture the picture shows: the Sarn rectangle means
    // Sarn, anything else is taken as Tormo. Team is tried before SoloResult and Draw, so it
    // decides if several are visible.
    if (Showing(banner, "Team"))
        return banner.Get<pf::ImageNode>("Team")->getTextureRect() == UIGameResult::kSarnTeamRect
                   ? "Sarn won"
                   : "Tormo won";
    if (Showing(banner, "SoloResult"))
        return banner.Get<pf::ImageNode>("SoloResult")->getTextureRect() == UIGameResult::kSoloWinnerRect
                   ? "free-for-all, won"
                   : "free-for-all, lost";
    if (Showing(banner, "Draw"))
        return "a draw";
    return "the background alone";
}

} // namespace

void MatchWatch::LookAtTown(const std::string& at, std::vector<std::string>& lines)
{
    if (Cloud::MapData::GetTownScene() == nullptr)
    {
        // Only the flag is dropped. The old list stays in m_townUsers but is not compared again
        // until the flag is set.
        m_townSeen = false;
        return;
    }
    std::string users = UserList();
    // The flag matters for an empty town: on the first look its list equals the empty m_townUsers,
    // and without the flag the "none" line would not be written.
    if (m_townSeen && users == m_townUsers)
        return;
    m_townSeen = true;
    m_townUsers = std::move(users);
    lines.push_back(at + "town users: " + (m_townUsers.empty() ? std::string("none") : m_townUsers));
}

void MatchWatch::LookAtTownBanner(const std::string& at, std::vector<std::string>& lines)
{
    const UIMediatorTown* windows = Cloud::MapData::GetTownScene() ? TownScene::mediator : nullptr;
    const UITownBanner* banner = nullptr;
    if (windows && windows->HasUI(UITag::Town::UILobbyHUD))
        banner = windows->GetValidUI<UILobbyHUD>(UITag::Town::UILobbyHUD)->GetBanner();
    // No town, no HUD and no banner all become -1, which is stored but not reported. Banner 1
    // going away and coming back as 1 therefore gives a second line.
    const int shown = banner ? banner->GetCurrentIndex() : -1;
    if (shown == m_townBanner)
        return;
    m_townBanner = shown;
    if (shown >= 0)
        lines.push_back(at + "town banner: " + std::to_string(shown));
}

void MatchWatch::LookAtTownMusic(const std::string& at, std::vector<std::string>& lines)
{
    const pf::AudioRecorder& audio = pf::AudioRecorder::Get();
    const std::uint64_t starts = audio.MusicStarts();
    const std::uint64_t fresh = starts - m_musicStarts;
    // Stored before the town test, so starts outside the town are used up and do not turn up as
    // new ones once the town runs.
    m_musicStarts = starts;
    if (fresh == 0 || Cloud::MapData::GetTownScene() == nullptr)
        return;
    const std::vector<pf::AudioRecorder::Event> plays = audio.Events(pf::AudioRecorder::Op::PlayMusic);
    // The last entries of the list are reported, in list order. With 7 starts now, 5 at the last
    // look and 6 plays held, fresh is 2 and the loop covers indexes 4 and 5. The minimum keeps the
    // unsigned start index from wrapping when fewer plays are held than were counted.
    const std::size_t shown = static_cast<std::size_t>(std::min<std::uint64_t>(fresh, plays.size()));
    for (std::size_t i = plays.size() - shown; i < plays.size(); ++i)
        lines.push_back(at + "music " + std::string(plays[i].file) + (plays[i].loop ? ", looped" : ", once"));
}

void MatchWatch::LookAtRange(const GameScene& battle, const std::string& at, std::vector<std::string>& lines)
{
    const Mode::SingleTraining* range = Mode::Mgr::GetSingleTraining();
    // A round counts as running while this pointer is set. Its start and its end are found by
    // comparing that with m_rangeRound.
    const bool round = Mode::m_pCurSingleShootingGameInfo != nullptr;
    if (round && !m_rangeRound)
    {
        // The setting is read from the popup on the scene. If the popup is not there the start
        // line is left out, but the round still counts as begun.
        const auto* setup = dynamic_cast<const SingleModeSettingPopupUI*>(
            battle.getChildByTag(SingleModeSettingPopupUI::kRegistTag));
        if (setup != nullptr)
            lines.push_back(at + "range: start: weapon type " +
                            std::to_string(setup->m_stConfig.eWeaponType) + ", weapon " +
                            std::to_string(setup->m_stConfig.iWeaponNo) + ", difficulty " +
                            std::to_string(setup->m_stConfig.eDifficulty));
        // Back to 0 so that the round's first wave is a change even when the round before stopped
        // at the same number.
        m_rangeWave = 0;
    }
    // round is tested first, so range is not dereferenced while the range is idle.
    if (round && range->GetWaveCount() != m_rangeWave)
    {
        m_rangeWave = range->GetWaveCount();
        lines.push_back(at + "range: wave " + std::to_string(m_rangeWave));
    }
    const auto* display =
        dynamic_cast<const SingleModeScoreUI*>(battle.getChildByTag(SingleModeScoreUI::kRegistTag));
    // A closed display gives -1, which keeps it apart from a real score of 0: a display that opens
    // at 0 is reported.
    const int score = display != nullptr && display->isOpenedFlag() ? display->m_iTotalScore : -1;
    if (score >= 0 && score != m_rangeScore)
        lines.push_back(at + "range: score " + std::to_string(score));
    // Going back to the idle range closes the display: the last score seen stands.
    if (!round && m_rangeRound)
        lines.push_back(at + "range: end: score " +
                        std::to_string(score >= 0 ? score : std::max(m_rangeScore, 0)));
    // Updated after the end line, which needs the previous value. With 1200 at the last look and
    // the display closed now, score is -1 and the end line says 1200; a round whose score was not
    // seen ends with 0.
    m_rangeScore = score;
    m_rangeRound = round;
}

// Each window is boiled down to one text, so a new page, score or weapon type shows as a changed
// string. Closing gives an empty text that is stored silently, and reopening on the same content
// is reported again.
void MatchWatch::LookAtRangeWindows(const GameScene& battle, const std::string& at,
                                    std::vector<std::string>& lines)
{
    std::string result;
    const auto* popup =
        dynamic_cast<const SingleModeEndPopupUI*>(battle.getChildByTag(SingleModeEndPopupUI::kRegistTag));
    if (popup != nullptr && popup->isOpenedFlag())
    {
        // The first visible page in this order names the result. The new-record mark is part of
        // the text, so if it appears after the score it brings another line.
        if (popup->GetFinishLayer()->isVisible())
            result = "finish";
        else if (popup->GetResultLayer()->isVisible())
            result = "score " + popup->GetScoreLabel()->getString() +
                     (popup->GetNewRecordSprite()->isVisible() ? ", new record" : "");
        else if (popup->GetMenuLayer()->isVisible())
            result = "menu";
    }
    if (result != m_rangeResult && !result.empty())
        lines.push_back(at + "range: result: " + result);
    m_rangeResult = result;

    std::string records;
    const auto* ranks =
        dynamic_cast<const SingleModeRankPopupUI*>(battle.getChildByTag(SingleModeRankPopupUI::kRegistTag));
    if (ranks != nullptr && ranks->isOpenedFlag())
    {
        records = "weapon type " + std::to_string(ranks->GetWeaponType());
        std::string places;
        // find adds no entry for a weapon type without records; such a type is reported as "none".
        const auto found = ranks->GetRankInfo().find(ranks->GetWeaponType());
        if (found != ranks->GetRankInfo().end())
            for (std::size_t d = 0; d < found->second.size(); ++d)
                for (int p = 0; p < 3; ++p)
                    if (found->second[d].iWeaponNum[p] != 0)
                        places += ", difficulty " + std::to_string(d) + " place " + std::to_string(p + 1) +
                                  ": weapon " + std::to_string(found->second[d].iWeaponNum[p]) + " score " +
                                  std::to_string(found->second[d].iScore[p]);
        // Each place brings its own leading comma. Type 2 with weapon 5 and score 300 in first
        // place at difficulty 0 reads "weapon type 2, difficulty 0 place 1: weapon 5 score 300". A
        // weapon number of 0 is an unfilled place and is skipped.
        records += places.empty() ? ": none" : places;
    }
    if (records != m_rangeRecords && !records.empty())
        lines.push_back(at + "range: records: " + records);
    m_rangeRecords = records;
}

// Comparisons come before stores: the load test and the end test both read m_state as the last
// look left it, so it is overwritten only after them.
void MatchWatch::Look(long long frame, std::vector<std::string>& lines)
{
    const GameScene* battle = Cloud::MapData::GetGameScene();
    const std::string at = "frame " + std::to_string(frame) + ": ";
    if (battle == nullptr)
    {
        // Clearing the pointer makes the next battle count as loaded even if its scene gets the
        // address of the old one. m_resultFrame and m_lastEndScreen are kept across battles.
        m_battle = nullptr;
        m_dropArea = 0;
        m_resultShown = false;
        m_endScreen.clear();
        m_bomb.clear();
        LookAtTown(at, lines);
        LookAtTownBanner(at, lines);
        LookAtTownMusic(at, lines);
        return;
    }
    // The battle's users are its own; the town's are reported again when it runs after it.
    m_townSeen = false;
    m_townBanner = -1;
    // Music started during the battle is counted off here, so the town's next look does not report
    // it.
    m_musicStarts = pf::AudioRecorder::Get().MusicStarts();
    const unsigned char state = Cloud::GameData::GetGameState();
    const unsigned char map = Cloud::MapData::GetMapType();
    const unsigned char mode = Cloud::MapData::GetMode();
    const int sarn = Cloud::GameData::GetSarnPoint();
    const int tormo = Cloud::GameData::GetTormoPoint();
    // A new battle, another map or mode, or a new match after an end.
    const bool loaded =
        battle != m_battle || map != m_map || mode != m_mode || (IsEndState(m_state) && state == 0);
    if (loaded)
    {
        lines.push_back(at + "load: map slot " + std::to_string(map) + ", mode " + std::to_string(mode));
        m_battle = battle;
        m_map = map;
        m_mode = mode;
        // The points are taken over without a line of their own, so a score falling back to 0 for
        // a new match is not reported as a change.
        m_sarn = sarn;
        m_tormo = tormo;
    }
    if (std::string users = UserList(); users != m_users)
    {
        m_users = std::move(users);
        lines.push_back(at + "users: " + (m_users.empty() ? std::string("none") : m_users));
    }
    if (sarn != m_sarn || tormo != m_tormo)
    {
        m_sarn = sarn;
        m_tormo = tormo;
        lines.push_back(at + "points: Sarn " + std::to_string(sarn) + ", Tormo " + std::to_string(tormo));
    }
    // The state may stay in the end range for many frames; testing m_state as well limits this to
    // one line per end.
    if (IsEndState(state) && !IsEndState(m_state))
        lines.push_back(at + "end: state " + std::to_string(state) + " (" + EndWords(state) + "), Sarn " +
                        std::to_string(sarn) + ", Tormo " + std::to_string(tormo));
    m_state = state;
    if (mode == Mode::SingleTraining::kMode)
    {
        LookAtRange(*battle, at, lines);
        LookAtRangeWindows(*battle, at, lines);
    }
    if (std::string bomb = BombState(mode); bomb != m_bomb)
    {
        m_bomb = std::move(bomb);
        if (!m_bomb.empty())
            lines.push_back(at + "bomb: " + m_bomb);
    }
    // The local player's drop area as the area map marks it; reported once per choice.
    const UIBRHUD* brHud = battle->GetUIBRHUD();
    const UIBattleRoyalMiniMap* areaMap = brHud != nullptr ? brHud->GetMiniMap() : nullptr;
    const int dropArea = areaMap != nullptr ? areaMap->GetSelectAreaButton() : 0;
    if (dropArea != 0 && dropArea != m_dropArea)
        lines.push_back(at + "drop area " + std::to_string(dropArea));
    // Storing 0 too means the same area is reported again if the choice was cleared in between.
    m_dropArea = dropArea;
    const BattleRoyalView royal = BattleRoyalNow(m_battle);
    if (royal.alive != m_brAlive && !royal.alive.empty())
        lines.push_back(at + "alive: " + royal.alive);
    m_brAlive = royal.alive;
    if (royal.out != m_brOut && !royal.out.empty())
        lines.push_back(at + "out: " + royal.out);
    m_brOut = royal.out;
    if (royal.result != m_brResult && !royal.result.empty())
        lines.push_back(at + "battle royale result: " + royal.result);
    m_brResult = royal.result;
    const bool shown =
        GameScene::mediator != nullptr && GameScene::mediator->IsDisplayed(UITag::Game::UIGameResult);
    if (shown && !m_resultShown)
    {
        lines.push_back(at + "result: the result window opens");
        // Only the first opening sets the frame; result windows of later matches leave it alone.
        if (m_resultFrame < 0)
            m_resultFrame = frame;
    }
    m_resultShown = shown;
    std::string screen = EndScreen();
    if (!screen.empty() && screen != m_endScreen)
    {
        // BannerKind is read in the look that first sees this end screen, and gives "none" if the
        // banner is not among the windows then.
        lines.push_back(at + "end screen: " + screen + " (banner: " + BannerKind() + ")");
        m_lastEndScreen = screen;
    }
    m_endScreen = std::move(screen);
}

} // namespace headless
