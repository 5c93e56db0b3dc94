// A code-built window on the league setting room's scene-child tag, recording its close hook.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

namespace lobbytest
{
class LeagueRoomWindow : public CommonUI
{
public:
    static constexpr int kRegistTag = 62;

    static LeagueRoomWindow* openUI(CommonScene* scene)
    {
        LeagueRoomWindow* window = FindOrCreate<LeagueRoomWindow>(scene, nullptr);
        if (window)
            window->openUISelf(scene, 0, 1330);
        return window;
    }

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return 1330; }
    const char* getUIClassName() override { return "LeagueRoomWindow"; }
    void onCloseUI(CommonScene* /*scene*/) override { ++closes; }

    int closes = 0;
};
} // namespace lobbytest
