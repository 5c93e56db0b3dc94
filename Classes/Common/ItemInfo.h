// One item carried by a user in a match.
#pragma once

namespace ITEM
{

struct ItemInfo
{
    unsigned short usSeq = 0; // 0: none
    // Compared with eItemType, eItemEtcType and WeaponIndex values alike.
    unsigned char btType = 0;
    int iIndex = 0; // key of the item's row (item.dat or item_etc.dat)
    unsigned char btCount1 = 0;
    unsigned char btCount2 = 0;
    unsigned char btExtra = 0;
    int iValue[4] = {};
};

} // namespace ITEM
