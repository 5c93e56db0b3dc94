/*
 * Builds a posable hero out of one body model and swaps what hangs on its bones. Each helmet, tail
 * and item model is loaded once, cached under a numeric tag and afterwards only hidden or shown,
 * so changing back to something worn before costs no loading. Equipping runs from the item record
 * to a part, then to a cached or new model, and a weapon also picks the animation loop. The body
 * costume is a model of its own that plays a copy of the body's loop, so code that changes the
 * animation has to bring that copy back in step.
 */
#include "UI/Preview/PreviewCharacter.h"

#include "Cloud/CharData.h"
#include "Common/AssertLog.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "System/Animate3DExtends.h"
#include "UI/Preview/PreviewEquipItem.h"
#include "UtilFunction/UtilAnimation.h"

#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{

namespace ucs = UtilCharSprite;

constexpr std::uint16_t kPreviewCamera = 1;
constexpr std::uint32_t kBodyLightMask = 8;
constexpr std::uint32_t kHelmetLightMask = 8;
constexpr std::uint32_t kTailLightMask = 1;

constexpr Char kTailHero = 11;
constexpr Char kDepthHelmetHero = 21;
constexpr std::uint8_t kLeagueCostumeAttribute = 3;
constexpr std::uint8_t kMaceWeaponType = 5;
constexpr std::uint8_t kMaceKind = 5;
// Keeps item types apart in the tag: type 3 with key 42 gives 300042, type 4 with the same key
// gives 400042.
constexpr int kItemTypeTagStep = 100000;

// Item types of the five costume slots of a player or hero record, in equipping order.
constexpr unsigned char kCostumeTypes[5] = {2, 3, 4, 6, 7};

// Lines of the assertion log, as the windows' logs know them.
constexpr int kLineChangeColor = 186;
constexpr int kLineChangeAnimationByWeapon = 219;
constexpr int kLineAttachMeshNoItem = 251;
constexpr int kLineAttachMeshFailed = 276;
constexpr int kLineCreateItem = 447;

// What a forced phase goes into: the repeated action of a loop, or the action itself.
pf::TimedAction* PhaseOf(pf::Action* action)
{
    // The loop test comes first, because the position within the clip is kept by the repeated
    // action and not by the endless wrapper around it.
    if (auto* loop = dynamic_cast<pf::RepeatForever*>(action))
        return loop->getInner();
    return dynamic_cast<pf::TimedAction*>(action);
}

} // namespace

// ---- Creation ----

PreviewCharacter::PreviewCharacter() = default;

// The caller gets an autoreleased preview and must retain it or add it to a parent to keep it.
// Hero 28 equals the starting value of m_eChar, so creating with it leaves the head without a hero
// helmet.
PreviewCharacter* PreviewCharacter::create(Char hero)
{
    auto* preview = new PreviewCharacter();
    if (!preview->initWithFile(kBodyModel))
    {
        // Gives up the one reference that new made, as autorelease has not been reached yet.
        preview->release();
        return nullptr;
    }
    const pf::Float3 size = preview->getLocalBox().extent();
    preview->setContentSize(pf::Extent2(size.x, size.y));
    preview->autorelease();
    preview->Initialize(hero);
    // Passes false so that the helmet and the tail, made by Initialize just before, keep the light
    // masks they were created with.
    preview->setLightMask(kBodyLightMask, false);
    return preview;
}

PreviewCharacter::~PreviewCharacter()
{
    Release();
}

void PreviewCharacter::Initialize(Char hero)
{
    // Comes first, since the steps below end in code that indexes the parts. The vector keeps this
    // size from here on, even after Release.
    m_vecParts.assign(kPartCount, nullptr);
    m_vecModelCache.reserve(25);
    m_vecColorItems.reserve(3);
    setRotation3D(pf::Float3{});
    setPosition3D(pf::Float3{});
    CreateShadow();
    ChangeCharacter(hero);
    // Must follow ChangeCharacter: the helmet and the tail to colour are found through the new
    // m_eChar.
    ChangeColor(m_eTeam);
    // Literal ints pick the (state, kind) form: state 0 of kind 1, stored under key 1000.
    RepeatAnimation(0, 1);
    setCameraMask(kPreviewCamera);
}

