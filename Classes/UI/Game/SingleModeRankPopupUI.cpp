/*
 * Keeps the best shooting scores for each pair of weapon type and difficulty, and shows them as a
 * page of rows with a weapon list beside it. The records live in m_mapRankInfo; LoadData fills it
 * from one preference string when the UI is built, and InsertRank and ResetData change it and
 * write it back through SaveData. ResetRankPage draws the records of the type in m_eWeaponType,
 * which CallbackWeaponType sets. Rows, slots and their parts are found again by tag, so the tags
 * given while building must match those used while drawing. Erasing goes through a confirmation
 * whose OK calls ResetData.
 */
#include "UI/Game/SingleModeRankPopupUI.h"

#include "BuildSettings.h"
#include "Map/LayoutConstants.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdlib>

using namespace Define::SingleMode::Shooting;
namespace Rects = LayoutConstants::SingleMode;
using namespace UtilGUI::Anchor;

namespace
{
constexpr const char* kClassName = "SingleModeRankPopupUI";
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kUi3Atlas = "ui3_a8.pvr.ccz";
constexpr const char* kNumberFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
constexpr const char* kButtonMarked = "button_bg_b_a8.pvr.ccz";
// Language text ids indexed by difficulty. They are not consecutive, since 256 is skipped, so they
// have to be looked up rather than computed.
constexpr int kDifficultyTexts[DIFFICULTY_COUNT] = {253, 254, 255, 257, 258};
constexpr int kQuestionText = 233;
// Left edges of the slots within a row. The step of 215 leaves 15 points between slots 200 wide,
// and the last one ends at 610 + 200 = 810, the row's width.
constexpr float kPlaceX[stRankInfo::kPlaceCount] = {180.0f, 395.0f, 610.0f};
// Each heading lies 70 points right of its slot's left edge. The header and the rows share the
// same left offset of 15, so the columns line up.
constexpr float kHeadingX[stRankInfo::kPlaceCount] = {250.0f, 465.0f, 680.0f};

// Has to pass before a type is used as an index into the picture table. It takes a plain integer
// so that values outside the enum can be tested too.
bool KnownType(std::int32_t type)
{
    return type >= WEAPON_TYPE_0 && type < WEAPON_TYPE_COUNT;
}

// Same guard for difficulties, which index the text ids, the pictures and the record vectors.
bool KnownDifficulty(std::int32_t difficulty)
{
    return difficulty >= DIFFICULTY_0 && difficulty < DIFFICULTY_COUNT;
}

pf::NineSliceImage* Frame(const pf::Rect2& rect, float width, float height, const pf::Float2& anchor)
{
    pf::NineSliceImage* frame = UtilGUI::CreateNineSliceOrEmpty(kClassName, kUiAtlas, rect);
    frame->setContentSize(pf::Extent2(width, height));
    frame->setAnchorPoint(anchor);
    return frame;
}

pf::ImageNode* Picture(const char* atlas, const pf::Rect2& rect)
{
    return UtilGUI::CreateImageOrEmpty(kClassName, atlas, rect);
}

// A TTF label centred both ways in its area, in the colour given; the system font when the file is
// missing.
pf::Label* Text(const std::string& text, const char* font, float size, const pf::Extent2& area,
                const pf::Rgb8& colour)
{
    pf::Label* label = pf::Label::createWithTTF(text, font, size, area, pf::TextHAlignment::Center,
                                                pf::TextVAlignment::Center);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont(text, font, size, area, pf::TextHAlignment::Center,
                                                pf::TextVAlignment::Center);
    label->setTextColor(pf::Rgba8(colour, 255));
    return label;
}

// A button without a picture of its own; what the player sees is added as its children.
pf::Button* TouchArea(float width, float height)
{
    pf::Button* button = pf::Button::create();
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(width, height));
    return button;
}

// Callers go on to use the sender, so a null one is rejected together with the earlier touch
// phases.
bool TouchEnded(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    return sender != nullptr && type == pf::Widget::TouchEventType::Ended;
}

