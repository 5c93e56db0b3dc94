#include "Guide/TutorialMgr.h"

#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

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

void TutorialMgr::Initialize(GameScene* scene)
{
    m_pScene = scene;
    m_vStartPos = pf::Float3{-4.0f, 0.0f, -140.0f};
    m_vStartDir = pf::Float3{0.0f, 0.0f, 1.0f};
    m_bChangedToSubWeapon = false;
    m_bReloaded = m_bJumped = false;
    m_pJumpGuide = nullptr;
    m_pWaitTouchNode = nullptr;
    m_bMoveTouched = m_bRotateTouched = 0;
    m_bEnableMove = m_bEnableRotate = m_bTouchToNext = m_bEnableZoom = 0;
    m_bEnablePump = true;
    m_nKillPoint = 0;
    m_nKillTarget = 6;
    m_bSkillUsed = m_bSkillEnabled = 0;
    std::fill(std::begin(m_byPermission), std::end(m_byPermission), 0);
    m_mapNode.clear();
}

// The script is not run yet: its steps never advance.
void TutorialMgr::Update(float) {}

// No step is loaded yet, so there is none to advance.
void TutorialMgr::NextTutorial() {}

void TutorialMgr::AddToNodeMap(const std::string& name, pf::SceneNode* node)
{
    if (name.empty() || node == nullptr)
        return;
    m_mapNode[name] = node;
}

pf::SceneNode* TutorialMgr::FindNode(const std::string& name) const
{
    const auto it = m_mapNode.find(name);
    return it == m_mapNode.end() ? nullptr : it->second;
}

bool TutorialMgr::IsPermitted(TouchSubType type) const
{
    return type >= 0 && type < TOUCH_SUB_TYPE_COUNT && m_byPermission[type] != 0;
}

void TutorialMgr::SetPermitted(TouchSubType type, bool permitted)
{
    if (type >= 0 && type < TOUCH_SUB_TYPE_COUNT)
        m_byPermission[type] = permitted ? 1 : 0;
}

void TutorialMgr::SetKillPoint()
{
    auto* label = dynamic_cast<pf::Label*>(FindNode("killpoint_label"));
    if (label == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", m_nKillPoint, m_nKillTarget);
    label->setString(text);
}

void TutorialMgr::AddKillPoint()
{
    m_nKillPoint = std::min(m_nKillPoint + 1, m_nKillTarget);
    SetKillPoint();
}
