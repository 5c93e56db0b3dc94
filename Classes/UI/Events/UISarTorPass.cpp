// The season pass window's own steps: building, placing, opening and closing, the time label, the
// counters and the buttons around the board.
#include "UI/Events/UISarTorPass.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "Map/Map14.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
using Tag = UITag::Town;

// Action tags for the running counts: StartCount uses them to find and stop an earlier count on
// the same label before it starts the next.
constexpr int kGoldCountTag = 9001;
constexpr int kDiaCountTag = 9002;
constexpr int kBottleCountTag = 9003;
constexpr const char* kPanelAtlas = "ui10_a8.pvr.ccz";
const pf::Rect2 kPanelBack(760, 770, 255, 255);

// Both halves matter: the callers go on to use TownScene::mediator directly, so they must ask here
// first, and ask again inside callbacks that run later.
bool InTown()
{
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr;
}

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

std::string Decimal(long long value)
{
    // The longest 64-bit value has 20 characters with its sign, so 24 bytes hold it and the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// Turns a picture into a stretchable nine-slice without changing its size on screen. The size is
// read before scaling is switched on and written back last, so whatever the two setters do to it
// is undone. A null image, as from a layout without that widget, is skipped.
void KeepSizeInsets(pf::NineSliceImage* image, const pf::Rect2& insets)
{
    if (!image)
        return;
    const pf::Extent2 size = image->getContentSize();
    image->setScale9Enabled(true);
    image->setCapInsets(insets);
    image->setContentSize(size);
}

} // namespace

UISarTorPass::~UISarTorPass() = default;

bool UISarTorPass::Initialize()
{
    // A second call must stop here: it would add the listeners and the character panel again, and
    // SetUIPositions would work from sizes it has already changed.
    if (m_bInitialized)
        return false;
    // Ties a named button to a member step that runs when the touch ends on it. The listener
    // copies the member pointer, because this helper is a local that is gone by the time a button
    // is touched. A button missing from the layout is passed over.
    const auto bind = [this](const char* name, void (UISarTorPass::*step)())
    {
        if (auto* button = Get<pf::Button>(name))
            button->addTouchEventListener(
                [this, step](pf::SceneNode*, TouchType type)
                {
                    if (type == TouchType::Ended)
                        (this->*step)();
                });
    };
    if (auto* back = Get<pf::Button>("BackButton"))
        back->addTouchEventListener(
            [this](pf::SceneNode*, TouchType type)
            {
                if (type != TouchType::Ended)
                    return;
                Sound("cancel01.ogg");
                Hide();
            });
    bind("CharacterSelectButton", &UISarTorPass::OnChangeHero);
    bind("ColorChangeButton", &UISarTorPass::OnChangeColor);
    bind("ResetCostumeButton", &UISarTorPass::OnResetCostume);
    bind("BottlePlusButton", &UISarTorPass::OnBottlePlus);
    // The number beside each button name is the shop tab that OnPlus casts to a ChargeIndex.
    for (const auto& plus : {std::pair<const char*, int>{"PassDiaPlusButton", 1}, {"PassGoldPlusButton", 2}})
        if (auto* button = Get<pf::Button>(plus.first))
            button->addTouchEventListener(
                [this, tab = plus.second](pf::SceneNode*, TouchType type)
                {
                    if (type == TouchType::Ended)
                        OnPlus(tab);
                });
    if (auto* mission = Get<pf::Button>("MissionButton"))
        mission->addClickEventListener(
            [](pf::SceneNode*)
            {
                if (InTown())
                    TownScene::mediator->Show(Tag::UIPopupPassMission, true);
            });

    CreateCharacterPanel();
    SetUICapInsets();
    // These sprites stay in place at zero opacity instead of being hidden. PreviewReward raises
    // the opacity and lets a fade-out bring it back to zero.
    for (const char* name : {"EmoticonBubbleSprite", "EmoticonSprite", "SpraySprite", "SprayEffectSprite"})
        if (auto* sprite = GetIfAny<pf::SceneNode>(name))
            sprite->setOpacity(0);
    if (auto* spray = GetIfAny<pf::SceneNode>("SpraySprite"))
        spray->setLocalZOrder(2);
    // The effect (3) is drawn above the spray picture (2), so its frames play over it.
    if (auto* effect = GetIfAny<pf::SceneNode>("SprayEffectSprite"))
        effect->setLocalZOrder(3);
    // Either list may be missing from the layout, so the board code tests these pointers before it
    // builds or refreshes columns.
    m_pBasicList = GetIfAny<pf::ListView>("ItemListView");
    m_pHeroList = GetIfAny<pf::ListView>("HeroPassListView");
    if (m_pBasicList)
        m_pBasicList->setScrollBarOpacity(0);

    // Must follow the list lookup above, since the last step of the placement resizes
    // m_pBasicList.
    SetUIPositions();
    // Turns on the per-frame update, which keeps the time label running.
    scheduleUpdate();
    m_bInitialized = true;
    return true;
}

