/*
 * Checks the registry of user records and the item list each record carries. The registry hands
 * out pointers to records it owns, visits them in insertion order and runs an optional callback
 * before it frees one. The item tests build on the same fixture: they register one user, then add,
 * stack, look up and remove items through ItemUtil. Items belong to their record and go with it,
 * so pointers to users or items are good until the removal.
 */
#include "Common/UserInfoManager.h"
#include "Common/ItemUtil.h"
#include "Common/UserInfor.h"

#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class UserInfoManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { pf::Runtime::ResetForTest(); }
    void TearDown() override
    {
        // The registry accepts a null callback, and records are freed while the runtime is still
        // in its test state. MyClient is static, so it would otherwise carry over into the next
        // test.
        m_users.ClearUsers(nullptr);
        UserInfoManager::MyClient = nullptr;
        pf::Runtime::ResetForTest();
    }

    // Collects the sequences through ForEach, so the result shows the visiting order itself.
    std::vector<unsigned int> Order()
    {
        std::vector<unsigned int> seqs;
        m_users.ForEach([&seqs](UserInfor& user) { seqs.push_back(user.uUserSeq); });
        return seqs;
    }

    // AllocUser registers the record under seq but leaves its uUserSeq field at 0, so the field is
    // filled in here. Without that Order and the release callbacks would report zeros. The
    // registry keeps ownership of the returned record.
    UserInfor* Add(unsigned int seq, unsigned char order = 0)
    {
        UserInfor* user = m_users.AllocUser(seq);
        user->uUserSeq = seq;
        user->btOrder = order;
        return user;
    }

    UserInfoManager m_users;
};

TEST_F(UserInfoManagerTest, IteratesInInsertionOrderAcrossRemovals)
{
    // The sequences are unsorted, and one lies above the signed 32-bit range, so a container that
    // sorts its keys or stores them as int would give another order.
    for (unsigned int seq : {40u, 7u, 4000000000u, 12u, 3u})
        Add(seq);
    EXPECT_EQ(Order(), (std::vector<unsigned int>{40, 7, 4000000000u, 12, 3}));
    m_users.RemoveUserByUserSeq(4000000000u, nullptr);
    // A record added after a removal goes to the end and does not take the freed place in the
    // middle.
    Add(99);
    EXPECT_EQ(Order(), (std::vector<unsigned int>{40, 7, 12, 3, 99}));
    EXPECT_EQ(m_users.Size(), 5u);
    EXPECT_FALSE(m_users.IsValidUser(4000000000u));
    EXPECT_EQ(m_users.GetUserByUserSeq(4000000000u), nullptr);
}

TEST_F(UserInfoManagerTest, AllocOfARegisteredSequenceGivesTheRegisteredRecord)
{
    UserInfor* first = Add(5);
    first->sHP = 77;
    // Asking for sequence 5 again must not build or reset a record: the HP of 77 written before is
    // still there, and the size stays 1.
    UserInfor* again = m_users.AllocUser(5);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->sHP, 77);
    EXPECT_EQ(m_users.Size(), 1u);
}

TEST_F(UserInfoManagerTest, CreationValuesAreEmpty)
{
    // The record comes straight from AllocUser because Add would already have written uUserSeq and
    // btOrder.
    UserInfor* user = m_users.AllocUser(1);
    EXPECT_EQ(user->uUserSeq, 0u);
    EXPECT_EQ(user->btChar, 0);
    EXPECT_EQ(user->sHP, 0);
    EXPECT_EQ(user->szNickname[0], '\0');
    EXPECT_TRUE(user->lstItems.IsEmpty());
    EXPECT_TRUE(user->setBuffId.empty());
    EXPECT_FLOAT_EQ(user->setBuffId.max_load_factor(), 1.0f);
    EXPECT_FLOAT_EQ(user->setCookObjectId.max_load_factor(), 1.0f);
    EXPECT_EQ(user->pCharModel, nullptr);
    EXPECT_EQ(user->pWeaponData[0], nullptr);
    EXPECT_EQ(user->vPosition, pf::Float3());
}

