/*
 * Builds the guide's reward plan as a row of cards and lets the player claim from them. Initialize
 * creates the cards from the reference tables, under the Background widget, and wires the close
 * button. RefreshUnlockModeListUI later restyles those cards from the guide's game count and claim
 * state, finding a card's parts by tag, so the tags set at creation and those read at refresh have
 * to agree. A claim click checks the count again and sends a request; the card itself changes at a
 * later refresh. Hero previews are released through the same card list when the window is
 * destroyed.
 */
#include "UI/Help/UIGuideUnlockMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Guide/GuideSystem.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Extras.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>

namespace GuideSystem
{
namespace
{
constexpr int kSceneKindTown = 5;
constexpr int kInfoText = 9514;
constexpr int kTooEarlyText = 9512;
constexpr int kButtonText = 9515;
constexpr int kNoticeZOrder = 210;
constexpr int kNoticeMessageZOrder = 50000;
constexpr float kNoticeSeconds = 3.0f;
constexpr float kCardWidth = 160.0f;
constexpr float kCardHeight = 300.0f;
constexpr std::uint16_t kScreenCamera = 1;
constexpr const char* kCardAtlas = "ui6_a8.pvr.ccz";
const pf::Rect2 kReachedRect(160.0f, 0.0f, 160.0f, 160.0f);
const pf::Rect2 kLockedRect(0.0f, 0.0f, 160.0f, 160.0f);
// The insets are the stretchable middle of a 160 x 160 cell: 33 + 94 + 33 = 160, so corners of 33
// keep their shape when the card is stretched to 300 high. The button insets do the same for an 80
// x 80 cell, 30 + 20 + 30.
const pf::Rect2 kCardInsets(33.0f, 33.0f, 94.0f, 94.0f);
const pf::Rect2 kButtonInsets(30.0f, 30.0f, 20.0f, 20.0f);
const pf::Rect2 kTitleInsets(63.0f, 63.0f, 5.0f, 5.0f);
const pf::Extent2 kButtonSize(119.0f, 44.0f);

const pf::Float2 kCentre(0.5f, 0.5f);
const pf::Float2 kMiddleLeft(0.0f, 0.5f);
const pf::Float2 kMiddleRight(1.0f, 0.5f);
const pf::Float2 kMiddleBottom(0.5f, 0.0f);
const pf::Float2 kMiddleTop(0.5f, 1.0f);

// Places a node against its own parent, which is what the final true tells apart from PlaceBy. The
// callers add the node to that parent first.
void Place(pf::SceneNode* node, pf::SceneNode* base, const pf::Float2& baseAnchor, const pf::Float2& offset,
           const pf::Float2& nodeAnchor)
{
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, true));
}

// Places a child of the card against a sibling (both in the card's space).
void PlaceBy(pf::SceneNode* node, const pf::SceneNode* sibling, const pf::Float2& siblingAnchor,
             const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, sibling, siblingAnchor, offset, nodeAnchor, false));
}

void StyleDark(pf::Label* label)
{
    label->enableOutline(pf::Rgba8::BLACK, 1);
    label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -2.0f), 0);
}

// Returns null and adds nothing when the image can't be created, so callers test the result before
// they place or tag it. On success the card holds the image.
pf::ImageNode* AddImage(pf::SceneNode* card, const char* atlas, const pf::Rect2& rect, float scale,
                        int zOrder)
{
    pf::ImageNode* image = pf::ImageNode::create(atlas, rect);
    if (image == nullptr)
        return nullptr;
    image->setScale(scale);
    card->addChild(image, zOrder);
    return image;
}

// The length is bounded by the array's size, so a name that fills the whole field without a
// terminating zero is still read within it.
std::string ItemName(const StItemData& item)
{
    return std::string(item.m_szName, strnlen(item.m_szName, sizeof item.m_szName));
}
} // namespace

UIGuideUnlockMode::~UIGuideUnlockMode()
{
    ReleasePreviews();
}

