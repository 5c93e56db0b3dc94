/*
 * Checks how a nickname decoration becomes images cut from one sheet: the cell rectangles, the
 * background, front and back products asked for by decoration number, and the two ornaments hung
 * on a plate. The fixture fills the nickname table before the generator's init, because the
 * products depend on those records. Where a record is missing or its cell lies outside the
 * prepared images, the tests expect null. The last two tests take the sources away, by release and
 * by a missing sheet.
 */
#include "UI/Foundation/NameSpriteGenerator.h"

#include "Reference/ReferenceManager.h"
#include "pf/Assets.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"
#include "support/Managers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// The cell numbers count from 1: Decoration(2, 2, 3, 4) leads to front cell 1, background cell 2
// and back cell 3 on the sheet, and 0 gives no image.
StNickNameData Decoration(int number, std::uint8_t front, std::uint8_t plate, std::uint8_t back)
{
    StNickNameData d{};
    d.m_nKey = number;
    d.m_byFrontIcon = front;
    d.m_byPlate = plate;
    d.m_byBackIcon = back;
    return d;
}

class NameSpriteGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_rig = std::make_unique<pf::test::Rig>();
        // Decoration 5 is missing; 6 and 7 point at cells outside the prepared images.
        const std::vector<StNickNameData> records = {
            Decoration(1, 1, 1, 1),  Decoration(2, 2, 3, 4),    Decoration(3, 31, 15, 21),
            Decoration(4, 0, 0, 0),  Decoration(6, 32, 16, 40), Decoration(7, 255, 255, 255),
            Decoration(8, 1, 26, 1),
        };
        auto& item = ReferenceManager::Item;
        item.AllocItemNickName(sizeof(StNickNameData), records.size(),
                               records.size() * sizeof(StNickNameData));
        // Records go in by position, not by decoration number: position 5 holds number 7, yet
        // asking for decoration 5 must give null.
        for (std::size_t i = 0; i < records.size(); ++i)
            item.InsertItem(static_cast<int>(i), records[i]);
        m_gen = NameSpriteGenerator::getInstance();
        ASSERT_TRUE(m_gen->init());
    }
    void TearDown() override
    {
        testsupport::DeleteManager(m_gen);
        ReferenceManager::Release();
        m_rig.reset();
    }

    std::unique_ptr<pf::test::Rig> m_rig;
    NameSpriteGenerator* m_gen = nullptr;
};

TEST_F(NameSpriteGeneratorTest, CellRectanglesRunAlongTheirGrid)
{
    using G = NameSpriteGenerator;
    struct Case
    {
        int cell;
        G::eImageType kind;
        pf::Rect2 rect;
    };
    // Cells count from 0 here. Backgrounds are 40 by 40, 25 to a row from y 680, so cell 24 starts
    // at 24 * 40 = 960 and cell 25 wraps to y 720. Ornaments are 50 by 60, 20 to a row from y 720:
    // cell 21 is row 1, column 1, hence (50, 780). An unknown kind or a negative cell gives an
    // empty rectangle.
    const Case cases[] = {
        {0, G::IMAGE_BACKGROUND, {0, 680, 40, 40}},  {24, G::IMAGE_BACKGROUND, {960, 680, 40, 40}},
        {25, G::IMAGE_BACKGROUND, {0, 720, 40, 40}}, // background cell 26: the second row
        {0, G::IMAGE_FRONT, {0, 720, 50, 60}},       {21, G::IMAGE_BACK, {50, 780, 50, 60}},
        {3, static_cast<G::eImageType>(3), {}},      {-1, G::IMAGE_FRONT, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::getResourceSpriteRect(c.cell, c.kind), c.rect) << c.cell << " " << c.kind;
    pf::ImageNode* image = m_gen->getNickNameResourceSprite(25, G::IMAGE_BACKGROUND);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTextureRect(), pf::Rect2(0, 720, 40, 40));
    EXPECT_EQ(image->getTexture()->getPath(), NameSpriteGenerator::kSheet);
}