// Users 11 and 12 share order 1 and the earlier one wins. An order nobody has gives null.
TEST_F(UserInfoManagerTest, LookupByOrderTakesTheFirstInInsertionOrder)
{
    Add(10, 2);
    Add(11, 1);
    Add(12, 1);
    ASSERT_NE(m_users.GetUserByOrder(1), nullptr);
    EXPECT_EQ(m_users.GetUserByOrder(1)->uUserSeq, 11u);
    ASSERT_NE(m_users.GetUserByOrder(2), nullptr);
    EXPECT_EQ(m_users.GetUserByOrder(2)->uUserSeq, 10u);
    EXPECT_EQ(m_users.GetUserByOrder(3), nullptr);
}

TEST_F(UserInfoManagerTest, ForEachIfStopsAtTheFirstFalse)
{
    Add(1);
    Add(2);
    Add(3);
    int visited = 0;
    m_users.ForEachIf(
        [&visited](UserInfor&)
        {
            ++visited;
            return false;
        });
    EXPECT_EQ(visited, 1);
    visited = 0;
    // The user that answers false has already been visited: 1 continues, 2 is counted and stops
    // the walk, and 3 is not reached, which makes two visits.
    m_users.ForEachIf(
        [&visited](UserInfor& user)
        {
            ++visited;
            return user.uUserSeq != 2;
        });
    EXPECT_EQ(visited, 2);
}

TEST_F(UserInfoManagerTest, RemovalRunsTheCallbackFirstAndNeverForSequenceZero)
{
    Add(0);
    Add(8);
    std::vector<unsigned int> released;
    // The callback reads uUserSeq from the record, so it has to run before the record is freed.
    auto release = [&released](UserInfor& user) { released.push_back(user.uUserSeq); };
    // Sequence 0 is refused even though such a user is registered: no callback runs and the record
    // stays. The unknown sequence 123 is ignored as well.
    m_users.RemoveUserByUserSeq(0, release);
    m_users.RemoveUserByUserSeq(123, release);
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(m_users.IsValidUser(0));
    m_users.RemoveUserByUserSeq(8, release);
    EXPECT_EQ(released, (std::vector<unsigned int>{8}));
    EXPECT_EQ(m_users.Size(), 1u);
}

TEST_F(UserInfoManagerTest, ClearUsersReleasesEveryRecordAndForgetsTheLocalPlayer)
{
    // MyClient points into the registry, so clearing the users must also set it to null.
    UserInfoManager::MyClient = Add(1);
    Add(2);
    std::vector<unsigned int> released;
    m_users.ClearUsers([&released](UserInfor& user) { released.push_back(user.uUserSeq); });
    EXPECT_EQ(released, (std::vector<unsigned int>{1, 2}));
    EXPECT_TRUE(m_users.IsEmpty());
    EXPECT_EQ(UserInfoManager::MyClient, nullptr); // no pointer to a freed record
}

// Carried items.

ITEM::ItemInfo Item(unsigned short seq, unsigned char type, int number, unsigned char count1,
                    unsigned char count2 = 0)
{
    ITEM::ItemInfo item;
    item.usSeq = seq;
    item.btType = type;
    item.iIndex = number;
    item.btCount1 = count1;
    item.btCount2 = count2;
    return item;
}

class ItemUtilTest : public UserInfoManagerTest
{
protected:
    void SetUp() override
    {
        // The base SetUp resets the runtime, so it runs before the first user is created.
        UserInfoManagerTest::SetUp();
        m_user = Add(1);
    }
    // Owned by m_users. It dangles once user 1 is removed, so a test must not touch it after that.
    UserInfor* m_user = nullptr;
};

