/*
 * Runs the town's hero shop window: a list of hero cells, a 3D preview, status bars, the record
 * and the purchase of the shown hero. Two hero numbers drive it: the shown one, kept here in a
 * static, and the selected one in Cloud::GUIData, which browsing changes only for usable heroes.
 * Initialize builds cells, rows and listeners once, Refresh copies the selected hero into the
 * shown one and redraws the window, and a touched cell redraws the parts that depend on the hero.
 * Changes of hero or colour only set m_bReservePending, and Hide sends them in one packet.
 */
#include "UI/Shop/UILobbyHeroShop.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Ranking/MedalLevelText.h"
#include "Reference/CShopTableRef.h"
#include "Reference/ReferenceManager.h"
#include "Reference/UrlBank.h"
#include "Social/Communication.h"
#include "System/CharStatusCalculator.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UIHeroShopStatusInfo.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilImage.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Core.h"
#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{
using Tag = UITag::Town;
// Above this experience RefreshRecord no longer asks for a ratio and shows a full bar.
constexpr unsigned kMaxGradeExp = 38474996;
constexpr int kTextShortGold = 231;
constexpr int kMessageShortGold = 5;
// Static, so it outlives the window and can be read through GetShownHero. It may name a hero the
// player cannot use, unlike the selection that RefreshHeroList writes. Starting at 1 gives
// Init3DChar a hero with a record before the first Refresh.
std::uint8_t s_byShownHero = 1;
constexpr const char* kLogTag = "UILobbyHeroShop";

bool HasTown()
{
    // Both must exist before the mediator is used, so callers test this before each use of
    // TownScene::mediator.
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr;
}

bool Listed(int hero)
{
    return hero >= 1 && hero <= UILobbyHeroShop::kListedHeroes;
}

GameRecord* RecordOf(std::uint8_t hero)
{
    // Hero numbers count from 1 and the records from 0, so hero 1 reads entry 0 and hero 28 entry
    // 27. Anything else gives null, which callers must check.
    return hero >= 1 && hero <= 28 ? &Common::GetMyClientData()->stRecord[hero - 1] : nullptr;
}

std::string Format(const char* format, double value)
{
    char text[64];
    // The value is passed as a double, so the format needs exactly one floating-point conversion.
    // Longer text is cut at 63 characters.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void SetText(IUserInterface* window, const char* name, const std::string& text)
{
    if (auto* label = window->Get<pf::Label>(name))
        label->setString(text);
}

void SetVisible(IUserInterface* window, const char* name, bool visible)
{
    if (auto* node = window->Get<pf::SceneNode>(name))
        node->setVisible(visible);
}

std::string RatioText(const GameRecord& record)
{
    const double kills = record.uStatistic[0], deaths = record.uStatistic[1], assists = record.uStatistic[2];
    // Without deaths the plain sum is shown, which avoids a division by zero: 7 kills and 5
    // assists give 3.00 with 4 deaths and 12.00 with none.
    return Format("%.02f", deaths == 0 ? kills + assists : (kills + assists) / deaths);
}

bool Owned(std::uint8_t hero)
{
    return UtilChar::IsPurchasedCharacter(static_cast<Char>(hero));
}

bool Usable(std::uint8_t hero)
{
    return UtilChar::IsUsableCharacter(static_cast<Char>(hero));
}

std::int32_t Price(std::uint8_t hero)
{
    return ReferenceManager::Character.GetPrice(hero);
}

void OpenGoldTab()
{
    // Tested again here because this also runs from the alert's button, some time after the alert
    // was opened.
    if (HasTown())
        TownScene::mediator->ShowCashShop(CHARGE_INDEX_GOLD);
}

// New insets on a layout image that keeps its layout size.
void SetInsets(IUserInterface* window, const char* name, const pf::Rect2& insets)
{
    if (auto* image = window->Get<pf::NineSliceImage>(name))
    {
        const pf::Extent2 size = image->getContentSize();
        image->setCapInsets(insets);
        image->setContentSize(size);
    }
}

// A point of a node (its own coordinates) in the coordinates of another node's parent.
pf::Float2 InParentOf(const pf::SceneNode* node, const pf::SceneNode* from, const pf::Float2& point)
{
    const pf::Float2 world = from->convertToWorldSpace(point);
    // setPosition works in the parent's coordinates, hence the way through world space. A node
    // without a parent gets the world point itself.
    return node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
}

// Moves a node so that the point of its box at (fx, fy) (0-1 from its bottom left) lies on p,
// given in its parent's coordinates.
void PlaceBy(pf::SceneNode* node, float fx, float fy, const pf::Float2& p)
{
    const pf::Extent2 size = node->getContentSize();
    const pf::Float2 anchor = node->getAnchorPoint();
    // The anchor is what setPosition moves, so the offset from it to the wanted point is added in
    // scaled units. With anchor 0.5, width 100, scale 1 and fx 0 the node goes to p.x + 50, which
    // puts its left edge on p.x.
    node->setPosition(pf::Float2(p.x + (anchor.x - fx) * size.width * node->getScaleX(),
                                 p.y + (anchor.y - fy) * size.height * node->getScaleY()));
}

// The left fraction of a bar's full frame, its left middle on the left middle of the back, its
// width that fraction of the back's.
void ShowBarFraction(pf::NineSliceImage* front, const pf::Rect2& frame, const pf::SceneNode* back,
                     float fraction)
{
    // The frame must be the uncropped one saved by Initialize: after the first call the front's
    // own texture rectangle is already cut, and cutting that again would shrink the picture each
    // time.
    if (!front || !back)
        return;
    // Keeps the cropped rectangle inside the frame when a ratio falls outside 0-1.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    pf::Rect2 rect = frame;
    rect.size.width = frame.size.width * fraction;
    // Read before setTexture and put back with the new width, so changing the texture cannot alter
    // the bar's height.
    const float height = front->getContentSize().height;
    if (!front->getFile().empty())
        front->setTexture(front->getFile(), rect);
    const float backWidth = back->getContentSize().width * back->getScaleX();
    front->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    // The width is converted from the back's scale to the front's. A back of 200 at scale 1.5 is
    // 300 wide, half of it is 150, and a front at scale 0.5 then needs a content width of 300. The
    // lower bound avoids a division by zero.
    front->setContentSize(pf::Extent2(backWidth * fraction / std::max(front->getScaleX(), 1e-6f), height));
    front->setPosition(InParentOf(front, back, pf::Float2(0.0f, back->getContentSize().height * 0.5f)));
}
} // namespace