// Puts back the default record that LoadData also starts from. The element stays in its vector, so
// the size that SaveData checks is unchanged.
void Clear(stRankInfo& record)
{
    record = stRankInfo();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The record store

std::string SingleModeRankPopupUI::EncodePlace(std::int32_t weaponNum, std::int32_t score)
{
    // Composed from the unsigned halves: a damaged number cannot spill its sign into the other half.
    std::uint64_t value = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(weaponNum)) << 32) |
                          static_cast<std::uint32_t>(score);
    // The place is written in hexadecimal with 'l' as its end mark, which works because 'l' is not
    // a hex digit. Weapon 1 with score 91 (0x5b) becomes 0x10000005b and is stored as
    // "10000005bl".
    static const char kDigits[] = "0123456789abcdef";
    // A 64-bit value has at most 16 hex digits, so the buffer cannot overflow.
    char digits[17];
    int n = 0;
    // Digits come out lowest first and are reversed below. The body runs at least once, so an
    // empty place still yields "0l" and keeps its position in the text.
    do
    {
        digits[n++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    std::string text;
    text.reserve(static_cast<std::size_t>(n) + 1);
    while (n > 0)
        text.push_back(digits[--n]);
    text.push_back('l');
    return text;
}

// Reverses EncodePlace for a token whose 'l' is already cut off: "10000005b" gives weapon 1 and
// score 91. A token without digits reads as 0, an empty place.
void SingleModeRankPopupUI::DecodePlace(const std::string& token, std::int32_t& weaponNum,
                                        std::int32_t& score)
{
    // Leading white space, a sign and a "0x" are accepted; the value saturates at the 64-bit limits.
    const long long value = std::strtoll(token.c_str(), nullptr, 16);
    // Saturated values end up cleared as well. The upper limit splits into weapon 2147483647 and
    // score -1, the lower one into a negative weapon and score 0, and both fail the sign check
    // below.
    const auto bits = static_cast<std::uint64_t>(value);
    weaponNum = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
    score = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    // No round makes a negative weapon number or score: such a place is damage, not a record.
    if (weaponNum < 0 || score < 0)
    {
        weaponNum = 0;
        score = 0;
    }
}

// Returns false only when the text ends before all places are read; an empty store counts as
// success and leaves blank records.
bool SingleModeRankPopupUI::LoadData()
{
    // Gives every type a full set of blank records first. SaveData refuses a vector of another
    // size, so this must happen even when nothing is stored.
    for (int type = WEAPON_TYPE_0; type < WEAPON_TYPE_COUNT; ++type)
        m_mapRankInfo[type].assign(DIFFICULTY_COUNT, stRankInfo());
    const std::string text = pf::Prefs::Get().GetString(kStoreKey, "");
    if (text.empty())
        return true;
    std::size_t pos = 0;
    int read = 0;
    // The text carries no keys: a place is known only by its position, by type, then difficulty,
    // then place. SaveData must write in the same order, and a change to the enums or the place
    // count would shift the stored records.
    for (int type = WEAPON_TYPE_0; type < WEAPON_TYPE_COUNT; ++type)
        for (stRankInfo& record : m_mapRankInfo[type])
            for (int place = 0; place < stRankInfo::kPlaceCount; ++place, ++read)
            {
                if (pos >= text.size())
                {
                    // Short: what was read stays and the rest is empty, so the next save keeps it.
                    pf::SysLog::Get().Printf(pf::LogPriority::Warn, "SingleModeRankPopupUI",
                                             "the stored records end after %d of %d places", read,
                                             kPlaceCount);
                    return false;
                }
                // A last token without its 'l' is taken up to the end of the text. Tokens beyond
                // the expected places are ignored.
                std::size_t end = text.find('l', pos);
                if (end == std::string::npos)
                    end = text.size();
                DecodePlace(text.substr(pos, end - pos), record.iWeaponNum[place], record.iScore[place]);
                pos = end + 1;
            }
    return true;
}

// Writes all records as one string. The text is complete before the store is touched, so a refusal
// leaves the previous records in place.
bool SingleModeRankPopupUI::SaveData()
{
    // An empty map means that LoadData has not run; saving then would replace the stored records
    // with nothing.
    if (m_mapRankInfo.empty())
        return false;
    std::string text;
    for (int type = WEAPON_TYPE_0; type < WEAPON_TYPE_COUNT; ++type)
    {
        // Indexing adds an empty vector for a type that is missing, and the size check then
        // refuses it.
        const std::vector<stRankInfo>& records = m_mapRankInfo[type];
        if (records.size() != static_cast<std::size_t>(DIFFICULTY_COUNT))
            return false;
        for (const stRankInfo& record : records)
            for (int place = 0; place < stRankInfo::kPlaceCount; ++place)
                text += EncodePlace(record.iWeaponNum[place], record.iScore[place]);
    }
    pf::Prefs::Get().SetString(kStoreKey, text);
    return true;
}

// Returns true when the score took a place, whether or not the save succeeded. The page is not
// redrawn here, unlike in ResetData.
bool SingleModeRankPopupUI::InsertRank(const stSettingConfig& config, int score)
{
    if (!KnownType(config.eWeaponType) || !KnownDifficulty(config.eDifficulty))
        return false;
    auto found = m_mapRankInfo.find(config.eWeaponType);
    if (found == m_mapRankInfo.end() || found->second.size() <= static_cast<std::size_t>(config.eDifficulty))
        return false;
    stRankInfo& record = found->second[static_cast<std::size_t>(config.eDifficulty)];
    // A negative score counts as 0. It is then compared with the last place, which holds the
    // lowest score as long as the places stay in descending order; an equal score still gets in.
    std::int32_t carriedScore = score < 0 ? 0 : score;
    if (carriedScore < record.iScore[stRankInfo::kPlaceCount - 1])
        return false;
    // The later of equal scores stands above; the last place's entry drops out.
    std::int32_t carriedWeapon = config.iWeaponNo;
    // The new entry swaps into the first place it matches or beats, and the displaced one is
    // carried down. With 91, 80, 75 and a new 80, the second place takes the new 80, the third the
    // old 80, and 75 drops out. Score and weapon number are swapped together so that they stay a
    // pair.
    for (int place = 0; place < stRankInfo::kPlaceCount; ++place)
        if (carriedScore >= record.iScore[place])
        {
            std::swap(carriedScore, record.iScore[place]);
            std::swap(carriedWeapon, record.iWeaponNum[place]);
        }
    SaveData();
    return true;
}

// Clears all difficulties of one type, then saves and redraws. The redraw shows the selected type,
// which need not be the one cleared.
void SingleModeRankPopupUI::ResetData(eWeapon_Type weaponType)
{
    if (!KnownType(weaponType))
        return;
    auto found = m_mapRankInfo.find(weaponType);
    if (found == m_mapRankInfo.end() || found->second.empty())
        return;
    for (stRankInfo& record : found->second)
        Clear(record);
    SaveData();
    ResetRankPage();
}

// Clears a single difficulty of the type and leaves its other rows alone. The size check keeps the
// index valid if the records were not loaded.
void SingleModeRankPopupUI::ResetData(eWeapon_Type weaponType, eDifficulty_Type difficulty)
{
    if (!KnownType(weaponType) || !KnownDifficulty(difficulty))
        return;
    auto found = m_mapRankInfo.find(weaponType);
    if (found == m_mapRankInfo.end() || found->second.size() <= static_cast<std::size_t>(difficulty))
        return;
    Clear(found->second[static_cast<std::size_t>(difficulty)]);
    SaveData();
    ResetRankPage();
}

// ---------------------------------------------------------------------------------------------
// The view

bool SingleModeRankPopupUI::createUIByProgramer()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::ColorLayer* background = pf::ColorLayer::create(pf::Rgba8::BACK_LAYER, visible.width, visible.height);
    addChild(background);

    // The close and clear buttons are bare touch areas of 60 by 40 with their icons as children.
    m_pBtnClose = UtilGUI::AddChildRelative(TouchArea(60.0f, 40.0f), background, kTopLeft,
                                            pf::Float2(150.0f, -7.0f), kTopLeft, 5200);
    UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kCloseIcon), m_pBtnClose, kMiddleLeft,
                              pf::Float2(10.0f, 0.0f), kMiddleLeft);
    m_pBtnClose->addClickEventListener([this](pf::SceneNode*) { closeUISelf(getScene()); });
    m_pBtnClear = UtilGUI::AddChildRelative(TouchArea(60.0f, 40.0f), background, kTopLeft,
                                            pf::Float2(230.0f, -7.0f), kTopLeft, 5210);
    UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kClearIcon), m_pBtnClear, kMiddleLeft,
                              pf::Float2(10.0f, 0.0f), kMiddleLeft);
    m_pBtnClear->addClickEventListener([this](pf::SceneNode*) { ClickResetWeaponAllDifficulty(); });

    m_pListWeaponType = pf::ListView::create();
    m_pListWeaponType->setDirection(pf::ListView::Direction::Vertical);
    m_pListWeaponType->setBounceEnabled(true);
    m_pListWeaponType->setAnchorPoint(kTopLeft);
    m_pListWeaponType->setContentSize(pf::Extent2(100.0f, visible.height - 60.0f));
    m_pListWeaponType->setGravity(pf::ListView::Gravity::CenterHorizontal);
    m_pListWeaponType->setItemsMargin(5.0f);
    m_pListWeaponType->setScrollBarPositionFromCorner(pf::Float2(7.0f, 7.0f));
    UtilGUI::AddChildRelative(m_pListWeaponType, background, kTopLeft, pf::Float2(10.0f, -10.0f), kTopLeft);
    // Buttons are added in enum order, so item 0 is the first weapon type; onOpenUI relies on
    // that. The third picture is the face of a disabled button, which CallbackWeaponType uses to
    // mark the selection.
    for (int t = WEAPON_TYPE_0; t < WEAPON_TYPE_COUNT; ++t)
    {
        pf::Button* button = pf::Button::create(kButtonNormal, kButtonPressed, kButtonMarked);
        button->setScale9Enabled(true);
        button->setContentSize(pf::Extent2(85.0f, 75.0f));
        // A separate constant is captured by value, so each button keeps its own type after the
        // loop moves on.
        const auto weaponType = static_cast<eWeapon_Type>(t);
        button->addTouchEventListener(
            [this, weaponType](pf::SceneNode* sender, pf::Widget::TouchEventType type)
            { CallbackWeaponType(sender, type, weaponType); });
        UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kWeaponTypes[t]), button, kCentre,
                                  pf::Float2::ZERO, kCentre);
        m_pListWeaponType->pushBackCustomItem(button);
    }
    m_pListWeaponType->doLayout();

    m_pRankPage = Frame(Rects::kRankFrame, visible.width - 120.0f, visible.height, kTopLeft);
    UtilGUI::AddChildRelative(m_pRankPage, background, kTopLeft, pf::Float2(120.0f, 0.0f), kTopLeft);
    pf::NineSliceImage* header = Frame(Rects::kRankNameFrame, visible.width - 135.0f, 60.0f, kTopLeft);
    UtilGUI::AddChildRelative(header, m_pRankPage, kTopLeft, pf::Float2(15.0f, 3.0f), kTopLeft);
    for (int place = 0; place < stRankInfo::kPlaceCount; ++place)
        UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kPlaceHeadings[place]), header, kTopLeft,
                                  pf::Float2(kHeadingX[place], -6.0f), kTopLeft);
    // Rows lie 80 points apart and are 70 high, leaving gaps of 10. The factor d + 1 leaves the
    // first 80 points to the header: row 0 is at -80, row 1 at -160.
    for (int d = DIFFICULTY_0; d < DIFFICULTY_COUNT; ++d)
    {
        pf::Button* row = CreateDifficultyItems(Rects::kDifficulties[d],
                                                ReferenceManager::Language.GetString(kDifficultyTexts[d]));
        UtilGUI::AddChildRelative(row, m_pRankPage, kTopLeft,
                                  pf::Float2(15.0f, -80.0f * static_cast<float>(d + 1)), kTopLeft);
        const auto difficulty = static_cast<eDifficulty_Type>(d);
        row->addTouchEventListener([this, difficulty](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                   { CallbackDifficulty(sender, type, difficulty); });
        // The difficulty serves as the tag by which ResetRankPage finds the row.
        row->setTag(d);
    }
    // Only fills the records; the slots keep their placeholders until onOpenUI selects a type and
    // the page is drawn. A short store is not treated as a failure to build the window.
    LoadData();
    return true;
}

