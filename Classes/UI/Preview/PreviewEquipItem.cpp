/*
 * Builds a preview model from an item record. create loads the model file, and Initialize then
 * copies the record's key, number and type, because the later steps and Refresh read those copies
 * and not the record. Weapons and costumes take separate paths that pick the bone name and add
 * extras such as a fuse or a second model. Nothing here puts the model on a body: the bone names
 * and the second model are left for the caller to read through the getters.
 */
#include "UI/Preview/PreviewEquipItem.h"

#include "Effects/EffectMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Visual2D.h"

namespace
{

namespace ucs = UtilCharSprite;

constexpr std::uint16_t kPreviewCamera = 1;
constexpr std::uint32_t kShadowLightMask = 8;
constexpr std::uint32_t kUnshadowedLightMask = 2;
constexpr std::uint32_t kSubModelLightMask = 8;

constexpr std::uint8_t kThrowableType = 5;
constexpr std::int32_t kDynamiteNumber = 2;
constexpr std::uint8_t kPistolType = 1;
constexpr std::int32_t kTwinPistolNumber = 24;
constexpr const char* kTwinPistolModel = "pistol27_2.c3b";

constexpr std::uint8_t kHeadType = 2;
constexpr std::uint8_t kBodyType = 3;
constexpr std::uint8_t kBackType = 4;
constexpr std::uint8_t kHelmetType = 6;
constexpr std::uint8_t kHairType = 7;

} // namespace

PreviewEquipItem* PreviewEquipItem::create(const StItemData* item)
{
    if (!item)
        return nullptr;
    auto* model = new PreviewEquipItem();
    if (!model->initWithFile(item->m_szModelName))
    {
        // Not autoreleased yet, so the reference from new has to be dropped by hand.
        model->release();
        return nullptr;
    }
    const pf::Float3 size = model->getLocalBox().extent();
    model->setContentSize(pf::Extent2(size.x, size.y));
    model->autorelease();
    model->Initialize(item);
    return model;
}

PreviewEquipItem::~PreviewEquipItem() = default;

void PreviewEquipItem::Initialize(const StItemData* item)
{
    m_nItemKey = item->m_nKey;
    m_nItemNumber = item->m_nItemNumber;
    m_byItemType = item->m_byItemType;
    setRotation3D(pf::Float3{});
    setPosition3D(pf::Float3{});

    // The clip comes from the model's own file; when there is none the model stands still.
    if (pf::Clip3D* clip = pf::Clip3D::create(getFile(), ""))
        if (Animate3DExtends* action = Animate3DExtends::create(clip))
            runAction(pf::RepeatForever::create(action));

    if (ReferenceManager::Item.IsWeaponItem(item))
        InitWeapon();
    else if (ReferenceManager::Item.IsCostumeItem(item))
        InitCostume();

    if (UtilWeapon::IsShadow(m_nItemKey))
        setLightMask(kShadowLightMask);
    else
    {
        setLightMask(kUnshadowedLightMask);
        setBlendFunc(pf::BlendMode::ALPHA_PREMULTIPLIED);
    }
    // Runs after the masks and blend function above, so that whatever it sets is not overwritten
    // by them.
    ucs::CheckItemAndThenAlphaBlending(this, m_byItemType, m_nItemNumber);
}

void PreviewEquipItem::InitWeapon()
{
    m_strAttachBone = ucs::GetBoneName(ucs::Weapon);
    // A weapon without a shot point mesh gets no fuse, even the dynamite, since the effect is made
    // from that mesh.
    if (pf::MeshPart* shotPoint = getMeshByName(ucs::GetBoneName(ucs::ShotPoint)))
    {
        shotPoint->setVisible(false);
        if (m_byItemType == kThrowableType && m_nItemNumber == kDynamiteNumber)
            if (pf::Billboard* fuse = UtilEffect::CreateDynamiteIgnitionEffect(shotPoint))
            {
                fuse->setCameraMask(kPreviewCamera);
                EffectManager::PlayEffect(fuse, pf::Float3{});
                addChild(fuse);
            }
    }
    if (m_byItemType == kPistolType && m_nItemNumber == kTwinPistolNumber)
        CreateSubModel(kTwinPistolModel, ucs::GetBoneName(ucs::LeftForearm));
}

// Leaves the second model held by m_pSubModel alone, outside this node's children, with its bone
// name beside it. When the file does not load, both stay empty.
void PreviewEquipItem::CreateSubModel(const char* file, const char* boneName)
{
    pf::ModelNode* sub = pf::ModelNode::create(file);
    if (!sub)
        return;
    sub->setLightMask(kSubModelLightMask);
    m_pSubModel = sub;
    m_strSubModelBone = boneName;
}

void PreviewEquipItem::InitCostume()
{
    switch (m_byItemType)
    {
    case kHeadType:
        m_strAttachBone = ucs::GetBoneName(ucs::Head);
        ucs::Costume::InitHead(this, m_nItemNumber);
        break;
    case kBackType:
        m_strAttachBone = ucs::GetBackAttachNodeNameByItemNum(m_nItemNumber);
        ucs::Costume::InitBack(this, m_nItemNumber);
        break;
    // Helmets and hair share the head bone and have no setup call of their own before the option
    // step.
    case kHelmetType:
    case kHairType:
        m_strAttachBone = ucs::GetBoneName(ucs::Head);
        break;
    // No bone name is set here, so it stays empty.
    case kBodyType:
    default:
        break;
    }
    // The variant of an item with random looks, from the record of the hero selected in the windows.
    ucs::Costume::InitCostumeOption(this, m_byItemType, m_nItemNumber);
}

void PreviewEquipItem::Refresh(unsigned char team)
{
    ucs::Costume::UpdateColor(this, m_nItemKey, team);
}

void PreviewEquipItem::setVisible(bool visible)
{
    // The second model is not a child of this node, so hiding this one would leave it on screen.
    if (m_pSubModel)
        m_pSubModel->setVisible(visible);
    pf::ModelNode::setVisible(visible);
}

void PreviewEquipItem::cleanup()
{
    if (m_pSubModel)
    {
        // It hangs on another bone of the body: leaving it there would show half the item.
        m_pSubModel->removeFromParent();
        m_pSubModel = nullptr;
    }
    pf::ModelNode::cleanup();
}
