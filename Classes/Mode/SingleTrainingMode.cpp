#include "Mode/SingleTrainingMode.h"

#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"

#include "UtilFunction/UtilCharSprite.h"

#include "pf/Model3D.h"

namespace Mode
{
namespace
{
// The range hands out its own buff ids; they only grow.
std::uint32_t s_uNextBuffId = 1;
} // namespace

bool SingleTraining::IsIn(const GameScene* scene)
{
    return scene != nullptr && Cloud::MapData::GetMode() == kMode;
}

// The range's waves and clock are not built yet.
void SingleTraining::Update(float, GameScene&) {}

void SingleTraining::ResetUI(GameScene*, GameScene*) {}

void SingleTraining::OpenSettingUI(GameScene&) {}

void SingleTraining::CharacterChange(GameScene&, unsigned char hero)
{
    m_btChangedHero = hero;
}

CEntityObject* SingleTraining::CreateEntityProcess(GameScene* scene, EEntityObjectType kind,
                                                   EntityObjectInfo* info, const pf::Float3& position,
                                                   const pf::Float3& direction)
{
    CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis;
    UserInfor* me = UserInfoManager::MyClient;
    if (registry == nullptr || me == nullptr)
        return nullptr;
    CEntityObject* object =
        registry->CreateEntityObject(registry->CalculateNewEntityId(), kind, Cloud::MapData::GetLayer());
    if (object == nullptr)
        return nullptr;
    object->SetOwnerUserSeq(me->uUserSeq);
    object->SetSendUser(me);
    object->SetGameScene(scene);
    if (info != nullptr)
        object->SetObjectInfo(*info);
    if (pf::ModelNode* model = object->GetSprite3D())
    {
        model->setPosition3D(position);
        if (direction.length() > 0.0f)
            UtilCharSprite::ApplyRotation(model, direction.normalized());
    }
    object->Setup();
    return object;
}

std::vector<CEntityObject*>
SingleTraining::DestroyEntityProcess(const std::map<std::uint32_t, CEntityObject*>& objects)
{
    std::vector<CEntityObject*> over;
    for (const auto& entry : objects)
    {
        CEntityObject* object = entry.second;
        switch (object->GetType())
        {
        // Corpses, ice blocks, targets and statues are not skill objects.
        case ENTITY_OBJECT_CHAR_DUMMY:
        case ENTITY_OBJECT_ICEBANG_SARN:
        case ENTITY_OBJECT_RANGE_TARGET:
        case ENTITY_OBJECT_COLOSSEUM_STATUE:
            break;
        default:
            if (!object->IsLive())
                over.push_back(object);
            break;
        }
    }
    return over;
}

bool SingleTraining::CastingBuffer(unsigned int type, UserInfor& owner, UserInfor& user, GameScene& scene)
{
    CBuffManager* registry = CBuffManager::m_pThis;
    if (registry == nullptr)
        return false;
    while (registry->FindBuff(s_uNextBuffId) != nullptr)
        ++s_uNextBuffId;
    const std::uint32_t id = s_uNextBuffId++;
    CBuff* buff = registry->CreateBuff(id, type);
    if (buff == nullptr)
        return false;
    buff->SetOwnerUserSeq(owner.uUserSeq);
    buff->SetGameScene(&scene);
    buff->AddUser(user.uUserSeq);
    user.setBuffId.insert(id);
    return true;
}

std::vector<CBuff*> SingleTraining::DestroyBufferProcess(const std::map<std::uint32_t, CBuff*>& buffs)
{
    std::vector<CBuff*> over;
    for (const auto& entry : buffs)
        if (entry.second != nullptr && entry.second->IsExpired())
            over.push_back(entry.second);
    if (over.empty())
        return over;
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&over](UserInfor& user)
            {
                for (const CBuff* buff : over)
                    user.setBuffId.erase(buff->GetBuffId());
            });
    return over;
}

} // namespace Mode
