/*
 * Builds the clan member popup in code and fills it in two steps. Refresh presets an empty frame
 * for the current clan, with a few blank rows, and then requests the member data. setGuildMemberUI
 * takes a record, sorts its members and writes their cells into those rows, adding further rows
 * when the blank ones run out. The preset has to come first, because it clears the list, sets the
 * list width and registers the row backgrounds that the fill looks up by integer key. Edit buttons
 * hand a member's sequence number to the town scene as an event.
 */
#include "UI/Clan/UIPopupClanMemberInfo.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Clan/GuildRecord.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace
{
constexpr const char* kSheet = "ui_a8.pvr.ccz";
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr float kRowHeight = 52.0f;
const pf::Rgb8 kTormo(255, 214, 170);
// Indexed by the stored clan level: level 0 allows 15 members and level 12 allows 100, which
// equals kMaxRows. A larger last entry would need more row keys than the Key enum leaves room for.
constexpr int kMaxMembers[] = {15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
constexpr int kLevelCount = static_cast<int>(sizeof kMaxMembers / sizeof kMaxMembers[0]);

// A null ttf selects the system font directly; a TTF that fails to load ends there too, so callers
// use the result without a check.
pf::Label* MakeLabel(const std::string& text, const char* ttf, float size)
{
    pf::Label* label = ttf ? pf::Label::createWithTTF(text, ttf, size) : nullptr;
    if (!label)
        label = pf::Label::createWithSystemFont(text, ttf ? "Arial" : "arial", size);
    label->setColor(kTormo);
    return label;
}

// A cell on the row background's vertical middle: centred at x, or its left edge at x.
void Place(pf::SceneNode* parent, pf::SceneNode* cell, float x, bool leftEdge)
{
    cell->setAnchorPoint(pf::Float2{leftEdge ? 0.0f : 0.5f, 0.5f});
    cell->setPosition(x, kRowHeight / 2.0f);
    parent->addChild(cell);
}

// Right edge in the parent's coordinates, whatever the anchor. With content width 40, scale 0.8,
// left anchor and x 22 it gives 22 + 32 = 54. The next cell in a row is placed from this value.
float RightOf(const pf::SceneNode* cell)
{
    const float width = cell->getContentSize().width * cell->getScaleX();
    return cell->getPositionX() + width * (1.0f - cell->getAnchorPoint().x);
}

// The attribute makes the compiler check the arguments against the format string, which a variadic
// function otherwise leaves unchecked.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // vsnprintf cuts longer text to 63 characters and the terminator, so a new cell format has to
    // fit in that.
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

pf::Button* MakeButton(float width, float height)
{
    pf::Button* button = pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(width, height));
    return button;
}

// Anchored at its left middle and set at half the row height, the background covers the row from
// bottom to top. Place relies on this: cells are children of the background and use the same half
// height as their middle.
pf::NineSliceImage* RowBackground(float width)
{
    pf::NineSliceImage* background =
        pf::NineSliceImage::create(kSheet, pf::Rect2(0.0f, 140.0f, 32.0f, 32.0f));
    background->setContentSize(pf::Extent2(width, kRowHeight));
    background->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    background->setPosition(0.0f, kRowHeight / 2.0f);
    return background;
}
} // namespace

int UIPopupClanMemberInfo::MaxMembers(std::uint8_t level)
{
    // A level past the table takes the last entry, so level 3 gives 30 and level 40 gives 100. The
    // level is unsigned, so no lower bound is needed.
    return kMaxMembers[level < kLevelCount ? level : kLevelCount - 1];
}

// Grade decides first: grade 2 with no donation stands before grade 1 with 5000. Two equal members
// give false both ways, which std::stable_sort requires, so the comparisons must stay strict.
bool UIPopupClanMemberInfo::MemberOrder(const GuildMemberRecord* a, const GuildMemberRecord* b)
{
    if (a->btGrade != b->btGrade)
        return a->btGrade > b->btGrade;
    // Wrapping sum, as the figures are kept.
    return static_cast<std::uint32_t>(a->uDonation + a->uFigureF) >
           static_cast<std::uint32_t>(b->uDonation + b->uFigureF);
}

