/*
 * Places and builds interface pieces: relative positions, pictures with an empty fallback,
 * buttons, labels, red dots and the rectangles that cut icons out of atlases. The rectangle
 * functions turn a grade, medal, hero or country number into a column and row and pass them to one
 * shared cell calculation. The red dot functions work together through a fixed child tag, which is
 * how a dot is found again on its node. Some functions return null or an empty rectangle when
 * there is nothing to show, so callers need to check the result.
 */
#include "UtilFunction/UtilGUI.h"

#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/CommonUI.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Input.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"

#include <iterator>

namespace UtilGUI
{
namespace
{

constexpr const char* kNoticeAtlas = "ui13_a8.pvr.ccz";
constexpr pf::Rect2 kRedDotRect{400, 400, 80, 80};
constexpr pf::Rect2 kWarningRect{720, 0, 80, 80};
constexpr pf::Rect2 kBadgeRect{802, 566, 220, 194};

// Medal index (medal number - 1) -> cell of the medal atlas.
constexpr unsigned char kMedalCells[] = {
    0,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,  4,  5,  5,  5,  6,  6,  6,  7,  7,
    21, 21, 8,  8,  9,  9,  10, 10, 11, 11, 12, 13, 13, 14, 14, 15, 16, 17, 18, 18,
    19, 20, 22, 23, 23, 24, 24, 25, 26, 27, 27, 28, 28, 29, 30, 31, 32, 33,
};
// GetMedalRect takes its upper limit from the table's size, so a new medal needs both a new entry
// and a new count here.
static_assert(std::size(kMedalCells) == 58, "one cell per medal");

// The cell (column, row) of a grid of w x h cells starting at origin, rows rowDistance apart.
pf::Rect2 Cell(const pf::Float2& origin, float w, float h, int column, int row, float rowDistance)
{
    // rowDistance may exceed h when an atlas leaves a gap between rows; only the row's start
    // moves, not the cell's height.
    return pf::Rect2(origin.x + column * w, origin.y + row * rowDistance, w, h);
}

pf::Rect2 Cell(const pf::Float2& origin, float w, float h, int column, int row)
{
    return Cell(origin, w, h, column, row, h);
}

pf::Extent2 ScaledSize(const pf::SceneNode* node)
{
    // Gives the size after the node's own scale; scales of its parents are not included.
    pf::Extent2 size = node->getContentSize();
    if (node->getScaleX() != 1.0f || node->getScaleY() != 1.0f)
    {
        size.width *= node->getScaleX();
        size.height *= node->getScaleY();
    }
    return size;
}

} // namespace

// Finds the position at which the nodeAnchor point of node lies on the baseAnchor point of base,
// shifted by offset. Take a 200 x 100 base at (300, 200) and a 40 x 20 node, both anchored at
// their middle: with both anchor arguments (1, 1) and offset (-5, -5), the base's corner is (200,
// 150) and the result is (375, 235).
pf::Float2 CalcRelativeMovePos(const pf::SceneNode* node, const pf::SceneNode* base,
                               const pf::Float2& baseAnchor, const pf::Float2& offset,
                               const pf::Float2& nodeAnchor, bool inBaseSpace)
{
    if (!node || !base)
        return pf::Float2::ZERO;
    const pf::Extent2 nodeSize = ScaledSize(node);
    pf::Extent2 baseSize = base->getContentSize();
    pf::Float2 origin = pf::Float2::ZERO;
    // Outside base space, node and base are taken as siblings, so the base's scale, position and
    // anchor count. Inside it, node is to be a child of base, measured from the base's own corner
    // in unscaled size.
    if (!inBaseSpace)
    {
        baseSize = ScaledSize(base);
        origin = base->getPosition() - pf::Float2(baseSize.width * base->getAnchorPoint().x,
                                                  baseSize.height * base->getAnchorPoint().y);
    }
    const pf::Float2& anchor = node->getAnchorPoint();
    // The last term on each axis adds back the node's real anchor, since a position refers to that
    // anchor and not to nodeAnchor.
    return pf::Float2(origin.x + baseAnchor.x * baseSize.width + offset.x - nodeAnchor.x * nodeSize.width +
                          anchor.x * nodeSize.width,
                      origin.y + baseAnchor.y * baseSize.height + offset.y - nodeAnchor.y * nodeSize.height +
                          anchor.y * nodeSize.height);
}

pf::Float2 CalculateDisplayCenterPosition(float x, float y)
{
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Float2 origin = stage.getVisibleOrigin();
    const pf::Extent2 size = stage.getVisibleSize();
    // On a visible area of 1280 x 720 with origin (0, 0), the arguments (10, -20) give (650, 340).
    return pf::Float2(origin.x + size.width * 0.5f + x, origin.y + size.height * 0.5f + y);
}

namespace
{
void LogEmptyPicture(const char* window, const std::string& file, const pf::Rect2* rect)
{
    if (rect != nullptr)
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, window,
                                 "picture \"%s\" (%g, %g, %g, %g) cannot be made; an empty one stands in",
                                 file.c_str(), rect->origin.x, rect->origin.y, rect->size.width,
                                 rect->size.height);
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, window,
                                 "picture \"%s\" cannot be made; an empty one stands in", file.c_str());
}
} // namespace