namespace
{
// Two pictures, the label and the lock on the package button's face.
void BuildPackageFace(pf::SceneNode* face)
{
    for (float x : {-30.0f, 30.0f})
        if (pf::ImageNode* picture =
                pf::ImageNode::create("ui9_a8.pvr.ccz", pf::Rect2(0.0f, 0.0f, 128.0f, 128.0f)))
        {
            picture->setScale(0.4f);
            picture->setPosition(pf::Float2(x, 0.0f));
            face->addChild(picture);
        }
    if (pf::Label* label = pf::Label::createWithTTF(ReferenceManager::Language.GetString(474),
                                                    BuildSettings::kDefaultTtf, 30.0f))
    {
        label->setScale(1.25f);
        label->enableOutline(pf::Rgba8::BLACK, 1);
        label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -4.0f));
        face->addChild(label);
    }
    if (pf::ImageNode* lock =
            pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(480.0f, 160.0f, 48.0f, 48.0f)))
    {
        // RefreshBuyButton finds the lock by this tag to show or hide it. It is added last, after
        // the pictures and the label.
        lock->setTag(UILobbyHeroShop::kTagPackageLock);
        face->addChild(lock);
    }
}
} // namespace

std::uint8_t UILobbyHeroShop::GetShownHero()
{
    return s_byShownHero;
}

bool UILobbyHeroShop::Initialize()
{
    // A second call stops here, so listeners, cells and status rows are not added twice.
    if (m_bInitialized)
        return false;
    for (const char* name :
         {"BackButton", "HeroEquipButton", "MedalButton", "HeroColorChangeButton", "HistoryButton",
          "HeroBuyButton", "HeroGoldPlusButton", "HeroDiaPlusButton", "VideoButton"})
    {
        if (auto* button = Get<pf::Button>(name))
        {
            const std::string key = name;
            button->addTouchEventListener(
                [this, key](pf::SceneNode*, TouchType type)
                {
                    // Other touch phases are ignored, so a button acts once per press.
                    if (type == TouchType::Ended)
                        OnTouchedButton(key);
                });
        }
    }
    if (auto* package = Get<pf::Button>("PackageButton"))
    {
        package->addClickEventListener([this](pf::SceneNode*) { OnTouchedButton("PackageButton"); });
        // The face is the button's first child. RefreshBuyButton looks for the lock under the same
        // child, so the two must agree.
        if (!package->getChildren().empty())
            BuildPackageFace(package->getChildren().front());
    }
    SetVisible(this, "PerkLeft", false);
    SetVisible(this, "PerkRight", false);
    SetInsets(this, "CharIconBack", pf::Rect2(33.0f, 33.0f, 94.0f, 94.0f));
    for (const char* bar : {"BarIconFront", "BarIconBack", "ExpBackground", "ExpFrontground"})
        SetInsets(this, bar, pf::Rect2(13.0f, 0.0f, 277.0f, 35.0f));
    SetInsets(this, "StatBackground", pf::Rect2(10.0f, 10.0f, 52.0f, 52.0f));
    // The full frames are saved now, before ShowBarFraction first crops them.
    if (auto* exp = Get<pf::NineSliceImage>("ExpFrontground"))
        m_rcExpFrame = exp->getTextureRect();
    if (auto* count = Get<pf::NineSliceImage>("BarIconFront"))
        m_rcCountFrame = count->getTextureRect();
    Init3DChar();
    InitHeroListLayout();
    InitHeroStatusLayout();
    // Needs the status rows that InitHeroStatusLayout has just registered, since the buttons hang
    // under the last one.
    PlaceStatButtons();
    m_bInitialized = true;
    return true;
}

