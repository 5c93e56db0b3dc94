// A battle scene with a camera, a local player with a model, the skill button (overlay and charge-dot
// holder), the crosshair, the captain mark and the weapon panel, a hero table with known skill values, and
// the skill's neighbours recorded instead of run.
#pragma once

#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/Skill.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UI/Game/UIWeapon.h"

#include "support/BattleStatics.h"

#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace battletest
{

// Builds a battle scene around one local player so that a hero's skill can be driven by touches
// and clock ticks. SkillScene runs the real GameScene code but replaces its neighbours with
// recorders and settable answers. SkillFixture fills the hero table, creates the scene, and hands
// the player, camera and interface pieces to the shared statics the battle code reads. A test
// picks a hero with Ready, acts through Touch, Release or Tick, then reads the scene's lists, the
// offline packets or the audio log. TearDown takes the shared pointers back before the next test.
class SkillScene : public GameScene
{
public:
    // Motions only switch their bits here; what they play is the motions' own.
    void OnMotion(UserInfor* user, int motion, bool, float castTime) override
    {
        motionsOn.push_back(motion);
        castTimes.push_back(castTime);
        // A motion's value is itself the bit mask. Switching on 2 over a state of 4 gives 6, and
        // OffMotion(2) brings it back to 4 without touching the other bits.
        user->uState |= static_cast<unsigned int>(motion);
    }
    void OffMotion(UserInfor* user, int motion) override
    {
        motionsOff.push_back(motion);
        user->uState &= ~static_cast<unsigned int>(motion);
    }
    // Counted before the real start runs, so a start that GameScene refuses is counted as well.
    bool OnSkill() override
    {
        ++skillStarts;
        return GameScene::OnSkill();
    }
    // Answers from mapHit instead of a real map. The ray is recorded before the answer is chosen,
    // so misses are in the list too, and a miss leaves both outputs as the caller had them.
    bool SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3* normal, bool) override
    {
        mapRays.push_back(ray);
        if (!mapHit)
            return false;
        *distance = 10.0f;
        // The normal is optional: a caller that needs the distance alone may pass null.
        if (normal != nullptr)
            *normal = mapNormal;
        return true;
    }
    // These overrides share one list, so a test can check the order in which different routines
    // ran and not just that they ran.
    void UpdateMedicSkill(UserInfor*) override { routines.push_back("medic"); }
    void UpdateHookSkill(UserInfor*) override { routines.push_back("hook"); }
    void UpdateElectricSkill(UserInfor*) override { routines.push_back("electric"); }
    void CallShootStart() override { routines.push_back("shoot start"); }
    void CallShootEnd() override { routines.push_back("shoot end"); }
    void CallWeaponChargeEnd(bool) override { routines.push_back("charge end"); }
    bool CanHeal(UserInfor*, UserInfor*) override { return canHeal; }
    // Because this stands in for the picture, a test that wants the real effect has to call
    // GameScene::PlayBebeSkillEffect by its qualified name.
    void PlayBebeSkillEffect() override { routines.push_back("bebe effect"); }
    void CloseGameUserInfo() override {}
    // Reports success, so the caller carries on as if the item had been used.
    bool ItemUseInGame(unsigned short seq) override
    {
        itemUses.push_back(seq);
        return true;
    }
    using GameScene::PlayCastingBar;
    // Declaring this name here would hide the base class's other overloads; the using declaration
    // above keeps them callable.
    float PlayCastingBar(UserInfor*, float seconds, const std::string& icon, const pf::Rect2& rect,
                         unsigned char type) override
    {
        castingBars.push_back({seconds, icon, rect, type});
        return 0.0f;
    }

    struct CastingBar
    {
        float seconds;
        // Held by value, so the record stays valid after the caller's string is gone.
        std::string icon;
        pf::Rect2 rect;
        unsigned char type;
    };
    std::vector<int> motionsOn;
    std::vector<float> castTimes;
    std::vector<int> motionsOff;
    int skillStarts = 0;
    std::vector<pf::Ray3> mapRays;
    bool mapHit = false;
    pf::Float3 mapNormal;
    bool canHeal = true;
    std::vector<std::string> routines;
    std::vector<unsigned short> itemUses;
    std::vector<CastingBar> castingBars;
};

// SetUp goes from the managers and statics to the scene, then to what hangs on the scene, because
// each stage uses the one before. A derived fixture should call this SetUp before touching scene
// or me.
class SkillFixture : public ::testing::Test
{
protected:
    static constexpr unsigned int kMySeq = 7;
    static constexpr float kCoolTime = 4.0f;
    static constexpr float kMushCoolTime = 6.0f;
    static constexpr short kStimPrice = 20;
    static constexpr float kTankHold = 3.0f;
    static constexpr float kHookRange = 40.0f;
    static constexpr float kSwinyThrow = 10.0f;
    static constexpr float kButtonWidth = 120.0f;
    static constexpr float kButtonScale = 0.75f;

