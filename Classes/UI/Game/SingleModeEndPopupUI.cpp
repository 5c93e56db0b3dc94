/*
 * Builds the end-of-round popup in code and leads the player through a finish banner, a result
 * page and a menu, each on its own dark strip. The strips are built once with placeholder texts;
 * ShowRecordScore then fills in the round's values, hides the pages and starts the banner. A timed
 * action on the banner calls ShowResultPage, the arrow button moves on to the menu, and the menu's
 * buttons close the popup and hand the scene to the single training mode. Page visibility serves
 * as the state: the touch callbacks read it to decide whether a tap counts.
 */
#include "UI/Game/SingleModeEndPopupUI.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/NetData.h"
#include "Map/LayoutConstants.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <initializer_list>
#include <string>

using namespace Define::SingleMode::Shooting;
namespace Rects = LayoutConstants::SingleMode;
using namespace UtilGUI::Anchor;

namespace
{
constexpr const char* kUi2Atlas = "ui2_a8.pvr.ccz";
constexpr const char* kUi3Atlas = "ui3_a8.pvr.ccz";
constexpr const char* kNumberFont = "fonts/ArchivoBlack-Regular.ttf";
// Language text ids indexed by the difficulty value, so their order must follow the enum. The ids
// skip 256: index 3 gives 257, so an id cannot be worked out as 253 plus the index.
constexpr int kDifficultyTexts[DIFFICULTY_COUNT] = {253, 254, 255, 257, 258};
constexpr int kFinishText = 262;
constexpr int kBackToLobbyText = 259;
constexpr int kTryAgainText = 260;
constexpr std::uint8_t kStripOpacity = 180;

// Relies on CreateImageOrEmpty returning a node in every case, since neither this helper nor its
// callers check for null.
pf::ImageNode* Picture(const char* atlas, const pf::Rect2& rect, float scale = 1.0f)
{
    pf::ImageNode* picture = UtilGUI::CreateImageOrEmpty("SingleModeEndPopupUI", atlas, rect);
    picture->setScale(scale);
    return picture;
}

// White text in its area; the system font when the file is missing.
pf::Label* WhiteLabel(const std::string& text, const char* font, float size, const pf::Extent2& area,
                      pf::TextHAlignment alignment = pf::TextHAlignment::Center)
{
    pf::Label* label =
        pf::Label::createWithTTF(text, font, size, area, alignment, pf::TextVAlignment::Center);
    if (label == nullptr)
        label =
            pf::Label::createWithSystemFont(text, font, size, area, alignment, pf::TextVAlignment::Center);
    label->setTextColor(pf::Rgba8::WHITE);
    return label;
}

// A dark strip across the screen, its bottom at y.
pf::ColorLayer* Strip(pf::SceneNode* popup, float height, float y)
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::ColorLayer* strip = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, kStripOpacity), visible.width, height);
    strip->setPosition(pf::Float2(0.0f, y));
    popup->addChild(strip);
    return strip;
}

void Play(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file, 1.0f, false, 1.0f, 0.0f);
}

// A touch reports several phases; acting on Ended alone makes one tap run its callback's work
// once.
bool TouchEnded(pf::Widget::TouchEventType type)
{
    return type == pf::Widget::TouchEventType::Ended;
}

// A null node counts as not shown, so a callback guarded by this does nothing when its page was
// not built.
bool Shown(const pf::SceneNode* node)
{
    return node != nullptr && node->isVisible();
}

void SetShown(pf::SceneNode* node, bool on)
{
    if (node != nullptr)
        node->setVisible(on);
}
} // namespace

// Builds all pages up front, because ShowRecordScore writes to labels on the later pages before
// the player reaches them. Nothing is hidden here; ShowRecordScore does that.
bool SingleModeEndPopupUI::createUIByProgramer()
{
    createFinishEffectLayer();
    createResultLayer();
    createMenuLayer();
    return true;
}

