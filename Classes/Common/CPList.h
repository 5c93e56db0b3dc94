// Doubly linked list of untyped pointers with positions. It owns its nodes, never the data.
#pragma once

#include <cstdint>

class CPList
{
public:
    struct CPNode
    {
        CPNode* pNext = nullptr; // towards the last; none at the last node
        CPNode* pPrev = nullptr; // towards the first; none at the first node
        void* pData = nullptr;
    };
    // A node handed out to callers; none means before the first or after the last.
    using __Position = CPNode*;

    CPList() = default;
    CPList(const CPList&) = delete;
    CPList& operator=(const CPList&) = delete;
    virtual ~CPList();

    // Forgets every node without freeing it; only right after the nodes were taken over or freed.
    void Reset();

    __Position GetHeadPosition() const { return m_pFirst; }
    __Position GetTailPosition() const { return m_pLast; }
    std::uint64_t GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    __Position Find(const void* data) const;
    void* GetAt(__Position position) const;
    // The n-th node from the first, 0-based; none when n is negative or not below the count.
    void* GetAt(int n) const;
    __Position FindIndex(int n) const;
    // Replaces the data at the position and returns the old pointer (none for no position).
    void* SetAt(__Position position, void* data);
    // The data at the position; the position moves on (none past the end). None for no position.
    void* GetNext(__Position& position) const;
    void* GetPrev(__Position& position) const;

    __Position AddHead(void* data);
    __Position AddTail(void* data);
    // No position inserts at the front (InsertBefore) or at the back (InsertAfter).
    __Position InsertBefore(void* data, __Position position);
    __Position InsertAfter(void* data, __Position position);

    void* RemoveHead();
    void* RemoveTail();
    // Leaves the position on the node that followed the removed one (none after the last).
    void* RemoveAt(__Position& position);
    void* RemoveAt(int n);
    void RemoveAll() { DelAll(); }
    void DelAll();

protected:
    __Position CreFirst(CPNode* node);
    __Position CreHead(CPNode* node);
    __Position CreTail(CPNode* node);
    __Position CreMidBefore(CPNode* node, CPNode* at);
    __Position CreMidAfter(CPNode* node, CPNode* at);
    void DelLast();
    // Inner nodes only (a previous and a next node); ends and count stay. None otherwise.
    CPNode* Replace(CPNode* oldNode, CPNode* newNode);
    CPNode* Detach(CPNode* node);

private:
    static CPNode* NewNode(void* data);

    CPNode* m_pFirst = nullptr;
    CPNode* m_pLast = nullptr;
    std::uint64_t m_nCount = 0;
};

using __Position = CPList::__Position;
