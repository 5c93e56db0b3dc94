#include "Map/VillageGridMgr.h"

VillageGridMgr* VillageGridMgr::m_pSingleton = nullptr;

VillageGridMgr::VillageGridMgr()
{
    Clear();
    if (!m_pSingleton)
        m_pSingleton = this;
}

VillageGridMgr::~VillageGridMgr()
{
    if (m_pSingleton == this)
        m_pSingleton = nullptr;
}

VillageGridMgr* VillageGridMgr::GetInstance()
{
    if (!m_pSingleton)
        new VillageGridMgr();
    return m_pSingleton;
}

bool VillageGridMgr::onRecvPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}

void VillageGridMgr::Clear()
{
    m_bActive = 0;
    m_bEnable = 0;
    m_nCellSize = 0;
    m_nMaxCellX = 0;
    m_nMaxCellZ = 0;
    m_nStepSize = 0;
    m_nLastStepX = 0;
    m_nLastStepZ = 0;
}

void VillageGridMgr::OnUpdatedPosition(float) {}
