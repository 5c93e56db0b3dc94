// The league setting room: the full-screen window of the town (child 62, z-order 1330) where a team
// picks heroes, then weapons, then faces the other team until the match begins. The league server
// leads the steps through the room's messages; this window shows them.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Math.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

class CommonScene;
struct StItemData;
struct StWeaponData;

namespace pf
{
class ColorLayer;
class ImageNode;
class Label;
class LayerNode;
class NineSliceImage;
class SceneNode;
} // namespace pf

namespace LeagueMatch
{
namespace SettingRoom
{

// The displays of one own-team member panel.
struct CharSelectData
{
    pf::ImageNode* pGrade = nullptr;
    pf::ImageNode* pChar = nullptr;
    pf::Label* pName = nullptr;
    pf::Label* pClanName = nullptr;
};

// A member's weapon icons, item types 0, 1 and 5 in this order.
struct WeaponSelectData
{
    pf::ImageNode* pWeapon[3] = {};
};

struct WaitingCombatData
{
    pf::NineSliceImage* pPanel = nullptr;
    pf::ImageNode* pGrade = nullptr;
    pf::Label* pName = nullptr;
    pf::Label* pClanName = nullptr;
};

// The room's chat input hears its keyboard through this.
class ChattingDelegate : public pf::TextInputDelegate
{
public:
    void editBoxEditingDidBegin(pf::TextInput* box) override;
    void editBoxReturn(pf::TextInput* box) override;
};

extern ChattingDelegate g_ChattingDelegate;

class UI : public CommonUI
{
public:
    static constexpr int kRegistTag = 62;
    static constexpr int kRegistZOrder = 1330;

    // Tags of the room layer's children.
    static constexpr int kTagMemberBar = 0;
    static constexpr int kTagRemainTime = 1;
    static constexpr int kTagChatting = 2;
    static constexpr int kTagCharacterList = 3;
    static constexpr int kTagWeaponPanel = 4;
    static constexpr int kTagWaitingCombat = 5;
    // A hero button's taken mark; the chat panel's team emblem and its inner picture.
    static constexpr int kTagTakenMark = 7;
    static constexpr int kTagTeamEmblem = 8;
    // The chat list's most lines.
    static constexpr std::size_t kMaxChatLines = 16;
    static constexpr int kChatInputMaxLength = 20;

