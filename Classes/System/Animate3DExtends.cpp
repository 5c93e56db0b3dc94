#include "System/Animate3DExtends.h"

Animate3DExtends* Animate3DExtends::create(pf::Clip3D* clip)
{
    if (!clip)
        return nullptr;
    auto* action = pf::Create<Animate3DExtends>();
    if (!action->init(clip))
        return nullptr;
    return action;
}

Animate3DExtends* Animate3DExtends::clone() const
{
    auto* copy = pf::Create<Animate3DExtends>();
    copyStateTo(*copy, false);
    return copy;
}