pf::Button* SingleModeRankPopupUI::CreateDifficultyItems(const pf::Rect2& picture, const std::string& name)
{
    pf::Button* row = TouchArea(810.0f, 70.0f);
    pf::NineSliceImage* nameBox = Frame(Rects::kRankNameFrame, 170.0f, 70.0f, kCentre);
    UtilGUI::AddChildRelative(nameBox, row, kMiddleLeft, pf::Float2::ZERO, kMiddleLeft);
    UtilGUI::AddChildRelative(Picture(kUi3Atlas, picture), nameBox, kMiddleLeft, pf::Float2(10.0f, 0.0f),
                              kMiddleLeft);
    UtilGUI::AddChildRelative(
        Text(name, BuildSettings::kDefaultTtf, 18.0f, pf::Extent2(120.0f, 60.0f), pf::Rgb8::SARN), nameBox,
        kMiddleLeft, pf::Float2(50.0f, 0.0f), kMiddleLeft);
    // The slot's tag is its place index, the same index ResetRankPage uses for the record's
    // arrays.
    for (int place = 0; place < stRankInfo::kPlaceCount; ++place)
    {
        pf::NineSliceImage* slot = CreateRankSlot();
        slot->setTag(place);
        UtilGUI::AddChildRelative(slot, row, kMiddleLeft, pf::Float2(kPlaceX[place], 0.0f), kMiddleLeft);
    }
    return row;
}

