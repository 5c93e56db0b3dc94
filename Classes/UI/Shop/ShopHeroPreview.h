// What the town's shop windows share: the turnable 3D hero in a layout panel, and the framing of
// opening and closing a shop (the HUD, the equipment guide, the costume reservation).
#pragma once

#include "pf/Widgets.h"

#include <cstdint>
#include <functional>

struct GameRecord;
class GrenadeStatWidget;
class GunStatWidget;
class IUserInterface;
class PreviewCharacter;
struct StItemData;
namespace pf
{
class OffscreenCanvas;
}

// The hero drawn into an off-screen canvas inside a layout panel, a transparent drag area over it
// that turns it about the vertical axis, and the hero's name under the panel ("CharacterNameLabel"
// in the window's registry). The preview is released with this object; the canvas, the drag area
// and the label are children of the panel.
class ShopHeroPreview
{
public:
    using TouchType = pf::Widget::TouchEventType;

    struct Look
    {
        float scale = 10.0f;
        // Share of the panel's height the canvas takes.
        float canvasHeight = 0.7f;
        // The hero's name under the panel, registered as "CharacterNameLabel".
        bool withName = true;
        bool nameShadow = false;
    };

    ShopHeroPreview() = default;
    ~ShopHeroPreview();
    ShopHeroPreview(const ShopHeroPreview&) = delete;
    ShopHeroPreview& operator=(const ShopHeroPreview&) = delete;

    // Once; nothing without a panel. A hero outside 1-28 builds the empty model.
    void Create(IUserInterface& window, pf::SceneNode* panel, std::uint8_t hero, const Look& look);
    // The hero in the colour team's colours, its name, dressed from its record with its weapon.
    void SetHero(std::uint8_t hero);
    // Sets the colour team (0 or 1) and recolours the model.
    void SetColor(std::uint8_t team);
    // The colour button's step: "check01.ogg", the other team, recoloured.
    void FlipColor();
    void Equip(const StItemData* item);
    void ResetRotation();
    // Began stores the touch's x; each move turns the model by the distance since the last step.
    void OnRotateTouch(pf::SceneNode* sender, TouchType type);
    void SetVisible(bool visible);

    std::uint8_t GetColor() const { return m_byColor; }
    PreviewCharacter* GetModel() const { return m_pModel; }
    pf::OffscreenCanvas* GetCanvas() const { return m_pCanvas; }
    pf::Button* GetDragArea() const { return m_pDrag; }

private:
    PreviewCharacter* m_pModel = nullptr;
    pf::OffscreenCanvas* m_pCanvas = nullptr;
    pf::Button* m_pDrag = nullptr;
    pf::Label* m_pName = nullptr;
    std::uint8_t m_byColor = 0; // GAME_TEAM
    float m_fDragX = 0.0f;
};

namespace ShopWindow
{
// The equipment tabs by item type: the layout's button, its background and the title.
struct Tab
{
    const char* button;
    const char* background;
    const char* label;
};
extern const Tab kTabs[8];
// Tints a tab's background; nothing for a type past the table.
void TintTab(const IUserInterface& window, std::uint8_t type, const pf::Rgb8& colour);
// The tab's title in "TypeLabel".
void ShowTabTitle(const IUserInterface& window, std::uint8_t type);

bool IsHero(int hero);
// The hero chosen in the town.
std::uint8_t SelectedHero();
// The local player's record of a hero; none outside 1-28.
GameRecord* HeroRecord(int hero);
// The colour team the player stored for the hero; 0 without the local player's record.
std::uint8_t StoredColor(std::uint8_t hero);
// The item number the record wears in an equipment type's slot; 0 for none.
std::uint8_t WornNumber(const GameRecord* record, std::uint8_t type);
// A town scene and its window registry exist.
bool HasTown();
// A message or notice box shows: the title beneath the town asks its own, else the town's.
bool MessageOn();
// Puts node's nodeAnchor on base's baseAnchor plus offset; both hang in the same parent.
void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
           const pf::Float2& offset, const pf::Float2& nodeAnchor);
// "TypeBackground" at its insets and size with "TypeLabel" centred on it.
void SetTypeTitle(const IUserInterface& window);
// With g a twelfth of the width the three panels leave free, "ItemBackground" 2g right of
// "ListBackground" and "CharLayout" 2g left of it, tops aligned; "ItemBuyButton" 10 points above the
// item panel's bottom centre.
void PlacePanels(const IUserInterface& window);
// The hero picker with usable heroes only; chosen runs after a pick.
void OpenHeroPicker(std::function<void()> chosen);
// Opening: the equipment guide's visit, the town HUD hidden.
void OnOpen();
// Closing: the costume reservation of the current hero once the preview changed, the HUD shown.
void OnClose(bool previewChanged, std::uint8_t color);
// The gun (tag 11) and grenade (tag 12) stat widgets, centred in the stat panel at z 100.
void CreateStatWidgets(pf::SceneNode* panel, GunStatWidget*& gun, GrenadeStatWidget*& grenade);
} // namespace ShopWindow
