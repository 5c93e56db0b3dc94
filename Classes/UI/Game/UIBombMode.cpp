/*
 * Drives the bomb mode's overlay: hero and weapon pick, face-off, state panel, bomb countdown,
 * notices, round result and team chat. Initialize hangs the nodes on named layers that must
 * already be registered, since a builder that misses its layer returns without building.
 * ChangeStep then stores a step in Mode::Bomb and runs the matching Step method, which shows and
 * hides those layers. Match data stays in Mode::Bomb and is fetched again when needed, while this
 * class holds pointers to the nodes it built. A team index picks a column or member list, whereas
 * a side (0 attacking, 1 defending) picks colours and pictures, so the two are not
 * interchangeable.
 */
#include "UI/Game/UIBombMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Map/UtilMap.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/CMobileStringFilter.h"
#include "System/ObserverCamera.h"
#include "UI/Foundation/CommonUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kLogTag = "UIBombMode";
constexpr unsigned char kStageFriend = 1;
constexpr unsigned char kStageBomb = 5;
constexpr unsigned char kLastHero = 27;
// A member of this m_btKind gets a portrait in its row during a full refresh, but its hero does
// not mark or lock a button in the pick list.
constexpr int kRowPresencePortraitOnly = 2;

constexpr const char* kUi = "ui_a8.pvr.ccz";
constexpr const char* kUi4 = "ui4_a8.pvr.ccz";
constexpr const char* kBasic9 = "basic9_a8.pvr.ccz";
constexpr const char* kBasic2 = "basic2_a4.pvr.ccz";
constexpr const char* kBasic5 = "basic5_a8.pvr.ccz";
constexpr const char* kRobbyButton = "button_robby_w.pvr.ccz";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonSelected = "button_bg_w_a8.pvr.ccz";
constexpr const char* kButtonDisabled = "button_bg_b_a8.pvr.ccz";
constexpr const char* kWeaponFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kFont = "Arial";

const pf::Rect2 kExitIcon(740, 345, 54, 55);
const pf::Rect2 kGuideHero[2] = {pf::Rect2(500, 100, 120, 120), pf::Rect2(620, 100, 120, 120)};
const pf::Rect2 kGuideWeapon[2] = {pf::Rect2(740, 100, 120, 120), pf::Rect2(860, 100, 120, 120)};
const pf::Rect2 kFaceOffCentre(0, 600, 440, 410);
const pf::Rect2 kSarnRow(0, 105, 114, 35);
const pf::Rect2 kTormoRow(0, 35, 114, 35);
const pf::Rect2 kOtherRow(0, 70, 114, 35);
const pf::Rect2 kSidePanel[2] = {pf::Rect2(540, 880, 80, 90), pf::Rect2(620, 880, 75, 90)};
const pf::Rect2 kBombIcon(0, 920, 80, 104);
const pf::Rect2 kDefusedIcon(80, 920, 100, 104);
const pf::Rect2 kRoundCaption(180, 880, 300, 70);
const pf::Rect2 kResultA(0, 0, 210, 80);
const pf::Rect2 kResultB(210, 0, 170, 80);
const pf::Rect2 kResultC(380, 0, 150, 80);
const pf::Rect2 kResultD(640, 540, 180, 80);
const pf::Rect2 kMarkOuter(920, 0, 50, 50);
const pf::Rect2 kMarkInner(180, 300, 35, 35);
const pf::Rect2 kTabIcon[3] = {pf::Rect2(275, 143, 50, 50), pf::Rect2(232, 143, 43, 50),
                               pf::Rect2(120, 920, 40, 50)};
const pf::Rect2 kScore[3] = {pf::Rect2(540, 970, 40, 50), pf::Rect2(580, 970, 40, 50),
                             pf::Rect2(620, 970, 40, 50)};
const pf::Rect2 kDeadMark[2] = {pf::Rect2(640, 620, 70, 75), pf::Rect2(640, 695, 70, 75)};
const pf::Rect2 kBombPanel(695, 880, 295, 75);
const pf::Rect2 kChatBadge[2] = {pf::Rect2(920, 0, 50, 50), pf::Rect2(970, 0, 50, 50)};
const pf::Rect2 kInputBackground(0, 140, 32, 32);
// Indexed by hero number minus one: hero 1 is the first entry and hero 26 the last. PortraitRect
// does the shift and the range check, so read the table through it.
const pf::Rect2 kPortraits[26] = {
    {680, 610, 50, 50}, {730, 610, 50, 50}, {780, 610, 50, 50}, {830, 610, 50, 50}, {680, 660, 50, 50},
    {730, 660, 50, 50}, {0, 620, 50, 50},   {50, 620, 50, 50},  {100, 620, 50, 50}, {890, 610, 50, 50},
    {880, 660, 50, 50}, {840, 920, 50, 50}, {890, 920, 50, 50}, {0, 670, 50, 50},   {50, 670, 50, 50},
    {100, 670, 50, 50}, {0, 720, 50, 50},   {50, 720, 50, 50},  {100, 720, 50, 50}, {440, 810, 50, 50},
    {150, 670, 50, 50}, {150, 720, 50, 50}, {170, 825, 50, 50}, {610, 325, 50, 50}, {960, 610, 50, 50},
    {350, 0, 50, 50}};

// Anchor points as fractions of a node's size, with y growing upward: (0, 1) is the top left
// corner and (1, 0) the bottom right one. Offsets from a top anchor are therefore negative when
// they lead into the node.
const pf::Float2 kTL(0.0f, 1.0f), kTR(1.0f, 1.0f), kMT(0.5f, 1.0f), kMB(0.5f, 0.0f), kML(0.0f, 0.5f),
    kMR(1.0f, 0.5f), kC(0.5f, 0.5f), kBL(0.0f, 0.0f), kBR(1.0f, 0.0f);
const pf::Rgb8 kBombGrey(128, 128, 128);
// An unclaimed bomb mark is grey at this opacity, and a claimed one is white at 255. Both the
// member rows and the face-off rows use the pair.
constexpr std::uint8_t kDimOpacity = 100;
constexpr float kRowHeight = 65.0f;
constexpr float kFaceRowWidth = 230.0f;
constexpr int kActionBombTick = 9001;

const pf::Rgb8& SideColour(unsigned char side)
{
    return side == 0 ? pf::Rgb8::SARN : pf::Rgb8::TORMO;
}

pf::Rgba8 Rgba(const pf::Rgb8& c)
{
    return pf::Rgba8(c.r, c.g, c.b, 255);
}

// Puts node's point nodeAnchor on base's point baseAnchor + offset; base is node's parent when inBase.
void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
           const pf::Float2& offset, const pf::Float2& nodeAnchor, bool inBase)
{
    // A null node or base is skipped, so builders can pass nodes whose creation failed. The
    // position is computed once, at the call: a node that is not a child of base stays where it is
    // when base moves later.
    if (node == nullptr || base == nullptr)
        return;
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, inBase));
}

pf::Float2 Offset(float x, float y)
{
    return pf::Float2(x, y);
}

Mode::Bomb* Bomb()
{
    return Mode::Mgr::GetBomb();
}

GameScene* Scene()
{
    return Cloud::MapData::GetGameScene();
}

bool InBombMatch()
{
    return Cloud::MapData::GetStageType() == kStageBomb;
}

// The local side (0 attacking, 1 defending).
unsigned char LocalSide()
{
    // Any value but 1, and also missing mode data, counts as attacking, so callers can index
    // two-entry tables with the result directly.
    Mode::Bomb* bomb = Bomb();
    return bomb != nullptr && bomb->m_btMyTeam == 1 ? 1 : 0;
}

unsigned char LocalTeam()
{
    // This is the index of the local team's member list, not its side. Values from 2 up and
    // missing mode data fall back to 0, which keeps 1 - LocalTeam() a valid index for the other
    // team.
    Mode::Bomb* bomb = Bomb();
    return bomb != nullptr && bomb->m_btMyRow < 2 ? bomb->m_btMyRow : 0;
}

std::vector<Mode::ClientData>* TeamMembers(unsigned char team)
{
    // Hands out the address of the list inside the mode's own row, not a copy. Writing through it
    // changes the match data, and the pointer should not be kept beyond the current call.
    Mode::Bomb* bomb = Bomb();
    Mode::Bomb::Row* row = bomb != nullptr ? bomb->GetRow(team) : nullptr;
    return row != nullptr ? &row->m_vecMembers : nullptr;
}

std::vector<Mode::ClientData>* MyTeam()
{
    Mode::Bomb* bomb = Bomb();
    Mode::Bomb::Row* row = bomb != nullptr ? bomb->GetMyTeamData() : nullptr;
    return row != nullptr ? &row->m_vecMembers : nullptr;
}

// Slot numbers come from member data and index arrays of kRows entries. Callers ask here first and
// leave on false, so an out-of-range slot ends as a log line that names the caller's purpose
// instead of an access past the array.
bool RowOk(unsigned int row, const char* what)
{
    if (row < static_cast<unsigned>(UIBombMode::kRows))
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: row index %u has no member row; skipped",
                             what, row);
    return false;
}

std::string ClanText(const char* clan)
{
    // No clan gives an empty string, so a row does not show a bare pair of brackets. The buffer
    // takes 63 characters: a clan name of up to 61 bytes keeps both brackets, and a longer one is
    // cut at the end.
    if (clan == nullptr || clan[0] == '\0')
        return std::string();
    char text[64] = {};
    std::snprintf(text, sizeof text, "%s%s%s", "[", clan, "]");
    return text;
}

// A child by tag of a node that may not have been built.
pf::SceneNode* ChildOf(pf::SceneNode* parent, int tag)
{
    return parent != nullptr ? parent->getChildByTag(tag) : nullptr;
}

// Changes colour and opacity but not visibility. Whether the mark is seen at all is decided by
// ShowMemberInfoBombSprite and HideMemberInfoBombSprite, so a claim can be recorded on a row whose
// mark is hidden.
void SetBombMark(pf::SceneNode* row, const pf::Rgb8& colour, std::uint8_t opacity)
{
    if (pf::SceneNode* bomb = ChildOf(row, UIBombMode::kTagRowBomb))
    {
        bomb->setColor(colour);
        bomb->setOpacity(opacity);
    }
}

void ShowChild(pf::SceneNode* parent, int tag, bool shown)
{
    if (pf::SceneNode* child = ChildOf(parent, tag))
        child->setVisible(shown);
}

pf::Label* MakeLabel(float size)
{
    return pf::Label::createWithSystemFont("", kFont, size);
}

// The item icon of an item number of that type, drawn from the atlas of item 1 of the type.
const StItemData* ItemOf(int number, unsigned char type)
{
    return ReferenceManager::Item.GetItemByNumType(number, type);
}

std::string ItemAtlas(const StItemData* item)
{
    // The length is bounded by the size of the field, because a name that fills the whole array
    // has no terminating zero to stop at. A missing item gives an empty atlas name.
    return item != nullptr ? std::string(item->m_szIconTexture,
                                         strnlen(item->m_szIconTexture, sizeof item->m_szIconTexture))
                           : std::string();
}

// The inner picture is a child of the outer one, so toggling the outer node by its tag shows or
// hides both. The mark starts hidden, and its half scale applies to the inner part as well.
pf::ImageNode* MakeMark(pf::SceneNode* button, int tag)
{
    pf::ImageNode* outer = pf::ImageNode::create(kUi4, kMarkOuter);
    if (outer == nullptr || button == nullptr)
        return nullptr;
    outer->setScale(0.5f);
    outer->setVisible(false);
    button->addChild(outer, 1, tag);
    Place(outer, button, kMT, Offset(0, -5), kC, true);
    if (pf::ImageNode* inner = pf::ImageNode::create(kUi, kMarkInner))
    {
        outer->addChild(inner);
        Place(inner, outer, kC, Offset(0, 0), kC, true);
    }
    return outer;
}

pf::Button* MakeButton(const char* normal, const char* selected, const char* disabled,
                       const pf::Extent2& size)
{
    pf::Button* button = pf::Button::create(normal, selected, disabled);
    if (button == nullptr)
        return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(size);
    return button;
}

// A square cell of a pick list: a touchable button centred in a holder of the cell's size, the
// button tagged in the holder. Null when the button cannot be made.
pf::Button* MakeListCell(float cell, int tag, pf::Widget*& holder)
{
    // The holder is filled in before the button is tried, so it is set even when null is returned;
    // callers skip the cell in that case and do not add the holder. The tag carries the hero or
    // item number that the click handlers read back from the sender.
    holder = pf::Widget::create();
    holder->setContentSize(pf::Extent2(cell, cell));
    holder->setAnchorPoint(kC);
    pf::Button* button = MakeButton(kButtonNormal, kButtonSelected, kButtonDisabled, pf::Extent2(cell, cell));
    if (button == nullptr)
        return nullptr;
    button->setTouchEnabled(true);
    holder->addChild(button, 0, tag);
    Place(button, holder, kC, Offset(0, 0), kC, true);
    return button;
}

void AddCentredIcon(pf::Button* button, pf::ImageNode* icon, float scale)
{
    if (icon == nullptr)
        return;
    icon->setScale(scale);
    button->addChild(icon);
    Place(icon, button, kC, Offset(0, 0), kC, true);
}

