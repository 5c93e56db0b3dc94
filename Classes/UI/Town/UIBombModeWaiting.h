// The bomb-mode matching panel (town window 47): a turning bomb icon, the players found out of 10
// and the bomb button that leaves the matching.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIBombModeWaiting : public IUserInterface
{
public:
    enum Step : std::int32_t
    {
        STEP_NONE = 0,
        STEP_WAITING = 1,
        // Matching is over: entering it hides the panel.
        STEP_MATCHED = 2,
    };
    // A bomb match needs this many players.
    static constexpr int kMatchUserCount = 10;

    bool Initialize() override;
    // In step 0 the panel starts waiting.
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/BombModeWaiting.json"; }

    virtual void ChangeStep(Step step);
    virtual void SetWaitingUserCount(std::uint8_t count);
    // Once at a time: a shake still running is left alone.
    virtual void ShakeWaitingIcon();
    // Leaves the matching unless it is over.
    void onCancelButton();

    Step GetStep() const { return m_eStep; }

private:
    pf::SceneNode* Widget(const char* name) const;

    Step m_eStep = STEP_NONE;
};