void UIPopupClanMemberInfo::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanMemberInfo::Initialize()
{
    // A second call must not build the nodes again, or they would be added and registered twice.
    if (m_bInitialized)
        return false;
    const pf::Extent2 size(826.0f, 340.0f);
    setContentSize(size);
    setAnchorPoint(pf::Float2{0.5f, 0.5f});
    // The visible area may start away from zero, so its origin is added to centre the popup on
    // what the player sees.
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);

    pf::NineSliceImage* background = pf::NineSliceImage::create(kSheet, pf::Rect2(0.0f, 0.0f, 64.0f, 64.0f));
    background->setContentSize(size);
    background->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    addChild(background, 1);
    Register(KEY_BACKGROUND, background);

    pf::ImageNode* countIcon = pf::ImageNode::create(kSheet, pf::Rect2(64.0f, 0.0f, 40.0f, 40.0f));
    countIcon->setScale(0.8f);
    countIcon->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    countIcon->setPosition(22.0f, size.height - 76.0f);
    background->addChild(countIcon);
    // The text is only a filler: presetGuildMemberUI blanks it and setGuildMemberUI writes the
    // real figures.
    pf::Label* count = MakeLabel("120/150", kFont, 20.0f);
    count->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    count->setPosition(RightOf(countIcon) + 8.0f, size.height - 76.0f);
    background->addChild(count);
    Register(KEY_COUNT_LABEL, count);
    float x = RightOf(countIcon);
    // Each gap runs from the right edge of the icon before it, not from the popup's edge. With
    // icons 32 wide after scaling, the count icon ends at 54 and the columns start at 342, 508 and
    // 632. Changing one gap moves all the icons after it.
    const float gaps[] = {288.0f, 134.0f, 92.0f};
    for (int i = 0; i < 3; ++i)
    {
        pf::ImageNode* column =
            pf::ImageNode::create(kSheet, pf::Rect2(104.0f + 40.0f * i, 0.0f, 40.0f, 40.0f));
        column->setScale(0.8f);
        column->setAnchorPoint(pf::Float2{0.0f, 0.0f});
        column->setPosition(x + gaps[i], size.height - 76.0f - (i == 2 ? 2.0f : 0.0f));
        background->addChild(column);
        x = RightOf(column);
    }

    pf::Button* close = MakeButton(58.0f, 58.0f);
    close->setAnchorPoint(pf::Float2{1.0f, 1.0f});
    close->setPosition(size.width - 22.0f, size.height - 16.0f);
    close->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            // Acting on Ended alone closes the popup once per press, not also when the touch
            // begins or moves.
            if (type == pf::Widget::TouchEventType::Ended)
                onCloseButton();
        });
    background->addChild(close, 2);
    Register(KEY_CLOSE_BUTTON, close);

    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setContentSize(pf::Extent2(838.0f, 240.0f));
    list->setScrollBarPositionFromCorner(pf::Float2{7.0f, 7.0f});
    list->setItemsMargin(10.0f);
    // The top-left anchor makes the position the list's upper edge: it starts at 340 - 84 = 256
    // and, being 240 high, ends at 16 above the bottom.
    list->setAnchorPoint(pf::Float2{0.0f, 1.0f});
    list->setPosition(26.0f, size.height - 84.0f);
    background->addChild(list, 3);
    Register(KEY_MEMBER_LIST, list);

    setLocalZOrder(930);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

bool UIPopupClanMemberInfo::IsManagingViewer(const GuildRecord& record) const
{
    const MyGuildInfor& mine = Common::GetMyClientData()->stGuild;
    // Grade 0 manages nothing, and a grade held in one's own clan gives no rights over another
    // clan being viewed.
    return record.uGuildNo == mine.uGuildNo && mine.btGrade != 0;
}

