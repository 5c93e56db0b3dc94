// Registry of the entity objects of a battle, by entity id; one object for the program's life.
#pragma once

#include "Hero/CEntityObject.h"

#include <cstdint>
#include <map>

class GameScene;
struct UserInfor;

class CEntityObjectMgr
{
public:
    CEntityObjectMgr();
    ~CEntityObjectMgr();
    CEntityObjectMgr(const CEntityObjectMgr&) = delete;
    CEntityObjectMgr& operator=(const CEntityObjectMgr&) = delete;

    // g_EntityObjectManager, set by its constructor.
    static CEntityObjectMgr* m_pThis;

    void Initialize() { Clear(); }
    // Forgets every object without deleting it, and the battle.
    void Clear()
    {
        m_mapEntityObject.clear();
        m_pGameScene = nullptr;
    }
    // Releases and deletes every object, in id order.
    void Release();

    // Takes ownership and stores id in the object; false for null or an id already registered.
    bool InsertEntityObject(std::uint32_t id, CEntityObject* object);
    CEntityObject* FindEntityObject(std::uint32_t id) const;
    // False for null or an object not registered under its id; else unregisters, releases and deletes it.
    bool DestroyEntityObject(CEntityObject* object);
    bool DestroyEntityObject(std::uint32_t id) { return DestroyEntityObject(FindEntityObject(id)); }

    // 1 with no object registered; else, walking the ids upwards, the first id + 1 that is free.
    std::uint32_t CalculateNewEntityId() const;

    std::size_t Size() const { return m_mapEntityObject.size(); }
    // The recon skill of a user shows (on) or hides again the objects hidden from its side.
    void SetInvisibleObjectByRecon(UserInfor* user, bool on);
    const std::map<std::uint32_t, CEntityObject*>& GetEntityObjects() const { return m_mapEntityObject; }
    // One step of every object.
    void OnUpdate(float step);

    // The running battle the objects belong to.
    void SetGameScene(GameScene* scene) { m_pGameScene = scene; }
    GameScene* GetGameScene() const { return m_pGameScene; }

private:
    std::map<std::uint32_t, CEntityObject*> m_mapEntityObject;
    GameScene* m_pGameScene = nullptr;
};

extern CEntityObjectMgr g_EntityObjectManager;
