// One 60 fps frame of a battle royale of 50 players on the tile-built sample map, played by the messages a
// server sends: the title screen lies beneath as it does in the game, and every message goes the real
// receive path (the title's receiver, its managers with the interest grid, the battle dispatcher and the
// message's reader). The server walks the 49 others on circles around the map's respawn points, lists
// some of them back into sight through the interest grid, has them fire at each other in pairs, hurt,
// kill and bring them back, spills and takes away field items where one fell and moves the areas through
// their announced states; the local player stands in the first zone and watches, so its fixed steps run
// the area checks and the field items' distances. Counters, once the match has run for a while: the
// client's time a frame (the engine's frame without drawing, and the receiving of the frame's messages,
// but not the server's writing of them) as a share of the 16.7 ms frame, its heap allocations a frame,
// the messages a frame, the falls a second and the players standing at the end.
#include "CountingAllocator.h"

#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/TileMap0.h"
#include "Map/VillageGridMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "support/BattleStatics.h"
#include "support/PacketWriter.h"

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Device.h"
#include "pf/Math.h"
#include "pf/Model3D.h"
#include "pf/Scheduler.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

constexpr unsigned char kMapTileRoyale = 9;
constexpr unsigned char kModeRoyaleSolo = 6;
constexpr int kPlayers = 50;
constexpr std::uint32_t kMe = 1000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetNs = 16.7e6;
constexpr int kNet = LobbyScene::kNetGame;

// The server's cadence, in frames.
constexpr int kMoveEvery = 6;       // each walker reports ten times a second
constexpr int kSightEvery = 30;     // an appearance list twice a second
constexpr int kShotEvery = 90;      // each fighter fires every 1.5 s
constexpr int kShotLength = 20;     // and holds the trigger a third of a second
constexpr int kRespawnAfter = 300;  // the fallen come back 5 s later
constexpr int kItemsStay = 480;     // spilt items are taken 8 s after the fall
constexpr int kAreaEvery = 600;     // an area changes its state every 10 s
constexpr std::int16_t kDamage = 5; // some thirty hits fell a hero
constexpr float kWalkRadius = 6.0f;
constexpr int kGroundSamples = 72;
constexpr float kTwoPi = 6.2831853f;
// Tiles stand 100 model units apart, scaled to 32 on the map.
constexpr float kTileHalfModel = 50.0f;
constexpr float kTileHalf = 16.0f;

constexpr std::uint8_t kOpEnter = 5;
constexpr std::uint8_t kOpMove = 103;
constexpr std::uint8_t kOpShootStart = 42;
constexpr std::uint8_t kOpShootEnd = 43;
constexpr std::uint8_t kOpHit = 44;
constexpr std::uint8_t kOpRespawn = 49;
constexpr std::uint8_t kOpFieldItemRemove = 31;
constexpr std::uint8_t kOpFieldItemSpawn = 34;
constexpr std::uint8_t kOpAreaState = 239;
constexpr std::uint8_t kHitBody = 1;
constexpr std::uint8_t kNoEffect = 0;
constexpr std::uint8_t kSourceUser = 3;
constexpr unsigned int kMoveBit = 1;

PacketWriter& F3(PacketWriter& w, const pf::Float3& v)
{
    return w.F32(v.x).F32(v.y).F32(v.z);
}

// What the server keeps of each player.
struct Player
{
    std::uint32_t seq = 0;
    unsigned char hero = 1;
    pf::Float3 home;
    float phase = 0.0f;
    std::int16_t hp = 0;
    std::int16_t maxHp = 0;
    float ground[kGroundSamples] = {}; // the ground's height along the walk
    int fellAt = -1;                   // the frame of the fall while down
    int spiltAt = -1;                  // the frame its items were spilt while they lie
    std::uint16_t items[2] = {};
};