void UISarTorPass::SetUICapInsets()
{
    KeepSizeInsets(GetIfAny<pf::NineSliceImage>("HeroPassButtonBG"), pf::Rect2(10, 10, 54, 54));
    KeepSizeInsets(GetIfAny<pf::NineSliceImage>("VIPButtonBG"), pf::Rect2(30, 30, 20, 20));
    KeepSizeInsets(GetIfAny<pf::NineSliceImage>("BasicButtonBG"), pf::Rect2(30, 30, 20, 20));
}

// Places the layouts as a chain: the back panel against the background, then the time box and
// character panel against the back panel, the basic track against the character panel and the hero
// track against the basic one. An element must be placed before those that hang on it, so the
// order of the blocks matters.
void UISarTorPass::SetUIPositions()
{
    const float W = pf::Stage::Get().getVisibleSize().width;
    auto* back = GetIfAny<pf::SceneNode>("PassBackLayout");
    auto* background = GetIfAny<pf::SceneNode>("Background");
    float d = 0.0f;
    if (back)
    {
        // Half of the width the panel leaves free. With W = 1280 and a panel of 1080, d is 100,
        // the panel grows to 1280 - 50 = 1230 and its offset from the background is 40. Running
        // this again would start from 1230 and give another d, so it belongs to the one-time
        // setup.
        d = (W - back->getContentSize().width) * 0.5f;
        back->setContentSize(pf::Extent2(W - 0.5f * d, back->getContentSize().height));
        if (background)
            back->setPosition(UtilGUI::CalcRelativeMovePos(back, background, pf::Float2(0, 0.5f),
                                                           pf::Float2(0.4f * d, -55.0f), pf::Float2(0, 0.5f),
                                                           false));
    }
    auto* time = GetIfAny<pf::SceneNode>("TimeBG");
    if (time && back)
    {
        time->setPosition(UtilGUI::CalcRelativeMovePos(time, back, pf::Float2(1, 1), pf::Float2(0, 5),
                                                       pf::Float2(1, 0), false));
        // Overrides the x found above, so of that placement the height remains; the box now sits
        // one box width to the left of the info label's position.
        if (auto* info = GetIfAny<pf::SceneNode>("RewardInfoLabel"))
            time->setPositionX(info->getPositionX() - time->getContentSize().width);
    }
    auto* character = GetIfAny<pf::SceneNode>("CharacterInfoLayout");
    if (character && back)
        character->setPosition(UtilGUI::CalcRelativeMovePos(character, back, pf::Float2(0, 0.5f),
                                                            pf::Float2(0, 0), pf::Float2(0, 0.5f), false));
    auto* basic = GetIfAny<pf::SceneNode>("BasicPassLayout");
    if (basic && character)
        basic->setPosition(UtilGUI::CalcRelativeMovePos(basic, character, pf::Float2(1, 1),
                                                        pf::Float2(0.1f * d, 10), pf::Float2(0, 1), false));
    auto* hero = GetIfAny<pf::SceneNode>("HeroPassLayout");
    if (hero && basic)
        hero->setPosition(UtilGUI::CalcRelativeMovePos(hero, basic, pf::Float2(0, 0), pf::Float2(0, -10),
                                                       pf::Float2(0, 1), false));
    if (m_pBasicList)
    {
        // Stretches the list from its left edge to the right end of the visible width. The world
        // position is right only after the layouts above it have been moved.
        const float x = m_pBasicList->convertToWorldSpace(pf::Float2(0, 0)).x;
        m_pBasicList->setContentSize(pf::Extent2(W - x, m_pBasicList->getContentSize().height));
    }
}

