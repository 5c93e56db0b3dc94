/*
 * Runs the battle-royale map through three states that share one map node: choosing a drop tile,
 * the small map in the HUD and the full-screen map. Initialize builds the nodes, SetMap fills the
 * map node with a button per area and fixes the scale, and StartGame leaves the selection for good
 * and starts the UpdateUI tick. Each tick moves arrows, guide lines and the viewport; visit then
 * renders the map node into the small button's picture. SetMap works only during the selection, so
 * it has to come before StartGame.
 */
#include "UI/Game/UIBattleRoyalMiniMap.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"
#include "System/InputManager.h"
#include "UI/Foundation/UIFactory.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

// Shared by all instances, so it can be filled before a map window exists. SetMap reads it while
// laying out tiles; a later change does not alter a map already built.
std::vector<unsigned char> UIBattleRoyalMiniMap::s_vecExceptArea;

namespace
{
constexpr const char* kAtlasUi2 = "ui2_a8.pvr.ccz";
constexpr const char* kAtlasUi = "ui_a8.pvr.ccz";
// Names the tick that StartGame schedules, so that Hide and the destructor can stop that same one.
constexpr const char* kUpdateKey = "UIBattleRoyalMiniMap::UpdateUI";
// 180 divided by pi.
constexpr float kRadToDeg = 57.29578f;
// Size of the map picture inside the small button. UpdateUI places the teammate's edge pointer
// with the same two numbers, so they must stay in step with the sprite.
constexpr float kMiniW = 118.0f;
constexpr float kMiniH = 108.0f;
constexpr float kMarkScale = 0.3f;
// Local z orders: the selection and the full-screen map use the high one, the small map in the HUD
// the low one. ChangeMinimapState switches between them.
constexpr int kZSelect = 5100;
constexpr int kZMiniMap = 200;
const pf::Rgb8 kDark{47, 22, 22};
const pf::Rgb8 kAnnouncedTint{172, 88, 250};
const pf::Rgb8 kWarnedTint{255, 0, 0};
const pf::Rgb8 kClosedTint{80, 80, 80};

pf::RgbaF ToRgbaF(const pf::Rgb8& c)
{
    return pf::RgbaF{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

pf::Extent2 Visible()
{
    return pf::Stage::Get().getVisibleSize();
}

bool EffectsMuted()
{
    return Common::GetMyClientData()->bEffectOff;
}

// The two mark images at the mark's origin; a mark's point is its bottom-left corner.
void AddMarkSprites(pf::SceneNode* mark)
{
    for (const pf::Rect2& rect : {pf::Rect2(940, 430, 55, 70), pf::Rect2(940, 360, 55, 70)})
        if (pf::ImageNode* image = pf::ImageNode::create(kAtlasUi2, rect))
        {
            image->setAnchorPoint({0.0f, 0.0f});
            image->setScale(kMarkScale);
            mark->addChild(image);
        }
    // Scaling the images does not change the parent's size, so it is set by hand: 16.5 by 21.
    // SelectAreaButton reads it to keep the confirm box clear of the mark.
    mark->setContentSize(pf::Extent2(55.0f * kMarkScale, 70.0f * kMarkScale));
}

pf::Button* ImageButton(const pf::Extent2& size)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(size);
    return button;
}

// The parent needs its content size before this call, because the icon's centre is worked out from
// it once.
void AddIcon(pf::SceneNode* parent, const char* atlas, const pf::Rect2& rect, float scale)
{
    if (pf::ImageNode* icon = pf::ImageNode::create(atlas, rect))
    {
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setScale(scale);
        const pf::Extent2 size = parent->getContentSize();
        icon->setPosition({size.width / 2, size.height / 2});
        parent->addChild(icon);
    }
}

// Four segments of radius 2 forming a square of the half-size around the node.
void DrawFrame(pf::VectorLines2D* frame, float half, const pf::Rgb8& colour)
{
    frame->clear();
    const pf::RgbaF c = ToRgbaF(colour);
    const pf::Float2 a{-half, -half}, b{half, -half}, d{half, half}, e{-half, half};
    frame->drawSegment(a, b, 2.0f, c);
    frame->drawSegment(b, d, 2.0f, c);
    frame->drawSegment(d, e, 2.0f, c);
    frame->drawSegment(e, a, 2.0f, c);
}

// The handlers take the touch phase as an int, which lets Toggle call them with an Ended of its
// own.
bool Ended(int type)
{
    return type == static_cast<int>(pf::Widget::TouchEventType::Ended);
}

// Tile rectangles of the two atlases; false for a kind outside the map type's table.
bool TileRect(unsigned char mapType, unsigned char kind, pf::Rect2& rect)
{
    // Map types from 9 up use kinds 0 to 17. Kinds 1 to 15 run row by row, four to a row: kind 6
    // gives column 5 % 4 = 1 and row 5 / 4 = 1, so its corner is (128, 128). Kind 0 takes the last
    // cell of that block, and 16 and 17 stand to its right in the top row.
    if (mapType >= 9)
    {
        if (kind > 17)
            return false;
        if (kind == 0)
            rect = pf::Rect2(384, 384, 128, 128);
        else if (kind <= 15)
            rect = pf::Rect2(128.0f * ((kind - 1) % 4), 128.0f * ((kind - 1) / 4), 128, 128);
        else
            rect = pf::Rect2(kind == 16 ? 512.0f : 640.0f, 0, 128, 128);
        return true;
    }
    // The lower map types use kinds 18 to 33 in a 4 by 4 block. Kind 23 is the sixth cell, again
    // at (128, 128), but in the other atlas that SetMap picks by the same limit of 9.
    if (kind < 18 || kind > 33)
        return false;
    rect = pf::Rect2(128.0f * ((kind - 18) % 4), 128.0f * ((kind - 18) / 4), 128, 128);
    return true;
}

} // namespace

UIBattleRoyalMiniMap* UIBattleRoyalMiniMap::create()
{
    return UIFactory::CreateUI<UIBattleRoyalMiniMap>();
}

UIBattleRoyalMiniMap::UIBattleRoyalMiniMap() = default;

UIBattleRoyalMiniMap::~UIBattleRoyalMiniMap()
{
    // The scheduled function holds a bare this pointer, so it must not outlive the window.
    unschedule(kUpdateKey);
}

// Replaces the whole list. Area numbers are cut to one byte, so 258 would be stored as 2.
void UIBattleRoyalMiniMap::SetExceptArea(const std::vector<int>& areas)
{
    s_vecExceptArea.clear();
    for (int area : areas)
        s_vecExceptArea.push_back(static_cast<unsigned char>(area));
}

// Builds two branches under the window: the full-screen panel, which holds the map node, and the
// small button, which shows a picture of that node. Nodes needed later are registered under a Key,
// and many later calls use them without a null check, so a key dropped here would break those
// calls. Tiles are left to SetMap, as they depend on the map type. A second call returns false and
// builds nothing.
bool UIBattleRoyalMiniMap::Initialize()
{
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = Visible();
    m_rFullRect = pf::Rect2(0, 0, visible.width, visible.height);

    pf::Widget* panel = pf::Widget::create();
    panel->setContentSize(visible);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition({visible.width / 2, visible.height / 2});
    // After the selection the tile buttons no longer take touches, and taps on the open map are
    // answered by this listener, which sets the ping mark.
    panel->setTouchEnabled(true);
    panel->addTouchEventListener([this](pf::SceneNode*, pf::Widget::TouchEventType t)
                                 { onTouchAreaMapUI(static_cast<int>(t)); });
    addChild(panel, 0, kTagPanel);

    pf::ColorLayer* dim =
        pf::ColorLayer::create(pf::Rgba8{kDark.r, kDark.g, kDark.b, 200}, visible.width, visible.height);
    panel->addChild(dim);
    Register(Key::DIM_LAYER, dim);

    m_pMapNode = pf::SceneNode::create();
    m_pMapNode->setAnchorPoint({0.5f, 0.5f});
    m_pMapNode->setPosition({visible.width / 2, visible.height / 2});
    panel->addChild(m_pMapNode, 1);

    pf::SceneNode* arrows = pf::SceneNode::create();
    m_pMapNode->addChild(arrows, 1);
    Register(Key::ARROW_LAYER, arrows);
    for (Key key : {Key::MY_ARROW, Key::TEAM_ARROW})
    {
        pf::ImageNode* arrow = pf::ImageNode::create(kAtlasUi2, pf::Rect2(450, 0, 40, 74));
        // When the atlas picture cannot be made, an empty image stands in, so the key still has a
        // node that UpdateUI can move and turn.
        if (arrow == nullptr)
            arrow = pf::ImageNode::create();
        arrow->setAnchorPoint({0.5f, 0.5f});
        arrow->setVisible(false);
        if (key == Key::MY_ARROW)
            arrow->setScale(0.7f);
        else
        {
            arrow->setScale(0.5f);
            arrow->setColor(pf::Rgb8::CUSTOM_TEAM);
        }
        // The player's own arrow lies above the teammate's when both stand on one spot.
        arrows->addChild(arrow, key == Key::MY_ARROW ? 2 : 1);
        Register(key, arrow);
    }

    pf::SceneNode* marks = pf::SceneNode::create();
    m_pMapNode->addChild(marks, 2);
    Register(Key::MARK_LAYER, marks);
    pf::Button* myMark = pf::Button::create();
    myMark->setAnchorPoint({0.0f, 0.0f});
    myMark->setScale9Enabled(true);
    AddMarkSprites(myMark);
    // During the selection the mark only shows where the tile was touched. EndSelection turns
    // touches on, and from then on a tap on it cancels the ping.
    myMark->setTouchEnabled(false);
    myMark->setVisible(false);
    myMark->addTouchEventListener([this](pf::SceneNode*, pf::Widget::TouchEventType t)
                                  { onCancelPingMark(static_cast<int>(t)); });
    marks->addChild(myMark, 2);
    Register(Key::MY_MARK, myMark);
    for (Key key : {Key::MY_GUIDE_LINE, Key::TEAM_GUIDE_LINE})
    {
        pf::VectorLines2D* line = pf::VectorLines2D::create(2.0f);
        line->setVisible(false);
        // Added at z 0, below the two marks, so a line never covers the mark it starts from.
        marks->addChild(line);
        Register(key, line);
    }
    // A plain node and not a button: the teammate's mark cannot be cancelled from here.
    pf::SceneNode* teamMark = pf::SceneNode::create();
    teamMark->setAnchorPoint({0.0f, 0.0f});
    AddMarkSprites(teamMark);
    teamMark->setVisible(false);
    marks->addChild(teamMark, 1);
    Register(Key::TEAM_MARK, teamMark);

    // The confirm box of the drop selection.
    pf::Widget* box = pf::Widget::create();
    box->setContentSize(pf::Extent2(115, 50));
    // Anchored at the middle of its lower edge. SelectAreaButton builds the box's rectangle from
    // that point, so the two must change together.
    box->setAnchorPoint({0.5f, 0.0f});
    box->setTouchEnabled(true);
    box->setVisible(false);
    pf::ColorLayer* boxBack = pf::ColorLayer::create(pf::Rgba8{70, 35, 35, 220}, 115, 50);
    boxBack->setPosition({0.0f, 1.0f});
    box->addChild(boxBack);
    pf::Button* ok = ImageButton(pf::Extent2(50, 40));
    ok->setPosition({30, 25});
    AddIcon(ok, kAtlasUi, pf::Rect2(424, 208, 30, 30), 0.7f);
    ok->addTouchEventListener([this](pf::SceneNode*, pf::Widget::TouchEventType t)
                              { onSelectAreaButtonOK(static_cast<int>(t)); });
    box->addChild(ok);
    Register(Key::OK_BUTTON, ok);
    pf::Button* cancel = ImageButton(pf::Extent2(50, 40));
    cancel->setPosition({85, 25});
    AddIcon(cancel, kAtlasUi, pf::Rect2(454, 208, 28, 30), 0.7f);
    cancel->addTouchEventListener([this](pf::SceneNode*, pf::Widget::TouchEventType t)
                                  { onSelectAreaButtonCancle(static_cast<int>(t)); });
    box->addChild(cancel);
    Register(Key::CANCEL_BUTTON, cancel);
    panel->addChild(box, 3, kTagConfirmBox);

    pf::Button* close = ImageButton(pf::Extent2(55, 55));
    close->setPosition({visible.width - 45, visible.height - 45});
    AddIcon(close, kAtlasUi, pf::Rect2(708, 60, 32, 32), 1.0f);
    // Hidden because the selection cannot be closed this way; ChangeMinimapState shows it when the
    // selection ends.
    close->setVisible(false);
    close->addTouchEventListener([this](pf::SceneNode*, pf::Widget::TouchEventType t)
                                 { onCloseAreaMapButton(static_cast<int>(t)); });
    panel->addChild(close, 4, 2);
    Register(Key::CLOSE_BUTTON, close);

    // The minimap button in the HUD's score-and-map place.
    const MyClientData* account = Common::GetMyClientData();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    pf::Button* mini = pf::Button::create();
    mini->setScale9Enabled(true);
    mini->setContentSize(Cloud::GUIData::GetMiniMapSpriteSize());
    mini->setAnchorPoint({0.5f, 0.5f});
    mini->setPosition({origin.x + account->stScoreMap.fX, origin.y + account->stScoreMap.fY});
    // A layout never stored leaves the scale 0: the button at its own size then.
    mini->setScale(account->stScoreMap.fScale > 0.0f ? account->stScoreMap.fScale : 1.0f);
    mini->addTouchEventListener([this](pf::SceneNode*, pf::Widget::TouchEventType t)
                                { onOpenAreaMapButton(static_cast<int>(t)); });
    pf::ColorLayer* frame = pf::ColorLayer::create(pf::Rgba8{0, 0, 0, 128}, kMiniW + 4, kMiniH + 4);
    frame->setPosition({-2.0f, -2.0f});
    mini->addChild(frame);

    // Held by a Ref because only the canvas's sprite joins the node tree below. The 256 by 256
    // size is also built into the view size that SetMap computes.
    m_pRenderTarget = pf::Ref<pf::OffscreenCanvas>(pf::OffscreenCanvas::create(
        256, 256, pf::PixelFormat::RGBA8888, pf::DepthStencilFormat::Depth24Stencil8));
    m_pRenderTarget->setKeepMatrix(true);
    m_pRenderTarget->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
    m_pRenderTarget->setClearColor(pf::RgbaF{0, 0, 0, 0});
    m_pRenderTarget->setClearDepth(1.0f);
    m_pRenderTarget->setAnchorPoint({0.5f, 0.5f});
    m_pRenderTarget->setCameraMask(1);
    pf::ImageNode* sprite = m_pRenderTarget->getSprite();
    sprite->setAnchorPoint({0.5f, 0.5f});
    // The square canvas is shown at 118 by 108, so the picture is squeezed slightly more in height
    // than in width.
    sprite->setContentSize(pf::Extent2(kMiniW, kMiniH));
    sprite->setPosition({kMiniW / 2, kMiniH / 2});
    mini->addChild(sprite);

    pf::ImageNode* pointer = pf::ImageNode::create(kAtlasUi2, pf::Rect2(545, 420, 25, 20));
    if (pointer == nullptr)
        pointer = pf::ImageNode::create();
    pointer->setAnchorPoint({0.5f, 0.5f});
    pointer->setColor(pf::Rgb8::CUSTOM_TEAM);
    pointer->setVisible(false);
    // A child of the small button, not of the map node, so its position is in button points and it
    // stays at the rim while the map moves beneath it.
    mini->addChild(pointer);
    Register(Key::TEAM_EDGE_POINTER, pointer);
    addChild(mini, 1, kTagMiniMapButton);

    // The gray shader is optional. If it cannot be made or linked, the state stays empty and a
    // pressed tile simply keeps its colours.
    if (pf::ShaderProgram* gray = pf::ShaderProgram::createWithFilenames("gray.vsh", "gray.fsh"))
    {
        // Attribute locations take effect at the next link, so they have to be bound before it.
        gray->bindAttribLocation("a_position", 0);
        gray->bindAttribLocation("a_color", 1);
        gray->bindAttribLocation("a_texCoord", 2);
        if (gray->link())
        {
            gray->updateUniforms();
            m_pGrayProgram = pf::Ref<pf::ShaderProgram>(gray);
            m_pGrayProgramState = pf::Ref<pf::ShaderBinding>(pf::ShaderBinding::create(gray));
        }
    }

    // Set directly, since ChangeMinimapState refuses to enter the selection.
    m_eState = BR_MINIMAP_SELECT_AREA;
    setLocalZOrder(kZSelect);
    m_bInitialized = true;
    Hide();
    return true;
}

// Fetches the scene that UpdateUI, the ping marks and the confirm button depend on. Until this has
// found one, they return without doing anything.
void UIBattleRoyalMiniMap::Refresh()
{
    m_pGameScene = Common::GetCurrentGameScene();
    InputManager::SetCursorEnable(true);
}

// Stops the tick and releases the cursor that Refresh turned on, then lets the base class hide the
// window.
void UIBattleRoyalMiniMap::Hide()
{
    unschedule(kUpdateKey);
    InputManager::SetCursorEnable(false);
    IUserInterface::Hide();
}

// The back key closes the full-screen map by the same path as its close button, sound included. In
// the other two states it does nothing here.
void UIBattleRoyalMiniMap::onBackKeyRelease(CommonScene*)
{
    if (m_eState == BR_MINIMAP_AREA_MAP)
        Toggle();
}

void UIBattleRoyalMiniMap::visit(pf::DrawPass& pass, const pf::Matrix4& parentToWorld)
{
    // The map is rendered before the window's own children are drawn, so the small button shows
    // this frame's picture. It waits for m_bRenderRequested, because the viewport is first set by
    // UpdateUI. The map node is drawn directly, which works although its parent panel is hidden in
    // this state.
    if (IsDisplayed() && isVisible() && m_bRenderRequested && m_eState == BR_MINIMAP_MINIMAP &&
        m_pRenderTarget && m_pMapNode != nullptr)
    {
        m_pRenderTarget->beginWithClear(pf::RgbaF{0, 0, 0, 0}, 1.0f);
        m_pRenderTarget->drawNode(m_pMapNode);
        m_pRenderTarget->end();
    }
    IUserInterface::visit(pass, parentToWorld);
}

pf::SceneNode* UIBattleRoyalMiniMap::GetPanel() const
{
    return getChildByTag(kTagPanel);
}

pf::Button* UIBattleRoyalMiniMap::GetMiniMapButton() const
{
    return dynamic_cast<pf::Button*>(getChildByTag(kTagMiniMapButton));
}

pf::VectorLines2D* UIBattleRoyalMiniMap::Lines(Key key) const
{
    return Get<pf::VectorLines2D>(key);
}

pf::ImageNode* UIBattleRoyalMiniMap::TileImage(const pf::Button* button)
{
    return button != nullptr ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(kTagTileImage)) : nullptr;
}

