// The clan-match waiting window: a turning icon, the matching step in words and a short countdown,
// shown while the player's clan-match team looks for an opponent.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Actions.h"
#include "pf/Core.h"

#include <cstdint>
#include <string>

class UIClanMatchWait : public IUserInterface
{
public:
    bool TakesBackKey() const override { return true; }
    // The countdown each matching step starts from.
    static constexpr std::uint8_t kStepSeconds = 8;

    bool Initialize() override;
    // Stops the window's actions and drops it into place.
    void Refresh() override;
    // Tells the clan main window that matching runs (clan event 22).
    void Show(bool refresh) override;
    // Tells the clan main window that matching ended (clan event 23).
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanMatchWait.json"; }

    // Ignored while a shake runs.
    virtual void Shake();

    // Window operations the clan manager calls
    // The matching step the server reached: its text and the countdown from 8.
    virtual void ChangeMatchStep(std::uint8_t step);
    std::uint8_t GetMatchStep() const { return m_btMatchStep; }

    void SetCountLabel(std::uint8_t count);
    void OnChangeStepCount(pf::SceneNode* node);
    std::uint8_t GetCount() const { return m_btCount; }

private:
    pf::Ref<pf::TimedAction> m_pSlideAction;
    std::uint8_t m_btMatchStep = 0;
    std::uint8_t m_btCount = 0;
};
