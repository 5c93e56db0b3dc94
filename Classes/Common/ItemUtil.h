// The list of items a user carries (battle royale and field items).
#pragma once

#include "Common/ItemInfo.h"

#include <cstdint>
#include <vector>

struct UserInfor;

class ItemUtil
{
public:
    // A stack never holds more than this many of one count.
    static constexpr unsigned int kMaxStackCount = 250;

    // The carried items whose type byte equals type, in list order.
    static std::vector<ITEM::ItemInfo*> GetItemInfos(const UserInfor& user, unsigned char type);
    // Typed forms of GetItemInfos for eItemType, eItemEtcType and WeaponIndex values.
    template <class E>
    static std::vector<ITEM::ItemInfo*> FindItemTypeByItemInfos(const UserInfor& user, E type)
    {
        return GetItemInfos(user, static_cast<unsigned char>(type));
    }
    template <class E>
    static std::vector<ITEM::ItemInfo*> FindEtcTypeByItemInfos(const UserInfor& user, E type)
    {
        return GetItemInfos(user, static_cast<unsigned char>(type));
    }
    template <class E>
    static std::vector<ITEM::ItemInfo*> FindWeaponTypeByItemInfos(const UserInfor& user, E type)
    {
        return GetItemInfos(user, static_cast<unsigned char>(type));
    }

    static const ITEM::ItemInfo* FindItemBySeq(const UserInfor& user, unsigned short seq);
    static ITEM::ItemInfo* GetItemBySeq(UserInfor& user, unsigned short seq);
    static const ITEM::ItemInfo* FindItemByIndex(const UserInfor& user, int number);
    static ITEM::ItemInfo* GetItemByIndex(UserInfor& user, int number);

    static void ClearUserItems(UserInfor& user);
    // A copy appended at the end when its sequence is non-zero and not yet carried; else null.
    static ITEM::ItemInfo* NewUserItem(UserInfor& user, const ITEM::ItemInfo& item);
    // Stacks add onto the carried item seq of the same type and number; null when refused.
    static ITEM::ItemInfo* AddUserItem(UserInfor& user, const ITEM::ItemInfo& add, unsigned short seq);
    // Byte 0 = 1 (found), byte 1 = type, bytes 2-3 = sequence, bytes 4-7 = item number; 0 when not carried.
    static std::uint64_t RemoveUserItem(UserInfor& user, unsigned short seq);
};