// ---- 3D preview ----

void UILobbyHeroShop::Init3DChar()
{
    ShopHeroPreview::Look look;
    look.scale = kPreviewScale;
    // The shown hero may differ from the selected one at this point; Refresh brings them together
    // and sets the hero again.
    const std::uint8_t hero = s_byShownHero;
    m_preview.Create(*this, Get<pf::SceneNode>("CharLayout"), hero, look);
    if (pf::OffscreenCanvas* canvas = m_preview.GetCanvas())
        canvas->setPosition(pf::Float2(canvas->getPosition().x, 10.0f));
    // The shop names its hero in "CharLabel".
    if (auto* name = GetIfAny<pf::Label>("CharacterNameLabel"))
        name->setVisible(false);
}

void UILobbyHeroShop::Refresh3DChar()
{
    // A hero number without a record leaves the preview as it is.
    if (!RecordOf(s_byShownHero))
        return;
    // Done before SetHero, while GetModel still returns the model that was showing the sub object.
    Communication::GetInstance()->InactiveSubObject(m_preview.GetModel());
    m_preview.SetHero(s_byShownHero);
    m_preview.ResetRotation();
}

void UILobbyHeroShop::RefreshCharMotion()
{
    // Zero means that no motion was played, and it stays so on each early return below.
    m_byLastMotion = 0;
    PreviewCharacter* model = m_preview.GetModel();
    if (!model)
        return;
    Communication* communication = Communication::GetInstance();
    // The previous motion's sub object goes first, even when no new motion follows.
    communication->InactiveSubObject(model);
    // Motion numbers are bytes; with no motion records nothing plays.
    const std::size_t count =
        std::min<std::size_t>(ReferenceManager::Item.GetItemsByType(kMotionItemType).size(), 255);
    if (count == 0)
        return;
    // Gives a number from 1 to count: with 12 motions a random 25 becomes 25 % 12 + 1 = 2. The cap
    // at 255 lets the result fit the byte.
    const auto motion = static_cast<std::uint8_t>(UtilMath::RandomValue(0u, 0xFFFFFFFFu) % count + 1);
    model->TwiceAnimation(kMotionState, motion, Communication::IsSubObject(motion));
    communication->ActiveSubObject(model, motion);
    m_byLastMotion = motion;
}

pf::Button* UILobbyHeroShop::GetHeroCell(int hero) const
{
    // The array is indexed by the hero number itself, so the range test must come before the
    // access.
    return Listed(hero) ? m_apCells[hero] : nullptr;
}

namespace
{
// The picture of an atlas frame, or an empty node (logged) when the atlas is missing, so that the
// cell keeps its tagged children.
pf::SceneNode* FramePicture(const char* atlas, const pf::Rect2& rect)
{
    if (pf::ImageNode* picture = pf::ImageNode::create(atlas, rect))
        return picture;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "no picture of %s", atlas);
    return pf::SceneNode::create();
}

// Back frame, hero icon, lock cover and selection mark of a list cell.
void BuildCellFace(pf::Button* cell, std::uint8_t hero, std::uint8_t selected)
{
    const pf::Extent2 size = cell->getContentSize();
    const pf::Float2 middle(size.width * 0.5f, size.height * 0.5f);
    if (pf::NineSliceImage* back =
            pf::NineSliceImage::create("ui6_a8.pvr.ccz", pf::Rect2(160.0f, 160.0f, 80.0f, 80.0f)))
    {
        back->setContentSize(size);
        back->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        back->setPosition(middle);
        cell->addChild(back);
    }
    if (pf::ImageNode* icon =
            pf::ImageNode::create("basic5_a8.pvr.ccz", UtilGUI::GetNormalCharIconRect(hero)))
    {
        icon->setScale(0.8f);
        icon->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        icon->setPosition(middle);
        cell->addChild(icon);
    }
    // A panel without touches so that the cell under it still takes them.
    pf::Panel* cover = pf::Panel::create();
    cover->setTouchEnabled(false);
    cover->setContentSize(size);
    cover->setTag(UILobbyHeroShop::kTagLockCover);
    // Whether the hero is usable is read once here; later RefreshCharButton takes the cover away.
    cover->setVisible(!Usable(hero));
    pf::SceneNode* shade = FramePicture("ui6_a8.pvr.ccz", pf::Rect2(400.0f, 160.0f, 80.0f, 80.0f));
    shade->setOpacity(127);
    shade->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    shade->setPosition(middle);
    cover->addChild(shade);
    cell->addChild(cover);
    pf::SceneNode* mark = FramePicture("ui6_a8.pvr.ccz", pf::Rect2(480.0f, 208.0f, 80.0f, 80.0f));
    mark->setScale(0.3f);
    mark->setAnchorPoint(pf::Float2(0.5f, 0.0f));
    mark->setPosition(pf::Float2(size.width - 8.0f, 2.0f));
    // Each mark has its own tag, base plus hero number, and RefreshCharButton must form it the
    // same way.
    mark->setTag(UILobbyHeroShop::kTagMarkBase + hero);
    mark->setVisible(hero == selected);
    // The higher order keeps the mark above the icon and the lock cover.
    cell->addChild(mark, 10);
}
} // namespace

