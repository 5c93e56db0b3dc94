#include "HeadlessHost.h"
#include "ConnectionSteps.h"
#include "Snapshot.h"
#include "TextParse.h"

#include "App/CommonScene.h"
#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/NotifyUI.h"
#include "UtilFunction/GameTypes.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Host.h"
#include "pf/Input.h"
#include "pf/Net.h"
#include "pf/Prefs.h"
#include "pf/Scene.h"
#include "pf/Scheduler.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <typeinfo>

namespace headless
{

namespace
{

constexpr const char* kTag = "Host";

bool IsDirectory(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p; true when the folder exists afterwards.
bool MakeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    for (std::size_t i = 1; i <= path.size(); ++i)
    {
        if (i != path.size() && path[i] != '/')
            continue;
        const std::string part = path.substr(0, i);
        if (!IsDirectory(part) && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return IsDirectory(path);
}

std::string ClassName(const std::type_info& type)
{
    const char* raw = type.name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : raw;
    std::free(demangled);
    return name;
}

// A hosting scene as its screen layer's class and kind; any other scene by its name, else its class.
std::string ScreenName(const pf::ScreenRoot& screen)
{
    if (auto* host = dynamic_cast<const FrameworkScene*>(&screen))
        if (const CommonScene* layer = host->GetLayer())
            return ClassName(typeid(*layer)) + " (kind " + std::to_string(layer->GetSceneType()) +
                   ", hosting scene kind " + std::to_string(screen.getSceneKind()) + ")";
    const std::string name = screen.getName().empty() ? ClassName(typeid(screen)) : screen.getName();
    return name + " (kind " + std::to_string(screen.getSceneKind()) + ")";
}

// A screen as a player would name it, then its layer's class: "battle screen (GameScene)".
std::string ScreenTitle(const pf::ScreenRoot& screen)
{
    if (auto* host = dynamic_cast<const FrameworkScene*>(&screen))
        if (const CommonScene* layer = host->GetLayer())
        {
            const char* words = "screen";
            switch (layer->GetSceneType())
            {
            case 2:
                words = "loading screen";
                break;
            case 4:
                words = "title screen";
                break;
            case 5:
                words = "town screen";
                break;
            case 6:
                words = "custom town screen";
                break;
            case 7:
                words = "battle screen";
                break;
            default:
                break;
            }
            return std::string(words) + " (" + ClassName(typeid(*layer)) + ")";
        }
    return screen.getName().empty() ? ClassName(typeid(screen)) : screen.getName();
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad())
        return false;
    out = s.str();
    return true;
}

// The one place the host hands the developer settings file to the game; none for no file, so that a
// host set up without one reads none that an earlier host in the process was given.
void ApplyDevConfig(const std::string& path)
{
    if (!path.empty())
        pf::SysLog::Get().Write(pf::LogPriority::Info, kTag, "developer settings file: " + path);
    DevConfig::SetDevConfigFilePath(path);
}

// true and false as a flag, a whole number as a number, anything else as a text.
void StorePref(const HostOptions::Pref& pref)
{
    pf::Prefs& prefs = pf::Prefs::Get();
    if (pref.value == "true" || pref.value == "false")
        prefs.SetBool(pref.key, pref.value == "true");
    else if (const auto n = TextParse::Integer(pref.value); n && *n >= INT32_MIN && *n <= INT32_MAX)
        prefs.SetInt(pref.key, static_cast<std::int32_t>(*n));
    else
        prefs.SetString(pref.key, pref.value);
}

// What the phone gives an online start: a player signed in to the game service, and the host
// activity's cookie, which is the login key it is asked about.
void PlayThePhone(const std::string& playerId)
{
    pf::GameServiceKit& service = pf::GameServiceKit::Get();
    service.SetPlayerId(playerId);
    service.SetSignedIn(true);
    pf::HostBridge::Get().Define(LobbyScene::kHostActivityClass, "getCookie",
                                 "(Ljava/lang/String;)Ljava/lang/String;",
                                 [](const std::string& loginKey) { return loginKey; });
}

// The first node of the tag, in tree order, that shows with all its parents.
const pf::SceneNode* FindShown(const pf::SceneNode& node, int tag)
{
    for (const pf::SceneNode* child : node.getChildren())
    {
        if (child == nullptr || !child->isVisible())
            continue;
        if (child->getTag() == tag)
            return child;
        if (const pf::SceneNode* found = FindShown(*child, tag))
            return found;
    }
    return nullptr;
}

void CollectLogProblems(HeadlessHost::Summary& s)
{
    s.logProblems.clear();
    s.logErrors = 0;
    for (const auto& line : pf::SysLog::Get().All())
        if (line.priority >= pf::LogPriority::Warn)
        {
            s.logProblems.push_back(pf::SysLog::Format(line));
            if (line.priority >= pf::LogPriority::Error)
                ++s.logErrors;
        }
}

} // namespace

bool HeadlessHost::Setup(const HostOptions& options, std::string& error)
{
    m_options = options;

    const std::string resources =
        options.resourcesDir.empty() ? std::string(BuildSettings::kBuildResourcesDir) : options.resourcesDir;
    if (!IsDirectory(resources))
    {
        error = "resources folder '" + resources + "' does not exist";
        return false;
    }
    pf::Files::Get().AddSearchRoot(resources);
    // Data tables are opened by bare names ("item.dat", "language/language_en.dat").
    pf::Files::Get().AddSearchRoot(resources + "/tables");

    if (!options.writableDir.empty())
        pf::Files::Get().SetWritableDir(options.writableDir);
    const std::string writable = pf::Files::Get().WritableDir();
    if (!MakeDirectories(writable))
    {
        error = "writable folder '" + writable + "' cannot be created";
        return false;
    }

    if (!options.inputFile.empty())
    {
        std::string text;
        if (IsDirectory(options.inputFile))
        {
            error = "input script '" + options.inputFile + "' is a folder, not a file";
            return false;
        }
        if (!ReadWholeFile(options.inputFile, text))
        {
            error = "input script '" + options.inputFile + "' cannot be read";
            return false;
        }
        const auto parsed = InputScript::Parse(text, options.dt, m_input);
        if (!parsed.ok)
        {
            error = options.inputFile + ": " + parsed.error;
            return false;
        }
        m_options.FitFramesToScript(m_input.LastFrame());
    }

    if (!options.devConfigFile.empty())
    {
        std::string text;
        if (IsDirectory(options.devConfigFile))
        {
            error = "developer settings '" + options.devConfigFile + "' is a folder, not a file";
            return false;
        }
        if (!ReadWholeFile(options.devConfigFile, text))
        {
            error = "developer settings '" + options.devConfigFile + "' cannot be read";
            return false;
        }
        // The game skips what it cannot use without a word; a developer hears of each such line,
        // its bytes escaped so that none cuts the line or reaches the terminal.
        for (const DevConfig::LineProblem& problem : DevConfig::Check(text))
            pf::SysLog::Get().Write(
                pf::LogPriority::Warn, kTag,
                "developer settings '" + options.devConfigFile + "' line " + std::to_string(problem.line) +
                    " \"" + TextParse::Escape(problem.text) + "\": " + TextParse::Escape(problem.what));
        // The game looks a relative name up under its resource folders, not where the host runs.
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(options.devConfigFile, ec);
        ApplyDevConfig(ec ? options.devConfigFile : absolute.lexically_normal().string());
    }
    else
        ApplyDevConfig("");

    pf::DeviceInfo::Get().SetPlatform(options.platform);
    GameApplication::SetStartOffline(!options.online);
    if (options.online)
        PlayThePhone(options.playerId);
    // The game goes online by itself on some roads (a fallen player's time-out leaves for the
    // title, which asks the version server): offline the phone has no network, so that a run
    // replays whatever listens on this machine. Online it has one, whatever a run before it had.
    pf::SockApi::Get() = options.online ? pf::SockApi::Real() : pf::SockApi::NoNetwork();

    // Simulated time: every frame moves the clocks by dt, however fast the loop runs. Offline they
    // start at one fixed moment, so that a seed and a script replay a run; online the servers keep
    // real time.
    pf::Clock& clock = pf::Clock::Get();
    clock.SetFake(true);
    if (!options.online)
    {
        clock.SetWallSeconds(HostOptions::kStartWallSeconds);
        clock.SetSteadyNanos(HostOptions::kStartWallSeconds * 1000000000LL);
    }
    if (static_cast<double>(m_options.frames) * options.dt > pf::Clock::Get().SecondsLeft())
    {
        error = "the run's simulated time does not fit the clock, which holds " +
                std::to_string(static_cast<long long>(pf::Clock::Get().SecondsLeft())) + " s more";
        return false;
    }

    // A picture or a trace that cannot be written is refused now, not after the whole run, and before
    // anything is stored: a run refused changes no stored setting.
    for (const auto& request : options.snapshots)
        if (!Snapshot::CheckWritable(request.file, error))
            return false;
    if (!options.traceFile.empty() && !Trace::CheckWritable(options.traceFile, error))
        return false;
    if (!options.prefs.empty())
    {
        for (const auto& pref : options.prefs)
            StorePref(pref);
        if (!pf::Prefs::Get().Flush())
        {
            error = "stored settings cannot be written under '" + writable + "'";
            return false;
        }
    }
    if (!options.traceFile.empty() && !m_trace.Open(options.traceFile, error))
        return false;

    m_seed = options.hasSeed ? options.seed : pf::Random::Get().DeviceSeed();
    pf::Random::Get().SeedShared(m_seed);
    // A given seed fixes the device's draws too (the town balloon's colours), so a run replays.
    if (options.hasSeed)
        pf::Random::Get().SetDeviceSource([draws = std::mt19937(m_seed ^ 0x5eed5eedu)]() mutable
                                          { return static_cast<std::uint32_t>(draws()); });

    // The desktop's rewarded-ad class: there is no ad network, so no ad is ever ready.
    pf::HostBridge& bridge = pf::HostBridge::Get();
    for (const char* method : {"Load", "Show", "CheckNeedToReloadAd"})
        bridge.Define("KorvantaRewardedAd", method, "()V", [] {});
    bridge.Define("KorvantaRewardedAd", "IsReady", "()Z", [] { return false; });

    auto& stage = pf::Stage::Get();
    // The phone's screen, known before any view exists.
    stage.setFrameSize(pf::Extent2{kFrameWidth, kFrameHeight});
    if (pf::AppBase* app = pf::AppBase::Current())
    {
        // The game's application object, once there is one, launches itself (view, first screen).
        app->onConfigureSurface();
        if (!app->onLaunchFinished())
        {
            error = "the application did not finish launching";
            return false;
        }
        if (!stage.getRunningScene() && !stage.hasPendingChange())
        {
            error = "the application started no screen";
            return false;
        }
    }
    else
    {
        stage.createView("SarnTormo", pf::Extent2{kFrameWidth, kFrameHeight});
        auto* empty = pf::ScreenRoot::create();
        empty->setName("empty");
        stage.runWithScene(empty);
    }
    // The title seeds the C generator from the clock as it starts; the run's seed takes its place.
    std::srand(m_seed);
    if (!stage.hasView())
        stage.createView("SarnTormo", pf::Extent2{kFrameWidth, kFrameHeight});
    return true;
}

bool HeadlessHost::Deliver(const InputScript::Event& e)
{
    auto& router = pf::EventRouter::Get();
    char line[160];
    if (e.kind == InputScript::Kind::KeyPress || e.kind == InputScript::Kind::KeyRelease)
    {
        const bool pressed = e.kind == InputScript::Kind::KeyPress;
        // The controller's confirm and cancel arrive as pad codes, everything else as keys.
        if (e.key == static_cast<int>(pf::KeyId::Confirm) || e.key == static_cast<int>(pf::KeyId::Cancel))
            router.dispatchPadKey(e.key, pressed);
        else
            router.dispatchKey(static_cast<pf::KeyId>(e.key), pressed);
        std::snprintf(line, sizeof line, "%s %d", InputScript::KindName(e.kind), e.key);
        pf::SysLog::Get().Write(pf::LogPriority::Debug, kTag, line);
        return true;
    }

    if (e.kind == InputScript::Kind::Type)
    {
        const pf::ScreenRoot* screen = pf::Stage::Get().getRunningScene();
        const pf::SceneNode* node = screen != nullptr ? FindShown(*screen, e.nodeTag) : nullptr;
        auto* input = dynamic_cast<pf::TextInput*>(const_cast<pf::SceneNode*>(node));
        if (input == nullptr)
        {
            std::snprintf(line, sizeof line, "type %d: no text input of that tag shows", e.nodeTag);
            pf::SysLog::Get().Write(pf::LogPriority::Debug, kTag, line);
            return false;
        }
        // As a player does: the keyboard opens, the text goes in, the return key sends it.
        input->openKeyboard();
        input->keyboardTyped(e.text);
        input->keyboardReturn();
        std::snprintf(line, sizeof line, "type %d: %.100s", e.nodeTag, e.text.c_str());
        pf::SysLog::Get().Write(pf::LogPriority::Debug, kTag, line);
        return true;
    }

    pf::Float2 point{e.x, e.y};
    if (e.atTag)
    {
        // The node is looked for as the finger comes down; the lift follows where it touched.
        if (e.kind == InputScript::Kind::TouchBegin)
        {
            const pf::ScreenRoot* screen = pf::Stage::Get().getRunningScene();
            const pf::SceneNode* node = screen != nullptr ? FindShown(*screen, e.nodeTag) : nullptr;
            if (node == nullptr)
            {
                m_missedTagTouches.insert(e.touchId);
                std::snprintf(line, sizeof line, "tap-tag %d: nothing of that tag shows", e.nodeTag);
                pf::SysLog::Get().Write(pf::LogPriority::Debug, kTag, line);
                return false;
            }
            const pf::Extent2& size = node->getContentSize();
            point = node->convertToWorldSpace(pf::Float2{size.width * 0.5f, size.height * 0.5f});
            m_tagTouches[e.touchId] = point;
        }
        else
        {
            if (m_missedTagTouches.erase(e.touchId) != 0)
                return false;
            const auto it = m_tagTouches.find(e.touchId);
            if (it != m_tagTouches.end())
            {
                point = it->second;
                m_tagTouches.erase(it);
            }
        }
    }
    pf::TouchPhase phase = pf::TouchPhase::Began;
    switch (e.kind)
    {
    case InputScript::Kind::TouchMove:
        phase = pf::TouchPhase::Moved;
        break;
    case InputScript::Kind::TouchEnd:
        phase = pf::TouchPhase::Ended;
        break;
    case InputScript::Kind::TouchCancel:
        phase = pf::TouchPhase::Cancelled;
        break;
    default:
        break;
    }
    router.handleTouches(phase, {pf::EventRouter::TouchPoint{e.touchId, point}});
    std::snprintf(line, sizeof line, "%s %d (%g, %g)", InputScript::KindName(e.kind), e.touchId,
                  static_cast<double>(point.x), static_cast<double>(point.y));
    pf::SysLog::Get().Write(pf::LogPriority::Debug, kTag, line);
    return true;
}

void HeadlessHost::DeliverMoves(const std::vector<InputScript::Event>& due, std::size_t first,
                                std::size_t end)
{
    std::vector<pf::EventRouter::TouchPoint> points;
    char line[160];
    for (std::size_t i = first; i < end; ++i)
    {
        const InputScript::Event& e = due[i];
        points.push_back(pf::EventRouter::TouchPoint{e.touchId, pf::Float2{e.x, e.y}});
        std::snprintf(line, sizeof line, "%s %d (%g, %g)", InputScript::KindName(e.kind), e.touchId,
                      static_cast<double>(e.x), static_cast<double>(e.y));
        pf::SysLog::Get().Write(pf::LogPriority::Debug, kTag, line);
    }
    pf::EventRouter::Get().handleTouches(pf::TouchPhase::Moved, points);
}

void HeadlessHost::AddMatchLine(Summary& s, std::string line) const
{
    if (m_echo)
    {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    s.match.push_back(std::move(line));
}

// The shooting range's map choice, for the battle's own map and mode: they become the next ones,
// the battle resets onto them and the offline server answers the join. The library leaves an
// offline battle unjoined outside the range; the host plays the player who picks the match.
void HeadlessHost::JoinOfflineBattle(long long frame, Summary& s)
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle == nullptr)
    {
        m_joined = false;
        return;
    }
    // Once it runs, as a player would pick the match.
    const auto* running = dynamic_cast<const FrameworkScene*>(pf::Stage::Get().getRunningScene());
    if (running == nullptr || running->GetLayer() != battle)
        return;
    if (m_joined || !Cloud::NetData::GetIsOffline() || Cloud::MapData::GetMode() == GAME_MODE_SINGLE ||
        UserInfoManager::MyClient != nullptr)
        return;
    m_joined = true;
    Cloud::MapData::SetNextMapType(Cloud::MapData::GetMapType());
    Cloud::MapData::SetNextMode(Cloud::MapData::GetMode());
    AddMatchLine(s, "frame " + std::to_string(frame) + ": offline join: map slot " +
                        std::to_string(Cloud::MapData::GetMapType()) + ", mode " +
                        std::to_string(Cloud::MapData::GetMode()));
    // A direct start of the developer settings has shown the mode's start notice already; the
    // reset loads the mode again and shows it anew, so the replaced start's notices go first.
    if (auto* notices = dynamic_cast<NotifyUI*>(battle->getChildByTag(NotifyUI::kRegistTag)))
    {
        std::vector<pf::Ref<pf::SceneNode>> boxes;
        for (pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
            boxes.emplace_back(box);
        for (const auto& box : boxes)
            notices->DeleteMsgBox(box.get());
    }
    battle->ResetGame();
    // The battle's windows (the in-battle menu with its options and help), as the loading screen
    // makes them for a match it brings in; the offline start does not.
    battle->UIInit();
    SystemOfflinePacket::JoinMatch();
    // As the range's map choice does: the targets take the points the join just dealt.
    if (Cloud::MapData::GetMode() == GAME_MODE_KILL_THE_DEVIL)
        Mode::Mgr::GetKillDevil()->ProcessRespawnOnOffline();
}

HeadlessHost::Summary HeadlessHost::Run()
{
    auto& stage = pf::Stage::Get();
    Summary s;
    const float dt = static_cast<float>(m_options.dt);
    const bool online = m_options.online;
    ConnectionSteps steps(
        [&s](const std::string& step)
        {
            s.steps.push_back(step);
            std::printf("connection step: %s\n", step.c_str());
            std::fflush(stdout);
        });
    // Also between a frame's actions and its updates, where the game binds a connection's
    // callbacks and the connection manager's update first uses them.
    if (online)
        pf::Scheduler::Get().scheduleUpdate(
            &steps, [&steps](float) { steps.Poll(); }, std::numeric_limits<int>::min(), false);
    const pf::ScreenRoot* shown = nullptr;
    std::string shownTitle;
    s.seed = m_seed;
    m_frame = -1;
    if (m_trace.IsOpen())
        FrameworkScene::SetReceiveObserver([this](int tag, const char* data, int length)
                                           { m_trace.Message(m_frame, tag, data, length); });
    const long long framesAfterResult =
        static_cast<long long>(std::ceil(HostOptions::kAfterResultSeconds / m_options.dt - 1e-9));
    long long lastSecond = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long frame = 0; frame < m_options.frames; ++frame)
    {
        m_frame = frame;
        if (online && m_wallClockPacing)
        {
            // Frame n starts n dt after the first, so simulated and server time keep together.
            std::this_thread::sleep_until(start +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(frame * m_options.dt)));
        }
        const auto due = m_input.TakeDue(frame);
        for (std::size_t i = 0; i < due.size();)
        {
            // Moves of one frame arrive together, as a phone reports every moving finger at once:
            // that is what makes a pinch.
            std::size_t end = i + 1;
            while (due[i].kind == InputScript::Kind::TouchMove && end < due.size() &&
                   due[end].kind == InputScript::Kind::TouchMove)
                ++end;
            if (end - i > 1)
                DeliverMoves(due, i, end);
            else if (!Deliver(due[i]))
                ++m_skipped;
            i = end;
        }
        pf::Clock::Get().Advance(m_options.dt);
        stage.runFrame(dt);
        ++s.frames;
        if (pf::ScreenRoot* running = stage.getRunningScene())
        {
            std::string title = ScreenTitle(*running);
            if (running != shown || title != shownTitle)
            {
                s.screens.push_back("frame " + std::to_string(frame) + ": " + title);
                shown = running;
                shownTitle = std::move(title);
            }
        }
        if (online)
            steps.Poll();
        if (m_options.offlineJoin)
            JoinOfflineBattle(frame, s);
        std::vector<std::string> lines;
        m_watch.Look(frame, lines);
        for (std::string& line : lines)
            AddMatchLine(s, std::move(line));
        // Each whole simulated second, every user of the battle.
        const auto second =
            static_cast<long long>(std::floor(static_cast<double>(frame + 1) * m_options.dt + 1e-9));
        if (second > lastSecond)
        {
            lastSecond = second;
            if (const UserInfoManager* users = Manager::User(); users != nullptr && m_trace.IsOpen())
                m_trace.Users(frame, second, *users);
        }
        TakePictures(frame, s);
        if (stage.isEndRequested())
        {
            s.endRequested = true;
            break;
        }
        if (m_hook && !m_hook(frame))
            break;
        if (m_options.until == HostOptions::Until::Result && m_watch.ResultFrame() >= 0 &&
            frame - m_watch.ResultFrame() >= framesAfterResult)
            break;
    }
    pf::Scheduler::Get().unscheduleUpdate(&steps);
    s.resultFrame = m_watch.ResultFrame();
    s.endScreen = m_watch.LastEndScreen();
    s.untilResult = m_options.until == HostOptions::Until::Result;
    if (m_trace.IsOpen())
    {
        FrameworkScene::SetReceiveObserver(nullptr);
        s.traceFile = m_options.traceFile;
        if (!m_trace.Finish(s.frames, Manager::User()))
            s.traceError = "trace file '" + m_options.traceFile + "' was not written whole";
    }
    for (const auto& request : m_options.snapshots)
        if (request.frame >= s.frames)
            s.pictureErrors.push_back("picture '" + request.file + "' not written: frame " +
                                      std::to_string(request.frame) + " was not reached");
    CollectLogProblems(s);
    s.seconds = static_cast<double>(s.frames) * m_options.dt;
    s.inputDelivered = m_input.Delivered() - m_skipped;
    s.inputTotal = m_input.Events().size();
    if (pf::ScreenRoot* running = stage.getRunningScene())
    {
        s.screen = ScreenName(*running);
        if (auto* host = dynamic_cast<const FrameworkScene*>(running))
            if (dynamic_cast<const GameScene*>(host->GetLayer()) != nullptr)
            {
                const unsigned char slot = Cloud::MapData::GetMapType();
                const CPList* objects = Cloud::MapData::GetMapObjects(slot);
                char battle[96];
                std::snprintf(battle, sizeof battle, "map slot %u, mode %u, %llu map objects",
                              static_cast<unsigned>(slot), static_cast<unsigned>(Cloud::MapData::GetMode()),
                              static_cast<unsigned long long>(objects != nullptr ? objects->GetCount() : 0));
                s.battle = battle;
                // The museum's frames as the spray mode holds them.
                if (Cloud::MapData::GetMode() == GAME_MODE_FINE_ART_SPRAY)
                {
                    const Mode::Spray& spray = *Mode::Mgr::GetSpray();
                    std::snprintf(battle, sizeof battle, ", %zu side and %zu centre frames",
                                  spray.GetFineArtCount(false), spray.GetFineArtCount(true));
                    s.battle += battle;
                }
            }
    }
    else
        s.screen = "none";
    if (Cloud::MapData::GetTownScene() != nullptr)
    {
        constexpr unsigned char kTownSlot = 18;
        const CPList* objects = Cloud::MapData::GetMapObjects(kTownSlot);
        s.town = "map slot " + std::to_string(kTownSlot) + ", " +
                 std::to_string(objects != nullptr ? objects->GetCount() : 0) + " map objects";
    }
    return s;
}

