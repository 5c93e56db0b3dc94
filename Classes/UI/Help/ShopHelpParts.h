// What the equipment shop's two help overlays share: the darkening over the whole screen with its
// close area, frame-shaped holes around the shop's price icons and stat rows, and a caption at each.
#pragma once

#include <functional>
#include <string>

class HelpPopupBaseUI;
class UIEquipShop;
struct StatDisplayInfo;

namespace pf
{
class MaskNode;
class SceneNode;
} // namespace pf

namespace ShopHelpParts
{

// One stat panel as the overlay reads it.
struct StatRows
{
    int count = 0;
    std::function<const StatDisplayInfo*(int)> info;
    std::function<std::string(int)> help;
};

// A stat panel's rows; none for no panel.
template <class Widget> StatRows RowsOf(const Widget* stat)
{
    StatRows rows;
    if (stat == nullptr)
        return rows;
    rows.count = stat->GetStatDisplayInfoCount();
    rows.info = [stat](int i) { return stat->GetStatDisplayInfo(i); };
    rows.help = [stat](int i) { return stat->GetStatHelpString(i); };
    return rows;
}

// Empties the overlay (closing it first when open) for a new build; the child of the tag of the
// shop's "StatLayout", or none.
pf::SceneNode* Reset(HelpPopupBaseUI* overlay, UIEquipShop* shop, int panelTag);
// Builds the overlay on the shop as it stands: darkening and close area (which calls close), the
// price icons (the event icon only while event 16 can be activated), the stat rows, then inverts
// the clipping so that the darkening shows everywhere but in the holes. The darkening, or none.
pf::MaskNode* Build(HelpPopupBaseUI* overlay, UIEquipShop* shop, const StatRows& stats,
                    std::function<void()> close);
// "popup01.ogg" on opening.
void PlayOpenSound();
// "cancel01.ogg", then closes the overlay of the tag on its scene when it is open.
void Close(HelpPopupBaseUI* overlay, int tag);

} // namespace ShopHelpParts
