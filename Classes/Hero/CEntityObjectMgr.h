// Registry of the entity objects of a battle, by entity id; one object for the program's life.
#pragma once

#include "Hero/CEntityObject.h"

#include <cstdint>
#include <map>
#include <vector>

namespace pf
{
class LayerNode;
class ViewCamera;
} // namespace pf
class GameScene;
class TownScene;
struct UserInfor;
struct sRayTestInfo;

class CEntityObjectMgr
{
public:
    CEntityObjectMgr();
    ~CEntityObjectMgr();
    CEntityObjectMgr(const CEntityObjectMgr&) = delete;
    CEntityObjectMgr& operator=(const CEntityObjectMgr&) = delete;

    // g_EntityObjectManager, set by its constructor.
    static CEntityObjectMgr* m_pThis;

    // Blast reach of the squared-distance queries used by hero 15's trap.
    static constexpr float kTrapSquaredReach = 756.25f;
    // A bot of the freeze mode with nobody to shoot looks for ice blocks this near (squared).
    static constexpr float kIceBlockSquaredReach = 1600.0f;

    void Initialize() { Clear(); }
    // Forgets every object without deleting it, and both scenes.
    void Clear()
    {
        m_mapEntityObject.clear();
        m_pGameScene = nullptr;
        m_pTownScene = nullptr;
    }
    // Releases and deletes every object, in id order.
    void Release();

    // The kind's Create(layer), then registration; null for an unknown kind, a failed creation or an id
    // already registered (the new object is then released and deleted).
    CEntityObject* CreateEntityObject(std::uint32_t id, EEntityObjectType kind, pf::LayerNode* layer);
    // The kind's Create(layer), unregistered; null for an unknown kind.
    static CEntityObject* CreateByKind(EEntityObjectType kind, pf::LayerNode* layer);
    // Takes ownership and stores id in the object; false for null or an id already registered.
    bool InsertEntityObject(std::uint32_t id, CEntityObject* object);
    CEntityObject* FindEntityObject(std::uint32_t id) const;
    // False for null or an object not registered under its id; else unregisters, releases and deletes it.
    bool DestroyEntityObject(CEntityObject* object);
    bool DestroyEntityObject(std::uint32_t id) { return DestroyEntityObject(FindEntityObject(id)); }
    // Kinds with a destroy action start it and stay until it ends; the others go at once.
    void DestroyAllEntityObject();

    // 1 with no object registered; else, walking the ids upwards, the first id + 1 that is free.
    std::uint32_t CalculateNewEntityId() const;

    std::size_t Size() const { return m_mapEntityObject.size(); }
    const std::map<std::uint32_t, CEntityObject*>& GetEntityObjects() const { return m_mapEntityObject; }
    // One step of every object, over a copy: an object may leave during its own update, and one that
    // another's update removed is skipped. In the shooting range the objects whose life is over go after.
    void OnUpdate(float dt);

    // ---- queries; maxDistance comes in as the caller's best hit so far and only a strictly nearer hit
    // is taken, the lower id winning on equal distances ----
    CEntityObject* GetNearestAllyEntityObject(UserInfor* user, pf::ViewCamera* camera, const pf::Ray3& ray,
                                              float& maxDistance, unsigned char& hitKind, bool skipFrustum);
    CEntityObject* GetNearestEnemyEntityObject(UserInfor* user, pf::ViewCamera* camera, const pf::Ray3& ray,
                                               float& maxDistance, unsigned char& hitKind, bool skipFrustum,
                                               EEntityObjectType kind);
    // Appends the enemy objects strictly nearer than the squared reach to the centre object.
    void GetEnemyEntityObjectsInDistance(UserInfor* user, CEntityObject* centre, float squaredReach,
                                         bool visibleOnly, std::vector<CEntityObject*>& out);

    // ---- damage ----
    // An area skill's hits on the objects around a position.
    void ProcessGetHurtBySkillAttack(UserInfor* user, const pf::Float3& position);
    // A grenade blast: full damage at the centre, nothing at the reach.
    void ProcessGetHurtByGrenade(UserInfor* user, const pf::Float3& position);
    // A bot opens fire at the nearest object it sees free of map models.
    void AICanShotEntityObject(UserInfor* bot, float& maxSquaredDistance, EEntityObjectType kind);
    // A melee sweep of the user: hit records for the objects within the weapon's radius.
    void Test(const pf::Float3& origin, const pf::Float3& direction, UserInfor* user,
              std::vector<sRayTestInfo>& hits);
    void SetInvisibleObjectByRecon(UserInfor* user, bool on);
    void SetInvisibleObjectByTeamChange(UserInfor* user, bool on);

    // ---- the shooting range ----
    void ProcessRangeTargetSleep();
    // True only when no range target is registered; when only penalty targets still live, they go down.
    bool CheckRangeTargetWaveClear();

    // Destroy requests for the corpses whose box meets the zone.
    void DestroyCharCorpseInZone(const pf::Box3& zone);
    void GetHurtObject(CEntityObject* /*object*/, unsigned char& /*kind*/) {}

    // The running battle and town the objects belong to.
    void SetGameScene(GameScene* scene) { m_pGameScene = scene; }
    GameScene* GetGameScene() const { return m_pGameScene; }
    void SetTownScene(TownScene* scene) { m_pTownScene = scene; }
    TownScene* GetTownScene() const { return m_pTownScene; }

private:
    std::map<std::uint32_t, CEntityObject*> m_mapEntityObject;
    GameScene* m_pGameScene = nullptr;
    TownScene* m_pTownScene = nullptr;
    // The pass's copy, kept so that a steady step allocates nothing.
    std::vector<std::pair<std::uint32_t, CEntityObject*>> m_vecUpdateCopy;
};

extern CEntityObjectMgr g_EntityObjectManager;
