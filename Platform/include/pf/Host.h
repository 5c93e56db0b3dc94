// The phone's host side: the Java host reached through static methods, and the platform
// game-service kit. Both are fakes that keep state, record every call and let tests answer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace pf
{

// Static host methods by (class, method, signature). A missing entry logs one line and gives the
// empty answer (false / empty text), as a failed method lookup does on the phone. Calls are counted
// per method, so a method the game calls every second costs no memory after its first call.
class HostBridge
{
public:
    static constexpr const char* kLogTag = "HostBridge";

    struct Answer
    {
        bool flag = false;
        std::string text;
    };
    using Args = std::vector<std::string>;
    using Method = std::function<Answer(const Args&)>;

    static HostBridge& Get();

    // Registers a method. fn may take nothing or one text argument, and return nothing, a bool or a text.
    template <class Fn>
    void Define(const std::string& cls, const std::string& method, const std::string& signature, Fn fn)
    {
        DefineMethod(cls, method, signature, Wrap(std::move(fn)));
    }
    void DefineMethod(const std::string& cls, const std::string& method, const std::string& signature,
                      Method fn);
    void Undefine(const std::string& cls, const std::string& method, const std::string& signature);

    // Method lookup without a call; a missing method logs the missing-method line.
    bool FindStatic(std::string_view cls, std::string_view method, std::string_view signature);
    // True when the method was found and called.
    bool CallStaticVoid(std::string_view cls, std::string_view method, std::string_view signature = "()V");
    // The method's answer; false when it is missing.
    bool CallStaticBool(std::string_view cls, std::string_view method, std::string_view signature = "()Z");
    // The method's answer for one text argument; empty when it is missing.
    std::string CallStaticString(std::string_view cls, std::string_view method, std::string_view signature,
                                 const std::string& arg);

    // Number of calls of that method (found or not), over all its signatures.
    int CallCount(std::string_view cls, std::string_view method) const;
    bool NoCalls() const { return m_calls.empty(); }
    void ClearCalls() { m_calls.clear(); }

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    using KeyView = std::tuple<std::string_view, std::string_view, std::string_view>;

    Answer Invoke(std::string_view cls, std::string_view method, std::string_view signature, Args args);
    const Method* Lookup(std::string_view cls, std::string_view method, std::string_view signature) const;
    static void LogMissing(std::string_view cls, std::string_view method, std::string_view signature);

    template <class Fn> static Method Wrap(Fn fn)
    {
        if constexpr (std::is_invocable_v<Fn&, const std::string&>)
        {
            using R = std::invoke_result_t<Fn&, const std::string&>;
            return [fn = std::move(fn)](const Args& a) mutable
            {
                const std::string arg = a.empty() ? std::string() : a.front();
                return ToAnswer<R>([&] { return fn(arg); });
            };
        }
        else
        {
            static_assert(std::is_invocable_v<Fn&>, "a host method takes nothing or one text");
            using R = std::invoke_result_t<Fn&>;
            return [fn = std::move(fn)](const Args&) mutable { return ToAnswer<R>([&] { return fn(); }); };
        }
    }
    template <class R, class G> static Answer ToAnswer(G&& g)
    {
        Answer ans;
        if constexpr (std::is_void_v<R>)
            g();
        else if constexpr (std::is_same_v<std::decay_t<R>, bool>)
            ans.flag = g();
        else if constexpr (std::is_same_v<std::decay_t<R>, Answer>)
            ans = g();
        else
            ans.text = std::string(g());
        return ans;
    }

    std::map<Key, Method, std::less<>> m_methods;
    std::map<Key, int, std::less<>> m_calls;
};

// What the game service tells its listener. Every callback defaults to doing nothing.
class GameServiceListener
{
public:
    virtual ~GameServiceListener() = default;

    virtual void onConnectionStatusChanged(int /*status*/) {}
    virtual void onMyScore(const std::string& /*leaderboard*/, int /*timeSpan*/, int /*collectionType*/,
                           long /*score*/)
    {
    }
    virtual void onMyScoreError(const std::string& /*leaderboard*/, int /*timeSpan*/, int /*collectionType*/,
                                int /*error*/, const std::string& /*message*/)
    {
    }
    // The rest are delivered for completeness; the game ignores them.
    virtual void onScoreSubmitted(const std::string& /*leaderboard*/, long /*score*/, bool /*bestToday*/,
                                  bool /*bestWeek*/, bool /*bestEver*/)
    {
    }
    virtual void onIncrementalAchievementUnlocked(const std::string& /*achievement*/) {}
    virtual void onIncrementalAchievementStep(const std::string& /*achievement*/, double /*steps*/) {}
    virtual void onIncrementalAchievementStepError(const std::string& /*achievement*/, double /*steps*/,
                                                   int /*error*/, const std::string& /*message*/)
    {
    }
    virtual void onAchievementUnlocked(const std::string& /*achievement*/, bool /*newlyUnlocked*/) {}
    virtual void onAchievementUnlockError(const std::string& /*achievement*/, int /*error*/,
                                          const std::string& /*message*/)
    {
    }
    virtual void onAchievementsLoaded(bool /*reloaded*/, const std::string& /*json*/) {}
    virtual void onSetSteps(const std::string& /*achievement*/, double /*steps*/) {}
    virtual void onSetStepsError(const std::string& /*achievement*/, double /*steps*/, int /*error*/,
                                 const std::string& /*message*/)
    {
    }
    virtual void onReveal(const std::string& /*achievement*/) {}
    virtual void onRevealError(const std::string& /*achievement*/, int /*error*/,
                               const std::string& /*message*/)
    {
    }
    virtual void onPlayerCenteredScores(const std::string& /*leaderboard*/, int /*timeSpan*/,
                                        int /*collectionType*/, const std::string& /*json*/)
    {
    }
    virtual void onPlayerCenteredScoresError(const std::string& /*leaderboard*/, int /*timeSpan*/,
                                             int /*collectionType*/, int /*error*/,
                                             const std::string& /*message*/)
    {
    }
};

// The platform game service. Operations change the kit's state where that state is the kit's own
// (initialised, listener, signed out, submitted scores) and are recorded; what the service would
// decide (sign-in success, score answers, connection changes) comes from the test hooks.
class GameServiceKit
{
public:
    struct Call
    {
        std::string op;
        std::vector<std::string> args;
    };

    static GameServiceKit& Get();

    void Initialize();
    bool IsInitialized() const { return m_initialized; }

    // The listener is not owned; none stops the callbacks.
    void SetListener(GameServiceListener* listener);
    void RemoveListener() { SetListener(nullptr); }
    GameServiceListener* Listener() const { return m_listener; }

    bool IsSignedIn() const { return m_signedIn; }
    // Opens the service's sign-in screen when allowed; whether it succeeds is the test's to say.
    void SignIn(bool showLoginUi = true);
    void SignOut();

    // Empty while signed out.
    std::string PlayerId() const;
    // A player field such as "name"; empty while signed out or unknown.
    std::string PlayerField(const std::string& field) const;
    std::string PlayerNickname() const { return PlayerField("name"); }

    // Asks for the player's own score; the answer comes through FireMyScore / FireMyScoreError.
    void GetMyScore(const std::string& leaderboard, int timeSpan, int collectionType);
    void SubmitScore(const std::string& leaderboard, long score);
    // The last score submitted to that leaderboard, or -1.
    long SubmittedScore(const std::string& leaderboard) const;
    void ShowAchievements();
    void ShowLeaderboard(const std::string& leaderboard);
    void UnlockAchievement(const std::string& achievement);
    const std::vector<std::string>& UnlockedAchievements() const { return m_unlocked; }

    int ConnectionStatus() const { return m_connectionStatus; }

    const std::vector<Call>& Calls() const { return m_calls; }
    // Number of recorded calls of that operation.
    int CallCount(const std::string& op) const;
    void ClearCalls() { m_calls.clear(); }

    // Test hooks: state the service would report, and its callbacks, fired at once on this thread.
    void SetSignedIn(bool signedIn) { m_signedIn = signedIn; }
    void SetPlayerId(const std::string& id) { m_playerId = id; }
    void SetPlayerField(const std::string& field, const std::string& value) { m_fields[field] = value; }
    void FireConnectionStatus(int status);
    void FireMyScore(const std::string& leaderboard, int timeSpan, int collectionType, long score);
    void FireMyScoreError(const std::string& leaderboard, int timeSpan, int collectionType, int error,
                          const std::string& message);

private:
    void Record(std::string op, std::vector<std::string> args = {});

    bool m_initialized = false;
    bool m_signedIn = false;
    GameServiceListener* m_listener = nullptr;
    std::string m_playerId;
    std::map<std::string, std::string> m_fields;
    std::map<std::string, long> m_scores;
    std::vector<std::string> m_unlocked;
    int m_connectionStatus = 0;
    std::vector<Call> m_calls;
};

} // namespace pf
