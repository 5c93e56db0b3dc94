/*
 * Builds and runs character figures that no player drives: it dresses a body model, hangs a name
 * plate or a ground marker on the figure, plays an idle or death clip and drops the figure onto
 * the map. Creation leaves the figure in the falling state. The caller then hands over the look
 * and the town data, and a set-up call turns these into nodes, with helmet and costumes made
 * before the steps that read their slots. The look record is shared by dressing, colouring,
 * animation and the marker, so replacing or clearing it also forgets the nodes held there.
 */
#include "Town/CCharDummy.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/Animate3DExtends.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <new>

namespace
{
constexpr std::uint16_t kWorldCameraMask = 2;
constexpr std::uint32_t kMapLightMask = 1;
constexpr int kTagMotionClip = 2000;
const pf::Rgb8 kNameColor(47, 22, 22);

// Boxes that only share a face count as overlapping.
bool OverlapXZ(const pf::Box3& a, const pf::Box3& b)
{
    // Height plays no part here; OnUpdate compares the tops of the boxes itself.
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// Turns limits given relative to the model's position into a world box: at height 10 the body
// limits -0.005 and 7.5 become 9.995 and 17.5.
pf::Box3 Around(const pf::Float3& at, const pf::Float3& min, const pf::Float3& max)
{
    return pf::Box3(at + min, at + max);
}
} // namespace

// Initialize runs Clear, which zeroes the falling flag, so the flag has to be raised after it. A
// missing body model is not a failure: the dummy is still returned, just without a model.
CCharDummy* CCharDummy::Create()
{
    auto* dummy = new (std::nothrow) CCharDummy();
    if (dummy == nullptr)
        return nullptr;
    if (!dummy->Initialize())
    {
        delete dummy;
        return nullptr;
    }
    if (pf::ModelNode* model = pf::ModelNode::create(UtilCharSprite::kBodyModel))
    {
        model->setScale(0.4f);
        model->setPosition3D(pf::Float3());
        model->setRotation3D(pf::Float3());
        model->setLightMask(kMapLightMask);
        dummy->m_refModel = model;
        dummy->SetSprite3D(model);
    }
    dummy->m_bFalling = 1;
    dummy->m_eType = kType;
    return dummy;
}

CCharDummy* CCharDummy::Create(pf::LayerNode* layer)
{
    CCharDummy* dummy = Create();
    if (dummy != nullptr)
        dummy->SetParentLayer(layer);
    return dummy;
}

bool CCharDummy::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

// Drops the node pointers without touching the nodes, so a marker still in a layer must be taken
// out first, as Release does. The user sequence, the collision limits and the model reference keep
// their values.
void CCharDummy::Clear()
{
    m_stDummyInfo = CharDummyInfo();
    m_fFallTime = 0.0f;
    m_bFalling = 0;
    m_strNickName.clear();
    m_vPosition = pf::Float3();
    m_vRotation = pf::Float3();
    m_uClanMark = 0;
    m_uFMasterSeq = 0;
    m_byCountry = 0;
    m_byColor = 0;
    m_pNameBoard = nullptr;
    m_pNameLabel = nullptr;
    m_pNameFrame = nullptr;
}

void CCharDummy::Release()
{
    // The marker hangs in the parent layer and not under the model, so it would stay on the map
    // without the dummy. This must precede Clear, which wipes pMarker.
    if (pf::SceneNode* marker = m_stDummyInfo.pMarker; marker != nullptr && marker->getParent() != nullptr)
        marker->removeFromParent();
    Clear();
    CEntityObject::Release();
    // Dropped last, so this reference still holds the model while the base class releases its
    // part.
    m_refModel.reset();
}

// Stores the values without changing the model; SetUpTownDummy applies them later, so this call
// comes first. The nickname is moved out, and the caller should not read it from info afterwards.
void CCharDummy::SetTownDummyInfo(TownDummyInfo&& info)
{
    m_strNickName = std::move(info.strNickName);
    m_vPosition = info.vPosition;
    m_vRotation = info.vRotation;
    m_uClanMark = info.uClanMark;
    m_uFMasterSeq = info.uFMasterSeq;
    m_byCountry = info.byCountry;
    m_byColor = info.byColor;
    m_pNameBoard = info.pNameBoard;
    m_pNameLabel = info.pNameLabel;
    m_pNameFrame = info.pNameFrame;
}

// Needs byHero to be filled in. Without a mesh or a head bone pHelmet keeps its earlier value,
// which is null after Clear.
void CCharDummy::InitHelmet()
{
    if (m_pSpr3d == nullptr)
        return;
    pf::ModelNode* helmet = UtilCharSprite::CreateHelmetMesh(m_stDummyInfo.byHero, false);
    pf::BoneSocket* head = UtilCharSprite::GetBone(m_pSpr3d, kHeadBone);
    if (helmet == nullptr || head == nullptr)
        return;
    head->addChild(helmet);
    m_stDummyInfo.pHelmet = helmet;
}

// The returned nodes go into the look record. The death methods animate pBody apart from the main
// model, so the costumes have to be made before them.
void CCharDummy::InitCostumes()
{
    namespace Costume = UtilCharSprite::Costume;
    if (m_pSpr3d == nullptr)
        return;
    CharDummyInfo& look = m_stDummyInfo;
    look.pHead = Costume::UpdateHead(m_pSpr3d, look.byHead, 0, UtilCharSprite::kTagHeadCostume);
    look.pBody = Costume::UpdateBody(m_pSpr3d, look.byBody, UtilCharSprite::kTagBodyCostume);
    look.pBack = Costume::UpdateBack(m_pSpr3d, look.byBack, UtilCharSprite::kTagBackCostume);
    look.pHelmetCostume =
        Costume::UpdateHelmet(m_pSpr3d, look.byHelmet, 0, UtilCharSprite::kTagHelmetCostume);
    look.pHair = Costume::UpdateHair(m_pSpr3d, look.byHair, UtilCharSprite::kTagHairCostume);
}

void CCharDummy::InitTownUI()
{
    if (m_pSpr3d == nullptr)
        return;
    pf::Billboard* board = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    // Counted in the model's own space: with the 0.4 scale from Create, 22 comes to 8.8 in the
    // parent's units, just over the 7.5 height of the body box.
    board->setPosition3D(pf::Float3(0.0f, 22.0f, 0.0f));
    board->setColor(kNameColor);
    board->setScale(0.2f);
    m_pSpr3d->addChild(board, 0, kTagNameBoard);
    m_pNameBoard = board;

    pf::Label* label =
        UtilGUI::CreateHighQualitySystemFont(m_strNickName, 15.0f, false, pf::Extent2::ZERO,
                                             pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    // The frame is placed relative to the label, so without a label there is no frame either and
    // the board stays empty.
    if (label != nullptr)
    {
        label->setTextColor(pf::Rgba8(47, 22, 22, 255));
        label->enableOutline(pf::Rgba8(236, 228, 207, 255), 5);
        label->setPosition(pf::Float2(0.0f, 0.0f));
        board->addChild(label, 0, kTagNameLabel);
        m_pNameLabel = label;
        if (pf::NineSliceImage* frame =
                pf::NineSliceImage::create("ui4_a8.pvr.ccz", pf::Rect2(820, 250, 120, 50)))
        {
            frame->setScale(0.3f);
            frame->setPosition(UtilGUI::CalcRelativeMovePos(frame, label, pf::Float2(0.5f, 0.0f),
                                                            pf::Float2(), pf::Float2(0.5f, 1.0f), false));
            board->addChild(frame);
            m_pNameFrame = frame;
        }
    }
    board->setCameraMask(kWorldCameraMask);
}

// Expects SetDummyInfo and SetTownDummyInfo to have run. The colouring reads pHelmet, so it
// follows InitHelmet.
void CCharDummy::SetUpTownDummy()
{
    InitHelmet();
    InitCostumes();
    InitTownUI();
    UtilCharSprite::UpdateCharColor(m_pSpr3d, m_stDummyInfo.pHelmet, m_byColor, m_stDummyInfo.byHero);
    if (m_pSpr3d != nullptr)
        m_pSpr3d->setPosition3D(m_vPosition);
    if (m_stDummyInfo.pHelmet != nullptr)
        m_stDummyInfo.pHelmet->setRotation3D(m_vRotation);
    PlayIdleAnimation();
}

void CCharDummy::PlayIdleAnimation() const
{
    UtilCharSprite::UpdateAnimation(m_pSpr3d, Cloud::CharData::GetCharacterAnimation(0, 0),
                                    UtilCharSprite::RepeatForever, kTagMotionClip);
}

void CCharDummy::SetUpDeadChar()
{
    InitHelmet();
    InitCostumes();
    KeepDeadAnimationState();
}

void CCharDummy::KeepDeadAnimationState()
{
    if (m_pSpr3d == nullptr)
        return;
    m_pSpr3d->stopAllActions();
    Animate3DExtends* pose =
        Animate3DExtends::create(Cloud::CharData::GetCharacterAnimation(14, 0), 25.0f, 26.0f);
    if (pose == nullptr)
        return;
    // The clip's last pose at once.
    pose->setDuration(0.03f);
    m_pSpr3d->runAction(pose);
    // Hidden while the 0.03 second pose clip runs, so the figure is not seen upright before it
    // lies down. The delay equals the clip's duration; change both together.
    m_pSpr3d->setVisible(false);
    m_pSpr3d->runAction(pf::Sequence::create({pf::Delay::create(0.03f), pf::Show::create()}));
    if (pf::ModelNode* body = m_stDummyInfo.pBody)
    {
        body->stopAllActions();
        // The body piece gets its own copy of the clip, so it takes the same pose as the main
        // model.
        body->runAction(pose->clone());
    }
}

void CCharDummy::PlayDeadAction()
{
    if (m_pSpr3d == nullptr)
        return;
    // Made before anything is stopped, so a failure here leaves the running animation alone.
    Animate3DExtends* death = UtilAnimation::CreateCharacterAnimate(14, 0);
    if (death == nullptr)
        return;
    m_pSpr3d->stopAllActions();
    // KeepDeadAnimationState may have hidden the model until its Show action, which stopAllActions
    // has just cancelled; without this line the model could stay hidden.
    m_pSpr3d->setVisible(true);
    m_pSpr3d->runAction(death);
    if (pf::ModelNode* body = m_stDummyInfo.pBody)
    {
        body->stopAllActions();
        body->runAction(death->clone());
    }
}

void CCharDummy::Setup()
{
    if (m_pSpr3d == nullptr)
        return;
    pf::SceneNode* marker = pf::SceneNode::create();
    if (pf::ImageNode* ring = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(240, 400, 90, 90)))
    {
        ring->setRotation3D(pf::Float3(-90.0f, 0.0f, 0.0f));
        ring->setScale(0.2f);
        ring->setColor(pf::Rgb8(166, 238, 7));
        marker->addChild(ring);
    }
    // Six units against the facing direction, whatever that vector's length: a model at (10, 0,
    // 10) facing (0, 0, 1) gets its marker at (10, 0.1, 4). The position is read once, so the
    // marker does not follow later moves.
    marker->setPosition3D(m_pSpr3d->getPosition3D() + pf::Float3(0.0f, 0.1f, 0.0f) -
                          GetModelFacing().normalized() * 6.0f);
    marker->setScale(0.4f);
    const pf::Rect2 frames[2] = {pf::Rect2(400, 650, 100, 105), pf::Rect2(500, 650, 100, 105)};
    if (pf::Billboard* icon = pf::Billboard::create("effect1_a4.pvr.ccz", frames[0]))
    {
        icon->setPosition3D(pf::Float3(0.0f, 15.0f, 0.0f));
        icon->setScale(0.075f);
        auto* animation = pf::FrameAnimation::create(0.5f);
        for (const pf::Rect2& rect : frames)
            animation->addFrame("effect1_a4.pvr.ccz", rect);
        icon->runAction(pf::RepeatForever::create(pf::FramePlayer::create(animation)));
        marker->addChild(icon);
    }
    marker->setCameraMask(kWorldCameraMask);
    if (m_pParentLayer != nullptr)
        m_pParentLayer->addChild(marker);
    m_stDummyInfo.pMarker = marker;
}

void CCharDummy::OnUpdate(float dt)
{
    if (m_bFalling == 0 || m_pSpr3d == nullptr)
        return;
    const float t = m_fFallTime;
    m_fFallTime = t + dt;
    // A distance for this step that grows with the fall time: with dt at 0.1 the first steps drop
    // 0.1, 0.4 and 0.7 units.
    const float drop = 3.0f * t + dt;
    const pf::Float3 p = m_pSpr3d->getPosition3D();
    const pf::Float3 q = p - pf::Float3(0.0f, drop, 0.0f);
    // Covers the body at both ends of the step, so a thin floor between them is not jumped over in
    // a long frame.
    pf::Box3 swept = Around(p, m_vBodyMin, m_vBodyMax);
    swept.merge(Around(q, m_vBodyMin, m_vBodyMax));
    const pf::Box3 foot = Around(p, m_vFootMin, m_vFootMax);

    bool grounded = false;
    float landing = 0.0f;
    // With no grid nothing can stop the fall, and it ends at kLowestHeight.
    GridMap* grid = Cloud::GameData::GetIsOptimizeTest()
                        ? Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType())
                        : nullptr;
    GridMap::sRangeResult range;
    if (grid != nullptr && grid->calcCellIdxRangeByAABB(swept, range))
    {
        // An object may be listed in several cells; the flags make sure it is tested once per
        // step.
        grid->clearCheckedFlags();
        for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
            for (int column = range.iFirstCol; column <= range.iLastCol; ++column)
            {
                GridMap::Cell* cell = grid->getCell(row, column);
                if (cell == nullptr)
                    continue;
                for (MapObject* object : cell->m_listObjects)
                {
                    if (object == nullptr || !object->m_bEnable || object->m_pSpr3d == nullptr ||
                        grid->getCheckedFlag(object))
                        continue;
                    grid->setCheckedFlag(object, true);
                    const pf::Box3& box = object->m_pSpr3d->getWorldBox();
                    // Floors count up to 0.1 above the feet: with feet at 5, a top at 5.05 can be
                    // landed on, while one at 5.2 is passed by as a wall or ceiling.
                    if (!box.intersects(swept) || foot.min.y < box.max.y - 0.1f || !OverlapXZ(foot, box))
                        continue;
                    // Of several floors in reach the highest wins, so the body does not sink into
                    // the upper one.
                    landing = grounded ? std::max(landing, box.max.y) : box.max.y;
                    grounded = true;
                }
            }
    }

    float height = q.y;
    if (grounded)
    {
        m_bFalling = 0;
        height = landing;
    }
    // Clearing the flag stops further updates, so the destroy request goes out once and not on
    // each later frame.
    if (height < kLowestHeight)
    {
        m_bFalling = 0;
        height = kLowestHeight;
        SendDestroyEntityObject();
    }
    m_pSpr3d->setPosition3D(pf::Float3(p.x, height, p.z));
}
