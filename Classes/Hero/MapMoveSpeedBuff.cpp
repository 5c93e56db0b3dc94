/*
 * Creates the map's move speed buff and loads its rate from the buff table.
 */
#include "Hero/MapMoveSpeedBuff.h"

#include "Reference/ReferenceManager.h"

#include <new>

MapMoveSpeedBuff* MapMoveSpeedBuff::Create()
{
    auto* buff = new (std::nothrow) MapMoveSpeedBuff();
    if (buff == nullptr)
        return nullptr;
    if (buff->Initialize())
    {
        buff->m_eType = BUFF_TYPE_MAP_MOVE_SPEED;
        buff->m_bExpired = 0;
        buff->m_fMoveSpeedRate = ReferenceManager::Buff.GetfArg1(BUFF_TYPE_MAP_MOVE_SPEED);
    }
    return buff;
}

bool MapMoveSpeedBuff::Initialize()
{
    const bool ok = CBuff::Initialize();
    // Leaves the rate at 0, not at a neutral 1, until Create writes the table's value after this
    // call.
    Clear();
    return ok;
}

void MapMoveSpeedBuff::Release()
{
    Clear();
    CBuff::Release();
}

void MapMoveSpeedBuff::Clear()
{
    CBuff::Clear();
    m_fMoveSpeedRate = 0.0f;
}