void UILobbyHeroShop::InitHeroListLayout()
{
    auto* list = Get<pf::ListView>("HeroListView");
    if (!list)
        return;
    // No scroll bar over the cells.
    list->setScrollBarOpacity(0);
    // Empties the list so that only the rows built below remain; m_apCells is then filled with the
    // new cells.
    list->removeAllItems();
    pf::SceneNode* row = nullptr;
    const std::uint8_t selected = Cloud::GUIData::GetSelectedCharacterIndex();
    for (int hero = 1; hero <= kListedHeroes; ++hero)
    {
        // Four cells to a row: hero 5 has column 0 and opens the second row, hero 6 has column 1.
        const int column = (hero - 1) % 4;
        if (column == 0)
        {
            row = pf::Panel::create();
            row->setContentSize(pf::Extent2(289.0f, 70.0f));
            list->pushBackCustomItem(row);
        }
        pf::Button* cell = pf::Button::create();
        cell->setContentSize(pf::Extent2(70.0f, 70.0f));
        cell->setPressedActionEnabled(true);
        cell->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        // The anchor is the cell's middle. Column 0 stands at 42 and covers 7-77, column 1 stands
        // at 115 and covers 80-150, which leaves a gap of 3.
        cell->setPosition(pf::Float2(35.0f + 73.0f * column + 7.0f, 35.0f));
        cell->setTag(hero);
        // Captured by value below, so each cell keeps its own hero while the loop counter moves
        // on.
        const auto number = static_cast<std::uint8_t>(hero);
        cell->addTouchEventListener(
            [this, number](pf::SceneNode*, TouchType type)
            {
                if (type == TouchType::Ended)
                    OnTouchedCharButton(number);
            });
        BuildCellFace(cell, number, selected);
        row->addChild(cell);
        m_apCells[hero] = cell;
    }
    // Scrolls to the selected hero's row: hero 10 gives (10 - 1) / 4 = 2, the third row. A
    // selected hero past the listed ones ends at the last row, and hero 0 does not scroll.
    if (selected >= 1 && list->getItemCount() > 0)
        list->jumpToItem(std::min<int>((selected - 1) / 4, static_cast<int>(list->getItemCount()) - 1),
                         pf::Float2(0.5f, 0.5f), pf::Float2(0.5f, 0.5f));
}

namespace
{
// One status line: the name it is registered under, the value it shows and the maximum handed to
// setStat beside that value.
struct StatRow
{
    const char* name;
    UIHeroShopStatusInfo::StatusType type;
    float maximum;
};
// Stacked from the top in this order.
constexpr StatRow kStatRows[] = {
    {"Status_HP", UIHeroShopStatusInfo::Health, 400.0f},
    {"Status_JumpHeight", UIHeroShopStatusInfo::JumpHeight, 210.0f},
    {"Status_ThrowDistance", UIHeroShopStatusInfo::ThrowDistance, 230.0f},
    {"Status_MoveSpeed", UIHeroShopStatusInfo::MoveSpeed, 50.0f},
    {"Status_BarrierRecovery", UIHeroShopStatusInfo::BarrierRecovery, 32.0f},
    {"Status_Barrier", UIHeroShopStatusInfo::Barrier, 200.0f},
};

float StatValue(UIHeroShopStatusInfo::StatusType type, std::uint8_t hero)
{
    switch (type)
    {
    case UIHeroShopStatusInfo::Health:
        return CharStatusCalculator::GetMaxHP(hero, 0);
    case UIHeroShopStatusInfo::JumpHeight:
        // Scaled by 100 to fit the row's maximum of 210, so a speed of 1.5 is shown as 150.
        return CharStatusCalculator::GetJumpSpeed(hero) * 100.0f;
    case UIHeroShopStatusInfo::ThrowDistance:
        return CharStatusCalculator::GetThrowSpeed(hero);
    case UIHeroShopStatusInfo::MoveSpeed:
        return CharStatusCalculator::GetMoveSpeed(hero);
    case UIHeroShopStatusInfo::BarrierRecovery:
        return CharStatusCalculator::GetBarrierRecovery(hero);
    case UIHeroShopStatusInfo::Barrier:
        return CharStatusCalculator::GetMaxBarrier(hero);
    }
    // Reached only by a type without a case above; a new row needs its own case or it will show
    // zero.
    return 0.0f;
}
} // namespace

