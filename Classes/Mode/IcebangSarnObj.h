// A team's ice bottle in the freeze mode (entity kind 5): the other team shoots it, its own team heals
// it; its HP is the team's snail points, which the score labels show.
#pragma once

#include "Hero/CEntityObject.h"

class IcebangSarnObj : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_ICEBANG_SARN;
    static constexpr short kMaxHP = 25000;
    // The bottles stand this far left (team 0) and right (team 1) of the map's middle.
    static constexpr float kPlaceX = 120.64f;

    // A new bottle after Initialize (maximum HP 25000, kind 5), or null; the layer form then sets the
    // parent layer.
    static IcebangSarnObj* Create();
    static IcebangSarnObj* Create(pf::LayerNode* layer);

    ~IcebangSarnObj() override;
    bool Initialize() override;
    // Clear, then the base release: the model leaves its parent.
    void Release() override;
    // The team back to 0.
    void Clear() override;
    void OnUpdate(float dt) override;
    // The team from the placement record's first byte, the team's model and icon on the parent layer,
    // and the HP into the team's snail points.
    void Setup() override;
    bool IsLive() override { return m_sHP > 0; }
    bool IsSameTeam(UserInfor* user) override;
    bool IsAttackable() override { return true; }
    bool IsAbleToGetHealed() override { return true; }
    void ProcessGetHurt(short hp) override;
    // The box of the model's second child (the bottle); empty without it.
    pf::Box3 GetAABB() override;

    unsigned char GetTeam() const { return m_btTeam; }

private:
    // The team's snail points become the HP and the score labels follow.
    void MirrorHP();

    unsigned char m_btTeam = 0;
};
