// Registry of the buffs of a battle, by buff id.
#pragma once

#include "Hero/CBuff.h"

#include <cstdint>
#include <map>

class CBuffManager
{
public:
    CBuffManager() = default;
    CBuffManager(const CBuffManager&) = delete;
    CBuffManager& operator=(const CBuffManager&) = delete;
    ~CBuffManager() { Release(); }

    // Takes ownership; false (and the buff stays the caller's) when null or its id is taken.
    bool RegisterBuff(CBuff* buff);
    CBuff* FindBuff(std::uint32_t id) const;

    // 1 with no buff registered; else the first id, walking the ids in use upwards, that is one above an
    // id in use and free itself.
    std::uint32_t CalculateNewBuffId() const;

    // The first buff of the user's buff list (its m_setBuffId ids, in their order) of that kind, or null.
    template <class User> CBuff* FindBuffFromUserBuffList(const User& user, EBuffType kind) const
    {
        for (std::uint32_t id : user.m_setBuffId)
        {
            CBuff* buff = FindBuff(id);
            if (buff != nullptr && buff->GetBuffType() == kind)
                return buff;
        }
        return nullptr;
    }

    // Unregisters, releases and deletes a registered buff; false for null or a buff not registered.
    bool DestroyBuff(CBuff* buff);

    // Releases and deletes every buff.
    void Release();
    std::size_t Size() const { return m_mapBuff.size(); }

private:
    std::map<std::uint32_t, CBuff*> m_mapBuff;
};