// Holds no state of its own, which lets a single object serve the chat box of whichever overlay is
// alive.
class ChattingDelegate : public pf::TextInputDelegate
{
public:
    void editBoxEditingDidBegin(pf::TextInput* box) override
    {
        // BuildChat creates the box hidden. It appears when editing begins and is hidden again by
        // OnChatReturn or Hide.
        if (box != nullptr)
            box->setVisible(true);
    }
    void editBoxReturn(pf::TextInput* box) override
    {
        if (box == nullptr)
            return;
        // Climbs from the box through its parents until it meets the overlay that owns it, then
        // stops. A box that hangs under no UIBombMode is ignored.
        for (pf::SceneNode* node = box->getParent(); node != nullptr; node = node->getParent())
            if (auto* overlay = dynamic_cast<UIBombMode*>(node))
            {
                overlay->OnChatReturn(box);
                return;
            }
    }
};

ChattingDelegate& Delegate()
{
    // A function-local static lives until the program ends, so the address given to the text box
    // in BuildChat outlasts any overlay.
    static ChattingDelegate s_delegate;
    return s_delegate;
}

// One buffer for the whole program rather than one per overlay. It keeps the last line typed, cut
// to the allowed length, and LineBuffer gives read access to it.
char s_lineBuffer[UIBombMode::kChatBufferBytes] = {};

// At most max bytes of text, cut where a UTF-8 character starts.
std::size_t Utf8Cut(const std::string& text, std::size_t max)
{
    if (text.size() <= max)
        return text.size();
    std::size_t cut = max;
    // Bytes of the form 10xxxxxx continue a character, so the cut steps back until it stands on a
    // first byte. Example with max 4 and "abc" followed by a two-byte letter and more text: byte 4
    // is a continuation, byte 3 is not, so 3 bytes are kept. The index is in range because the
    // text is longer than max here.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
} // namespace

const pf::Rgb8 UIBombMode::kLocalTint(1, 255, 91);

UIBombMode::~UIBombMode() = default;

const char* UIBombMode::LineBuffer()
{
    return s_lineBuffer;
}

pf::SceneNode* UIBombMode::Node(const char* name) const
{
    // Registration is checked before the lookup, so an unknown name gives null. SetShown and the
    // casts in the Step methods rely on this and do nothing for a layer that is not there.
    return IsRegistered(name) ? Get<pf::SceneNode>(name) : nullptr;
}

void UIBombMode::SetShown(const char* name, bool shown) const
{
    if (pf::SceneNode* node = Node(name))
        node->setVisible(shown);
}

pf::SceneNode* UIBombMode::PrepareChild(int tag) const
{
    pf::SceneNode* prepare = Node("PrepareLayer");
    return prepare != nullptr ? prepare->getChildByTag(tag) : nullptr;
}

// Slots are the tab order on screen and item types are the keys of the item table: 0 and 1 map to
// themselves, and slot 2 maps to type 5. Callers must test for -1 before using the result as a
// type. ItemTypeSlot is the inverse, so a change here has to be made there too.
int UIBombMode::SlotItemType(unsigned char slot)
{
    switch (slot)
    {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 5;
    default:
        return -1;
    }
}

unsigned char UIBombMode::ItemTypeSlot(int itemType)
{
    // Returns 255 for an item type that has no slot. That is outside the three slots, so it must
    // not be used as an index.
    switch (itemType)
    {
    case 0:
        return 0;
    case 1:
        return 1;
    case 5:
        return 2;
    default:
        return 255;
    }
}

pf::Rect2 UIBombMode::PortraitRect(unsigned char hero)
{
    // Hero 0, meaning no pick yet, and numbers above 26 give an empty rectangle, which blanks a
    // portrait instead of showing a wrong face.
    if (hero >= 1 && hero <= 26)
        return kPortraits[hero - 1];
    return pf::Rect2();
}

// ---------------------------------------------------------------- construction

bool UIBombMode::Initialize()
{
    // The builders append to m_vecHeroButtons and m_vecWeaponTabs and add child nodes, so a second
    // run would double them all. A repeated call therefore leaves at once with false.
    if (m_bInitialized)
        return false;
    BuildChat();
    BuildMemberRows();
    BuildBombButton();
    BuildHeroList();
    BuildGuideMarks();
    BuildWeaponStrip();
    BuildFaceOffLayer();
    BuildStatePanel();
    BuildBombPanel();
    BuildRoundResultLayer();
    BuildExitButton();
    m_bInitialized = true;
    return true;
}

void UIBombMode::BuildExitButton()
{
    pf::SceneNode* prepare = Node("PrepareLayer");
    pf::Button* button = pf::Button::create(kRobbyButton, "", "");
    if (prepare == nullptr || button == nullptr)
        return;
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(40, 38));
    button->setTouchEnabled(true);
    prepare->addChild(button);
    Place(button, prepare, kMT, Offset(0, 0), kMT, true);
    button->addTouchEventListener(
        [](pf::SceneNode* sender, pf::Widget::TouchEventType type)
        {
            // The scene is looked up at the moment of the touch, so nothing is captured that could
            // go stale. The touch type is passed on unchanged, which leaves it to the scene to
            // decide which phase of the touch counts.
            if (GameScene* scene = Scene())
                scene->menuExitCallback(sender, type);
        });
    if (pf::NineSliceImage* icon = pf::NineSliceImage::create(kUi, kExitIcon))
    {
        icon->setScale(0.5f);
        button->addChild(icon);
        Place(icon, button, kC, Offset(0, 0), kC, true);
    }
    m_pExitButton = button;
}

void UIBombMode::BuildGuideMarks()
{
    pf::SceneNode* prepare = Node("PrepareLayer");
    if (prepare == nullptr)
        return;
    // Both marks sit on the same spot and start hidden. ShowPickPart shows one and hides the
    // other, so they do not overlap during a pick.
    const int tags[2] = {kTagGuideHero, kTagGuideWeapon};
    const pf::Rect2* frames[2] = {kGuideHero, kGuideWeapon};
    for (int i = 0; i < 2; ++i)
    {
        pf::ImageNode* mark = pf::ImageNode::create(kUi4, frames[i][0]);
        if (mark == nullptr)
            continue;
        mark->setVisible(false);
        prepare->addChild(mark, 1, tags[i]);
        Place(mark, prepare, kMT, Offset(0, -170), kMT, true);
        pf::FrameAnimation* animation = pf::FrameAnimation::create(0.5f);
        animation->addFrame(kUi4, frames[i][0]);
        animation->addFrame(kUi4, frames[i][1]);
        mark->runAction(pf::RepeatForever::create(pf::FramePlayer::create(animation)));
    }
}

void UIBombMode::BuildFaceOffLayer()
{
    pf::SceneNode* prepare = Node("PrepareLayer");
    if (prepare == nullptr)
        return;
    // Falls back to the visible screen size while the overlay has no content size, since the shade
    // would otherwise have no area.
    const pf::Extent2 size =
        getContentSize().width > 0 ? getContentSize() : pf::Stage::Get().getVisibleSize();
    pf::ColorLayer* layer = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, 100), size.width, size.height);
    layer->setVisible(false);
    prepare->addChild(layer, 2, kTagFaceOff);
    Place(layer, prepare, kC, Offset(0, 0), kC, true);
    if (pf::ImageNode* centre = pf::ImageNode::create(kBasic9, kFaceOffCentre))
    {
        centre->setScale(0.8f);
        layer->addChild(centre, 0, kTagFaceOffCentre);
        Place(centre, layer, kC, Offset(0, -35), kC, true);
    }
    // The column index is the team number itself, not own or other: team 0 is on the left and team
    // 1 on the right for both sides. The row index is the member's slot. The pictures set here are
    // placeholders until FillFaceOffRow chooses them by side.
    for (int team = 0; team < 2; ++team)
        for (int i = 0; i < kRows; ++i)
        {
            pf::NineSliceImage* row = pf::NineSliceImage::create(kUi, team == 0 ? kSarnRow : kTormoRow);
            if (row == nullptr)
                continue;
            row->setOpacity(180);
            row->setContentSize(pf::Extent2(kFaceRowWidth, kRowHeight));
            row->setVisible(false);
            layer->addChild(row, 1);
            // Rows start 110 below the top and follow every 70, so row 0 is at -110 and row 4 at
            // -390. With a height of 65 that leaves gaps of 5. RunAnimationWaitingCombatLayers
            // repeats these figures, so change both together.
            if (team == 0)
                Place(row, layer, kTL, Offset(10, -110 - 70.0f * i), kTL, true);
            else
                Place(row, layer, kTR, Offset(-10, -110 - 70.0f * i), kTR, true);
            if (pf::ImageNode* bomb = pf::ImageNode::create(kUi4, kBombIcon))
            {
                bomb->setContentSize(pf::Extent2(38, 49));
                // The frame is 80 by 104, so the scales are 38 / 80 = 0.475 and 49 / 104, about
                // 0.471, which draws the icon at roughly 38 by 49.
                bomb->setScale(38.0f / kBombIcon.size.width, 49.0f / kBombIcon.size.height);
                bomb->setColor(kBombGrey);
                bomb->setOpacity(kDimOpacity);
                row->addChild(bomb, 0, kTagRowBomb);
                Place(bomb, row, kML, Offset(10, 0), kML, true);
            }
            // Half the icon's width: the text is centred 19 to the right of the row's middle, to
            // allow for the bomb icon at the left edge.
            const float shift = 38.0f * 0.5f;
            for (int tag : {kTagRowName, kTagRowClan})
            {
                pf::Label* label = MakeLabel(18);
                label->setTextColor(Rgba(team == 0 ? pf::Rgb8::TORMO : pf::Rgb8::SARN));
                row->addChild(label, 1, tag);
                Place(label, row, kC, Offset(shift, tag == kTagRowName ? 8.5f : -8.5f), kC, true);
            }
            m_pFaceOffRow[team][i] = row;
        }
    // Runs after the rows exist, because the side panel stands on top of the first row of its
    // column. The row is not the panel's parent, hence the false for inBase.
    for (int team = 0; team < 2; ++team)
    {
        pf::ImageNode* panel = pf::ImageNode::create(kUi4, kSidePanel[0]);
        if (panel == nullptr || m_pFaceOffRow[team][0] == nullptr)
            continue;
        panel->setScale(0.6f);
        layer->addChild(panel, 1, team == 0 ? kTagSidePanelLeft : kTagSidePanelRight);
        Place(panel, m_pFaceOffRow[team][0], kMT, Offset(0, 2), kMB, false);
    }
}

void UIBombMode::BuildRoundResultLayer()
{
    pf::SceneNode* game = Node("GameLayer");
    if (game == nullptr)
        return;
    const pf::Extent2 size =
        getContentSize().width > 0 ? getContentSize() : pf::Stage::Get().getVisibleSize();
    pf::ColorLayer* band = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, 160), size.width, size.height / 6.0f);
    // With the anchor in force, the middle of the band lies on the middle of the screen, and the
    // scaling in ShowRoundResultLayer grows and shrinks around that point.
    band->setIgnoreAnchor(false);
    band->setAnchorPoint(kC);
    band->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    band->setVisible(false);
    game->addChild(band, 5);
    pf::ImageNode* caption = pf::ImageNode::create(kUi4, kRoundCaption);
    if (caption != nullptr)
    {
        caption->setScale(0.6f);
        band->addChild(caption, 0, kTagResultCaption);
        Place(caption, band, kMT, Offset(-15, 0), kMB, true);
        // This is the frame of round 1. Later rounds lie 60 further right each, and
        // ShowRoundResultLayer picks the frame when a round ends.
        if (pf::ImageNode* number = pf::ImageNode::create(kUi4, pf::Rect2(180, 950, 60, 70)))
        {
            number->setScale(0.6f);
            band->addChild(number, 0, kTagResultRound);
            Place(number, caption, kMR, Offset(-7, 0), kML, false);
        }
    }
    const std::pair<int, pf::Rect2> results[] = {
        {kTagResultLeft, kResultB}, {kTagResultRight, kResultC}, {kTagResultCentre, kResultD}};
    const float dx[] = {-80.0f, 80.0f, 0.0f};
    for (int i = 0; i < 3; ++i)
        if (pf::ImageNode* image = pf::ImageNode::create(kBasic2, results[i].second))
        {
            image->setVisible(false);
            band->addChild(image, 0, results[i].first);
            Place(image, band, kC, Offset(dx[i], 0), kC, true);
        }
    m_pRoundResult = band;
}

// ---------------------------------------------------------------- show, hide, steps

void UIBombMode::Show(bool refresh)
{
    // Showing the overlay during a bomb match replays the stored step, so the screen matches the
    // point the match has reached. Outside a bomb match it acts at step 0 alone: it brings up the
    // waiting screen and reports ready. The base class is called last, when the layers are already
    // arranged.
    Mode::Bomb* bomb = Bomb();
    if (InBombMatch())
    {
        if (bomb != nullptr && bomb->EnterBombMode())
            ChangeStep(bomb->m_btStep);
    }
    else if (bomb != nullptr && bomb->m_btStep == 0)
    {
        StepWaitingPlayers();
        SystemPacketSend::BOMB::SendReadyToSelect();
    }
    IUserInterface::Show(refresh);
}

