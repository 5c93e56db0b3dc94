#include "pf/Runtime.h"

namespace pf
{

std::vector<Runtime::Slot>& Runtime::Slots()
{
    static std::vector<Slot> slots;
    return slots;
}

void Runtime::ReleaseAllButLasting()
{
    auto& slots = Slots();
    // Services may touch other services while shutting down, so take one at a time, newest first;
    // one made on the way is taken too.
    for (;;)
    {
        std::size_t i = slots.size();
        while (i > 0 && slots[i - 1].lasting)
            --i;
        if (i == 0)
            return;
        std::shared_ptr<void> last = std::move(slots[i - 1].obj);
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i - 1));
        last.reset();
    }
}

void Runtime::ResetForTest()
{
    ReleaseAllButLasting();
    auto& slots = Slots();
    while (!slots.empty())
    {
        std::shared_ptr<void> last = std::move(slots.back().obj);
        slots.pop_back();
        last.reset();
    }
}

} // namespace pf
