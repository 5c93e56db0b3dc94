// Registry of the buffs of a battle, by buff id, and of the map-wide buffs, by type. One object, reached
// through m_pThis.
#pragma once

#include "Hero/CBuff.h"

#include <cstdint>
#include <map>

struct UserInfor;

class GameScene;

class CBuffManager
{
public:
    CBuffManager();
    CBuffManager(const CBuffManager&) = delete;
    CBuffManager& operator=(const CBuffManager&) = delete;
    ~CBuffManager();

    // The latest manager constructed; null once it is destroyed.
    static CBuffManager* m_pThis;

    // A new buff of types 1-8 registered under the id; null for another type, a failed creation or an id
    // already taken (callers look the id up first).
    CBuff* CreateBuff(std::uint32_t id, std::uint32_t type);
    // The map-wide buff of type 9, 10 or 11 registered under its type; null for another type, a type
    // already registered or a failed creation.
    CBuff* CreateMapBuff(std::uint32_t type);
    // Takes ownership; false (and the buff stays the caller's) for null or an id already present.
    bool InsertBuff(std::uint32_t id, CBuff* buff);
    bool InsertMapBuff(std::uint32_t type, CBuff* buff);
    CBuff* FindBuff(std::uint32_t id) const;
    CBuff* FindMapBuff(std::uint32_t type) const;

    // The first buff of that type among the user's ids, in the set's order, or null.
    CBuff* FindBuffFromUserBuffList(const UserInfor& user, EBuffType type) const;
    bool CheckBuffFromUserBuffList(const UserInfor& user, EBuffType type) const
    {
        return FindBuffFromUserBuffList(user, type) != nullptr;
    }

    // When the id is in the user's set: a wheel speed-up loses only this user, any other buff is destroyed;
    // the id leaves the set; true. Otherwise (a null user too) false and nothing changes.
    bool CancelBuffFromUser(UserInfor* user, std::uint32_t id);
    // Unregisters, releases and deletes a buff registered under its own id; false for any other.
    bool DestroyBuff(CBuff* buff);

    // Every buff ticks in ascending id order; a buff may destroy itself or another meanwhile. Then, in the
    // shooting range or offline, the expired buffs are destroyed.
    void OnUpdate(float dt);

    // Products of the rates of the user's live buffs, each type counted once (the first met wins).
    float CalcBuffedMoveSpeed(const UserInfor& user) const;
    // Asked for the weapon kind of the weapon in the current slot; outside slots 0 and 1, or without a
    // weapon there, every rate counts 1.0. A rate of 0 or less counts as 1.0.
    float CalcBuffedAttackSpeed(const UserInfor& user) const;
    float CalcMapBuffedMoveSpeed() const;
    float CalcMapBuffedAttackSpeed(const UserInfor& user) const;
    float CalcMapBuffedMaxHp() const;

    // 1 with no buff registered; else, walking the ids in use upwards, the first id + 1 that is free.
    std::uint32_t CalculateNewBuffId() const;

    // Asks the server for the buff a skill makes: type 1 the wheel speed-up of the user's team, type 2 the
    // stim pack; other types send nothing.
    static bool SendCreateBuff(const UserInfor& user, std::uint32_t type);

    // Both registries empty. Buffs still registered are released and deleted, so none is lost.
    void Initialize();
    void Clear();
    // Releases and deletes every buff and map-wide buff, empties the registries and forgets the scene.
    void Release();

    std::size_t Size() const { return m_mapBuff.size(); }
    const std::map<std::uint32_t, CBuff*>& GetBuffs() const { return m_mapBuff; }

    // The running battle the buffs belong to.
    void SetGameScene(GameScene* scene) { m_pScene = scene; }
    GameScene* GetGameScene() const { return m_pScene; }

private:
    void DeleteAll();

    GameScene* m_pScene = nullptr;
    std::map<std::uint32_t, CBuff*> m_mapBuff;
    std::map<std::uint32_t, CBuff*> m_mapMapBuff;
};

// The battle's buff manager, alive for the whole program.
extern CBuffManager g_BuffManager;
