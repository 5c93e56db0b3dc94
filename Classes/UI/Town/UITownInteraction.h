// The interaction menu about another town player: nickname, flag and three actions (play together
// or add as friend, the player's clan, mail), and a yellow ring under the player's character.
// The menu keeps its target by user sequence and kind and finds the figure at each use: figures
// come and go with the roster messages while the menu is open.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Core.h"
#include "pf/Math.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class CCharDummy;
struct UserInfor;

namespace pf
{
class ImageNode;
class Label;
class NineSliceImage;
class SceneNode;
} // namespace pf

class UITownInteraction : public IUserInterface
{
public:
    UITownInteraction();
    ~UITownInteraction() override;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/TownInteraction.json"; }

    virtual void SetTarget(const UserInfor* user);
    virtual void SetTarget(const CCharDummy* dummy);
    void ClearTargetInfo();
    // The user sequence of the target, 0 when none.
    virtual std::uint32_t GetCurrentTargetUserSeq() const;
    bool IsTargetAvailable() const { return m_bHasTarget; }
    bool IsTargetDummy() const { return m_bTargetIsDummy; }
    bool IsTargetFriend() const { return m_bTargetIsFriend; }

    virtual void RefreshNickName();
    virtual void RefreshFriendState();
    virtual void RefreshPlayTogetherButton();
    void RefreshClanButton();
    void RefreshMailButton();
    void RefreshCountry();

    // Takes the ring off model when it sits there (the model is going).
    void DetachHighlightFrom(const pf::SceneNode* model);
    pf::NineSliceImage* GetHighlight() const { return m_pHighlight.get(); }
    const pf::Float2& GetHomePosition() const { return m_vHomePosition; }

protected:
    // A touch that ends on the menu stops here: it is no tap on the town behind.
    void onTouchEnded(pf::Touch* touch) override;

private:
    void OnTouchedMenuButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    // True when the menu's work is done and the interaction ends.
    bool ProcessPlayTogether();
    // The model node of the target's figure now, or null when the figure is gone.
    pf::SceneNode* FindTargetModel() const;
    const UserInfor* FindTargetUser() const;
    const CCharDummy* FindTargetDummy() const;
    void AttachHighlight();
    void DetachHighlight();

    pf::Ref<pf::NineSliceImage> m_pHighlight;
    pf::ImageNode* m_pCountryIcon = nullptr;
    pf::Label* m_pNickNameLabel = nullptr;
    pf::Button* m_pPlayTogetherButton = nullptr;
    pf::Button* m_pClanButton = nullptr;
    pf::SceneNode* m_pClanDisabled = nullptr;
    pf::Button* m_pProfileCardButton = nullptr;
    pf::Button* m_pMailButton = nullptr;
    pf::SceneNode* m_pMailDisabled = nullptr;
    pf::Float2 m_vHomePosition;

    bool m_bHasTarget = false;
    std::uint32_t m_uTargetUserSeq = 0;
    bool m_bTargetIsDummy = false;
    bool m_bTargetIsFriend = false;
    bool m_bTargetIsRoomMaster = false;
    std::uint32_t m_uTargetClanId = 0;
};
