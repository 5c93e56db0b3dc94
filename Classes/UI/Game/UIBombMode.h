// The bomb-round overlay window of the battle scene: the waiting screen, the hero and weapon pick
// with the local team's member rows and chat, the face-off, the in-combat state panel, countdowns
// and notices, and the round result. The round state lives in the bomb mode; the overlay only shows
// it and sends the local player's picks.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Math.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pf
{
class Button;
class ColorLayer;
class ImageNode;
class Label;
class LayerNode;
class ListView;
class NineSliceImage;
class SceneNode;
class TextInput;
} // namespace pf

namespace Mode
{
struct ClientData;
}

class UIBombMode : public IUserInterface
{
public:
    static constexpr int kRows = 5;
    static constexpr int kChatLines = 16;
    static constexpr int kChatInputChars = 20;
    // The line buffer: at most 60 bytes of text, so the 61 bytes sent always end in a zero.
    static constexpr int kChatBufferBytes = 64;
    static constexpr int kChatTextBytes = 60;

    // Node tags.
    static constexpr int kTagHeroList = 4;
    static constexpr int kTagWeaponStrip = 5;
    static constexpr int kTagGuideHero = 19;
    static constexpr int kTagGuideWeapon = 20;
    static constexpr int kTagFaceOff = 21;
    static constexpr int kTagFaceOffCentre = 23;
    static constexpr int kTagSidePanelLeft = 24;
    static constexpr int kTagSidePanelRight = 25;
    static constexpr int kTagBombPanel = 26;
    static constexpr int kTagBombCountdown = 27;
    static constexpr int kTagBombSite = 28;
    static constexpr int kTagResultCaption = 29;
    static constexpr int kTagResultRound = 30;
    static constexpr int kTagResultLeft = 31;
    static constexpr int kTagResultRight = 32;
    static constexpr int kTagResultCentre = 33;
    // Children of member rows and face-off rows.
    static constexpr int kTagRowPortrait = 0;
    static constexpr int kTagRowName = 6;
    static constexpr int kTagRowClan = 7;
    static constexpr int kTagRowSlot0 = 8;
    static constexpr int kTagSlotIcon = 11;
    static constexpr int kTagRowBomb = 12;
    // Children of hero buttons, the bomb button and the state portraits.
    static constexpr int kTagTakenMark = 2;
    static constexpr int kTagClaimedMark = 3;
    static constexpr int kTagStatePanelOwn = 13;
    static constexpr int kTagStatePanelOther = 14;
    static constexpr int kTagStatePortrait = 16;
    static constexpr int kTagStateCarrier = 17;

    static const pf::Rgb8 kLocalTint;

    UIBombMode() = default;
    ~UIBombMode() override;

    bool Initialize() override;
    void Refresh() override {}
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/BombMode.json"; }

    bool GetIsFirst() const { return m_bIsFirst; }

    // ---- Steps and layers ----
    virtual void ChangeStep(unsigned char step);
    virtual void StepWaitingPlayers();
    void StepSelectCharacter();
    void StepSelectWeapon();
    void StepWaitingCombat();
    virtual void StepStartRound();
    void StepInCombat();
    void StepEndRound();
    virtual void EnterStepEndRound();
    virtual void UpdateWaitingCombatLayer();
    void RunAnimationWaitingCombatLayers();
    void ResetWaitingCombatLayer();
    void ShowRoundResultLayer();
    void HideRoundResultLayer();

    // ---- Hero and weapon pick ----
    void OnClickCharacter(pf::SceneNode* sender);
    void OnClickWeaponTab(pf::SceneNode* sender);
    void OnClickWeapon(pf::SceneNode* sender);
    void OnClickBomb(pf::SceneNode* sender);
    // Rows are the members' row indices (0-4); another index skips the member.
    virtual void UpdateSelectCharacter(unsigned char row, unsigned char hero, unsigned char oldHero);
    virtual void UpdateInfoCharSprite(unsigned char row, unsigned char hero);
    virtual void UpdateAllCharMemberInfo();
    virtual void UpdateSelectWeapon(unsigned int userSeq);
    virtual void UpdateAllWeaponMemberInfo();
    virtual void ResetBombOwnerSprite();
    virtual void UpdateBombOwnerSprite(unsigned char row);
    void ShowMemberInfoBombSprite();
    void HideMemberInfoBombSprite();
    void ResetMemberLayer();
    void SetVisibleNameInfo(bool show);
    void SetVisibleWeaponInfo(bool show);
    void SetVisibleCharacterInfo(bool show);
    void CreateWeaponListViewItems(unsigned char slot);
    void UpdatePlayerName(unsigned int userSeq);

    // Weapon slot 0-2 to item type 0, 1, 5 (-1 otherwise), and back (255 otherwise).
    static int SlotItemType(unsigned char slot);
    static unsigned char ItemTypeSlot(int itemType);
    // Hero portrait cell of "ui_a8.pvr.ccz"; empty for hero 27 and unknown heroes.
    static pf::Rect2 PortraitRect(unsigned char hero);

