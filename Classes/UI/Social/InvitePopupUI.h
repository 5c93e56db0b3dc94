// The friend invitation popup of a friend-match room, opened on the battle scene when the friend
// list for inviting arrives: one row per friend with an invite button. Code-built, scene child 93.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class CommonScene;
namespace pf
{
class Label;
class ListView;
class Button;
} // namespace pf

class InvitePopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 93;
    static constexpr int kRegistZOrder = 720;
    static constexpr int kTagOfflineMark = 0;
    static constexpr int kTagNameLabel = 1;
    static constexpr int kTagInviteButton = 2;

    // Reopens the scene's popup of tag 93, else builds one (from the layout file when given, else in
    // code) and opens it; null when it cannot be built.
    static InvitePopupUI* openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "InvitePopupUI"; }
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene*) override {}

    // The rows again from the friend list, and the count of the slot limit.
    void ResetFriend();
    void ClearFriends();
    void AddFriend(std::uint32_t userSeq, const char* name, bool online);

    pf::ListView* GetListView() const { return m_pListView; }
    pf::Label* GetCountLabel() const { return m_pCountLabel; }
    pf::Button* GetExitButton() const { return m_pExitButton; }

private:
    pf::ListView* m_pListView = nullptr;
    pf::Label* m_pCountLabel = nullptr;
    pf::Button* m_pExitButton = nullptr;
};
