// The league queue panel (town window 38): a turning league icon, the players found out of 10 and
// the button that leaves the queue.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UILeagueMatchWaiting : public IUserInterface
{
public:
    enum Step : std::uint8_t
    {
        STEP_HIDDEN = 0,
        STEP_SEARCHING = 1,
        STEP_MATCHED = 2,
    };
    // A match needs this many players.
    static constexpr std::uint8_t kMatchUserCount = 10;

    bool Initialize() override;
    // In step 0 the panel starts searching.
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/LeagueMatchWaiting.json"; }
    void Show(bool refresh) override;
    void Hide() override;

    virtual void ChangeStep(std::uint8_t step);
    void SetVisibleMatchingLayer(bool visible);
    virtual void SetWaitingUseCount(std::uint8_t count);
    // Once at a time: a shake still running is left alone.
    virtual void ShakeWaitingIcon();
    // Leaves the queue unless matched.
    void onCancelButton();

    std::uint8_t GetStep() const { return m_eStep; }

private:
    pf::SceneNode* Widget(const char* name) const;

    std::uint8_t m_eStep = STEP_HIDDEN;
};
