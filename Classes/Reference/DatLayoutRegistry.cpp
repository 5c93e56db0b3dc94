/*
 * Holds the one list of record layouts and answers lookups in it by record name or by .dat file
 * name, each with a linear scan. The list is built on first use and not changed afterwards, so the
 * returned pointers can be kept and compared for identity, as the text compiler does.
 */
#include "Reference/DatLayoutRegistry.h"

#include "Reference/BuffData.h"
#include "Reference/CharacterData.h"
#include "Reference/DailyBonusData.h"
#include "Reference/ItemData.h"
#include "Reference/ItemSideData.h"
#include "Reference/LanguageData.h"
#include "Reference/WeaponEffectData.h"

#include <cstring>

namespace DatLayoutRegistry
{

const std::vector<DatLayoutInfo>& All()
{
    // One line per table file; a new table adds its record here.
    static const std::vector<DatLayoutInfo> layouts = {
        DatLayoutOf<StItemData>("item.dat"),
        DatLayoutOf<stItemTownToy>("item_town_toy.dat"),
        DatLayoutOf<StAIItemData>("ai_item.dat"),
        DatLayoutOf<StLeagueCostumeData>("league_costume.dat"),
        DatLayoutOf<StWeaponData>("weapon.dat"),
        DatLayoutOf<StGrenadeData>("grenade.dat"),
        DatLayoutOf<Table_Item_Etc>("item_etc.dat"),
        DatLayoutOf<StNickNameData>("nickname.dat"),
        DatLayoutOf<StItemOptionData>("option_info.dat"),
        DatLayoutOf<StGrenadeExtraData>("grenade_extra.dat"),
        DatLayoutOf<StClassPackageRewardItemData>("ClassPackage.dat"),
        DatLayoutOf<StBlendingInfo>("blending_info.dat"),
        DatLayoutOf<StWeaponEffect>("weapon_effect.dat"),
        DatLayoutOf<StBuffData>("buff.dat"),
        DatLayoutOf<StDailyBonusItemData>("DailyBonusItem.dat"),
        DatLayoutOf<StDailyBonusData>("DailyBonus.dat"),
        DatLayoutOf<StCharacterData>("character.dat"),
        DatLayoutOf<StClassPackageRewardSlot>(nullptr),
        // One layout for the 22 "language_<code>.dat" files; their sources name it.
        DatLayoutOf<StLanguage>(nullptr),
    };
    return layouts;
}

// The match is exact and case-sensitive; an unknown name gives null.
const DatLayoutInfo* FindByName(const std::string& name)
{
    for (const auto& l : All())
        if (name == l.name)
            return &l;
    return nullptr;
}

const DatLayoutInfo* FindByFile(const std::string& fileName)
{
    // Only '/' separates folders: "data/item.dat" has its slash at 4, so the search uses
    // "item.dat".
    const auto slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // Entries without a file must be skipped before the comparison, since a std::string cannot be
    // compared with a null pointer.
    for (const auto& l : All())
        if (l.file != nullptr && base == l.file)
            return &l;
    return nullptr;
}

} // namespace DatLayoutRegistry
