// Registry of the buffs of a battle, by buff id, and of the map-wide buffs, by kind. One object, created with
// the battle, reached through m_pThis.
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

    // Takes ownership; false (and the buff stays the caller's) when null or its id is taken.
    bool RegisterBuff(CBuff* buff);
    CBuff* FindBuff(std::uint32_t id) const;

    // 1 with no buff registered; else the first id, walking the ids in use upwards, that is one above an
    // id in use and free itself.
    std::uint32_t CalculateNewBuffId() const;

    // The first buff of the user's buff ids (in the set's order) of that kind, or null.
    CBuff* FindBuffFromUserBuffList(const UserInfor& user, EBuffType kind) const;
    bool CheckBuffFromUserBuffList(const UserInfor& user, EBuffType kind) const
    {
        return FindBuffFromUserBuffList(user, kind) != nullptr;
    }

    // Products of the rates of the user's live buffs, each kind counted once (the first met wins).
    float CalcBuffedMoveSpeed(const UserInfor& user) const;
    // Asked for the weapon kind in slot 0 or 1; 1 in any other slot. A rate of 0 or less counts as 1.
    float CalcBuffedAttackSpeed(const UserInfor& user) const;

    // Unregisters, releases and deletes a registered buff; false for null or a buff not registered.
    bool DestroyBuff(CBuff* buff);

    // Map-wide buffs, keyed by their kind; takes ownership, false (the buff stays the caller's) when null or
    // the kind is taken.
    bool InsertMapBuff(std::uint32_t kind, CBuff* buff);
    CBuff* FindMapBuff(std::uint32_t kind) const;
    // Product of the maximum-HP rates of the map-wide buffs; each kind counts once, expired ones not at all.
    float CalcMapBuffedMaxHp() const;
    float CalcMapBuffedMoveSpeed() const;
    float CalcMapBuffedAttackSpeed(const UserInfor& user) const;

    // Releases and deletes every buff and map-wide buff.
    void Release();
    // A new screen starts without buffs.
    void Initialize() { Release(); }
    std::size_t Size() const { return m_mapBuff.size(); }
    // Ticks every buff's remaining time.
    void OnUpdate(float step);

    // The running battle the buffs belong to.
    void SetGameScene(GameScene* scene) { m_pGameScene = scene; }
    GameScene* GetGameScene() const { return m_pGameScene; }

private:
    GameScene* m_pGameScene = nullptr;
    std::map<std::uint32_t, CBuff*> m_mapBuff;
    std::map<std::uint32_t, CBuff*> m_mapMapBuff;
};

// The battle's buff manager, alive for the whole program.
extern CBuffManager g_BuffManager;
