// The battle-royale draw filter: only the characters and corpses nearest the watched user are drawn.
#include "Battle/GameScene.h"

#include "Battle/ItemManager.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Squared slack on the view's reach.
constexpr float kReachSlack = 10.0f;
// The items' reach test runs again once the camera has moved this far (squared, horizontally).
constexpr float kItemRefreshMove = 20.0f;
constexpr std::size_t kListRoom = 100;

struct DrawCandidate
{
    float fDistance = 0.0f; // squared, from the watched user
    UserInfor* pUser = nullptr;
    pf::ModelNode* pModel = nullptr;
};

// Kept for the whole run and only emptied, so a steady frame allocates nothing.
std::vector<DrawCandidate>& Candidates()
{
    static std::vector<DrawCandidate> list;
    return list;
}

struct ItemRefreshPoint
{
    bool bTaken = false;
    float x = 0.0f;
    float z = 0.0f;
};

ItemRefreshPoint& LastItemRefresh()
{
    static ItemRefreshPoint point;
    return point;
}

// The far plane seen past the corners of the view: its distance over the cosine of half the field of view.
float SquaredReach(const pf::ViewCamera& camera)
{
    const float reach = camera.getFarPlane() / std::cos(camera.getFov() * 0.5f * kDegreesToRadians);
    return reach * reach;
}

float SquaredDistance(const pf::Float3& a, const pf::Float3& b)
{
    const pf::Float3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

void GameScene::UpdateDrawFilter()
{
    const UserInfor* watched = Cloud::CameraData::GetCameraUserInformation();
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (!UtilModeCommon::IsBattleRoyal() || watched == nullptr || camera == nullptr)
        return;
    std::vector<DrawCandidate>& list = Candidates();
    if (list.capacity() < kListRoom)
        list.reserve(kListRoom);
    list.clear();
    const float limit = SquaredReach(*camera) + kReachSlack;
    const pf::Frustum6 frustum = camera->getFrustum();

    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& user)
            {
                pf::ModelNode* model = user.pCharModel;
                if (model == nullptr)
                    return;
                if (&user == watched)
                {
                    model->setDrawFiltered(false);
                    return;
                }
                if (!model->isVisible())
                    return;
                model->setDrawFiltered(true);
                // Out of the interest area nothing moves it: it stays hidden, however near.
                if (!user.bVisible)
                    return;
                const float d2 = SquaredDistance(watched->vPosition, user.vPosition);
                if (d2 <= limit && frustum.intersectsBox(model->getWorldBox()))
                    list.push_back({d2, &user, model});
            });

    if (CEntityObjectMgr::m_pThis != nullptr)
        for (const auto& entry : CEntityObjectMgr::m_pThis->GetEntityObjects())
        {
            CEntityObject* object = entry.second;
            pf::ModelNode* model = object != nullptr ? object->GetSprite3D() : nullptr;
            if (model == nullptr || object->GetType() != ENTITY_OBJECT_CHAR_DUMMY)
                continue;
            model->setDrawFiltered(true);
            const float d2 = SquaredDistance(watched->vPosition, model->getPosition3D());
            if (d2 <= limit && frustum.intersectsBox(model->getWorldBox()))
                list.push_back({d2, nullptr, model});
        }

    const pf::Float3 eye = camera->getNodeToWorldTransform().translation();
    ItemRefreshPoint& last = LastItemRefresh();
    if (!last.bTaken)
        last = {true, eye.x, eye.z};
    const float dx = eye.x - last.x;
    const float dz = eye.z - last.z;
    if (dx * dx + dz * dz >= kItemRefreshMove)
    {
        last.x = eye.x;
        last.z = eye.z;
        if (ItemManager* items = Cloud::GameData::GetItemManager())
            items->UpdateDrawFilterAll();
    }

    std::sort(list.begin(), list.end(),
              [](const DrawCandidate& a, const DrawCandidate& b) { return a.fDistance < b.fDistance; });
    const std::size_t kept =
        std::min(static_cast<std::size_t>(std::max(0, Cloud::GameData::GetCharDrawLimit())), list.size());
    for (std::size_t i = 0; i < kept; ++i)
        list[i].pModel->setDrawFiltered(false);
}
