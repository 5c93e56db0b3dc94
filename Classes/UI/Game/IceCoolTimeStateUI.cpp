/*
 * Keeps a list of gauge records indexed by the player's btOrder and moves the visible ones each
 * time the panel is drawn. SetActiveIceCoolTimeState ties a record to a player through uUserSeq
 * and shows or hides it. visit then calls UpdateIcon for each shown record, which finds the player
 * again by that number, places the gauge over the head or at the screen edge, and sets the fill
 * from the respawn time. Records are reused and the list only grows.
 */
#include "UI/Game/IceCoolTimeStateUI.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilGfx.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cmath>
#include <limits>

namespace
{
constexpr const char* kAtlas = "ui2_a8.pvr.ccz";
const pf::Rect2 kGauge(510, 310, 50, 50);
const pf::Rect2 kCover(510, 260, 50, 50);
const pf::Rect2 kArrow(545, 420, 25, 20);
const pf::Float3 kGaugeAt(0.0f, -25.0f, 0.0f);
constexpr float kOtherScale = 0.7f;
constexpr float kOwnScale = 1.0f;
// The gauge's point above the model, and the half-size of the square whose corners must be in view.
constexpr float kHeadHeight = 14.5f;
constexpr float kCornerReach = 4.0f;
constexpr float kCornerBox = 0.01f;
// Behind the camera when the projection's w is below this.
constexpr float kBehindW = 0.1f;
constexpr float kEdgeSlack = 0.1f;
constexpr float kCoolTimeRate = 0.125f; // 1 / 8 s
// The fill shows 9 points at the start and 41 at the end: 32 of the picture's 50 points between.
constexpr float kFillFloor = 9.0f;
constexpr float kFillSpan = 32.0f;
constexpr float kOnScreenZ = 0.0f;
constexpr float kEdgeZ = 10.0f;
constexpr float kPi = 3.14159265358979f;

pf::ImageNode* GaugePicture(const pf::Rect2& rect, int z, pf::SceneNode* root)
{
    pf::ImageNode* picture = pf::ImageNode::create(kAtlas, rect);
    if (picture == nullptr)
        return nullptr;
    // Anchored at the middle of the bottom edge, so a picture whose height changes grows upwards.
    // With the offset of -25, a picture 50 points high is centred on the root.
    picture->setAnchorPoint(pf::Float2(0.5f, 0.0f));
    picture->setPosition3D(kGaugeAt);
    root->addChild(picture, z);
    return picture;
}

void SetGlobalZ(IceCoolTimeStateUI::sIconInfor& record, float z)
{
    for (pf::SceneNode* node :
         {static_cast<pf::SceneNode*>(record.pBase), static_cast<pf::SceneNode*>(record.pFill),
          static_cast<pf::SceneNode*>(record.pCover), static_cast<pf::SceneNode*>(record.pArrow)})
        if (node != nullptr)
            node->setGlobalZOrder(z);
}

bool CornerInView(const pf::ViewCamera& camera, const pf::Float3& corner)
{
    // The frustum test takes a box, so the corner point is widened to a cube with sides of 0.02.
    const pf::Float3 reach(kCornerBox, kCornerBox, kCornerBox);
    return camera.isVisibleInFrustum(pf::Box3(corner - reach, corner + reach));
}
} // namespace

IceCoolTimeStateUI* IceCoolTimeStateUI::create()
{
    return dynamic_cast<IceCoolTimeStateUI*>(Construct([] { return new IceCoolTimeStateUI(); }, nullptr));
}

bool IceCoolTimeStateUI::createUIByProgramer()
{
    m_vecIcons.reserve(kFirstRecords);
    for (int i = 0; i < kFirstRecords; ++i)
        CreateIcon();
    return true;
}