TEST_F(ItemUtilTest, NewUserItemRefusesSequenceZeroAndDuplicates)
{
    EXPECT_NE(ItemUtil::NewUserItem(*m_user, Item(5, 3, 1001, 1)), nullptr);
    // The sequence alone decides what is a duplicate: type and number differ here, but 5 is taken.
    // The refused item leaves no trace, so index 2002 is not found afterwards.
    EXPECT_EQ(ItemUtil::NewUserItem(*m_user, Item(5, 4, 2002, 1)), nullptr);
    EXPECT_EQ(ItemUtil::NewUserItem(*m_user, Item(0, 3, 1001, 1)), nullptr);
    EXPECT_EQ(m_user->lstItems.GetCount(), 1u);
    ASSERT_NE(ItemUtil::FindItemBySeq(*m_user, 5), nullptr);
    EXPECT_EQ(ItemUtil::FindItemBySeq(*m_user, 5)->iIndex, 1001);
    ASSERT_NE(ItemUtil::FindItemByIndex(*m_user, 1001), nullptr);
    EXPECT_EQ(ItemUtil::FindItemByIndex(*m_user, 1001)->usSeq, 5);
    EXPECT_EQ(ItemUtil::GetItemByIndex(*m_user, 2002), nullptr);
}

struct StackCase
{
    unsigned char held1, held2, add1, add2;
    bool accepted;
};

// Combines the user set up by ItemUtilTest with the parameter access of the test framework.
class ItemStackTest : public ItemUtilTest, public ::testing::WithParamInterface<StackCase>
{
};

