/*
 * Builds and runs the result screen of a battle-royale match, with rank, characters, rewards,
 * cause of death, an optional advertisement for a bonus and a countdown that leaves the battle.
 * openUI creates or reuses the window, and onSettingReceivedData then fills the nodes and starts
 * the timed fade. The end of that fade reveals the exit button and models and starts the
 * countdown. The advertisement steps share m_bCountActive with the countdown: they clear it to
 * pause the count and set it to let the count go on. Nodes are reached through cached tags, and
 * most of the code tolerates one that is absent.
 */
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"

#include "Ads/AdManager.h"
#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventInfor.h"
#include "Events/EventMgr.h"
#include "Events/MissionMgr.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "System/InputManager.h"
#include "Title/LobbyScene.h"
#include "UI/Game/EventNotifier.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kSystemFont = "Arial";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
constexpr const char* kButtonDisabled = "button_bg_b_a8.pvr.ccz";
constexpr const char* kModelFile = "ch02_01.c3b";
constexpr int kBattleRoyalServerTag = 5;
constexpr int kCommentTextBase = 10000;
// These three kill causes show "YOU DIED" and name no killer, even if a killer is recorded.
constexpr unsigned char kDamageFall = 7;
constexpr unsigned char kDamageDropArea = 100;
constexpr unsigned char kDamageAreaBlast = 101;
constexpr std::uint32_t kAdAmount = 100;
constexpr std::uint8_t kAdKindBattleRoyal = 2;
constexpr float kPollSeconds = 0.3f;

bool EffectsOn()
{
    return !Common::GetMyClientData()->bEffectOff;
}

void Click()
{
    if (EffectsOn())
        GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f);
}

// A label of the screen's usual look: Sarn text with a Tormo outline of 2.
pf::Label* Text(const char* font, bool ttf, float size, const pf::Extent2& box = pf::Extent2::ZERO,
                pf::TextHAlignment h = pf::TextHAlignment::Left,
                pf::TextVAlignment v = pf::TextVAlignment::Top)
{
    pf::Label* label = ttf ? pf::Label::createWithTTF("", font, size, box, h, v)
                           : pf::Label::createWithSystemFont("", font, size, box, h, v);
    label->setTextColor(pf::Rgba8::SARN);
    label->enableOutline(pf::Rgba8::TORMO, 2);
    return label;
}

pf::Label* RightCell()
{
    return Text(kFont, true, 28.0f, pf::Extent2(150.0f, 28.0f), pf::TextHAlignment::Right,
                pf::TextVAlignment::Center);
}

// Accepts null, so the result of a tag lookup can be passed straight in.
void SetShown(pf::SceneNode* node, bool shown)
{
    if (node != nullptr)
        node->setVisible(shown);
}

void SetText(pf::Label* label, const char* text)
{
    if (label != nullptr)
        label->setString(text);
}

// An empty model replaces one that cannot be loaded, so callers need no null check. It starts
// hidden; onVisibleLayerAction_1 shows it once the content has faded in.
pf::ModelNode* CharacterModel()
{
    pf::ModelNode* model = pf::ModelNode::create(kModelFile);
    if (model == nullptr)
        model = pf::ModelNode::create();
    model->setRotation3D(pf::Float3{0.0f, 0.0f, 0.0f});
    model->setScale(8.0f);
    model->setVisible(false);
    return model;
}

// Does nothing when the node is null or not a model. The five costume parts are copied into an int
// array, the form in which they are handed to UpdateSprite.
void Dress(pf::SceneNode* node, const UserInfor& user, pf::Clip3D* anim,
           UtilCharSprite::AnimationRepeat repeat)
{
    auto* model = dynamic_cast<pf::ModelNode*>(node);
    if (model == nullptr)
        return;
    int costumes[5];
    for (int part = 0; part < 5; ++part)
        costumes[part] = user.btCostume[part];
    UtilCharSprite::UpdateSprite(model, 0, user.btChar, user.btWeapon1, user.btWeapon2, user.btCurWeaponSlot,
                                 costumes, anim, repeat, true, 1);
}

Korvanta::AdManager* Ads()
{
    return Cloud::PurchaseData::GetAdManager();
}
} // namespace

// Returns the window already on the scene or builds one, and gives null for a null scene, a tag
// taken by another kind of node or a failed build. A reused window goes through the same last
// steps as a new one: countdown flag set, made visible, opened.
BattleRoyalGameEndUI* BattleRoyalGameEndUI::openUI(CommonScene* scene)
{
    if (scene == nullptr)
        return nullptr;
    pf::SceneNode* existing = scene->getChildByTag(kRegistTag);
    auto* ui = dynamic_cast<BattleRoyalGameEndUI*>(existing);
    if (ui == nullptr)
    {
        // Another node holds the tag. Adding a second child under it would make lookups by tag,
        // such as the one in Current, ambiguous.
        if (existing != nullptr)
            return nullptr;
        ui =
            static_cast<BattleRoyalGameEndUI*>(Construct([] { return new BattleRoyalGameEndUI(); }, nullptr));
        if (ui == nullptr)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Error, "BattleRoyalGameEndUI",
                                     "the window cannot be built");
            return nullptr;
        }
        // The scene is set only after Construct, so code that runs while the window is being built
        // cannot rely on m_pScene.
        ui->m_pScene = scene;
        scene->addChild(ui, kRegistZOrder, kRegistTag);
    }
    ui->m_bCountActive = true;
    ui->setVisibleUI(true);
    ui->openUISelf(scene, kRegistTag, kRegistZOrder);
    return ui;
}