void UILobbyHeroShop::InitHeroStatusLayout()
{
    auto* background = Get<pf::SceneNode>("StatBackground");
    if (!background)
        return;
    const pf::Extent2 size = background->getContentSize();
    // Starts 8 below the upper edge and goes down by each row's height plus 3, so a row 40 high
    // puts the next one 43 lower.
    float top = size.height - 8.0f;
    for (const StatRow& row : kStatRows)
    {
        UIHeroShopStatusInfo* info = UIFactory::CreateUI<UIHeroShopStatusInfo>();
        // A row that cannot be created takes no space, and the next one moves up into its place.
        if (!info)
            continue;
        info->setStatusType(row.type);
        info->setPosition(pf::Float2(size.width * 0.5f + 8.0f, top));
        background->addChild(info);
        // Registering the row lets RefreshCurrentHeroStatus and PlaceStatButtons find it by name.
        Register(row.name, info);
        top -= info->getContentSize().height + 3.0f;
    }
}

void UILobbyHeroShop::PlaceStatButtons()
{
    // The last entry of kStatRows is the reference, so reordering or adding rows moves the buttons
    // too. If that row was not created they stay where the layout put them.
    auto* last = GetIfAny<UIHeroShopStatusInfo>(std::end(kStatRows)[-1].name);
    auto* history = Get<pf::Button>("HistoryButton");
    if (!last || !history)
        return;
    // Under the last row, left-aligned with it; the video button beside, the buy button below.
    PlaceBy(history, 0.0f, 1.0f, InParentOf(history, last, pf::Float2(0.0f, 0.0f)));
    // Measured from the history button's new place, so that one must be moved first. The gap of 20
    // is in the history button's own units and scales with it.
    if (auto* video = Get<pf::Button>("VideoButton"))
        PlaceBy(video, 0.0f, 0.5f,
                InParentOf(video, history,
                           pf::Float2(history->getContentSize().width + 20.0f,
                                      history->getContentSize().height * 0.5f)));
    if (auto* buy = Get<pf::Button>("HeroBuyButton"))
        PlaceBy(buy, 0.0f, 1.0f, InParentOf(buy, history, pf::Float2(0.0f, 0.0f)));
}

void UILobbyHeroShop::RefreshCurrentHeroStatus()
{
    for (const StatRow& row : kStatRows)
        if (auto* info = Get<UIHeroShopStatusInfo>(row.name))
            info->setStat(StatValue(row.type, s_byShownHero), row.maximum);
}

void UILobbyHeroShop::RefreshCharButton(std::uint8_t hero, bool mark)
{
    pf::Button* cell = GetHeroCell(hero);
    if (!cell)
        return;
    // The cover is hidden without a test, so callers may pass only usable heroes, as
    // RefreshHeroList does.
    if (auto* cover = cell->getChildByTag(kTagLockCover))
        cover->setVisible(false);
    if (auto* node = cell->getChildByTag(kTagMarkBase + hero))
        node->setVisible(mark);
}

void UILobbyHeroShop::RefreshHeroList()
{
    // An unusable hero can be looked at but not selected: the mark, the selection and the pending
    // flag all stay as they were.
    if (!Usable(s_byShownHero))
        return;
    // Read before the selection is overwritten at the end, otherwise the old mark could no longer
    // be found. When old and shown are the same hero, the mark goes off and on again.
    const std::uint8_t old = Cloud::GUIData::GetSelectedCharacterIndex();
    // The selected hero may be one no cell shows; RefreshCharButton skips it.
    if (Usable(old))
        RefreshCharButton(old, false);
    RefreshCharButton(s_byShownHero, true);
    m_bReservePending = true;
    Cloud::GUIData::SetSelectedCharacterIndex(s_byShownHero);
}

void UILobbyHeroShop::Refresh()
{
    // Drops a change that was not yet sent, so a caller that still wants it sent must set the flag
    // after Refresh, as OnPurchasedHero does.
    m_bReservePending = false;
    // Browsing an unusable hero is undone here, because the selection still names the last usable
    // one.
    s_byShownHero = Cloud::GUIData::GetSelectedCharacterIndex();
    // Without the local player's record the first team's colour.
    m_preview.SetColor(ShopWindow::StoredColor(s_byShownHero));
    if (auto* list = Get<pf::ListView>("HeroListView"))
        if (s_byShownHero >= 1 && list->getItemCount() > 0)
            list->jumpToItem(
                std::min<int>((s_byShownHero - 1) / 4, static_cast<int>(list->getItemCount()) - 1),
                pf::Float2(0.5f, 0.5f), pf::Float2(0.5f, 0.5f));
    Refresh3DChar();
    RefreshCurrentHeroStatus();
    RefreshHeroCount();
    RefreshCharName();
    // Clears the package red dot, so it has to come before RefreshPackageButtonRedDot at the end.
    RefreshBuyButton();
    RefreshUserWallet();
    RefreshRecord();
    RefreshPackageButtonRedDot();
}

