/*
 * Keeps a game service's state in memory and logs the requests made to it, without sending
 * anything. Requests such as SubmitScore append their name and arguments to m_calls and at most
 * change a field here. Replies do not follow from requests: the Fire methods hand a status, score
 * or error to the listener when they are called.
 */
#include "pf/Host.h"
#include "pf/Runtime.h"

#include <algorithm>

namespace pf
{

GameServiceKit& GameServiceKit::Get()
{
    return Runtime::Service<GameServiceKit>();
}

void GameServiceKit::Record(std::string op, std::vector<std::string> args)
{
    m_calls.push_back(Call{std::move(op), std::move(args)});
}

void GameServiceKit::Initialize()
{
    Record("Initialize");
    m_initialized = true;
}

void GameServiceKit::SetListener(GameServiceListener* listener)
{
    Record("SetListener", {listener ? "set" : "none"});
    // Null is accepted and switches the callbacks off, as the Fire methods test for it.
    m_listener = listener;
}

void GameServiceKit::SignIn(bool showLoginUi)
{
    // Only the request is logged; m_signedIn keeps its value.
    Record("SignIn", {showLoginUi ? "true" : "false"});
}

void GameServiceKit::SignOut()
{
    Record("SignOut");
    m_signedIn = false;
}

std::string GameServiceKit::PlayerId() const
{
    return m_signedIn ? m_playerId : std::string();
}

std::string GameServiceKit::PlayerField(const std::string& field) const
{
    if (!m_signedIn)
        return std::string();
    auto it = m_fields.find(field);
    return it == m_fields.end() ? std::string() : it->second;
}

void GameServiceKit::GetMyScore(const std::string& leaderboard, int timeSpan, int collectionType)
{
    Record("GetMyScore", {leaderboard, std::to_string(timeSpan), std::to_string(collectionType)});
}

void GameServiceKit::SubmitScore(const std::string& leaderboard, long score)
{
    Record("SubmitScore", {leaderboard, std::to_string(score)});
    // The latest score wins, not the highest: 500 followed by 300 leaves 300.
    m_scores[leaderboard] = score;
}

long GameServiceKit::SubmittedScore(const std::string& leaderboard) const
{
    auto it = m_scores.find(leaderboard);
    // Returns -1 when nothing was submitted, which a submitted score of -1 cannot be told from.
    return it == m_scores.end() ? -1 : it->second;
}

void GameServiceKit::ShowAchievements()
{
    Record("ShowAchievements");
}

void GameServiceKit::ShowLeaderboard(const std::string& leaderboard)
{
    Record("ShowLeaderboard", {leaderboard});
}

void GameServiceKit::UnlockAchievement(const std::string& achievement)
{
    Record("UnlockAchievement", {achievement});
    // A repeated unlock is logged again but listed once, in order of first unlock.
    if (std::find(m_unlocked.begin(), m_unlocked.end(), achievement) == m_unlocked.end())
        m_unlocked.push_back(achievement);
}

int GameServiceKit::CallCount(const std::string& op) const
{
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.op == op; }));
}

void GameServiceKit::FireConnectionStatus(int status)
{
    // Stored before the callback runs, and also when there is no listener.
    m_connectionStatus = status;
    if (m_listener)
        m_listener->onConnectionStatusChanged(status);
}

void GameServiceKit::FireMyScore(const std::string& leaderboard, int timeSpan, int collectionType, long score)
{
    // The arguments go straight to the listener; m_scores is neither read nor changed.
    if (m_listener)
        m_listener->onMyScore(leaderboard, timeSpan, collectionType, score);
}

void GameServiceKit::FireMyScoreError(const std::string& leaderboard, int timeSpan, int collectionType,
                                      int error, const std::string& message)
{
    if (m_listener)
        m_listener->onMyScoreError(leaderboard, timeSpan, collectionType, error, message);
}

} // namespace pf
