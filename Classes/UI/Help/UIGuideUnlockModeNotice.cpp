/*
 * Shows a short battle popup naming the mode and map that the current game count unlocks, and ends
 * the guide once the final count is reached. Show looks up the row, fills in the picture and text,
 * resets the animation state and starts a timed sequence. That sequence makes the popup visible,
 * then allows closing, then closes it. Hide does nothing until the sequence has set m_bClosable,
 * so early closing attempts are ignored.
 */
#include "UI/Help/UIGuideUnlockModeNotice.h"

#include "App/GameSoundMgr.h"
#include "Guide/GuideSystem.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"

namespace GuideSystem
{

namespace
{
constexpr int kSceneKindBattle = 7;
constexpr int kAllModesText = 9507;
constexpr int kModeText = 9508;
const pf::Rect2 kTitleInsets(63.0f, 63.0f, 5.0f, 5.0f);
const pf::Rect2 kAllMapInsets(33.0f, 33.0f, 94.0f, 94.0f);
const pf::Extent2 kMapSize(320.0f, 210.0f);

// A missing widget is tolerated. The size is restored so that the insets don't alter the layout.
void KeepSizeInsets(pf::NineSliceImage* image, const pf::Rect2& insets)
{
    if (image == nullptr)
        return;
    const pf::Extent2 size = image->getContentSize();
    image->setCapInsets(insets);
    image->setContentSize(size);
}
} // namespace

bool UIGuideUnlockModeNotice::Initialize()
{
    if (m_bInitialized)
        return false;
    SetUICapInsets();
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIGuideUnlockModeNotice::FillDefaultPopupInfo()
{
    m_iSceneKind = kSceneKindBattle;
    m_bCloseByOutsideTouch = true;
    m_bDimBackground = false;
}

void UIGuideUnlockModeNotice::SetUICapInsets()
{
    KeepSizeInsets(Get<pf::NineSliceImage>("TitleSprite"), kTitleInsets);
    KeepSizeInsets(Get<pf::NineSliceImage>("AllMapSprite"), kAllMapInsets);
}

void UIGuideUnlockModeNotice::Show(bool refresh)
{
    // Both stay 0 if no row has exactly this game count, and the popup is still shown with those
    // values.
    std::uint8_t mode = 0;
    std::uint8_t map = 0;
    const std::uint8_t games = GetGuideInfo().btGameCount;
    const int rows = ReferenceManager::UnlockMode.GetUnlockModeCount();
    for (int key = 1; key <= rows; ++key)
    {
        const StUnlockModeData* row = ReferenceManager::UnlockMode.GetUnlockModeData(key);
        if (row == nullptr)
            break;
        if (row->m_byGameCount == games)
        {
            mode = row->m_byMode;
            map = row->m_byMap;
            break;
        }
    }
    // At or past the final count the guide is ended here, but the popup still runs.
    if (games >= GetEndGameCount())
        ProceedEndGuide();
    SetMapSprite(map);
    SetUnlockModeName(mode);
    // The reset has to come before the new run: it stops a sequence left from an earlier Show,
    // whose timer would otherwise close this one.
    ResetUI();
    RunUnlockAction();
    IUIPopupBase::Show(refresh);
}

void UIGuideUnlockModeNotice::SetMapSprite(std::uint8_t map)
{
    auto* all = Get<pf::NineSliceImage>("AllMapSprite");
    auto* one = Get<pf::NineSliceImage>("MapSprite");
    if (map == kAll)
    {
        if (all != nullptr)
            all->setVisible(true);
        if (one != nullptr)
            one->setVisible(false);
        return;
    }
    if (all != nullptr)
        all->setVisible(false);
    if (one == nullptr)
        return;
    const UtilMap::MapRectInfo picture = UtilMap::GetMapRectInfo(map);
    if (!picture.atlas.empty())
        one->setTexture(picture.atlas, picture.rect);
    // Map pictures may differ in size, so the sprite is forced back to 320 x 210. With an empty
    // atlas it keeps its previous picture.
    one->setContentSize(kMapSize);
    one->setVisible(true);
}

void UIGuideUnlockModeNotice::SetUnlockModeName(std::uint8_t mode)
{
    auto* label = Get<pf::Label>("UnlockModeLabel");
    if (label == nullptr)
        return;
    if (mode == kAll)
        label->setString(UtilLanguage::Format("%s !", ReferenceManager::Language.GetString(kAllModesText)));
    else
        label->setString(UtilLanguage::Format("%s %s !", ReferenceManager::Language.GetString(kModeText),
                                              Mode::Mgr::GetGameModeString(mode)));
}

void UIGuideUnlockModeNotice::ResetUI()
{
    stopAllActions();
    setOpacity(0);
    if (auto* beam = Get<pf::ImageNode>("BeamLight"))
    {
        beam->stopAllActions();
        beam->setScale(0.0f);
        // A fade-in of zero length brings back the opacity that the last run's fade-out took away;
        // scale 0 keeps the beam unseen until it grows.
        beam->runAction(pf::FadeIn::create(0.0f));
    }
}

// The beam and the popup run as two sequences with the same starting delay, so they stay in step.
// The beam lasts 0.2 + 0.2 + 0.8 = 1.2 seconds after it.
void UIGuideUnlockModeNotice::RunUnlockAction()
{
    const float delay = m_bFirstInTrail ? kFirstInTrailDelay : 0.0f;
    if (auto* beam = Get<pf::ImageNode>("BeamLight"))
        beam->runAction(pf::Sequence::create({pf::Delay::create(delay), pf::ScaleTo::create(0.2f, 1.0f),
                                              pf::Delay::create(0.2f), pf::FadeOut::create(0.8f)}));
    runAction(pf::Sequence::create({
        pf::Delay::create(delay),
        pf::Call::create([] { GameSoundMgr::s_inst.Play2D("reward01.ogg"); }),
        pf::FadeIn::create(0.0f),
        pf::Delay::create(kClosableAfter),
        pf::Call::create([this] { m_bClosable = true; }),
        pf::Delay::create(kShownAfterClosable),
        pf::Call::create([this] { Hide(); }),
    }));
}

// Both flags are cleared on a real close, so the next Show starts locked again and without the
// first-in-trail delay unless that flag is set anew.
void UIGuideUnlockModeNotice::Hide()
{
    if (!m_bClosable)
        return;
    ResetUI();
    m_bFirstInTrail = false;
    m_bClosable = false;
    IUIPopupBase::Hide();
}

void UIGuideUnlockModeNotice::ClickCloseButton()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}

} // namespace GuideSystem
