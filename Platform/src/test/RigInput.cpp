// The rig's input and widget methods: everything goes through the real router, so popups,
// pausing and swallowing apply as on a device.
#include "pf/Input.h"
#include "pf/Scene.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <vector>

namespace pf::test
{

namespace
{
void Send(TouchPhase phase, const std::vector<EventRouter::TouchPoint>& points)
{
    EventRouter::Get().handleTouches(phase, points);
}

// The lowest touch ids not held down now, so a tap never disturbs a touch the test holds.
std::vector<int> FreeIds(int count)
{
    std::vector<int> ids;
    for (int id = 0; static_cast<int>(ids.size()) < count; ++id)
        if (!EventRouter::Get().getTouch(id))
            ids.push_back(id);
    return ids;
}

Float2 Lerp(const Float2& a, const Float2& b, float t)
{
    return a + (b - a) * t;
}
} // namespace

void Rig::TouchBegin(int id, const Float2& point)
{
    Send(TouchPhase::Began, {{id, point}});
}

void Rig::TouchMove(int id, const Float2& point)
{
    Send(TouchPhase::Moved, {{id, point}});
}

void Rig::TouchEnd(int id, const Float2& point)
{
    Send(TouchPhase::Ended, {{id, point}});
}

void Rig::TouchCancel(int id, const Float2& point)
{
    Send(TouchPhase::Cancelled, {{id, point}});
}

void Rig::Tap(SceneNode* node)
{
    if (!node)
        return;
    const Extent2& size = node->getContentSize();
    const Float2 centre = node->convertToWorldSpace(Float2{size.width * 0.5f, size.height * 0.5f});
    const int id = FreeIds(1)[0];
    TouchBegin(id, centre);
    TouchEnd(id, centre);
}

void Rig::Click(Button* button)
{
    Tap(button);
}

void Rig::Drag(int id, const Float2& from, const Float2& to, int steps)
{
    if (steps < 1)
        steps = 1;
    TouchBegin(id, from);
    for (int i = 1; i <= steps; ++i)
        TouchMove(id, Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    TouchEnd(id, to);
}

void Rig::Pinch(const Float2& centre, float startDistance, float endDistance, int steps)
{
    if (steps < 1)
        steps = 1;
    const std::vector<int> ids = FreeIds(2);
    auto points = [&](float distance)
    {
        const Float2 half{distance * 0.5f, 0.0f};
        return std::vector<EventRouter::TouchPoint>{{ids[0], centre - half}, {ids[1], centre + half}};
    };
    Send(TouchPhase::Began, points(startDistance));
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Send(TouchPhase::Moved, points(startDistance + (endDistance - startDistance) * t));
    }
    Send(TouchPhase::Ended, points(endDistance));
}

void Rig::KeyRelease(KeyId key)
{
    EventRouter::Get().dispatchKey(key, false);
}

void Rig::Pad(int code)
{
    EventRouter::Get().dispatchPadKey(code, true);
    EventRouter::Get().dispatchPadKey(code, false);
}

void Rig::Type(TextInput* input, const std::string& text)
{
    if (!input)
        return;
    input->openKeyboard(); // began, unless the keyboard is open already
    input->keyboardTyped(text);
}

void Rig::Return(TextInput* input)
{
    if (!input)
        return;
    // The return key lives on the keyboard: it has to be open for the key to be pressed.
    input->openKeyboard();
    input->keyboardReturn();
}

void Rig::SetSlider(ValueSlider* slider, float percent)
{
    if (!slider)
        return;
    // A press where the ball should go, then the release: the slider hears it as a player's drag.
    const Float2 point = slider->pointForPercent(percent);
    const int id = FreeIds(1)[0];
    TouchBegin(id, point);
    TouchEnd(id, point);
}

void Rig::SelectRow(ListView* list, int index)
{
    SceneNode* row = list ? list->getItem(index) : nullptr;
    if (!row)
        return;
    // A row scrolled out of the view is brought into it first, as a player would scroll to it.
    const Extent2& size = row->getContentSize();
    const Float2 centre = row->convertToWorldSpace(Float2{size.width * 0.5f, size.height * 0.5f});
    const Float2 inList = list->convertToNodeSpace(centre);
    const Extent2& view = list->getContentSize();
    if (inList.x < 0.0f || inList.y < 0.0f || inList.x > view.width || inList.y > view.height)
        list->jumpToItem(index, Float2{0.5f, 0.5f}, Float2{0.5f, 0.5f});
    Tap(row);
}

void Rig::FinishAutoScroll(ListView* list)
{
    if (list)
        list->finishAutoScroll();
}

} // namespace pf::test