void UIBombMode::Hide()
{
    // Cancels the delayed part of StepEndRound, which runs as an action on this node and would
    // otherwise bring up the round result after the overlay has gone. The bomb countdown runs on
    // its own label, so it needs the separate stop that follows.
    stopAllActions();
    StopBombTimer();
    if (Mode::Bomb* bomb = Bomb())
    {
        bomb->PlayPumpSound(false);
        bomb->ResetBombOwner();
        bomb->SetVisibleBombSiteGuideMark(false);
    }
    if (m_pChatInput != nullptr)
    {
        m_pChatInput->closeKeyboard();
        m_pChatInput->setVisible(false);
    }
    IUserInterface::Hide();
}

// The step is stored before its method runs, so whatever that method calls already sees the new
// value. Show passes the stored step in again, which means the Step methods must bear being run
// twice for the same step. A step above 6 is stored but changes nothing on screen.
void UIBombMode::ChangeStep(unsigned char step)
{
    if (Mode::Bomb* bomb = Bomb())
        bomb->m_btStep = step;
    switch (step)
    {
    case 0:
        StepWaitingPlayers();
        break;
    case 1:
        StepSelectCharacter();
        break;
    case 2:
        StepSelectWeapon();
        break;
    case 3:
        StepWaitingCombat();
        break;
    case 4:
        StepStartRound();
        break;
    case 5:
        StepInCombat();
        break;
    case 6:
        StepEndRound();
        break;
    default:
        break;
    }
}

// The prepare layer is shown while its pick parts, the timer, the rows and the chat stay hidden.
// The notice gets 0 seconds, so it remains until a later step hides or replaces it.
void UIBombMode::StepWaitingPlayers()
{
    InitMapImage();
    SetShown("PrepareLayer", true);
    for (const char* name : {"ChatBackgroundLayer", "RoundSprite", "RoundNumSprite", "TimerLayer",
                             "MembersLayer", "ChatTeamImageLayer"})
        SetShown(name, false);
    for (int tag : {kTagHeroList, kTagWeaponStrip, kTagGuideHero, kTagGuideWeapon})
        if (pf::SceneNode* node = PrepareChild(tag))
            node->setVisible(false);
    SetShown("GameLayer", true);
    SetShown("PlayerState", false);
    ShowNoticeMessage(0, 0.0f);
}

void UIBombMode::StepSelectCharacter()
{
    GameScene* scene = Scene();
    if (scene != nullptr)
    {
        scene->HideGameHUD();
        // The scene's own chat button is switched off for the pick and stays off until
        // StepStartRound switches it on again, because the overlay brings its own chat during this
        // phase.
        if (auto* chat = dynamic_cast<pf::Widget*>(scene->getChildByTag(GameScene::kTagChatButton)))
            chat->setTouchEnabled(false);
    }
    // Hides the parts of all rows first. The calls below then show the parts for the members who
    // are present, so nothing from a player who left remains. It must therefore come before
    // ShowMemberInfoBombSprite and ShowPickPart.
    ResetMemberLayer();
    if (m_pChatList != nullptr)
        m_pChatList->removeAllItems();
    InitMapImage();
    HideNoticeMessage(false);
    HideRoundResultLayer();
    ShowMemberInfoBombSprite();
    UpdateTeamTypeSprite();
    UpdateRoundSprite();
    for (const char* name : {"PrepareLayer", "ChatBackgroundLayer", "RoundSprite", "RoundNumSprite",
                             "TimerLayer", "MembersLayer"})
        SetShown(name, true);
    if (auto* badge = dynamic_cast<pf::ImageNode*>(Node("ChatTeamImageLayer")))
    {
        badge->setTexture(kUi4);
        badge->setTextureRect(kChatBadge[LocalSide()]);
    }
    SetShown("ChatTeamImageLayer", true);
    SetShown("GameLayer", false);
    ShowPickPart(true);
    RunTimer();
    // In this stage type the hero the client already has is sent as the pick straight away,
    // without a click, and the portraits in the rows are shown. Without client data the number
    // sent is 0.
    if (Cloud::MapData::GetStageType() == kStageFriend)
    {
        const MyClientData* me = Common::GetMyClientData();
        SystemPacketSend::BOMB::SendSelectCharacter(LocalTeam(), me != nullptr ? me->btCurrentChar : 0);
        SetVisibleCharacterInfo(true);
    }
    UpdateAllCharMemberInfo();
    if (Mode::Bomb* bomb = Bomb())
        bomb->PlayPumpSound(false);
    GameSoundMgr::s_inst.SetVolumeBGM(1.0f);
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("BGM_Bombwar01.ogg", true);
    if (scene != nullptr && ObserverCamera::IsObserverCamOn())
        ObserverCamera::OnOffObserverHud(*scene, false);
}

// Starts on the first tab, with slot and list set together, because OnClickWeapon takes the slot
// from m_btCurrentSlot. The timer is not restarted: the loop begun by RunTimer in the hero step
// goes on, and the label is just refreshed.
void UIBombMode::StepSelectWeapon()
{
    m_btCurrentSlot = 0;
    CreateWeaponListViewItems(0);
    ShowPickPart(false);
    UpdateAllWeaponMemberInfo();
    ShowRemainSeconds();
}

// The hero pick and the weapon pick share the prepare layer: one shows, the other hides.
void UIBombMode::ShowPickPart(bool heroes)
{
    for (int tag : {kTagHeroList, kTagGuideHero})
        if (pf::SceneNode* node = PrepareChild(tag))
            node->setVisible(heroes);
    for (int tag : {kTagWeaponStrip, kTagGuideWeapon})
        if (pf::SceneNode* node = PrepareChild(tag))
            node->setVisible(!heroes);
    // Names and weapon icons share the middle of the team mates' rows, so one gives way to the
    // other. The local player's name stays, because that row has its weapon icons below it.
    SetVisibleNameInfo(heroes);
    SetVisibleWeaponInfo(!heroes);
}

void UIBombMode::ShowRemainSeconds() const
{
    if (auto* label = dynamic_cast<pf::Label*>(Node("TimerLabel")))
        label->setString(std::to_string(Bomb() != nullptr ? Bomb()->m_btRemainSeconds : 0));
}

// Rows are hidden, the layer is shown, and the animation then reveals as many rows as there are
// members. The names and pictures in them are not set here: UpdateWaitingCombatLayer has to have
// filled them beforehand.
void UIBombMode::StepWaitingCombat()
{
    ResetWaitingCombatLayer();
    for (const char* name : {"ChatBackgroundLayer", "MembersLayer"})
        SetShown(name, false);
    for (int tag : {kTagHeroList, kTagWeaponStrip, kTagGuideHero, kTagGuideWeapon})
        if (pf::SceneNode* node = PrepareChild(tag))
            node->setVisible(false);
    SetShown("TimerRoundTypeSprite", false);
    if (pf::SceneNode* layer = PrepareChild(kTagFaceOff))
        layer->setVisible(true);
    RunAnimationWaitingCombatLayers();
    ShowRemainSeconds();
}

void UIBombMode::StepStartRound()
{
    GameSoundMgr::s_inst.StopBGM();
    GameScene* scene = Scene();
    if (scene != nullptr)
    {
        if (auto* chat = dynamic_cast<pf::Widget*>(scene->getChildByTag(GameScene::kTagChatButton)))
            chat->setTouchEnabled(true);
        scene->BombModeResetRound();
    }
    ShowGameTimeLabel(false);
    // The pick timer and the bomb countdown both lower m_btRemainSeconds. If the timer's loop were
    // left running into the round, the count would fall twice as fast once a bomb is planted.
    StopTimer();
    // The portraits are hidden before they are filled, so a slot without a member this round does
    // not keep the face or dead mark of the last one.
    ResetPlayerStateLayer();
    UpdatePlayerStateCharSprite();
    UpdateScore();
    SetShown("GameLayer", true);
    SetShown("PlayerState", true);
    SetShown("PrepareLayer", false);
    if (pf::SceneNode* layer = PrepareChild(kTagFaceOff))
        layer->setVisible(false);
    HideInCombatBombOwnerSprite();
    if (Mode::Bomb* bomb = Bomb())
    {
        bomb->SetNewBombOwner(bomb->m_uBombOwner);
        bomb->ShowBombSiteGuideMark();
    }
    // Given 0 seconds, the notice has no end of its own. StepInCombat fades it out when fighting
    // begins.
    ShowNoticeMessage(1, 0.0f);
}

void UIBombMode::StepInCombat()
{
    if (Mode::Bomb* bomb = Bomb())
        bomb->ShowTormoSpeedBuffEffect();
    // The scene's clock was hidden by StepStartRound. It stays visible from here until
    // RunBombTimer replaces it with the bomb panel.
    ShowGameTimeLabel(true);
    HideNoticeMessage(false);
}

void UIBombMode::StepEndRound()
{
    StopBombTimer();
    Mode::Bomb* bomb = Bomb();
    GameScene* scene = Scene();
    if (bomb != nullptr)
        bomb->PlayPumpSound(false);
    if (scene != nullptr)
    {
        Mode::Bomb::HideDeadUI(*scene);
        scene->HideGameHUD();
    }
    // Reason 4 is the explosion: camera and effect play first and the result follows 3 seconds
    // later. The other reasons go straight to the result. In both cases the bomb owner is cleared
    // at once, without waiting for the delayed part.
    if (bomb != nullptr && bomb->m_btRoundEndReason == 4)
    {
        SetShown("PlayerState", false);
        bomb->PlayBombExplodeCamera();
        bomb->ShowBombExplodeEffect();
        // Drops a sequence still pending from an earlier call, so the result is not brought up
        // twice.
        stopAllActions();
        runAction(pf::Sequence::create({pf::Delay::create(3.0f), pf::Call::create(
                                                                     [this]
                                                                     {
                                                                         // The mode is fetched again because 3 seconds have
                                                                         // passed since the outer pointer was read and the
                                                                         // mode may have ended meanwhile.
                                                                         if (Mode::Bomb* b = Bomb())
                                                                             b->HideBombExplodeEffect();
                                                                         HideInCombatBombOwnerSprite();
                                                                         ShowRoundResultLayer();
                                                                     })}));
    }
    else
    {
        HideInCombatBombOwnerSprite();
        SetShown("PlayerState", false);
        ShowRoundResultLayer();
    }
    if (bomb != nullptr)
        bomb->ResetBombOwner();
}

// The direct way to the round result: no explosion and no delay whatever the reason, and the
// prepare layer is hidden as well. It does not store a step, so m_btStep keeps the value it had.
void UIBombMode::EnterStepEndRound()
{
    SetShown("PrepareLayer", false);
    StopBombTimer();
    Mode::Bomb* bomb = Bomb();
    if (bomb != nullptr)
        bomb->PlayPumpSound(false);
    if (GameScene* scene = Scene())
        Mode::Bomb::HideDeadUI(*scene);
    HideInCombatBombOwnerSprite();
    SetShown("PlayerState", false);
    ShowRoundResultLayer();
    if (bomb != nullptr)
        bomb->ResetBombOwner();
}

void UIBombMode::FillFaceOffRow(pf::NineSliceImage* row, const Mode::ClientData& member, bool attacking,
                                bool ownBackground)
{
    // The other team has the opposite side, so 1 - LocalSide() gives its picture. The text takes
    // the colour of the opposite side to stand out: with a defending local player, an own row gets
    // kTormoRow and SARN text.
    const unsigned char side = ownBackground ? LocalSide() : static_cast<unsigned char>(1 - LocalSide());
    row->setTexture(kUi, side == 0 ? kSarnRow : kTormoRow);
    row->setContentSize(pf::Extent2(kFaceRowWidth, kRowHeight));
    const pf::Rgb8& text = SideColour(static_cast<unsigned char>(1 - side));
    if (auto* bomb = dynamic_cast<pf::ImageNode*>(row->getChildByTag(kTagRowBomb)))
    {
        bomb->setVisible(attacking);
        // The carrier is matched by user number, not by slot. The icon is visible on all attacking
        // rows, and the carrier's is the one in full white.
        const bool owner = Bomb() != nullptr && Bomb()->m_uBombOwner == member.m_uUserSeq;
        bomb->setColor(owner ? pf::Rgb8::WHITE : kBombGrey);
        bomb->setOpacity(owner ? 255 : kDimOpacity);
    }
    if (auto* name = dynamic_cast<pf::Label*>(row->getChildByTag(kTagRowName)))
    {
        name->setString(member.m_szNickname);
        name->setTextColor(Rgba(text));
    }
    if (auto* clan = dynamic_cast<pf::Label*>(row->getChildByTag(kTagRowClan)))
    {
        clan->setString(ClanText(member.m_szClanName));
        clan->setTextColor(Rgba(text));
    }
}