class RoyalMatch
{
public:
    RoyalMatch()
    {
        Manager::Initialize();
        ReferenceManager::Initialize();
        MyClientData* account = Common::GetMyClientData();
        account->uUserSeq = kMe;
        m_title = LobbyScene::createScene(true);
        // A player past the tutorial, which a fresh title would otherwise start, and both help pages.
        Cloud::GameData::SetIsTutorial(false);
        account->bPlayGuide = account->bPlayGuideBR = true;
        Cloud::NetData::SetSelectedNetTag(kNet);
        Cloud::MapData::SetMapType(kMapTileRoyale);
        Cloud::MapData::SetMode(kModeRoyaleSolo);
        // The start message's interest grid: 100-unit cells, reports every 25 units.
        VillageGridMgr* grid = VillageGridMgr::GetInstance();
        grid->m_bEnable = 1;
        grid->m_nCellSize = 100;
        grid->m_nStepSize = 25;
        grid->m_nMaxCellX = grid->m_nMaxCellZ = 64;

        GroundTiles();
        m_host = GameScene::createScene();
        m_scene = m_host ? dynamic_cast<GameScene*>(m_host->getChildByTag(0)) : nullptr;
        if (m_scene == nullptr)
            return;
        Cloud::MapData::SetGameScene(m_scene);
        // The battle runs on the stage, as the title puts it there: its nodes are in the running tree,
        // so the actions they start (motions, blinks, effects, notices) move on every frame.
        m_rig.Stage().runWithScene(m_host.get());
        m_rig.Advance(0.0f);

        // The floors the tiles were given, as the map placed them.
        CPList* objects = Cloud::MapData::GetMapCollisionObjects(kMapTileRoyale);
        for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
        {
            const auto* object = static_cast<const MapObject*>(objects->GetNext(at));
            const pf::Box3& box = object->m_pSpr3d->getWorldBox();
            if (object->m_bEnable && box.max.x - box.min.x >= kTileHalf)
                m_floors.push_back(box);
        }
        // The players stand around the respawn points of the zones past the waiting zone.
        std::vector<pf::Float3> points;
        for (const auto& [zone, list] : *Cloud::MapData::GetBattleRoyalRespawnPositions())
            if (zone != 0)
                points.insert(points.end(), list.begin(), list.end());
        if (points.empty())
            return;
        m_players.reserve(kPlayers);
        // Each player walks a circle around a respawn point (shifted a little for the players that share
        // one) on which the ground stands all round: the server keeps its players on the ground, and
        // the heights along the walk are looked up once.
        std::size_t candidate = 0;
        for (int i = 0; i < kPlayers && candidate < points.size() * 8; ++candidate)
        {
            Player p;
            p.seq = i == 0 ? kMe : 2000 + static_cast<std::uint32_t>(i);
            p.hero = static_cast<unsigned char>(1 + i % 5);
            const auto round = static_cast<float>(candidate / points.size());
            p.home = points[candidate % points.size()] +
                     pf::Float3{round * 3.0f - 9.0f, 0.0f, round * 2.0f - 6.0f};
            p.phase = static_cast<float>(i) * 0.7f;
            if (!Grounded(p))
                continue;
            m_players.push_back(p);
            Send(Enter(p));
            ++i;
        }
        for (Player& p : m_players)
            if (const UserInfor* user = m_scene->FindUser(p.seq))
                p.hp = p.maxHp = user->sHP;
        m_me = UserInfoManager::MyClient;
        // The drop-in is over: the match is under way and the grid follows the local player.
        Cloud::GameData::SetGameState(1);
        grid->m_bActive = 1;
        // The areas first announced, then marked, as the match starts.
        AreaState(1);
        AreaState(5);
    }

    ~RoyalMatch()
    {
        // The users go before the battle's effects that they hold.
        if (m_scene != nullptr)
            m_scene->ClearUsers();
        Cloud::MapData::SetGameScene(nullptr);
        m_host = nullptr;
        m_title = nullptr;
        UserInfoManager::MyClient = nullptr;
        Manager::Finalize();
    }

    bool Ready() const
    {
        return m_scene != nullptr && m_me != nullptr && m_me->pCharModel != nullptr &&
               m_players.size() == kPlayers;
    }

    void Frame()
    {
        Serve();
        // The engine's frame without its drawing: the clock, the running actions (motion clips,
        // effects), the battle's update, the timers and the end of the frame's release pool.
        const Mark mark;
        pf::Clock::Get().Advance(kFrame);
        pf::ActionRunner::Get().update(kFrame);
        m_scene->update(kFrame);
        pf::Scheduler::Get().runTimers(kFrame);
        pf::ReleasePool::Get().drain();
        Add(mark);
        ++m_frame;
    }