void UIPopupClanMemberInfo::Refresh()
{
    const GuildRecord* current = GuildMgr::getInstance()->GetCurrentGuild();
    if (!current)
        return;
    // The preset runs before the request, so the shown clan number and the blank rows are in place
    // before an answer can be handled.
    presetGuildMemberUI(*current);
    SystemPacketSend::ClanRequestTotalMemberInformation(current->uGuildNo);
}

void UIPopupClanMemberInfo::presetGuildMemberUI(const GuildRecord& record)
{
    auto* count = Get<pf::Label>(KEY_COUNT_LABEL);
    auto* list = Get<pf::ListView>(KEY_MEMBER_LIST);
    auto* background = Get<pf::NineSliceImage>(KEY_BACKGROUND);
    auto* close = Get<pf::Button>(KEY_CLOSE_BUTTON);
    // The layout touches all four nodes, so if one is missing, as before Initialize, nothing is
    // changed.
    if (!count || !list || !background || !close)
        return;
    m_uShownGuildNo = record.uGuildNo;
    count->setString("");
    list->removeAllItems();
    m_bManaging = IsManagingViewer(record);
    // A managing viewer gets a wider popup to make room for the edit buttons. The list is then 858
    // wide and a row background 770, which leaves 88 beside it; for other viewers the background
    // fills the whole 780.
    const pf::Extent2 size(m_bManaging ? 886.0f : 846.0f, 340.0f);
    m_fListWidth = m_bManaging ? 858.0f : 780.0f;
    const float rowWidth = m_bManaging ? 770.0f : 780.0f;
    setContentSize(size);
    background->setContentSize(size);
    list->setContentSize(pf::Extent2(m_fListWidth, 240.0f));
    list->setPosition(26.0f, size.height - 84.0f);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    close->setPosition(size.width - 22.0f, size.height - 16.0f);

    // removeAllItems has dropped the old rows, so their keys are erased before the new backgrounds
    // are registered under the same numbers.
    EraseRange<int>(KEY_ROW_BACKGROUND, KEY_ROW_BACKGROUND + kPlaceholderRows - 1);
    for (int n = 0; n < kPlaceholderRows; ++n)
    {
        pf::Panel* row = pf::Panel::create();
        row->setContentSize(pf::Extent2(m_fListWidth, kRowHeight));
        row->setTag(n);
        pf::NineSliceImage* rowBackground = RowBackground(rowWidth);
        row->addChild(rowBackground);
        Register(KEY_ROW_BACKGROUND + n, rowBackground);
        list->pushBackCustomItem(row);
    }
    list->doLayout();
}

