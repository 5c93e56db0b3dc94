// A touch handler that acts on the completed touch only; the handler may take the touched node.
#pragma once

#include "pf/Widgets.h"

#include <type_traits>
#include <utility>

namespace WidgetTouch
{
template <class Fn> void OnTouchEnded(pf::Widget* widget, Fn&& fn)
{
    if (widget == nullptr)
        return;
    widget->addTouchEventListener(
        [fn = std::forward<Fn>(fn)](pf::SceneNode* sender, pf::Widget::TouchEventType type)
        {
            if (type != pf::Widget::TouchEventType::Ended)
                return;
            if constexpr (std::is_invocable_v<const std::decay_t<Fn>&, pf::SceneNode*>)
                fn(sender);
            else
                fn();
        });
}
} // namespace WidgetTouch
