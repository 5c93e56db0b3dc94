// What a player won from the running event during the battle: an icon that pops up with an elastic
// bounce and a "+N" label beside it. The item and gold notifiers differ only in their icon and in
// the counter they read.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

namespace pf
{
class ImageNode;
class Label;
} // namespace pf

class EventNotifierBase : public pf::SceneNode
{
public:
    pf::ImageNode* GetIcon() const { return m_pIcon; }
    pf::Label* GetCountLabel() const { return m_pCountLabel; }

    // Sets the icon's scale to almost nothing, then after 1 s grows it to 0.4 with an elastic ease; a
    // pop-up still running is not stopped.
    void ShowAcquireItemAnimation();

protected:
    // The icon of atlas "ui6_a8.pvr.ccz" at that rectangle and the empty count label; the style is
    // accepted and not read.
    bool InitializeWith(const pf::Rect2& iconRect);
    // Hidden below 1, else shown with the pop-up and "+n".
    void ShowCount(int count);

private:
    pf::ImageNode* m_pIcon = nullptr;
    pf::Label* m_pCountLabel = nullptr;
};

class EventItemNotifier : public EventNotifierBase
{
public:
    // None when initialisation fails.
    static EventItemNotifier* Create(signed char style);
    bool Initialize(signed char style);
    // By the battle's acquired event items.
    void ShowAcquiredEventItemCount();
};

class EventGoldNotifier : public EventNotifierBase
{
public:
    static EventGoldNotifier* Create(signed char style);
    bool Initialize(signed char style);
    // By the battle's acquired event gold.
    void ShowAcquiredEventItemCount();
};
