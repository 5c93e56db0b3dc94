// The game-mode selection window (town window 6): every match starts from one of its cards. Three
// rows of cards with one or two buttons each, and the live state on them: the experience-boost
// time, the battle-royale use rate and gold event, the league card's lock, season times and leave
// penalty.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

namespace pf
{
class Label;
class Widget;
} // namespace pf

class UIPopupSelectGameMode : public IUserInterface
{
public:
    // A card kind; NONE is the empty second place of a row.
    enum ButtonNum : std::uint8_t
    {
        NORMAL_MATCH = 0,
        BOMB_MODE = 1,
        BATTLE_ROYAL = 2,
        LEAGUE_MATCH = 3,
        FRIEND_MATCH = 4,
        NONE = 5,
    };
    static constexpr int kGuideButtonTag = 100;

    ~UIPopupSelectGameMode() override;

    bool Initialize() override;
    void Refresh() override;
    // Stops the local player first.
    void Show(bool refresh) override;
    // Stops the league countdown.
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/SelectGameMode.json"; }

    virtual void UpdateExpEventTime();
    void UpdateBREventTime();
    virtual void ShowBattleRoyalServerFullEffect();
    virtual void UpdateBattleRoyalServerUseRate(std::uint8_t rate);
    virtual void UpdateLeagueMatchButton();
    // False while a leave penalty holds (the countdown runs).
    bool UpdateLeagueMatchButtonPenalty();
    virtual void UpdateLeagueMatchButtonRemainTime();
    void SetVisibleLeagueMatchJoinableGuide(bool show);
    virtual void HideGuideUnlockModeButton();

    // Set by the first solo battle-royale request; silences both battle-royale buttons.
    bool IsJoinBattleRoyal() const { return m_bJoinBattleRoyal; }

private:
    void BuildList();
    pf::SceneNode* BuildRow(ButtonNum first, ButtonNum second, int tag);
    pf::SceneNode* BuildCard(ButtonNum kind);
    void AttachExtras(ButtonNum kind, pf::SceneNode* card);
    pf::Label* MakeLabel(const std::string& text, float size) const;
    pf::SceneNode* Node(const char* name) const;
    pf::Label* LabelOf(const char* name) const;
    pf::Widget* WidgetOf(const char* name) const;
    void LeagueCountdownStep();

    void OnPlayRight();
    void OnPlayLeft();
    void OnBombRight();
    void OnBombLeft();
    void OnBRRight();
    void OnBRLeft();
    void OnLeague();
    void OnFMatchRight();
    void OnFMatchLeft();
    void OnGuide();
    void OnBack();

    std::string m_strFontName;
    bool m_bJoinBattleRoyal = false;
};