TEST_F(NameSpriteGeneratorTest, ProductsShareThePreparedCells)
{
    using G = NameSpriteGenerator;
    struct Case
    {
        int decoration;
        G::eImageType kind;
        bool some;
        pf::Rect2 rect;
    };
    // The back ornament is looked up with the front kind, since both share one grid. Decoration 8
    // has plate 26, which has a rectangle on the sheet but no prepared background.
    const Case cases[] = {
        {2, G::IMAGE_BACKGROUND, true, G::getResourceSpriteRect(2, G::IMAGE_BACKGROUND)},
        {2, G::IMAGE_FRONT, true, G::getResourceSpriteRect(1, G::IMAGE_FRONT)},
        {2, G::IMAGE_BACK, true, G::getResourceSpriteRect(3, G::IMAGE_FRONT)},
        {3, G::IMAGE_FRONT, true, G::getResourceSpriteRect(30, G::IMAGE_FRONT)}, // the last ornament
        {3, G::IMAGE_BACKGROUND, true, G::getResourceSpriteRect(14, G::IMAGE_BACKGROUND)},
        {1, G::IMAGE_FRONT, false, {}}, // decorations below 2 have none
        {0, G::IMAGE_BACKGROUND, false, {}},
        {5, G::IMAGE_FRONT, false, {}}, // no record
        {99, G::IMAGE_FRONT, false, {}},
        {4, G::IMAGE_BACKGROUND, false, {}}, // cell 0: no prepared image before the first
        {4, G::IMAGE_FRONT, false, {}},
        {6, G::IMAGE_BACKGROUND, false, {}}, // past the 15 backgrounds
        {6, G::IMAGE_FRONT, false, {}},      // past the 31 ornaments
        {7, G::IMAGE_BACK, false, {}},
        {8, G::IMAGE_BACKGROUND, false, {}},
        {2, static_cast<G::eImageType>(3), false, {}},
    };
    for (const Case& c : cases)
    {
        pf::ImageNode* image = m_gen->getNameProduct(c.decoration, c.kind);
        ASSERT_EQ(image != nullptr, c.some) << c.decoration << " " << c.kind;
        if (image)
        {
            EXPECT_EQ(image->getTextureRect(), c.rect) << c.decoration << " " << c.kind;
        }
    }
    // The records numbered 2 and up count: 2, 3, 4, 6, 7 and 8. Number 4 counts although it has no
    // images.
    EXPECT_EQ(m_gen->GetDecorationCount(), 6u);
}

TEST_F(NameSpriteGeneratorTest, OrnamentsHangOnThePlateEnds)
{
    pf::ImageNode* plate = pf::ImageNode::create("basic1_a4.pvr.ccz", pf::Rect2(0, 0, 200, 40));
    m_gen->setFrontEndIconSprite(plate, 2);
    ASSERT_EQ(plate->getChildrenCount(), 2u);
    pf::SceneNode* front = plate->getChildByTag(0);
    pf::SceneNode* back = plate->getChildByTag(1);
    ASSERT_TRUE(front && back);
    EXPECT_EQ(front->getPosition(), pf::Float2(0, 20));
    EXPECT_EQ(back->getPosition(), pf::Float2(200, 20));
    EXPECT_FLOAT_EQ(front->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(back->getScale(), 0.6f);

    pf::ImageNode* plain = pf::ImageNode::create("basic1_a4.pvr.ccz", pf::Rect2(0, 0, 200, 40));
    for (int decoration : {1, 4, 5, 6})
        m_gen->setFrontEndIconSprite(plain, decoration);
    EXPECT_EQ(plain->getChildrenCount(), 0u);
    m_gen->setFrontEndIconSprite(nullptr, 2);
}

TEST_F(NameSpriteGeneratorTest, AcceptsNoMessageAndForgetsOnRelease)
{
    const char body[] = {8, 1, 2, 3};
    EXPECT_FALSE(m_gen->onRecvPacket(2, body, sizeof body, 8, 1));
    // release empties the generator but leaves the object alive, so it can still be asked, and
    // TearDown deletes it.
    m_gen->release();
    EXPECT_EQ(m_gen->GetDecorationCount(), 0u);
    EXPECT_EQ(m_gen->getNameProduct(2, NameSpriteGenerator::IMAGE_FRONT), nullptr);
}

TEST_F(NameSpriteGeneratorTest, WithoutTheSheetNoProductIsMade)
{
    testsupport::DeleteManager(m_gen);
    // Without this reset the assignment below would build the new rig while the old one still
    // lived.
    m_rig.reset(); // a fresh texture cache
    m_rig = std::make_unique<pf::test::Rig>();
    // Marked before init, which prepares the images. The nickname table is still filled, so the
    // null product comes from the sheet and not from a missing record.
    pf::AssetRules::Get().MarkMissing(NameSpriteGenerator::kSheet);
    m_gen = NameSpriteGenerator::getInstance();
    EXPECT_TRUE(m_gen->init());
    EXPECT_EQ(m_gen->getNameProduct(2, NameSpriteGenerator::IMAGE_FRONT), nullptr);
    pf::ImageNode* plate = pf::ImageNode::create();
    m_gen->setFrontEndIconSprite(plate, 2);
    EXPECT_EQ(plate->getChildrenCount(), 0u);
}

} // namespace
