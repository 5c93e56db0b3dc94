// The scripted tutorial's manager: its respawn point, the touch permissions the script grants and
// the named nodes its steps find again.
#pragma once

#include "pf/Math.h"

#include <map>
#include <string>

namespace pf
{
class SceneNode;
}
class GameScene;

class TutorialMgr
{
public:
    // The script's touch sub-types, one permission byte each.
    enum TouchSubType
    {
        TOUCH_MOVE = 0,
        TOUCH_ROTATE,
        TOUCH_ATTACK,
        TOUCH_JUMP,
        TOUCH_THROW,
        TOUCH_RELOAD,
        TOUCH_SKILL,
        TOUCH_CHANGE_WEAPON,
        TOUCH_SUB_TYPE_COUNT
    };

    TutorialMgr();
    ~TutorialMgr();
    TutorialMgr(const TutorialMgr&) = delete;
    TutorialMgr& operator=(const TutorialMgr&) = delete;

    // The one manager, g_TutorialMgr, built at program start.
    static TutorialMgr* m_pThis;

    // Starts the tutorial on the battle: state cleared, start point and facing back to their defaults.
    void Initialize(GameScene* scene);
    // One step of the script.
    void Update(float dt);
    // Registers a node under a name for later steps; empty names and null nodes are ignored.
    void AddToNodeMap(const std::string& name, pf::SceneNode* node);
    pf::SceneNode* FindNode(const std::string& name) const;

    // Whether the opening cut scene still plays; skipping ends it.
    bool IsCutScene() const { return m_bCutScene; }
    void SkipCutScene() { m_bCutScene = false; }
    // Set by the script while its opening cut scene plays.
    bool m_bCutScene = false;

    bool IsPermitted(TouchSubType type) const;
    void SetPermitted(TouchSubType type, bool permitted);

    // Where team 0 respawns on the tutorial map and which way it then faces; the script moves both.
    pf::Float3 m_vStartPos{-4.0f, 0.0f, -140.0f};
    pf::Float3 m_vStartDir{0.0f, 0.0f, 1.0f};
    // Set once the player switched to the sub weapon (a script step waits for it).
    bool m_bChangedToSubWeapon = false;
    // Set once the player reloaded / jumped (script steps wait for them).
    bool m_bReloaded = false;
    bool m_bJumped = false;
    // The guide that asks for the jump; hidden once the player jumped.
    pf::SceneNode* m_pJumpGuide = nullptr;
    // Asks the current main step to advance; nothing once the steps have run out.
    void NextTutorial();
    // The node a wait-for-touch step shows and waits on; none when no step waits.
    pf::SceneNode* m_pWaitTouchNode = nullptr;
    // Set by the battle while the player holds the stick / drags the view.
    unsigned char m_bMoveTouched = 0;
    unsigned char m_bRotateTouched = 0;
    // What the script allows: the stick, view dragging; every touch end advancing the tutorial.
    unsigned char m_bEnableMove = 0;
    unsigned char m_bEnableRotate = 0;
    unsigned char m_bTouchToNext = 0;
    // Whether the zoom may toggle now; the script's touch steps set it.
    unsigned char m_bEnableZoom = 0;
    // The pump switch: bottle pumping counts only while it is on.
    bool m_bEnablePump = false;
    // Kill points gathered and the goal shown beside them.
    int m_nKillPoint = 0;
    int m_nKillTarget = 6;
    // Writes "points / goal" into the node "killpoint_label" (nothing when it is missing).
    void SetKillPoint();
    // One more kill point, never past the goal, and the counter redrawn.
    void AddKillPoint();
    // Set once the player used the skill; the skill button works only while the script allows it.
    unsigned char m_bSkillUsed = 0;
    unsigned char m_bSkillEnabled = 0;
    // The script allows grenades now; set once the player threw one.
    unsigned char m_bGrenadeEnabled = 0;
    unsigned char m_bGrenadeThrown = 0;

private:
    GameScene* m_pScene = nullptr;
    unsigned char m_byPermission[TOUCH_SUB_TYPE_COUNT] = {};
    std::map<std::string, pf::SceneNode*> m_mapNode;
};

extern TutorialMgr g_TutorialMgr;
