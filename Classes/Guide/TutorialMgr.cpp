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

void TutorialMgr::AddToNodeMap(const std::string& name, pf::SceneNode* node)
{
    if (name.empty() || node == nullptr)
        return;
    m_mapNode[name] = node;
}

pf::SceneNode* TutorialMgr::FindNode(const std::string& name) const
{
    const auto it = m_mapNode.find(name);
    return it != m_mapNode.end() ? it->second : nullptr;
}
