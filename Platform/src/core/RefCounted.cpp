#include "pf/Core.h"
#include "pf/Runtime.h"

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
    // Releasing may pool new objects (a destructor creating something); those wait for the next drain.
    std::vector<RefCounted*> batch;
    batch.swap(m_objects);
    for (RefCounted* obj : batch)
        obj->release();
}

ReleasePool::~ReleasePool()
{
    drain();
}

} // namespace pf
