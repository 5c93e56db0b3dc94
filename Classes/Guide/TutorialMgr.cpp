#include "Guide/TutorialMgr.h"

TutorialMgr* TutorialMgr::m_pThis = nullptr;
TutorialMgr g_TutorialMgr;

TutorialMgr::TutorialMgr()
{
    m_pThis = this;
}

TutorialMgr::~TutorialMgr()
{
    if (m_pThis == this)
        m_pThis = nullptr;
}