void UILobbyHeroShop::RefreshCharName()
{
    SetText(this, "CharLabel", ReferenceManager::Character.GetCharName(s_byShownHero));
    auto* icon = Get<pf::ImageNode>("CharIcon");
    auto* back = Get<pf::SceneNode>("CharIconBack");
    if (!icon || !back)
        return;
    UtilImage::Skill::SettingSkillIcon(icon, s_byShownHero);
    icon->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    // With its anchor at the left middle, the icon starts 20 inside the back's left edge and sits
    // 6 above its middle.
    icon->setPosition(InParentOf(icon, back, pf::Float2(20.0f, back->getContentSize().height * 0.5f + 6.0f)));
}

void UILobbyHeroShop::Show(bool refresh)
{
    // The transition time is a static setting of ClipPlayer, not one of this window, which is why
    // Hide sets another value on the way out.
    pf::ClipPlayer::setTransitionTime(kShownTransitionTime);
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town && TownScene::mediator && Common::RedDotGuide::IsInState(Common::RedDotGuide::HERO_BUTTON))
        UIEvent::Notify(town, TownScene::mediator, GuideEvent::HeroShopVisited, {});
    IUserInterface::Show(refresh);
}

void UILobbyHeroShop::Hide()
{
    MyClientData* me = Common::GetMyClientData();
    // The selected hero, not the shown one: a hero that was only looked at must not become the
    // current character.
    const std::uint8_t hero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (HasTown())
        if (!TownScene::mediator->IsDisplayed(Tag::UILobbyHUD))
            TownScene::mediator->Show(Tag::UILobbyHUD, true);
    me->btCurrentChar = hero;
    // One packet for all changes made while the window was open, however many heroes or colours
    // were tried.
    if (m_bReservePending)
    {
        if (GameRecord* record = RecordOf(hero))
            SystemPacketSend::ReserveChangeCostume(hero, m_preview.GetColor(), record->btCostume);
        // Cleared even when the hero has no record and nothing was sent.
        m_bReservePending = false;
    }
    SystemPacketSend::SetSkipAliveFlag(false);
    pf::ClipPlayer::setTransitionTime(kHiddenTransitionTime);
    IUserInterface::Hide();
}

void UILobbyHeroShop::RefreshUserWallet()
{
    const MyClientData* me = Common::GetMyClientData();
    SetText(this, "GoldLabel", std::to_string(me->iGold));
    SetText(this, "DiaLabel", std::to_string(me->iDia));
}

void UILobbyHeroShop::RefreshKDA(std::uint8_t hero)
{
    if (!IsDisplayed())
        return;
    // 28 stands for the selected hero here and is replaced before the record is looked up.
    if (hero == 28)
        hero = Cloud::GUIData::GetSelectedCharacterIndex();
    // The ratio shown is the shown hero's; another hero's reset leaves it as it is.
    const GameRecord* record = RecordOf(hero);
    if (!record || hero != s_byShownHero)
        return;
    SetText(this, "KDAValueLabel", RatioText(*record));
}

void UILobbyHeroShop::RefreshHeroCount()
{
    const MyClientData* me = Common::GetMyClientData();
    int count = 0;
    // With all characters open the count is full at once. Otherwise purchases are counted through
    // Owned, while the lock covers on the cells follow Usable.
    if (me->bAllCharOpen)
        count = kListedHeroes;
    else
        for (int hero = 1; hero <= kListedHeroes; ++hero)
            count += Owned(static_cast<std::uint8_t>(hero)) ? 1 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", count, kListedHeroes);
    SetText(this, "HeroCountLabel", text);
    // The fraction uses the same total as the text, so the full bar and equal numbers in the label
    // come together.
    ShowBarFraction(Get<pf::NineSliceImage>("BarIconFront"), m_rcCountFrame,
                    Get<pf::SceneNode>("BarIconBack"), static_cast<float>(count) / kListedHeroes);
}