TEST_P(ItemStackTest, StacksStopAt250)
{
    const StackCase c = GetParam();
    ItemUtil::NewUserItem(*m_user, Item(7, 3, 1001, c.held1, c.held2));
    // The last argument picks the held stack. The added item has its own sequence, 9, and supplies
    // the type, the number and the counts.
    ITEM::ItemInfo* result = ItemUtil::AddUserItem(*m_user, Item(9, 3, 1001, c.add1, c.add2), 7);
    const ITEM::ItemInfo* held = ItemUtil::FindItemBySeq(*m_user, 7);
    ASSERT_NE(held, nullptr);
    if (c.accepted)
    {
        // The result is the held item itself, not a copy, with both counts raised.
        EXPECT_EQ(result, held);
        EXPECT_EQ(held->btCount1, c.held1 + c.add1);
        EXPECT_EQ(held->btCount2, c.held2 + c.add2);
    }
    else
    {
        // A refusal must leave both counts alone. For 10/246 plus 5/5 the first count would fit,
        // but the second reaches 251, so neither is changed.
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(held->btCount1, c.held1);
        EXPECT_EQ(held->btCount2, c.held2);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ItemStackTest,
                         ::testing::Values(StackCase{240, 0, 10, 0, true},  // exactly 250
                                           StackCase{241, 0, 10, 0, false}, // 251
                                           StackCase{0, 245, 0, 5, true},   // second count alone
                                           StackCase{10, 246, 5, 5, false}, // second count passes
                                           StackCase{250, 0, 0, 3, true},   // a zero count is not tested
                                           StackCase{252, 0, 1, 0, false},  // already above the cap
                                           StackCase{1, 1, 0, 0, false}),   // nothing to add
                         [](const ::testing::TestParamInfo<StackCase>& info)
                         {
                             const StackCase& c = info.param;
                             // Parameter names must be unique and hold just letters, digits and
                             // underscores. The first case becomes Held240_0_Add10_0.
                             return "Held" + std::to_string(c.held1) + "_" + std::to_string(c.held2) +
                                    "_Add" + std::to_string(c.add1) + "_" + std::to_string(c.add2);
                         });

TEST_F(ItemUtilTest, AddUserItemNeedsTheSameTypeAndNumber)
{
    ItemUtil::NewUserItem(*m_user, Item(7, 3, 1001, 1));
    // Each call breaks one condition: another type, another number, sequence 0 on the added item,
    // and a target sequence that is not held. The count must still be 1 at the end.
    EXPECT_EQ(ItemUtil::AddUserItem(*m_user, Item(9, 4, 1001, 1), 7), nullptr);
    EXPECT_EQ(ItemUtil::AddUserItem(*m_user, Item(9, 3, 1002, 1), 7), nullptr);
    EXPECT_EQ(ItemUtil::AddUserItem(*m_user, Item(0, 3, 1001, 1), 7), nullptr);
    EXPECT_EQ(ItemUtil::AddUserItem(*m_user, Item(9, 3, 1001, 1), 8), nullptr);
    ASSERT_NE(ItemUtil::FindItemBySeq(*m_user, 7), nullptr);
    EXPECT_EQ(ItemUtil::FindItemBySeq(*m_user, 7)->btCount1, 1);
}

TEST_F(ItemUtilTest, RemoveUserItemPacksTheRemovedItem)
{
    ItemUtil::NewUserItem(*m_user, Item(2, 5, 4, 1));
    ItemUtil::NewUserItem(*m_user, Item(7, 3, 1001, 1));
    ItemUtil::NewUserItem(*m_user, Item(9, 3, 1002, 1));
    // Zero means that nothing was removed. A held item cannot pack to zero because its sequence is
    // never 0.
    EXPECT_EQ(ItemUtil::RemoveUserItem(*m_user, 42), 0u);
    // From the low end the value holds the first count (8 bits), the type (8), the sequence (16)
    // and the number (upper 32): 1 + (3 << 8) + (7 << 16) + (1001 << 32).
    const std::uint64_t packed = ItemUtil::RemoveUserItem(*m_user, 7);
    EXPECT_EQ(packed & 0xFF, 1u);
    EXPECT_EQ((packed >> 8) & 0xFF, 3u);
    EXPECT_EQ((packed >> 16) & 0xFFFF, 7u);
    EXPECT_EQ(packed >> 32, 1001u);
    EXPECT_EQ(ItemUtil::FindItemBySeq(*m_user, 7), nullptr);
    std::vector<unsigned short> left;
    // GetNext returns the current item and moves pos on, ending with null after the tail. Removing
    // the middle item must keep its neighbours in order.
    for (__Position pos = m_user->lstItems.GetHeadPosition(); pos;)
        left.push_back(static_cast<ITEM::ItemInfo*>(m_user->lstItems.GetNext(pos))->usSeq);
    EXPECT_EQ(left, (std::vector<unsigned short>{2, 9}));
}

// The leak checker of the sanitizer build fails this when the carried items outlive their record.
TEST_F(ItemUtilTest, CarriedItemsGoWithTheirRecord)
{
    ItemUtil::NewUserItem(*m_user, Item(1, 3, 30, 1));
    ItemUtil::NewUserItem(*m_user, Item(2, 5, 50, 1));
    // No ClearUserItems call comes first: removing the record has to free its items by itself.
    m_users.RemoveUserByUserSeq(1, nullptr);
    EXPECT_TRUE(m_users.IsEmpty());
}

TEST_F(ItemUtilTest, GetItemInfosKeepsListOrder)
{
    ItemUtil::NewUserItem(*m_user, Item(1, 3, 30, 1));
    ItemUtil::NewUserItem(*m_user, Item(2, 5, 50, 1));
    ItemUtil::NewUserItem(*m_user, Item(3, 3, 31, 1));
    // Selects by type: sequences 1 and 3 have type 3, and the item between them is skipped. The
    // vector points at the listed items, so it is read before the list is cleared.
    const auto found = ItemUtil::GetItemInfos(*m_user, 3);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->usSeq, 1);
    EXPECT_EQ(found[1]->usSeq, 3);
    EXPECT_TRUE(ItemUtil::FindWeaponTypeByItemInfos(*m_user, 9).empty());
    ItemUtil::ClearUserItems(*m_user);
    EXPECT_TRUE(m_user->lstItems.IsEmpty());
}

} // namespace