// The table is indexed by area number. Area 0 stands for no area, and a slot is null when its area
// has no tile, so callers must expect null.
pf::Button* UIBattleRoyalMiniMap::GetAreaButton(unsigned char area) const
{
    return area != 0 && area < m_vecAreaButtons.size() ? m_vecAreaButtons[area] : nullptr;
}

bool UIBattleRoyalMiniMap::IsTeamMemberShown() const
{
    return Node(Key::TEAM_ARROW)->isVisible();
}

pf::Rgb8 UIBattleRoyalMiniMap::GetTeamMemberColor() const
{
    return Node(Key::TEAM_ARROW)->getColor();
}

int UIBattleRoyalMiniMap::GetAreaUserCount(unsigned char area) const
{
    return area < m_vecUserCounts.size() ? m_vecUserCounts[area] : 0;
}

// Finds the world rectangle the tiles cover, from their centres plus half a tile, all scaled. With
// a model size of 10 and a scale of 2, centres at x 0 and 30 give -10 to 70. Tiles of zone 0 do
// not count, and with no others left the old bounds stay.
void UIBattleRoyalMiniMap::CalculateMapSize(const std::vector<const Table_Tile_Map*>& tiles)
{
    bool any = false;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    unsigned char largest = 0;
    for (const Table_Tile_Map* tile : tiles)
    {
        if (tile->m_byZone == 0)
            continue;
        // Packed records: copied out before use.
        const float x = tile->m_fPosX, z = tile->m_fPosZ;
        const unsigned char zone = tile->m_byZone;
        if (!any)
        {
            // The first tile seeds both ends. Starting from 0 would stretch the bounds to the
            // world's origin on maps that lie wholly to one side of it.
            minX = maxX = x;
            minZ = maxZ = z;
            any = true;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
        largest = std::max(largest, zone);
    }
    if (!any)
        return;
    const float half = Cloud::MapData::GetMapTileModelSize() / 2;
    const float scale = Cloud::MapData::GetMapScale();
    // Stored as least x, least z, greatest x, greatest z, so y and w of this vector hold z values.
    m_vBounds = pf::Float4((minX - half) * scale, (minZ - half) * scale, (maxX + half) * scale,
                           (maxZ + half) * scale);
    m_byLargestArea = largest;
}

// Lays out the chosen map: bounds first, then the cell size, then one button per area, and last
// the parts whose size follows the cell. It returns early, without tiles, when the table has none
// for the map type or the bounds are empty.
void UIBattleRoyalMiniMap::SetMap(unsigned char mapType)
{
    if (m_eState != BR_MINIMAP_SELECT_AREA || m_pMapNode == nullptr)
        return;
    m_vecAreaButtons.clear();
    MapDataRef::TileList found;
    ReferenceManager::Map.GetTileMapInfo(mapType, found);
    std::vector<const Table_Tile_Map*> tiles;
    for (const Table_Tile_Map* tile : found)
        if (tile != nullptr)
            tiles.push_back(tile);
    for (unsigned char except : s_vecExceptArea)
    {
        // Each listed area removes the first tile with that number. This happens before the bounds
        // are measured, so leaving out an outer tile can make the map smaller and its cells
        // larger.
        const auto it = std::find_if(tiles.begin(), tiles.end(),
                                     [except](const Table_Tile_Map* t) { return t->m_byZone == except; });
        if (it != tiles.end())
            tiles.erase(it);
    }
    if (tiles.empty())
        return;
    CalculateMapSize(tiles);
    const float tileSize = Cloud::MapData::GetMapTileSize();
    const float minX = m_vBounds.x, minZ = m_vBounds.y, maxX = m_vBounds.z, maxZ = m_vBounds.w;
    const float columns = (maxX - minX) / tileSize;
    const float rows = (maxZ - minZ) / tileSize;
    // Written as a negation so that a NaN, from 0 divided by 0, is turned away as well as zero and
    // negative counts.
    if (!(columns > 0.0f) || !(rows > 0.0f))
        return;
    const pf::Extent2 visible = Visible();
    // The largest square cell that leaves 100 points free in each direction, but at most 70. On a
    // 1280 by 720 view, 8 columns and 8 rows would allow 147.5 and 77.5, so the cap gives 70; with
    // 10 rows the height decides, and the cell is 62.
    const float cell = std::min({(visible.width - 100) / columns, (visible.height - 100) / rows, 70.0f});
    m_fCell = cell;
    const pf::Extent2 mapSize(cell * columns, cell * rows);
    m_pMapNode->setContentSize(mapSize);
    // World width per map point, times 0.4; it sets the zoom of the small map. A world 700 wide on
    // a map 560 wide gives 0.4 * 1.25 = 0.5.
    const float t = 0.4f * (maxX - minX) / mapSize.width;
    m_rFullRect = pf::Rect2(0, 0, visible.width, visible.height);
    m_rFullViewport = pf::Rect2(0, 0, t * visible.width, t * visible.height);
    // The lower left corner of the centred map on the screen; UpdateUI adds it to turn map points
    // into screen points.
    m_vMapOrigin = pf::Float2((visible.width - mapSize.width) / 2, (visible.height - mapSize.height) / 2);
    // The visible size cancels out, leaving 256 / t / 2 for both directions: with t = 0.5 the
    // half-size is 256 map points. UpdateUI uses it to centre the view and to tell whether the
    // teammate is inside it.
    m_vViewHalfSize = pf::Float2(visible.width * 256 / (t * visible.width) / 2,
                                 visible.height * 256 / (t * visible.height) / 2);

    // One slot per area number up to the largest, plus the unused slot 0, so an area number is its
    // own index.
    m_vecAreaButtons.assign(static_cast<std::size_t>(m_byLargestArea) + 1, nullptr);
    const float scale = Cloud::MapData::GetMapScale();
    const char* atlas = mapType >= 9 ? "basic12_a0.pvr.ccz" : "basic46_a0.pvr.ccz";
    for (const Table_Tile_Map* tile : tiles)
    {
        const unsigned char area = tile->m_byZone;
        pf::Rect2 rect;
        // Skips records without an area and kinds without a picture. If two records share an area
        // number the first one wins, since its slot is already taken.
        if (area == 0 || area > m_byLargestArea || !TileRect(mapType, tile->m_byTileType, rect) ||
            m_vecAreaButtons[area] != nullptr)
            continue;
        pf::Button* button = pf::Button::create();
        button->setScale9Enabled(true);
        button->setContentSize(pf::Extent2(cell, cell));
        button->setAnchorPoint({0.5f, 0.5f});
        const float x = tile->m_fPosX, z = tile->m_fPosZ;
        // World z grows downwards on the map while y grows upwards, hence the subtraction from the
        // height. With cell 70, tile size 20 and a least x of -10, a tile at world x 0 lands on 70
        // * 10 / 20 = 35, the middle of the first column.
        button->setPosition(
            {cell * (x * scale - minX) / tileSize, mapSize.height - cell * (z * scale - minZ) / tileSize});
        // The area number itself is stored in the pointer, so there is nothing to free;
        // SelectAreaButton casts it back.
        button->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(area)));
        button->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                      { onSelectAreaButton(sender, static_cast<int>(type)); });
        m_pMapNode->addChild(button);
        if (pf::ImageNode* image = pf::ImageNode::create(atlas, rect))
        {
            image->setContentSize(pf::Extent2(cell, cell));
            image->setAnchorPoint({0.5f, 0.5f});
            image->setPosition({cell / 2, cell / 2});
            button->addChild(image, 0, kTagTileImage);
            // Must follow setContentSize, because the dots and labels are placed by the image's
            // size.
            createMapChildUI(image);
        }
        m_vecAreaButtons[area] = button;
    }

    // The arrows and marks are drawn for a cell of 55. A cell of 70 makes k about 1.27 and the own
    // arrow's scale about 0.89. The scales are set outright, not multiplied, so building a map
    // again does not add up.
    const float k = cell / 55.0f;
    Node(Key::MY_ARROW)->setScale(0.7f * k);
    Node(Key::TEAM_ARROW)->setScale(0.5f * k);
    Node(Key::MY_MARK)->setScale(k);
    Node(Key::TEAM_MARK)->setScale(k);

    for (int tag : {kTagMyFrame, kTagTeamFrame})
    {
        // The frames are drawn to the cell size, so those of an earlier map are dropped and made
        // anew.
        if (pf::SceneNode* old = m_pMapNode->getChildByTag(tag))
            m_pMapNode->removeChild(old);
        pf::VectorLines2D* frame = pf::VectorLines2D::create(2.0f);
        frame->setAnchorPoint({0.5f, 0.5f});
        frame->setVisible(false);
        // The own frame is 2 points smaller on each side, 33 against 35 for a cell of 70, so both
        // can be seen when the two players choose the same tile.
        if (tag == kTagMyFrame)
            DrawFrame(frame, cell / 2 - 2, pf::Rgb8::WHITE);
        else
            DrawFrame(frame, cell / 2, pf::Rgb8::CUSTOM_TEAM);
        m_pMapNode->addChild(frame, 0, tag);
    }

    // The counts are sized only now, and the users who arrived before the map are then added. The
    // buttons must already exist, as the dots are drawn on their images.
    m_vecUserCounts.assign(static_cast<std::size_t>(m_byLargestArea) + 1, 0);
    RefreshMapUser();
}

