#include "Hero/CEntityObjectMgr.h"

#include "Hero/NextFreeId.h"

CEntityObjectMgr* CEntityObjectMgr::m_pThis = nullptr;
CEntityObjectMgr g_EntityObjectManager;

CEntityObjectMgr::CEntityObjectMgr()
{
    m_pThis = this;
}

CEntityObjectMgr::~CEntityObjectMgr()
{
    Release();
    if (m_pThis == this)
        m_pThis = nullptr;
}

void CEntityObjectMgr::Release()
{
    for (auto& entry : m_mapEntityObject)
    {
        entry.second->Release();
        delete entry.second;
    }
    Clear();
}

bool CEntityObjectMgr::InsertEntityObject(std::uint32_t id, CEntityObject* object)
{
    if (object == nullptr)
        return false;
    object->m_uEntityId = id;
    return m_mapEntityObject.emplace(id, object).second;
}

CEntityObject* CEntityObjectMgr::FindEntityObject(std::uint32_t id) const
{
    auto it = m_mapEntityObject.find(id);
    return it == m_mapEntityObject.end() ? nullptr : it->second;
}

bool CEntityObjectMgr::DestroyEntityObject(CEntityObject* object)
{
    if (object == nullptr)
        return false;
    auto it = m_mapEntityObject.find(object->GetEntityId());
    if (it == m_mapEntityObject.end() || it->second != object)
        return false;
    m_mapEntityObject.erase(it);
    object->Release();
    delete object;
    return true;
}

std::uint32_t CEntityObjectMgr::CalculateNewEntityId() const
{
    return NextFreeId(m_mapEntityObject);
}

void CEntityObjectMgr::OnUpdate(float step)
{
    for (auto& entry : m_mapEntityObject)
        entry.second->OnUpdate(step);
}

void CEntityObjectMgr::SetInvisibleObjectByRecon(UserInfor*, bool) {}