BattleRoyalGameEndUI::~BattleRoyalGameEndUI()
{
    // Takes back the requests this window left with the ad manager. Each flag tells that the
    // callback came from here, and the manager is asked as well whether it still holds one, so
    // another owner's callback is not removed.
    if (Korvanta::AdManager* ads = Ads())
    {
        if (m_bAnswerPending && ads->HasAnswerCallback())
            ads->WithdrawAnswer();
        if (m_bCancelGiven && ads->HasCancelCallback())
            ads->RequestAds_Cancel(nullptr);
    }
    // Balances the retain in createUIByProgramer.
    if (m_pDieAnimation != nullptr)
        m_pDieAnimation->release();
}

// Finds the window afresh from the current battle scene. The ad callbacks use this instead of
// holding a pointer to the window, so an answer that arrives after the window or the battle is
// gone finds null and is dropped.
BattleRoyalGameEndUI* BattleRoyalGameEndUI::Current()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    return battle != nullptr ? dynamic_cast<BattleRoyalGameEndUI*>(battle->getChildByTag(kRegistTag))
                             : nullptr;
}

// Builds the whole node tree once, mostly hidden or empty; onSettingReceivedData supplies the
// match values later. The backdrop and the content layer are siblings because they fade
// separately, the backdrop from setVisibleUI and the content from onSettingReceivedData.
bool BattleRoyalGameEndUI::createUIByProgramer()
{
    using namespace std::placeholders;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const float W = visible.width, H = visible.height, cx = W / 2.0f, cy = H / 2.0f;

    // Retained because it is first played when the results arrive, possibly long after this method
    // has returned. It may be null.
    m_pDieAnimation = pf::Clip3D::create("ch02_01_die.c3b", "");
    if (m_pDieAnimation != nullptr)
        m_pDieAnimation->retain();

    pf::Button* backdrop = pf::Button::create("black01_diff.png");
    backdrop->setScale9Enabled(true);
    backdrop->setCascadeOpacityEnabled(true);
    backdrop->setContentSize(pf::Extent2(W, H));
    backdrop->setPosition(pf::Float2(cx, cy));
    backdrop->setOpacity(0);
    // The backdrop covers the screen and takes touches even while it is still transparent, which
    // keeps them from the nodes underneath.
    backdrop->setSwallowTouches(true);
    addChild(backdrop);
    cacheTag(kTagBackdrop, backdrop);

    pf::LayerNode* layer = pf::LayerNode::create();
    // Passes the layer's opacity on to its children, so one fade on the layer brings in the whole
    // content.
    layer->setCascadeOpacityEnabled(true);
    layer->setContentSize(pf::Extent2(W, H));
    layer->setOpacity(0);
    layer->setVisible(false);
    addChild(layer);
    cacheTag(kTagContent, layer);
    // Places a node on the content layer and caches it under its tag. A tag of -1 means that the
    // node is never looked up again. The node is returned so that a caller can go on adjusting it
    // in the same expression.
    auto add = [this, layer](pf::SceneNode* node, int tag, const pf::Float2& at)
    {
        node->setPosition(at);
        layer->addChild(node);
        if (tag >= 0)
            cacheTag(tag, node);
        return node;
    };

    m_pExitButton = pf::Button::create(kButtonNormal, kButtonPressed, kButtonDisabled);
    m_pExitButton->setScale9Enabled(true);
    m_pExitButton->setContentSize(pf::Extent2(70.0f, 70.0f));
    m_pExitButton->setVisible(false);
    m_pExitButton->addTouchEventListener(std::bind(&BattleRoyalGameEndUI::onExitButton, this, _1, _2));
    pf::ImageNode* exitIcon = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(740.0f, 345.0f, 54.0f, 55.0f));
    exitIcon->setPosition(pf::Float2(35.0f, 35.0f));
    m_pExitButton->addChild(exitIcon);
    add(m_pExitButton, kTagExit, pf::Float2(W - 50.0f, H - 50.0f));

    pf::ImageNode* first =
        pf::ImageNode::create("basic23_a4.pvr.ccz", pf::Rect2(600.0f, 560.0f, 424.0f, 400.0f));
    first->setVisible(false);
    add(first, kTagFirstPlace, pf::Float2(W * 0.5f, H * 0.6f));

    // The rank is aligned right and the total left, so the two stay together around the middle
    // however many digits they have.
    add(Text(kFont, true, 65.0f, pf::Extent2(162.5f, 70.0f), pf::TextHAlignment::Right,
             pf::TextVAlignment::Center),
        kTagRank, pf::Float2(cx - 85.0f, cy + 220.0f));
    add(Text(kFont, true, 35.0f, pf::Extent2(140.0f, 40.0f), pf::TextHAlignment::Left,
             pf::TextVAlignment::Center),
        kTagTotal, pf::Float2(cx + 70.0f, cy + 210.0f));

    // The player's own name is known now and stays fixed, so it needs no tag. The partner's label
    // is filled and shown only if a partner is found.
    pf::Label* ownName =
        pf::Label::createWithSystemFont(Common::GetMyClientData()->szNickname, kSystemFont, 38.0f);
    ownName->setTextColor(pf::Rgba8::WHITE);
    ownName->enableBold();
    add(ownName, -1, pf::Float2(cx, cy + 145.0f));
    pf::Label* partnerName = pf::Label::createWithSystemFont("", kSystemFont, 38.0f);
    partnerName->setTextColor(pf::Rgba8::WHITE);
    partnerName->enableBold();
    partnerName->setVisible(false);
    add(partnerName, kTagPartnerName, pf::Float2(cx + 250.0f, cy + 145.0f));

    // The characters are drawn into their own square, cleared every frame.
    pf::OffscreenCanvas* view = pf::OffscreenCanvas::create(100, 100, pf::PixelFormat::RGBA8888,
                                                            pf::DepthStencilFormat::Depth24Stencil8);
    view->setKeepMatrix(true);
    view->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
    view->setClearColor(pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
    view->setClearDepth(1.0f);
    view->setAutoDraw(true);
    view->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    view->setLocalZOrder(1);
    view->setCameraMask(1);
    const pf::Float2 R(cx, cy - 60.0f);
    add(view, kTagModelView, R);
    pf::ModelNode* own = CharacterModel();
    // The models are children of the canvas, not of the content layer, so they bypass the add
    // helper and are cached by hand.
    view->addChild(own);
    cacheTag(kTagOwnModel, own);
    pf::ModelNode* partner = CharacterModel();
    partner->setPosition(pf::Float2(250.0f, 0.0f));
    view->addChild(partner);
    cacheTag(kTagPartnerModel, partner);

    const char* captions[3] = {"Kill :", "Survive :", "Reward :"};
    for (int i = 0; i < 3; ++i)
    {
        pf::Label* caption = Text(kFont, true, 28.0f, pf::Extent2(260.0f, 28.0f));
        caption->setString(captions[i]);
        // Rows are 40 apart: with R.y at 300 the captions lie at 240, 200 and 160. The value cells
        // below repeat these offsets as -60, -100 and -140, so a change to one has to be made to
        // the other.
        add(caption, -1, pf::Float2(R.x - 50.0f, R.y - 60.0f - 40.0f * static_cast<float>(i)));
    }
    add(RightCell(), kTagKills, pf::Float2(R.x + 30.0f, R.y - 60.0f));
    add(RightCell(), kTagSurvival, pf::Float2(R.x + 30.0f, R.y - 100.0f));
    add(RightCell(), kTagGold, pf::Float2(R.x + 30.0f, R.y - 140.0f));
    add(RightCell(), kTagExp, pf::Float2(R.x + 135.0f, R.y - 140.0f));
    // Stays hidden until SetRewardADs brings a bonus.
    add(RightCell(), kTagAdBonus, pf::Float2(R.x + 30.0f, R.y - 180.0f))->setVisible(false);

    // The plain and the marked gold icon share this spot, and the two experience icons share the
    // next one. onSettingReceivedData shows one of each pair according to its marked flags.
    const pf::Float2 goldAt(R.x + 130.0f, R.y - 142.0f);
    pf::ImageNode* gold = pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(260.0f, 680.0f, 130.0f, 130.0f));
    gold->setScale(0.25f);
    add(gold, kTagGoldIcon, goldAt);
    pf::ImageNode* markedGold =
        pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(260.0f, 810.0f, 130.0f, 130.0f));
    markedGold->setScale(0.3f);
    markedGold->setVisible(false);
    add(markedGold, kTagMarkedGoldIcon, goldAt);
    const pf::Float2 expAt(goldAt.x + 105.0f, goldAt.y);
    pf::ImageNode* exp = pf::ImageNode::create("ui4_a8.pvr.ccz", pf::Rect2(370.0f, 45.0f, 70.0f, 65.0f));
    exp->setScale(0.5f);
    add(exp, kTagExpIcon, expAt);
    pf::ImageNode* markedExp =
        pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(130.0f, 810.0f, 130.0f, 130.0f));
    markedExp->setScale(0.3f);
    add(markedExp, kTagMarkedExpIcon, expAt);
    pf::ImageNode* bonusIcon =
        pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(260.0f, 680.0f, 130.0f, 130.0f));
    bonusIcon->setScale(0.25f);
    pf::ImageNode* plus = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(435.0f, 976.0f, 37.0f, 38.0f));
    plus->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    plus->setScale(2.0f);
    plus->setPosition(pf::Float2(130.0f - 2.0f, 130.0f - 2.0f));
    bonusIcon->addChild(plus);
    bonusIcon->setVisible(false);
    add(bonusIcon, kTagAdBonusIcon, pf::Float2(R.x + 130.0f, R.y - 182.0f));

    pf::ColorLayer* panel = pf::ColorLayer::create(pf::Rgba8::BACK_LAYER, 90.0f, 100.0f);
    panel->setOpacity(0);
    panel->setVisible(false);
    add(panel, kTagAdPanel, pf::Float2(R.x + 110.0f, R.y - 110.0f));
    // Frame, waiting picture and button all sit on the middle of the 90 by 100 panel.
    // SetVisibleADsButton and the poll decide which of them is visible.
    const pf::Float2 middle(45.0f, 50.0f);
    pf::NineSliceImage* frame =
        pf::NineSliceImage::create("ui3_a8.pvr.ccz", pf::Rect2(280.0f, 770.0f, 90.0f, 85.0f));
    frame->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    frame->setPosition(middle);
    frame->setVisible(false);
    panel->addChild(frame);
    cacheTag(kTagAdFrame, frame);
    pf::ImageNode* waiting = pf::ImageNode::create("ui3_a8.pvr.ccz", pf::Rect2(610.0f, 540.0f, 70.0f, 60.0f));
    waiting->setPosition(middle);
    waiting->setVisible(false);
    panel->addChild(waiting);
    cacheTag(kTagAdWaiting, waiting);
    pf::Button* adButton = pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed);
    adButton->setClippingEnabled(true);
    adButton->setScale9Enabled(true);
    adButton->setContentSize(pf::Extent2(90.0f, 100.0f));
    adButton->setPosition(middle);
    adButton->setOpacity(0);
    adButton->setVisible(false);
    adButton->addTouchEventListener(std::bind(&BattleRoyalGameEndUI::OnADsButton, this, _1, _2));
    pf::Label* twice = pf::Label::createWithTTF("2X", kFont, 30.0f);
    twice->setTextColor(pf::Rgba8::WHITE);
    twice->enableOutline(pf::Rgba8::BLACK, 1);
    twice->setAnchorPoint(pf::Float2(1.0f, 1.0f));
    twice->setPosition(pf::Float2(90.0f, 100.0f));
    adButton->addChild(twice, 10);
    panel->addChild(adButton);
    cacheTag(kTagAdButton, adButton);

    pf::Label* comment = pf::Label::createWithSystemFont("", kSystemFont, 23.0f, pf::Extent2(290.0f, 112.0f));
    comment->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    comment->setTextColor(pf::Rgba8(0, 255, 0, 255));
    comment->enableBold();
    add(comment, kTagComment, pf::Float2(R.x - 405.0f, R.y + 100.0f));
    pf::Label* killer = pf::Label::createWithSystemFont("", kSystemFont, 28.0f);
    killer->setTextColor(pf::Rgba8(255, 0, 0, 255));
    killer->enableBold();
    add(killer, kTagKiller, pf::Float2(R.x - 350.0f, R.y));
    pf::Label* death = pf::Label::createWithTTF("", kFont, 28.0f);
    death->enableBold();
    add(death, kTagDeathLine, pf::Float2(R.x - 260.0f, R.y));

    // The text of this label is also the countdown's state: ResetCountText reads the number back
    // from it. It has to stay a plain number, and "10" sets the length of the count.
    pf::Label* count = pf::Label::createWithTTF("10", kFont, 128.0f);
    count->setTextColor(pf::Rgba8::WHITE);
    count->setOpacity(180);
    count->enableShadow(pf::Rgba8::BLACK, pf::Extent2(5.0f, -5.0f), 10);
    count->enableOutline(pf::Rgba8::TORMO, 6);
    count->enableGlow(pf::Rgba8::TORMO);
    count->setVisible(false);
    // Reads the exit button's position, so the button must have been placed before this.
    add(count, kTagCountdown,
        pf::Float2(m_pExitButton->getPosition().x - 100.0f, m_pExitButton->getPosition().y));

    m_pEventItemNotifier = EventItemNotifier::Create(0);
    if (m_pEventItemNotifier != nullptr)
    {
        m_pEventItemNotifier->setPosition(pf::Float2(0.13f * W, 0.8f * H));
        m_pEventItemNotifier->setVisible(false);
        layer->addChild(m_pEventItemNotifier);
    }
    m_pEventGoldNotifier = EventGoldNotifier::Create(0);
    if (m_pEventGoldNotifier != nullptr)
    {
        m_pEventGoldNotifier->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        // Works out the right edge and the vertical middle of the item notifier from its anchor
        // and size, and puts the gold notifier 10 further right. With W = 1000, H = 700, an anchor
        // of (0, 0) and a size of 130 by 130, the edge is 130 + 130 = 260 and the middle 560 + 65
        // = 625, so the gold goes to (270, 625). Without an item notifier it starts from that
        // notifier's own spot.
        float right = 0.13f * W;
        float middleY = 0.8f * H;
        if (m_pEventItemNotifier != nullptr)
        {
            const pf::Extent2 size = m_pEventItemNotifier->getContentSize();
            const pf::Float2 anchor = m_pEventItemNotifier->getAnchorPoint();
            right += (1.0f - anchor.x) * size.width;
            middleY += (0.5f - anchor.y) * size.height;
        }
        m_pEventGoldNotifier->setPosition(pf::Float2(right + 10.0f, middleY));
        m_pEventGoldNotifier->setVisible(false);
        layer->addChild(m_pEventGoldNotifier);
    }
    return true;
}