// Prepares the hidden crowd display of a tile. The dots carry their index as tag, and AddUserInMap
// looks them up by it; the labels have tags of their own.
void UIBattleRoyalMiniMap::createMapChildUI(pf::ImageNode* tile)
{
    const pf::Extent2 size = tile->getContentSize();
    const int dots = Cloud::MapData::GetMapVisibleCountSprite();
    const int perRow = Cloud::MapData::GetMapRowCountSprite();
    for (int i = 0; i < dots; ++i)
    {
        pf::ImageNode* dot = pf::ImageNode::create(kAtlasUi, pf::Rect2(190, 0, 40, 70));
        if (dot == nullptr)
            dot = pf::ImageNode::create();
        dot->setAnchorPoint({0.5f, 1.0f});
        dot->setScale(0.25f);
        // With 4 dots to a row on a tile 70 wide, the step is 60 / 4 = 15 and the dots stand at x
        // 15, 30, 45 and 60. Those from index perRow on go into the second row, 25 points lower.
        dot->setPosition({static_cast<float>((i % perRow) + 1) * (size.width - 10) / perRow,
                          i < perRow ? size.height : size.height - 25});
        dot->setVisible(false);
        tile->addChild(dot, 0, i);
    }
    pf::Label* more = pf::Label::createWithSystemFont("...", "Arial", 18);
    more->enableBold();
    more->setTextColor(pf::Rgba8{kDark.r, kDark.g, kDark.b, 255});
    more->setPosition({size.width - 30, size.height / 2 - 5});
    more->setVisible(false);
    tile->addChild(more, 0, kTagMoreLabel);
    pf::Label* count = pf::Label::createWithSystemFont("1", "Arial", 18);
    count->setTextColor(pf::Rgba8{kDark.r, kDark.g, kDark.b, 255});
    count->setPosition({size.width - 12, size.height / 2 - 5});
    count->setVisible(false);
    tile->addChild(count, 0, kTagCountLabel);
}