    // The scene's child 62 opened, or a new window built (from the layout file when one is given,
    // else in code), tagged, added and opened; none when it cannot be made.
    static UI* openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile);
    // The room as its messages open it: on the town, parent 0, z-order 1330; none without a town.
    static UI* GetOrOpen();
    // The town's room window when it exists (open or not).
    static UI* Find();
    // The town's room window when it exists and is open.
    static UI* FindOpened();

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "UI"; }
    // The back key never closes the room.
    void onBackKeyRelease(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;

    // ---- Steps ----
    void ChangeLayoutSelectCharacterStep();
    void ChangeLayoutWeaponChangeStep();
    void ChangeLayoutWaitingCombatStep();

    // ---- Countdowns ----
    void SetRemainTimeSequenceInCharacterSelect();
    void SetRemainTimeSequenceInWeaponSelect();
    void StopRemainTimeSequence();

    // ---- Refreshers ----
    void UpdateMapImage();
    void UpdateMyTeamNameLabels();
    void UpdateWaitingCombatNameLabels();
    void UpdateMyWeaponSprites();
    void UpdateSelectWeapon(int member);

    // ---- Visibility ----
    void SetVisibleRemainTimeLayer(bool visible);
    void SetVisibleChattingLayer(bool visible);
    void SetVisibleMemberInformationLayer(bool visible);
    void SetVisibleWeaponSelectLayout(bool visible);
    void SetVisibleWaitingCombatLayout(bool visible);
    void SetVisibleCharacterSelectLayout(bool visible);
    void SetVisibleWeaponSelectDatas(bool visible);

    void RunAnimationGuideMark(pf::ImageNode* mark);
    void OffGuideMark(pf::ImageNode* mark);
    void RunComboMatchSprite();
    void RunAnimationWaitingCombatLayers();

    // Game-controller navigation is not part of this system.
    void InitializeUseController() {}
    void ChangeLayoutWeaponChangeStepUseController() {}
    void RefreshSelectCharacterListViewUseController() {}
    void RefreshSelectWeaponListViewUseController() {}

    // ---- Hero and weapon lists ----
    void RefreshSelectCharacterListView();
    void UpdateSelectCharacters();
    void OnClickCharacter(pf::SceneNode* button);
    void ChangeWeaponTab(int tag);
    void OnClickWeaponTab(pf::SceneNode* tab);
    void RefreshSelectWeaponListView();
    void OnClickWeapon(pf::SceneNode* button);

    // ---- Chat ----
    void RefreshChattingLayer();
    // Shows one line; only a line typed here (typedHere) is also sent.
    void UpdateChatting(std::uint32_t sequence, const char* text, bool typedHere);
    void OnClickChatting(pf::SceneNode* sender);

    // ---- What the room shows (read back by callers and tests) ----
    pf::ColorLayer* GetRoomLayer() const { return m_pRoomLayer; }
    pf::ImageNode* GetMapSprite() const { return m_pMapSprite; }
    pf::Label* GetRemainTimeLabel() const { return m_pRemainTimeLabel; }
    pf::ImageNode* GetComboMatchSprite() const { return m_pComboMatchSprite; }
    pf::Button* GetChattingButton() const { return m_pChattingButton; }
    pf::TextInput* GetChattingEditBox() const { return m_pChattingEditBox; }
    pf::ListView* GetChattingListView() const { return m_pChattingListView; }
    pf::ImageNode* GetCharacterGuideMark() const { return m_pCharGuideMark; }
    pf::ImageNode* GetWeaponGuideMark() const { return m_pWeaponGuideMark; }
    const std::vector<CharSelectData>& GetCharSelectDatas() const { return m_vecCharSelectData; }
    pf::ListView* GetCharacterListView() const { return m_pCharListView; }
    const std::vector<pf::Button*>& GetCharacterButtons() const { return m_vecCharButtons; }
    const std::vector<WeaponSelectData>& GetWeaponSelectDatas() const { return m_vecWeaponSelectData; }
    pf::ListView* GetWeaponListView() const { return m_pWeaponListView; }
    const std::vector<pf::Button*>& GetWeaponTabs() const { return m_vecWeaponTabs; }
    const std::vector<pf::Button*>& GetWeaponButtons() const { return m_vecWeaponButtons; }
    pf::ImageNode* GetVersusSprite() const { return m_pVersusSprite; }
    const std::vector<std::vector<WaitingCombatData>>& GetWaitingCombatDatas() const
    {
        return m_vecWaitingCombatData;
    }
    pf::NineSliceImage* GetMemberBar() const { return m_pMemberBar; }

private:
    pf::SceneNode* RoomChild(int tag) const;

    pf::ColorLayer* m_pRoomLayer = nullptr;
    pf::ImageNode* m_pMapSprite = nullptr;
    pf::Label* m_pRemainTimeLabel = nullptr;
    pf::ImageNode* m_pComboMatchSprite = nullptr;
    pf::Button* m_pChattingButton = nullptr;
    pf::LayerNode* m_pChattingLayer = nullptr;
    pf::TextInput* m_pChattingEditBox = nullptr;
    pf::ListView* m_pChattingListView = nullptr;
    pf::ImageNode* m_pCharGuideMark = nullptr;
    pf::ImageNode* m_pWeaponGuideMark = nullptr;
    std::vector<CharSelectData> m_vecCharSelectData;
    pf::ListView* m_pCharListView = nullptr;
    std::vector<pf::Button*> m_vecCharButtons;
    std::vector<WeaponSelectData> m_vecWeaponSelectData;
    pf::ListView* m_pWeaponListView = nullptr;
    std::vector<pf::Button*> m_vecWeaponTabs;
    std::vector<pf::Button*> m_vecWeaponButtons;
    pf::ImageNode* m_pVersusSprite = nullptr;
    std::vector<std::vector<WaitingCombatData>> m_vecWaitingCombatData;
    pf::NineSliceImage* m_pMemberBar = nullptr;
    bool m_bBuilt = false;
};

// ---- Builders and decorators: each adds what it makes to the given node and returns it ----
pf::NineSliceImage* CreateMemberInformationLayer(pf::SceneNode* node, const pf::Rect2& rect,
                                                 const pf::Extent2& size, const pf::Float2& anchor,
                                                 const pf::Float2& offset);
pf::ImageNode* DecorateSPRankSprite(pf::SceneNode* panel);
pf::ImageNode* DecorateSelectCharSprite(pf::SceneNode* panel);
pf::Label* DecorateMemberNameLabel(pf::SceneNode* panel);
pf::Label* DecorateClanNameLabel(pf::SceneNode* panel);
pf::ImageNode* DecorateWeaponSprite(pf::SceneNode* panel, int itemType);
pf::ImageNode* DecorateMyWeaponSprite(pf::SceneNode* bar, int itemType, const pf::Float2& position);
pf::NineSliceImage* CreateRemainTimeLayer(pf::SceneNode* roomLayer);
pf::Label* DecorateRemainTimeLayer(pf::SceneNode* panel);
pf::LayerNode* CreateWaitingCombatLayer(pf::SceneNode* roomLayer);
void UpdateGradeImage(pf::ImageNode* sprite, int team, int member);
void UpdateNameLabel(pf::Label* label, int team, int member);
void UpdateClanNameLabel(pf::Label* label, int team, int member);
void UpdateWeaponSprite(pf::ImageNode* sprite, int itemType, int itemNumber);

// Hero and weapon lists.
pf::ListView* CreateSelectCharacterLayer(pf::SceneNode* roomLayer);
std::vector<pf::Button*> CreateWeaponSelectLayer(pf::SceneNode* roomLayer);
pf::ListView* DecorateWeaponSelectLayer(pf::SceneNode* weaponPanel);
int GetSelectWeaponTabTag(const std::vector<pf::Button*>& tabs);
// The small hero icon of a member panel in "ui_a8.pvr.ccz"; empty for heroes without one.
pf::Rect2 GetSmallCharIconRect(int hero);
// The weapon order of the list: by the weapon record's kind, then by item number; items without a
// weapon record last.
void SortWeaponItems(std::vector<const StItemData*>& items);
// The reload sound of a cartridge type; empty for types that play none.
std::string GetReloadSoundName(const StWeaponData* weapon);

// Chat.
pf::ListView* CreateChattingListView(pf::SceneNode* roomLayer);
pf::LayerNode* CreateChattingLayer(pf::SceneNode* roomLayer);
pf::TextInput* CreateChattingEditBox(pf::SceneNode* chatInputLayer);
pf::Button* CreateChattingButton(pf::SceneNode* memberBar, const pf::Float2& position);

} // namespace SettingRoom
} // namespace LeagueMatch
