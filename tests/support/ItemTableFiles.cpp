/*
 * Writes each table through one template, which puts a header and the records into a file of the
 * given name; the tables a test does not supply get a header only.
 */
#include "support/ItemTableFiles.h"

#include "support/DatWriter.h"

namespace testsupport
{

namespace
{

// Header as the table tool writes it, also for an empty table: record size, record count, data size.
template <class Rec> bool WriteTable(const std::string& path, const std::vector<Rec>& records)
{
    DatWriter w;
    // The header is set by hand because DatWriter takes the record size from the first record and
    // would write 0 for an empty table. Here an empty table still says sizeof(Rec), 0, 0.
    w.Header(sizeof(Rec), records.size(), records.size() * sizeof(Rec));
    for (const Rec& r : records)
        w.Add(r);
    return w.WriteTo(path);
}

} // namespace

bool WriteItemTableFiles(const std::string& dir, const std::vector<StItemData>& items,
                         const std::vector<StWeaponData>& weapons, const std::vector<StWeaponEffect>& effects)
{
    // The chain stops at the first file that fails: those before it stay on disk, those after it
    // are not written. The record type is spelled out because {} alone cannot tell it.
    return WriteTable<StItemData>(dir + "item.dat", items) &&
           WriteTable<StWeaponData>(dir + "weapon.dat", weapons) &&
           WriteTable<StWeaponEffect>(dir + "weapon_effect.dat", effects) &&
           WriteTable<stItemTownToy>(dir + "item_town_toy.dat", {}) &&
           WriteTable<StAIItemData>(dir + "ai_item.dat", {}) &&
           WriteTable<StLeagueCostumeData>(dir + "league_costume.dat", {}) &&
           WriteTable<StGrenadeData>(dir + "grenade.dat", {}) &&
           WriteTable<Table_Item_Etc>(dir + "item_etc.dat", {}) &&
           WriteTable<StNickNameData>(dir + "nickname.dat", {}) &&
           WriteTable<StItemOptionData>(dir + "option_info.dat", {}) &&
           WriteTable<StGrenadeExtraData>(dir + "grenade_extra.dat", {}) &&
           WriteTable<StClassPackageRewardItemData>(dir + "ClassPackage.dat", {}) &&
           WriteTable<StBlendingInfo>(dir + "blending_info.dat", {});
}

} // namespace testsupport