void UIBattleRoyalMiniMap::StartGame()
{
    // The state changes on the first call, so a second one stops here and the tick is not
    // scheduled twice.
    if (m_eState != BR_MINIMAP_SELECT_AREA)
        return;
    ChangeMinimapState(BR_MINIMAP_MINIMAP);
    schedule([this](float) { UpdateUI(); }, 0.1f, kUpdateKey);
}

// Takes down what the current state shows, then puts up the next one. The selection can be left
// but not entered again. Nothing changes when the panel or the small button is missing, since both
// are checked before the first step.
void UIBattleRoyalMiniMap::ChangeMinimapState(BR_MINIMAP_TYPE next)
{
    if (next == BR_MINIMAP_SELECT_AREA || next == m_eState)
        return;
    pf::SceneNode* panel = GetPanel();
    pf::Button* mini = GetMiniMapButton();
    if (panel == nullptr || mini == nullptr)
        return;
    switch (m_eState)
    {
    case BR_MINIMAP_MINIMAP:
        mini->setVisible(false);
        break;
    case BR_MINIMAP_AREA_MAP:
        panel->setVisible(false);
        break;
    case BR_MINIMAP_SELECT_AREA:
        // Clears the selection's frames, dots and marks from the shared map node; they would
        // otherwise show on the small map too.
        EndSelection();
        panel->setVisible(false);
        // These two stay visible from here on; hiding or showing the panel is enough to take the
        // close button with it.
        Node(Key::CLOSE_BUTTON)->setVisible(true);
        Node(Key::MY_ARROW)->setVisible(true);
        break;
    }
    if (next == BR_MINIMAP_MINIMAP)
    {
        mini->setVisible(true);
        setLocalZOrder(kZMiniMap);
    }
    else
    {
        panel->setVisible(true);
        setLocalZOrder(kZSelect);
    }
    m_eState = next;
}

