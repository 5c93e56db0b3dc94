#include "pf/Runtime.h"

namespace pf
{

std::vector<Runtime::Slot>& Runtime::Slots()
{
    static std::vector<Slot> slots;
    return slots;
}

void Runtime::ResetForTest()
{
    auto& slots = Slots();
    // Services may touch other services while shutting down, so pop one at a time.
    while (!slots.empty())
    {
        std::shared_ptr<void> last = std::move(slots.back().obj);
        slots.pop_back();
        last.reset();
    }
}

} // namespace pf
