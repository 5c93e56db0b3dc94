#include "Hero/CBuffManager.h"

#include <limits>

bool CBuffManager::RegisterBuff(CBuff* buff)
{
    if (buff == nullptr)
        return false;
    return m_mapBuff.emplace(buff->GetBuffId(), buff).second;
}

CBuff* CBuffManager::FindBuff(std::uint32_t id) const
{
    auto it = m_mapBuff.find(id);
    return it == m_mapBuff.end() ? nullptr : it->second;
}

std::uint32_t CBuffManager::CalculateNewBuffId() const
{
    if (m_mapBuff.empty())
        return 1;
    for (const auto& entry : m_mapBuff)
    {
        if (entry.first == std::numeric_limits<std::uint32_t>::max())
            continue;
        const std::uint32_t next = entry.first + 1;
        if (m_mapBuff.count(next) == 0)
            return next;
    }
    // Only the largest id can end the walk without a free successor, and it was skipped: take any free id.
    std::uint32_t id = 1;
    while (m_mapBuff.count(id) != 0)
        ++id;
    return id;
}

bool CBuffManager::DestroyBuff(CBuff* buff)
{
    if (buff == nullptr)
        return false;
    auto it = m_mapBuff.find(buff->GetBuffId());
    if (it == m_mapBuff.end() || it->second != buff)
        return false;
    m_mapBuff.erase(it);
    buff->Release();
    delete buff;
    return true;
}

void CBuffManager::Release()
{
    for (auto& entry : m_mapBuff)
    {
        entry.second->Release();
        delete entry.second;
    }
    m_mapBuff.clear();
}