void SingleModeEndPopupUI::createFinishEffectLayer()
{
    const float height = pf::Stage::Get().getVisibleSize().height;
    // Centred vertically: at a visible height of 640 the bottom lies at (640 - 100) / 2 = 270,
    // with 270 left above.
    m_pFinishLayer = Strip(this, 100.0f, (height - 100.0f) / 2.0f);
    pf::Label* label = WhiteLabel(ReferenceManager::Language.GetString(kFinishText),
                                  BuildSettings::kDefaultTtf, 48.0f, m_pFinishLayer->getContentSize());
    label->enableItalics();
    UtilGUI::AddChildRelative(label, m_pFinishLayer, kCentre, pf::Float2::ZERO, kCentre);
}

void SingleModeEndPopupUI::createResultLayer()
{
    const float height = pf::Stage::Get().getVisibleSize().height;
    // The extra 80 sets the strip 40 points below the centre. At a height of 640 its bottom is at
    // 200 rather than 240, leaving 280 free above for the banner at the top.
    m_pResultLayer = Strip(this, 160.0f, (height - 160.0f - 80.0f) / 2.0f);
    UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kResultBanner), m_pResultLayer, kTopCentre,
                              pf::Float2(0.0f, -40.0f), kBottomCentre);
    m_pSprWeaponType =
        UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kWeaponTypes[WEAPON_TYPE_0], 0.8f),
                                  m_pResultLayer, kTopCentre, pf::Float2(-80.0f, -40.0f), kTopCentre);
    // This text, like the 91 below and the first weapon picture above, is a placeholder that
    // ShowRecordScore replaces.
    m_pLabelDifficulty = UtilGUI::AddChildRelative(
        WhiteLabel("HELL PARTY", BuildSettings::kDefaultTtf, 24.0f, pf::Extent2(300.0f, 30.0f)),
        m_pResultLayer, kTopCentre, pf::Float2(-80.0f, -110.0f), kTopCentre);
    m_pLabelScore =
        WhiteLabel("91", kNumberFont, 72.0f, pf::Extent2(100.0f, 80.0f), pf::TextHAlignment::Right);
    m_pLabelScore->enableItalics();
    UtilGUI::AddChildRelative(m_pLabelScore, m_pResultLayer, kTopCentre, pf::Float2(80.0f, -50.0f),
                              kTopCentre);
    // Beside the score: its bottom at the label's centre height, 30 points right of its centre.
    const pf::Float2 centre = m_pLabelScore->getPosition();
    m_pSprNewRecord =
        UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kNewRecord, 0.8f), m_pResultLayer, kBottomLeft,
                                  pf::Float2(centre.x + 30.0f, centre.y), kBottomLeft);
    // The two half-size arrows are pictures only; the touch area is the button added after them.
    for (float x : {-15.0f, 0.0f})
        UtilGUI::AddChildRelative(Picture(kUi2Atlas, Rects::kNextArrow, 0.5f), m_pResultLayer, kTopRight,
                                  pf::Float2(x, -10.0f), kTopRight);
    // Opacity 0 keeps the button unseen over the arrows. Its offset of -7.5 is halfway between
    // theirs, -15 and 0.
    m_pBtnNext = UtilGUI::GenerateBasicButton();
    m_pBtnNext->setScale9Enabled(true);
    m_pBtnNext->setContentSize(pf::Extent2(45.0f, 40.0f));
    m_pBtnNext->setOpacity(0);
    UtilGUI::AddChildRelative(m_pBtnNext, m_pResultLayer, kTopRight, pf::Float2(-7.5f, -10.0f), kTopRight);
    m_pBtnNext->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                      { CallbackNextPage(sender, type); });
}

