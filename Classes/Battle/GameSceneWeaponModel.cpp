// Weapon models: the two weapons in the hand bone, the grenade models on the map layer, the muzzle
// pictures of the weapon in hand and, for the local player, its muzzle lights, zoom and weapon HUD.
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/Grenade.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cstdint>
#include <cstring>

namespace
{

constexpr const char* kPropBone = "ch02_Bip001 Prop1";
constexpr const char* kForearmBone = "ch02_Bip001 L Forearm";
constexpr const char* kShotPointMesh = "shot_point_01";
constexpr const char* kForearmPieceModel = "pistol27_2.c3b";
// The tags are how the pieces are found again: ChangeWeapon looks up the forearm piece by the same
// number 2.
constexpr int kTagWeaponModel = 1;
constexpr int kTagForearmPiece = 2;
constexpr unsigned char kForearmPieceWeapon = 24;
constexpr int kBlendedWeaponKey = 115;
constexpr unsigned char kGrenadeItemType = 5;
// The fallback kind when the user's grenade number has no row or item of its own.
constexpr unsigned char kBaseGrenade = 1;
constexpr unsigned char kFuseGrenade = 2;
constexpr int kFuseEffect = 6; // the seventh grenade effect, template 64
constexpr float kGrenadeScale = 0.4f;
// Indexed by weapon slot: the main weapon's light reaches further than the sub weapon's.
constexpr float kLightRange[2] = {15.0f, 12.0f};
constexpr unsigned char kWeaponTypeOwnFlash = 4;
constexpr unsigned char kFreezeMode = 9;
constexpr int kFrames = 3;

// Rectangle and centre share the texture's pixel coordinates; CutPicture derives the anchor from
// the two.
struct Cut
{
    pf::Rect2 rect;
    pf::Float2 centre;
};
constexpr Cut kPlainFrames[kFrames] = {
    {{202, 0, 58, 50}, {258, 23}}, {{262, 0, 58, 60}, {317, 26}}, {{152, 50, 48, 30}, {197, 64}}};
// The plain frames moved 100 pixels down the same texture: the first one goes from y 0 to 100 and
// its centre from 23 to 123.
constexpr Cut kFreezeFrames[kFrames] = {
    {{202, 100, 58, 50}, {258, 123}}, {{262, 100, 58, 60}, {317, 126}}, {{152, 150, 48, 30}, {197, 164}}};
constexpr const char* kOwnFlashAtlas = "effect1_a4.pvr.ccz";
constexpr Cut kOwnFlashMain{{800, 800, 200, 150}, {900, 880}};
constexpr Cut kOwnFlashFrames[kFrames] = {{{400, 800, 200, 150}, {500, 880}},
                                          {{600, 800, 200, 150}, {700, 880}},
                                          {{800, 800, 200, 150}, {900, 880}}};

// The aiming camera is rebuilt only when the zoom of the weapon in slot 0 changes.
float previousZoom = 0.0f;

// Stores the number in the pointer value itself, so there is nothing to allocate or free.
// FromUserData reads it back to tell which weapon or grenade a model was built for; such a pointer
// must not be dereferenced.
void* AsUserData(unsigned int value)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
}

unsigned int FromUserData(const pf::SceneNode* node)
{
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(node->getUserData()));
}

unsigned char SlotNumber(const UserInfor& user, int slot)
{
    return slot == 0 ? user.btWeapon1 : user.btWeapon2;
}

// The aiming zoom is stored unaligned right after the overlay kind in the packed record.
float ZoomOf(const StWeaponData& weapon)
{
    float zoom = 0.0f;
    // Copied byte by byte because reading a float through a misaligned pointer is undefined.
    std::memcpy(&zoom, weapon.m_abyReserved2, sizeof zoom);
    return zoom;
}

pf::Rgb8 MuzzleLightColour(unsigned char cartridge)
{
    switch (cartridge)
    {
    case 0:
    case 2:
        return pf::Rgb8(255, 255, 0);
    case 1:
        return pf::Rgb8(54, 105, 255);
    case 3:
        return pf::Rgb8(255, 255, 255);
    case 4:
        return pf::Rgb8(255, 86, 86);
    case 6:
        return pf::Rgb8(86, 86, 255);
    // Type 5 and unknown types get black, which adds no light even while the light is shown.
    default:
        return pf::Rgb8(0, 0, 0);
    }
}

// Accepts just the child tagged 0; a bare image node gives null here, and its cut is then left
// alone.
pf::ImageNode* Picture(pf::SceneNode* node)
{
    return node ? dynamic_cast<pf::ImageNode*>(node->getChildByTag(0)) : nullptr;
}

