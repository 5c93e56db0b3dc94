// The scripted tutorial's manager. Only the respawn point of team 0 on the tutorial map is kept so far.
#pragma once

#include "pf/Math.h"

#include <map>
#include <string>

namespace pf
{
class SceneNode;
}

class TutorialMgr
{
public:
    TutorialMgr();
    ~TutorialMgr();
    TutorialMgr(const TutorialMgr&) = delete;
    TutorialMgr& operator=(const TutorialMgr&) = delete;

    // The one manager, g_TutorialMgr, built at program start.
    static TutorialMgr* m_pThis;

    // Registers a node under a name for later steps; empty names and null nodes are ignored.
    void AddToNodeMap(const std::string& name, pf::SceneNode* node);
    pf::SceneNode* FindNode(const std::string& name) const;

    // Where team 0 respawns on the tutorial map and which way it then faces; the script moves both.
    pf::Float3 m_vStartPos{-4.0f, 0.0f, -140.0f};
    pf::Float3 m_vStartDir{0.0f, 0.0f, 1.0f};

private:
    std::map<std::string, pf::SceneNode*> m_mapNode;
};

extern TutorialMgr g_TutorialMgr;
