// Accessors every screen reaches: the title, battle and current screens, the account record, a
// number formatter, the red-dot guide of new players and the class-package values.
#pragma once

#include "Common/MyClientData.h"

#include <cstdint>

class LobbyScene;
class GameScene;
class CommonScene;

namespace pf
{
class ImageNode;
}

namespace Common
{

// Also where the packet-handling managers report short reads when no battle runs.
void SetLobbyScene(LobbyScene* scene);
// Null, with an assertion line, while there is no title screen.
LobbyScene* GetLobbyScene();
// The registered title screen or null, without the assertion line.
LobbyScene* PeekLobbyScene();
// Forgets the title screen when it is that one (a title screen going away); true when it was.
bool ForgetLobbyScene(const LobbyScene* scene);
// The battle screen kept in the shared store; null, with an assertion line, while there is none.
GameScene* GetCurrentGameScene();
// The screen layer of the running hosting scene; null while another kind of scene runs.
CommonScene* GetCurrentScene();

// New sprites of a country flag, a grade emblem (both "basic1_a4.pvr.ccz") and a medal
// ("basic6_a4.pvr.ccz", medal counted from 1); none when the atlas cannot be loaded.
pf::ImageNode* GetFlagSprite(unsigned char country);
pf::ImageNode* GetGradeSprite(unsigned char grade);
pf::ImageNode* GetMedalSprite(unsigned char medal);

// out (16 bytes) becomes value in decimal with "-" between groups of three from the right:
// 1234567 gives "1-234-567".
void SetPhone(char* out, unsigned int value);

namespace RedDotGuide
{
// Bit s of the guide byte is state s.
enum State : unsigned char
{
    FINISHED = 0,
    PLAY_BUTTON = 1,
    HERO_BUTTON = 2,
    EQUIP_BUTTON = 3,
};
constexpr const char* kKey = "BRD";

// Sets the state's bit without storing it.
void AddState(State state);
// The bits become exactly the state's bit, stored.
void ForceState(State state);
// States 1, 2 and 3 on, stored.
void OnAllState();
bool IsInState(State state);
bool IsNoState();
// Clears the state's bit, stored; with no bit left, state 0 is forced.
void OffState(State state);
} // namespace RedDotGuide

namespace ClassPackage
{
// Package 0 or 1; other indexes read 0 and store nothing.
void SetGetCPackage(unsigned char index, std::uint64_t value);
std::uint64_t GetGetCPackage(unsigned char index);
// Package byte 0 is package 0, any other package 1; hero is the hero number - 1 (0-27).
void SetGetCPackageRewardForEachChar(unsigned char package, unsigned char hero, std::uint64_t value);
std::uint64_t GetGetCPackageRewardForEachChar(unsigned char package, unsigned char hero);
} // namespace ClassPackage

} // namespace Common
