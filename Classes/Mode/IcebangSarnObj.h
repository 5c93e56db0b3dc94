// The ice block of a frozen player in the freeze mode (entity kind 5).
#pragma once

#include "Hero/CEntityObject.h"

class IcebangSarnObj : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_ICEBANG_SARN;
    static IcebangSarnObj* Create(pf::LayerNode* layer = nullptr)
    {
        return CreateKind<IcebangSarnObj>(layer);
    }
};