// Call this before the face-off animation. It begins by hiding the rows and does not show them
// again; RunAnimationWaitingCombatLayers does that. Calling it afterwards would fill the rows but
// leave them out of sight.
void UIBombMode::UpdateWaitingCombatLayer()
{
    ResetWaitingCombatLayer();
    Mode::Bomb* bomb = Bomb();
    if (bomb == nullptr)
        return;
    const unsigned char local = LocalTeam();
    for (unsigned char team = 0; team < 2; ++team)
    {
        std::vector<Mode::ClientData>* members = TeamMembers(team);
        if (members == nullptr)
            continue;
        const bool own = team == local;
        const unsigned char side = own ? LocalSide() : static_cast<unsigned char>(1 - LocalSide());
        for (const Mode::ClientData& member : *members)
        {
            // User number 0 marks an empty seat, and a slot outside the column has no row to fill,
            // so both are passed over.
            if (member.m_uUserSeq == 0 || !RowOk(member.m_btSlot, "face-off"))
                continue;
            if (pf::NineSliceImage* row = m_pFaceOffRow[team][member.m_btSlot])
                FillFaceOffRow(row, member, side == 0, own);
        }
        if (pf::SceneNode* layer = PrepareChild(kTagFaceOff))
            if (auto* panel = dynamic_cast<pf::ImageNode*>(
                    layer->getChildByTag(team == 0 ? kTagSidePanelLeft : kTagSidePanelRight)))
                panel->setTextureRect(kSidePanel[side]);
    }
}

void UIBombMode::RunAnimationWaitingCombatLayers()
{
    GameSoundMgr::s_inst.Play2D("matching_noti.ogg");
    for (int team = 0; team < 2; ++team)
    {
        std::vector<Mode::ClientData>* members = TeamMembers(static_cast<unsigned char>(team));
        // At most the five rows of a column, however many members the map holds.
        const int shown = members != nullptr ? std::min<int>(static_cast<int>(members->size()), kRows) : 0;
        pf::SceneNode* layer = PrepareChild(kTagFaceOff);
        // Rows are revealed by count, starting at 0, while they were filled by slot. Three members
        // reveal rows 0 to 2, which relies on the slots being taken from 0 without gaps.
        for (int i = 0; i < shown; ++i)
        {
            pf::NineSliceImage* row = m_pFaceOffRow[team][i];
            if (row == nullptr || layer == nullptr)
                continue;
            // The row is first put back on its proper place, since an interrupted earlier run may
            // have left it somewhere along the way, and that place is then read as the target of
            // the move.
            if (team == 0)
                Place(row, layer, kTL, Offset(10, -110 - 70.0f * i), kTL, true);
            else
                Place(row, layer, kTR, Offset(-10, -110 - 70.0f * i), kTR, true);
            row->setVisible(true);
            const pf::Float2 place = row->getPosition();
            // For a row 230 wide this is 270. A left row rests 10 inside the edge, so it starts at
            // -260 with its right end 30 outside the layer and then bounces in. The right column
            // mirrors this.
            const float away = row->getContentSize().width + 40.0f;
            row->stopAllActions();
            row->setPosition(pf::Float2(place.x + (team == 0 ? -away : away), place.y));
            row->runAction(pf::Eased::create(pf::MoveTo::create(1.0f, place), pf::Ease::BounceOut));
        }
    }
}

void UIBombMode::ResetWaitingCombatLayer()
{
    for (auto& column : m_pFaceOffRow)
        for (pf::NineSliceImage* row : column)
            if (row != nullptr)
                row->setVisible(false);
}

void UIBombMode::ShowRoundResultLayer()
{
    Mode::Bomb* bomb = Bomb();
    if (m_pRoundResult == nullptr || bomb == nullptr)
        return;
    const unsigned char reason = bomb->m_btRoundEndReason;
    // Reasons outside 1 to 5 show nothing. This also covers a result asked for before any round
    // has ended, if the reason is still 0.
    if (reason < 1 || reason > 5)
        return;
    if (auto* left = dynamic_cast<pf::ImageNode*>(m_pRoundResult->getChildByTag(kTagResultLeft)))
    {
        // The left word depends on the reason: 3 and 4 take kResultB, while 1, 2 and 5 take
        // kResultA. The right word is the same for all of them.
        left->setTextureRect(reason == 3 || reason == 4 ? kResultB : kResultA);
        left->setVisible(true);
    }
    if (auto* right = dynamic_cast<pf::ImageNode*>(m_pRoundResult->getChildByTag(kTagResultRight)))
    {
        right->setTextureRect(kResultC);
        right->setVisible(true);
    }
    const unsigned char round = bomb->m_btRound;
    // A round outside 1 to 5 has no number picture, so the band is not brought up, although its
    // two words have been set by now.
    if (round < 1 || round > 5)
        return;
    // The numbers lie side by side, 60 apart: round 3 gives x = 180 + 60 * 2 = 300.
    if (auto* number = dynamic_cast<pf::ImageNode*>(m_pRoundResult->getChildByTag(kTagResultRound)))
        number->setTextureRect(pf::Rect2(180.0f + 60.0f * (round - 1), 950, 60, 70));
    m_pRoundResult->stopAllActions();
    // After one second the band appears, jumps to three times its size and shrinks to normal in
    // 0.15 seconds. The delay belongs to the same action, so HideRoundResultLayer can still cancel
    // it.
    m_pRoundResult->runAction(
        pf::Sequence::create({pf::Delay::create(1.0f), pf::Show::create(), pf::ScaleTo::create(0.0f, 3.0f),
                              pf::ScaleTo::create(0.15f, 1.0f)}));
}

void UIBombMode::HideRoundResultLayer()
{
    if (m_pRoundResult == nullptr)
        return;
    // Stopping comes first: a band still in its opening delay would otherwise show itself after it
    // was hidden here.
    m_pRoundResult->stopAllActions();
    m_pRoundResult->setVisible(false);
}

// ---------------------------------------------------------------- hero and weapon pick

void UIBombMode::BuildMemberRows()
{
    pf::SceneNode* members = Node("MembersLayer");
    if (members == nullptr)
        return;
    const pf::Extent2 size(members->getContentSize().width * 0.3f, kRowHeight);
    // Row 0 is the local player, at the top left. The others take the top middle, top right,
    // bottom middle and bottom right. The bottom left corner has no row, as row 0 hangs its weapon
    // icons below itself.
    const pf::Float2 anchors[kRows] = {kTL, kMT, kTR, kMB, kBR};
    const pf::Float2 offsets[kRows] = {Offset(8, -8), Offset(0, -8), Offset(-8, -8), Offset(0, 8),
                                       Offset(-8, 8)};
    for (int i = 0; i < kRows; ++i)
    {
        pf::NineSliceImage* row = pf::NineSliceImage::create(kUi, i == 0 ? kSarnRow : kOtherRow);
        if (row == nullptr)
            continue;
        row->setContentSize(size);
        members->addChild(row);
        Place(row, members, anchors[i], offsets[i], anchors[i], true);
        if (pf::ImageNode* bomb = pf::ImageNode::create(kUi4, kBombIcon))
        {
            bomb->setScale(38.0f / kBombIcon.size.width, 49.0f / kBombIcon.size.height);
            bomb->setColor(kBombGrey);
            bomb->setOpacity(kDimOpacity);
            row->addChild(bomb, 0, kTagRowBomb);
            Place(bomb, row, kML, Offset(10, 0), kML, true);
        }
        // Starts with an empty frame. UpdateInfoCharSprite sets the face once the member's hero is
        // known.
        if (pf::ImageNode* portrait = pf::ImageNode::create(kUi, pf::Rect2()))
        {
            portrait->setContentSize(pf::Extent2(45, 45));
            row->addChild(portrait, 0, kTagRowPortrait);
            Place(portrait, row, kMR, Offset(-10, 0), kMR, true);
        }
        for (int tag : {kTagRowName, kTagRowClan})
        {
            pf::Label* label = MakeLabel(18);
            label->setTextColor(Rgba(pf::Rgb8::TORMO));
            row->addChild(label, 1, tag);
            Place(label, row, kC, Offset(0, tag == kTagRowName ? 8.5f : -8.5f), kC, true);
        }
        for (unsigned char slot = 0; slot < 3; ++slot)
        {
            pf::SceneNode* holder = pf::SceneNode::create();
            const float side = i == 0 ? 49.0f : 45.0f;
            holder->setContentSize(pf::Extent2(side, side));
            holder->setVisible(false);
            row->addChild(holder, 1, kTagRowSlot0 + slot);
            // Row 0 has icons of 49 at x = 135, 187 and 239, which leaves gaps of 3, and they sit
            // below the row. The other rows carry smaller, half transparent icons in the middle,
            // where the name is during the hero pick.
            if (i == 0)
                Place(holder, row, kBL, Offset(135.0f + 52.0f * slot, -60), kBL, true);
            else
            {
                holder->setOpacity(128);
                const float dx[3] = {-37.0f, 15.0f, 57.0f};
                Place(holder, row, kC, Offset(dx[slot], 0), kC, true);
            }
            const int type = SlotItemType(slot);
            // The atlas is taken from item 1 of the type and stays: UpdateSelectWeapon changes
            // just the rectangle. This works as long as the icons of one type share one atlas.
            const StItemData* first = ItemOf(1, static_cast<unsigned char>(type));
            pf::ImageNode* icon =
                first != nullptr ? pf::ImageNode::create(ItemAtlas(first), pf::Rect2()) : nullptr;
            // A blank node stands in when there is no item 1 or no picture, so that a child with
            // kTagSlotIcon exists for the later lookups.
            if (icon == nullptr)
                icon = pf::ImageNode::create();
            if (i != 0 && first != nullptr)
                icon->setTextureRect(UtilItem::GetItemSpriteRect(*first));
            icon->setScale(0.7f);
            holder->addChild(icon, 0, kTagSlotIcon);
            Place(icon, holder, kC, Offset(0, 0), kC, true);
        }
        m_pMemberRow[i] = row;
    }
}

void UIBombMode::BuildBombButton()
{
    pf::SceneNode* members = Node("MembersLayer");
    pf::SceneNode* chat = Node("ChatButton");
    pf::Button* button = MakeButton(kButtonNormal, kButtonSelected, kButtonDisabled, pf::Extent2(49, 49));
    if (members == nullptr || button == nullptr)
        return;
    button->setTouchEnabled(true);
    members->addChild(button, 2, 0);
    // The button is a child of the member layer but is lined up with the chat button, which is why
    // inBase is false. Without a chat button it stays unplaced but still works.
    if (chat != nullptr)
        Place(button, chat, kMR, Offset(5, 0), kML, false);
    if (pf::ImageNode* icon = pf::ImageNode::create(kUi4, kBombIcon))
    {
        icon->setScale(0.4f);
        button->addChild(icon);
        Place(icon, button, kMT, Offset(0, -3), kMT, true);
    }
    MakeMark(button, kTagClaimedMark);
    button->addClickEventListener([this](pf::SceneNode* sender) { OnClickBomb(sender); });
    m_pBombButton = button;
}

void UIBombMode::BuildHeroList()
{
    pf::SceneNode* prepare = Node("PrepareLayer");
    if (prepare == nullptr)
        return;
    pf::SceneNode* container = pf::SceneNode::create();
    container->setContentSize(pf::Extent2(prepare->getContentSize().width, 97.5f));
    container->setOpacity(128);
    prepare->addChild(container, 1, kTagHeroList);
    Place(container, prepare, kC, Offset(0, -70), kC, true);
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Horizontal);
    list->setBounceEnabled(true);
    list->setContentSize(pf::Extent2(container->getContentSize().width - 20.0f, 87.5f));
    list->setPosition(pf::Float2(10, 5));
    list->setScrollBarPositionFromCorner(pf::Float2(7, 7));
    list->setTouchEnabled(true);
    container->addChild(list);
    m_pHeroListView = list;

    // 90 * 0.75 + 6 = 73.5: the hero icon at the scale used below plus a border of 3 around it.
    // The list is 87.5 high, so a cell fits with room to spare.
    const float cell = 90.0f * 0.75f + 6.0f;
    const unsigned char selected = Cloud::GUIData::GetSelectedCharacterIndex();
    for (unsigned char hero = 1; hero <= kLastHero; ++hero)
    {
        if (!UtilChar::IsUsableCharacter(hero))
            continue;
        pf::Widget* holder = nullptr;
        pf::Button* button = MakeListCell(cell, hero, holder);
        if (button == nullptr)
            continue;
        AddCentredIcon(button, pf::ImageNode::create(kBasic5, UtilGUI::GetNormalCharIconRect(hero)), 0.75f);
        MakeMark(button, kTagTakenMark);
        button->addClickEventListener([this](pf::SceneNode* sender) { OnClickCharacter(sender); });
        // The hero selected when the list is built goes to the front, and the others follow by
        // number. The vector is changed the same way as the list, so both stay in the same order.
        if (hero == selected)
        {
            list->insertCustomItem(holder, 0);
            m_vecHeroButtons.insert(m_vecHeroButtons.begin(), {hero, button});
        }
        else
        {
            list->pushBackCustomItem(holder);
            m_vecHeroButtons.emplace_back(hero, button);
        }
    }
}

