// The short-lived 3D effects of a battle or the town that belong to a user or to a buff: muzzle
// flashes and charge glows hung on user models, a few cached flip-book effects registered by id,
// the launcher skill's range circle, and free-standing flip-book billboards.
#pragma once

#include "pf/Actions.h"
#include "pf/Math.h"
#include "pf/Model3D.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>

namespace pf
{
class Billboard;
} // namespace pf
struct UserInfor;

using EffectCacheKey = std::uint8_t;

class CEffectMgr
{
public:
    // Kinds of user effects (bits 48-63 of their ids).
    static constexpr std::uint32_t kKindWeaponShot = 0;
    static constexpr std::uint32_t kKindWeaponCharge = 1;
    // The stim-pack buff's cached effects.
    static constexpr EffectCacheKey kStimPackStart = 0;
    static constexpr EffectCacheKey kStimPackPad = 1;
    static constexpr EffectCacheKey kStimPackEnd = 2;

    struct EffectData
    {
        std::uint64_t id = 0;
        std::uint32_t userSeq = 0;
        pf::Ref<pf::ModelNode> container;
    };

    struct EffectCacheInfo
    {
        const char* file = nullptr;
        const pf::Rect2* rects = nullptr;
        pf::Ref<pf::FramePlayer> animation; // none for a still picture
        pf::Float2 anchor;
    };

    static CEffectMgr* m_pThis;

    CEffectMgr();
    ~CEffectMgr();
    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;

    // Id of a user effect: kind in bits 48-63, for shots the low 16 bits of the counter in bits
    // 32-47, the user sequence in bits 0-31.
    static std::uint64_t MakeEffectID(std::uint32_t kind, std::uint32_t counter, std::uint32_t userSeq);

    // ---- User effects ----
    bool RegisterEffect(std::uint32_t kind, std::uint32_t userSeq);
    bool CheckDuplicateEffectID(std::uint64_t id) const;
    // Builds the container of the last registered record; the caller attaches it. None when no
    // record waits for one or the picture cannot be made.
    pf::ModelNode* CreateSprite3DEffect(const char* file, const pf::Rect2* rects, const pf::Float2& anchor,
                                        int frameCount, bool loop, float delay, float scale);
    void RemoveEffectDataByID(std::uint64_t id);
    void RemoveEffectDataByID(std::uint32_t kind, std::uint32_t userSeq);
    void RemoveEffectDataByUserSeq(std::uint32_t userSeq);
    void PlayWeaponShootingEffect(UserInfor* user, const pf::Float3& position, float angle,
                                  const pf::Float3& direction, float strength);
    void PlayWeaponChargingEffect(UserInfor* user, const pf::Float3& position, float angle);

    // ---- Cached effects ----
    void Initialize();
    void CacheEffect(EffectCacheKey key, const char* file, const pf::Rect2* rects, const pf::Float2* pivot,
                     int frameCount, float delay);
    bool GetCachedInfo(EffectCacheKey key, EffectCacheInfo& out) const;
    std::uint32_t RegisterEffect(EffectCacheKey key, bool billboard, pf::TimedAction* sequence, bool loop);
    bool HasRegistered(std::uint32_t id) const { return m_mapRegistered.count(id) != 0; }
    pf::SceneNode* GetEffect(std::uint32_t id) const;
    std::uint32_t GetEffectID(const pf::SceneNode* node) const;
    void PlayEffect(std::uint32_t id);
    void StopEffect(std::uint32_t id);
    bool UnregisterEffect(std::uint32_t id);

    // ---- Whole manager ----
    void Clear();
    void Release();

    // ---- Builders ----
    // The launcher skill's range circle on the map layer (nothing without one).
    void PlayLauncherSkillCircle(bool sameTeam, const pf::Float3& position, const pf::Matrix4& transform);
    // A hidden flip-book billboard that nothing registers. Its action is stored as the node's user
    // data with one reference held, as template effects keep theirs; whoever drops the node
    // releases that reference.
    static pf::Billboard* CreateBillBoard(const char* file, const pf::Rect2* rects, const pf::Float2& pivot,
                                          float scale, int frameCount, float delay, bool loop);

    // Read-back for the scene code and tests.
    std::uint32_t GetCounter() const { return m_uCounter; }
    const std::list<std::unique_ptr<EffectData>>& GetEffectData() const { return m_listEffectData; }
    // The record of that id, or none.
    const EffectData* FindEffectData(std::uint64_t id) const;

private:
    std::uint32_t m_uCounter = 0;
    std::list<std::unique_ptr<EffectData>> m_listEffectData;
    EffectData* m_pLastRegistered = nullptr;
    std::map<EffectCacheKey, EffectCacheInfo> m_mapEffectCache;
    // Each node is retained while registered, so its layer cannot free it under the registry.
    std::map<std::uint32_t, pf::Ref<pf::SceneNode>> m_mapRegistered;
};

extern CEffectMgr g_EffectMgr;
