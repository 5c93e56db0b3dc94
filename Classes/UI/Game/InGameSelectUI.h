// The hero and equipment selection for the next respawn (scene child 28, z-order 540), a code-built
// window at the bottom of the battle screen: the usable heroes, three equipment tabs over the weapons
// of the tab, and a toggle that collapses and expands the window. Choices go to the next-respawn state
// and, outside the shooting range, to the server as reservations; on the league server only the
// weapons are offered.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <vector>

namespace pf
{
class ImageNode;
class NineSliceImage;
} // namespace pf

class InGameSelectUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 28;
    static constexpr int kRegistZOrder = 540;
    static constexpr std::uint8_t kRegistStyle = 8;

    static constexpr float kPanelHeight = 97.5f;
    // The window's height position when collapsed.
    static constexpr float kCollapsedY = -50.0f;
    // The weapon name label's tag on its button.
    static constexpr int kTagWeaponName = 0;

    // The scene's selection window opened again, or a new one built from the layout file (in code
    // without one), added and opened; none without a scene or when building fails, the scene then
    // unchanged.
    static InGameSelectUI* openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile);

    InGameSelectUI() = default;
    ~InGameSelectUI() override;

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "InGameSelectUI"; }
    void onOpenUI(CommonScene* scene) override;
    // Empties the weapon list.
    void onCloseUI(CommonScene* scene) override;

    // ---- Touch handlers; the clicks do nothing while touch input is off ----
    void OnClickCharacter(pf::SceneNode* sender);
    void ChangeWeaponTabCallback(pf::SceneNode* sender);
    void ChangeWeaponCallback(pf::SceneNode* sender);
    // Touch-ended on the toggle: the range's hero change, else expand or collapse.
    void OnTouchPopupButtonChangeChar(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // The hero's button disabled, every other enabled; the hero selected and reserved.
    void SelectCharacter(int hero);
    // The slot selected; the tab button carrying it becomes the current tab (a number no button
    // carries keeps the current one), and the weapon list is rebuilt for the current tab.
    void SelectWeaponTab(signed char tab);
    // The item's button disabled; the item stored for the selected slot and reserved (a slot other
    // than 0, 1 and 5 stores and sends nothing).
    void SelectWeapon(int item);
    // The tab's usable items by weapon type, then number, starting from the hero's stored equipment.
    void ResetWeaponListOnWeaponChange(unsigned char tab);
    // The selected hero's stored guns, grenade and costumes become the next-respawn equipment.
    static void ResetSelectedWeapon();
    // The tab button step places after the one carrying tab; none when there is none.
    pf::Button* MoveOnTabIndex(signed char tab, signed char step);

    // Reservations: sent only once opened on a battle scene, and never in the shooting range.
    void OnCharChangeToReserve(unsigned char hero);
    void OnChangedRespawnChar(unsigned char hero);
    void OnEquipChangeToReserve(unsigned char hero, unsigned char slot, int item);

    bool IsCharVisible() const;
    // Enabled weapon buttons show their names in the Tormo colour, the disabled one in the Sarn colour.
    void FocusWeapon();
    // After a respawn with the chosen hero: the list already shows it, so nothing changes.
    void FocusCharacter() {}

    pf::NineSliceImage* GetHeroPanel() const { return m_pCharPanel; }
    pf::ListView* GetHeroList() const { return m_pCharList; }
    pf::NineSliceImage* GetWeaponPanel() const { return m_pWeaponPanel; }
    pf::ListView* GetWeaponList() const { return m_pWeaponList; }
    const std::vector<pf::Button*>& GetTabButtons() const { return m_vecTabs; }
    pf::Button* GetToggleButton() const { return m_pToggleButton; }
    pf::ImageNode* GetFirstArrow() const { return m_pArrow; }
    pf::ImageNode* GetSecondArrow() const { return m_pArrow2; }
    signed char GetCurrentTab() const { return m_cCurrentTab; }
    float GetToggleHeight() const { return m_fToggleHeight; }

private:
    void CreateCharacterPart(float y);
    void CreateWeaponPart(float y);
    void CreateWeaponTab();
    void CreatePopupBtn(float y);
    // Makes an arrow on the toggle button into an empty slot; a filled slot stays.
    void CreateButtonSprite(pf::ImageNode*& slot, const char* atlas, const pf::Rect2& rect);
    void AddHeroRow(int hero);
    bool CanReserve() const;
    // The buttons of the list's rows.
    static std::vector<pf::Button*> RowButtons(const pf::ListView* list);

    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    pf::ImageNode* m_pArrow = nullptr;
    pf::ImageNode* m_pArrow2 = nullptr;
    pf::Button* m_pToggleButton = nullptr;
    float m_fToggleHeight = 0.0f;
    pf::NineSliceImage* m_pCharPanel = nullptr;
    pf::ListView* m_pCharList = nullptr;
    signed char m_cCurrentTab = 0;
    // Counted references, released with the window.
    std::vector<pf::Button*> m_vecTabs;
    pf::NineSliceImage* m_pWeaponPanel = nullptr;
    pf::ListView* m_pWeaponList = nullptr;
};
