#include "Events/MailBoxSystem.h"

std::uint32_t MailBoxSystem::s_uiLastMailNo = 0;
bool MailBoxSystem::s_bTownExist = false;
bool MailBoxSystem::s_bReadyToCount = false;

void MailBoxSystem::SetTownExist(bool exist)
{
    s_bTownExist = exist;
    if (exist)
        s_bReadyToCount = false;
}

void MailBoxSystem::Release()
{
    s_uiLastMailNo = 0;
    s_bTownExist = false;
    s_bReadyToCount = false;
}