void BattleRoyalGameEndUI::setVisibleUI(bool visible)
{
    pf::SceneNode* backdrop = getChildByCachedTag(kTagBackdrop);
    SetShown(backdrop, visible);
    pf::SceneNode* layer = getChildByCachedTag(kTagContent);
    SetShown(layer, visible);
    if (visible && backdrop != nullptr)
    {
        // Showing the window again restarts the fade from transparent; stopping the old action
        // keeps two fades from working on the same opacity.
        backdrop->stopAllActions();
        backdrop->setOpacity(0);
        backdrop->runAction(pf::FadeTo::create(4.0f, 220));
    }
    // The missions are updated unless the communication-off event is open. With no event manager
    // there is nothing to forbid it, so the update runs too.
    if (layer != nullptr)
        if (EventMgr* events = EventMgr::getInstance();
            events == nullptr || !events->IsOpen(EVENT_COMMUNICATION_OFF))
            MissionMgr::GetInstance()->CallMissionUpdateUI(layer);
}

// Fills the screen with the match result and starts the timed reveal. The window must have been
// opened before, since users are looked up through m_pScene. If that is not a GameScene, the
// screen shows no partner and no killer, and the total is 0.
void BattleRoyalGameEndUI::onSettingReceivedData(std::uint8_t rank, std::uint32_t kills, int gold,
                                                 int experience, float seconds, bool goldMarked,
                                                 bool experienceMarked)
{
    const UserInfor* me = UserInfoManager::MyClient;
    auto* battle = dynamic_cast<GameScene*>(m_pScene);
    const UserInfor* partner =
        battle != nullptr ? battle->FindUser(Cloud::GameData::GetCustomTeamIndex()) : nullptr;
    // A team index of 0 means no partner, whatever the lookup above returned.
    if (Cloud::GameData::GetCustomTeamIndex() == 0)
        partner = nullptr;
    if (partner == nullptr)
    {
        SetShown(getChildByCachedTag(kTagPartnerName), false);
        SetShown(getChildByCachedTag(kTagPartnerModel), false);
    }

    // The total prefers the number of players who started and falls back to the maximum when that
    // is 0. It stays 0 without a lobby scene or a battle.
    const unsigned long startCount = Cloud::GameData::GetBattleRoyalStartUserCount();
    unsigned long total = 0;
    if (Common::PeekLobbyScene() != nullptr && battle != nullptr)
        total = startCount != 0 ? startCount : Cloud::GameData::GetBattleRoyalMaxUserCount();

    char text[64];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned int>(rank));
    SetText(Element<pf::Label>(kTagRank), text);
    SetShown(getChildByCachedTag(kTagFirstPlace), rank == 1);
    std::snprintf(text, sizeof text, "/ %lu", total);
    SetText(Element<pf::Label>(kTagTotal), text);
    if (partner != nullptr)
        if (pf::Label* name = Element<pf::Label>(kTagPartnerName))
        {
            name->setString(partner->szNickname);
            name->setVisible(true);
        }

    if (pf::SceneNode* own = getChildByCachedTag(kTagOwnModel); own != nullptr && me != nullptr)
    {
        pf::Clip3D* anim = nullptr;
        UtilCharSprite::AnimationRepeat repeat = UtilCharSprite::RepeatForever;
        // With no start count no ratio is taken: every place but the first is a death.
        const float ratio =
            startCount != 0 ? static_cast<float>(rank) / static_cast<float>(startCount) : 2.0f;
        // The pose follows the share of the field that did as well or better. With 20 starters,
        // rank 2 (0.10) gets the win clip, 3 to 6 the level-up clip, 7 to 12 a lobby pose for the
        // weapon in hand, 13 to 16 the lose clip and 17 to 20 the death clip. First place is
        // tested before the ratio, so it keeps its own clip in a small field too.
        if (rank == 1)
            anim = Cloud::CharData::GetRankingAnimation();
        else if (ratio < 0.11f)
            anim = Cloud::CharData::GetWinAnimation(0u);
        else if (ratio < 0.31f)
            anim = Cloud::CharData::GetLevelUpAnimation();
        else if (ratio < 0.61f)
            anim = me->btCurWeaponSlot != 0 ? Cloud::CharData::GetLobbyPistolAnimation()
                                            : Cloud::CharData::GetLobbyRifleAnimation();
        else if (ratio < 0.81f)
            anim = Cloud::CharData::GetLoseAnimation(0u);
        else
        {
            anim = m_pDieAnimation;
            // Played once, so that the fall is not repeated in a loop like the other clips.
            repeat = UtilCharSprite::PlayOnce;
            own->setPosition(pf::Float2(own->getPosition().x + 25.0f, own->getPosition().y));
            own->setRotation3D(pf::Float3{10.0f, 30.0f, 0.0f});
        }
        Dress(own, *me, anim, repeat);
        // The partner gets the same clip and repeat mode as the player, because the rank belongs
        // to both.
        if (partner != nullptr)
            Dress(getChildByCachedTag(kTagPartnerModel), *partner, anim, repeat);
    }

    std::snprintf(text, sizeof text, "%u", static_cast<unsigned int>(kills));
    SetText(Element<pf::Label>(kTagKills), text);
    // 125.7 s becomes "2:05": two whole minutes are taken off and the remaining 5.7 is cut to 5.
    // Zero and negative times give "0:00".
    if (seconds > 0.0f)
    {
        unsigned int minutes = 0;
        while (seconds >= 60.0f)
        {
            seconds -= 60.0f;
            ++minutes;
        }
        std::snprintf(text, sizeof text, "%u:%02d", minutes, static_cast<int>(seconds));
    }
    else
        std::snprintf(text, sizeof text, "0:00");
    SetText(Element<pf::Label>(kTagSurvival), text);

    SetShown(getChildByCachedTag(kTagGoldIcon), !goldMarked);
    SetShown(getChildByCachedTag(kTagMarkedGoldIcon), goldMarked);
    SetShown(getChildByCachedTag(kTagExpIcon), !experienceMarked);
    SetShown(getChildByCachedTag(kTagMarkedExpIcon), experienceMarked);
    // The bonus row starts hidden for each result; SetRewardADs is what shows it.
    SetShown(getChildByCachedTag(kTagAdBonusIcon), false);
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned int>(gold));
    SetText(Element<pf::Label>(kTagGold), text);
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned int>(experience));
    SetText(Element<pf::Label>(kTagExp), text);
    SetShown(getChildByCachedTag(kTagAdBonus), false);

    // The rank's comment shares its text with the canned chat line of that number.
    SetText(Element<pf::Label>(kTagComment), ReferenceManager::Language.GetString(kCommentTextBase + rank));

    if (pf::Label* killerName = Element<pf::Label>(kTagKiller))
    {
        pf::Label* line = Element<pf::Label>(kTagDeathLine);
        // Without a local user the cause is 0 and there is no killer. The order of the tests below
        // matters: first place comes before any cause, and the causes without a named killer come
        // before the killer lookup. When none applies, both labels keep their text.
        const unsigned char cause = me != nullptr ? me->btKillCause[0] : 0;
        const UserInfor* killer =
            battle != nullptr && me != nullptr && me->uKiller != 0 ? battle->FindUser(me->uKiller) : nullptr;
        if (rank == 1)
        {
            if (line != nullptr)
            {
                line->setString("YOU SURVIVED");
                line->setTextColor(pf::Rgba8(255, 255, 0, 255));
                line->enableBold();
            }
        }
        else if (cause == kDamageFall || cause == kDamageDropArea || cause == kDamageAreaBlast)
        {
            if (line != nullptr)
            {
                line->setString("YOU DIED");
                line->setTextColor(pf::Rgba8(255, 0, 0, 255));
            }
        }
        else if (killer != nullptr)
        {
            killerName->setString(killer->szNickname);
            if (line != nullptr)
            {
                line->setString("Kill You");
                line->setTextColor(pf::Rgba8(255, 255, 0, 255));
                // The gap depends on the length of the name: 2 characters give 16, 3 give 12 and
                // 10 give 40. Code points are counted instead of bytes, so a name in a multi-byte
                // script is not taken for a longer one.
                const int n = static_cast<int>(pf::Label::CodePoints(killer->szNickname));
                const float gap = static_cast<float>(n <= 2 ? n * 8 : n * 4);
                // Measured after setString, since the right edge depends on the name just set. The
                // line is then anchored at its left middle, so it starts behind the name at the
                // same height.
                const pf::Extent2 size = killerName->getContentSize();
                const pf::Float2 anchor = killerName->getAnchorPoint();
                const float right = killerName->getPosition().x + (1.0f - anchor.x) * size.width;
                const float middle = killerName->getPosition().y + (0.5f - anchor.y) * size.height;
                line->setAnchorPoint(pf::Float2(0.0f, 0.5f));
                line->setPosition(pf::Float2(right + gap, middle));
            }
        }
    }

    if (getChildByCachedTag(kTagAdPanel) != nullptr)
        SetVisibleADsButton();

    if (pf::SceneNode* layer = getChildByCachedTag(kTagContent))
    {
        // The callback runs 8 s later, so it captures this flag and not the pointer to the
        // partner, whose record may have gone by then.
        const bool hasPartner = partner != nullptr;
        layer->setOpacity(0);
        // A second result drops the sequence still running, so the reveal and the countdown start
        // are not triggered by both.
        layer->stopAllActions();
        layer->runAction(pf::Sequence::create(
            {pf::Delay::create(4.0f), pf::FadeIn::create(4.0f),
             pf::Call::create([this, layer, hasPartner] { onVisibleLayerAction_1(layer, hasPartner); }),
             pf::Call::create([this, layer] { onVisibleLayerAction_2(layer); })}));
    }
    m_bReceivedData = true;
}