void UIBattleRoyalMiniMap::EndSelection()
{
    for (pf::Button* button : m_vecAreaButtons)
    {
        if (button == nullptr)
            continue;
        // With the buttons off, taps on a tile no longer choose a drop area and are left to the
        // panel's ping handling.
        button->setTouchEnabled(false);
        if (pf::ImageNode* image = TileImage(button))
        {
            // A tile may still be held down, and so be gray, when the selection ends. The saved
            // shader state goes back on all tile images, so it does not matter which one it was.
            if (m_bProgramSaved)
                image->setProgramState(m_pSavedProgram.get());
            for (pf::SceneNode* child : image->getChildren())
                child->setVisible(false);
        }
    }
    if (pf::SceneNode* box = GetPanel() != nullptr ? GetPanel()->getChildByTag(kTagConfirmBox) : nullptr)
        box->setVisible(false);
    if (m_pMapNode != nullptr)
    {
        if (pf::SceneNode* frame = m_pMapNode->getChildByTag(kTagMyFrame))
        {
            frame->setVisible(false);
            // Empties the stored choice, so FrameArea returns 0 from now on.
            frame->setUserData(nullptr);
        }
        if (pf::SceneNode* frame = m_pMapNode->getChildByTag(kTagTeamFrame))
            frame->setVisible(false);
    }
    pf::Button* myMark = Get<pf::Button>(Key::MY_MARK);
    myMark->setVisible(false);
    // From here the mark is the ping mark, and onCancelPingMark answers a tap on it.
    myMark->setTouchEnabled(true);
    Node(Key::TEAM_MARK)->setVisible(false);
}

void UIBattleRoyalMiniMap::PlayButtonSound() const
{
    if (!EffectsMuted())
        GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
}

void UIBattleRoyalMiniMap::onOpenAreaMapButton(int type)
{
    if (!Ended(type) || m_eState != BR_MINIMAP_MINIMAP)
        return;
    ChangeMinimapState(BR_MINIMAP_AREA_MAP);
    PlayButtonSound();
}

void UIBattleRoyalMiniMap::onCloseAreaMapButton(int type)
{
    if (!Ended(type) || m_eState != BR_MINIMAP_AREA_MAP)
        return;
    ChangeMinimapState(BR_MINIMAP_MINIMAP);
    PlayButtonSound();
}

// Passes a made-up release to the button handlers, so switching this way keeps their state checks
// and their sound. During the selection it does nothing.
void UIBattleRoyalMiniMap::Toggle()
{
    const int ended = static_cast<int>(pf::Widget::TouchEventType::Ended);
    if (m_eState == BR_MINIMAP_MINIMAP)
        onOpenAreaMapButton(ended);
    else if (m_eState == BR_MINIMAP_AREA_MAP)
        onCloseAreaMapButton(ended);
}

// Scales a world position into map-node points and turns z upside down. With bounds of -10 to 70
// in x and a map 280 wide, world x 10 gives 20 / 80 * 280 = 70; the least z lands on the top edge.
// Without a map or bounds the result is the origin, which also avoids a division by zero.
pf::Float2 UIBattleRoyalMiniMap::ConvertToMinimapPos(const pf::Float3& world) const
{
    const float w = m_vBounds.z - m_vBounds.x, h = m_vBounds.w - m_vBounds.y;
    if (m_pMapNode == nullptr || w == 0.0f || h == 0.0f)
        return {};
    const pf::Extent2 size = m_pMapNode->getContentSize();
    return {(world.x - m_vBounds.x) / w * size.width, (1.0f - (world.z - m_vBounds.y) / h) * size.height};
}

// The reverse of ConvertToMinimapPos: in the same example, map x 70 gives 70 * 80 / 280 - 10 = 10.
// The height is lost, and the result has y 0.
pf::Float3 UIBattleRoyalMiniMap::ConvertToWorldPos(const pf::Float2& point) const
{
    if (m_pMapNode == nullptr)
        return {};
    const pf::Extent2 size = m_pMapNode->getContentSize();
    if (size.width == 0.0f || size.height == 0.0f)
        return {};
    return {point.x * (m_vBounds.z - m_vBounds.x) / size.width + m_vBounds.x, 0.0f,
            (size.height - point.y) * (m_vBounds.w - m_vBounds.y) / size.height + m_vBounds.y};
}

// Facing along +z gives 0 degrees, and facing along +x gives -90. A zero vector also gives 0,
// which is what UpdateUI passes while there is no character model.
float UIBattleRoyalMiniMap::ConvertToMinimapDegree(const pf::Float3& facing)
{
    return -std::atan2(facing.x, facing.z) * kRadToDeg;
}

// Draws a square every 20 points from the start and stops at least 15 short of the end, so the
// arrow there is not covered. A length of 100 leaves 85, which gives 4 steps and squares at 0, 20,
// 40, 60 and 80. Below 15 the line is hidden.
void UIBattleRoyalMiniMap::DrawDotLine(pf::VectorLines2D* node, const pf::Float2& from, const pf::Float2& to,
                                       const pf::RgbaF& colour)
{
    if (node == nullptr)
        return;
    // The old squares go first; UpdateUI calls this on each tick, and they would pile up
    // otherwise.
    node->clear();
    const pf::Float2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float L = length - 15.0f;
    // The negated test also catches a NaN length, which would make the step count meaningless.
    if (!(L >= 0.0f))
    {
        node->setVisible(false);
        return;
    }
    const pf::Float2 unit = length > 0.0f ? pf::Float2(d.x / length, d.y / length) : pf::Float2();
    const pf::RgbaF black{0, 0, 0, 1};
    const int steps = static_cast<int>(L / 20.0f);
    for (int i = 0; i <= steps; ++i)
    {
        const pf::Float2 c{from.x + 20.0f * i * unit.x, from.y + 20.0f * i * unit.y};
        // A black square 6 wide under a coloured one 4 wide leaves a dark rim of one point.
        node->drawSolidRect({c.x - 3, c.y - 3}, {c.x + 3, c.y + 3}, black);
        node->drawSolidRect({c.x - 2, c.y - 2}, {c.x + 2, c.y + 2}, colour);
    }
    node->setVisible(true);
}

