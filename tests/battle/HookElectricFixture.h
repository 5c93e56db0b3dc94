// The area-skill battle with a camera at (0, 3, 10) looking down -z, users whose models carry head and body
// boxes on their bones, rows for the hook (9), the electric hero (17) and hero 1, and the buff and entity
// registries emptied around each test.
#pragma once

#include "AreaSkillFixture.h"

#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilCollision.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cstring>
#include <vector>

namespace battletest
{

class HookElectricFixture : public AreaSkillFixture
{
protected:
    static constexpr const char* kTargetModel = "hook_electric_body.c3b";
    static constexpr short kHookDamage = 20;
    static constexpr short kElectricDamage = 15;
    static constexpr float kElectricHold = 4.0f;

    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        using namespace UtilCollision;
        pf::ModelEntry body;
        body.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        for (const std::string* bone : {&kBoneHead, &kBoneSpine, &kBoneLeftForearm})
            body.bones.push_back({*bone, "", pf::Matrix4()});
        body.bones.push_back({"ch02_Bip001 L Hand", "", pf::Matrix4::Translation({-2.0f, 4.0f, 0.0f})});
        pf::ModelBook::Get().Register(kTargetModel, body);

        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[static_cast<std::size_t>(h - 1)];
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_nMaxHP = 100;
        }
        heroes[8].m_nSkillDamage = kHookDamage;
        heroes[16].m_nSkillDamage = kElectricDamage;
        heroes[16].m_fArg1 = kElectricHold;
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());

        camera->setPosition3D({0.0f, 3.0f, 10.0f});
        camera->lookAt({0.0f, 3.0f, 0.0f});
        Cloud::CameraData::SetCameraDistanceZ(0.0f);

        CBuffManager::m_pThis = &g_BuffManager;
        g_BuffManager.Release();
        g_BuffManager.SetGameScene(area);
    }

    void TearDown() override
    {
        g_BuffManager.Release();
        AreaSkillFixture::TearDown();
    }

    // A user whose body box spans y 0.5-3.5 and head box 3.5-4.5 above its feet, long past its spawn.
    UserInfor& Target(unsigned int seq, const pf::Float3& at, unsigned char team, unsigned char hero = 2)
    {
        using namespace UtilCollision;
        UserInfor& user = AddUser(seq);
        user.btTeam = team;
        user.btChar = hero;
        user.btUserType = 1;
        user.sHP = 100;
        user.iMaxHP = 100;
        user.fSpawnTime = kNow - 60.0f;
        user.pCharModel = pf::ModelNode::create(kTargetModel);
        m_layer->addChild(user.pCharModel);
        user.pCharModel->setPosition3D(at);
        user.vPosition = at;
        user.pCharModel->getAttachNode(kBoneHead)->addChild(pf::SceneNode::create(), 0, kTagHeadBox);
        user.pCharModel->getAttachNode(kBoneSpine)->addChild(pf::SceneNode::create(), 0, kTagSpineBox);
        user.obbHitBox[HIT_BOX_SPINE] = pf::OBox3(pf::Box3({-0.5f, 0.5f, -0.5f}, {0.5f, 3.5f, 0.5f}));
        user.obbHitBox[HIT_BOX_HEAD] = pf::OBox3(pf::Box3({-0.4f, 3.5f, -0.4f}, {0.4f, 4.5f, 0.4f}));
        return user;
    }

    // The user leaves the registry with its model.
    static void RemoveUser(unsigned int seq)
    {
        Manager::User()->RemoveUserByUserSeq(seq,
                                             [](UserInfor& user)
                                             {
                                                 if (user.pCharModel != nullptr)
                                                     user.pCharModel->removeFromParent();
                                                 user.pCharModel = nullptr;
                                             });
    }

    // A buff of that kind registered under the id and listed on the user.
    template <class T> T* GiveBuff(UserInfor& user, std::uint32_t id)
    {
        T* buff = T::Create();
        buff->SetBuffId(id);
        buff->SetGameScene(area);
        g_BuffManager.InsertBuff(id, buff);
        user.setBuffId.insert(id);
        return buff;
    }
};

} // namespace battletest