    // The client's share of the play, without the server's writing of its messages: time in
    // nanoseconds and heap allocations.
    double ClientNs() const { return m_clientNs; }
    std::int64_t ClientAllocations() const { return m_clientAllocations; }
    std::int64_t Messages() const { return m_messages; }
    std::int64_t Falls() const { return m_falls; }
    int Alive() const
    {
        int n = 0;
        for (const Player& p : m_players)
            n += p.fellAt < 0;
        return n;
    }

private:
    // The top of the floor under a point, if any.
    bool Ground(float x, float z, float& y) const
    {
        for (const pf::Box3& floor : m_floors)
            if (x > floor.min.x + 1.0f && x < floor.max.x - 1.0f && z > floor.min.z + 1.0f &&
                z < floor.max.z - 1.0f)
            {
                y = floor.max.y;
                return true;
            }
        return false;
    }

    // True when the ground stands under the player's home and all along its walk.
    bool Grounded(Player& p) const
    {
        if (!Ground(p.home.x, p.home.z, p.home.y))
            return false;
        for (int k = 0; k < kGroundSamples; ++k)
        {
            const float a = kTwoPi * static_cast<float>(k) / kGroundSamples;
            if (!Ground(p.home.x + std::cos(a) * kWalkRadius, p.home.z + std::sin(a) * kWalkRadius,
                        p.ground[k]))
                return false;
        }
        return true;
    }

    // The sample content describes no tile model, so each tile's base meshes (its first where it marks
    // none) are given a floor of the
    // tile's size here, as the real models have: the players walk on it instead of falling for ever.
    static void GroundTiles()
    {
        pf::ModelEntry floor;
        floor.box =
            pf::Box3({-kTileHalfModel, -3.0f, -kTileHalfModel}, {kTileHalfModel, 0.0f, kTileHalfModel});
        for (int type = 0; type < 256; ++type)
        {
            const auto kind = static_cast<unsigned char>(type);
            const char* const* files = TILE_MAP0::GetTileMeshFileName(kind);
            const bool* base = TILE_MAP0::GetTileMeshBase(kind);
            if (files == nullptr || base == nullptr)
                continue;
            for (int i = 0; i < TILE_MAP0::GetTileMeshCount(kind); ++i)
                if (base[i] || i == 0)
                    pf::ModelBook::Get().Register(files[i], floor);
        }
    }