void UIBattleRoyalMiniMap::SetAreaSpriteColor()
{
    if (m_pGameScene == nullptr)
        return;
    const auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return;
    for (const auto& [number, record] : *areas)
    {
        pf::ImageNode* image = TileImage(GetAreaButton(number));
        if (image == nullptr)
            continue;
        // The blinks repeat forever, so the old one must stop before another starts, or two would
        // tint the same image.
        image->stopAllActions();
        const unsigned char state = record.m_byState;
        const auto blink = [image](const pf::Rgb8& to)
        {
            image->runAction(pf::RepeatForever::create(pf::Sequence::create(
                {pf::TintTo::create(1.0f, to), pf::TintTo::create(1.0f, pf::Rgb8::WHITE)})));
        };
        // States 1 to 4 pulse violet and 5 and 6 red, one second to the tint and one back to
        // white. States 7 and 8 turn gray at once and stay so. Other states start no action.
        if (state >= 1 && state <= 4)
            blink(kAnnouncedTint);
        else if (state == 5 || state == 6)
            blink(kWarnedTint);
        else if (state == 7 || state == 8)
            image->runAction(pf::TintTo::create(0.0f, kClosedTint));
    }
}

// Only stores the values and shows the arrow; the next UpdateUI tick turns them into a place and
// an angle on the map.
void UIBattleRoyalMiniMap::SetTeamMemberInfo(const pf::Float3& position, const pf::Float3& facing)
{
    m_vTeamMemberPos = position;
    m_vTeamMemberDir = facing;
    Node(Key::TEAM_ARROW)->setVisible(true);
}

// The colour has three cases: above 0, exactly 0 and below 0. The edge pointer gets the same
// colour as the arrow, since it stands for the teammate when the arrow is out of view.
void UIBattleRoyalMiniMap::SetTeamMemberHP(int hp)
{
    m_iTeamMemberHP = hp;
    const pf::Rgb8 colour = hp > 0 ? pf::Rgb8::CUSTOM_TEAM : hp == 0 ? pf::Rgb8::DOWN : pf::Rgb8::OUT;
    Node(Key::TEAM_ARROW)->setColor(colour);
    Node(Key::TEAM_EDGE_POINTER)->setColor(colour);
}

void UIBattleRoyalMiniMap::ClearTeamMember()
{
    // While there is a team index the teammate's data is kept, and the call does nothing.
    if (Cloud::GameData::GetCustomTeamIndex() != 0)
        return;
    m_iTeamMemberHP = 0;
    m_vTeamMemberPos = pf::Float3();
    m_vTeamMemberDir = pf::Float3();
    Node(Key::TEAM_ARROW)->setVisible(false);
    Node(Key::TEAM_EDGE_POINTER)->setVisible(false);
    Node(Key::TEAM_MARK)->setVisible(false);
    pf::VectorLines2D* line = Lines(Key::TEAM_GUIDE_LINE);
    line->clear();
    line->setVisible(false);
}

// The tick, ten times a second once StartGame has run. It works in map-node points: p is the
// player and q the teammate. It runs in the full-screen state too, where only the viewport step at
// the end is left out.
void UIBattleRoyalMiniMap::UpdateUI()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (m_pGameScene == nullptr || me == nullptr)
        return;
    const pf::Float3 facing =
        me->pCharModel != nullptr ? me->pCharModel->getNodeToWorldTransform().back() : pf::Float3();
    const pf::Float2 p = ConvertToMinimapPos(me->vPosition);
    pf::SceneNode* myArrow = Node(Key::MY_ARROW);
    myArrow->setPosition(p);
    myArrow->setRotation(ConvertToMinimapDegree(facing));

    pf::SceneNode* teamArrow = Node(Key::TEAM_ARROW);
    if (Cloud::GameData::GetCustomTeamIndex() != 0)
    {
        const pf::Float2 q = ConvertToMinimapPos(m_vTeamMemberPos);
        teamArrow->setPosition(q);
        teamArrow->setRotation(ConvertToMinimapDegree(m_vTeamMemberDir));
        pf::SceneNode* pointer = Node(Key::TEAM_EDGE_POINTER);
        // The part of the map the small picture shows, centred on the player. Inside it the
        // teammate's arrow can be seen; outside it the edge pointer takes over.
        const pf::Rect2 view(p.x - m_vViewHalfSize.x, p.y - m_vViewHalfSize.y, 2 * m_vViewHalfSize.x,
                             2 * m_vViewHalfSize.y);
        if (view.containsPoint(q))
            pointer->setVisible(false);
        else
        {
            const float dx0 = q.x - p.x, dy0 = q.y - p.y;
            const float len = std::sqrt(dx0 * dx0 + dy0 * dy0);
            const pf::Float2 v = len > 0.0f ? pf::Float2(dx0 / len, dy0 / len) : pf::Float2();
            const float a = std::atan2(v.y, v.x);
            const float c = std::cos(a), s = std::sin(a);
            // Distance from the centre to a rectangle 10 points inside the picture's edge, along
            // the teammate's direction. The half-sizes are 49 and 44: straight right gives r = 49
            // and the point (108, 54); at 45 degrees the limits are 69.3 and 62.2, so r = 62.2 and
            // the point is (103, 98). The tests for 0 avoid a division by zero.
            const float dx = c == 0.0f ? kMiniH / 2 - 10 : (kMiniW / 2 - 10) / std::fabs(c);
            const float dy = s == 0.0f ? kMiniW / 2 - 10 : (kMiniH / 2 - 10) / std::fabs(s);
            const float r = std::min(dx, dy);
            pointer->setPosition({kMiniW / 2 + r * v.x, kMiniH / 2 + r * v.y});
            // Gives 0 when the teammate is straight below and -90 when straight to the right.
            pointer->setRotation(std::atan2(-v.x, -v.y) * kRadToDeg);
            pointer->setVisible(true);
        }
    }
    else if (teamArrow->isVisible())
        ClearTeamMember();

    // Drawn again on each tick because the far end follows the player. Lines of hidden marks are
    // not touched here, so whoever hides a mark must clear its line.
    if (pf::SceneNode* mark = Node(Key::MY_MARK); mark->isVisible())
        DrawDotLine(Lines(Key::MY_GUIDE_LINE), mark->getPosition(), p, pf::RgbaF{1, 1, 1, 1});
    // This line also ends at the local player, showing the way from there to the teammate's mark.
    if (pf::SceneNode* mark = Node(Key::TEAM_MARK); mark->isVisible())
        DrawDotLine(Lines(Key::TEAM_GUIDE_LINE), mark->getPosition(), p, ToRgbaF(pf::Rgb8::CUSTOM_TEAM));

    if (m_eState == BR_MINIMAP_MINIMAP && m_pRenderTarget)
    {
        // Puts the player in the middle of the canvas. With the map's corner at (360, 80), a
        // half-size of 256 and p at (280, 280), the view's corner is (384, 104).
        const pf::Float2 corner{m_vMapOrigin.x - m_vViewHalfSize.x + p.x,
                                m_vMapOrigin.y - m_vViewHalfSize.y + p.y};
        m_pRenderTarget->setVirtualViewport(corner, m_rFullRect, m_rFullViewport);
        m_bRenderRequested = true;
    }
}

// Any user number other than the player's own is taken as the teammate's. Only the mark is placed
// here; its guide line follows on the next UpdateUI tick.
void UIBattleRoyalMiniMap::DrawPingMark(unsigned int userSeq, const pf::Float3& world)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (m_pGameScene == nullptr || me == nullptr)
        return;
    pf::SceneNode* mark = Node(userSeq == me->uUserSeq ? Key::MY_MARK : Key::TEAM_MARK);
    mark->setPosition(ConvertToMinimapPos(world));
    mark->setVisible(true);
    if (!EffectsMuted())
        GameSoundMgr::s_inst.Play2D("battle_duo_signal.ogg", 1.0f, false, 1.0f, 0.0f);
}