void PreviewCharacter::CreateShadow()
{
    pf::Billboard* shadow = pf::Billboard::create("effect1_a8.pvr.ccz", pf::Rect2{120, 0, 28, 28},
                                                  pf::Billboard::Mode::ViewPlaneOriented);
    if (!shadow)
        return;
    shadow->setPosition3D(pf::Float3{});
    shadow->setContentSize(pf::Extent2(25.0f, 6.0f));
    shadow->setCameraMask(kPreviewCamera);
    addChild(shadow);
}

// Types 0, 1 and 5 share the weapon part, so equipping one of them hides whichever of the others
// was in hand.
PreviewCharacter::EquipPart PreviewCharacter::ConvertToPart(unsigned char itemType)
{
    switch (itemType)
    {
    case 0:
    case 1:
    case 5:
        return PART_WEAPON;
    case 2:
        return PART_HEAD;
    case 3:
        return PART_BODY;
    case 4:
        return PART_BACK;
    case 6:
        return PART_HELMET;
    case 7:
        return PART_HAIR;
    default:
        return PART_NONE;
    }
}

int PreviewCharacter::MakeTag(const StItemData* item)
{
    return item ? item->m_nKey + item->m_byItemType * kItemTypeTagStep : 0;
}

// State 0 of kind 5 gives 5000. State is an unsigned char, at most 255, so it never runs into the
// thousands that hold the kind.
int PreviewCharacter::MakeAnimationTag(unsigned char state, unsigned char kind)
{
    return kind * 1000 + state;
}

pf::BoneSocket* PreviewCharacter::GetBone(UtilCharSprite::Bone bone)
{
    return ucs::GetBone(this, bone);
}

// ---- Caches ----

pf::ModelNode* PreviewCharacter::FindCachedModel(int tag) const
{
    for (const auto& [t, model] : m_vecModelCache)
        if (t == tag)
            return model.get();
    return nullptr;
}

void PreviewCharacter::CacheModel(int tag, pf::ModelNode* model)
{
    // The first model under a tag stays. The reference taken here keeps the model alive whether or
    // not it has a parent.
    if (!FindCachedModel(tag))
        m_vecModelCache.emplace_back(tag, model);
}

pf::RepeatForever* PreviewCharacter::FindCachedLoop(int key) const
{
    for (const auto& [k, loop] : m_vecLoopCache)
        if (k == key)
            return loop.get();
    return nullptr;
}

// ---- Hero, helmet and tail ----

pf::ModelNode* PreviewCharacter::GetHeroHelmet(Char hero)
{
    // With the default argument the lookup depends on m_eChar, so during a change of hero it
    // matters whether it runs before or after that field is set. A hidden helmet is found as well.
    if (hero == kNoHero)
        hero = m_eChar;
    pf::BoneSocket* head = GetBone(ucs::Head);
    return head ? dynamic_cast<pf::ModelNode*>(head->getChildByTag(hero + kHelmetTagBase)) : nullptr;
}

void PreviewCharacter::ChangeCharacter(Char hero)
{
    if (hero == m_eChar)
        return;
    // Has to run while m_eChar still names the old hero. The helmet stays on the bone, hidden, for
    // a later change back.
    if (pf::ModelNode* shown = GetHeroHelmet())
        shown->setVisible(false);
    EquipHeroHelmet(hero);
    if (hero == kTailHero)
        ShowTail();
    else
        HideTail();
    // Set last, after the old helmet has been looked up by it. Nothing here applies the team
    // colour to the new helmet or tail, so Initialize and MakeMannequinWith call ChangeColor
    // afterwards.
    m_eChar = hero;
}

void PreviewCharacter::EquipHeroHelmet(Char hero)
{
    pf::BoneSocket* head = GetBone(ucs::Head);
    if (!head)
        return;
    // By the hero's own tag: hero 28 wears its own helmet, not the one of the hero shown before.
    const int tag = hero + kHelmetTagBase;
    if (pf::SceneNode* found = head->getChildByTag(tag))
    {
        found->setVisible(true);
        return;
    }
    if (pf::ModelNode* helmet = CreateHeroPart(ucs::GetHelmetFileName(hero), tag, kHelmetLightMask))
        head->addChild(helmet);
}

