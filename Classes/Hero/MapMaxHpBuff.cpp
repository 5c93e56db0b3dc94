/*
 * Creates the map's maximum health buff and loads its rate from the buff table.
 */
#include "Hero/MapMaxHpBuff.h"

#include "Reference/ReferenceManager.h"

#include <new>

MapMaxHpBuff* MapMaxHpBuff::Create()
{
    auto* buff = new (std::nothrow) MapMaxHpBuff();
    if (buff == nullptr)
        return nullptr;
    if (buff->Initialize())
    {
        buff->m_eType = BUFF_TYPE_MAP_MAX_HP;
        buff->m_bExpired = 0;
        buff->m_fMaxHpRate = ReferenceManager::Buff.GetfArg1(BUFF_TYPE_MAP_MAX_HP);
    }
    return buff;
}

bool MapMaxHpBuff::Initialize()
{
    const bool ok = CBuff::Initialize();
    // Clears the rate to 0, so Create has to write the table's value after Initialize, not before.
    Clear();
    return ok;
}

void MapMaxHpBuff::Release()
{
    Clear();
    CBuff::Release();
}

void MapMaxHpBuff::Clear()
{
    CBuff::Clear();
    m_fMaxHpRate = 0.0f;
}
