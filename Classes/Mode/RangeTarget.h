// A target of the single-player shooting range (entity kind 7).
#pragma once

#include "Hero/CEntityObject.h"

class RangeTarget : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_RANGE_TARGET;
    static RangeTarget* Create(pf::LayerNode* layer = nullptr) { return CreateKind<RangeTarget>(layer); }
    // A standing target goes to sleep.
    void ProcessSleep() { m_bSleeping = true; }
    // A target shot down goes down the same way.
    void ProcessDead() { m_bSleeping = true; }
    bool IsSleeping() const { return m_bSleeping; }
    // Finished for the wave.
    bool IsDone() const { return m_bDone != 0; }
    void SetDone(bool done) { m_bDone = done ? 1 : 0; }

private:
    unsigned char m_bDone = 0;
    bool m_bSleeping = false;
};
