// What a player of the offline match sees come and go, read from the battle after each frame: the
// users, the team points, each map load, each end, the result window and the end screen after it, and in bomb
// rounds each round, step and score; in a battle royale the local player's drop area as it is chosen; in
// the shooting range each round's start with its setting, each wave, each score change and the end, the
// result popup's pages and the places the records popup shows when it opens or changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GameScene;

namespace headless
{

class MatchWatch
{
public:
    // Appends a line for each change since the last look, e.g. "frame 2410: points: Sarn 1, Tormo 0";
    // while the town runs, its users as they change ("frame 12: town users: 2: 1001 (hero 1, team 0), ...")
    // the banner its HUD shows ("frame 252: town banner: 1") and each music track as it starts
    // ("frame 300: music BGM_Camping01.ogg, looped").
    void Look(long long frame, std::vector<std::string>& lines);
    // The frame after which the result window was first seen open; -1 until then.
    long long ResultFrame() const { return m_resultFrame; }
    // The last end screen seen open after a banner: "normal", "clan" or "league"; empty before.
    const std::string& LastEndScreen() const { return m_lastEndScreen; }

private:
    void LookAtTown(const std::string& at, std::vector<std::string>& lines);
    void LookAtTownBanner(const std::string& at, std::vector<std::string>& lines);
    void LookAtTownMusic(const std::string& at, std::vector<std::string>& lines);
    void LookAtRange(const GameScene& battle, const std::string& at, std::vector<std::string>& lines);
    void LookAtRangeWindows(const GameScene& battle, const std::string& at, std::vector<std::string>& lines);

    const GameScene* m_battle = nullptr;
    std::string m_users;
    // The town's users as last reported; empty when none was.
    std::string m_townUsers;
    bool m_townSeen = false;
    int m_sarn = 0;
    int m_tormo = 0;
    unsigned char m_state = 0;
    unsigned char m_map = 0;
    unsigned char m_mode = 0;
    bool m_resultShown = false;
    // The battle-royale drop area last reported; 0 none.
    int m_dropArea = 0;
    // The bomb rounds as last reported: round, step and each team's won rounds; empty outside them.
    std::string m_bomb;
    // The range round as last reported: running, its wave and the score shown; -1 none.
    bool m_rangeRound = false;
    int m_rangeWave = 0;
    int m_rangeScore = -1;
    // The range's result page and records view as last reported; empty while closed.
    std::string m_rangeResult;
    std::string m_rangeRecords;
    // The battle-royale windows as last reported.
    std::string m_brAlive;
    std::string m_brOut;
    std::string m_brResult;
    long long m_resultFrame = -1;
    std::string m_endScreen;
    std::string m_lastEndScreen;
    // The index of the HUD banner last reported; -1 none.
    int m_townBanner = -1;
    // The music starts already looked at (those outside the town are passed over).
    std::uint64_t m_musicStarts = 0;
};

} // namespace headless