pf::NineSliceImage* SingleModeRankPopupUI::CreateRankSlot()
{
    pf::NineSliceImage* slot = Frame(Rects::kRankFrame, 200.0f, 70.0f, kMiddleLeft);
    // The first rifle stands in until the page is refreshed; without it the picture is empty and
    // hidden until then.
    pf::ImageNode* picture = nullptr;
    if (const StItemData* item = ReferenceManager::Item.GetItemByNumType(1, 0))
        picture = pf::ImageNode::create(item->m_szIconTexture, UtilItem::GetItemSpriteRect(*item));
    // The node is created even without a picture, because ResetRankPage later sets a texture on it
    // and would otherwise find nothing under its tag.
    if (picture == nullptr)
    {
        picture = pf::ImageNode::create();
        picture->setVisible(false);
    }
    picture->setScale(0.8f);
    picture->setAnchorPoint(kCentre);
    picture->setTag(kTagPlacePicture);
    UtilGUI::AddChildRelative(picture, slot, kMiddleLeft, pf::Float2::ZERO, kMiddleLeft);
    // The 999 is a placeholder that the first refresh hides or replaces.
    pf::Label* score = Text("999", kNumberFont, 20.0f, pf::Extent2(100.0f, 40.0f), pf::Rgb8::TORMO);
    score->setTag(kTagPlaceScore);
    UtilGUI::AddChildRelative(score, slot, kMiddleLeft, pf::Float2(110.0f, 0.0f), kMiddleLeft);
    return slot;
}