void UILobbyHeroShop::RefreshRecord()
{
    GameRecord* record = RecordOf(s_byShownHero);
    if (!record)
        return;
    SetText(this, "KDAValueLabel", RatioText(*record));
    // Stays at 1 for experience above kMaxGradeExp, which fills the bar.
    float fraction = 1.0f;
    if (record->uExp <= kMaxGradeExp)
    {
        fraction = UtilGrade::GetNextGradeRatioFromCurrentExp(record->uExp);
        // The ratio is 0-1 for the bar and is multiplied for the text: 0.375 is written as 37.50
        // %.
        SetText(this, "ExpPercentLabel", Format("%.02f %%", fraction * 100.0));
    }
    else
        SetText(this, "ExpPercentLabel", "100%");
    ShowBarFraction(Get<pf::NineSliceImage>("ExpFrontground"), m_rcExpFrame,
                    Get<pf::SceneNode>("ExpBackground"), fraction);
    SetText(this, "ExpLabel", "EXP " + std::to_string(record->uExp));
    // Writes the grade back into the client's record, not just to the screen. It has to precede
    // the grade icon below, which reads it.
    record->btNormalGrade = UtilGrade::GetGrade(record->uExp);
    // Medal level texts run to 58: a larger byte shows no medal at all.
    const bool medal = record->btMedal != 0 && record->btMedal <= 58;
    SetVisible(this, "MedalIcon", medal);
    SetVisible(this, "MedalSubLabel", medal);
    if (medal)
    {
        // Zero means no medal, so the pictures start one lower: medal 1 takes picture 0 and medal
        // 58 takes picture 57.
        if (auto* icon = Get<pf::ImageNode>("MedalIcon"))
            icon->setTextureRect(UtilGUI::GetMedalRect(static_cast<unsigned char>(record->btMedal - 1)));
        SetText(this, "MedalSubLabel", MedalLevelText::Get(record->btMedal));
    }
    if (auto* grade = Get<pf::ImageNode>("GradeIcon"))
        grade->setTextureRect(UtilGUI::GetNormalGradeRect(record->btNormalGrade));
}

void UILobbyHeroShop::RefreshBuyButton()
{
    const bool usable = Usable(s_byShownHero);
    // The buy button and the package button exclude each other: a hero is either still to be
    // bought or ready for packages. The price is written only while its button is visible.
    SetVisible(this, "HeroBuyButton", !usable);
    if (!usable)
        SetText(this, "PriceLabel", std::to_string(Price(s_byShownHero)));
    if (auto* package = Get<pf::Button>("PackageButton"))
    {
        package->setTouchEnabled(usable);
        if (!package->getChildren().empty())
            if (auto* lock = package->getChildren().front()->getChildByTag(kTagPackageLock))
                lock->setVisible(!usable);
    }
    // Turns the red dot off for every hero; both callers run RefreshPackageButtonRedDot
    // afterwards, which asks for the grade check of a usable one.
    if (HasTown())
        TownScene::mediator->Notify(TownUIEvent::PackageRedDot, pf::Variant(false));
}

void UILobbyHeroShop::RefreshPackageButtonRedDot()
{
    if (Usable(s_byShownHero) && HasTown())
        TownScene::mediator->Notify(TownUIEvent::ClassPackageCheckGrade, pf::Variant(s_byShownHero));
}

void UILobbyHeroShop::ChangeCharacterFromOtherSide(std::uint8_t hero)
{
    // Only the shown hero and the list change here; the preview, texts and status bars are not
    // redrawn by this call.
    s_byShownHero = hero;
    RefreshHeroList();
}

void UILobbyHeroShop::OnTouchedCharButton(std::uint8_t hero)
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // Touching the hero already shown skips the redraw and just plays another random motion.
    if (hero != s_byShownHero)
    {
        s_byShownHero = hero;
        RefreshHeroList();
        Refresh3DChar();
        RefreshCurrentHeroStatus();
        RefreshCharName();
        RefreshBuyButton();
        RefreshRecord();
        RefreshPackageButtonRedDot();
    }
    // Comes last so that the motion plays on the model Refresh3DChar has just set.
    RefreshCharMotion();
}

void UILobbyHeroShop::OnTouchedPurchaseButton()
{
    const std::uint8_t hero = s_byShownHero;
    // Hero 28 is never sold here, and a hero already owned must not be paid for again.
    if (hero == 28 || Owned(hero))
        return;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    // Too little gold ends here with an alert whose button leads to the gold tab, so the purchase
    // popup does not open.
    if (Common::GetMyClientData()->iGold < Price(hero))
    {
        if (HasTown())
            TownScene::mediator->ShowAlertPopup(stAlert(
                nullptr, nullptr, ReferenceManager::Language.GetString(kTextShortGold), 1,
                [] { OpenGoldTab(); }, "BUY"));
        return;
    }
    if (!HasTown())
        return;
    // The callback keeps the hero whose price the popup shows.
    TownScene::mediator->ShowBuyCheckPopup(eBuyCheckType::Hero, 0, hero,
                                           [hero](pf::SceneNode*)
                                           {
                                               TownScene* town = Cloud::MapData::GetTownScene();
                                               // Everything is tested again, because the town, the
                                               // ownership and the gold may have changed while the
                                               // popup was open.
                                               if (!town || hero == 28 || Owned(hero))
                                                   return;
                                               if (Common::GetMyClientData()->iGold < Price(hero))
                                               {
                                                   town->SetMessageOn(
                                                       ReferenceManager::Language.GetString(kTextShortGold),
                                                       kMessageShortGold, true, false, false);
                                                   return;
                                               }
                                               // Nothing is spent locally at this point; the gold
                                               // goes down in OnPurchasedHero.
                                               SystemPacketSend::BuyCharacter(hero);
                                               town->ShowLoadingPopup();
                                           });
}