void UISarTorPass::CreateCharacterPanel()
{
    auto* panel = GetIfAny<pf::SceneNode>("CharacterInfoLayout");
    if (!panel)
        return;
    const pf::Extent2 size = panel->getContentSize();
    // If the atlas piece cannot be made, an empty nine-slice takes its place, so the colour and
    // position calls below still have an object to work on.
    pf::NineSliceImage* back = pf::NineSliceImage::create(kPanelAtlas, kPanelBack);
    if (!back)
        back = pf::NineSliceImage::create();
    back->setColor(pf::Rgb8(215, 147, 248));
    back->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    back->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    panel->addChild(back);

    ShopHeroPreview::Look look;
    look.withName = false;
    m_Preview.Create(*this, panel, ShopWindow::SelectedHero(), look);
    if (auto* canvas = m_Preview.GetCanvas())
    {
        // The model stands 30 above the name label; without that label it goes to the middle of
        // the panel.
        float y = size.height * 0.5f;
        if (auto* name = GetIfAny<pf::SceneNode>("CharacterNameLabel"))
            y = name->getPositionY() + 30.0f;
        canvas->setPosition(pf::Float2(size.width * 0.5f, y));
    }
}

void UISarTorPass::UpdateChar(std::uint8_t hero)
{
    // The model is switched only when the hero differs from the one shown, so repeated calls for
    // one hero leave the tried-on look alone. Refresh sets m_btPreviewHero to 0 beforehand to
    // force the switch.
    if (hero != m_btPreviewHero)
    {
        m_btPreviewHero = hero;
        m_Preview.SetHero(hero);
    }
    if (auto* name = GetIfAny<pf::Label>("CharacterNameLabel"))
        name->setString(ReferenceManager::Character.GetCharName(hero));
}

void UISarTorPass::Refresh()
{
    // Zero matches no selected hero from 1 up, so UpdateChar below loads the model anew even if
    // the hero is the same as before.
    m_btPreviewHero = 0;
    const std::uint8_t hero = ShopWindow::SelectedHero();
    // Any stored colour other than 1 is shown as colour 0.
    m_Preview.SetColor(ShopWindow::StoredColor(hero) == 1 ? 1 : 0);
    if (auto* model = m_Preview.GetModel())
        Communication::GetInstance()->InactiveSubObject(model);
    UpdateChar(hero);
    SetRewardData();
    // Reads the clear count into m_btShownClears. The hero board and the bottle label below both
    // use that value, so this call has to come before them.
    RefreshPassData();
    RefreshHeroPassData();
    const MyClientData& me = *Common::GetMyClientData();
    if (auto* bottles = GetIfAny<pf::Label>("BottleLabel"))
        bottles->setString(Decimal(m_btShownClears));
    // The shown amounts are remembered, because UpdateDia and UpdateGold compare against them and
    // start their counts from them.
    m_iShownDia = me.iDia;
    if (auto* dia = GetIfAny<pf::Label>("DiaLabel"))
        dia->setString(Decimal(m_iShownDia));
    m_iShownGold = me.iGold;
    if (auto* gold = GetIfAny<pf::Label>("GoldLabel"))
        gold->setString(Decimal(m_iShownGold));
    m_Preview.ResetRotation();
}