// Each opening starts on the first weapon type by playing a tap on its button, so marking,
// scrolling and drawing take the same path as a real touch.
void SingleModeRankPopupUI::onOpenUI(CommonScene*)
{
    if (m_pListWeaponType == nullptr)
        return;
    // Sent to the button itself, so that it arrives even while the button is the marked one.
    if (auto* first = dynamic_cast<pf::Button*>(m_pListWeaponType->getItem(0)))
    {
        // CallbackWeaponType ignores Began and does its work on Ended.
        first->sendTouchEvent(pf::Widget::TouchEventType::Began);
        first->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
}

void SingleModeRankPopupUI::onCloseUI(CommonScene*) {}

// Redraws in two passes: everything in the slots is hidden first, then the occupied places are
// filled. Old entries therefore cannot remain, and leaving early after the first pass gives a
// blank page.
void SingleModeRankPopupUI::ResetRankPage()
{
    if (m_pRankPage == nullptr)
        return;
    for (int d = DIFFICULTY_0; d < DIFFICULTY_COUNT; ++d)
        if (pf::SceneNode* row = m_pRankPage->getChildByTag(d))
            for (int place = 0; place < stRankInfo::kPlaceCount; ++place)
                if (pf::SceneNode* slot = row->getChildByTag(place))
                    for (int tag : {kTagPlacePicture, kTagPlaceScore})
                        if (pf::SceneNode* part = slot->getChildByTag(tag))
                            part->setVisible(false);

    auto found = m_mapRankInfo.find(m_eWeaponType);
    if (found == m_mapRankInfo.end() || found->second.empty() || !KnownType(m_eWeaponType))
        return;
    // The item lookup needs a kind besides the number: 1 for the secondary type and 0 for all
    // others.
    const std::uint8_t itemType = m_eWeaponType == WEAPON_TYPE_SECONDARY ? 1 : 0;
    const std::vector<stRankInfo>& records = found->second;
    for (int d = DIFFICULTY_0; d < DIFFICULTY_COUNT && static_cast<std::size_t>(d) < records.size(); ++d)
    {
        pf::SceneNode* row = m_pRankPage->getChildByTag(d);
        if (row == nullptr)
            continue;
        const stRankInfo& record = records[static_cast<std::size_t>(d)];
        for (int place = 0; place < stRankInfo::kPlaceCount; ++place)
        {
            pf::SceneNode* slot = row->getChildByTag(place);
            // Weapon number 0 marks an empty place, so the test is on the weapon and not on the
            // score: a real entry with score 0 is still shown.
            if (record.iWeaponNum[place] == 0 || slot == nullptr)
                continue;
            const StItemData* item =
                ReferenceManager::Item.GetItemByNumType(record.iWeaponNum[place], itemType);
            auto* picture = dynamic_cast<pf::ImageNode*>(slot->getChildByTag(kTagPlacePicture));
            // If the item is not found the picture stays hidden, but the score below is still
            // shown.
            if (item != nullptr && picture != nullptr)
            {
                picture->setTexture(item->m_szIconTexture);
                picture->setTextureRect(UtilItem::GetItemSpriteRect(*item));
                picture->setVisible(true);
            }
            if (auto* score = dynamic_cast<pf::Label*>(slot->getChildByTag(kTagPlaceScore)))
            {
                score->setString(std::to_string(record.iScore[place]));
                score->setVisible(true);
            }
        }
    }
}

// Selects a weapon type: marks its button, remembers the type and redraws the page.
void SingleModeRankPopupUI::CallbackWeaponType(pf::SceneNode* sender, pf::Widget::TouchEventType type,
                                               eWeapon_Type weaponType)
{
    if (!TouchEnded(sender, type))
        return;
    if (m_pListWeaponType == nullptr || m_pListWeaponType->getItemCount() == 0)
        return;
    // All buttons are enabled again before the tapped one is disabled, which leaves one marked
    // without having to remember the previous one.
    for (pf::SceneNode* item : m_pListWeaponType->getItems())
        if (auto* widget = dynamic_cast<pf::Widget*>(item))
            widget->setEnabled(true);
    // The marked type shows the dark face and takes no touch.
    if (auto* button = dynamic_cast<pf::Button*>(sender))
        if (const int index = m_pListWeaponType->getIndex(button); index >= 0)
        {
            m_pListWeaponType->scrollToItem(index);
            button->setEnabled(false);
        }
    m_eWeaponType = weaponType;
    ResetRankPage();
}

// Opens the shared question window with the given content and runs onOk when it is accepted.
void SingleModeRankPopupUI::Confirm(pf::SceneNode* content, const std::function<void()>& onOk)
{
    AlertPopupUI::Confirm_param param;
    param.image = content;
    // The function is copied into the callback, since the reference may point to a temporary that
    // is gone once this method returns, long before the player answers.
    param.okCallback = [onOk](pf::RefCounted*) { onOk(); };
    AlertPopupUI::openUI(getScene(), param, 0, kConfirmZOrder, nullptr);
}

// Tapping a row asks whether to erase that difficulty for the selected type; the content repeats
// the row's picture and name so that the player sees what is meant.
void SingleModeRankPopupUI::CallbackDifficulty(pf::SceneNode* sender, pf::Widget::TouchEventType type,
                                               eDifficulty_Type difficulty)
{
    if (!TouchEnded(sender, type) || !KnownDifficulty(difficulty))
        return;
    pf::SceneNode* content = pf::SceneNode::create();
    pf::NineSliceImage* nameBox = Frame(Rects::kRankNameFrame, 170.0f, 70.0f, kCentre);
    UtilGUI::AddChildRelative(nameBox, content, kCentre, pf::Float2(0.0f, 40.0f), kCentre);
    UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kDifficulties[difficulty]), nameBox, kMiddleLeft,
                              pf::Float2(10.0f, 0.0f), kMiddleLeft);
    UtilGUI::AddChildRelative(Text(ReferenceManager::Language.GetString(kDifficultyTexts[difficulty]),
                                   BuildSettings::kDefaultTtf, 18.0f, pf::Extent2(100.0f, 40.0f),
                                   pf::Rgb8::SARN),
                              nameBox, kMiddleLeft, pf::Float2(60.0f, 0.0f), kMiddleLeft);
    pf::Label* question = pf::Label::createWithSystemFont(
        ReferenceManager::Language.GetString(kQuestionText), BuildSettings::kDefaultTtf, 18.0f,
        pf::Extent2(350.0f, 0.0f), pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    question->setTextColor(pf::Rgba8(pf::Rgb8::TORMO, 255));
    UtilGUI::AddChildRelative(question, content, kCentre, pf::Float2(0.0f, -40.0f), kCentre);
    // The type is copied now, so the answer applies to the type selected when the question was
    // asked, even if m_eWeaponType changes in between.
    const auto weaponType = static_cast<eWeapon_Type>(m_eWeaponType);
    Confirm(content, [this, weaponType, difficulty] { ResetData(weaponType, difficulty); });
}