// A picture that cannot be made is logged under the window's name and replaced by an empty node,
// so that the window can go on building its layout.
pf::ImageNode* CreateImageOrEmpty(const char* window, const std::string& file)
{
    if (pf::ImageNode* picture = pf::ImageNode::create(file))
        return picture;
    LogEmptyPicture(window, file, nullptr);
    return pf::ImageNode::create();
}

pf::ImageNode* CreateImageOrEmpty(const char* window, const std::string& file, const pf::Rect2& rect)
{
    if (pf::ImageNode* picture = pf::ImageNode::create(file, rect))
        return picture;
    LogEmptyPicture(window, file, &rect);
    return pf::ImageNode::create();
}

pf::NineSliceImage* CreateNineSliceOrEmpty(const char* window, const std::string& file)
{
    if (pf::NineSliceImage* image = pf::NineSliceImage::create(file))
        return image;
    LogEmptyPicture(window, file, nullptr);
    return pf::NineSliceImage::create();
}

pf::NineSliceImage* CreateNineSliceOrEmpty(const char* window, const std::string& file, const pf::Rect2& rect)
{
    if (pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect))
        return image;
    LogEmptyPicture(window, file, &rect);
    return pf::NineSliceImage::create();
}

bool IsVisible(int tag, const pf::SceneNode* parent)
{
    if (!parent)
        return false;
    const pf::SceneNode* child = parent->getChildByTag(tag);
    // Looks at the child's own visible flag only; a hidden parent does not change the answer.
    return child && child->isVisible();
}

bool IsVisibleReconnectUI(const pf::SceneNode* scene)
{
    return IsVisible(12, scene);
}

pf::SceneNode* GetScoreBoard()
{
    pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer();
    if (!chat)
        return nullptr;
    // Battle royal keeps its board under another tag and yields it only while attacking is
    // possible; other modes return their board without that condition.
    if (UtilModeCommon::IsBattleRoyal())
        return Cloud::CharData::GetIsPossibleAttack() ? chat->getChildByTag(102) : nullptr;
    return chat->getChildByTag(98);
}

// Multiplies the local scale and position of each descendant but leaves the given node itself
// alone. Calls accumulate: 0.5 applied twice leaves a quarter of the first values, and a factor of
// 2 undoes one call of 0.5.
void ReScaleChildRecursivly(pf::SceneNode* node, float factor)
{
    if (!node)
        return;
    for (pf::SceneNode* child : node->getChildren())
    {
        ReScaleChildRecursivly(child, factor);
        child->setScale(factor * child->getScaleX(), factor * child->getScaleY());
        child->setPosition(child->getPosition() * factor);
    }
}