// Fills the window before it becomes visible, whatever the argument says. The fresh pass data is
// asked for afterwards, so the first picture comes from what PassMgr already holds.
void UISarTorPass::Show(bool refresh)
{
    Refresh();
    IUserInterface::Show(false);
    (void)refresh;
    PassMgr::GetInstance()->SendReqUserPassInfo(Common::GetMyClientData()->uUserSeq);
    if (InTown())
        TownScene::mediator->Hide(Tag::UILobbyHUD);
    // The end time has to be stored before the check in the next line, which compares this field
    // with the server time.
    m_llEndTime = PassMgr::GetInstance()->GetSeasonEndTime();
    EndTimeCheckAndReqRenewal();
    if (MissionGroup* missions = MissionMgr::GetInstance()->GetMissions(0))
        missions->ResetMissionbyPeriod();
    GameSoundMgr::s_inst.PlayBGM("BGM_Hotel01.ogg", true);
}

void UISarTorPass::Hide()
{
    // Taken before the base class hides the window, because afterwards it would read as not shown.
    // It keeps a Hide of a closed window from sending packets, restarting the music or bringing
    // back the HUD.
    const bool wasShown = IsDisplayed();
    IUserInterface::Hide();
    if (!m_bInitialized || !wasShown)
        return;
    EndTimeCheckAndReqRenewal();
    // Colour flips and hero changes are collected in the flag while the window is open and sent
    // here in one request, with the preview's colour and the costume from the current hero's
    // record. Without a record nothing is sent.
    if (m_bAppearanceChanged)
    {
        MyClientData& me = *Common::GetMyClientData();
        if (GameRecord* record = ShopWindow::HeroRecord(me.btCurrentChar))
            SystemPacketSend::ReserveChangeCostume(me.btCurrentChar, m_Preview.GetColor(), record->btCostume);
    }
    Map14::TurnOnBGM();
    if (InTown())
        TownScene::mediator->ShowHUD();
}

bool UISarTorPass::CheckPassTime() const
{
    // The season still runs at the exact end second, as the comparison is strict. Until Show has
    // stored an end time the field is 0, which counts as over against any positive server time.
    return m_llEndTime < EventMgr::getInstance()->GetServerTime();
}

void UISarTorPass::EndTimeCheckAndReqRenewal() const
{
    // Asks the server about the season once the local end time has passed; Show and Hide both come
    // through here.
    if (CheckPassTime())
        SystemPacketSend::SendCheckPassSeason();
}

void UISarTorPass::update(float dt)
{
    IUserInterface::update(dt);
    if (!IsDisplayed())
        return;
    // A finished season would give a negative rest, so it is held at 0 and the label stays at "0D
    // 0H".
    long long left = m_llEndTime - EventMgr::getInstance()->GetServerTime();
    if (left < 0)
        left = 0;
    char text[32];
    // Whole days, then the whole hours of what is left. 90000 seconds give 1 day and 3600 over, so
    // "1D 1H"; minutes are dropped, so 3599 seconds show "0D 0H".
    std::snprintf(text, sizeof text, "%dD %dH", static_cast<int>(left / 86400),
                  static_cast<int>((left % 86400) / 3600));
    if (auto* label = GetIfAny<pf::Label>("TimeLabel"))
        label->setString(text);
}

// ---- Counters ----

void UISarTorPass::StartCount(const char* name, int from, int to, int tag)
{
    auto* label = GetIfAny<pf::Label>(name);
    if (!label)
        return;
    // An earlier count still running on this label would keep writing its own numbers in between,
    // so it is stopped first.
    label->stopActionByTag(tag);
    // Runs from the old to the new amount in one second, with fractions cut off on the way. The
    // action belongs to the label it writes to, so the captured pointer is used only while that
    // label runs it.
    pf::FloatTo* count = pf::FloatTo::create(1.0f, static_cast<float>(from), static_cast<float>(to),
                                             [label](float value)
                                             { label->setString(Decimal(static_cast<long long>(value))); });
    count->setTag(tag);
    label->runAction(count);
}

void UISarTorPass::UpdateGold()
{
    const int gold = Common::GetMyClientData()->iGold;
    // Only a rise rolls up; a fall waits for the next refresh.
    if (m_iShownGold >= gold)
        return;
    StartCount("GoldLabel", m_iShownGold, gold, kGoldCountTag);
    m_iShownGold = gold;
}

