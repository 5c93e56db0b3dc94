#include "Common/CPList.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace
{

int g_items[8];
void* P(int i)
{
    return &g_items[i];
}

// Walks the list both ways and checks the links, the ends and the count against the model.
void ExpectMatches(const CPList& list, const std::list<void*>& model, const std::string& step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(list.GetCount(), model.size());
    if (model.empty())
    {
        EXPECT_EQ(list.GetHeadPosition(), nullptr);
        EXPECT_EQ(list.GetTailPosition(), nullptr);
        return;
    }
    ASSERT_NE(list.GetHeadPosition(), nullptr);
    ASSERT_NE(list.GetTailPosition(), nullptr);
    EXPECT_EQ(list.GetHeadPosition()->pPrev, nullptr);
    EXPECT_EQ(list.GetTailPosition()->pNext, nullptr);
    std::vector<void*> forward;
    const CPList::CPNode* prev = nullptr;
    for (__Position pos = list.GetHeadPosition(); pos; pos = pos->pNext)
    {
        ASSERT_LE(forward.size(), model.size()) << "forward walk does not end";
        EXPECT_EQ(pos->pPrev, prev);
        prev = pos;
        forward.push_back(pos->pData);
    }
    EXPECT_EQ(prev, list.GetTailPosition());
    EXPECT_EQ(forward, std::vector<void*>(model.begin(), model.end()));
    std::vector<void*> backward;
    __Position pos = list.GetTailPosition();
    while (pos && backward.size() <= model.size())
        backward.push_back(list.GetPrev(pos));
    EXPECT_EQ(backward, std::vector<void*>(model.rbegin(), model.rend()));
}

enum class Op
{
    AddHead,
    AddTail,
    InsertBefore, // at index arg
    InsertAfter,  // at index arg
    RemoveHead,
    RemoveTail,
    RemoveAtIndex,    // RemoveAt(int)
    RemoveAtPosition, // RemoveAt(position&) of the node at index arg
    SetAt,            // index arg
    RemoveAll,
};

struct Step
{
    Op op;
    int arg;     // index for positional operations
    int item;    // data to add or set (-1: none)
    int expect;  // item expected back from removals and SetAt (-1: none)
    int nextPos; // RemoveAtPosition: index of the item the position moves to (-1: none)
};

TEST(CPListTest, OperationTableKeepsInvariants)
{
    const Step steps[] = {
        {Op::RemoveHead, 0, -1, -1, -1},      // empty list: none
        {Op::RemoveTail, 0, -1, -1, -1},      // empty list: none
        {Op::RemoveAtIndex, 0, -1, -1, -1},   // nothing at 0
        {Op::AddTail, 0, 1, -1, -1},          // [1]
        {Op::RemoveAtPosition, 0, -1, 1, -1}, // only node: list empties, position none
        {Op::AddHead, 0, 2, -1, -1},          // [2]
        {Op::RemoveHead, 0, -1, 2, -1},       // only node through RemoveHead
        {Op::AddTail, 0, 3, -1, -1},          // [3]
        {Op::RemoveTail, 0, -1, 3, -1},       // only node through RemoveTail
        {Op::InsertBefore, 0, 4, -1, -1},     // empty list insert: [4]
        {Op::InsertBefore, 0, 5, -1, -1},     // before the first acts as AddHead: [5 4]
        {Op::InsertAfter, 1, 6, -1, -1},      // after the last acts as AddTail: [5 4 6]
        {Op::InsertAfter, 0, 7, -1, -1},      // middle: [5 7 4 6]
        {Op::InsertBefore, 2, 1, -1, -1},     // middle: [5 7 1 4 6]
        {Op::SetAt, 2, 2, 1, -1},             // [5 7 2 4 6]
        {Op::RemoveAtPosition, 2, -1, 2, 2},  // middle: position moves to the next: [5 7 4 6]
        {Op::RemoveAtPosition, 0, -1, 5, 0},  // first: position on the new first: [7 4 6]
        {Op::RemoveAtPosition, 2, -1, 6, -1}, // last: position none: [7 4]
        {Op::RemoveAtIndex, 5, -1, -1, -1},   // beyond the end: nothing
        {Op::RemoveAtIndex, -1, -1, -1, -1},  // negative: nothing
        {Op::AddTail, 0, 7, -1, -1},          // duplicate data: [7 4 7]
        {Op::RemoveAtIndex, 1, -1, 4, -1},    // [7 7]
        {Op::AddHead, 0, 3, -1, -1},          // [3 7 7]
        {Op::RemoveTail, 0, -1, 7, -1},       // [3 7]
        {Op::RemoveAll, 0, -1, -1, -1},       // []
        {Op::AddTail, 0, 1, -1, -1},          // usable again after RemoveAll: [1]
    };

    CPList list;
    std::list<void*> model;
    int n = 0;
    for (const Step& s : steps)
    {
        const std::string trace = "step " + std::to_string(n++);
        auto modelAt = [&](int i) { return std::next(model.begin(), i); };
        void* got = nullptr;
        switch (s.op)
        {
        case Op::AddHead:
            EXPECT_EQ(list.GetAt(list.AddHead(P(s.item))), P(s.item));
            model.push_front(P(s.item));
            break;
        case Op::AddTail:
            EXPECT_EQ(list.GetAt(list.AddTail(P(s.item))), P(s.item));
            model.push_back(P(s.item));
            break;
        case Op::InsertBefore:
            list.InsertBefore(P(s.item), list.FindIndex(s.arg));
            model.insert(model.empty() ? model.end() : modelAt(s.arg), P(s.item));
            break;
        case Op::InsertAfter:
            list.InsertAfter(P(s.item), list.FindIndex(s.arg));
            model.insert(model.empty() ? model.end() : std::next(modelAt(s.arg)), P(s.item));
            break;
        case Op::RemoveHead:
            got = list.RemoveHead();
            if (!model.empty())
                model.pop_front();
            break;
        case Op::RemoveTail:
            got = list.RemoveTail();
            if (!model.empty())
                model.pop_back();
            break;
        case Op::RemoveAtIndex:
            got = list.RemoveAt(s.arg);
            if (s.arg >= 0 && s.arg < static_cast<int>(model.size()))
                model.erase(modelAt(s.arg));
            break;
        case Op::RemoveAtPosition:
        {
            __Position pos = list.FindIndex(s.arg);
            got = list.RemoveAt(pos);
            model.erase(modelAt(s.arg));
            EXPECT_EQ(pos, s.nextPos < 0 ? nullptr : list.FindIndex(s.nextPos)) << trace;
            break;
        }
        case Op::SetAt:
            got = list.SetAt(list.FindIndex(s.arg), P(s.item));
            *modelAt(s.arg) = P(s.item);
            break;
        case Op::RemoveAll:
            list.RemoveAll();
            model.clear();
            break;
        }
        if (s.op != Op::AddHead && s.op != Op::AddTail && s.op != Op::InsertBefore &&
            s.op != Op::InsertAfter && s.op != Op::RemoveAll)
        {
            EXPECT_EQ(got, s.expect < 0 ? nullptr : P(s.expect)) << trace;
        }
        ExpectMatches(list, model, trace);
    }
}

TEST(CPListTest, LookupsByIndexAndData)
{
    CPList list;
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.FindIndex(0), nullptr);
    list.AddTail(P(1));
    __Position second = list.AddTail(P(2));
    list.AddTail(P(1));
    EXPECT_EQ(list.GetAt(2), P(1));
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.Find(P(1)), list.GetHeadPosition()); // the first of two
    EXPECT_EQ(list.Find(P(2)), second);
    EXPECT_EQ(list.Find(P(3)), nullptr);
    __Position none = nullptr;
    EXPECT_EQ(list.GetAt(none), nullptr);
    EXPECT_EQ(list.GetNext(none), nullptr);
    EXPECT_EQ(list.SetAt(none, P(4)), nullptr);
}