void UILobbyHeroShop::OnPurchasedHero(std::uint8_t hero, bool currency)
{
    // Rejected before any state changes, so a wrong number neither spends money nor moves the
    // selection.
    if (!Listed(hero))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "purchase of hero %u ignored: not a sold hero", static_cast<unsigned>(hero));
        return;
    }
    s_byShownHero = hero;
    RefreshHeroList();
    SetVisible(this, "HeroBuyButton", false);
    // The spend takes a signed amount: a price past 2^31 - 1 (read back negative) would add gold.
    const std::int32_t price = Price(hero);
    if (price < 0)
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "price %u of hero %u out of range, nothing spent",
                                 static_cast<std::uint32_t>(price), static_cast<unsigned>(hero));
    else
        Common::MyClient::SpendMoney(currency ? 1 : 0, price);
    // Set here as well because RefreshHeroList skips a hero not yet usable. Refresh takes the
    // shown hero from the selection and would otherwise jump back to the old one.
    Cloud::GUIData::SetSelectedCharacterIndex(hero);
    Refresh();
    // Set after Refresh, which clears it; in the other order Hide would not send the new hero.
    m_bReservePending = true;
    if (!HasTown())
        return;
    TownScene::mediator->Notify(TownHUDEvent::ProfileChanged, pf::Variant(hero));
    // The notice stands over the model until it closes.
    if (PreviewCharacter* model = m_preview.GetModel())
        model->setVisible(false);
    TownScene::mediator->ShowRewardNotify(1, 0, 0, hero, {});
    TownScene::mediator->SetRewardNotifyCloseFunc(
        [this]
        {
            // The model is fetched again when the notice closes, since the one hidden above may
            // have been replaced meanwhile.
            if (PreviewCharacter* model = m_preview.GetModel())
                model->setVisible(true);
        });
}

void UILobbyHeroShop::OnTouchedButton(const std::string& name)
{
    // The first three buttons are handled before the town test, so going back also works without a
    // town.
    if (name == "BackButton")
    {
        GameSoundMgr::s_inst.Play2D("cancel01.ogg");
        Hide();
        return;
    }
    if (name == "HeroColorChangeButton")
    {
        m_preview.FlipColor();
        // The new colour is seen at once in the preview but sent only when the window is hidden.
        m_bReservePending = true;
        return;
    }
    if (name == "HeroBuyButton")
    {
        OnTouchedPurchaseButton();
        return;
    }
    if (!HasTown())
        return;
    UIMediatorTown* mediator = TownScene::mediator;
    // The buttons that open another window wait for the town's message box to go.
    if (name != "VideoButton" && mediator->IsMessageOn())
        return;
    if (name == "HeroEquipButton")
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        // Tests the selected hero, not the shown one, so looking at a locked hero does not block
        // the equip shop.
        if (!Usable(Cloud::GUIData::GetSelectedCharacterIndex()))
            return;
        mediator->Hide(Tag::UILobbyHeroShop);
        mediator->Show(Tag::UIEquipShop, true);
    }
    else if (name == "MedalButton")
    {
        GameSoundMgr::s_inst.Play2D("popup01.ogg");
        // The hero is passed on before the medal popup is shown, so the popup can open for the
        // right one.
        mediator->Notify(TownUIEvent::MedalHero, pf::Variant(s_byShownHero));
        mediator->Show(Tag::UIPopupLobbyMedal, true);
    }
    else if (name == "HistoryButton")
    {
        GameSoundMgr::s_inst.Play2D("popup01.ogg");
        mediator->ShowHistoryPopup(s_byShownHero);
    }
    else if (name == "HeroGoldPlusButton" || name == "HeroDiaPlusButton")
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        mediator->ShowCashShop(name == "HeroGoldPlusButton" ? CHARGE_INDEX_GOLD : CHARGE_INDEX_DIA);
    }
    else if (name == "VideoButton")
    {
        const std::string link = UrlBank::m_Inst.GetCharacterYoutube(s_byShownHero);
        // A hero without a link does nothing. The link is captured by value, because the local
        // string is gone when the delayed call runs 0.1 seconds later.
        if (!link.empty())
            Korvanta::Util::Gfx::DoWithDelay(this, 0.1f, [link] { pf::Web::Get().OpenUrl(link); });
    }
    else if (name == "PackageButton")
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        mediator->Show(Tag::UIClassPackage, true);
    }
}
