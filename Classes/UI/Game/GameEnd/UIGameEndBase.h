// The common part of the normal, clan and league match-end screens: the podium of up to ten hero
// previews with nicknames (winners large in front, the others small behind), the result title, the
// MVP panel of the winning team, the medals won in the match, exit and user-list buttons, and the
// column the derived screens move their reward rows into.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class AlignNode;
class PreviewCharacter;
struct UserInfor;
namespace pf
{
class OffscreenCanvas;
}

class UIGameEndBase : public IUserInterface
{
public:
    // Widget names of the layout.
    struct Key
    {
        static constexpr const char* background = "Background";
        static constexpr const char* exitButton = "ExitButton";
        static constexpr const char* userListButton = "UserListButton";
        static constexpr const char* teamResult = "TeamResult";
        static constexpr const char* singleResult = "SingleResult";
        static constexpr const char* MVPName = "MVPName";
        static constexpr const char* MVPCountry = "MVPCountry";
        static constexpr const char* MVPGrade = "MVPGrade";
        static constexpr const char* MVPMedal = "MVPMedal";
        static constexpr const char* loseMVPMark = "LoseMVPMark";
        static constexpr const char* MVPMark = "MVPMark";
        static constexpr const char* medalGroup = "MedalGroup";
        // Used only when the layout has them.
        static constexpr const char* teamSprite = "TeamSprite";
        static constexpr const char* MVPClanName = "MVPClanName";
    };
    // Child tags of the window: the nickname label of podium slot i is nickname + i.
    enum Tag : int
    {
        nickname = 30,
    };
    enum ResultKind : std::int32_t
    {
        RESULT_SARN_WIN = 0,
        RESULT_TORMO_WIN = 1,
        RESULT_SOLO = 2,
        RESULT_DRAW = 3,
    };
    // GetWinTeam when no team wins.
    static constexpr unsigned char kNoWinTeam = 2;
    static constexpr int kSlotCount = 10;
    static constexpr int kFrontRow = 5; // slots 0-4
    static constexpr float kWinnerScale = 6.0f;
    static constexpr float kLoserScale = 4.0f;
    static constexpr unsigned char kFreeForAllMode = 5;
    static constexpr unsigned char kFriendStage = 1;
    static constexpr const char* kSource = "jni/../../../Classes/UI/Game/GameEnd/UIGameEndBase.cpp";

    UIGameEndBase();
    ~UIGameEndBase() override;

    // ---- Life cycle (virtual slots after those of the layout panel) ----
    bool Initialize() override;
    void Refresh() override;
    virtual void InitButtons();
    virtual float GetRewardAlignmentMargin() const { return 70.0f; }
    virtual pf::Float2 GetRewardAlignmentPos() const { return pf::Float2(50.0f, 300.0f); }
    virtual void RefreshResult();
    virtual void RefreshReward() = 0;
    virtual void RefreshMVP() const;

    void CreateRewardAlignment();
    // Moves the node, at (0, 0), from its parent into the reward column.
    void PushBackRewardAlignment(pf::SceneNode* node) const;

    // 0 in a free-for-all match; else by result kind: 0, 1, the local player's team in a draw, else 2.
    unsigned char GetWinTeam() const;
    bool IsMyClientWinner() const;

    void RefreshUsers();
    void SortUsers();
    void SetPreviewModel(UserInfor* user, int slot) const;
    void CreatePreviewCharacters();
    void InvisibleAllPreviewChar() const;
    void RefreshAcquireMedals() const;
    void OnExit();
    void OnShowUserList() const;

    // ---- Read-back ----
    std::int32_t GetResultKind() const { return m_iResultKind; }
    PreviewCharacter* GetPreview(int slot) const;
    // The user sequence shown in a podium slot by the last refresh; 0 for an empty slot.
    unsigned int GetSlotUser(int slot) const;
    AlignNode* GetRewardAlignment() const { return m_pRewardAlignment; }
    pf::OffscreenCanvas* GetRenderTarget() const { return m_pRenderTarget; }
    // The match's users of the last refresh in display order, as sequences.
    const std::vector<unsigned int>& GetUserSeqs() const { return m_vecUsers; }
    // Those users still in the registry, in the same order.
    std::vector<UserInfor*> GetUsers() const;

protected:
    // Online and not in a friend match: the rewards, medals and popups apply.
    static bool IsRewardMatch();
    // The local player's record, or null.
    static UserInfor* GetMyClient();

    // Sequences rather than records: players who leave after the match are freed by the registry.
    std::vector<unsigned int> m_vecUsers;
    std::array<PreviewCharacter*, kSlotCount> m_arrPreviews{};
    AlignNode* m_pRewardAlignment = nullptr;
    std::int32_t m_iResultKind = RESULT_DRAW;

private:
    void PlaceUser(UserInfor* user, int slot);

    pf::OffscreenCanvas* m_pRenderTarget = nullptr;
    std::array<unsigned int, kSlotCount> m_arrSlotUsers{};
};