TEST(CPListTest, RemovingWhileIteratingVisitsEveryNode)
{
    CPList list;
    for (int i = 0; i < 6; ++i)
        list.AddTail(P(i));
    std::vector<void*> seen;
    __Position pos = list.GetHeadPosition();
    while (pos)
    {
        void* data = list.GetAt(pos);
        seen.push_back(data);
        if (data == P(0) || data == P(3) || data == P(5)) // first, middle and last
            list.RemoveAt(pos);
        else
            list.GetNext(pos);
    }
    EXPECT_EQ(seen.size(), 6u);
    ExpectMatches(list, {P(1), P(2), P(4)}, "after removals");
}

TEST(CPListTest, DestroyingTheListLeavesTheDataAlone)
{
    std::string* owned = new std::string("kept");
    {
        CPList list;
        list.AddTail(owned);
        list.AddTail(owned);
    }
    EXPECT_EQ(*owned, "kept"); // ASan flags a use after free if the list freed the data
    delete owned;
}

} // namespace

namespace
{

// Opens the inner-node operations, which only the list itself uses.
class InnerNodeList : public CPList
{
public:
    using CPList::Detach;
    using CPList::Replace;
};

TEST(CPListTest, InnerNodeOperationsTouchOnlyInnerNodes)
{
    InnerNodeList list;
    for (int i = 0; i < 3; ++i)
        list.AddTail(P(i));
    CPList::CPNode spare;
    spare.pData = P(5);
    // The ends have a missing neighbour: nothing happens.
    EXPECT_EQ(list.Replace(list.GetHeadPosition(), &spare), nullptr);
    EXPECT_EQ(list.Detach(list.GetTailPosition()), nullptr);
    ExpectMatches(list, {P(0), P(1), P(2)}, "ends untouched");

    CPList::CPNode* middle = list.FindIndex(1);
    EXPECT_EQ(list.Replace(middle, &spare), middle);
    EXPECT_EQ(list.GetAt(1), P(5));
    EXPECT_EQ(list.GetHeadPosition()->pNext, &spare);
    EXPECT_EQ(list.GetTailPosition()->pPrev, &spare);
    delete middle; // Replace hands the old node back to the caller

    EXPECT_EQ(list.Detach(&spare), &spare);
    EXPECT_EQ(list.GetHeadPosition()->pNext, list.GetTailPosition());
    EXPECT_EQ(list.GetCount(), 3u); // the count is the caller's to mend
    // The list cannot free a node on the stack: take the two heap nodes back and forget them all.
    CPList::CPNode* head = list.GetHeadPosition();
    CPList::CPNode* tail = list.GetTailPosition();
    list.Reset();
    EXPECT_TRUE(list.IsEmpty());
    delete head;
    delete tail;
}

} // namespace
