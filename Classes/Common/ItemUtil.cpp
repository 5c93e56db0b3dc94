/*
 * Keeps the items a user carries as heap objects held by raw pointer in the user's list.
 * NewUserItem allocates a copy, and ClearUserItems and RemoveUserItem take entries out and delete
 * them, so a pointer from a lookup is dead once its item is gone. Lookups walk from the head and
 * stop at the first match, which makes a unique sequence number the rule that NewUserItem guards.
 * AddUserItem changes counts in place and leaves the list itself alone.
 */
#include "Common/ItemUtil.h"

#include "Common/UserInfor.h"

namespace
{
// Null entries are stepped over, and null comes back when nothing matches.
template <class Pred> ITEM::ItemInfo* FindFirst(const CPList& list, Pred pred)
{
    for (__Position pos = list.GetHeadPosition(); pos;)
    {
        auto* item = static_cast<ITEM::ItemInfo*>(list.GetNext(pos));
        if (item && pred(*item))
            return item;
    }
    return nullptr;
}
} // namespace

std::vector<ITEM::ItemInfo*> ItemUtil::GetItemInfos(const UserInfor& user, unsigned char type)
{
    std::vector<ITEM::ItemInfo*> found;
    for (__Position pos = user.lstItems.GetHeadPosition(); pos;)
    {
        auto* item = static_cast<ITEM::ItemInfo*>(user.lstItems.GetNext(pos));
        if (item && item->btType == type)
            found.push_back(item);
    }
    return found;
}

const ITEM::ItemInfo* ItemUtil::FindItemBySeq(const UserInfor& user, unsigned short seq)
{
    return FindFirst(user.lstItems, [seq](const ITEM::ItemInfo& item) { return item.usSeq == seq; });
}

ITEM::ItemInfo* ItemUtil::GetItemBySeq(UserInfor& user, unsigned short seq)
{
    return FindFirst(user.lstItems, [seq](const ITEM::ItemInfo& item) { return item.usSeq == seq; });
}

const ITEM::ItemInfo* ItemUtil::FindItemByIndex(const UserInfor& user, int number)
{
    return FindFirst(user.lstItems, [number](const ITEM::ItemInfo& item) { return item.iIndex == number; });
}

ITEM::ItemInfo* ItemUtil::GetItemByIndex(UserInfor& user, int number)
{
    return FindFirst(user.lstItems, [number](const ITEM::ItemInfo& item) { return item.iIndex == number; });
}

void ItemUtil::ClearUserItems(UserInfor& user)
{
    while (!user.lstItems.IsEmpty())
        delete static_cast<ITEM::ItemInfo*>(user.lstItems.RemoveHead());
}

ITEM::ItemInfo* ItemUtil::NewUserItem(UserInfor& user, const ITEM::ItemInfo& item)
{
    // A second item with the same sequence would stay hidden behind the first in a lookup by
    // sequence.
    if (item.usSeq == 0 || FindItemBySeq(user, item.usSeq))
        return nullptr;
    auto* copy = new ITEM::ItemInfo(item);
    user.lstItems.AddTail(copy);
    return copy;
}

ITEM::ItemInfo* ItemUtil::AddUserItem(UserInfor& user, const ITEM::ItemInfo& add, unsigned short seq)
{
    if (add.usSeq == 0 || (add.btCount1 == 0 && add.btCount2 == 0))
        return nullptr;
    ITEM::ItemInfo* item = GetItemBySeq(user, seq);
    if (!item || item->btType != add.btType || item->iIndex != add.iIndex)
        return nullptr;
    // Both rooms are checked before either count changes, so a refusal leaves the stack as it was.
    // With 240 carried the room is 10, and adding 15 is refused.
    const int room1 = static_cast<int>(kMaxStackCount) - item->btCount1;
    const int room2 = static_cast<int>(kMaxStackCount) - item->btCount2;
    if (add.btCount1 != 0 && add.btCount1 > room1)
        return nullptr;
    if (add.btCount2 != 0 && add.btCount2 > room2)
        return nullptr;
    item->btCount1 = static_cast<unsigned char>(item->btCount1 + add.btCount1);
    item->btCount2 = static_cast<unsigned char>(item->btCount2 + add.btCount2);
    return item;
}

std::uint64_t ItemUtil::RemoveUserItem(UserInfor& user, unsigned short seq)
{
    for (__Position pos = user.lstItems.GetHeadPosition(); pos;)
    {
        // GetNext moves pos on, so the entry's own position is kept for RemoveAt.
        __Position at = pos;
        auto* item = static_cast<ITEM::ItemInfo*>(user.lstItems.GetNext(pos));
        if (!item || item->usSeq != seq)
            continue;
        // Packed before the delete because it reads the item. Type 5, sequence 3 and index 10 give
        // 0x0000000A00030501.
        const std::uint64_t packed = std::uint64_t{1} | (std::uint64_t{item->btType} << 8) |
                                     (std::uint64_t{item->usSeq} << 16) |
                                     (std::uint64_t{static_cast<std::uint32_t>(item->iIndex)} << 32);
        user.lstItems.RemoveAt(at);
        delete item;
        return packed;
    }
    return 0;
}