// Runs when the content has faded in: only now can the exit button be seen and pressed and do the
// characters appear. The partner's model stays hidden when the player had none.
void BattleRoyalGameEndUI::onVisibleLayerAction_1(pf::SceneNode* layer, bool hasPartner)
{
    if (layer == nullptr)
        return;
    SetShown(getChildByCachedTag(kTagExit), true);
    SetShown(getChildByCachedTag(kTagOwnModel), true);
    if (hasPartner)
        SetShown(getChildByCachedTag(kTagPartnerModel), true);
}

// Waits another 5 s and then shows "10" and shrinks it. Counted from the result, that is 4 + 4 + 5
// = 13 s until the number appears and, with no pause, 23 s until Leave.
void BattleRoyalGameEndUI::onVisibleLayerAction_2(pf::SceneNode* layer)
{
    auto* label = layer != nullptr ? Element<pf::Label>(kTagCountdown) : nullptr;
    if (label == nullptr)
        return;
    label->runAction(
        pf::Sequence::create({pf::Delay::create(5.0f), pf::Show::create(), pf::ScaleTo::create(1.0f, 0.0f),
                              pf::Call::create([this, label] { ResetCountText(label); })}));
}

// One step of the countdown, which schedules the next step itself a second later. While
// m_bCountActive is false it subtracts nothing, hides the label and plays no sound, but keeps
// stepping so that it notices the flag coming back. Paused at 7 it repeats 7 unseen, and the first
// active step shows 6. When the number reaches 0 it calls Leave.
void BattleRoyalGameEndUI::ResetCountText(pf::Label* label)
{
    // Returning here ends the chain, as no further step is scheduled. It also ensures that Leave
    // has a scene and a lobby to work with.
    if (label == nullptr || m_pScene == nullptr || Common::PeekLobbyScene() == nullptr)
        return;
    label->setVisible(m_bCountActive);
    const int n = std::atoi(label->getString().c_str()) - (m_bCountActive ? 1 : 0);
    if (n > 0)
    {
        if (m_bCountActive && EffectsOn())
            GameSoundMgr::s_inst.Play2D("count_biff.ogg", 1.0f);
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        label->setString(text);
        // The previous step shrank the label to 0, so the new number has to be set back to full
        // size.
        label->setScale(1.0f);
        label->runAction(pf::Sequence::create(
            {pf::ScaleTo::create(1.0f, 0.0f), pf::Call::create([this, label] { ResetCountText(label); })}));
        return;
    }
    Leave();
}