    // ---- Timers, notices, score and player states ----
    virtual void RunTimer();
    void StopTimer();
    virtual void RunBombTimer();
    virtual void StopBombTimer();
    virtual void ShowNoticeMessage(unsigned char kind, float seconds);
    void HideNoticeMessage(bool now);
    virtual void UpdateScore();
    virtual void ResetInfo();
    virtual void UpdatePlayerStateCharSprite();
    virtual void ResetPlayerStateLayer();
    virtual void UpdatePlayerStateDead(unsigned int userSeq, bool dead);
    virtual void ShowInCombatBombOwnerSprite();
    virtual void HideInCombatBombOwnerSprite();
    void UpdateTeamTypeSprite();
    void UpdateRoundSprite();
    virtual void InitMapImage();
    void ShowGameTimeLabel(bool show);
    // Whether the member's state portrait shows the dead mark.
    bool IsPlayerDead(unsigned int userSeq) const;

    // ---- Team chat ----
    void OnClickChatting(pf::SceneNode* sender);
    // typed: the line comes from this client's input and goes to the server.
    virtual void UpdateChatting(unsigned int userSeq, const std::string& text, unsigned char kind,
                                bool typed = false);
    // The input box's return key.
    void OnChatReturn(pf::TextInput* box);
    // Texts of the chat rows, oldest first.
    std::vector<std::string> GetChatLines() const;

    // ---- Nodes, for the steps and for tests ----
    pf::NineSliceImage* GetMemberRow(int row) const
    {
        return row >= 0 && row < kRows ? m_pMemberRow[row] : nullptr;
    }
    pf::NineSliceImage* GetFaceOffRow(int team, int row) const
    {
        return team >= 0 && team < 2 && row >= 0 && row < kRows ? m_pFaceOffRow[team][row] : nullptr;
    }
    pf::Button* GetStatePortrait(bool own, int row) const
    {
        return row >= 0 && row < kRows ? (own ? m_pOwnState[row] : m_pOtherState[row]) : nullptr;
    }
    pf::ImageNode* GetScoreImage(bool own) const { return own ? m_pOwnScore : m_pOtherScore; }
    const std::vector<std::pair<unsigned char, pf::Button*>>& GetHeroButtons() const
    {
        return m_vecHeroButtons;
    }
    const std::vector<pf::Button*>& GetWeaponTabs() const { return m_vecWeaponTabs; }
    pf::ListView* GetWeaponListView() const { return m_pWeaponListView; }
    pf::Button* GetSelectedWeaponButton(int slot) const
    {
        return slot >= 0 && slot < 3 ? m_pSelectedWeapon[slot] : nullptr;
    }
    unsigned char GetCurrentWeaponSlot() const { return m_btCurrentSlot; }
    pf::Button* GetBombButton() const { return m_pBombButton; }
    pf::ColorLayer* GetRoundResultLayer() const { return m_pRoundResult; }
    pf::ListView* GetChatListView() const { return m_pChatList; }
    pf::TextInput* GetChatInput() const { return m_pChatInput; }
    pf::Button* GetExitButton() const { return m_pExitButton; }
    static const char* LineBuffer();

private:
    void BuildChat();
    void BuildMemberRows();
    void BuildBombButton();
    void BuildHeroList();
    void BuildGuideMarks();
    void BuildWeaponStrip();
    void BuildFaceOffLayer();
    void BuildStatePanel();
    void BuildBombPanel();
    void BuildRoundResultLayer();
    void BuildExitButton();

    pf::SceneNode* Node(const char* name) const;
    void SetShown(const char* name, bool shown) const;
    pf::SceneNode* PrepareChild(int tag) const;
    void ShowPickPart(bool heroes);
    void ShowRemainSeconds() const;
    pf::Button* FindHeroButton(unsigned char hero) const;
    void FillFaceOffRow(pf::NineSliceImage* row, const Mode::ClientData& member, bool attacking,
                        bool ownBackground);
    void BombTick();
    void TimerTick();
    void AppendChatRow(const std::string& text, const pf::Rgb8& colour);
    pf::Button* StateButtonOf(unsigned int userSeq, bool* own) const;

    // The window's one flag starts set.
    bool m_bIsFirst = true;

    pf::ListView* m_pHeroListView = nullptr;
    pf::NineSliceImage* m_pMemberRow[kRows] = {};
    pf::Button* m_pOwnState[kRows] = {};
    pf::Button* m_pOtherState[kRows] = {};
    pf::ImageNode* m_pOwnScore = nullptr;
    pf::ImageNode* m_pOtherScore = nullptr;
    std::vector<std::pair<unsigned char, pf::Button*>> m_vecHeroButtons;
    std::vector<pf::Button*> m_vecWeaponTabs;
    pf::ListView* m_pWeaponListView = nullptr;
    pf::Button* m_pSelectedWeapon[3] = {};
    pf::NineSliceImage* m_pFaceOffRow[2][kRows] = {};
    unsigned char m_btCurrentSlot = 0;
    pf::Button* m_pBombButton = nullptr;
    pf::ColorLayer* m_pRoundResult = nullptr;
    pf::ListView* m_pChatList = nullptr;
    pf::LayerNode* m_pChatInputLayer = nullptr;
    pf::TextInput* m_pChatInput = nullptr;
    pf::Button* m_pExitButton = nullptr;
};