pf::ModelNode* PreviewCharacter::CreateHeroPart(const std::string& file, int tag, std::uint32_t lightMask)
{
    pf::ModelNode* part = ucs::CreatePartModel(file, tag, kPreviewCamera, lightMask);
    // A model that failed to load is not cached, so the next request for it tries the file again.
    if (part)
        CacheModel(tag, part);
    return part;
}

void PreviewCharacter::ShowTail()
{
    // Looked up in the cache and not on a bone, because AttachToBone may have put the tail on the
    // spine or directly on the body.
    if (pf::ModelNode* tail = FindCachedModel(kTailTag))
    {
        tail->setVisible(true);
        return;
    }
    char file[32];
    std::snprintf(file, sizeof file, "tail%d.c3b", kTailHero);
    if (pf::ModelNode* tail = CreateHeroPart(file, kTailTag, kTailLightMask))
        AttachToBone(tail, ucs::GetBoneName(ucs::Spine));
}

void PreviewCharacter::HideTail()
{
    if (pf::ModelNode* tail = FindCachedModel(kTailTag))
        tail->setVisible(false);
}

void PreviewCharacter::ChangeColor(GAME_TEAM team)
{
    m_eTeam = team;
    ucs::ChangeBodyTextureByTeam(this, team);
    // The tail is tinted with a flat colour, while the body and the helmet get a team texture. For
    // other heroes a cached tail is hidden and keeps its old tint until hero 11 is coloured again.
    if (m_eChar == kTailHero)
    {
        if (pf::ModelNode* tail = FindCachedModel(kTailTag))
            tail->setColor(team == GAME_TEAM_TORMO ? pf::Color3B::TORMO : pf::Color3B::SARN);
        else
            AssertLog::Line(kSourcePath, "ChangeColor", kLineChangeColor);
    }
    ucs::ApplyHelmetTeamTexture(GetHeroHelmet(), team, m_eChar);
    // Covers hidden items too. AttachMesh shows a cached item again without refreshing it, so its
    // colour has to be kept current here.
    for (PreviewEquipItem* item : m_vecColorItems)
        item->Refresh(team);
}

// ---- Equipment ----

void PreviewCharacter::Equip(int itemNumber, unsigned char itemType)
{
    if (const StItemData* item = ReferenceManager::Item.GetItemByNumType(itemNumber, itemType))
        Equip(item);
}

void PreviewCharacter::Equip(const StItemData* item)
{
    if (!item)
        return;
    // A league costume's record carries no hero: a costume whose record is missing stays off.
    if (item->m_byAttribute == kLeagueCostumeAttribute &&
        !ReferenceManager::Item.LeagueCostumes().GetData(item->m_nKey))
        return;
    const EquipPart part = ConvertToPart(item->m_byItemType);
    if (part == PART_NONE)
        return;
    PreviewEquipItem* current = m_vecParts[part];
    // Does nothing when this very item is already showing. A hidden model with the same tag still
    // goes through AttachMesh, which finds it in the cache and shows it.
    if (!current || !current->isVisible() || current->getTag() != MakeTag(item))
    {
        // Hides the old model before the new one takes the part. If the new one cannot be made,
        // the part still points at the old hidden model, so IsEquipped answers false while
        // GetEquipped returns that model.
        UnEquip(part);
        AttachMesh(item);
    }
    // The weapon decides the stance, so the loop may change here, and a body costume already worn
    // is carried along by RepeatAnimation.
    if (ReferenceManager::Item.IsWeaponItem(item))
        ChangeAnimationByWeapon(ReferenceManager::Item.Weapons().GetData(item->m_nKey));
    // A costume just put on may have no action, or one from an earlier wearing, so it is brought
    // to the hero's current loop and phase.
    if (part == PART_BODY)
        UpdateBodyCostumeAnimation();
    // Checked after every item and not only helmets, so the hero helmet's visibility always
    // matches the helmet part when Equip gets this far.
    if (pf::ModelNode* helmet = GetHeroHelmet())
    {
        helmet->setVisible(!IsEquipped(PART_HELMET));
        if (m_eChar == kDepthHelmetHero)
            helmet->setForceDepthWrite(true);
    }
}