    void SetUp() override
    {
        Manager::Initialize();
        testsupport::BattleStatics::Reset();
        Skill::ResetSkillData();
        FillHeroTable();
        m_root = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_root);
        m_rig.Advance();
        scene = new SkillScene();
        m_root->addChild(scene, 0, 0);
        // The root takes its hold in addChild before the creating reference is given up. In the
        // other order the scene could be destroyed before it has a parent.
        scene->release();
        m_layer = pf::LayerNode::create();
        scene->addChild(m_layer, 10);
        Cloud::MapData::SetLayer(m_layer);
        Cloud::MapData::SetGameScene(scene);
        camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.5f, 1000.0f);
        Cloud::CameraData::SetCamera(camera.get());
        g_BuffManager.SetGameScene(scene);

        me = Manager::User()->AllocUser(kMySeq);
        me->uUserSeq = kMySeq;
        me->btChar = 1;
        me->sHP = 100;
        me->iMaxHP = 150;
        // The battle code finds the local player through this static, so it has to name the same
        // user as me.
        UserInfoManager::MyClient = me;
        model = Sprite3DMergeExtend::create();
        m_layer->addChild(model);
        me->pCharModel = model;

        button = pf::SceneNode::create();
        button->setContentSize(pf::Extent2(kButtonWidth, kButtonWidth));
        // At 0.75 the 120 wide button covers 90 on the screen, which keeps its content size and
        // its shown size apart.
        button->setScale(kButtonScale);
        overlay = pf::ImageNode::create("button_skill_a8.pvr.ccz");
        overlay->setVisible(false);
        // The tags are how the scene's code can find the overlay and the holder under the button,
        // so they matter more than the member pointers kept here.
        button->addChild(overlay, 1, GameScene::kTagSkillOverlay);
        holder = pf::SceneNode::create();
        holder->setContentSize(pf::Extent2(100.0f, 100.0f));
        holder->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        button->addChild(holder, 2, GameScene::kTagSkillCountHolder);
        scene->addChild(button, 300, GameScene::kTagSkillButton);
        crosshair = InGameCrosshairUI::openUI(scene);
        captain = pf::ImageNode::create("ui_a8.pvr.ccz");
        captain->setVisible(false);
        scene->addChild(captain);
        Cloud::GUIData::SetCaptainXMarkIcon(captain);
        weapon = std::make_unique<UIWeapon>(scene, scene);
        Cloud::GUIData::SetWeaponUI(weapon.get());
        SystemOfflinePacket::SetReceiveFunction(
            [this](int, char* data, int length)
            {
                // Copies the bytes, so each packet can be examined after the sender's buffer has
                // been reused.
                offline.emplace_back(data, data + length);
                return true;
            });
    }

    void TearDown() override
    {
        // The receiver captures this fixture, so it is removed before the fixture is destroyed.
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        SystemOfflinePacket::g_offlineBuffer.clear();
        // The panel itself is a member and outlives this call; clearing the static first means
        // nobody reaches it through there while it is being destroyed.
        Cloud::GUIData::SetWeaponUI(nullptr);
        Cloud::GUIData::SetCaptainXMarkIcon(nullptr);
        Cloud::CameraData::SetCamera(nullptr);
        testsupport::BattleStatics::Reset();
        Skill::ResetSkillData();
        ReferenceManager::Character.Release();
        // Last, mirroring Manager::Initialize at the start of SetUp, because the resets above
        // still work on shared battle state.
        Manager::Finalize();
    }

    // Every hero cools for 4 s (hero 26 for 6 s); hero 22's stim costs 20 health; hero 23 holds its tank
    // for 3 s; hero 9 hooks within 40; hero 19 throws at 10.
    static void FillHeroTable()
    {
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[h - 1];
            // Clears the whole row, so a field that isn't set below reads as zero for each hero.
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_nMaxHP = 150;
            r.m_fSkillCoolTime = h == 26 ? kMushCoolTime : kCoolTime;
        }
        // Rows are stored from zero and heroes numbered from one, so hero 22 sits at index 21.
        heroes[22 - 1].m_nSkillDamage = kStimPrice;
        heroes[23 - 1].m_fArg1 = kTankHold;
        heroes[9 - 1].m_fArg1 = kHookRange;
        heroes[19 - 1].m_fThrow = kSwinyThrow;
        // The table takes raw bytes, so it needs both the total size and the row count; the rows
        // must keep the exact layout of StCharacterData.
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
    }

    // The local player as the hero with the skill ready.
    void Ready(unsigned char hero)
    {
        // Changes the hero and the ready flag and nothing else: health and motion bits stay as
        // earlier steps left them.
        me->btChar = hero;
        Cloud::CharData::SetEnableSkill(true);
    }

    // One half-second tick of the cool time and the armed time, at that game time.
    void Tick(float time)
    {
        // An absolute time, not a step. It is set first because neither update takes a time of its
        // own.
        Cloud::GameData::SetGameTime(time);
        scene->UpdateCoolTime();
        scene->UpdateCoolTimeToCancelSkill();
    }

    void Touch(pf::Widget::TouchEventType type) { scene->touchSkillEvent(button, type); }
    void Release() { Touch(pf::Widget::TouchEventType::Ended); }

    // Compares the full file name and looks at the log from its beginning, so a sound from an
    // earlier step of the same test also counts.
    bool Played(const std::string& file)
    {
        for (const auto& event : m_rig.Audio().Log())
            if (event.file == file)
                return true;
        return false;
    }

    // Declared first and therefore destroyed last, after the weapon panel and the camera reference
    // below.
    pf::test::Rig m_rig;
    pf::ScreenRoot* m_root = nullptr;
    pf::LayerNode* m_layer = nullptr;
    SkillScene* scene = nullptr;
    // This reference keeps the camera alive, since CameraData is given the bare pointer.
    pf::Ref<pf::ViewCamera> camera;
    UserInfor* me = nullptr;
    pf::ModelNode* model = nullptr;
    pf::SceneNode* button = nullptr;
    pf::ImageNode* overlay = nullptr;
    pf::SceneNode* holder = nullptr;
    InGameCrosshairUI* crosshair = nullptr;
    pf::ImageNode* captain = nullptr;
    std::unique_ptr<UIWeapon> weapon;
    std::vector<std::vector<std::uint8_t>> offline;
};

} // namespace battletest
