// The armour row: placement from the control layout, icons in type order from the top, clearing and
// reusing the slots.
#include "UI/Game/UIBuff.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"

#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

// Each test gets a fresh armour row on a bare layer, built from a known score map entry. Tests add
// pieces, then read the row and its slots back through the node tree. Slot tags count from 1 in
// the order of pick-up, so a tag tells when a slot was taken and not where it stands. The score
// map entry is global, so it is replaced before the row is built and put back afterwards.
class UIBuffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = Common::myClientData.stScoreMap;
        Common::myClientData.stScoreMap = {100.0f, 200.0f, 0.5f};
        hud = pf::LayerNode::create();
        buffs = std::make_unique<UIBuff>(hud.get());
    }
    void TearDown() override
    {
        // The row was built on a raw pointer to the layer, so it goes first, while hud still holds
        // that layer.
        buffs.reset();
        Common::myClientData.stScoreMap = m_saved;
    }

    pf::ImageNode* Icon(int slotTag) const
    {
        pf::SceneNode* slot = buffs->GetRow()->getChildByTag(slotTag);
        return slot ? dynamic_cast<pf::ImageNode*>(slot->getChildByTag(UIBuff::kTagIcon)) : nullptr;
    }

    pf::test::Rig rig;
    pf::Ref<pf::LayerNode> hud;
    std::unique_ptr<UIBuff> buffs;

private:
    stKeyUserSetting m_saved;
};

TEST_F(UIBuffTest, TheRowStandsWhereTheScoreMapEntryPutsIt)
{
    pf::LayerNode* row = buffs->GetRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(hud->getChildByTag(UIBuff::kTagRow), row);
    EXPECT_EQ(row->getLocalZOrder(), UIBuff::kZRow);
    EXPECT_EQ(row->getName(), "UIBuff");
    EXPECT_FALSE(row->isIgnoreAnchor());
    EXPECT_FALSE(row->isVisible()) << "hidden until a piece is worn";
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    // With the entry from SetUp this comes to 139.5 and 225, plus the visible origin.
    EXPECT_FLOAT_EQ(row->getPosition().x, 100.0f + 79.0f * 0.5f + origin.x);
    EXPECT_FLOAT_EQ(row->getPosition().y, 200.0f + 50.0f * 0.5f + origin.y);
    EXPECT_FLOAT_EQ(row->getScale(), 0.5f);
}

TEST_F(UIBuffTest, IconsStackInTypeOrderWhateverTheOrderOfPickUp)
{
    // Bit 4 takes the slot with tag 1 and bit 1 the slot with tag 2, yet the shown list is sorted
    // by type: 0, then 2. FindBuff answers with the slot tag, or -1 for a type not shown.
    buffs->AddBuff(UIBuff::kBuffArmourBit4);
    buffs->AddBuff(UIBuff::kBuffArmourBit1);
    buffs->AddBuff(UIBuff::kBuffArmourBit1);
    buffs->AddBuff(7);
    EXPECT_EQ(buffs->GetShownBuffs(), (std::vector<int>{0, 2}))
        << "a type twice or an unknown one adds nothing";
    EXPECT_TRUE(buffs->GetRow()->isVisible());
    EXPECT_EQ(buffs->FindBuff(UIBuff::kBuffArmourBit4), 1);
    EXPECT_EQ(buffs->FindBuff(UIBuff::kBuffArmourBit1), 2);
    EXPECT_EQ(buffs->FindBuff(UIBuff::kBuffArmourBit2), -1);

    const float side = Cloud::GUIData::GetBuffSlotSize().width;
    pf::SceneNode* belt = buffs->GetRow()->getChildByTag(1);
    pf::SceneNode* armour = buffs->GetRow()->getChildByTag(2);
    EXPECT_FLOAT_EQ(armour->getPosition().y, 0.0f) << "bit 1 on top";
    EXPECT_FLOAT_EQ(belt->getPosition().y, -side) << "bit 4 below it";
    EXPECT_EQ(Icon(2)->getTextureRect(), pf::Rect2(0, 0, 70, 60));
    EXPECT_EQ(Icon(1)->getTextureRect(), pf::Rect2(380, 0, 70, 60));
    EXPECT_EQ(Icon(1)->getTexture()->getPath(), UIBuff::kAtlas);
    EXPECT_FLOAT_EQ(Icon(1)->getScale(), 0.54f);
}

TEST_F(UIBuffTest, ClearingHidesTheSlotsAndTheNextPickUpReusesThem)
{
    buffs->AddBuff(UIBuff::kBuffArmourBit4);
    buffs->AddBuff(UIBuff::kBuffArmourBit2);
    buffs->Init();
    EXPECT_TRUE(buffs->GetShownBuffs().empty());
    EXPECT_FALSE(buffs->GetRow()->isVisible());
    EXPECT_FALSE(buffs->GetRow()->getChildByTag(1)->isVisible());
    EXPECT_FALSE(buffs->GetRow()->getChildByTag(2)->isVisible());

    // The slot with tag 1 held bit 4 before the clearing, so its icon must change to the picture
    // of bit 2, at x 70 instead of 380.
    buffs->AddBuff(UIBuff::kBuffArmourBit2);
    EXPECT_EQ(buffs->GetRow()->getChildren().size(), 2u) << "no new slot";
    EXPECT_TRUE(buffs->GetRow()->getChildByTag(1)->isVisible());
    EXPECT_FALSE(buffs->GetRow()->getChildByTag(2)->isVisible());
    EXPECT_EQ(Icon(1)->getTextureRect(), pf::Rect2(70, 0, 60, 60));
}

} // namespace