void PreviewCharacter::UnEquip(unsigned char part)
{
    if (part >= kPartCount)
        return;
    // The model stays in its part, in the cache and on its bone; being equipped means being
    // visible, not being present.
    if (PreviewEquipItem* model = m_vecParts[part])
        model->setVisible(false);
    if (part == PART_HELMET)
        if (pf::ModelNode* helmet = GetHeroHelmet())
            helmet->setVisible(true);
}

void PreviewCharacter::UnEquipAll()
{
    for (unsigned char part = 0; part < kPartCount; ++part)
        UnEquip(part);
}

bool PreviewCharacter::IsEquipped(unsigned char part) const
{
    return part < kPartCount && m_vecParts[part] && m_vecParts[part]->isVisible();
}

PreviewEquipItem* PreviewCharacter::GetEquipped(unsigned char part) const
{
    return part < kPartCount ? m_vecParts[part] : nullptr;
}

void PreviewCharacter::AttachMesh(const StItemData* item)
{
    if (!item)
    {
        AssertLog::Line(kSourcePath, "AttachMesh", kLineAttachMeshNoItem);
        return;
    }
    const int tag = MakeTag(item);
    const EquipPart part = ConvertToPart(item->m_byItemType);
    if (part == PART_NONE)
        return;
    // A cached item was attached to its bone when it was made, so showing it and pointing the part
    // at it is enough.
    if (auto* cached = dynamic_cast<PreviewEquipItem*>(FindCachedModel(tag)))
    {
        m_vecParts[part] = cached;
        cached->setVisible(true);
        return;
    }
    PreviewEquipItem* model = CreateItem(item);
    if (!model)
    {
        AssertLog::Line(kSourcePath, "AttachMesh", kLineAttachMeshFailed);
        return;
    }
    AttachToBone(model, model->GetAttachBoneName());
    // Some items come in two pieces, and the second may hang on a different bone from the first.
    if (pf::ModelNode* sub = model->GetSubModel())
        AttachToBone(sub, model->GetSubModelBoneName());
    m_vecParts[part] = model;
}

void PreviewCharacter::AttachToBone(pf::SceneNode* node, const std::string& boneName)
{
    // A model naming a bone this body lacks is still drawn, placed relative to the body itself.
    pf::BoneSocket* socket = hasBone(boneName) ? getAttachNode(boneName) : nullptr;
    if (socket)
        socket->addChild(node);
    else
        addChild(node);
}

PreviewEquipItem* PreviewCharacter::CreateItem(const StItemData* item)
{
    if (!item)
    {
        AssertLog::Line(kSourcePath, "CreateItem", kLineCreateItem);
        return nullptr;
    }
    PreviewEquipItem* model = PreviewEquipItem::create(item);
    if (!model)
        return nullptr;
    const int tag = MakeTag(item);
    model->setTag(tag);
    // Only items whose look depends on the team are listed. The first Refresh gives the current
    // team's look, and ChangeColor repeats it for each later team.
    if (ucs::Costume::NeedRefreshByChangingColor(item->m_nKey))
    {
        model->Refresh(m_eTeam);
        m_vecColorItems.push_back(model);
    }
    // The cache entry is the reference that keeps the plain pointers in m_vecParts and
    // m_vecColorItems valid.
    CacheModel(tag, model);
    return model;
}

// ---- Mannequins ----

void PreviewCharacter::MakeMannequinWith(const UserInfor* player, bool withWeapon)
{
    if (!player)
        return;
    // Clears every part first, as an item number without a record is skipped below and would
    // otherwise leave the previous user's item showing.
    UnEquipAll();
    ChangeCharacter(player->btChar);
    ChangeColor(player->btTeam);
    if (withWeapon)
    {
        // Slots 0 and 1 hold weapons; a higher slot means none in hand.
        const unsigned char slot = player->btCurWeaponSlot;
        if (slot == 0)
            Equip(player->btWeapon1, 0);
        else if (slot == 1)
            Equip(player->btWeapon2, 1);
    }
    for (int i = 0; i < 5; ++i)
        Equip(player->btCostume[i], kCostumeTypes[i]);
    // Without a weapon nothing has chosen a stance, so the loop of a weapon shown earlier would go
    // on. This sets state 0 of kind 0, key 0.
    if (!withWeapon)
        RepeatAnimation(0, 0);
}

