// Flip-book effects made from templates: billboards, sprites and nine-slice images cut from texture
// atlases, carrying their frame animation, registered under ids so that they can be replayed and removed.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <map>

namespace pf
{
class SceneNode;
class ImageNode;
class NineSliceImage;
class Billboard;
class Action;
} // namespace pf

class EffectManager;

namespace EffectHelper
{

// The templates; the battle scene, the effect utilities and skill objects create effects by these.
enum Key : std::uint8_t
{
    JUMP = 0,
    RESPAWN_TEAM0 = 1,
    RESPAWN_TEAM1 = 2,
    DEAD_MARK_TEAM0 = 3,
    DEAD_MARK_TEAM1 = 4,
    UNUSED_5 = 5,
    UNUSED_6 = 6,
    KNIVES = 7,
    BULLET_CASE_0 = 8, // cartridge types 0 ...
    BULLET_CASE_6 = 9,
    BULLET_CASE_1 = 10,
    BULLET_CASE_2 = 11,
    BULLET_CASE_3 = 12,
    BULLET_CASE_4 = 13,
    BULLET_CASE_5 = 14,
    BULLET_MARK_0 = 15, // cartridge types 0 and 6
    BULLET_MARK_1 = 16,
    BULLET_MARK_2 = 17,
    BULLET_MARK_3 = 18,
    BULLET_MARK_4 = 19,
    BULLET_MARK_5 = 20,
    SMOKE_SCREEN = 21, // full screen, a nine-slice image
    SKILL_START_1 = 22,
    SKILL_START_2 = 23,
    SKILL_START_3 = 24,
    SKILL_START_4 = 25,
    SKILL_START_6 = 26,
    SKILL_START_8 = 27,
    SKILL_START_9 = 28,
    SKILL_START_5 = 29,       // team other than 1
    SKILL_START_5_TEAM1 = 30, // team 1
    SKILL_START_10 = 31,
    SKILL_START_11 = 32,
    WEAPON_HERO_7 = 33,
    SKILL_START_12 = 34,
    WEAPON_HERO_12 = 35,
    SKILL_START_13 = 36,
    SKILL_START_15 = 37,
    SKILL_START_16 = 38,
    SKILL_START_17 = 39,
    SKILL_START_19 = 40,
    WEAPON_HERO_19 = 41,
    SKILL_START_20 = 42,
    SKILL_START_21 = 43,
    SKILL_START_23 = 44,
    UNUSED_45 = 45,
    SKILL_START_24 = 46,
    SKILL_START_26 = 47, // heroes 26 and 27
    MUSHROOM_RANGE = 48,
    HURT = 49,
    HURT_TEAM1 = 50,
    HURT_VARIANT = 51,
    HURT_WATER_GUN = 52,
    HURT_SKILL = 53,
    HURT_MYOCAT = 54,
    HURT_BLADE = 55,
    HURT_IRON = 56,
    HURT_DOUBLE = 57,
    GRENADE = 58, // also hero 7's skill start
    GRENADE_SKIN6 = 59,
    GRENADE_SKIN7 = 60,
    GRENADE_SKIN9 = 61,
    GRENADE_KIND1 = 62,
    GRENADE_KIND2 = 63,
    FUSE_SPARK = 64,
    KEY_COUNT = 65,
};

// Registers every template with the manager (keys 0-7, then 21, then 8-20 and 22-64).
void CacheAllTemplates(EffectManager& manager);

} // namespace EffectHelper

// One template. The rectangles live in static tables; the template owns nothing.
struct EffectInfo
{
    const char* szAtlas = nullptr;
    // Atlas pixels, y downward; the first is the node's picture, then one per frame.
    const pf::Rect2* pRects = nullptr;
    // The point of the picture on the node's position, in atlas pixels; (0, 0): the first rectangle's centre.
    pf::Float2 vPivot;
    std::uint32_t uFrameCount = 0; // 0: a still picture
    float fSecondsPerFrame = 0.0f;
    float fScale = 0.0f; // 0 is taken as 1
    bool bLoop = false;
    bool bRemoveWhenFinished = false;
    float fHoldTime = 0.0f; // seconds the last frame stays before the node hides
};

class EffectManager
{
public:
    EffectManager();
    ~EffectManager();
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    void Initialize();
    // A key registered already keeps its first template.
    void MakeTemplate(EffectHelper::Key key, EffectInfo info);
    const EffectInfo* GetTemplate(EffectHelper::Key key) const;

    // A hidden effect node, registered under the next id (its tag), drawn by the world camera;
    // none for an unregistered key. T is pf::Billboard, pf::Sprite or pf::NineSliceImage.
    template <class T> T* CreateEffect(EffectHelper::Key key);
    template <class T> T* CreateEffect(const EffectInfo& info);

    // Moves the node there unless the position is (0, 0, 0), shows it and restarts its animation.
    static void PlayEffect(pf::SceneNode* node, const pf::Float3& position);
    void PlayEffect(std::uint32_t id, const pf::Float3& position);
    static void StopEffect(pf::SceneNode* node);
    void StopEffect(std::uint32_t id);
    // 0 when the node is not a live effect.
    std::uint32_t GetEffectID(const pf::SceneNode* node) const;

    // The pointer is cleared whether or not the node was live.
    template <class T> void RemoveEffect(T*& node);
    void RemoveEffect(std::uint32_t id);
    // Ids start again at 1.
    bool KillAllEffects();
    void Finalize();

    std::size_t GetLiveEffectCount() const { return m_mapEffects.size(); }
    std::size_t GetTemplateCount() const { return m_mapTemplates.size(); }
    std::uint32_t GetNextID() const { return m_uNextID; }

private:
    pf::SceneNode* CreateNode(const EffectInfo& info, int kind);
    // The flip-book action of a template with frames, or none.
    pf::Action* CreateAction(const EffectInfo& info, std::uint32_t id);
    void RemoveNode(std::map<std::uint32_t, pf::SceneNode*>::iterator it);
    void RemoveNodePointer(pf::SceneNode* node);

    std::uint32_t m_uNextID = 1;
    std::map<std::uint32_t, EffectInfo> m_mapTemplates;
    // Ordered by id, that is by creation.
    std::map<std::uint32_t, pf::SceneNode*> m_mapEffects;
};