void UISarTorPass::UpdateDia()
{
    const int dia = Common::GetMyClientData()->iDia;
    // Unlike gold, diamonds roll in both directions, so spending them counts down at once.
    if (m_iShownDia == dia)
        return;
    StartCount("DiaLabel", m_iShownDia, dia, kDiaCountTag);
    m_iShownDia = dia;
}

void UISarTorPass::UpdateBottle()
{
    const std::uint8_t clears = PassMgr::GetInstance()->GetUserPassInfo().btClearCount;
    if (m_btShownClears == clears)
        return;
    StartCount("BottleLabel", m_btShownClears, clears, kBottleCountTag);
    // This field also decides which steps OnRewardButton lets the player claim. The marks, badges
    // and sliders are not repainted here; RefreshPassData does that.
    m_btShownClears = clears;
}

// ---- Buttons ----

void UISarTorPass::OnBottlePlus()
{
    if (CheckPassTime())
        return;
    const StPassData* pass = ReferenceManager::Pass.GetCurrentSeasonData(PASS_TYPE_BASIC);
    const int price = pass ? pass->m_nTierPrice : 0;
    const MyClientData& me = *Common::GetMyClientData();
    // Too few diamonds lead to an alert whose button opens the cash shop at its diamond tab; no
    // purchase is started on this path.
    if (me.iDia < price)
    {
        Sound("popup01.ogg");
        if (InTown())
            TownScene::mediator->ShowAlertPopup(stAlert(
                nullptr, nullptr, ReferenceManager::Language.GetString(kNotEnoughDiamondsText), 1,
                []
                {
                    if (InTown())
                        TownScene::mediator->ShowCashShop(CHARGE_INDEX_DIA);
                },
                "BUY"));
        return;
    }
    const std::uint8_t clears = PassMgr::GetInstance()->GetUserPassInfo().btClearCount;
    if (clears >= PassMgr::kMaxClearCount)
        return;
    // Four clears make one step of the board, so that is the usual amount. Above 76 clears a full
    // step might pass the maximum, so just the rest up to kMaxClearCount is bought. The check
    // above makes sure the rest is not 0.
    const auto n = static_cast<std::uint8_t>(clears > 76 ? PassMgr::kMaxClearCount - clears : 4);
    Sound("popup01.ogg");
    if (InTown())
        TownScene::mediator->ShowBuyCheckPopup(
            eBuyCheckType::Bottle, 1, 0,
            [n](pf::SceneNode*)
            { SystemPacketSend::SendPurchasePassTier(Common::GetMyClientData()->uUserSeq, n); });
}

void UISarTorPass::OnPlus(int tab)
{
    if (!InTown())
        return;
    // Hide brings the HUD back and sends a pending look change, so it runs before the shop opens.
    // The town check comes first, so the window does not close without a shop to follow it.
    Hide();
    TownScene::mediator->ShowCashShop(static_cast<ChargeIndex>(tab));
}

void UISarTorPass::OnChangeHero()
{
    if (!InTown())
        return;
    // The callback ignores the hero it is given: Refresh reads the selected hero itself. The flag
    // makes Hide send the look of the new choice.
    TownScene::mediator->ShowCharacterChangePopup(
        [this](std::uint8_t)
        {
            Refresh();
            m_bAppearanceChanged = true;
        },
        true);
}

void UISarTorPass::OnChangeColor()
{
    // Changes the preview alone; the server hears of the colour when the window closes.
    m_Preview.FlipColor();
    m_bAppearanceChanged = true;
}

void UISarTorPass::OnResetCostume()
{
    Sound("check01.ogg");
    const std::uint8_t hero = ShopWindow::SelectedHero();
    // Trying on a hero-track reward may have left the pass's hero in the preview, so the selected
    // hero is brought back before the model is rebuilt from that hero's record.
    UpdateChar(hero);
    if (auto* model = m_Preview.GetModel())
        model->MakeMannequinWith(ShopWindow::HeroRecord(hero), true);
    m_Preview.ResetRotation();
}