void CutPicture(pf::SceneNode* node, const char* texture, const Cut& cut)
{
    if (pf::ImageNode* picture = Picture(node))
    {
        picture->setTexture(texture);
        picture->setTextureRect(cut.rect);
        picture->setAnchorPoint(GameScene::CenterToAnchorPoint(cut.centre, cut.rect));
    }
}

// Side frames back to a plain cut: hidden and turned sideways.
void CutSideFrames(pf::Billboard* const* frames, const Cut (&cuts)[kFrames])
{
    for (int i = 0; i < kFrames; ++i)
        if (pf::Billboard* frame = frames[i])
        {
            CutPicture(frame, "effect1_a8.pvr.ccz", cuts[i]);
            frame->setVisible(false);
            frame->setRotation3D(pf::Float3{0.0f, 90.0f, 0.0f});
        }
}

// Builds a grenade model under the map layer and not under the character, hidden until something
// shows it. The result is null without an item, a model or a layer, and the callers leave their
// pointer empty then.
pf::ModelNode* MakeGrenadeModel(const StItemData* item)
{
    if (!item)
        return nullptr;
    pf::ModelNode* model = pf::ModelNode::create(item->m_szModelName);
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    if (!model || !layer)
        return nullptr;
    model->setRotation3D(pf::Float3{});
    model->setPosition3D(pf::Float3{});
    model->setScale(kGrenadeScale);
    model->setCameraMask(2, true);
    model->setVisible(false);
    layer->addChild(model);
    return model;
}

} // namespace