void HeadlessHost::TakePictures(long long frame, Summary& s) const
{
    for (const auto& request : m_options.snapshots)
    {
        if (request.frame != frame)
            continue;
        std::string error;
        if (Snapshot::Write(pf::DrawPass::Get().log().LastFrame(), request.file, error))
            s.pictures.push_back(request.file);
        else
            s.pictureErrors.push_back(error);
    }
}

void HeadlessHost::Finish(Summary& s)
{
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.FlushIfChanged();
    s.settingsSaved = prefs.FailedFlushCount() == 0;
    CollectLogProblems(s);
}

void HeadlessHost::Print(const Summary& s, std::FILE* out)
{
    const std::string text = Describe(s);
    std::fwrite(text.data(), 1, text.size(), out);
}

int HeadlessHost::ExitStatus(const Summary& s)
{
    const bool resultMissed = s.untilResult && s.resultFrame < 0;
    return s.pictureErrors.empty() && s.settingsSaved && s.traceError.empty() && s.logErrors == 0 &&
                   !resultMissed
               ? 0
               : 1;
}

std::string HeadlessHost::Describe(const Summary& s)
{
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.3f", s.seconds);
    std::string out = "frames: " + std::to_string(s.frames) + "\n";
    out += "simulated seconds: " + std::string(seconds) + "\n";
    for (const auto& change : s.screens)
        out += change + "\n";
    out += "screen: " + s.screen + "\n";
    if (!s.battle.empty())
        out += "battle: " + s.battle + "\n";
    if (!s.town.empty())
        out += "town: " + s.town + "\n";
    out += "seed: " + std::to_string(s.seed) + "\n";
    if (s.resultFrame >= 0)
        out += "result window opened after frame " + std::to_string(s.resultFrame) + "\n";
    else if (s.untilResult)
        out += "result window: did not open\n"
               "result error: the run was until the result, which did not come (a fallen player whom no "
               "tap-tag " +
               std::to_string(GameScene::kTagContinueButton) +
               " brings back leaves the match; a match without an end plays with --until frames)\n";
    if (!s.endScreen.empty())
        out += "end screen: " + s.endScreen + "\n";
    out += "input events: " + std::to_string(s.inputDelivered) + " of " + std::to_string(s.inputTotal) +
           " delivered\n";
    if (s.endRequested)
        out += "the application asked to end\n";
    if (!s.steps.empty())
        out += "last connection step: " + s.steps.back() + "\n";
    for (const auto& file : s.pictures)
        out += "picture: " + file + "\n";
    for (const auto& line : s.pictureErrors)
        out += "picture error: " + line + "\n";
    if (!s.traceFile.empty())
        out += "trace: " + s.traceFile + "\n";
    if (!s.traceError.empty())
        out += "trace error: " + s.traceError + "\n";
    if (s.logErrors > 0)
        out += "log error: " + std::to_string(s.logErrors) + " error line(s) below; the run failed\n";
    out += "log warnings and errors: " + std::to_string(s.logProblems.size()) + "\n";
    for (const auto& line : s.logProblems)
        out += "  " + line + "\n";
    return out;
}

} // namespace headless
