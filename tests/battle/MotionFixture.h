// A battle scene with character clips of known lengths, users with models and companions, and the
// readers that tell which clip runs under the motion tag.
#pragma once

#include "BattleHudFixture.h"

#include "Reference/ItemData.h"
#include "System/Animate3DExtends.h"
#include "UtilFunction/UtilAnimation.h"

#include "pf/Model3D.h"

#include <cstring>
#include <string>

namespace battletest
{

class MotionFixture : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        // Lengths the tests count on; every other clip file lasts 1 s.
        Length("ch02_01_reload01.c3b", 2.0f);
        Length("ch02_01_run_reload01.c3b", 2.0f);
        Length("ch02_01_swap1.c3b", 0.6f);
        Length("ch02_01_grenade.c3b", 1.0f);
        Length("ch02_01_shot01.c3b", 0.5f);
        UtilAnimation::RegisterCharacterAnimations();
        std::memset(&rifle, 0, sizeof rifle);
        rifle.m_byAnimationType = 1;
        rifle.m_byWeaponType = 0;
        rifle.m_nMagazine = 30;
        rifle.m_fShootDelay = 0.1f;
        rifle.m_fReloadSpeedRate = 1.0f;
    }

    static void Length(const char* file, float seconds)
    {
        pf::ClipRecord clip;
        clip.duration = seconds;
        pf::ModelEntry entry;
        entry.clips.push_back(clip);
        pf::ModelBook::Get().Register(file, entry);
    }

    // A user with a model and a companion on the map layer, the rifle in slot 0.
    UserInfor& Armed(unsigned int seq)
    {
        UserInfor& user = AddUser(seq);
        user.bIsPlayer = true;
        user.btChar = 1;
        user.pCharModel = pf::ModelNode::create();
        m_layer->addChild(user.pCharModel);
        user.pCharModel->addChild(pf::ModelNode::create(), 0, GameScene::kTagModelCompanion);
        user.btWeapon1 = 1;
        user.pWeaponData[0] = &rifle;
        user.btCurWeaponSlot = 0;
        return user;
    }

    UserInfor& Me(unsigned int seq = 1)
    {
        UserInfor& me = Armed(seq);
        UserInfoManager::MyClient = &me;
        return me;
    }

    // The action under the motion tag, and what it plays.
    static pf::Action* Running(const pf::SceneNode* node)
    {
        return node ? node->getActionByTag(GameScene::kTagMotionClip) : nullptr;
    }
    static bool Loops(const pf::SceneNode* node) { return dynamic_cast<pf::RepeatForever*>(Running(node)); }
    static Animate3DExtends* ClipAction(const pf::SceneNode* node)
    {
        pf::Action* action = Running(node);
        if (auto* loop = dynamic_cast<pf::RepeatForever*>(action))
            action = loop->getInner();
        if (auto* seq = dynamic_cast<pf::Sequence*>(action))
            action = seq->getPart(0);
        return dynamic_cast<Animate3DExtends*>(action);
    }
    // The clip file under the motion tag, "" when none runs.
    static std::string ClipFile(const pf::SceneNode* node)
    {
        Animate3DExtends* clip = ClipAction(node);
        return clip ? clip->getClip()->getFile() : "";
    }
    static pf::SceneNode* Companion(const UserInfor& user)
    {
        return user.pCharModel->getChildByTag(GameScene::kTagModelCompanion);
    }

    StWeaponData rifle{};
};

} // namespace battletest