// Ends the battle in one of two ways. On a battle-royale server it only disconnects and clears the
// team index; otherwise it changes the scene itself and moves the common UI over to the lobby.
void BattleRoyalGameEndUI::Leave()
{
    if (Cloud::NetData::IsBattleRoyalServer())
    {
        // The battle's handling of the dropped connection takes the player back.
        if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
            sockets->disconnect(kBattleRoyalServerTag);
        Cloud::GameData::SetCustomTeamIndex(0);
        return;
    }
    CommonScene* battle = m_pScene;
    // Cleared before the scene is popped: from here on Current finds no window, so a late
    // advertisement answer is ignored.
    Cloud::MapData::SetGameScene(nullptr);
    pf::Stage::Get().popScene();
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("intro.mp3", true);
    CommonScene::moveCommonUIAll(battle, Common::PeekLobbyScene());
    InputManager::SetCursorEnable(true);
}

// An advertisement needs a manager, one ready to show and the time condition, plus either the
// initial-cycle or the count condition. This is tested when the panel is set up and again on the
// press, because the state can change in between.
bool BattleRoyalGameEndUI::AdConditions() const
{
    const Korvanta::AdManager* ads = Ads();
    return ads != nullptr && ads->IsAvailableAds() && ads->IsAvailableTimeBattleRoyal() &&
           (ads->IsAvailableInitCycleBattleRoyal() || ads->IsAvailableCountBattleRoyal());
}