void IceCoolTimeStateUI::CreateIcon()
{
    sIconInfor record;
    record.pRoot = pf::SceneNode::create();
    record.pRoot->setVisible(false);
    record.pRoot->setScale(kOtherScale);
    // The stacking is base, red fill, cover. A picture that could not be made stays null in the
    // record, and later uses check for that.
    record.pBase = GaugePicture(kGauge, 0, record.pRoot);
    record.pFill = GaugePicture(kGauge, 1, record.pRoot);
    if (record.pFill != nullptr)
        record.pFill->setColor(pf::Rgb8::RED);
    record.pCover = GaugePicture(kCover, 2, record.pRoot);
    record.pArrow = pf::ImageNode::create(kAtlas, kArrow);
    if (record.pArrow != nullptr)
    {
        // Centred, unlike the gauge pictures, so that the arrow turns about its own middle.
        record.pArrow->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        record.pArrow->setColor(pf::Rgb8::GREEN);
        record.pArrow->setVisible(false);
        record.pRoot->addChild(record.pArrow);
    }
    addChild(record.pRoot);
    m_vecIcons.push_back(record);
}

void IceCoolTimeStateUI::SetActiveIceCoolTimeState(UserInfor* user, bool on)
{
    if (user == nullptr || Cloud::MapData::GetGameScene() == nullptr)
        return;
    const std::size_t slot = user->btOrder;
    // Slots can exceed the records made at the start: slot 12 with ten records adds three, for 10,
    // 11 and 12.
    while (m_vecIcons.size() <= slot)
        CreateIcon();
    // Taken after the loop, because CreateIcon appends to the vector and may move its elements.
    sIconInfor& record = m_vecIcons[slot];
    record.uUserSeq = user->uUserSeq;
    if (on)
    {
        record.pRoot->setScale(user == UserInfoManager::MyClient ? kOwnScale : kOtherScale);
        record.pRoot->setVisible(true);
    }
    else
    {
        // Only hidden: the record keeps its user number, and visit passes over it until it is
        // switched on again.
        record.pRoot->setVisible(false);
    }
}

void IceCoolTimeStateUI::visit(pf::DrawPass& pass, const pf::Matrix4& parentToWorld)
{
    // The update comes before the base draws, so the gauges appear at the positions their players
    // have in this frame. A record with number 0 belongs to nobody.
    if (isVisible() && Cloud::MapData::GetGameScene() != nullptr)
        for (sIconInfor& record : m_vecIcons)
            if (record.uUserSeq != 0 && record.pRoot->isVisible())
                UpdateIcon(record);
    CommonUI::visit(pass, parentToWorld);
}