void UIBattleRoyalMiniMap::RemovePingMark(unsigned int userSeq)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (m_pGameScene == nullptr || me == nullptr)
        return;
    const bool mine = userSeq == me->uUserSeq;
    Node(mine ? Key::MY_MARK : Key::TEAM_MARK)->setVisible(false);
    pf::VectorLines2D* line = Lines(mine ? Key::MY_GUIDE_LINE : Key::TEAM_GUIDE_LINE);
    // UpdateUI skips the lines of hidden marks, so without this the last one drawn would stay on
    // the map.
    line->clear();
    line->setVisible(false);
}

void UIBattleRoyalMiniMap::DrawPingMark(const UserInfor* user, const pf::Float3& world)
{
    if (user != nullptr)
        DrawPingMark(user->uUserSeq, world);
}

void UIBattleRoyalMiniMap::RemovePingMark(const UserInfor* user)
{
    if (user != nullptr)
        RemovePingMark(user->uUserSeq);
}

void UIBattleRoyalMiniMap::onTouchAreaMapUI(int type)
{
    if (!Ended(type))
        return;
    // Uses the point where the touch began, so a finger that slides before release still marks the
    // place first pressed.
    if (const auto* panel = dynamic_cast<pf::Widget*>(GetPanel()))
        TouchAreaMapUI(panel->getTouchBeganPosition());
}

void UIBattleRoyalMiniMap::TouchAreaMapUI(const pf::Float2& point)
{
    const UserInfor* me = UserInfoManager::MyClient;
    // Tapping out a ping mark works only in mode 10.
    if (m_pGameScene == nullptr || me == nullptr || Cloud::MapData::GetMode() != 10 || m_pMapNode == nullptr)
        return;
    const pf::Extent2 visible = Visible();
    const pf::Extent2 size = m_pMapNode->getContentSize();
    // From screen points to map-node points, given that the map is centred. On a 1280 by 720 view
    // with a 560 by 560 map, the corner is (360, 80), and a touch at (400, 100) becomes (40, 20).
    const pf::Float2 local{point.x - (visible.width - size.width) / 2,
                           point.y - (visible.height - size.height) / 2};
    // The point must lie on a tile that has a button; taps on gaps or beside the map are ignored.
    // The mark is drawn locally at once, without waiting for an answer to the packet.
    for (const pf::Button* button : m_vecAreaButtons)
        if (button != nullptr && button->getBoundingBox().containsPoint(local))
        {
            const pf::Float3 world = ConvertToWorldPos(local);
            DrawPingMark(me->uUserSeq, world);
            SystemPacketSend::VisibleSelectZoneMarkOnBattleRoyalModeDuo(world);
            return;
        }
}

void UIBattleRoyalMiniMap::onCancelPingMark(int type)
{
    if (!Ended(type) || !Node(Key::MY_MARK)->isVisible())
        return;
    const UserInfor* me = UserInfoManager::MyClient;
    if (m_pGameScene == nullptr || me == nullptr)
        return;
    RemovePingMark(me->uUserSeq);
    SystemPacketSend::InvisibleSelectZoneMarkOnBattleRoyalModeDuo();
}

// ---- Drop-area selection ----

unsigned char UIBattleRoyalMiniMap::FrameArea() const
{
    // The chosen area lives only in the own frame's user data, where 0, like a missing frame,
    // means no choice.
    const pf::SceneNode* frame = m_pMapNode != nullptr ? m_pMapNode->getChildByTag(kTagMyFrame) : nullptr;
    return frame != nullptr
               ? static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(frame->getUserData()))
               : 0;
}

void UIBattleRoyalMiniMap::SetFrameArea(unsigned char area)
{
    if (pf::SceneNode* frame = m_pMapNode != nullptr ? m_pMapNode->getChildByTag(kTagMyFrame) : nullptr)
        frame->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(area)));
}

// Grays the tile while it is held and puts its look back on release or cancel. Only a release goes
// on to choose the tile; moving the finger changes nothing.
void UIBattleRoyalMiniMap::onSelectAreaButton(pf::SceneNode* sender, int type)
{
    auto* tile = dynamic_cast<pf::Button*>(sender);
    pf::ImageNode* image = TileImage(tile);
    if (image == nullptr)
        return;
    switch (static_cast<pf::Widget::TouchEventType>(type))
    {
    case pf::Widget::TouchEventType::Began:
        // The image's present shader state is kept for the end of the touch. A separate flag
        // records that something was saved, so even an empty state can be put back.
        m_pSavedProgram = pf::Ref<pf::ShaderBinding>(image->getProgramState());
        m_bProgramSaved = true;
        if (m_pGrayProgramState)
            image->setProgramState(m_pGrayProgramState.get());
        break;
    case pf::Widget::TouchEventType::Ended:
        if (m_bProgramSaved)
            image->setProgramState(m_pSavedProgram.get());
        SelectAreaButton(tile, tile->getTouchBeganPosition());
        break;
    case pf::Widget::TouchEventType::Canceled:
        if (m_bProgramSaved)
            image->setProgramState(m_pSavedProgram.get());
        break;
    case pf::Widget::TouchEventType::Moved:
        break;
    }
}

// Shows the choice on the map, places the confirm box near the touch and reports the area. Nothing
// moves the player yet; that waits for onSelectAreaButtonOK.
void UIBattleRoyalMiniMap::SelectAreaButton(const pf::Button* tile, const pf::Float2& touch)
{
    pf::SceneNode* panel = GetPanel();
    pf::SceneNode* box = panel != nullptr ? panel->getChildByTag(kTagConfirmBox) : nullptr;
    pf::SceneNode* frame = m_pMapNode != nullptr ? m_pMapNode->getChildByTag(kTagMyFrame) : nullptr;
    if (tile == nullptr || box == nullptr || frame == nullptr)
        return;
    const pf::Float2 b = tile->getPosition();
    const pf::Float2 s = m_pMapNode->convertToWorldSpace(b);
    // The touch measured from the tile's centre: a centre at (400, 300) and a touch at (412, 290)
    // give (12, -10). The mark uses it on this map, and it is sent along so that the point within
    // the tile is known too.
    const pf::Float2 o{touch.x - s.x, touch.y - s.y};
    frame->setPosition(b);
    frame->setVisible(true);
    pf::SceneNode* mark = Node(Key::MY_MARK);
    mark->setPosition({b.x + o.x, b.y + o.y});
    mark->setVisible(true);

    const pf::Extent2 markSize = mark->getContentSize();
    // Starts up and to the right of the touch, past the mark's own size.
    pf::Float2 at{touch.x + markSize.width - 5, touch.y + markSize.height + 10};
    const pf::Extent2 boxSize = box->getContentSize();
    const pf::Extent2 tileSize = tile->getContentSize();
    const pf::Rect2 tileRect(s.x - tileSize.width / 2, s.y - tileSize.height / 2, tileSize.width,
                             tileSize.height);
    pf::Rect2 boxRect(at.x - boxSize.width / 2, at.y, boxSize.width, boxSize.height);
    // Shared edges do not count: a box standing on the tile's top covers nothing.
    const bool overlaps = boxRect.minX() < tileRect.maxX() && tileRect.minX() < boxRect.maxX() &&
                          boxRect.minY() < tileRect.maxY() && tileRect.minY() < boxRect.maxY();
    if (overlaps)
    {
        // Lifts the box until its lower edge meets the tile's top. With the top at 335 and the box
        // at 320 it rises by 15. The rectangle is updated as well, so the screen check below sees
        // the raised box.
        at.y += tileRect.maxY() - boxRect.minY();
        boxRect.origin.y = at.y;
    }
    const pf::Extent2 visible = Visible();
    const pf::Rect2 screen(0, 0, visible.width, visible.height);
    const pf::Rect2 all = screen.merged(boxRect);
    // The merged rectangle equals the screen when the box lies within it. Otherwise the box moves
    // back by what sticks out: a right edge at 1300 on a screen 1280 wide moves it 20 to the left.
    if (all != screen)
    {
        at.x -= std::max(0.0f, all.maxX() - screen.maxX());
        at.y -= std::max(0.0f, all.maxY() - screen.maxY());
    }
    box->setPosition(at);
    box->setVisible(true);

    const auto area = static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(tile->getUserData()));
    SetFrameArea(area);
    SystemPacketSend::SelectZoneOnBattleRoyalMode(area, o);
}