// Run presetGuildMemberUI before each fill: cells are added to the rows and nothing here removes
// earlier ones, so a second fill alone would stack its cells on the first. With fewer members than
// placeholder rows, the remaining rows stay blank.
void UIPopupClanMemberInfo::setGuildMemberUI(const GuildRecord& record)
{
    auto* count = Get<pf::Label>(KEY_COUNT_LABEL);
    auto* list = Get<pf::ListView>(KEY_MEMBER_LIST);
    if (!count || !list)
        return;
    // Holds pointers into the record, not copies, so the record must stay alive during the fill.
    // Null entries are left out and do not count as members.
    std::vector<GuildMemberRecord*> members;
    members.reserve(record.mapMember.size());
    for (const auto& entry : record.mapMember)
        if (entry.second)
            members.push_back(entry.second);
    // Stable: equal members keep ascending user sequence.
    std::stable_sort(members.begin(), members.end(), MemberOrder);

    EraseRange<int>(4, 104);
    // Not every row gets an edit button, so a key left from an earlier fill could otherwise lead
    // to a button that is gone.
    EraseRange<int>(KEY_EDIT_BUTTON, KEY_EDIT_BUTTON + kMaxRows);
    // Written before the list is cut to kMaxRows, so the label gives the full number of members.
    // Twelve members at level 4 read "12/35".
    count->setString(Format("%u/%u", static_cast<unsigned>(members.size()),
                            static_cast<unsigned>(MaxMembers(record.btLevel))));
    if (members.size() > static_cast<std::size_t>(kMaxRows))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "UIPopupClanMemberInfo",
                                 "%zu members: the list shows the first %d a clan can hold", members.size(),
                                 kMaxRows);
        // The cut follows the sort, so the members dropped are the last in order. With 100 rows
        // the edit keys run from 105 to 204, below the row backgrounds that start at 206.
        members.resize(kMaxRows);
    }

    const MyGuildInfor& mine = Common::GetMyClientData()->stGuild;
    const bool managing = IsManagingViewer(record);
    GuildMgr& clans = *GuildMgr::getInstance();
    const GuildRecord* current = clans.GetCurrentGuild();
    for (int n = 0; n < static_cast<int>(members.size()); ++n)
    {
        GuildMemberRecord& member = *members[n];
        pf::NineSliceImage* rowBackground = nullptr;
        // The first rows were made by the preset and are looked up by key; later ones are created
        // here and pushed to the list in member order.
        if (n < kPlaceholderRows)
            rowBackground = Get<pf::NineSliceImage>(KEY_ROW_BACKGROUND + n);
        else
        {
            EraseRange<int>(KEY_ROW_BACKGROUND + kPlaceholderRows, KEY_ROW_BACKGROUND + kMaxRows);
            pf::Panel* row = pf::Panel::create();
            row->setContentSize(pf::Extent2(m_fListWidth, kRowHeight));
            row->setTag(n);
            rowBackground = RowBackground(m_fListWidth - (managing ? 88.0f : 0.0f));
            row->addChild(rowBackground);
            list->pushBackCustomItem(row);
        }
        if (!rowBackground)
            continue;
        // Registered after the range above was cleared.
        if (n >= kPlaceholderRows)
            Register(KEY_ROW_BACKGROUND + n, rowBackground);

        Place(rowBackground, MakeLabel(Format("%u", static_cast<unsigned>(n + 1)), kFont, 20.0f), 38.0f,
              false);
        pf::ImageNode* flag =
            pf::ImageNode::create("basic1_a4.pvr.ccz", UtilGUI::GetFlagRect(member.btCountry));
        Place(rowBackground, flag, 76.0f, true);
        pf::ImageNode* badge = pf::ImageNode::create("clan1_a0.pvr.ccz", pf::Rect2(0.0f, 0.0f, 64.0f, 64.0f));
        badge->setScale(0.5f);
        // Hidden, but its width still counts: the mark is placed from its right edge. Removing the
        // node would shift the mark and every cell after it.
        badge->setVisible(false);
        Place(rowBackground, badge, RightOf(flag) + 20.0f, true);
        pf::ImageNode* mark = pf::ImageNode::create();
        if (current)
            clans.setGuildMarkSprite(current->uGuildNo, current->btMarkVersion, mark);
        mark->setVisible(false);
        Place(rowBackground, mark, RightOf(badge) + 20.0f, true);
        // Common base for the remaining cells, so their columns line up only while the flag, badge
        // and mark keep the same widths in each row.
        const float markRight = RightOf(mark);

        // The default name is written into the member record itself, not just the label, so a
        // later fill from the same record finds it already set.
        if (member.strNickname.empty())
        {
            char name[37] = {};
            UtilChar::CheckEmptyAndThenInsertDefaultNickname(name);
            member.strNickname = name;
        }
        // The null font sends MakeLabel to the system font, unlike the number cells, which use
        // kFont.
        pf::Label* nickname = MakeLabel("", nullptr, 20.0f);
        nickname->setString(member.strNickname);
        nickname->setStringFilter(CommonUI::GetStringFilterImpl());
        Place(rowBackground, nickname, markRight + 6.0f, false);
        Place(rowBackground, MakeLabel(Format("%u", member.uDonation), kFont, 20.0f), markRight + 136.0f,
              false);
        // The sum is made in float, so two large unsigned counts cannot wrap. No games gives a
        // rate of 0 instead of dividing zero by zero; 3 wins and 1 loss read "3W/1L(75%)".
        const float games = static_cast<float>(member.uWin) + static_cast<float>(member.uLose);
        const float rate = games > 0.0f ? static_cast<float>(member.uWin) / games * 100.0f : 0.0f;
        Place(rowBackground,
              MakeLabel(Format("%uW/%uL(%.0f%%)", member.uWin, member.uLose, static_cast<double>(rate)),
                        kFont, 20.0f),
              markRight + 322.0f, false);
        const float hits = static_cast<float>(member.uKill) + static_cast<float>(member.uAssist);
        // Without deaths the ratio is the kills and assists themselves: 7 and 3 give 10.00, while
        // with 4 deaths they give 2.50.
        const float ratio = member.uDeath ? hits / static_cast<float>(member.uDeath) : hits;
        Place(rowBackground, MakeLabel(Format("%.2f", static_cast<double>(ratio)), kFont, 20.0f),
              markRight + 470.0f, false);
        // Picks the icon's column in the sheet: grade 2 at 0, grade 1 at 40, any other grade at
        // 80.
        const float gradeX = member.btGrade == 2 ? 0.0f : member.btGrade == 1 ? 40.0f : 80.0f;
        pf::ImageNode* grade =
            pf::ImageNode::create("clan1_a0.pvr.ccz", pf::Rect2(gradeX, 64.0f, 40.0f, 40.0f));
        Place(rowBackground, grade, markRight + 495.0f, true);

        // Strictly lower: a grade 1 viewer can edit grade 0 members, but neither equals nor their
        // own row.
        if (managing && member.btGrade < mine.btGrade)
        {
            pf::Button* edit = MakeButton(54.0f, 50.0f);
            // The listener keeps the number, not the record pointer, so a later press does not
            // depend on the record still being there.
            const std::uint32_t userSeq = member.uUserSeq;
            edit->addTouchEventListener(
                [this, userSeq](pf::SceneNode*, pf::Widget::TouchEventType type)
                {
                    if (type == pf::Widget::TouchEventType::Ended)
                        onMemberEditButton(userSeq);
                });
            Place(rowBackground, edit, RightOf(grade) + 24.0f, true);
            Register(KEY_EDIT_BUTTON + n, edit);
        }
    }
    list->doLayout();
}