void UIBombMode::BuildWeaponStrip()
{
    pf::SceneNode* prepare = Node("PrepareLayer");
    if (prepare == nullptr)
        return;
    m_btCurrentSlot = 0;
    pf::NineSliceImage* strip = pf::NineSliceImage::create(kUi, kOtherRow);
    if (strip == nullptr)
        return;
    strip->setContentSize(pf::Extent2(prepare->getContentSize().width, 84.5f));
    strip->setOpacity(128);
    prepare->addChild(strip, 1, kTagWeaponStrip);
    Place(strip, prepare, kC, Offset(0, -70), kC, true);
    pf::Button* previous = nullptr;
    for (unsigned char slot = 0; slot < 3; ++slot)
    {
        pf::Button* tab = MakeButton(kButtonNormal, kButtonSelected, kButtonSelected, pf::Extent2(45, 45));
        if (tab == nullptr)
            continue;
        tab->setTouchEnabled(true);
        // The tag is the slot number, which OnClickWeaponTab reads back to choose the list.
        strip->addChild(tab, 1, slot);
        // The first tab stands with its bottom left corner 7 below the strip's top edge, so most
        // of it rises above the strip. The next ones follow at its own width of 45: x = 45, 90 and
        // 135. If a tab cannot be made, the following one takes its place.
        if (previous == nullptr)
            Place(tab, strip, kTL, Offset(45, -7), kBL, true);
        else
        {
            tab->setAnchorPoint(previous->getAnchorPoint());
            tab->setPosition(pf::Float2(previous->getPositionX() + 45.0f, previous->getPositionY()));
        }
        if (pf::ImageNode* icon = pf::ImageNode::create(kUi, kTabIcon[slot]))
        {
            icon->setScale(0.75f);
            tab->addChild(icon);
            Place(icon, tab, kC, Offset(0, 0), kC, true);
        }
        tab->addClickEventListener([this](pf::SceneNode* sender) { OnClickWeaponTab(sender); });
        m_vecWeaponTabs.push_back(tab);
        previous = tab;
    }
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Horizontal);
    list->setBounceEnabled(true);
    list->setContentSize(
        pf::Extent2(strip->getContentSize().width - 20.0f, strip->getContentSize().height - 20.0f));
    list->setPosition(pf::Float2(10, 10));
    list->setScrollBarPositionFromCorner(pf::Float2(7, 7));
    list->setTouchEnabled(true);
    strip->addChild(list);
    m_pWeaponListView = list;
}

// Returns null for a hero that is not listed. Hero 0 is never listed, since the build loop starts
// at 1, so it can be passed as the old hero when there was none.
pf::Button* UIBombMode::FindHeroButton(unsigned char hero) const
{
    for (const auto& entry : m_vecHeroButtons)
        if (entry.first == hero)
            return entry.second;
    return nullptr;
}

void UIBombMode::OnClickCharacter(pf::SceneNode* sender)
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    if (sender == nullptr)
        return;
    const auto hero = static_cast<unsigned char>(sender->getTag());
    const Mode::ClientData* me = Bomb() != nullptr ? Bomb()->GetMyClientData() : nullptr;
    // Picking the hero already held sends nothing. Otherwise the click sends a request and leaves
    // the screen alone: row, mark and button change when UpdateSelectCharacter is called.
    if (me != nullptr && me->m_btHero == hero)
        return;
    SystemPacketSend::BOMB::SendSelectCharacter(LocalTeam(), hero);
}

void UIBombMode::UpdateInfoCharSprite(unsigned char row, unsigned char hero)
{
    if (!RowOk(row, "hero picture") || m_pMemberRow[row] == nullptr)
        return;
    if (auto* portrait = dynamic_cast<pf::ImageNode*>(m_pMemberRow[row]->getChildByTag(kTagRowPortrait)))
    {
        portrait->setTextureRect(PortraitRect(hero));
        portrait->setVisible(true);
    }
}

void UIBombMode::UpdateSelectCharacter(unsigned char row, unsigned char hero, unsigned char oldHero)
{
    if (!RowOk(row, "hero pick"))
        return;
    UpdateInfoCharSprite(row, hero);
    // Hero 0 means no pick. The portrait has just been blanked through PortraitRect, and the
    // buttons are left as they are.
    if (hero == 0)
        return;
    // The old hero is released before the new one is taken. UpdateAllCharMemberInfo passes the
    // same number for both, and in the opposite order that hero would end up open and unmarked.
    if (pf::Button* old = FindHeroButton(oldHero))
    {
        old->setEnabled(true);
        if (pf::SceneNode* mark = old->getChildByTag(kTagTakenMark))
            mark->setVisible(false);
    }
    if (pf::Button* button = FindHeroButton(hero))
    {
        // In a bomb match a taken hero is locked for the whole team, with the exception below.
        // Elsewhere the button stays usable and the mark alone shows that someone has it.
        if (InBombMatch())
        {
            // Hero 1 stays open to everyone while only a team mate holds it.
            if (!(hero == 1 && row != 0))
                button->setEnabled(false);
        }
        else
            button->setEnabled(true);
        if (pf::SceneNode* mark = button->getChildByTag(kTagTakenMark))
            mark->setVisible(true);
    }
}

void UIBombMode::UpdateAllCharMemberInfo()
{
    // Everything is opened and unmarked first, then the members' picks are applied again, so a
    // hero that nobody holds any more becomes free. This is a full rebuild and does not depend on
    // what was shown before.
    for (const auto& entry : m_vecHeroButtons)
    {
        entry.second->setEnabled(true);
        if (pf::SceneNode* mark = entry.second->getChildByTag(kTagTakenMark))
            mark->setVisible(false);
    }
    std::vector<Mode::ClientData>* members = MyTeam();
    if (members == nullptr)
        return;
    for (const Mode::ClientData& member : *members)
    {
        if (member.m_btKind == kRowPresencePortraitOnly)
            UpdateInfoCharSprite(member.m_btSlot, member.m_btHero);
        else
            UpdateSelectCharacter(member.m_btSlot, member.m_btHero, member.m_btHero);
        UpdatePlayerName(member.m_uUserSeq);
    }
}

// Writes the texts but does not show them. SetVisibleNameInfo decides that, because other players'
// names are hidden during the weapon pick. A user who is not in the local team is skipped.
void UIBombMode::UpdatePlayerName(unsigned int userSeq)
{
    Mode::Bomb* bomb = Bomb();
    const Mode::ClientData* member = bomb != nullptr ? bomb->FindTeamMemberData(userSeq) : nullptr;
    if (member == nullptr || !RowOk(member->m_btSlot, "player name") ||
        m_pMemberRow[member->m_btSlot] == nullptr)
        return;
    pf::SceneNode* row = m_pMemberRow[member->m_btSlot];
    if (auto* name = dynamic_cast<pf::Label*>(row->getChildByTag(kTagRowName)))
        name->setString(member->m_szNickname);
    if (auto* clan = dynamic_cast<pf::Label*>(row->getChildByTag(kTagRowClan)))
        clan->setString(ClanText(member->m_szClanName));
}

void UIBombMode::SetVisibleNameInfo(bool show)
{
    std::vector<Mode::ClientData>* members = MyTeam();
    if (members == nullptr)
        return;
    // Bomb() can be used without a test here: MyTeam() goes through the same pointer and would
    // have returned null without it.
    const unsigned int me = Bomb()->m_uMySeq;
    for (const Mode::ClientData& member : *members)
    {
        // The local player's own name stays visible whatever is asked for.
        const bool shown = member.m_uUserSeq == me ? true : show;
        for (int tag : {kTagRowName, kTagRowClan})
            ShowChild(GetMemberRow(member.m_btSlot), tag, shown);
    }
}

// Goes by the members present, so the icons in a row without a member stay hidden.
// ResetMemberLayer, in contrast, goes through all the rows.
void UIBombMode::SetVisibleWeaponInfo(bool show)
{
    std::vector<Mode::ClientData>* members = MyTeam();
    if (members == nullptr)
        return;
    for (const Mode::ClientData& member : *members)
        for (int slot = 0; slot < 3; ++slot)
            if (pf::SceneNode* holder = ChildOf(GetMemberRow(member.m_btSlot), kTagRowSlot0 + slot))
            {
                holder->setVisible(show);
                ShowChild(holder, kTagSlotIcon, show);
            }
}

void UIBombMode::SetVisibleCharacterInfo(bool show)
{
    std::vector<Mode::ClientData>* members = MyTeam();
    if (members == nullptr)
        return;
    for (const Mode::ClientData& member : *members)
        ShowChild(GetMemberRow(member.m_btSlot), kTagRowPortrait, show);
}

// Hides the contents of the rows but not the rows themselves, so empty seats keep their
// background. Later calls must show the wanted parts one by one.
void UIBombMode::ResetMemberLayer()
{
    for (pf::NineSliceImage* row : m_pMemberRow)
        for (int tag : {kTagRowBomb, kTagRowPortrait, kTagRowName, kTagRowClan, kTagRowSlot0,
                        kTagRowSlot0 + 1, kTagRowSlot0 + 2})
            ShowChild(row, tag, false);
}

namespace
{
// Grenades by item key; other weapons by their weapon record's kind, then item number; weapons without
// a record last, in file order.
bool WeaponBefore(const StItemData* a, const StItemData* b)
{
    // Two weapons without a record come out as equal, and so does a pair with the same kind and
    // number. stable_sort keeps equal items in the order they were read, which is what leaves
    // those without a record in file order.
    if (a->m_byItemType == 5 && b->m_byItemType == 5)
        return a->m_nKey < b->m_nKey;
    const StWeaponData* wa = ReferenceManager::Item.Weapons().GetData(a->m_nKey);
    const StWeaponData* wb = ReferenceManager::Item.Weapons().GetData(b->m_nKey);
    if (wa == nullptr || wb == nullptr)
        return wa != nullptr && wb == nullptr;
    if (wa->m_byWeaponType != wb->m_byWeaponType)
        return wa->m_byWeaponType < wb->m_byWeaponType;
    return wa->m_nItemNumber < wb->m_nItemNumber;
}

unsigned char ChoiceOf(const Mode::ClientData& me, unsigned char slot)
{
    return slot == 0 ? me.m_btPrimary : slot == 1 ? me.m_btSecondary : me.m_btGrenade;
}

void SetWeaponLabelColour(pf::SceneNode* button, const pf::Rgb8& colour)
{
    if (button == nullptr)
        return;
    if (auto* label = dynamic_cast<pf::Label*>(button->getChildByName("WeaponLabel")))
        label->setTextColor(Rgba(colour));
}
} // namespace

void UIBombMode::CreateWeaponListViewItems(unsigned char slot)
{
    const int type = SlotItemType(slot);
    if (type < 0 || m_pWeaponListView == nullptr)
        return;
    Mode::Bomb* bomb = Bomb();
    const Mode::ClientData* me = bomb != nullptr ? bomb->GetMyClientData() : nullptr;
    if (me == nullptr)
        return;
    const unsigned char choice = ChoiceOf(*me, slot);
    // A choice of 0 means the member data holds no loadout yet. This leaves before the list is
    // cleared, so earlier contents stay on screen.
    if (choice == 0)
        return;
    std::vector<const StItemData*> items;
    for (const StItemData* item : ReferenceManager::Item.GetItemsByType(static_cast<std::uint8_t>(type)))
        if (item != nullptr && UtilChar::IsUsableWeapon(me->m_btHero, *item))
            items.push_back(item);
    std::stable_sort(items.begin(), items.end(), WeaponBefore);

    // 90 * 0.65 + 6 = 64.5, the icon at the scale used below plus a border of 3 around it.
    const float cell = 90.0f * 0.65f + 6.0f;
    // The old buttons leave the list here, so the remembered button of this slot is dropped too.
    // It is set again below if the current choice is among the items the hero can use.
    m_pWeaponListView->removeAllItems();
    m_pSelectedWeapon[slot] = nullptr;
    for (const StItemData* item : items)
    {
        pf::Widget* holder = nullptr;
        pf::Button* button = MakeListCell(cell, item->m_nItemNumber, holder);
        if (button == nullptr)
            continue;
        button->addClickEventListener([this](pf::SceneNode* sender) { OnClickWeapon(sender); });
        pf::Label* name = pf::Label::createWithTTF(
            std::string(item->m_szName, strnlen(item->m_szName, sizeof item->m_szName)), kWeaponFont, 11,
            pf::Extent2::ZERO, pf::TextHAlignment::Center);
        name->setTextColor(Rgba(pf::Rgb8::TORMO));
        button->addChild(name, 1, "WeaponLabel");
        Place(name, button, kMB, Offset(0, 5), kMB, true);
        // The current choice starts out disabled and in the other colour, so it cannot be clicked
        // again. OnClickWeapon moves that state to the next button.
        if (item->m_nItemNumber == choice)
        {
            button->setEnabled(false);
            name->setTextColor(Rgba(pf::Rgb8::SARN));
            m_pSelectedWeapon[slot] = button;
        }
        AddCentredIcon(button, pf::ImageNode::create(ItemAtlas(item), UtilItem::GetItemSpriteRect(*item)),
                       0.65f);
        m_pWeaponListView->pushBackCustomItem(holder);
    }
}