// The clear button's counterpart to CallbackDifficulty: it asks once for all difficulties of the
// selected type.
void SingleModeRankPopupUI::ClickResetWeaponAllDifficulty()
{
    // Checked before anything is built, because the type indexes the picture table below.
    if (!KnownType(m_eWeaponType))
        return;
    pf::SceneNode* content = pf::SceneNode::create();
    pf::NineSliceImage* box = Frame(Rects::kRankFrame, 100.0f, 90.0f, kCentre);
    UtilGUI::AddChildRelative(box, content, kCentre, pf::Float2(0.0f, 40.0f), kCentre);
    UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kWeaponTypes[m_eWeaponType]), box, kCentre,
                              pf::Float2::ZERO, kCentre);
    pf::Label* question = pf::Label::createWithSystemFont(
        ReferenceManager::Language.GetString(kQuestionText), kNumberFont, 18.0f, pf::Extent2(350.0f, 0.0f),
        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    question->setTextColor(pf::Rgba8(pf::Rgb8::TORMO, 255));
    UtilGUI::AddChildRelative(question, content, kCentre, pf::Float2(0.0f, -40.0f), kCentre);
    const auto weaponType = static_cast<eWeapon_Type>(m_eWeaponType);
    // Without a difficulty this picks the ResetData overload that clears the whole type.
    Confirm(content, [this, weaponType] { ResetData(weaponType); });
}