// Leaves the hero and the team as they are, so the caller sets those with ChangeCharacter and
// ChangeColor. Only the record's first weapon is used.
void PreviewCharacter::MakeMannequinWith(const GameRecord* record, bool withWeapon)
{
    if (!record)
        return;
    UnEquipAll();
    if (withWeapon)
        Equip(record->btWeapon1, 0);
    for (int i = 0; i < 5; ++i)
        Equip(record->btCostume[i], kCostumeTypes[i]);
    if (!withWeapon)
        RepeatAnimation(0, 0);
}

// ---- Animations ----

void PreviewCharacter::RepeatAnimation(pf::Clip3D* clip, int key)
{
    if (!clip)
        return;
    pf::RepeatForever* loop = FindCachedLoop(key);
    // The clip matters only the first time a key is seen. A different clip passed later under the
    // same key is ignored and the cached loop runs.
    if (!loop)
    {
        Animate3DExtends* animate = Animate3DExtends::create(clip);
        if (!animate)
            return;
        loop = pf::RepeatForever::create(animate);
        // The tag carries the key, and CallbackDone_OnceAnimation reads it back to restore
        // m_nAnimationKey.
        loop->setTag(key);
        m_vecLoopCache.emplace_back(key, loop);
    }
    // Read before stopping: running a loop again starts it from zero.
    const bool carry = m_pCurrentLoop && m_pCurrentLoop->getInner();
    const float phase = carry ? m_pCurrentLoop->getInner()->getElapsed() : 0.0f;
    // The cache's reference keeps the stopped loop alive, so it can be run again later.
    stopAllActions();
    runAction(loop);
    m_pCurrentLoop = loop;
    m_nAnimationKey = key;
    // Done after runAction, which would reset it. If the old loop stood at 0.4, the new one
    // continues from 0.4 and the change of stance does not jump back to the start.
    if (carry && loop->getInner())
        loop->getInner()->setElapsed(phase);
    // The pose shows at once, before the next frame's step.
    loop->step(0.0f);
    loop->step(0.01f);
    UpdateBodyCostumeAnimation();
}

void PreviewCharacter::RepeatAnimation(const std::string& file, int key)
{
    RepeatAnimation(pf::Clip3D::create(file, ""), key);
}

void PreviewCharacter::RepeatAnimation(unsigned char state, unsigned char kind)
{
    RepeatAnimation(Cloud::CharData::GetCharacterAnimation(state, kind), MakeAnimationTag(state, kind));
}

void PreviewCharacter::ChangeAnimationByWeapon(const StWeaponData* weapon)
{
    if (!weapon)
    {
        AssertLog::Line(kSourcePath, "ChangeAnimationByWeapon", kLineChangeAnimationByWeapon);
        return;
    }
    // Weapons of type 5 always use kind 5, whatever animation type their record holds; the others
    // use the record's own.
    const unsigned char kind =
        weapon->m_byWeaponType == kMaceWeaponType ? kMaceKind : weapon->m_byAnimationType;
    // Keeps a loop that is already right from being set up again: for kind 5 the key compared is
    // 5000.
    if (m_nAnimationKey == MakeAnimationTag(0, kind))
        return;
    RepeatAnimation(static_cast<unsigned char>(0), kind);
}