void UIBombMode::OnClickWeaponTab(pf::SceneNode* sender)
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    if (sender == nullptr)
        return;
    // The slot has to be stored along with the new list: a later click on a weapon carries an item
    // number, which has a meaning only together with the slot.
    m_btCurrentSlot = static_cast<unsigned char>(sender->getTag());
    CreateWeaponListViewItems(m_btCurrentSlot);
}

void UIBombMode::OnClickWeapon(pf::SceneNode* sender)
{
    auto* button = dynamic_cast<pf::Button*>(sender);
    if (button == nullptr || !button->isEnabled())
        return;
    // The member's choices and the packet carry one small number, so the low 8 bits of the tag are
    // taken: tag 12 gives 12. A result of 0 would mean no choice and is rejected.
    const auto number = static_cast<unsigned char>(button->getTag() & 0xFF);
    const int type = SlotItemType(m_btCurrentSlot);
    if (number == 0 || type < 0)
        return;
    Mode::Bomb* bomb = Bomb();
    Mode::ClientData* me = bomb != nullptr ? bomb->GetMyClientData() : nullptr;
    button->setEnabled(false);
    SetWeaponLabelColour(button, pf::Rgb8::SARN);
    if (pf::Button* previous = m_pSelectedWeapon[m_btCurrentSlot])
        if (m_pWeaponListView != nullptr && previous != button)
        {
            // Switching tabs rebuilds the list, so the remembered button may no longer be in it.
            // Its state is changed back only if one of the present list items contains it.
            bool listed = false;
            for (pf::SceneNode* item : m_pWeaponListView->getItems())
                listed = listed || item->isAncestorOf(previous);
            if (listed)
            {
                previous->setEnabled(true);
                SetWeaponLabelColour(previous, pf::Rgb8::TORMO);
            }
        }
    m_pSelectedWeapon[m_btCurrentSlot] = button;
    // Unlike the hero pick, the weapon is written into the local member data and marked on the
    // button at once, before the packet is sent. Reopening the tab therefore finds the new choice
    // through ChoiceOf.
    if (me != nullptr)
    {
        if (m_btCurrentSlot == 0)
            me->m_btPrimary = number;
        else if (m_btCurrentSlot == 1)
            me->m_btSecondary = number;
        else
            me->m_btGrenade = number;
    }
    SystemPacketSend::BOMB::SendSelectWeapon(LocalTeam(), me != nullptr ? me->m_btHero : 0, type, number);
    const StWeaponData* weapon = ReferenceManager::Item.GetWeaponByNumType(number, 0);
    const unsigned char cartridge =
        weapon != nullptr ? ReferenceManager::Item.GetWeaponCartridgeType(weapon) : 0;
    // Types 1 and 4 get one sound, 0, 2, 3 and 5 the other, and anything above 5 is silent.
    // Without a weapon record the type counts as 0, so the second sound is played.
    if (cartridge == 1 || cartridge == 4)
        GameSoundMgr::s_inst.Play2D("rifle_reload_water.ogg");
    else if (cartridge <= 5)
        GameSoundMgr::s_inst.Play2D("rifle_reload.ogg");
}

void UIBombMode::UpdateSelectWeapon(unsigned int userSeq)
{
    Mode::Bomb* bomb = Bomb();
    const Mode::ClientData* member = bomb != nullptr ? bomb->FindTeamMemberData(userSeq) : nullptr;
    if (member == nullptr || !RowOk(member->m_btSlot, "weapon pick") ||
        m_pMemberRow[member->m_btSlot] == nullptr)
        return;
    const unsigned char numbers[3] = {member->m_btPrimary, member->m_btSecondary, member->m_btGrenade};
    for (unsigned char slot = 0; slot < 3; ++slot)
    {
        pf::SceneNode* holder = m_pMemberRow[member->m_btSlot]->getChildByTag(kTagRowSlot0 + slot);
        auto* icon =
            holder != nullptr ? dynamic_cast<pf::ImageNode*>(holder->getChildByTag(kTagSlotIcon)) : nullptr;
        // A choice of 0 shows item 1 of the type, so a member who has not picked yet still gets an
        // icon. The cast is fine because the loop stays within slots 0 to 2, for which
        // SlotItemType does not return -1.
        const StItemData* item =
            ItemOf(numbers[slot] != 0 ? numbers[slot] : 1, static_cast<unsigned char>(SlotItemType(slot)));
        if (icon != nullptr && item != nullptr)
            icon->setTextureRect(UtilItem::GetItemSpriteRect(*item));
    }
}

void UIBombMode::UpdateAllWeaponMemberInfo()
{
    std::vector<Mode::ClientData>* members = MyTeam();
    if (members == nullptr)
        return;
    for (const Mode::ClientData& member : *members)
        UpdateSelectWeapon(member.m_uUserSeq);
}

void UIBombMode::OnClickBomb(pf::SceneNode* /*sender*/)
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    Mode::Bomb* bomb = Bomb();
    // A bomb held by a team mate cannot be claimed. With no owner, or with the local player as
    // owner, the request is sent, and the marks do not change here.
    if (bomb != nullptr && bomb->m_uBombOwner != 0 && bomb->m_uBombOwner != bomb->m_uMySeq)
        return;
    SystemPacketSend::BOMB::SendSelectBomb(LocalTeam());
}

// Adds the claim to one row without clearing another. When the bomb changes hands,
// ResetBombOwnerSprite has to come first, or two rows would appear as carrier.
void UIBombMode::UpdateBombOwnerSprite(unsigned char row)
{
    if (!RowOk(row, "bomb claim"))
        return;
    SetBombMark(m_pMemberRow[row], pf::Rgb8::WHITE, 255);
    ShowChild(m_pBombButton, kTagClaimedMark, true);
}

void UIBombMode::ResetBombOwnerSprite()
{
    for (pf::NineSliceImage* row : m_pMemberRow)
        SetBombMark(row, kBombGrey, kDimOpacity);
    ShowChild(m_pBombButton, kTagClaimedMark, false);
}

void UIBombMode::ShowMemberInfoBombSprite()
{
    // Defenders carry no bomb, so for them the marks and the claim button are hidden instead.
    if (LocalSide() == 1)
    {
        HideMemberInfoBombSprite();
        return;
    }
    if (std::vector<Mode::ClientData>* members = MyTeam())
        for (const Mode::ClientData& member : *members)
            if (pf::SceneNode* bomb = ChildOf(GetMemberRow(member.m_btSlot), kTagRowBomb))
            {
                bomb->setOpacity(kDimOpacity);
                bomb->setVisible(true);
            }
    if (m_pBombButton != nullptr)
    {
        m_pBombButton->setVisible(true);
        ShowChild(m_pBombButton, kTagClaimedMark, false);
    }
}

void UIBombMode::HideMemberInfoBombSprite()
{
    // Goes through all the rows rather than the members, so a mark left in the row of someone who
    // has gone is hidden too.
    for (pf::NineSliceImage* row : m_pMemberRow)
        ShowChild(row, kTagRowBomb, false);
    if (m_pBombButton != nullptr)
        m_pBombButton->setVisible(false);
}

// ---------------------------------------------------------------- timers, notices, score, states

void UIBombMode::RunTimer()
{
    auto* label = dynamic_cast<pf::Label*>(Node("TimerLabel"));
    if (label == nullptr)
        return;
    // Ends a loop that is still running. Two loops on the label would take two seconds off the
    // count for each real one.
    label->stopAllActions();
    label->setVisible(true);
    label->setString(std::to_string(Bomb() != nullptr ? Bomb()->m_btRemainSeconds : 0));
    // The tick comes before the pause, so the first second goes as soon as the action runs: a
    // count of 30 turns to 29 at once and then falls by one a second.
    label->runAction(pf::RepeatForever::create(
        pf::Sequence::create({pf::Call::create([this] { TimerTick(); }), pf::Delay::create(1.0f)})));
}

void UIBombMode::TimerTick()
{
    Mode::Bomb* bomb = Bomb();
    auto* label = dynamic_cast<pf::Label*>(Node("TimerLabel"));
    if (bomb == nullptr || label == nullptr)
        return;
    // The remaining time lives in the mode data, not in the label, so a new value stored there is
    // picked up at the next tick. At 0 it stays 0.
    if (bomb->m_btRemainSeconds > 0)
        --bomb->m_btRemainSeconds;
    label->setString(std::to_string(bomb->m_btRemainSeconds));
    // Sounds at 4, 3, 2, 1 and 0. The loop does not end by itself, so at 0 it repeats each second
    // until StopTimer is called.
    if (bomb->m_btRemainSeconds <= 4)
        GameSoundMgr::s_inst.Play2D("count_biff.ogg");
}

void UIBombMode::StopTimer()
{
    if (pf::SceneNode* label = Node("TimerLabel"))
    {
        label->stopAllActions();
        label->setVisible(false);
    }
}

void UIBombMode::BuildBombPanel()
{
    pf::SceneNode* game = Node("GameLayer");
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kUi4, kBombPanel);
    if (game == nullptr || panel == nullptr)
        return;
    panel->setContentSize(pf::Extent2(200, 60));
    panel->setColor(pf::Rgb8::RED);
    panel->setVisible(false);
    game->addChild(panel, 3, kTagBombPanel);
    Place(panel, game, kMT, Offset(0, -80), kMT, true);
    if (pf::ImageNode* icon = pf::ImageNode::create(kUi4, kBombIcon))
    {
        icon->setScale(0.6f);
        panel->addChild(icon);
        Place(icon, panel, kML, Offset(0, 7), kML, true);
    }
    pf::Label* countdown = MakeLabel(25);
    countdown->enableBold();
    countdown->setTextColor(pf::Rgba8::WHITE);
    panel->addChild(countdown, 1, kTagBombCountdown);
    Place(countdown, panel, kC, Offset(0, 3), kC, true);
    pf::Label* site = MakeLabel(25);
    site->enableBold();
    site->setTextColor(pf::Rgba8::WHITE);
    // Anchored at its right middle, so the letter's right end keeps its distance from the panel's
    // edge whichever letter RunBombTimer writes.
    site->setAnchorPoint(kMR);
    panel->addChild(site, 1, kTagBombSite);
    Place(site, panel, kMR, Offset(-45, 3), kMR, true);
}

void UIBombMode::RunBombTimer()
{
    pf::SceneNode* game = Node("GameLayer");
    pf::SceneNode* panel = game != nullptr ? game->getChildByTag(kTagBombPanel) : nullptr;
    Mode::Bomb* bomb = Bomb();
    if (panel == nullptr || bomb == nullptr)
        return;
    // Site 1 is B with a blue panel. Any other value is A with a red one.
    const bool siteB = bomb->m_btPlantedSite == 1;
    if (auto* site = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagBombSite)))
        site->setString(siteB ? "B" : "A");
    panel->setColor(siteB ? pf::Rgb8::BLUE : pf::Rgb8::RED);
    panel->setVisible(true);
    auto* label = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagBombCountdown));
    if (label == nullptr)
        return;
    label->stopAllActions();
    char text[16] = {};
    std::snprintf(text, sizeof text, "00:%d", bomb->m_btRemainSeconds);
    label->setString(text);
    // Both sums start full, so the first BombTick reaches 1.1 and takes a second off at once: a
    // count of 45 becomes 44. With 10 to 19 seconds left, the first tick also beeps.
    bomb->m_fBombSecondAcc = 1.0f;
    bomb->m_fBombBeepAcc = 1.0f;
    pf::Action* tick = pf::RepeatForever::create(
        pf::Sequence::create({pf::Call::create([this] { BombTick(); }), pf::Delay::create(0.1f)}));
    tick->setTag(kActionBombTick);
    label->runAction(tick);
    // The bomb panel takes over from the scene's clock. StopBombTimer does not bring the clock
    // back; StepInCombat of the next round does.
    ShowGameTimeLabel(false);
}

void UIBombMode::BombTick()
{
    Mode::Bomb* bomb = Bomb();
    pf::SceneNode* game = Node("GameLayer");
    pf::SceneNode* panel = game != nullptr ? game->getChildByTag(kTagBombPanel) : nullptr;
    auto* label =
        panel != nullptr ? dynamic_cast<pf::Label*>(panel->getChildByTag(kTagBombCountdown)) : nullptr;
    if (bomb == nullptr || label == nullptr)
        return;
    // Called ten times a second. The two sums run separately, one for the shown seconds and one
    // for the gap between beeps, so the beeps can come faster than once a second.
    bomb->m_fBombSecondAcc += 0.1f;
    bomb->m_fBombBeepAcc += 0.1f;
    // A little slack so that ten steps of 0.1 make a second in floats.
    constexpr float kSlack = 0.0001f;
    if (bomb->m_fBombSecondAcc + kSlack >= 1.0f)
    {
        if (bomb->m_btRemainSeconds > 0)
            --bomb->m_btRemainSeconds;
        char text[16] = {};
        // Pads numbers below ten, so 9 reads "00:09" and 10 reads "00:10". Minutes are fixed at
        // 00, as the count is taken to stay below 60.
        std::snprintf(text, sizeof text, bomb->m_btRemainSeconds <= 9 ? "00:0%d" : "00:%d",
                      bomb->m_btRemainSeconds);
        label->setString(text);
        bomb->m_fBombSecondAcc = 0.0f;
    }
    const int s = bomb->m_btRemainSeconds;
    const float b = bomb->m_fBombBeepAcc + kSlack;
    // The gap between beeps shrinks as time runs out: 3 seconds at 45 left, 1 at 15, 0.5 at 7 and
    // 0.2 below 2. From 30 to 39 the first two ranges overlap and the shorter gap wins: at 35 left
    // it beeps after 2 seconds. Above 59 there is no beep.
    const bool beep = (s >= 30 && s <= 59 && b >= 3.0f) || (s >= 20 && s <= 39 && b >= 2.0f) ||
                      (s >= 10 && s <= 19 && b >= 1.0f) || (s >= 4 && s < 10 && b >= 0.5f) ||
                      (s >= 2 && s < 4 && b >= 0.3f) || (s < 2 && b >= 0.2f);
    if (beep)
    {
        GameSoundMgr::s_inst.Play2D("count_biff_boom.ogg");
        bomb->m_fBombBeepAcc = 0.0f;
    }
}

