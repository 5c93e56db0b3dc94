/*
 * Links heap-allocated nodes in both directions and hands the nodes themselves out as positions.
 * Adding goes through NewNode and then a Cre method, which picks the case by whether the list is
 * empty and whether the neighbour is an end. Removing unlinks and frees a node and returns its
 * data pointer, which the caller must still look after. Both end pointers are null for an empty
 * list and both are set otherwise. A position dangles once its node is removed.
 */
#include "Common/CPList.h"

CPList::~CPList()
{
    DelAll();
}

void CPList::Reset()
{
    m_pFirst = nullptr;
    m_pLast = nullptr;
    m_nCount = 0;
}

CPList::__Position CPList::Find(const void* data) const
{
    // Compares addresses, not contents; with duplicates the node nearest the front wins.
    for (CPNode* node = m_pFirst; node; node = node->pNext)
        if (node->pData == data)
            return node;
    return nullptr;
}

void* CPList::GetAt(__Position position) const
{
    return position ? position->pData : nullptr;
}

void* CPList::GetAt(int n) const
{
    return GetAt(FindIndex(n));
}

CPList::__Position CPList::FindIndex(int n) const
{
    if (n < 0 || static_cast<std::uint64_t>(n) >= m_nCount)
        return nullptr;
    // Walks from the front, so the cost grows with n; GetNext is cheaper for a full pass.
    CPNode* node = m_pFirst;
    for (int i = 0; node && i < n; ++i)
        node = node->pNext;
    return node;
}

void* CPList::SetAt(__Position position, void* data)
{
    if (!position)
        return nullptr;
    void* old = position->pData;
    position->pData = data;
    return old;
}

void* CPList::GetNext(__Position& position) const
{
    if (!position)
        return nullptr;
    // The position has moved on before the data is returned, so a caller's loop may remove the
    // node just visited and carry on.
    void* data = position->pData;
    position = position->pNext;
    return data;
}

void* CPList::GetPrev(__Position& position) const
{
    if (!position)
        return nullptr;
    void* data = position->pData;
    position = position->pPrev;
    return data;
}

CPList::CPNode* CPList::NewNode(void* data)
{
    CPNode* node = new CPNode;
    node->pData = data;
    return node;
}

CPList::__Position CPList::AddHead(void* data)
{
    return CreHead(NewNode(data));
}

CPList::__Position CPList::AddTail(void* data)
{
    return CreTail(NewNode(data));
}

CPList::__Position CPList::InsertBefore(void* data, __Position position)
{
    if (!position)
        return AddHead(data);
    return CreMidBefore(NewNode(data), position);
}

CPList::__Position CPList::InsertAfter(void* data, __Position position)
{
    if (!position)
        return AddTail(data);
    return CreMidAfter(NewNode(data), position);
}

CPList::__Position CPList::CreFirst(CPNode* node)
{
    node->pNext = nullptr;
    node->pPrev = nullptr;
    m_pFirst = node;
    m_pLast = node;
    m_nCount = 1;
    return node;
}

CPList::__Position CPList::CreHead(CPNode* node)
{
    if (!m_pFirst || !m_pLast)
        return CreFirst(node);
    node->pPrev = nullptr;
    node->pNext = m_pFirst;
    m_pFirst->pPrev = node;
    m_pFirst = node;
    ++m_nCount;
    return node;
}

CPList::__Position CPList::CreTail(CPNode* node)
{
    if (!m_pFirst || !m_pLast)
        return CreFirst(node);
    node->pNext = nullptr;
    node->pPrev = m_pLast;
    m_pLast->pNext = node;
    m_pLast = node;
    ++m_nCount;
    return node;
}

CPList::__Position CPList::CreMidBefore(CPNode* node, CPNode* at)
{
    if (!node)
        return nullptr;
    if (!m_pFirst || !m_pLast)
        return CreFirst(node);
    // The first node has no pPrev to update, so CreHead handles it; below this point both
    // neighbours exist.
    if (at == m_pFirst)
        return CreHead(node);
    node->pPrev = at->pPrev;
    node->pNext = at;
    // The old predecessor is reached through at->pPrev, so this must come before at->pPrev
    // changes. Putting B before C in A, C: A's next becomes B, then C's previous becomes B.
    at->pPrev->pNext = node;
    at->pPrev = node;
    ++m_nCount;
    return node;
}

CPList::__Position CPList::CreMidAfter(CPNode* node, CPNode* at)
{
    if (!node)
        return nullptr;
    if (!m_pFirst || !m_pLast)
        return CreFirst(node);
    if (at == m_pLast)
        return CreTail(node);
    node->pNext = at->pNext;
    node->pPrev = at;
    at->pNext->pPrev = node;
    at->pNext = node;
    ++m_nCount;
    return node;
}

void CPList::DelLast()
{
    // Valid only when one node is left: Reset forgets both ends, so further nodes would be lost.
    delete m_pLast;
    Reset();
}

void* CPList::RemoveHead()
{
    if (!m_pFirst)
        return nullptr;
    void* data = m_pFirst->pData;
    if (m_pFirst == m_pLast)
    {
        DelLast();
        return data;
    }
    CPNode* old = m_pFirst;
    m_pFirst = old->pNext;
    m_pFirst->pPrev = nullptr;
    delete old;
    --m_nCount;
    return data;
}

void* CPList::RemoveTail()
{
    if (!m_pLast)
        return nullptr;
    void* data = m_pLast->pData;
    if (m_pFirst == m_pLast)
    {
        DelLast();
        return data;
    }
    CPNode* old = m_pLast;
    m_pLast = old->pPrev;
    m_pLast->pNext = nullptr;
    delete old;
    --m_nCount;
    return data;
}

void* CPList::RemoveAt(__Position& position)
{
    if (!m_pFirst || !m_pLast || !position)
        return nullptr;
    CPNode* node = position;
    void* data = node->pData;
    // The front is tested first, so a lone node goes this way; m_pFirst is null afterwards and the
    // position ends as none.
    if (node == m_pFirst)
    {
        RemoveHead();
        position = m_pFirst;
    }
    else if (node == m_pLast)
    {
        RemoveTail();
        position = nullptr;
    }
    else
    {
        node->pPrev->pNext = node->pNext;
        node->pNext->pPrev = node->pPrev;
        // The successor must be read before the node is freed.
        position = node->pNext;
        delete node;
        --m_nCount;
    }
    return data;
}

void* CPList::RemoveAt(int n)
{
    __Position position = FindIndex(n);
    if (!position)
        return nullptr;
    return RemoveAt(position);
}

void CPList::DelAll()
{
    // Nodes go from the back until m_pLast is null; the data pointers RemoveTail returns are
    // dropped, not freed.
    while (m_pLast)
        RemoveTail();
    Reset();
}

CPList::CPNode* CPList::Replace(CPNode* oldNode, CPNode* newNode)
{
    if (!oldNode || !newNode || !oldNode->pPrev || !oldNode->pNext)
        return nullptr;
    // The new node takes over both links; the old one is handed back unfreed, for the caller to
    // delete.
    newNode->pPrev = oldNode->pPrev;
    newNode->pNext = oldNode->pNext;
    oldNode->pPrev->pNext = newNode;
    oldNode->pNext->pPrev = newNode;
    return oldNode;
}

CPList::CPNode* CPList::Detach(CPNode* node)
{
    if (!node || !node->pPrev || !node->pNext)
        return nullptr;
    node->pPrev->pNext = node->pNext;
    node->pNext->pPrev = node->pPrev;
    return node;
}