// A row outside the list, or one without children, gives an empty vector, and so does a blank
// preset row, whose background holds no labels. Images are skipped, so a filled row yields rank,
// nickname, donation, wins and losses, and ratio, in the order they were added.
std::vector<std::string> UIPopupClanMemberInfo::GetRowTexts(int row) const
{
    std::vector<std::string> texts;
    const auto* list = Get<pf::ListView>(KEY_MEMBER_LIST);
    const pf::SceneNode* item =
        list && row >= 0 && row < static_cast<int>(list->getItemCount()) ? list->getItem(row) : nullptr;
    if (!item || item->getChildren().empty())
        return texts;
    const pf::SceneNode* background = item->getChildren().front();
    for (const pf::SceneNode* child : background->getChildren())
        if (const auto* label = dynamic_cast<const pf::Label*>(child))
            texts.push_back(label->getString());
    return texts;
}

void UIPopupClanMemberInfo::onCloseButton()
{
    if (!Common::GetMyClientData()->bEffectOff)
        GameSoundMgr::s_inst.Play2D("button.ogg");
    Hide();
}

void UIPopupClanMemberInfo::onMemberEditButton(std::uint32_t userSeq)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    // Both the scene and its mediator are needed to deliver the event; without them the press does
    // nothing, not even a sound.
    if (!town || !TownScene::mediator)
        return;
    if (!Common::GetMyClientData()->bEffectOff)
        GameSoundMgr::s_inst.Play2D("button.ogg");
    // The popup is not hidden here, and the receiver gets only the sequence number, so it has to
    // find the member itself.
    UIEvent::Notify(town, TownScene::mediator, ClanUIEvent::EditClanMember, {pf::Variant(userSeq)});
}