// Puts the offer into its starting state or hides the panel when the conditions fail. The button
// stays hidden until the frame has faded in, so it cannot be pressed early; the 4 s delay and 4 s
// fade match those of the content layer.
void BattleRoyalGameEndUI::SetVisibleADsButton()
{
    pf::SceneNode* panel = getChildByCachedTag(kTagAdPanel);
    if (!AdConditions())
    {
        SetShown(panel, false);
        return;
    }
    SetShown(panel, true);
    pf::SceneNode* frame = getChildByCachedTag(kTagAdFrame);
    SetShown(frame, true);
    SetShown(getChildByCachedTag(kTagAdWaiting), false);
    auto* button = Element<pf::Button>(kTagAdButton);
    if (button != nullptr)
    {
        button->setVisible(false);
        // The poll may have disabled the button during an earlier offer.
        button->setEnabled(true);
    }
    if (frame != nullptr)
    {
        frame->setOpacity(0);
        frame->stopAllActions();
        frame->runAction(pf::Sequence::create({pf::Delay::create(4.0f), pf::FadeIn::create(4.0f),
                                               pf::Call::create([button] { SetShown(button, true); })}));
    }
}

void BattleRoyalGameEndUI::OnADsButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    Click();
    // Set first so that the early return below leaves the countdown running. It is paused only
    // once a request is really going to be made.
    m_bCountActive = true;
    if (!AdConditions())
    {
        SetShown(getChildByCachedTag(kTagAdPanel), false);
        return;
    }
    m_bCountActive = false;
    // A request already awaiting its verdict keeps it: this one is dropped and leaves nothing to withdraw.
    m_bAnswerPending = m_bAnswerPending || !Ads()->HasAnswerCallback();
    // The verdict may come much later, so the callback captures nothing and looks the window up
    // when it runs.
    Ads()->RequestAds_BattleRoyal(
        [](bool granted)
        {
            if (BattleRoyalGameEndUI* screen = Current())
                screen->OnAdAnswer(granted);
        });
}