void UIBattleRoyalMiniMap::onSelectAreaButtonOK(int type)
{
    if (!Ended(type) || m_pGameScene == nullptr)
        return;
    pf::SceneNode* box = GetPanel() != nullptr ? GetPanel()->getChildByTag(kTagConfirmBox) : nullptr;
    if (box == nullptr || m_pMapNode == nullptr || m_pMapNode->getChildByTag(kTagMyFrame) == nullptr)
        return;
    const unsigned char area = FrameArea();
    if (area == 0)
        return;
    // Only the box goes; the frame and its area stay, so GetSelectAreaButton still reports the
    // confirmed choice.
    box->setVisible(false);
    SystemPacketSend::MoveFieldBattleRoyal(area, m_pGameScene->GetBattleRoyalRespawnPos(area));
    const bool solo = UtilModeCommon::IsBattleRoyalSolo();
    // Solo play has nobody to chat with: the button stops taking touches and the cross over it
    // appears. In the other case both are reversed, so an earlier solo round leaves nothing
    // behind.
    if (pf::Button* chat = Cloud::InputData::GetChattingButton())
        chat->setTouchEnabled(!solo);
    if (pf::ImageNode* chatX = Cloud::GUIData::GetChattingXSprite())
        chatX->setVisible(solo);
}

void UIBattleRoyalMiniMap::onSelectAreaButtonCancle(int type)
{
    if (!Ended(type))
        return;
    pf::SceneNode* box = GetPanel() != nullptr ? GetPanel()->getChildByTag(kTagConfirmBox) : nullptr;
    pf::SceneNode* frame = m_pMapNode != nullptr ? m_pMapNode->getChildByTag(kTagMyFrame) : nullptr;
    if (box == nullptr || frame == nullptr || FrameArea() == 0)
        return;
    box->setVisible(false);
    frame->setVisible(false);
    Node(Key::MY_MARK)->setVisible(false);
    // Cleared after the check above, so a second cancel finds no choice and sends nothing. Area 0
    // in the packet stands for no choice, the value SetTeamSelectArea hides the teammate's frame
    // for.
    SetFrameArea(0);
    SystemPacketSend::SelectZoneOnBattleRoyalMode(0, pf::Float2());
}

unsigned char UIBattleRoyalMiniMap::GetSelectAreaButton() const
{
    const pf::SceneNode* frame = m_pMapNode != nullptr ? m_pMapNode->getChildByTag(kTagMyFrame) : nullptr;
    // The frame must be visible as well as hold an area.
    return frame != nullptr && frame->isVisible() ? FrameArea() : 0;
}

// Collects only the areas that have a button, so excepted ones and gaps in the numbering cannot be
// drawn. Without a map it returns 0, no area.
unsigned char UIBattleRoyalMiniMap::GetRandomArea() const
{
    std::vector<unsigned char> areas;
    for (std::size_t i = 0; i < m_vecAreaButtons.size(); ++i)
        if (m_vecAreaButtons[i] != nullptr)
            areas.push_back(static_cast<unsigned char>(i));
    if (areas.empty())
        return 0;
    return areas[UtilMath::RandomValue(static_cast<unsigned int>(areas.size()))];
}

void UIBattleRoyalMiniMap::SetTeamSelectArea(unsigned char area, const pf::Float2& offset)
{
    pf::SceneNode* frame = m_pMapNode != nullptr ? m_pMapNode->getChildByTag(kTagTeamFrame) : nullptr;
    if (m_eState != BR_MINIMAP_SELECT_AREA || frame == nullptr)
        return;
    pf::SceneNode* mark = Node(Key::TEAM_MARK);
    // A number within the table but without a tile leaves the teammate's old frame as it is. Area
    // 0, or one beyond the table, hides the frame and the mark.
    if (area != 0 && area < m_vecAreaButtons.size())
    {
        const pf::Button* button = m_vecAreaButtons[area];
        if (button == nullptr)
            return;
        const pf::Float2 at = button->getPosition();
        frame->setPosition(at);
        frame->setVisible(true);
        mark->setPosition({at.x + offset.x, at.y + offset.y});
        mark->setVisible(true);
        return;
    }
    frame->setVisible(false);
    mark->setVisible(false);
}

void UIBattleRoyalMiniMap::addMapUserInfo(unsigned char area, bool teamMate)
{
    if (m_eState != BR_MINIMAP_SELECT_AREA)
        return;
    // Until SetMap has run the count table is empty, so early users are put aside and
    // RefreshMapUser adds them once the tiles exist. Area 0 has a count but no tile, so nothing is
    // drawn for it.
    if (area < m_vecUserCounts.size())
    {
        ++m_vecUserCounts[area];
        AddUserInMap(area, m_vecUserCounts[area], teamMate);
        return;
    }
    m_mapPendingUsers.emplace(area, teamMate);
}

void UIBattleRoyalMiniMap::RefreshMapUser()
{
    for (const auto& [area, teamMate] : m_mapPendingUsers)
        if (area < m_vecUserCounts.size())
        {
            ++m_vecUserCounts[area];
            AddUserInMap(area, m_vecUserCounts[area], teamMate);
        }
    // Entries that fit no area of this map are dropped along with the rest.
    m_mapPendingUsers.clear();
}

void UIBattleRoyalMiniMap::AddUserInMap(unsigned char area, unsigned char count, bool teamMate)
{
    if (area >= m_vecAreaButtons.size() || area >= m_vecUserCounts.size())
        return;
    pf::ImageNode* image = TileImage(m_vecAreaButtons[area]);
    if (image == nullptr)
        return;
    auto* countLabel = dynamic_cast<pf::Label*>(image->getChildByTag(kTagCountLabel));
    // A visible count means the tile has already run out of dots, so only the number changes.
    if (countLabel != nullptr && countLabel->isVisible())
    {
        countLabel->setString(std::to_string(count));
        return;
    }
    const int dots = Cloud::MapData::GetMapVisibleCountSprite();
    if (count > dots)
    {
        // One user more than there are dots shows all children at once, the "..." and the number
        // included. With 8 dots that happens at the ninth user.
        for (pf::SceneNode* child : image->getChildren())
            child->setVisible(true);
        if (countLabel != nullptr)
            countLabel->setString(std::to_string(count));
    }
    else
        for (int i = 0; i < count; ++i)
            if (pf::SceneNode* dot = image->getChildByTag(i); dot != nullptr && !dot->isVisible())
            {
                // Only a dot that was still hidden is made dark, so a first dot already in the
                // team colour keeps it when more users arrive.
                dot->setColor(kDark);
                dot->setVisible(true);
            }
    if (teamMate)
    {
        // The teammate takes the first dot whatever the order of arrival, with a picture from the
        // other atlas; the texture has to be changed along with the rectangle.
        if (auto* dot = dynamic_cast<pf::ImageNode*>(image->getChildByTag(0)))
        {
            dot->setTexture(kAtlasUi2);
            dot->setTextureRect(pf::Rect2(500, 420, 45, 70));
            dot->setColor(pf::Rgb8::CUSTOM_TEAM);
        }
        // Now that the teammate is counted on a tile, the frame and mark of the earlier choice are
        // no longer needed.
        if (pf::SceneNode* frame = m_pMapNode->getChildByTag(kTagTeamFrame))
            frame->setVisible(false);
        Node(Key::TEAM_MARK)->setVisible(false);
    }
}