void SingleModeEndPopupUI::createMenuLayer()
{
    const float height = pf::Stage::Get().getVisibleSize().height;
    // Lowered by 40 points like the result strip: at a height of 640 the bottom is at (640 - 280)
    // / 2 = 180.
    m_pMenuLayer = Strip(this, 200.0f, (height - 200.0f - 80.0f) / 2.0f);
    UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kResultBanner), m_pMenuLayer, kTopCentre,
                              pf::Float2(0.0f, -40.0f), kBottomCentre);
    UtilGUI::AddChildRelative(Picture(kUi3Atlas, Rects::kMenuScoreIcon, 1.2f), m_pMenuLayer, kTopCentre,
                              pf::Float2(-60.0f, -50.0f), kTopCentre);
    // A second label for the same score as on the result page; ShowRecordScore has to write both.
    m_pLabelMenuScore =
        UtilGUI::AddChildRelative(WhiteLabel("91", kNumberFont, 36.0f, pf::Extent2(400.0f, 40.0f)),
                                  m_pMenuLayer, kTopCentre, pf::Float2(0.0f, -50.0f), kTopCentre);
    struct Entry
    {
        int tag;
        float drop;
        const pf::Rect2* icon;
        int text;
    };
    // The rows are 40 high, so drops of -100 and -140 put them edge to edge, the lower one ending
    // 20 points above the bottom of the 200-point strip.
    const Entry entries[2] = {{kTagBackToLobby, -100.0f, &Rects::kCloseIcon, kBackToLobbyText},
                              {kTagTryAgain, -140.0f, &Rects::kClearIcon, kTryAgainText}};
    for (const Entry& entry : entries)
    {
        pf::Button* button = pf::Button::create();
        button->setScale9Enabled(true);
        button->setContentSize(pf::Extent2(340.0f, 40.0f));
        button->setTag(entry.tag);
        UtilGUI::AddChildRelative(button, m_pMenuLayer, kTopCentre, pf::Float2(-20.0f, entry.drop),
                                  kTopCentre);
        UtilGUI::AddChildRelative(Picture(kUi3Atlas, *entry.icon), button, kMiddleLeft,
                                  pf::Float2(10.0f, 0.0f), kMiddleLeft);
        // The text area starts at 40, clear of the icon, and its width of 300 takes it exactly to
        // the button's right edge at 340.
        UtilGUI::AddChildRelative(WhiteLabel(ReferenceManager::Language.GetString(entry.text),
                                             BuildSettings::kDefaultTtf, 24.0f, pf::Extent2(300.0f, 40.0f)),
                                  button, kMiddleLeft, pf::Float2(40.0f, 0.0f), kMiddleLeft);
        // Every tag other than kTagBackToLobby gets the try-again handler, so a further entry
        // would need its own branch here.
        if (entry.tag == kTagBackToLobby)
            button->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                          { CallbackBackToLobby(sender, type); });
        else
            button->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                          { CallbackTryAgain(sender, type); });
    }
}

void SingleModeEndPopupUI::onOpenUI(CommonScene*) {}

void SingleModeEndPopupUI::onCloseUI(CommonScene*) {}

