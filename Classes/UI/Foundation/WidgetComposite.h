// A window's group of focusable widgets (controller navigation).
#pragma once

class WidgetComposite
{
public:
    virtual ~WidgetComposite() = default;
    // Lets go of the group's widgets.
    virtual void Release() {}
};