// Carries on after the verdict on the request from OnADsButton. A refusal or a failed show lets
// the countdown go on; a successful show keeps it paused and hides the panel.
void BattleRoyalGameEndUI::OnAdAnswer(bool granted)
{
    m_bAnswerPending = false;
    if (!granted)
    {
        m_bCountActive = true;
        return;
    }
    if (showBattleRoyalAdsFunc())
    {
        m_bCountActive = false;
        SetShown(getChildByCachedTag(kTagAdPanel), false);
        return;
    }
    m_bCountActive = true;
    // The overlay was shown on the title layer; in a battle there is no town to close it on.
    if (LobbyScene* title = Common::PeekLobbyScene())
        title->CloseLoadingPopup();
}

// Tries to start the advertisement and returns whether it did. On success the countdown stays
// paused until OnAdCancel or SetRewardADs sets the flag again. On failure the panel comes back and
// the count resumes.
bool BattleRoyalGameEndUI::showBattleRoyalAdsFunc()
{
    Korvanta::AdManager* ads = Ads();
    if (ads == nullptr)
        return false;
    // The flag and the callback are set before ShowAds, so a cancellation arriving at any moment
    // after the start is handled, and the destructor knows there is something to take back.
    m_bCancelGiven = true;
    ads->RequestAds_Cancel(
        [](bool cancelled)
        {
            if (BattleRoyalGameEndUI* screen = Current())
                screen->OnAdCancel(cancelled);
        });
    if (ads->ShowAds(kAdAmount, this, kAdKindBattleRoyal))
    {
        m_bCountActive = false;
        if (LobbyScene* title = Common::PeekLobbyScene())
            title->ShowLoadingPopup();
        SetShown(getChildByCachedTag(kTagAdPanel), false);
        return true;
    }
    m_bCancelGiven = false;
    m_bCountActive = true;
    SetShown(getChildByCachedTag(kTagAdPanel), true);
    return false;
}

