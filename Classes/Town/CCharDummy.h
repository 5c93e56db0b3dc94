// A character dummy: a character model standing for a player who is not a user of the scene. In a
// battle the corpse of a fallen player (entity kind 2), which falls onto the map's floor and carries a
// marker; in the town another player's figure with a name plate, kept by the town itself.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <cstdint>
#include <string>

namespace pf
{
class Billboard;
class Label;
class ModelNode;
class NineSliceImage;
class SceneNode;
} // namespace pf

// The look of a dummy. Creators fill the six bytes; the dummy's own operations fill the node slots.
struct CharDummyInfo
{
    unsigned char byHero = 0; // 1-28
    unsigned char byHead = 0;
    unsigned char byBody = 0;
    unsigned char byBack = 0;
    unsigned char byHelmet = 0; // helmet costume
    unsigned char byHair = 0;
    unsigned char abyReserved[2] = {};
    pf::SceneNode* pMarker = nullptr;
    pf::ModelNode* pHead = nullptr;
    pf::ModelNode* pBody = nullptr; // plays the dummy's animations too
    pf::ModelNode* pBack = nullptr;
    pf::ModelNode* pHelmetCostume = nullptr;
    pf::ModelNode* pHair = nullptr;
    pf::ModelNode* pHelmet = nullptr;
};

// What the town knows of a figure; the name-plate nodes are copied as they are (the town leaves them
// empty and InitTownUI makes them).
struct TownDummyInfo
{
    std::string strNickName;
    pf::Float3 vPosition;
    pf::Float3 vRotation;
    std::uint32_t uClanMark = 0;
    std::uint32_t uFMasterSeq = 0;
    unsigned char byCountry = 0;
    unsigned char byColor = 0;
    pf::Billboard* pNameBoard = nullptr;
    pf::Label* pNameLabel = nullptr;
    pf::NineSliceImage* pNameFrame = nullptr;
};

class CCharDummy : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_CHAR_DUMMY;
    // Below this height a corpse that found no floor is removed through the server.
    static constexpr float kLowestHeight = -100.0f;
    static constexpr int kTagNameBoard = 100000;
    static constexpr int kTagNameLabel = 6;
    static constexpr const char* kHeadBone = "ch02_Bip001 Head";

    // A falling dummy with the body model, or null when allocation or Initialize fails.
    static CCharDummy* Create();
    static CCharDummy* Create(pf::LayerNode* layer);

    ~CCharDummy() override = default;
    bool Initialize() override;
    void Release() override;
    void Clear() override;
    // Falls onto the floor of the current slot's collision grid while the falling flag holds.
    void OnUpdate(float dt) override;
    // The corpse marker: a flat ring under the body and an animated icon above it.
    void Setup() override;
    bool IsSameTeam(UserInfor* /*user*/) override { return true; }
    bool IsAttackable() override { return false; }

    void SetDummyInfo(CharDummyInfo&& info) { m_stDummyInfo = info; }
    void SetTownDummyInfo(TownDummyInfo&& info);
    const CharDummyInfo& GetDummyInfo() const { return m_stDummyInfo; }

    std::string GetNickName() const { return m_strNickName; }
    unsigned char GetCountry() const { return m_byCountry; }
    std::uint32_t GetClan() const { return m_uClanMark; }
    std::uint32_t GetFMasterSequence() const { return m_uFMasterSeq; }
    // The user the town figure stands for.
    std::uint32_t GetUserSeq() const { return m_uUserSeq; }
    void SetUserSeq(std::uint32_t userSeq) { m_uUserSeq = userSeq; }

    bool IsFalling() const { return m_bFalling != 0; }
    float GetFallTime() const { return m_fFallTime; }
    pf::Billboard* GetNameBoard() const { return m_pNameBoard; }

    void InitHelmet();
    void InitCostumes();
    void InitTownUI();
    // Town figure: dressed, coloured, named, placed and idling.
    void SetUpTownDummy();
    void PlayIdleAnimation() const;
    // Corpse: dressed and lying.
    void SetUpDeadChar();
    // The last pose of the death clip at once: the corpse is already lying.
    void KeepDeadAnimationState();
    // The death clip from its start: the player is dying now.
    void PlayDeadAction();

private:
    pf::Float3 m_vBodyMin{-3.0f, -0.005f, -3.0f};
    pf::Float3 m_vFootMin{-3.1f, 0.0f, -3.1f};
    pf::Float3 m_vBodyMax{3.0f, 7.5f, 3.0f};
    pf::Float3 m_vFootMax{3.1f, 7.5f, 3.1f};
    float m_fFallTime = 0.0f;
    unsigned char m_bFalling = 0;
    CharDummyInfo m_stDummyInfo;
    std::string m_strNickName;
    pf::Float3 m_vPosition;
    pf::Float3 m_vRotation;
    std::uint32_t m_uClanMark = 0;
    std::uint32_t m_uFMasterSeq = 0;
    unsigned char m_byCountry = 0;
    unsigned char m_byColor = 0;
    pf::Billboard* m_pNameBoard = nullptr;
    pf::Label* m_pNameLabel = nullptr;
    pf::NineSliceImage* m_pNameFrame = nullptr;
    std::uint32_t m_uUserSeq = 0;
    // The model lives as long as the dummy, with or without a layer.
    pf::Ref<pf::ModelNode> m_refModel;
};