    struct Mark
    {
        std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
        std::int64_t allocations = benchsupport::Allocations();
    };
    void Add(const Mark& mark)
    {
        m_clientAllocations += benchsupport::Allocations() - mark.allocations;
        m_clientNs +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - mark.at).count();
    }

    void Send(const PacketWriter& w)
    {
        ++m_messages;
        const Mark mark;
        m_title->OnReceive(kNet, reinterpret_cast<const char*>(w.Bytes().data()), static_cast<int>(w.Size()));
        Add(mark);
    }

    PacketWriter Enter(const Player& p) const
    {
        PacketWriter w;
        const bool me = p.seq == kMe;
        // Everyone for themselves: a team of one each.
        w.U8(kOpEnter).U32(p.seq).U8(1).U8(me ? 0 : static_cast<std::uint8_t>(p.seq - 2000)).I8(-1).U8(0);
        w.U8(p.hero).U8(0);
        // No clan: number, mark version, name and its two bytes, then a spare byte.
        w.U32(0).U8(0).FixedText("", 37).U8(0).U8(0).U8(0);
        w.U8(0).FixedText("player" + std::to_string(p.seq), 37);
        w.U8(static_cast<std::uint8_t>(p.seq % 50));
        w.U32(1000).F32(1.0f).U8(0);
        w.U8(1).I16(static_cast<std::int16_t>(ReferenceManager::Character.GetMaxHP(p.hero)));
        w.I16(static_cast<std::int16_t>(ReferenceManager::Character.GetMaxBarrier(p.hero)));
        w.U8(1).U8(30).U8(255).U8(2).U8(40).U8(255);
        for (int i = 0; i < 10; ++i)
            w.U8(0);
        w.U8(1);
        for (int i = 0; i < 9; ++i)
            w.U16(0);
        F3(w, p.home);
        F3(w, {0.0f, 0.0f, 1.0f});
        w.U16(static_cast<std::uint16_t>(p.home.x / 100.0f))
            .U16(static_cast<std::uint16_t>(p.home.z / 100.0f));
        w.U32(0);
        return w;
    }

    pf::Float3 Place(const Player& p, int frame) const
    {
        const float a = std::fmod(p.phase + static_cast<float>(frame) * kFrame * 0.5f, kTwoPi);
        const int k = static_cast<int>(a / kTwoPi * kGroundSamples) % kGroundSamples;
        return pf::Float3{p.home.x + std::cos(a) * kWalkRadius, p.ground[k],
                          p.home.z + std::sin(a) * kWalkRadius};
    }
    pf::Float3 Heading(const Player& p, int frame) const
    {
        const float a = p.phase + static_cast<float>(frame) * kFrame * 0.5f;
        return {-std::sin(a), 0.0f, std::cos(a)};
    }

    void Serve()
    {
        const int f = m_frame;
        for (std::size_t i = 1; i < m_players.size(); ++i)
        {
            Player& p = m_players[i];
            const int slot = static_cast<int>(i);
            if (p.fellAt >= 0)
            {
                if (f - p.fellAt == kRespawnAfter)
                    Respawn(p);
                continue;
            }
            if ((f + slot) % kMoveEvery == 0)
            {
                PacketWriter w;
                w.U8(kOpMove).U32(p.seq);
                F3(w, Place(p, f)).F32(0.0f).F32(1.0f);
                F3(w, Heading(p, f));
                Send(w);
            }
            // Pairs of neighbours fight: the odd one fires at the even one before it and back.
            const int shot = (f + slot * 7) % kShotEvery;
            Player& target = m_players[i % 2 == 1 ? (i + 1 < m_players.size() ? i + 1 : i - 1) : i - 1];
            if (&target == &m_players[0] || target.fellAt >= 0)
                continue;
            if (shot == 0)
            {
                PacketWriter w;
                w.U8(kOpShootStart).U32(p.seq);
                F3(w, Heading(p, f));
                Send(w);
                Hit(p, target);
            }
            else if (shot == kShotLength)
            {
                PacketWriter w;
                w.U8(kOpShootEnd).U32(p.seq).U8(20);
                Send(w);
            }
        }
        // The fallen's items are taken by someone 8 s after the fall.
        for (Player& p : m_players)
            if (p.spiltAt >= 0 && f - p.spiltAt == kItemsStay)
                TakeItems(p);
        if (f % kSightEvery == 0)
            Sight(f);
        if (f > 0 && f % kAreaEvery == 0)
            AreaState(static_cast<std::uint8_t>(1 + (f / kAreaEvery) % 6));
    }

    void Hit(Player& attacker, Player& victim)
    {
        victim.hp = static_cast<std::int16_t>(victim.hp - kDamage);
        const bool killed = victim.hp <= 0;
        PacketWriter w;
        w.U8(kOpHit).U8(kHitBody).U8(kNoEffect).U32(victim.seq).U32(attacker.seq).U32(0);
        w.U8(killed ? 1 : 0).I16(killed ? -1 : victim.hp).I16(0).I16(0);
        F3(w, {0.0f, 3.0f, 0.0f}).F32(20.0f);
        Send(w);
        if (!killed)
            return;
        victim.fellAt = m_frame;
        ++m_falls;
        if (victim.spiltAt >= 0)
            TakeItems(victim);
        victim.spiltAt = m_frame;
        // The fallen's weapons spill around it.
        PacketWriter items;
        items.U8(kOpFieldItemSpawn).U8(kSourceUser).U32(victim.seq);
        F3(items, Place(victim, m_frame)).U8(2);
        for (int k = 0; k < 2; ++k)
        {
            victim.items[k] = m_nextItem++;
            items.U16(victim.items[k]).U8(0).I32(1 + k).U8(30).U8(0);
            F3(items, Place(victim, m_frame) + pf::Float3{k == 0 ? 2.0f : -2.0f, 0.0f, 1.0f});
        }
        Send(items);
    }

    void Respawn(Player& p)
    {
        PacketWriter w;
        w.U8(kOpRespawn).U8(1).U32(p.seq).U8(0).U8(0).U8(p.hero);
        for (int k = 0; k < 6; ++k)
            w.U32(0);
        w.U8(1).U8(2).U8(1);
        for (int k = 0; k < 9; ++k)
            w.U16(0);
        Send(w);
        p.hp = p.maxHp;
        p.fellAt = -1;
    }

    void TakeItems(Player& p)
    {
        for (std::uint16_t& item : p.items)
        {
            Send(PacketWriter().U8(kOpFieldItemRemove).U16(item));
            item = 0;
        }
        p.spiltAt = -1;
    }

    // Up to five walkers come back into sight through the interest grid.
    void Sight(int f)
    {
        const Player* listed[5] = {};
        std::uint16_t count = 0;
        for (int k = 0; k < 5; ++k)
        {
            const Player& p =
                m_players[1 + static_cast<std::size_t>((f / kSightEvery * 5 + k) % (kPlayers - 1))];
            if (p.fellAt < 0)
                listed[count++] = &p;
        }
        PacketWriter w;
        w.U8(VillageGridMgr::kOpAppearanceList).U8(VillageGridMgr::kKindInSight).U16(count);
        for (std::uint16_t k = 0; k < count; ++k)
        {
            const Player& p = *listed[k];
            w.U32(p.seq).U32(kMoveBit).I16(p.hp);
            F3(w, Place(p, f));
            F3(w, Heading(p, f));
            w.F32(static_cast<float>(f) * kFrame).F32(0.0f).F32(1.0f);
        }
        Send(w);
    }

    void AreaState(std::uint8_t state)
    {
        PacketWriter w;
        w.U8(kOpAreaState).U8(state).U8(2).U8(static_cast<std::uint8_t>(1 + m_area % 8));
        w.U8(static_cast<std::uint8_t>(1 + (m_area + 4) % 8));
        ++m_area;
        Send(w);
    }

    pf::test::Rig m_rig;
    testsupport::BattleStatics m_statics;
    pf::Ref<FrameworkScene> m_title;
    pf::Ref<FrameworkScene> m_host;
    GameScene* m_scene = nullptr;
    UserInfor* m_me = nullptr;
    std::vector<Player> m_players;
    std::vector<pf::Box3> m_floors;
    int m_frame = 0;
    int m_area = 0;
    std::uint16_t m_nextItem = 1;
    std::int64_t m_messages = 0;
    std::int64_t m_falls = 0;
    double m_clientNs = 0;
    std::int64_t m_clientAllocations = 0;
};

void BM_BattleRoyalFrame(benchmark::State& state)
{
    RoyalMatch match;
    if (!match.Ready())
    {
        state.SkipWithError("the battle royale did not start");
        return;
    }
    // A minute of play first: every user has fought, fallen and come back, every pool is at its peak.
    for (int i = 0; i < 3600; ++i)
        match.Frame();
    const double ns = match.ClientNs();
    const std::int64_t allocations = match.ClientAllocations();
    const std::int64_t messages = match.Messages();
    const std::int64_t falls = match.Falls();
    for (auto _ : state)
        match.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(match.ClientAllocations() - allocations) / frames);
    state.counters["share_of_16.7ms"] = benchmark::Counter((match.ClientNs() - ns) / frames / kFrameBudgetNs);
    state.counters["messages_per_frame"] =
        benchmark::Counter(static_cast<double>(match.Messages() - messages) / frames);
    state.counters["falls_per_second"] =
        benchmark::Counter(static_cast<double>(match.Falls() - falls) / frames * 60.0);
    state.counters["alive"] = benchmark::Counter(static_cast<double>(match.Alive()));
}
// Ten minutes of play measured: areas, falls and respawns come round many times.
BENCHMARK(BM_BattleRoyalFrame)->Iterations(36000);

} // namespace