// Brings the user's models and pictures in line with the stored weapon and grenade numbers. Models
// already built for the right number are kept, so it can be called again after any change. Order
// matters: the weapon loop fills pWeaponData, which the camera, muzzle and HUD parts below read.
void GameScene::UpdateWeaponSpr(UserInfor* user)
{
    if (!user)
        return;
    pf::ModelNode* body = user->pCharModel;
    const bool mine = UtilChar::IsMy(*user);

    for (int slot = 0; slot < 2; ++slot)
    {
        const unsigned char number = SlotNumber(*user, slot);
        // A reference to the user's own pointer, so the assignments below update the user
        // directly.
        pf::ModelNode*& model = user->pWeaponModel[slot];
        // The number stored in the model tells whether it still fits. An empty slot has no model
        // and goes through the lookup on every call.
        if (model && FromUserData(model) == number)
            continue;
        if (model)
            model->removeFromParent();
        // Cleared before the lookups, so the early continues below leave a null pointer and not
        // one to the removed model.
        model = nullptr;
        const StWeaponData* row =
            ReferenceManager::Item.GetWeaponByNumType(number, static_cast<std::uint8_t>(slot));
        // Stored even if no model can be built, because counts, zoom and HUD depend on the row and
        // not on the model.
        user->pWeaponData[slot] = row;
        const StItemData* item =
            row ? ReferenceManager::Item.GetItemByNumType(number, static_cast<std::uint8_t>(slot)) : nullptr;
        if (!item || !body)
            continue;
        model = pf::ModelNode::create(item->m_szModelName);
        if (!model)
            continue;
        model->setRotation3D(pf::Float3{});
        model->setPosition3D(pf::Float3{});
        model->setTag(kTagWeaponModel);
        // Without this mark the next call could not recognise the model and would build it anew.
        model->setUserData(AsUserData(number));
        if (item->m_nKey == kBlendedWeaponKey)
        {
            model->setLightMask(2);
            model->setBlendFunc(pf::BlendMode::ALPHA_PREMULTIPLIED);
        }
        model->setCameraMask(2, true);
        // A body without the hand bone carries the weapon at its root, so the weapon is still
        // attached and moves with the user.
        if (pf::BoneSocket* hand = body->getAttachNode(kPropBone))
            hand->addChild(model);
        else
            body->addChild(model);
        // Both weapons are attached at once; the one not in hand waits hidden until ChangeWeapon
        // shows it.
        model->setVisible(slot == user->btCurWeaponSlot);
        // The mesh marks the muzzle and is not meant to be seen; melee models are left as they
        // are.
        if (!UtilWeapon::IsMeleeWeapon(*row))
            if (pf::MeshPart* point = model->getMeshByName(kShotPointMesh))
                point->setVisible(false);

        pf::Float3 muzzle;
        if (number != 0)
        {
            const DatVec3 at =
                ReferenceManager::Item.GetWeaponShotPoint(number, static_cast<std::uint8_t>(slot));
            muzzle = pf::Float3{at.x, at.y, at.z};
        }
        // The normal and the ice flashes share one muzzle point. Main nodes are offset by the slot
        // and side frames by three per slot, so both sets are moved with the same loop.
        const int shotNodes[] = {kShotMain + slot, kShotIceMain + slot};
        const int frameNodes[] = {kShotFrames + slot * kFrames, kShotIceFrames + slot * kFrames};
        for (int set = 0; set < 2; ++set)
        {
            if (pf::Billboard* main = user->pShotBillboard[shotNodes[set]])
                main->setPosition3D(muzzle);
            for (int i = 0; i < kFrames; ++i)
                if (pf::Billboard* frame = user->pShotBillboard[frameNodes[set] + i])
                    frame->setPosition3D(muzzle);
        }

        if (slot == 1)
        {
            UtilCharSprite::CheckItemAndThenAlphaBlending(model, 1, number);
            UtilAnimation::Equip::StopSkillAnimation(user, 1);
            if (pf::BoneSocket* forearm = body->getAttachNode(kForearmBone))
            {
                // The old piece goes whatever the new weapon is, so changing away from weapon 24
                // leaves none behind and a rebuild does not stack two.
                if (pf::SceneNode* old = forearm->getChildByTag(kTagForearmPiece))
                    old->removeFromParent();
                if (number == kForearmPieceWeapon)
                    if (pf::ModelNode* piece = pf::ModelNode::create(kForearmPieceModel))
                    {
                        piece->setCameraMask(2, true);
                        piece->setVisible(true);
                        forearm->addChild(piece, 0, kTagForearmPiece);
                    }
            }
        }

        const pf::ModelEntry* entry = pf::ModelBook::Get().Find(item->m_szModelName);
        // The model's entry is checked for clips first, so a model without animation does not try
        // to load one; one with clips loops for as long as it lives.
        if (entry && !entry->clips.empty())
            if (pf::Clip3D* clip = pf::Clip3D::create(item->m_szModelName))
                model->runAction(pf::RepeatForever::create(pf::ClipPlayer::create(clip)));

        if (mine)
        {
            // The light hangs on the body and not on the weapon, so it outlives a weapon change:
            // it is created once per slot and afterwards just recoloured and moved.
            auto* light = dynamic_cast<pf::PointLight*>(body->getChildByTag(kTagModelMuzzleLight + slot));
            if (!light)
            {
                light = pf::PointLight::create(pf::Float3{}, pf::Rgb8(0, 0, 0), kLightRange[slot]);
                // Off by being hidden: the shot shows it for a moment, and only an enabled light lights.
                light->setVisible(false);
                body->addChild(light, 0, kTagModelMuzzleLight + slot);
            }
            light->setColor(MuzzleLightColour(ReferenceManager::Item.GetWeaponCartridgeType(row)));
            light->setPosition3D(muzzle);
        }
    }

    // Grenades.
    const unsigned char kind = user->btThrow;
    const auto& grenades = ReferenceManager::Item.Grenades();
    const StGrenadeData* grenade =
        grenades.FindFirst([kind](const StGrenadeData& g) { return g.m_nGrenadeNumber == kind; });
    // An unknown number falls back to the base grenade's row; the pointer is null only if that row
    // is missing too.
    if (!grenade)
        grenade =
            grenades.FindFirst([](const StGrenadeData& g) { return g.m_nGrenadeNumber == kBaseGrenade; });
    user->pGrenadeData = grenade;

    pf::ModelNode*& held = user->pGrenadeModel[1];
    // The held model is dropped when the new kind is neither 1 nor the one it was built for. With
    // kind 1 it stays, and pGrenadeModel[0] is built from that kind in any case.
    if (held && kind != kBaseGrenade && FromUserData(held) != kind)
    {
        // The spark is a child of the held model and also has a pointer in the user, so it is
        // taken down before the model is removed.
        if (FromUserData(held) == kFuseGrenade)
            if (pf::SceneNode*& spark = user->pEffectNode[kFuseEffect])
            {
                if (EffectManager* effects = Manager::Effect())
                    effects->RemoveEffect(effects->GetEffectID(spark));
                // spark refers to the user's own pointer, so both it and its parent are tested
                // again after the effect manager has had its turn; an already detached node is not
                // removed twice.
                if (spark && spark->getParent())
                    spark->removeFromParent();
                spark = nullptr;
            }
        held->removeFromParent();
        held = nullptr;
    }
    // Built once from the base grenade and kept, whatever kind the user carries later.
    if (!user->pGrenadeModel[0])
        if (pf::ModelNode* base =
                MakeGrenadeModel(ReferenceManager::Item.GetItemByNumType(kBaseGrenade, kGrenadeItemType)))
        {
            // The model's colour team is the one it was built with.
            if (user->btStartTeam == 1)
                base->setColor(pf::Rgb8::TORMO);
            user->pGrenadeModel[0] = base;
        }
    if (!held)
    {
        const StItemData* item = ReferenceManager::Item.GetItemByNumType(kind, kGrenadeItemType);
        if (!item)
            item = ReferenceManager::Item.GetItemByNumType(kBaseGrenade, kGrenadeItemType);
        held = MakeGrenadeModel(item);
        if (held)
        {
            // Marks the model with the requested kind even when the fallback item was used. An
            // unknown kind then matches on the next call and is not rebuilt every time.
            held->setUserData(AsUserData(kind));
            // Ordinary grenades are textured by starting team; skins keep the texture of their
            // model.
            if (!Grenade::IsSkin(kind))
                if (pf::MeshPart* mesh = held->getMeshByIndex(0))
                    mesh->setTexture(user->btStartTeam == 1 ? "brown01_diff.png" : "white01_diff.png");
            if (kind == kFuseGrenade)
                if (pf::MeshPart* point = held->getMeshByName(kShotPointMesh))
                {
                    point->setVisible(false);
                    // The effect is created from the hidden shot point but attached to the grenade
                    // model, and remembered so that the removal above can find it.
                    if (pf::Billboard* spark = UtilEffect::CreateDynamiteIgnitionEffect(point))
                    {
                        held->addChild(spark);
                        user->pEffectNode[kFuseEffect] = spark;
                    }
                }
        }
    }

    // The local player's view.
    if (mine)
    {
        // The camera zoom follows the weapon in slot 0 even while the sub weapon is in hand.
        if (const StWeaponData* main = user->pWeaponData[0])
        {
            const float zoom = ZoomOf(*main);
            Cloud::CameraData::SetCameraZoom(zoom);
            // The new zoom is stored before the reset. previousZoom starts at 0, so the first
            // weapon with another zoom already triggers a rebuild.
            if (zoom != previousZoom)
                UtilMap::Camera::ResetZoomCamera(Cloud::MapData::GetMapType());
            previousZoom = zoom;
            if (pf::SceneNode* button = getChildByTag(kTagZoomButton))
            {
                if (main->m_byZoom != 0)
                {
                    Cloud::GUIData::SetZoomSprite(Cloud::GUIData::GetAimZoomSprite(main->m_byZoom));
                    // Has a zoom, but the button appears only while this main weapon is in hand.
                    button->setVisible(user->btCurWeaponSlot == 0);
                }
                else
                    button->setVisible(false);
            }
        }
        if (auto* crosshair = dynamic_cast<InGameCrosshairUI*>(getChildByTag(kTagCrosshair)))
            crosshair->UpdateCrosshair(Cloud::InputData::GetIsZoom());
    }

    // Muzzle pictures of the weapon in hand.
    const unsigned char current = user->btCurWeaponSlot;
    if (current < 2 && user->pWeaponData[current])
    {
        const StWeaponData& row = *user->pWeaponData[current];
        pf::Billboard* main = user->pShotBillboard[kShotMain + current];
        pf::Billboard* const* frames = &user->pShotBillboard[kShotFrames + current * kFrames];
        // This weapon type takes its main picture and side frames from an atlas of its own.
        // UpdateBillShotSprite is bypassed, since it would leave the main picture alone and cut
        // the frames by cartridge.
        if (row.m_byWeaponType == kWeaponTypeOwnFlash)
        {
            CutPicture(main, kOwnFlashAtlas, kOwnFlashMain);
            if (pf::ImageNode* picture = Picture(main))
                picture->setPosition3D(pf::Float3{-10.0f, 0.0f, 0.0f});
            for (int i = 0; i < kFrames; ++i)
                CutPicture(frames[i], kOwnFlashAtlas, kOwnFlashFrames[i]);
        }
        else
        {
            UpdateBillShotSprite(*user, row);
            // Must follow UpdateBillShotSprite: for the sub weapon the side frames just cut by
            // cartridge are replaced with the plain ones, hidden and turned.
            if (current == 1)
                CutSideFrames(frames, kPlainFrames);
        }
        if (main)
        {
            // Hidden after the cut, so changing weapons shows no flash.
            main->setVisible(false);
            main->setCameraMask(2, true);
        }
    }
    // In this mode the ice pictures of both slots are prepared, not just those of the weapon in
    // hand, so a later switch finds them ready.
    if (Cloud::MapData::GetMode() == kFreezeMode)
        for (int slot = 0; slot < 2; ++slot)
        {
            if (pf::Billboard* ice = user->pShotBillboard[kShotIceMain + slot])
            {
                ice->setVisible(false);
                ice->setCameraMask(2, true);
            }
            CutSideFrames(&user->pShotBillboard[kShotIceFrames + slot * kFrames], kFreezeFrames);
        }

    // Runs last, when both rows are settled, and covers both slots; the row passed on is null for
    // a slot without a weapon.
    if (mine)
        if (UIWeapon* ui = Cloud::GUIData::GetWeaponUI())
            for (unsigned char slot = 0; slot < 2; ++slot)
            {
                ui->UpdateWeapon(slot, user->pWeaponData[slot], user->btShotCount[slot],
                                 user->btSpareAmmo[slot]);
            }
}
