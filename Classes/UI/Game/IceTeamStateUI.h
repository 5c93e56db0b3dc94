// The freeze mode's team panel (scene child 99): one row of player icons per team near the top of the
// screen, a blinking mark on each frozen or dead player, and a banner that flashes under a row when that
// team has frozen the whole other team.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <vector>

namespace pf
{
class ImageNode;
class SceneNode;
} // namespace pf
struct UserInfor;

class IceTeamStateUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 99;
    static constexpr std::uint8_t kRegistStyle = 8;
    static constexpr int kRegistZOrder = 200;
    static constexpr int kTagFrozenMark = 0;
    static constexpr int kReservedIcons = 5;

    enum eUpdateType : int
    {
        UPDATE_ALL = 0,   // rebuild from all users
        UPDATE_STATE = 1, // a user's state changed
        UPDATE_EXIT = 2,  // a user left
        UPDATE_ENTER = 3, // a user joined
    };

    // Built but neither added nor opened; none on failure.
    static IceTeamStateUI* create();

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "IceTeamStateUI"; }

    // Nothing without a battle scene; kinds 1 to 3 need a user.
    void UpdateTeamState(eUpdateType kind, UserInfor* user);
    // Team 0 frozen out flashes the right banner, 1 or 2 the left; other values do nothing.
    void OnAllIceLock(unsigned char team);

    void CreateStateIcon(unsigned char team);
    void Clear();
    // Icons are kept by team byte: a user of a team past 1 has none.
    pf::ImageNode* FindStateIconByUser(const UserInfor* user) const;
    void SetActiveIcon(UserInfor* user);
    void SetDisibleIcon(UserInfor* user);
    void SetIconState(UserInfor* user);
    void ResetStateIconLayout(unsigned char team);
    void ResetStateIconLayout();

    pf::SceneNode* GetRow(unsigned char team) const { return team < 2 ? m_pRow[team] : nullptr; }
    const std::vector<pf::ImageNode*>& GetIcons(unsigned char team) const
    {
        return m_vecIcons[team < 2 ? team : 0];
    }
    unsigned char GetActiveCount(unsigned char team) const { return team < 2 ? m_btActiveCount[team] : 0; }
    pf::ImageNode* GetLeftBanner() const { return m_pBanner[0]; }
    pf::ImageNode* GetRightBanner() const { return m_pBanner[1]; }
    float GetCellWidth() const { return kMarkSize * m_fIconScale; }

private:
    static constexpr float kMarkSize = 45.0f;

    // The icon's user, when that record is still one of the registry's.
    static UserInfor* LiveUser(const pf::ImageNode* icon);
    static void ClearIcon(pf::ImageNode* icon);
    static void RestartBlink(pf::SceneNode* mark);
    static void PlayBanner(pf::ImageNode* banner);

    std::uint8_t m_btFrozenOpacity = 192;
    float m_fIconScale = 0.6f;
    float m_fGap = 10.0f;
    pf::SceneNode* m_pRow[2] = {nullptr, nullptr};
    unsigned char m_btActiveCount[2] = {0, 0};
    std::vector<pf::ImageNode*> m_vecIcons[2];
    // 0 the left banner (under team 0's row), 1 the right one.
    pf::ImageNode* m_pBanner[2] = {nullptr, nullptr};
};
