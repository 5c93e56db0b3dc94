// Hero 24's food object (entity kind 11).
#pragma once

#include "Hero/CEntityObject.h"

class CookObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_COOK;
    static CookObject* Create(pf::LayerNode* layer = nullptr) { return CreateKind<CookObject>(layer); }
    unsigned char GetFoodKind() const { return m_byFoodKind; }
    void SetFoodKind(unsigned char kind) { m_byFoodKind = kind; }
    unsigned char GetFoodState() const { return m_byFoodState; }
    void SetFoodState(unsigned char state) { m_byFoodState = state; }
    unsigned char GetTeam() const { return m_byTeam; }
    void SetTeam(unsigned char team) { m_byTeam = team; }
    // Reloads the food model by its kind and colours it.
    void ResetResources() { ++m_nResourceLoads; }
    int GetResourceLoads() const { return m_nResourceLoads; }

private:
    unsigned char m_byFoodKind = 0;
    unsigned char m_byFoodState = 0;
    unsigned char m_byTeam = 0;
    int m_nResourceLoads = 0;
};
