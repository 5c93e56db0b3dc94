/*
 * Keeps the pointer to the registered title screen and works on values in the account record. The
 * guide states are bits of one byte there; changes are made in memory and reach the preferences
 * when a method calls Store. Class-package indexes are checked here before the record's arrays are
 * touched.
 */
#include "App/CommonFunc.h"

#include "App/FrameworkScene.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Network/CommonMgr.h"
#include "Title/LobbyScene.h"
#include "UtilFunction/UtilGUI.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kSource = "jni/../../../Classes/CommonFunc";
// Not owned: a title screen that goes away has to call ForgetLobbyScene, or the pointer dangles.
LobbyScene* lobbyScene = nullptr;
} // namespace

namespace Common
{

void SetLobbyScene(LobbyScene* scene)
{
    lobbyScene = scene;
    // The lambda reads the variable when an error is reported, so the target follows later changes
    // and is null without a title screen.
    CommonMgr::SetLobbyErrorTarget([]() -> PacketReceiver* { return lobbyScene; });
}

bool ForgetLobbyScene(const LobbyScene* scene)
{
    if (!scene || lobbyScene != scene)
        return false;
    SetLobbyScene(nullptr);
    return true;
}

CommonScene* GetCurrentScene()
{
    // A null running scene also casts to null, so both cases return null.
    auto* host = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return host ? host->GetLayer() : nullptr;
}

pf::ImageNode* GetFlagSprite(unsigned char country)
{
    return pf::ImageNode::create("basic1_a4.pvr.ccz", UtilGUI::GetFlagRect(country));
}

pf::ImageNode* GetGradeSprite(unsigned char grade)
{
    return pf::ImageNode::create("basic1_a4.pvr.ccz", UtilGUI::GetNormalGradeRect(grade));
}

pf::ImageNode* GetMedalSprite(unsigned char medal)
{
    return pf::ImageNode::create("basic6_a4.pvr.ccz",
                                 UtilGUI::GetMedalRect(static_cast<unsigned char>(medal - 1)));
}

LobbyScene* GetLobbyScene()
{
    if (!lobbyScene)
        AssertLog::Line(kSource, "GetLobbyScene", 35);
    return lobbyScene;
}

LobbyScene* PeekLobbyScene()
{
    return lobbyScene;
}

GameScene* GetCurrentGameScene()
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (!scene)
        AssertLog::Line(kSource, "GetCurrentGameScene", 41);
    return scene;
}

void SetPhone(char* out, unsigned int value)
{
    constexpr std::size_t kOut = 16;
    std::memset(out, 0, kOut);
    // The largest value, 4294967295, has 10 digits and takes 3 dashes: 13 characters, which leaves
    // room for the end mark in 16 bytes.
    char digits[16];
    const int d = std::snprintf(digits, sizeof digits, "%u", value);
    char text[kOut] = {};
    // From the left: the first group holds what is left over after the full groups of three.
    int pos = 0;
    // For 1234567, d is 7 and lead is 1, so dashes go before digits 1 and 4. For 123456, lead is 3
    // and the one dash goes before digit 3.
    const int lead = d % 3 == 0 ? 3 : d % 3;
    for (int i = 0; i < d; ++i)
    {
        if (i > 0 && (i - lead) % 3 == 0)
            text[pos++] = '-';
        text[pos++] = digits[i];
    }
    std::memcpy(out, text, static_cast<std::size_t>(pos));
}

namespace RedDotGuide
{

namespace
{
unsigned char Bit(State state)
{
    return static_cast<unsigned char>(1u << state);
}

void Store()
{
    pf::Prefs::Get().SetInt(kKey, GetMyClientData()->btRedDotGuide);
}
} // namespace

// The new bit is lost at exit unless a later Store, which writes the whole byte, follows.
void AddState(State state)
{
    GetMyClientData()->btRedDotGuide |= Bit(state);
}

void ForceState(State state)
{
    GetMyClientData()->btRedDotGuide = Bit(state);
    Store();
}

void OnAllState()
{
    GetMyClientData()->btRedDotGuide |= Bit(PLAY_BUTTON) | Bit(HERO_BUTTON) | Bit(EQUIP_BUTTON);
    Store();
}

bool IsInState(State state)
{
    return (GetMyClientData()->btRedDotGuide & Bit(state)) != 0;
}

bool IsNoState()
{
    return GetMyClientData()->btRedDotGuide == 0;
}

void OffState(State state)
{
    unsigned char& bits = GetMyClientData()->btRedDotGuide;
    bits = static_cast<unsigned char>(bits & ~Bit(state));
    Store();
    // bits refers to the record, so it shows the cleared value. With only HERO_BUTTON set the byte
    // is 4; turning it off gives 0, and ForceState makes it 1 and stores again.
    if (bits == 0)
        ForceState(FINISHED);
}

} // namespace RedDotGuide

namespace ClassPackage
{

namespace
{
constexpr unsigned kPackages = 2;
constexpr unsigned kHeroes = 28;
} // namespace

void SetGetCPackage(unsigned char index, std::uint64_t value)
{
    if (index < kPackages)
        GetMyClientData()->ulCPackage[index] = value;
}

std::uint64_t GetGetCPackage(unsigned char index)
{
    return index < kPackages ? GetMyClientData()->ulCPackage[index] : 0;
}

void SetGetCPackageRewardForEachChar(unsigned char package, unsigned char hero, std::uint64_t value)
{
    // Package 5 lands in row 1 here, whereas SetGetCPackage ignores index 5.
    if (hero < kHeroes)
        GetMyClientData()->ulCPackageReward[package == 0 ? 0 : 1][hero] = value;
}

std::uint64_t GetGetCPackageRewardForEachChar(unsigned char package, unsigned char hero)
{
    return hero < kHeroes ? GetMyClientData()->ulCPackageReward[package == 0 ? 0 : 1][hero] : 0;
}

} // namespace ClassPackage

} // namespace Common
