// The 3D mannequin that windows show to present a hero: the shared body model in a team colour
// with the hero's helmet (and hero 11's tail), item models on bones, a blob shadow and looping
// animations that the body costume follows. The caches hold their own references, so the owner
// calls Release before it lets the preview go.
#pragma once

#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Model3D.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PreviewEquipItem;
struct GameRecord;
struct StItemData;
struct StWeaponData;
struct UserInfor;

class PreviewCharacter : public pf::ModelNode
{
public:
    enum EquipPart : unsigned char
    {
        PART_WEAPON = 0,
        PART_HEAD = 1,
        PART_BODY = 2, // its animation follows the hero's
        PART_BACK = 3,
        PART_HELMET = 4, // while shown, the hero helmet is hidden
        PART_HAIR = 5,
        PART_EXTRA = 6, // no item type maps to it
        PART_NONE = 7,  // not shown
    };
    static constexpr int kPartCount = 7;
    // The value of a new preview; the helmet lookup takes it to mean the hero shown.
    static constexpr Char kNoHero = 28;
    static constexpr const char* kBodyModel = UtilCharSprite::kBodyModel;
    static constexpr const char* kSourcePath = "Classes/PreviewCharacter";
    static constexpr int kHelmetTagBase = 100000;
    static constexpr int kTailTag = 150000;

    // Autoreleased; none when the body model does not load.
    static PreviewCharacter* create(Char hero);
    ~PreviewCharacter() override;

    static EquipPart ConvertToPart(unsigned char itemType);
    // Item key + item type x 100,000.
    static int MakeTag(const StItemData* item);
    // Kind x 1,000 + state index.
    static int MakeAnimationTag(unsigned char state, unsigned char kind);

    void ChangeCharacter(Char hero);
    Char GetCharacter() const { return m_eChar; }
    void ChangeColor(GAME_TEAM team);
    void ChangeColor(unsigned char team) { ChangeColor(static_cast<GAME_TEAM>(team)); }
    GAME_TEAM GetColor() const { return m_eTeam; }

    void Equip(const StItemData* item);
    // Nothing when the item table has no such record.
    void Equip(int itemNumber, unsigned char itemType);
    // Hides the part's item model; part 4 gives the hero helmet back.
    void UnEquip(unsigned char part);
    void UnEquipAll();
    bool IsEquipped(unsigned char part) const;
    PreviewEquipItem* GetEquipped(unsigned char part) const;

    // Dresses the preview as a player of a match or town shows.
    void MakeMannequinWith(const UserInfor* player, bool withWeapon);
    // Dresses the shown hero from the local player's record of a hero.
    void MakeMannequinWith(const GameRecord* record, bool withWeapon);

    // Loops the clip under the key, continuing at the phase the previous loop had reached.
    void RepeatAnimation(pf::Clip3D* clip, int key);
    // The default clip of a model file; nothing when it has none.
    void RepeatAnimation(const std::string& file, int key);
    // The character animation stored for (state, kind); nothing when there is none.
    void RepeatAnimation(unsigned char state, unsigned char kind);
    // So that literal numbers pick the (state, kind) form rather than the clip form.
    void RepeatAnimation(int state, int kind)
    {
        RepeatAnimation(static_cast<unsigned char>(state), static_cast<unsigned char>(kind));
    }
    // Loops state 0 of the weapon's kind unless that loop is already the current one.
    void ChangeAnimationByWeapon(const StWeaponData* weapon);
    // Plays the action once, then the loop again.
    void OnceAnimation(pf::TimedAction* action);
    // Plays the character animation of (state, kind) twice, then the loop again; with propFlag the
    // motion props on the bones are hidden and stopped at the end.
    void TwiceAnimation(unsigned char state, unsigned char kind, bool propFlag);

    using pf::ModelNode::setLightMask;
    // The body's light mask and, when asked, that of every cached model.
    void setLightMask(std::uint32_t mask, bool alsoItems);

    // Stops everything and gives up every cached model and loop.
    void Release();

    // The body's attach node of a bone.
    pf::BoneSocket* GetBone(UtilCharSprite::Bone bone);
    int GetAnimationKey() const { return m_nAnimationKey; }
    pf::RepeatForever* GetCurrentLoop() const { return m_pCurrentLoop; }

private:
    PreviewCharacter();
    void Initialize(Char hero);
    void CreateShadow();

    // The helmet on the head bone of that hero (28: of the hero shown), or none.
    pf::ModelNode* GetHeroHelmet(Char hero = kNoHero);
    void EquipHeroHelmet(Char hero);
    // A helmet or the tail: unturned, at the bone's origin, drawn by the preview camera, cached.
    pf::ModelNode* CreateHeroPart(const std::string& file, int tag, std::uint32_t lightMask);
    void ShowTail();
    void HideTail();

    void AttachMesh(const StItemData* item);
    PreviewEquipItem* CreateItem(const StItemData* item);
    // Under the body's attach node of the bone, or on the body when it has no such bone.
    void AttachToBone(pf::SceneNode* node, const std::string& boneName);

    pf::ModelNode* FindCachedModel(int tag) const;
    // An entry already under the tag is kept.
    void CacheModel(int tag, pf::ModelNode* model);
    pf::RepeatForever* FindCachedLoop(int key) const;

    void UpdateBodyCostumeAnimation();
    void CallbackDone_OnceAnimation(bool propFlag);

    Char m_eChar = kNoHero;
    GAME_TEAM m_eTeam = GAME_TEAM_SARN;
    std::vector<PreviewEquipItem*> m_vecParts; // not owned: the model cache holds them
    // Tag -> model, in the order they were made.
    std::vector<std::pair<int, pf::Ref<pf::ModelNode>>> m_vecModelCache;
    std::vector<PreviewEquipItem*> m_vecColorItems;
    std::vector<std::pair<int, pf::Ref<pf::RepeatForever>>> m_vecLoopCache;
    pf::RepeatForever* m_pCurrentLoop = nullptr; // one of the loop cache
    int m_nAnimationKey = 0;
};
