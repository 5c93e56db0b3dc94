#include "Battle/ItemManager.h"

#include "Common/DropItemInfo.h"

ItemManager::~ItemManager()
{
    FreeWaitList();
}

// Items are not modelled on the map yet: the waiting records are freed unplaced.
void ItemManager::CreateItemForWaitList(unsigned char, unsigned char)
{
    FreeWaitList();
}

void ItemManager::AddCreateWaitList(DropItemInfo* info)
{
    if (info != nullptr)
        m_lstWait.push_back(info);
}

void ItemManager::InitItem()
{
    FreeWaitList();
}

void ItemManager::FreeWaitList()
{
    for (DropItemInfo* info : m_lstWait)
        delete info;
    m_lstWait.clear();
}

void ItemManager::CheckItemsDistance(unsigned int, const pf::Float3&) {}

void ItemManager::UpdateDrawFilterAll() {}
