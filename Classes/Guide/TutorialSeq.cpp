/*
 * Carries out the tutorial steps that wait, play sound, await a touch, animate a node or set the
 * manager's thread range. ProcessScript advances a step by the elapsed seconds, and NextTutorial
 * then passes the step's list number to TutorialMgr, which moves that list on. Nodes are looked up
 * by name through the manager at each use, so a missing one shows up as null. Progress lives in
 * the step's own fields, counted down or flagged as started.
 */
#include "Guide/TutorialSeq.h"

#include "App/GameSoundMgr.h"
#include "Guide/TutorialMgr.h"

#include "pf/Actions.h"
#include "pf/Scene.h"

namespace
{

constexpr float kPulseScale = 2.0f;
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseRest = 0.2f;

pf::SceneNode* FindNode(const std::string& name)
{
    return TutorialMgr::m_pThis != nullptr ? TutorialMgr::m_pThis->GetNodeFromNodeMap(name) : nullptr;
}

void StopAndHide(const std::string& name)
{
    if (pf::SceneNode* node = FindNode(name))
    {
        node->stopAllActions();
        node->setVisible(false);
    }
}

} // namespace

void StTutorialBaseSeq::NextTutorial()
{
    if (TutorialMgr::m_pThis != nullptr)
        TutorialMgr::m_pThis->NextTutorial(m_nListNum);
}

// ---- delay ----

void StTutorialDelaySeq::ProcessScript(float dt)
{
    // The setting itself is counted down. Zero does not end the step yet: 1.0 with a dt of 0.25
    // reaches 0.0 on the fourth run and ends on the fifth.
    m_fDuring -= dt;
    if (m_fDuring < 0.0f)
        NextTutorial();
}

// ---- thread ----

void StTutorialThreadSeq::ProcessScript(float)
{
    if (TutorialMgr* mgr = TutorialMgr::m_pThis)
    {
        mgr->m_nThreadStart = m_nStartSeq;
        mgr->m_nThreadEnd = m_nEndSeq;
    }
    NextTutorial();
}

// ---- sound ----

void StTutorialSoundSeq::PlayEffect() const
{
    GameSoundMgr::s_inst.Play2D(m_strSoundFile, 1.0f, false, 1.0f, 0.0f);
}

void StTutorialSoundSeq::ProcessScript(float dt)
{
    if (m_bStop)
    {
        GameSoundMgr::s_inst.StopBGM();
        NextTutorial();
        return;
    }
    if (m_bMusic)
    {
        GameSoundMgr::s_inst.PlayBGM(m_strSoundFile, true);
        NextTutorial();
        return;
    }
    if (!m_bLoop)
    {
        PlayEffect();
        NextTutorial();
        return;
    }
    // The first effect comes after a full interval, not at once. The reset drops any excess: an
    // interval of 1.0 with a dt of 0.4 plays on every third run, 1.2 seconds apart.
    m_fElapsed += dt;
    if (m_fElapsed < m_fInterval)
        return;
    m_fElapsed = 0.0f;
    PlayEffect();
    --m_nLoopCount;
    if (m_nLoopCount == 0)
        NextTutorial();
}

void StTutorialSoundSeq::Skip()
{
    GameSoundMgr::s_inst.StopBGM();
}

// ---- wait_touch ----

void StTutorialWaitTouchSeq::ProcessScript(float)
{
    TutorialMgr* mgr = TutorialMgr::m_pThis;
    pf::SceneNode* node = FindNode(m_strTargetUI);
    // The manager holds one touch target at a time, so the step tries again on later runs while
    // the slot is taken.
    if (mgr == nullptr || node == nullptr || mgr->m_pWaitTouchTarget != nullptr)
        return;
    node->setVisible(true);
    mgr->m_pWaitTouchTarget = node;
}

void StTutorialWaitTouchSeq::Skip()
{
    ProcessScript(0.0f);
}

// ---- action ----

void StTutorialActionSeq::ProcessScript(float dt)
{
    pf::SceneNode* node = FindNode(m_strTargetUI);
    if (!m_bStarted && node != nullptr)
    {
        pf::TimedAction* action = nullptr;
        switch (m_eType)
        {
        case ACTION_FADEIN:
            // Named after what the picture beneath does: the node itself fades out.
            action = pf::Sequence::create({pf::FadeOut::create(m_fDuring), pf::Hide::create()});
            break;
        case ACTION_MOVEBY:
            // Kept so that NextTutorial can place the node exactly: start (100, 50) plus offset
            // (30, 0) ends at (130, 50).
            m_vStartPos = node->getPosition();
            action = pf::MoveBy::create(m_fDuring, m_vTargetPos);
            break;
        case ACTION_MOVETO:
            action = pf::MoveTo::create(m_fDuring, m_vTargetPos);
            break;
        default:
            break;
        }
        if (action != nullptr)
            node->runAction(action);
        m_bStarted = true;
    }
    // This field also gave the action its length above, so it may be reduced only after the action
    // is created.
    m_fDuring -= dt;
    if (m_bStarted && m_fDuring < 0.0f)
        NextTutorial();
}

void StTutorialActionSeq::NextTutorial()
{
    pf::SceneNode* node = FindNode(m_strTargetUI);
    if (node != nullptr && m_eType == ACTION_MOVEBY)
    {
        // The move ends on its end point, however far it got.
        node->stopAllActions();
        node->setPosition(m_vStartPos + m_vTargetPos);
    }
    StTutorialBaseSeq::NextTutorial();
}

void StTutorialActionSeq::Skip()
{
    StopAndHide(m_strTargetUI);
}

// ---- action_ui ----

void StTutorialActionUISeq::ProcessScript(float)
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    pf::SceneNode* node = FindNode(m_strNodeName);
    if (node == nullptr)
    {
        NextTutorial();
        return;
    }
    // Ends from the action; the list number, not the step, is carried, so a later script cannot
    // be reached through a step that is gone.
    const int list = m_nListNum;
    // Grows to double size and back, rests, then hides: 0.5 + 0.5 + 0.2 = 1.2 seconds before the
    // list moves on.
    node->runAction(pf::Sequence::create({pf::ScaleTo::create(kPulseHalf, kPulseScale),
                                          pf::ScaleTo::create(kPulseHalf, 1.0f),
                                          pf::Delay::create(kPulseRest), pf::Hide::create(),
                                          pf::Call::create(
                                              [list]
                                              {
                                                  if (TutorialMgr::m_pThis != nullptr)
                                                      TutorialMgr::m_pThis->NextTutorial(list);
                                              })}));
}

void StTutorialActionUISeq::Skip()
{
    // Stopping the actions also drops the closing call, so a skipped pulse does not move the list
    // on later.
    StopAndHide(m_strNodeName);
}
