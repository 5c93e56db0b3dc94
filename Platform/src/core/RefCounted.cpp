#include "pf/Core.h"
#include "pf/Runtime.h"

#include <vector>

namespace pf
{

void RefCounted::release()
{
    if (m_refs == 0)
        return;
    if (--m_refs == 0)
        delete this;
}

RefCounted* RefCounted::autorelease()
{
    ReleasePool::Get().add(this);
    return this;
}

ReleasePool& ReleasePool::Get()
{
    return Runtime::Service<ReleasePool>();
}

void ReleasePool::drain()
{
    // The frame's objects change places with a spare buffer kept from drain to drain, so both keep
    // their capacity and a steady frame allocates nothing here. Releasing may pool new objects (a
    // destructor creating something); those wait for the next drain. A drain from within a release
    // takes a buffer of its own. The spare is never destroyed: a pool may drain at exit.
    static auto* spare = new std::vector<RefCounted*>();
    static bool draining = false;
    std::vector<RefCounted*> own;
    const bool outer = !draining;
    std::vector<RefCounted*>& batch = outer ? *spare : own;
    draining = true;
    batch.swap(m_objects);
    for (RefCounted* obj : batch)
        obj->release();
    batch.clear();
    if (outer)
        draining = false;
}

ReleasePool::~ReleasePool()
{
    drain();
}

} // namespace pf
