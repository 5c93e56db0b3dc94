/*
 * Actions without length that show, hide or remove the node or call a function, working in fire(),
 * which runs once per start.
 */
#include "pf/Actions.h"
#include "pf/Scene.h"

namespace pf
{

Show* Show::clone() const
{
    return create();
}
InstantAction* Show::reverse() const
{
    return Hide::create();
}
void Show::fire()
{
    if (m_target)
        m_target->setVisible(true);
}

Hide* Hide::clone() const
{
    return create();
}
InstantAction* Hide::reverse() const
{
    return Show::create();
}
void Hide::fire()
{
    if (m_target)
        m_target->setVisible(false);
}

Call* Call::clone() const
{
    return create(m_fn);
}
// A call has no opposite, so the reversed action runs the same function.
Call* Call::reverse() const
{
    return create(m_fn);
}
void Call::fire()
{
    if (m_fn)
    {
        // The function may stop this very action; run a copy.
        auto fn = m_fn;
        fn();
    }
}

RemoveSelf* RemoveSelf::clone() const
{
    return create();
}
void RemoveSelf::fire()
{
    if (m_target)
        m_target->removeFromParentAndCleanup(true);
}

} // namespace pf
