// The bomb-round overlay window of the battle scene. Only the window so far; its steps, timers and
// member rows come with the bomb-round screens.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class UIBombMode : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/BombMode.json"; }

    bool GetIsFirst() const { return m_bIsFirst; }
    // A player's portrait marked dead or alive.
    void UpdatePlayerStateDead(unsigned int seq, bool dead)
    {
        if (dead)
            m_setDead.insert(seq);
        else
            m_setDead.erase(seq);
    }
    bool IsPlayerDead(unsigned int seq) const { return m_setDead.count(seq) != 0; }
    // A line of the bomb round's chat (the list itself comes with the bomb-round screens).
    virtual void UpdateChatting(unsigned int senderSeq, const std::string& text, unsigned char /*kind*/)
    {
        m_vecChat.emplace_back(senderSeq, text);
    }

    // What the bomb-mode messages ask of the overlay; its pictures come with the bomb-round screens.
    // The step is the mode's: the overlay only shows it.
    virtual void ChangeStep(unsigned char step);
    virtual void UpdateSelectCharacter(unsigned char /*slot*/, unsigned char /*hero*/,
                                       unsigned char /*previous*/)
    {
    }
    virtual void UpdateInfoCharSprite(unsigned char /*slot*/, unsigned char /*hero*/) {}
    virtual void UpdateSelectWeapon(unsigned int /*userSeq*/) {}
    virtual void UpdateWaitingCombatLayer() {}
    virtual void UpdateScore() {}
    virtual void ResetInfo() {}
    virtual void ResetBombOwnerSprite() {}
    virtual void UpdateBombOwnerSprite(unsigned char /*slot*/) {}
    virtual void HideInCombatBombOwnerSprite() {}
    virtual void RunBombTimer() {}
    virtual void StopBombTimer() {}
    virtual void ShowNoticeMessage(unsigned char /*kind*/, float /*seconds*/) {}
    // What the bomb rounds ask of it when the overlay opens and members come and go.
    virtual void StepWaitingPlayers() {}
    virtual void StepStartRound() {}
    virtual void EnterStepEndRound() {}
    virtual void InitMapImage() {}
    virtual void RunTimer() {}
    virtual void UpdateAllCharMemberInfo() {}
    virtual void UpdateAllWeaponMemberInfo() {}
    virtual void ResetPlayerStateLayer() {}
    virtual void UpdatePlayerStateCharSprite() {}
    virtual void ShowInCombatBombOwnerSprite() {}
    const std::vector<std::pair<unsigned int, std::string>>& GetChatLines() const { return m_vecChat; }

private:
    // The window's one flag starts set.
    bool m_bIsFirst = true;
    std::set<unsigned int> m_setDead;
    std::vector<std::pair<unsigned int, std::string>> m_vecChat;
};