// The argument is not read: either value resumes the countdown and offers the panel again. The
// poll then tracks whether another advertisement is ready.
void BattleRoyalGameEndUI::OnAdCancel(bool)
{
    m_bCancelGiven = false;
    m_bCountActive = true;
    SetShown(getChildByCachedTag(kTagAdPanel), true);
    schedule([this](float dt) { UpdateBattleRoyalADsRemainState(dt); }, kPollSeconds, kPollKey);
}

// Runs every 0.3 s after a cancelled advertisement and switches the panel between two states. With
// none ready, the waiting picture replaces the frame and the button is off. Once one is ready, the
// frame and button return and the poll ends. A hidden panel is skipped, but the poll stays
// scheduled.
void BattleRoyalGameEndUI::UpdateBattleRoyalADsRemainState(float)
{
    pf::SceneNode* panel = getChildByCachedTag(kTagAdPanel);
    if (panel == nullptr || !panel->isVisible())
        return;
    pf::SceneNode* frame = getChildByCachedTag(kTagAdFrame);
    pf::SceneNode* waiting = getChildByCachedTag(kTagAdWaiting);
    auto* button = Element<pf::Button>(kTagAdButton);
    const Korvanta::AdManager* ads = Ads();
    const bool frameShown = frame != nullptr && frame->isVisible();
    const bool waitingShown = waiting != nullptr && waiting->isVisible();
    if (ads != nullptr && ads->IsAvailableAds())
    {
        if (!frameShown)
        {
            // With neither picture visible the panel is in neither state, so it is left alone and
            // polling goes on.
            if (!waitingShown)
                return;
            SetShown(frame, true);
            SetShown(waiting, false);
        }
        if (button != nullptr)
        {
            button->setVisible(true);
            button->setEnabled(true);
        }
        // The button is usable again, so there is nothing more to wait for; another cancellation
        // starts a new poll.
        unschedule(kPollKey);
        return;
    }
    if (frameShown)
    {
        SetShown(frame, false);
        SetShown(waiting, true);
    }
    else if (!waitingShown)
        return;
    if (button != nullptr)
    {
        button->setVisible(false);
        button->setEnabled(false);
    }
}

// Shows the bonus row, ends the poll and lets the paused countdown go on. A bonus of 0 or less
// leaves the label's text as it was, although the row is still shown.
void BattleRoyalGameEndUI::SetRewardADs(int bonus)
{
    m_bCountActive = true;
    unschedule(kPollKey);
    pf::Label* label = Element<pf::Label>(kTagAdBonus);
    SetShown(label, true);
    if (label != nullptr && bonus > 0)
    {
        char text[24];
        std::snprintf(text, sizeof text, "+ %d", bonus);
        label->setString(text);
    }
    SetShown(getChildByCachedTag(kTagAdBonusIcon), true);
}

// Either notifier may be missing if its creation failed, so each is checked by itself.
void BattleRoyalGameEndUI::ShowAcquireEventItemCount()
{
    if (m_pEventItemNotifier != nullptr)
        m_pEventItemNotifier->ShowAcquiredEventItemCount();
    if (m_pEventGoldNotifier != nullptr)
        m_pEventGoldNotifier->ShowAcquiredEventItemCount();
}

void BattleRoyalGameEndUI::onOpenUI(CommonScene*)
{
    m_bOpened = true;
    InputManager::SetCursorEnable(true);
    // The counters are read at each opening, so the pop-ups play again whenever there is something
    // to show.
    ShowAcquireEventItemCount();
}

void BattleRoyalGameEndUI::onCloseUI(CommonScene*)
{
    m_bOpened = false;
    // A closed window has no offer to keep up to date, so the poll must not outlast it.
    unschedule(kPollKey);
    InputManager::SetCursorEnable(false);
}

void BattleRoyalGameEndUI::onBackKeyRelease(CommonScene*)
{
    // The back key takes the same path as the exit button. It passes Ended because the handler
    // ignores the other touch phases.
    if (m_pExitButton != nullptr)
        onExitButton(m_pExitButton, pf::Widget::TouchEventType::Ended);
}

void BattleRoyalGameEndUI::onExitButton(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended || sender == nullptr)
        return;
    Click();
    // Leaving is handed to the battle through SetMessageOn; Leave is called only by the countdown.
    // If the scene is not a GameScene, nothing follows the click sound.
    if (auto* battle = dynamic_cast<GameScene*>(m_pScene))
        battle->SetMessageOn(nullptr, 1, true, true, false);
}