void IceCoolTimeStateUI::UpdateIcon(sIconInfor& record)
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr || UserInfoManager::MyClient == nullptr)
        return;
    // Looked up anew each time instead of keeping a pointer, so a player who has left the scene is
    // noticed here and the record becomes free.
    UserInfor* user = scene->FindUser(record.uUserSeq);
    if (user == nullptr)
    {
        record.uUserSeq = 0;
        record.pRoot->setVisible(false);
        return;
    }
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr)
        return;

    // The model's position is preferred because it is what the player sees; vPosition serves while
    // there is no model.
    const pf::Float3 model =
        user->pCharModel != nullptr ? user->pCharModel->getPosition3D() : user->vPosition;
    const pf::Float3 p = model + pf::Float3(0.0f, kHeadHeight, 0.0f);
    // The local player's own gauge skips the view test and is never sent to the edge.
    bool onScreen = user == UserInfoManager::MyClient;
    if (!onScreen)
    {
        onScreen = true;
        // All four corners of a square 8 units wide around the head point must be in view; the
        // first one outside settles it, so a gauge partly out of view already moves to the edge.
        for (const pf::Float2 corner :
             {pf::Float2(-kCornerReach, kCornerReach), pf::Float2(kCornerReach, kCornerReach),
              pf::Float2(-kCornerReach, -kCornerReach), pf::Float2(kCornerReach, -kCornerReach)})
            if (!CornerInView(*camera, p + pf::Float3(corner.x, corner.y, 0.0f)))
            {
                onScreen = false;
                break;
            }
    }

    if (onScreen)
    {
        record.pRoot->setPosition(Korvanta::Util::Gfx::Convert3DTo2D(p, camera));
        SetGlobalZ(record, kOnScreenZ);
        if (record.pArrow != nullptr)
            record.pArrow->setVisible(false);
    }
    else
    {
        const pf::Stage& stage = pf::Stage::Get();
        const pf::Float2 half(stage.getVisibleSize().width * 0.5f, stage.getVisibleSize().height * 0.5f);
        const pf::Float2 origin = stage.getVisibleOrigin();
        const pf::Float4 projected = Korvanta::Util::Gfx::CalcProjectionPos(p, camera);
        const bool behind = projected.w < kBehindW;
        // For a point behind the camera x is flipped and y is set to -1, so the direction leads
        // downwards whatever the projected height was.
        pf::Float2 screen = behind ? pf::Float2(-projected.x, -1.0f) : pf::Float2(projected.x, projected.y);
        // The x part is stretched by the aspect ratio to give a direction in screen points: with a
        // half size of 640 by 360, (0.5, 0.5) becomes (0.889, 0.5) before it is normalized.
        const pf::Float2 d = pf::Float2(half.x / half.y * screen.x, screen.y).normalized();
        const pf::Float2 bounds(half.x - kEdgeInset, half.y - kEdgeInset);
        const auto fits = [&bounds](const pf::Float2& hit, float t)
        {
            // A hit lies exactly on one of the bounds, so the slack of 0.1 keeps rounding from
            // rejecting it.
            return std::isfinite(t) && std::fabs(hit.x) - kEdgeSlack <= bounds.x &&
                   std::fabs(hit.y) - kEdgeSlack <= bounds.y;
        };
        constexpr float kTiny = std::numeric_limits<float>::min();
        bool found = false;
        bool horizontal = false;
        pf::Float2 hit;
        // Tries the left and right edges first. With bounds (590, 310) and direction (0.6, 0.8), t
        // is 983.3 and the hit is 786.7 high, which does not fit. The top and bottom edges then
        // give t = 387.5 and the hit (232.5, 310).
        if (std::fabs(d.x) > kTiny)
        {
            const float t = bounds.x / std::fabs(d.x);
            hit = d * t;
            found = fits(hit, t);
        }
        if (!found && std::fabs(d.y) > kTiny)
        {
            const float t = bounds.y / std::fabs(d.y);
            hit = d * t;
            found = fits(hit, t);
            horizontal = found;
        }
        pf::Float2 at;
        if (found)
        {
            // The hit is measured from the centre of the view: with the visible origin at zero and
            // the half size 640 by 360, the hit (232.5, 310) becomes (872.5, 670).
            at = origin + half + hit;
            // Behind the camera the point is always shown below.
            if (behind && horizontal)
                at.y = origin.y + half.y - bounds.y;
        }
        SetGlobalZ(record, kEdgeZ);
        record.pRoot->setPosition(at);
        if (record.pArrow != nullptr)
        {
            // Rounding can push a normalized component slightly beyond 1, where acos would return
            // NaN, hence the clamp.
            const float a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, d.x))) * 180.0f / kPi;
            record.pArrow->setPosition(d * kArrowDistance);
            // acos gives only 0 to 180 degrees, so the sign comes from d.y. Right yields -90, up
            // -180 and down 0, which means the unturned picture stands for down.
            record.pArrow->setRotation((d.y > 0.0f ? -a : a) - 90.0f);
            record.pArrow->setVisible(true);
        }
    }

    const float remaining = user->fRespawnTime - Cloud::GameData::GetGameTime();
    // A respawn time already passed keeps the gauge full. Otherwise 8 seconds or more left give 0,
    // 6 seconds give 0.25 and none gives 1.
    float f = 1.0f;
    if (remaining >= 0.0f)
        f = std::fmax(0.0f, std::fmin(1.0f, 1.0f - remaining * kCoolTimeRate));
    // The top of the region moves while its bottom stays at 360, the lower edge of the gauge
    // picture. At f = 0.25 it starts at 343 and is 17 high; together with the bottom anchor this
    // makes the fill rise in place.
    if (record.pFill != nullptr)
        record.pFill->setTextureRect(pf::Rect2(kGauge.origin.x,
                                               kGauge.origin.y + kFillFloor + kFillSpan * (1.0f - f),
                                               kGauge.size.width, kFillFloor + kFillSpan * f));
}