// The content size is multiplied while the scale is replaced. A 100-wide image with sizeFactor 2
// and scale 0.5 gets a content width of 200 and still shows 100 wide, with its caps at half size.
// A second call would double the content size again.
pf::NineSliceImage* SetCapInsetCustom(pf::NineSliceImage* image, const pf::Rect2& capInsets, float sizeFactor,
                                      float scale)
{
    if (!image)
        return nullptr;
    image->setCapInsets(capInsets);
    const pf::Extent2 size = image->getContentSize();
    image->setContentSize(pf::Extent2(size.width * sizeFactor, size.height * sizeFactor));
    image->setScale(scale);
    return image;
}

pf::Button* GenerateNewBlueButton()
{
    return pf::Button::create("button_blue_normal.pvr.ccz", "button_blue_select.pvr.ccz",
                              "button_blue_select.pvr.ccz", pf::TextureSource::Frame);
}

pf::Button* GenerateLobbyButton()
{
    return pf::Button::create("button_robby_w.pvr.ccz");
}

pf::Button* GenerateBasicButton()
{
    return pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
}

pf::Button* GenerateDownScaleButton()
{
    pf::Button* button = pf::Button::create();
    button->setScale9Enabled(true);
    button->setPressedActionEnabled(true);
    return button;
}

pf::Label* CreateHighQualitySystemFont(const std::string& text, float size, bool filtered,
                                       const pf::Extent2& dimensions, pf::TextHAlignment h,
                                       pf::TextVAlignment v)
{
    // The text is laid out at twice the size and shown at half scale, which gives finer glyphs in
    // the same space: size 20 is made at 40. The dimensions double as well, so that lines wrap
    // where they would at the requested size.
    pf::Label* label =
        pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, size * 2.0f,
                                        pf::Extent2(dimensions.width * 2.0f, dimensions.height * 2.0f), h, v);
    label->setScale(0.5f);
    // Setting the filter runs the current text through it again.
    if (filtered)
        label->setStringFilter(CommonUI::GetStringFilterImpl());
    return label;
}

pf::Rgb8 GetPingTextColor(unsigned int ms)
{
    // The limits belong to the slower band: 99 is green, 100 and 299 are orange, and 300 is red.
    if (ms < 100)
        return pf::Rgb8::GREEN;
    if (ms < 300)
        return pf::Rgb8::ORANGE;
    return pf::Rgb8::RED;
}

std::string GetCountryName(unsigned char country)
{
    // Country names lie in one run of the language table: country 0 reads string 60001 and country
    // 4 reads 60005.
    return ReferenceManager::Language.GetString(60001 + country);
}

pf::ImageNode* AttachRedDotIfNotCreated(pf::SceneNode* node, float scale)
{
    // Null is returned for a node that already has a dot too, so null does not mean that the node
    // is without one.
    if (!node || node->getChildByTag(kRedDotTag))
        return nullptr;
    pf::ImageNode* dot = pf::ImageNode::create(kNoticeAtlas, kRedDotRect);
    if (!dot)
        return nullptr;
    // The dot will be a child of node, hence base space. On a 100 x 60 node its centre lands at
    // (95, 55), just inside the far corner.
    dot->setPosition(CalcRelativeMovePos(dot, node, pf::Float2(1.0f, 1.0f), pf::Float2(-5.0f, -5.0f),
                                         pf::Float2(0.5f, 0.5f), true));
    dot->setScale(scale);
    dot->setTag(kRedDotTag);
    node->addChild(dot);
    return dot;
}

void DetachRedDot(pf::SceneNode* node)
{
    if (node)
        node->removeChildByTag(kRedDotTag);
}

void SetVisibleRedDot(pf::SceneNode* node, bool visible)
{
    if (!node)
        return;
    // Changes an existing dot only; a node without one stays without.
    if (pf::SceneNode* dot = node->getChildByTag(kRedDotTag))
        dot->setVisible(visible);
}

RewardImageInfo GetRewardImageInfo(char kind)
{
    switch (kind)
    {
    case 0:
        return {"ui7_a8.pvr.ccz", pf::Rect2(0, 0, 300, 200)};
    case 1:
        return {"ui7_a8.pvr.ccz", pf::Rect2(0, 400, 300, 200)};
    default:
        // Other kinds have no picture: the file name is empty and the rectangle zero, which
        // callers must test before creating an image.
        return {"", pf::Rect2::ZERO};
    }
}