// Goes from card to render target to preview by tag, the same path that CreateUnlockModeItem laid
// down. Cards without a hero have no target and are skipped. The list holds plain pointers to
// nodes owned by the window's tree, so this has to run while that tree still exists, as it does in
// the destructor's body. Clearing the list makes a second call do nothing.
void UIGuideUnlockMode::ReleasePreviews()
{
    for (pf::NineSliceImage* card : m_vecCards)
    {
        pf::SceneNode* target = card->getChildByTag(kPreviewTargetTag);
        if (target == nullptr)
            continue;
        if (auto* preview = dynamic_cast<PreviewCharacter*>(target->getChildByTag(kPreviewTag)))
            preview->Release();
    }
    m_vecCards.clear();
}

// Once initialized, a further call returns false before it touches anything; otherwise a second
// set of cards and a second click listener would be added.
bool UIGuideUnlockMode::Initialize()
{
    if (m_bInitialized)
        return false;
    SetUICapInsets();
    if (auto* close = Get<pf::Button>("CloseButton"))
        close->addClickEventListener([this](pf::SceneNode*) { ClickCloseButton(); });
    CreateUnlockModeItem();
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIGuideUnlockMode::FillDefaultPopupInfo()
{
    m_iSceneKind = kSceneKindTown;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

void UIGuideUnlockMode::SetUICapInsets()
{
    if (auto* title = Get<pf::NineSliceImage>("TitleSprite"))
    {
        // The size is read first and put back after, so the new insets change how the title
        // stretches but not how large the layout made it.
        const pf::Extent2 size = title->getContentSize();
        title->setCapInsets(kTitleInsets);
        title->setContentSize(size);
    }
}

// Walks the unlock rows by key from 1 and builds a card for a row with a game count, then fills it
// from the reward table. Cards are made in their reached look with the claimed mark hidden;
// RefreshUnlockModeListUI sets the real state. Without a Background widget there is nothing to
// hold the cards and none are made.
void UIGuideUnlockMode::CreateUnlockModeItem()
{
    auto* background = Get<pf::NineSliceImage>("Background");
    if (background == nullptr)
        return;
    const UnlockModeRef& table = ReferenceManager::UnlockMode;
    const int rows = table.GetUnlockModeCount();
    const int rewards = table.GetUnlockModeRewardTable().GetDataCount();
    // Spreads the free width evenly: one gap before the first card, one after the last and one
    // between neighbours, hence rewards + 1. For example, 5 rewards on a background 1000 wide
    // leave 1000 - 800 = 200, and 200 / 6 gives gaps of about 33. The count comes from the reward
    // table, so it should match the number of cards made from the unlock rows.
    const float gap = (background->getContentSize().width - kCardWidth * static_cast<float>(rewards)) /
                      static_cast<float>(rewards + 1);

    if (auto* info = Get<pf::Label>("GuideInfoLabel"))
    {
        // Keys start at 1, so the row count is also the key of the last row. Its game count goes
        // into the info text, or 0 if the row is missing.
        const StUnlockModeData* last = table.GetUnlockModeData(rows);
        info->setString(UtilLanguage::Format(ReferenceManager::Language.GetString(kInfoText),
                                             last != nullptr ? static_cast<int>(last->m_byGameCount) : 0));
    }

    // The card made last, against which the next one is placed. With a gap of 20 the first card
    // spans 20 to 180 and the second 200 to 360. The drop of 15 is given to the first card alone,
    // since the others line up with their neighbour.
    pf::NineSliceImage* previous = nullptr;
    for (int key = 1; key <= rows; ++key)
    {
        // Rows are keyed without gaps; a missing key ends the plan there.
        const StUnlockModeData* row = table.GetUnlockModeData(key);
        if (row == nullptr)
            break;
        const int games = row->m_byGameCount;
        // A row without games gets no card and leaves no hole, because previous still points at
        // the last real card.
        if (games == 0)
            continue;

        pf::NineSliceImage* card = pf::NineSliceImage::create(kCardAtlas, kReachedRect, kCardInsets);
        if (card == nullptr)
            break;
        card->setContentSize(pf::Extent2(kCardWidth, kCardHeight));
        // The tag is the link back to the tables: the refresh compares it with the games played
        // and passes it to CheckAvailableReward.
        card->setTag(games);
        background->addChild(card);
        if (previous == nullptr)
            Place(card, background, kMiddleLeft, pf::Float2(gap, -15.0f), kMiddleLeft);
        else
            PlaceBy(card, previous, kMiddleRight, pf::Float2(gap, 0.0f), kMiddleLeft);
        previous = card;

        // The backdrop for the reward pictures, and the base they are placed against. If it can't
        // be made, the hero, gold and diamond parts below are skipped, while the button and
        // description are still built.
        pf::ImageNode* frame =
            AddImage(card, "ui8_a8.pvr.ccz", pf::Rect2(780.0f, 450.0f, 244.0f, 250.0f), 0.65f, 1);
        if (frame != nullptr)
        {
            frame->setOpacity(127);
            Place(frame, card, kCentre, pf::Float2(0.0f, 25.0f), kCentre);
        }

        if (pf::Label* title = pf::Label::createWithTTF(UtilLanguage::Format("%d GAME", games),
                                                        "fonts/NotoSans-Black.ttf", 20.0f))
        {
            title->setHorizontalAlignment(pf::TextHAlignment::Center);
            title->setTextColor(pf::Rgba8(255, 240, 0, 255));
            StyleDark(title);
            card->addChild(title);
            Place(title, card, kMiddleTop, pf::Float2(0.0f, 3.0f), kMiddleBottom);
        }

        pf::Button* button = UtilGUI::GenerateDownScaleButton();
        pf::NineSliceImage* face = nullptr;
        if (button != nullptr)
        {
            button->setContentSize(kButtonSize);
            button->setTag(kClaimButtonTag);
            card->addChild(button);
            Place(button, card, kMiddleBottom, pf::Float2(0.0f, 5.0f), kMiddleBottom);
            // The count is captured by value, so the button keeps its own card's number after the
            // loop has moved on.
            button->addClickEventListener([this, games](pf::SceneNode*) { ClickGetRewardButton(games); });
            // Registered by name so that this one button can be looked up like a widget from the
            // layout; the guide's pointer works on the first reward button.
            if (key == GetFirstTaskKey())
                Register("FirstRewardButton", button);

            face = pf::NineSliceImage::create(kCardAtlas, pf::Rect2(240.0f, 160.0f, 80.0f, 80.0f),
                                              kButtonInsets);
            if (face != nullptr)
            {
                // Built at double size and drawn at half: 238 x 88 at 0.5 covers exactly the 119 x
                // 44 button. At 44 high the fixed borders of 30 + 30 would not fit; at 88 they
                // leave 28 to stretch.
                face->setContentSize(pf::Extent2(kButtonSize.width * 2.0f, kButtonSize.height * 2.0f));
                face->setScale(0.5f);
                button->addChild(face);
                Place(face, button, kCentre, pf::Float2(), kCentre);
                if (pf::Label* text = pf::Label::createWithTTF(
                        ReferenceManager::Language.GetString(kButtonText), defaultTTFName, 20.0f))
                {
                    text->setTextColor(pf::Rgba8::WHITE);
                    StyleDark(text);
                    text->setScale(0.8f);
                    button->addChild(text);
                    PlaceBy(text, face, kCentre, pf::Float2(0.0f, 3.0f), kCentre);
                }
            }

            // The mark is a child of the card, not of the button, because the refresh hides the
            // button once its reward is claimed and would hide the mark with it.
            if (pf::ImageNode* mark =
                    AddImage(card, kCardAtlas, pf::Rect2(470.0f, 935.0f, 80.0f, 84.0f), 1.0f, 0))
            {
                mark->setContentSize(pf::Extent2(40.0f, 42.0f));
                mark->setTag(kClaimedMarkTag);
                mark->setVisible(false);
                PlaceBy(mark, button, kCentre, pf::Float2(), kCentre);
            }
        }

        // The arrow leads to the next card, so the last row has none.
        if (key != rows)
            if (pf::ImageNode* arrow =
                    AddImage(card, "ui13_a8.pvr.ccz", pf::Rect2(400.0f, 80.0f, 80.0f, 80.0f), 0.3f, 0))
            {
                arrow->setColor(pf::Rgb8(255, 240, 0));
                Place(arrow, card, kMiddleRight, pf::Float2(0.5f, 0.0f), kMiddleLeft);
            }

        // Rewards are looked up by game count, not by the row's key.
        const StUnlockModeRewardData* reward = table.GetUnlockModeRewardData(games);
        if (reward == nullptr)
            break;

        if (button != nullptr)
            if (auto* cover = pf::NineSliceImage::create(kCardAtlas, pf::Rect2(400.0f, 160.0f, 80.0f, 80.0f),
                                                         kButtonInsets))
            {
                cover->setColor(pf::Rgb8(0, 0, 0));
                // Takes the face's size and scale together, as 238 x 88 at 0.5, so that it fits
                // the button; without a face it uses the button's size at full scale.
                cover->setContentSize(face != nullptr ? face->getContentSize() : kButtonSize);
                cover->setScale(face != nullptr ? face->getScale() : 1.0f);
                cover->setTag(kLockCoverTag);
                cover->setOpacity(127);
                card->addChild(cover, 0);
                PlaceBy(cover, button, kCentre, pf::Float2(), kCentre);
            }

        std::string text;
        // A hero reward is shown as a live preview wearing the reward's items. Costume and weapon
        // ids are read in this branch, so a reward without a hero shows neither.
        if (reward->m_nHeroNumber != 0 && frame != nullptr)
        {
            const auto hero = static_cast<std::uint8_t>(reward->m_nHeroNumber);
            text = ReferenceManager::Character.GetCharName(hero);
            // The preview is drawn into a canvas of 100 x 240 (160 - 60 by 300 - 60). It is
            // cleared to full transparency, so the card shows around the hero, and has a depth
            // buffer for the 3D model.
            pf::OffscreenCanvas* target = pf::OffscreenCanvas::create(
                static_cast<int>(kCardWidth - 60.0f), static_cast<int>(kCardHeight - 60.0f),
                pf::PixelFormat::RGBA8888, pf::DepthStencilFormat::Depth24Stencil8);
            // Created only when there is a target, so a preview that isn't null implies a target;
            // the addChild on target below relies on that.
            PreviewCharacter* preview = target != nullptr ? PreviewCharacter::create(hero) : nullptr;
            if (target != nullptr)
            {
                target->setKeepMatrix(true);
                target->setAutoDraw(true);
                target->setClearColor(pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
                target->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
                target->setClearDepth(1.0f);
                target->setAnchorPoint(kCentre);
                target->setPosition(pf::Float2(frame->getPositionX(), frame->getPositionY() - 70.0f));
                card->addChild(target, 2, kPreviewTargetTag);
            }
            if (preview != nullptr)
            {
                preview->setScale(8.5f);
                preview->setRotation3D(pf::Float3{});
                target->addChild(preview, 0, kPreviewTag);
            }

            // Counts icons actually made, not slots, so a missing item leaves no hole. If the
            // second of three is missing, the first and third land at offsets 30 and 50. Icons 20
            // apart can overlap, and the falling z orders keep earlier ones in front.
            int placed = 0;
            const int zOrders[3] = {6, 5, 4};
            for (int i = 0; i < 3; ++i)
            {
                // Slot 0 of the ids is the weapon, handled further down; slots 1 to 3 are the
                // costume.
                const StItemData* item = ReferenceManager::Item.Items().GetData(reward->m_anItemID[1 + i]);
                if (item == nullptr)
                    continue;
                const std::string atlas(item->m_szIconTexture,
                                        strnlen(item->m_szIconTexture, sizeof item->m_szIconTexture));
                const pf::Rect2 rect(
                    static_cast<float>(item->m_anIconRect[0]), static_cast<float>(item->m_anIconRect[1]),
                    static_cast<float>(item->m_anIconRect[2]), static_cast<float>(item->m_anIconRect[3]));
                if (pf::ImageNode* icon = AddImage(card, atlas.c_str(), rect, 0.5f, zOrders[i]))
                {
                    PlaceBy(icon, frame, kMiddleBottom,
                            pf::Float2(30.0f + 20.0f * static_cast<float>(placed), -5.0f), kMiddleBottom);
                    ++placed;
                }
                // The first item for a part wins; a later one for the same part still gets its
                // icon but isn't put on. This doesn't depend on whether the icon could be made.
                if (preview != nullptr &&
                    !preview->IsEquipped(PreviewCharacter::ConvertToPart(item->m_byItemType)))
                    preview->Equip(item);
            }
            if (placed != 0)
                text += " + Costume\n";

            // An id of 0 means that the reward has no weapon, and the preview gets the fallback
            // Equip(1, 0). An id that the item table doesn't know takes neither branch: no text is
            // added and the preview's weapon is left as it is.
            const StItemData* weapon = reward->m_anItemID[0] != 0
                                           ? ReferenceManager::Item.Items().GetData(reward->m_anItemID[0])
                                           : nullptr;
            if (weapon != nullptr)
            {
                if (preview != nullptr)
                    preview->Equip(weapon);
                text += UtilLanguage::Format(" + %s", ItemName(*weapon));
            }
            else if (reward->m_anItemID[0] == 0 && preview != nullptr)
            {
                preview->Equip(1, 0);
            }
            // Done last, when the preview and its equipment are already under the target, so that
            // the mask can reach them too.
            if (target != nullptr)
                target->setCameraMask(kScreenCamera, true);
        }

        if (frame != nullptr && (reward->m_nGold != 0 || reward->m_nDia != 0))
        {
            if (reward->m_nGold != 0)
                if (pf::ImageNode* gold =
                        AddImage(card, "ui7_a8.pvr.ccz", pf::Rect2(300.0f, 0.0f, 300.0f, 200.0f), 0.45f, 2))
                {
                    // With diamonds as well, the gold is moved up and to the right so that the
                    // diamonds, one z order higher, don't hide it. The text then reads, for 500
                    // and 20, "500 GOLD", a line break and "+ 20 DIAMOND".
                    PlaceBy(gold, frame, kCentre,
                            reward->m_nDia != 0 ? pf::Float2(5.0f, 12.0f) : pf::Float2(0.0f, -15.0f),
                            kCentre);
                    text += UtilLanguage::Format("%d GOLD\n", reward->m_nGold);
                }
            if (reward->m_nDia != 0)
                if (pf::ImageNode* dia =
                        AddImage(card, "ui7_a8.pvr.ccz", pf::Rect2(300.0f, 400.0f, 300.0f, 200.0f), 0.45f, 3))
                {
                    PlaceBy(dia, frame, kCentre, pf::Float2(0.0f, -15.0f), kCentre);
                    text += UtilLanguage::Format("+ %d DIAMOND", reward->m_nDia);
                }
            // The two side pictures are centred 21 inside the frame's left and right edges and
            // appear just on cards with gold or diamonds.
            if (pf::ImageNode* left =
                    AddImage(card, "ui8_a8.pvr.ccz", pf::Rect2(900.0f, 0.0f, 90.0f, 90.0f), 0.45f, 3))
                PlaceBy(left, frame, kMiddleLeft, pf::Float2(21.0f, 0.0f), kCentre);
            if (pf::ImageNode* right =
                    AddImage(card, "ui8_a8.pvr.ccz", pf::Rect2(900.0f, 90.0f, 90.0f, 90.0f), 0.45f, 3))
                PlaceBy(right, frame, kMiddleRight, pf::Float2(-21.0f, 0.0f), kCentre);
        }

        if (pf::Label* description =
                pf::Label::createWithTTF(text, defaultTTFName, 15.0f, pf::Extent2(50.0f, 50.0f)))
        {
            // The width stays 50 and the height follows the text. Anchored at its centre, 75 above
            // the card's bottom, the label grows both up and down; the button below it ends at 5 +
            // 44 = 49.
            description->setOverflow(pf::Label::Overflow::ResizeHeight);
            description->enableOutline(pf::Rgba8::BLACK, 1);
            description->setAnchorPoint(kCentre);
            card->addChild(description);
            Place(description, card, kMiddleBottom, pf::Float2(0.0f, 75.0f), kCentre);
        }

        m_vecCards.push_back(card);
    }
}

// Sets a card's look from two separate facts: whether its game count is reached and whether its
// reward can still be claimed. With 5 games played, card 5 with an open reward shows an enabled
// button; card 3, already claimed, shows the mark instead; card 10 gets the locked picture and the
// dark cover, and its button, if shown, is disabled.
void UIGuideUnlockMode::RefreshUnlockModeListUI()
{
    const int games = GetGuideInfo().btGameCount;
    for (pf::NineSliceImage* card : m_vecCards)
    {
        const int g = card->getTag();
        const bool reached = g <= games;
        const bool available = CheckAvailableReward(static_cast<std::uint8_t>(g));
        // Size and position are saved before the texture is swapped and put back after it, so that
        // a refresh can't resize or shift the card. The insets are set again for the new picture.
        const pf::Extent2 size = card->getContentSize();
        const pf::Float2 position = card->getPosition();
        card->setTexture(kCardAtlas, reached ? kReachedRect : kLockedRect);
        card->setCapInsets(kCardInsets);
        card->setContentSize(size);
        card->setPosition(position);
        if (pf::SceneNode* cover = card->getChildByTag(kLockCoverTag))
            cover->setVisible(!reached);
        if (auto* button = dynamic_cast<pf::Button*>(card->getChildByTag(kClaimButtonTag)))
        {
            button->setVisible(available);
            button->setEnabled(reached);
        }
        if (pf::SceneNode* mark = card->getChildByTag(kClaimedMarkTag))
            mark->setVisible(reached && !available);
    }
}

void UIGuideUnlockMode::Show(bool refresh)
{
    ProceedStep();
    IUIPopupBase::Show(refresh);
}

void UIGuideUnlockMode::ClickCloseButton()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}

// Claims the reward of one card. The guide's step is moved on before the count is checked, so a
// click that comes too early counts as a step as well. Without a town scene there is just the
// sound.
void UIGuideUnlockMode::ClickGetRewardButton(int gameCount)
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    ProceedStep();
    // With 3 games played, a claim for 5 ends here with a notice and nothing is sent.
    if (GetGuideInfo().btGameCount < gameCount)
    {
        if (NotifyUI* notice = NotifyUI::openUI(town, 0, kNoticeZOrder, nullptr))
            notice->beginNotify(kNoticeMessageZOrder, kNoticeSeconds,
                                ReferenceManager::Language.GetString(kTooEarlyText), pf::Rgba8::WHITE);
        return;
    }
    // The loading popup goes up before the request is sent. Nothing here marks the reward as
    // claimed; that shows when a refresh reads the changed guide state.
    town->ShowLoadingPopup();
    SystemPacketSend::GuideSystem::SendReqReward(gameCount);
}

pf::SceneNode* UIGuideUnlockMode::GetFirstCard() const
{
    return m_vecCards.empty() ? nullptr : m_vecCards.front();
}

} // namespace GuideSystem