// May be called when no bomb is planted: stopping a label without actions and hiding a hidden
// panel change nothing. The remaining seconds stay as they are.
void UIBombMode::StopBombTimer()
{
    pf::SceneNode* game = Node("GameLayer");
    pf::SceneNode* panel = game != nullptr ? game->getChildByTag(kTagBombPanel) : nullptr;
    if (panel == nullptr)
        return;
    if (pf::SceneNode* label = panel->getChildByTag(kTagBombCountdown))
        label->stopAllActions();
    panel->setVisible(false);
}

void UIBombMode::ShowNoticeMessage(unsigned char kind, float seconds)
{
    // Ends the fade or delayed hide of the previous notice, which would otherwise take the new one
    // away too early.
    HideNoticeMessage(true);
    auto* layer = dynamic_cast<pf::SceneNode*>(Node("MessageLayer"));
    auto* icon = dynamic_cast<pf::ImageNode*>(Node("MessageSprite"));
    auto* label = dynamic_cast<pf::Label*>(Node("MessageLabel"));
    if (layer == nullptr)
        return;
    Mode::Bomb* bomb = Bomb();
    const char* site = bomb != nullptr && bomb->m_btPlantedSite == 1 ? "B" : "A";
    const auto text = [](int id) { return std::string(ReferenceManager::Language.GetString(id)); };
    std::string message;
    pf::Rect2 rect;
    bool iconShown = true;
    // Kinds 0 and 4 are text alone. Kind 1 takes picture and text by the local side and fills in
    // the remaining seconds. Kinds 2 and 3 name the site, with the bomb and the defused picture.
    switch (kind)
    {
    case 0:
        message = text(448);
        iconShown = false;
        break;
    case 1:
        rect = kSidePanel[LocalSide()];
        message = UtilLanguage::Format(text(LocalSide() == 0 ? 405 : 406),
                                       static_cast<int>(bomb != nullptr ? bomb->m_btRemainSeconds : 0));
        break;
    case 2:
        rect = kBombIcon;
        message = UtilLanguage::Format(text(407), std::string(site));
        break;
    case 3:
        rect = kDefusedIcon;
        message = UtilLanguage::Format(text(408), std::string(site));
        break;
    case 4:
        message = text(468);
        iconShown = false;
        break;
    default:
        break;
    }
    if (icon != nullptr)
    {
        icon->setVisible(iconShown);
        if (iconShown)
            icon->setTexture(kUi4);
        icon->setTextureRect(rect);
        // The icon may be a direct child of the message layer or sit elsewhere in the tree. The
        // last argument tells Place which of the two holds.
        Place(icon, layer, kML, Offset(45, 5), kML, icon->getParent() == layer);
    }
    layer->setColor(pf::Rgb8::BLACK);
    layer->setOpacity(0);
    layer->stopAllActions();
    if (label != nullptr)
        label->setString(message);
    layer->setVisible(true);
    // The layer starts at opacity 0 and fades in to 180 either way. With 0 seconds or less it then
    // stays until it is hidden from outside; otherwise it fades out after that time.
    if (seconds <= 0.0f)
        layer->runAction(pf::FadeTo::create(0.1f, 180));
    else
        layer->runAction(pf::Sequence::create({pf::FadeTo::create(0.1f, 180), pf::Delay::create(seconds),
                                               pf::Call::create([this] { HideNoticeMessage(false); })}));
}

void UIBombMode::HideNoticeMessage(bool now)
{
    pf::SceneNode* layer = Node("MessageLayer");
    if (layer == nullptr)
        return;
    // Also cancels a delayed hide set by ShowNoticeMessage. With now the layer vanishes at once;
    // without it, the layer fades for 0.2 seconds and is hidden after that.
    layer->stopAllActions();
    if (now)
        layer->setVisible(false);
    else
        layer->runAction(pf::Sequence::create({pf::FadeTo::create(0.2f, 0), pf::Hide::create()}));
}

void UIBombMode::BuildStatePanel()
{
    pf::SceneNode* state = Node("PlayerState");
    if (state == nullptr)
        return;
    state->setOpacity(0);
    const MyClientData* me = Common::GetMyClientData();
    if (me != nullptr)
    {
        // The panel starts 60 to the right of the position in the player's own score map settings.
        // A scale of 0 or below is ignored, since it would make the panel vanish or flip.
        state->setPosition(pf::Float2(me->stScoreMap.fX + 60.0f, me->stScoreMap.fY));
        if (me->stScoreMap.fScale > 0.0f)
            state->setScale(me->stScoreMap.fScale);
    }
    pf::ImageNode* own = pf::ImageNode::create(kUi4, kSidePanel[0]);
    pf::ImageNode* other = pf::ImageNode::create(kUi4, kSidePanel[1]);
    if (own == nullptr || other == nullptr)
        return;
    own->setScale(0.5f);
    state->addChild(own, 0, kTagStatePanelOwn);
    Place(own, state, kTL, Offset(0, 0), kTL, true);
    other->setScale(0.5f);
    state->addChild(other, 0, kTagStatePanelOther);
    Place(other, own, kMB, Offset(0, 0), kMT, false);
    m_pOwnScore = pf::ImageNode::create(kUi4, kScore[0]);
    m_pOtherScore = pf::ImageNode::create(kUi4, kScore[0]);
    const std::pair<pf::ImageNode*, pf::ImageNode*> scores[2] = {{m_pOwnScore, own}, {m_pOtherScore, other}};
    for (const auto& entry : scores)
        if (entry.first != nullptr)
        {
            entry.first->setScale(1.2f);
            state->addChild(entry.first, 1);
            // The score hangs on the lower right corner of its side panel, but its parent is the
            // state layer, so the panel's scale of 0.5 does not shrink it.
            Place(entry.first, entry.second, kBR, Offset(-4, -1), kMB, false);
        }
    for (int i = 0; i < kRows; ++i)
    {
        pf::Button* button = pf::Button::create(kRobbyButton, "", "");
        if (button == nullptr)
            continue;
        button->setScale(0.55f);
        button->setTouchEnabled(false);
        state->addChild(button, 1);
        // The own team's buttons form a chain: the first leans on the side panel and each later
        // one on its left neighbour. The neighbour must already be stored in m_pOwnState, so the
        // loop has to run upward.
        if (i == 0)
            Place(button, own, kMR, Offset(10, 0), kML, false);
        else
            Place(button, m_pOwnState[i - 1], kMR, Offset(1, 0), kML, false);
        if (pf::ImageNode* portrait = pf::ImageNode::create(kUi, PortraitRect(1)))
        {
            portrait->setContentSize(button->getContentSize() * 0.9f);
            // Hidden means that nothing is known about this slot. IsPlayerDead treats a hidden
            // portrait as not dead.
            portrait->setVisible(false);
            button->addChild(portrait, 0, kTagStatePortrait);
            Place(portrait, button, kC, Offset(0, 0), kC, true);
        }
        if (pf::ImageNode* carrier = pf::ImageNode::create(kUi4, kBombIcon))
        {
            carrier->setScale(0.4f);
            carrier->setVisible(false);
            button->addChild(carrier, 1, kTagStateCarrier);
            Place(carrier, button, kTL, Offset(-5, 8), kTL, true);
        }
        m_pOwnState[i] = button;

        pf::Button* under = pf::Button::create(kRobbyButton, "", "");
        if (under == nullptr)
            continue;
        under->setScale(0.55f);
        under->setTouchEnabled(false);
        under->setColor(pf::Rgb8::TORMO);
        state->addChild(under, 1);
        // The other team's button stands 5 below the own button of the same index, so the second
        // line takes its spacing from the first.
        Place(under, button, kMB, Offset(0, -5), kMT, false);
        if (pf::ImageNode* portrait = pf::ImageNode::create(kUi, PortraitRect(1)))
        {
            portrait->setContentSize(under->getContentSize() * 0.9f);
            portrait->setVisible(false);
            under->addChild(portrait, 0, kTagStatePortrait);
            Place(portrait, under, kC, Offset(0, 0), kC, true);
        }
        m_pOtherState[i] = under;
    }
    if (m_pOwnState[0] != nullptr)
        m_pOwnState[0]->setColor(kLocalTint);
    state->setVisible(true);
}

void UIBombMode::UpdatePlayerStateCharSprite()
{
    const unsigned char side = LocalSide();
    pf::SceneNode* state = Node("PlayerState");
    if (state != nullptr)
    {
        if (auto* own = dynamic_cast<pf::ImageNode*>(state->getChildByTag(kTagStatePanelOwn)))
            own->setTextureRect(kSidePanel[side]);
        if (auto* other = dynamic_cast<pf::ImageNode*>(state->getChildByTag(kTagStatePanelOther)))
            other->setTextureRect(kSidePanel[1 - side]);
    }
    // The buttons are coloured by side before the members are gone through, because the local
    // player's tint is put on top of this further down. In the opposite order the tint would be
    // lost.
    for (int i = 0; i < kRows; ++i)
    {
        if (m_pOwnState[i] != nullptr)
            m_pOwnState[i]->setColor(SideColour(side));
        if (m_pOtherState[i] != nullptr)
            m_pOtherState[i]->setColor(SideColour(static_cast<unsigned char>(1 - side)));
    }
    Mode::Bomb* bomb = Bomb();
    if (bomb == nullptr)
        return;
    const unsigned char local = LocalTeam();
    // The first pass is the local team and the second the other one, found as 1 - local.
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool own = pass == 0;
        std::vector<Mode::ClientData>* members =
            TeamMembers(own ? local : static_cast<unsigned char>(1 - local));
        if (members == nullptr)
            continue;
        for (const Mode::ClientData& member : *members)
        {
            if (member.m_btSlot >= kRows)
                continue;
            pf::Button* button = own ? m_pOwnState[member.m_btSlot] : m_pOtherState[member.m_btSlot];
            if (button == nullptr)
                continue;
            // Going by the test, a member whose m_bShowDeath is false gets the dead mark and skips
            // the hero portrait and the local tint.
            if (!member.m_bShowDeath)
            {
                UpdatePlayerStateDead(member.m_uUserSeq, true);
                continue;
            }
            if (member.m_uUserSeq == bomb->m_uMySeq)
                button->setColor(kLocalTint);
            if (auto* portrait = dynamic_cast<pf::ImageNode*>(button->getChildByTag(kTagStatePortrait)))
            {
                portrait->setTexture(kUi);
                portrait->setTextureRect(PortraitRect(member.m_btHero));
                portrait->setContentSize(button->getContentSize() * 0.8f);
                portrait->setVisible(true);
            }
        }
    }
}

// Looks in the local team first and then in the other. The flag own is written when the user is
// found, so callers give it a starting value. Null covers an unknown user, a slot beyond the rows
// and a button that was not built.
pf::Button* UIBombMode::StateButtonOf(unsigned int userSeq, bool* own) const
{
    Mode::Bomb* bomb = Bomb();
    if (bomb == nullptr)
        return nullptr;
    const unsigned char local = LocalTeam();
    for (int pass = 0; pass < 2; ++pass)
    {
        const Mode::ClientData* member =
            bomb->FindMemberData(pass == 0 ? local : static_cast<unsigned char>(1 - local), userSeq);
        if (member == nullptr)
            continue;
        if (own != nullptr)
            *own = pass == 0;
        if (member->m_btSlot >= kRows)
            return nullptr;
        return pass == 0 ? m_pOwnState[member->m_btSlot] : m_pOtherState[member->m_btSlot];
    }
    return nullptr;
}

void UIBombMode::UpdatePlayerStateDead(unsigned int userSeq, bool dead)
{
    bool own = true;
    pf::Button* button = StateButtonOf(userSeq, &own);
    if (button == nullptr)
        return;
    auto* portrait = dynamic_cast<pf::ImageNode*>(button->getChildByTag(kTagStatePortrait));
    if (portrait == nullptr)
        return;
    // The dead mark follows the side of the player's team, not the local side: with attackers as
    // the local team, a dead opponent gets kDeadMark[1].
    const unsigned char side = own ? LocalSide() : static_cast<unsigned char>(1 - LocalSide());
    if (dead)
    {
        portrait->setTexture(kUi4);
        portrait->setTextureRect(kDeadMark[side]);
        portrait->setContentSize(button->getContentSize() * 0.7f);
    }
    else
    {
        // Bomb() is not null here, because StateButtonOf has just found the button through it.
        const Mode::ClientData* member =
            Bomb()->FindMemberData(own ? LocalTeam() : static_cast<unsigned char>(1 - LocalTeam()), userSeq);
        portrait->setTexture(kUi);
        portrait->setTextureRect(PortraitRect(member != nullptr ? member->m_btHero : 0));
        portrait->setContentSize(button->getContentSize() * 0.8f);
    }
    portrait->setVisible(true);
}