pf::NineSliceImage* GetWarningSprite()
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(kNoticeAtlas, kWarningRect);
    if (image)
        image->setScale(0.4f);
    return image;
}

pf::ImageNode* GetBadgeSprite()
{
    pf::ImageNode* image = pf::ImageNode::create(kNoticeAtlas, kBadgeRect);
    if (image)
        image->setScale(0.4f);
    return image;
}

pf::OffscreenCanvas* CreateRenderTexture()
{
    pf::OffscreenCanvas* canvas = pf::OffscreenCanvas::create(100, 100, pf::PixelFormat::RGBA8888,
                                                              pf::DepthStencilFormat::Depth24Stencil8);
    canvas->setKeepMatrix(true);
    canvas->setAutoDraw(true);
    // Clearing to zero alpha leaves the area around whatever is drawn transparent.
    canvas->setClearColor(pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
    canvas->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
    canvas->setClearDepth(1.0f);
    canvas->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    canvas->setLocalZOrder(1);
    return canvas;
}

int GetConfirmKeyCode()
{
    return static_cast<int>(pf::KeyId::Confirm);
}

int GetCancelKeyCode()
{
    return static_cast<int>(pf::KeyId::Cancel);
}

pf::Rect2 GetNormalGradeRect(unsigned char grade)
{
    // The atlas holds 18 grades per row, counted from 0: grade 20 is column 2 of row 1, at (110,
    // 380).
    return Cell(pf::Float2(0, 310), 55, 70, grade % 18, grade / 18);
}

pf::Rect2 GetStarLeagueGradeRect(unsigned char grade)
{
    return Cell(pf::Float2(0, 530), 55, 70, grade % 18, grade / 18);
}

pf::Rect2 GetStarLeagueMedalRect(unsigned char index)
{
    return Cell(pf::Float2::ZERO, 80, 80, index % 7, index / 7);
}

pf::Rect2 GetStarLeagueGradeMedalRect(unsigned char season, unsigned char grade)
{
    // Grades run from 1 to 20 in groups of five that share a medal: 1 to 5 use column 0 and 16 to
    // 20 use column 3. Seasons count from 1, one row each.
    if (grade < 1 || grade > 20)
        return pf::Rect2::ZERO;
    return Cell(pf::Float2::ZERO, 80, 80, (grade - 1) / 5, season - 1);
}

pf::Rect2 GetStarLeagueRankMedalRect(unsigned char season, unsigned int rank)
{
    // Ranks take columns 4 to 6, to the right of the grade medals in the same rows. Rank 50 in
    // season 3 gives column 4 of row 2, at (320, 160); rank 0 and ranks above 100 have no medal.
    int column;
    if (rank == 1)
        column = 6;
    else if (rank >= 2 && rank <= 10)
        column = 5;
    else if (rank >= 11 && rank <= 100)
        column = 4;
    else
        return pf::Rect2::ZERO;
    return Cell(pf::Float2::ZERO, 80, 80, column, season - 1);
}

pf::Rect2 GetMedalRect(unsigned char index)
{
    if (index >= std::size(kMedalCells))
        return pf::Rect2::ZERO;
    // Several medals can share a cell. Index 20 maps to cell 21, which is column 9 of row 1, at
    // (720, 80).
    const int cell = kMedalCells[index];
    return Cell(pf::Float2::ZERO, 80, 80, cell % 12, cell / 12);
}

pf::Rect2 GetNormalCharIconRect(unsigned char hero)
{
    // Heroes count from 1, five to a row, and the grid starts one pixel in: hero 7 is at (91, 90).
    return Cell(pf::Float2(1, 0), 90, 90, (hero - 1) % 5, (hero - 1) / 5);
}

pf::Rect2 GetFlagRect(unsigned char country)
{
    // Flags are 30 high but their rows are 31 apart. Countries count from 1 here, so country 22 is
    // at (51, 31).
    return Cell(pf::Float2::ZERO, 51, 30, (country - 1) % 20, (country - 1) / 20, 31);
}

} // namespace UtilGUI