// Can be called again on the same popup: the values are overwritten, running timers are stopped
// and the pages start over from the banner.
void SingleModeEndPopupUI::ShowRecordScore(const stSettingConfig& config, int score, bool newRecord)
{
    // The range check guards the index into kWeaponTypes. A type outside it keeps the picture
    // already shown, whereas an unknown difficulty empties its label.
    const std::int32_t type = config.eWeaponType;
    if (m_pSprWeaponType != nullptr && type >= WEAPON_TYPE_0 && type < WEAPON_TYPE_COUNT)
        m_pSprWeaponType->setTextureRect(Rects::kWeaponTypes[type]);
    const std::int32_t difficulty = config.eDifficulty;
    const bool known = difficulty >= DIFFICULTY_0 && difficulty < DIFFICULTY_COUNT;
    if (m_pLabelDifficulty != nullptr)
        m_pLabelDifficulty->setString(
            known ? ReferenceManager::Language.GetString(kDifficultyTexts[difficulty]) : std::string());
    // A negative score is shown as 0, so -5 reads "0" on both pages.
    const std::string shown = std::to_string(score < 0 ? 0 : score);
    for (pf::Label* label : {m_pLabelScore, m_pLabelMenuScore})
        if (label != nullptr)
            label->setString(shown);
    // The badge is a child of the result strip but is hidden on its own; otherwise it would appear
    // together with the page instead of after its delay.
    const std::initializer_list<pf::SceneNode*> pages = {m_pFinishLayer, m_pResultLayer, m_pSprNewRecord,
                                                         m_pMenuLayer};
    for (pf::SceneNode* node : pages)
        SetShown(node, false);
    if (m_pFinishLayer == nullptr)
        return;
    // A new showing restarts the pages.
    m_pFinishLayer->stopAllActions();
    // A badge still waiting from an earlier round would otherwise appear, with its sound, on the
    // new round's pages.
    if (m_pSprNewRecord != nullptr)
        m_pSprNewRecord->stopAllActions();
    m_pFinishLayer->setVisible(true);
    // The timer runs on the banner itself, so stopping the banner's actions also cancels the
    // pending page change. The flag is captured by value because the call comes 2.5 seconds later,
    // after this method has returned.
    m_pFinishLayer->runAction(
        pf::Sequence::create({pf::Delay::create(kFinishSeconds),
                              pf::Call::create([this, newRecord] { ShowResultPage(newRecord); })}));
}

// Runs from the banner's timer. Without a new record the badge simply stays hidden, as
// ShowRecordScore left it.
void SingleModeEndPopupUI::ShowResultPage(bool newRecord)
{
    SetShown(m_pFinishLayer, false);
    SetShown(m_pResultLayer, true);
    if (!newRecord || m_pSprNewRecord == nullptr)
        return;
    // The badge comes 1.5 seconds after the page, so 4 seconds after ShowRecordScore. The sound
    // follows Show in the sequence, so it is not heard before the badge is visible.
    m_pSprNewRecord->runAction(pf::Sequence::create({pf::Delay::create(kBadgeSeconds), pf::Show::create(),
                                                     pf::Call::create([] { Play(kRecordSound); })}));
}

void SingleModeEndPopupUI::CallbackNextPage(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (!TouchEnded(type))
        return;
    Play(kButtonSound);
    // The click sound has already played by now, whichever page is up. This check keeps a tap from
    // opening the menu unless the result page is showing.
    if (!Shown(m_pResultLayer))
        return;
    SetShown(m_pResultLayer, false);
    SetShown(m_pMenuLayer, true);
}

void SingleModeEndPopupUI::CallbackBackToLobby(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    // With the menu hidden the tap is dropped without a sound, unlike in CallbackNextPage.
    if (!TouchEnded(type) || !Shown(m_pMenuLayer))
        return;
    Play(kButtonSound);
    Cloud::NetData::SetMessageMode(1);
    CommonScene* scene = getScene();
    // The mode is told before the popup closes, the reverse of CallbackTryAgain. If the scene is
    // not a GameScene the cast gives null and the popup just closes.
    if (auto* battle = dynamic_cast<GameScene*>(scene))
        Mode::Mgr::GetSingleTraining()->BackToLobby(*battle);
    closeUISelf(scene);
}

void SingleModeEndPopupUI::CallbackTryAgain(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (!TouchEnded(type) || !Shown(m_pMenuLayer))
        return;
    Play(kButtonSound);
    // Closed first: the new round's windows open over the range, not under this popup.
    CommonScene* scene = getScene();
    // The scene is fetched before closing, and only that local is used afterwards, so the restart
    // does not depend on the popup still being attached or alive.
    closeUISelf(scene);
    if (auto* battle = dynamic_cast<GameScene*>(scene))
        Mode::Mgr::GetSingleTraining()->TryAgain(*battle);
}