void PreviewCharacter::UpdateBodyCostumeAnimation()
{
    // Also reached from Initialize before any item is worn, and after Release, when the parts are
    // null; in both cases there is nothing to bring in step.
    PreviewEquipItem* body = m_vecParts.empty() ? nullptr : m_vecParts[PART_BODY];
    if (!m_pCurrentLoop || !body || !m_pCurrentLoop->getInner())
        return;
    const float phase = m_pCurrentLoop->getInner()->getElapsed();
    pf::Action* running = body->getActionByTag(m_nAnimationKey);
    if (!running)
    {
        body->stopAllActions();
        // The body and the costume are separate nodes, and an action drives one node at a time, so
        // the costume runs its own copy.
        running = m_pCurrentLoop->clone();
        // The next call looks the copy up by this tag. If it matches, only the phase is corrected
        // and the copy is not replaced.
        running->setTag(m_nAnimationKey);
        body->runAction(running);
    }
    if (pf::TimedAction* timed = PhaseOf(running))
        timed->setElapsed(phase);
}

void PreviewCharacter::OnceAnimation(pf::TimedAction* action)
{
    if (!action)
        return;
    // Stops the loop but leaves m_pCurrentLoop set, which is how the callback at the end knows
    // what to resume.
    stopAllActions();
    runAction(
        pf::Sequence::create({action, pf::Call::create([this] { CallbackDone_OnceAnimation(false); })}));
    if (PreviewEquipItem* body = m_vecParts[PART_BODY])
    {
        body->stopAllActions();
        body->runAction(action->clone());
    }
}

void PreviewCharacter::TwiceAnimation(unsigned char state, unsigned char kind, bool propFlag)
{
    Animate3DExtends* action = UtilAnimation::CreateCharacterAnimate(state, kind);
    if (!action)
        return;
    const int key = MakeAnimationTag(state, kind);
    // Set only once the action exists, so a missing animation leaves the loop and its key
    // untouched. State 3 of kind 2 gives 2003 until the callback restores the loop's key.
    m_nAnimationKey = key;
    action->setTag(key);
    stopAllActions();
    pf::Sequence* twice =
        pf::Sequence::create({pf::Repeat::create(action, 2),
                              pf::Call::create([this, propFlag] { CallbackDone_OnceAnimation(propFlag); })});
    twice->setTag(key);
    runAction(twice);
    if (PreviewEquipItem* body = m_vecParts[PART_BODY])
    {
        body->stopAllActions();
        // The costume repeats a clone the same two times, so both end together; the callback sits
        // only in the body's sequence.
        pf::Repeat* copy = pf::Repeat::create(action->clone(), 2);
        copy->setTag(key);
        body->runAction(copy);
    }
}

void PreviewCharacter::CallbackDone_OnceAnimation(bool propFlag)
{
    if (m_pCurrentLoop)
    {
        m_nAnimationKey = m_pCurrentLoop->getTag();
        runAction(m_pCurrentLoop);
        // The key is the loop's again, so a costume still holding the one-time action's tag gets a
        // fresh copy of the loop.
        UpdateBodyCostumeAnimation();
    }
    if (propFlag)
        Communication::GetInstance()->InactiveSubObject(this);
}

// ---- Light and lifetime ----

void PreviewCharacter::setLightMask(std::uint32_t mask, bool alsoItems)
{
    pf::ModelNode::setLightMask(mask);
    if (!alsoItems)
        return;
    // The cache holds the helmets and the tail besides the items, hidden ones included, so all of
    // them take the new mask.
    for (const auto& entry : m_vecModelCache)
        entry.second->setLightMask(mask);
}

void PreviewCharacter::Release()
{
    // Comes first so that no pending callback, which captures this preview, can start the loop
    // again while the caches are emptied.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const auto& entry : m_vecModelCache)
    {
        entry.second->cleanup();
        // Both the parent and the cache hold a model, so it is taken off its bone here and the
        // cache is cleared afterwards.
        entry.second->removeFromParent();
    }
    m_vecModelCache.clear();
    m_vecLoopCache.clear();
    // The pointer is not owning and its loop went with the cache; null makes the animation methods
    // skip resuming and phase carrying.
    m_pCurrentLoop = nullptr;
    // These point at the models just given up.
    m_vecColorItems.clear();
    // Filled with null and not cleared, so the size stays at kPartCount and code that indexes a
    // part directly remains within bounds.
    std::fill(m_vecParts.begin(), m_vecParts.end(), nullptr);
}