bool UIBombMode::IsPlayerDead(unsigned int userSeq) const
{
    bool own = true;
    pf::Button* button = StateButtonOf(userSeq, &own);
    auto* portrait =
        button != nullptr ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(kTagStatePortrait)) : nullptr;
    if (portrait == nullptr || !portrait->isVisible())
        return false;
    // Death is read back from the picture, as no separate flag is kept. Hero portraits are 50 by
    // 50 and the dead marks 70 by 75, so the two cannot be confused. Giving a portrait another
    // rectangle elsewhere would change this answer.
    const pf::Rect2& rect = portrait->getTextureRect();
    for (const pf::Rect2& mark : kDeadMark)
        if (rect.origin == mark.origin && rect.size == mark.size)
            return true;
    return false;
}

// After this no one counts as dead for IsPlayerDead, since it looks at visible portraits. The
// colours and carrier marks are not touched.
void UIBombMode::ResetPlayerStateLayer()
{
    for (int i = 0; i < kRows; ++i)
        for (pf::Button* button : {m_pOwnState[i], m_pOtherState[i]})
            if (button != nullptr)
                if (pf::SceneNode* portrait = button->getChildByTag(kTagStatePortrait))
                    portrait->setVisible(false);
}

void UIBombMode::ShowInCombatBombOwnerSprite()
{
    Mode::Bomb* bomb = Bomb();
    // Defenders are not shown who carries the bomb, so nothing is marked for them.
    if (bomb == nullptr || LocalSide() == 1)
        return;
    const Mode::ClientData* carrier = bomb->FindTeamMemberData(bomb->m_uBombOwner);
    // Owner 0 means that nobody holds the bomb. An earlier mark is not removed here, so
    // HideInCombatBombOwnerSprite has to be called first when the carrier changes.
    if (carrier == nullptr || bomb->m_uBombOwner == 0 || carrier->m_btSlot >= kRows ||
        m_pOwnState[carrier->m_btSlot] == nullptr)
        return;
    if (pf::SceneNode* mark = m_pOwnState[carrier->m_btSlot]->getChildByTag(kTagStateCarrier))
        mark->setVisible(true);
}

void UIBombMode::HideInCombatBombOwnerSprite()
{
    for (pf::Button* button : m_pOwnState)
        if (button != nullptr)
            if (pf::SceneNode* mark = button->getChildByTag(kTagStateCarrier))
                mark->setVisible(false);
}

void UIBombMode::UpdateScore()
{
    Mode::Bomb* bomb = Bomb();
    if (bomb == nullptr)
        return;
    const unsigned char local = LocalTeam();
    // There are pictures for 0, 1 and 2 wins. A higher count shows the picture for 2, which keeps
    // the index inside the table.
    const auto image = [](unsigned wins) { return kScore[wins >= 2 ? 2 : wins]; };
    if (m_pOwnScore != nullptr)
        m_pOwnScore->setTextureRect(image(bomb->GetRow(local)->m_btWinCount));
    if (m_pOtherScore != nullptr)
        m_pOtherScore->setTextureRect(
            image(bomb->GetRow(static_cast<unsigned char>(1 - local))->m_btWinCount));
}

// Resets the two pictures. The win counts in the mode data stay, so the next UpdateScore shows
// them again.
void UIBombMode::ResetInfo()
{
    if (m_pOwnScore != nullptr)
        m_pOwnScore->setTextureRect(kScore[0]);
    if (m_pOtherScore != nullptr)
        m_pOtherScore->setTextureRect(kScore[0]);
}

void UIBombMode::UpdateTeamTypeSprite()
{
    if (auto* image = dynamic_cast<pf::ImageNode*>(Node("TimerRoundTypeSprite")))
    {
        image->setTexture(kUi4);
        image->setTextureRect(kSidePanel[LocalSide()]);
        image->setVisible(true);
    }
}

void UIBombMode::UpdateRoundSprite()
{
    Mode::Bomb* bomb = Bomb();
    auto* image = dynamic_cast<pf::ImageNode*>(Node("RoundNumSprite"));
    // Number pictures exist for rounds 1 to 5, and for anything else the old picture is kept.
    // Round 2, for example, takes x = 180 + 60 = 240.
    if (bomb == nullptr || image == nullptr || bomb->m_btRound < 1 || bomb->m_btRound > 5)
        return;
    image->setTexture(kUi4);
    image->setTextureRect(pf::Rect2(180.0f + 60.0f * (bomb->m_btRound - 1), 950, 60, 70));
    image->setVisible(true);
}

void UIBombMode::InitMapImage()
{
    auto* image = dynamic_cast<pf::ImageNode*>(Node("MapImage"));
    if (image == nullptr)
        return;
    const std::string file = UtilMap::GetMapImageName(Cloud::MapData::GetMapType());
    // With no file name, or a texture that fails to load, the picture shown before is kept. After
    // a successful load the rectangle is widened to the whole texture, as the maps may differ in
    // size.
    if (!file.empty() && image->setTexture(file))
        image->setTextureRect(pf::Rect2(pf::Float2(0, 0), image->getTexture()->getContentSize()));
    image->setContentSize(pf::Extent2(1160, 840));
}

void UIBombMode::ShowGameTimeLabel(bool show)
{
    // The clock belongs to the scene rather than to this overlay, so it is looked up by tag on
    // each call, and nothing happens without a scene.
    if (GameScene* scene = Scene())
        if (pf::SceneNode* label = scene->getChildByTag(GameScene::kTagTimeLabel))
            label->setVisible(show);
}

// ---------------------------------------------------------------- team chat

void UIBombMode::BuildChat()
{
    pf::SceneNode* background = Node("ChatBackgroundLayer");
    if (background != nullptr)
    {
        pf::ListView* list = pf::ListView::create();
        list->setDirection(pf::ListView::Direction::Vertical);
        list->setContentSize(background->getContentSize());
        list->setAnchorPoint(kBL);
        list->setTouchEnabled(false);
        list->setScrollBarOpacity(0);
        list->setItemsMargin(2.0f);
        background->addChild(list);
        // The list's bottom left corner is put on the background's top left one, so the lines
        // stand above the background instead of covering it.
        Place(list, background, kTL, Offset(8, 0), kBL, true);
        m_pChatList = list;

        pf::LayerNode* input = pf::LayerNode::create();
        input->setContentSize(pf::Stage::Get().getVisibleSize());
        input->setPosition(pf::Float2(0, 0));
        background->addChild(input, 5);
        m_pChatInputLayer = input;
        pf::NineSliceImage* box = pf::NineSliceImage::create(kUi, kInputBackground);
        // The text box needs the picture as its background, so without the picture there is no box
        // and m_pChatInput stays as it was. The other chat methods test it for null.
        pf::TextInput* edit = box != nullptr ? pf::TextInput::create(pf::Extent2(800, 49), box) : nullptr;
        if (edit != nullptr)
        {
            input->addChild(edit);
            Place(edit, input, kMB, Offset(0, 450), kMT, true);
            edit->setFont(kFont, 36);
            edit->setFontColor(Rgba(pf::Rgb8::SARN));
            edit->setPlaceholderFontColor(Rgba(pf::Rgb8::SARN));
            edit->setMaxLength(kChatInputChars);
            edit->setReturnType(pf::TextInput::ReturnKind::Send);
            edit->setInputMode(pf::TextInput::InputMode::SingleLine);
            edit->setStringFilter(CommonUI::GetStringFilterImpl());
            edit->setVisible(false);
            edit->setDelegate(&Delegate());
            m_pChatInput = edit;
        }
    }
    if (auto* button = dynamic_cast<pf::Button*>(Node("ChatButton")))
    {
        button->setTouchEnabled(true);
        button->addClickEventListener([this](pf::SceneNode* sender) { OnClickChatting(sender); });
    }
}

void UIBombMode::OnClickChatting(pf::SceneNode* /*sender*/)
{
    // Opening the keyboard is enough: the delegate makes the box visible when editing begins.
    if (m_pChatInput != nullptr)
        m_pChatInput->openKeyboard();
}

void UIBombMode::OnChatReturn(pf::TextInput* box)
{
    if (box == nullptr)
        return;
    const std::string text = box->getText();
    // Sending an empty line is the way to close the box without a message.
    if (text.empty())
    {
        box->setVisible(false);
        return;
    }
    // The overlay may have been hidden while the keyboard was still open. The text is then thrown
    // away and nothing is sent.
    if (!IsDisplayed())
    {
        box->setText("");
        return;
    }
    // Zeroed before each copy, so a short line carries nothing of an earlier one.
    std::memset(s_lineBuffer, 0, sizeof s_lineBuffer);
    // The copy writes no terminating zero and relies on the one left by the clearing above, so
    // kChatTextBytes must stay smaller than kChatBufferBytes. The cut keeps a multi-byte character
    // from being split.
    std::memcpy(s_lineBuffer, text.data(), Utf8Cut(text, kChatTextBytes));
    box->setText("");
    box->setVisible(false);
    Mode::Bomb* bomb = Bomb();
    UpdateChatting(bomb != nullptr ? bomb->m_uMySeq : 0, s_lineBuffer, 0, true);
}

void UIBombMode::AppendChatRow(const std::string& text, const pf::Rgb8& colour)
{
    if (m_pChatList == nullptr)
        return;
    pf::Widget* row = pf::Widget::create();
    row->setContentSize(pf::Extent2(m_pChatList->getContentSize().width - 10.0f, 12.0f));
    pf::Label* label = MakeLabel(12);
    label->setStringFilter(CommonUI::GetStringFilterImpl());
    label->setString(text);
    label->setAnchorPoint(kML);
    label->setTextColor(Rgba(colour));
    label->enableOutline(pf::Rgba8(0, 0, 0, 255), 2);
    label->setPosition(pf::Float2(0, 6));
    // Tag 0 is how GetChatLines finds the label in its row again.
    row->addChild(label, 0, 0);
    m_pChatList->pushBackCustomItem(row);
}

void UIBombMode::UpdateChatting(unsigned int userSeq, const std::string& text, unsigned char kind, bool typed)
{
    // Kind 2 is a line without a sender: it is shown in yellow with no name and is handled before
    // the mode data is needed.
    if (kind == 2)
    {
        AppendChatRow(text, pf::Rgb8::YELLOW);
        return;
    }
    Mode::Bomb* bomb = Bomb();
    if (bomb == nullptr)
        return;
    std::string name;
    pf::Rgb8 colour = pf::Rgb8::SARN;
    // User number 0 stands for no user, so it is not taken for the local player even if the own
    // number is still 0.
    if (userSeq == bomb->m_uMySeq && userSeq != 0)
    {
        colour = pf::Rgb8::SHALLOW_GREEN;
        if (const Mode::ClientData* me = bomb->GetMyClientData())
            name = me->m_szNickname;
        // Sends just what was typed here. A line that arrives under the local player's own number
        // is displayed and not sent again.
        if (typed)
        {
            char line[kChatBufferBytes] = {};
            // The line goes out as typed. The filter below works on the copies for display.
            std::memcpy(line, text.data(), Utf8Cut(text, kChatTextBytes));
            SystemPacketSend::BOMB::SettingRoomChatting(LocalTeam(), line);
        }
    }
    else
    {
        const Mode::ClientData* member = bomb->FindTeamMemberData(userSeq);
        // A sender outside the local team is unknown to this lookup, and the line is dropped.
        if (member == nullptr)
            return;
        name = member->m_szNickname;
    }
    CMobileStringFilter* filter = CMobileStringFilter::GetInstance();
    // The copies start as the plain texts, so there is something to show when no filter exists.
    std::string shownName = name;
    std::string shownText = text;
    if (filter != nullptr)
    {
        filter->ExecuteFilter(name, shownName, CMobileStringFilter::FILTER_NAME);
        filter->ExecuteFilter(text, shownText, CMobileStringFilter::FILTER_CHAT);
    }
    // Makes room before the new line is added: at kChatLines entries the oldest one, at index 0,
    // goes.
    if (m_pChatList != nullptr && m_pChatList->getItemCount() >= static_cast<std::size_t>(kChatLines))
        m_pChatList->removeItem(0);
    AppendChatRow(shownName + " : " + shownText, colour);
}

// Reads the lines back from the labels, oldest first, with the name in front as it was put
// together. Without a list the result is empty.
std::vector<std::string> UIBombMode::GetChatLines() const
{
    std::vector<std::string> lines;
    if (m_pChatList != nullptr)
        for (pf::SceneNode* row : m_pChatList->getItems())
            if (auto* label = dynamic_cast<pf::Label*>(row->getChildByTag(0)))
                lines.push_back(label->getOriginalString());
    return lines;
}
