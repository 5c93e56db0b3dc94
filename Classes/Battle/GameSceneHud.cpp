// The battle's heads-up display, built in code by init: each node under the tag by which the rest of
// the battle finds it again, placed from the account's control layout; the effect pools; the
// tutorial's named nodes. Then the in-battle windows by mode, the permissions and settings, the
// consumable slot, the continue button, the bomb side swap and the game-end hiding.
#include "Battle/GameScene.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/WeaponData.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/GuideSystem.h"
#include "Guide/TutorialMgr.h"
#include "Map/LayoutConstants.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ItemSideData.h"
#include "Reference/ReferenceManager.h"
#include "System/Grenade.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UI/Game/SingleModeRankPopupUI.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "UI/Game/UIBombMode.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UI/Game/UIWeapon.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace
{

namespace Hud = LayoutConstants::BattleHud;

constexpr const char* kHudFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kSystemFont = "Arial";

constexpr const char* kAtlasUi = "ui_a8.pvr.ccz";
constexpr const char* kAtlasUi2 = "ui2_a8.pvr.ccz";
constexpr const char* kAtlasUi3 = "ui3_a8.pvr.ccz";
constexpr const char* kAtlasUi4 = "ui4_a8.pvr.ccz";
constexpr const char* kAtlasStick = "basic9_a8.pvr.ccz";
constexpr const char* kAtlasHero = "basic2_a4.pvr.ccz";
constexpr const char* kAtlasSkillIcon = "basic7_a4.pvr.ccz";
constexpr const char* kAtlasDamageDirection = "basic4_a4.pvr.ccz";
constexpr const char* kAtlasZoomScope = "basic25_a8.pvr.ccz";
constexpr const char* kButtonSkill = "button_skill_a8.pvr.ccz";
constexpr const char* kButtonShoot = "button_short_a8.pvr.ccz";
constexpr const char* kButtonJump = "button_jump_a8.pvr.ccz";
constexpr const char* kButtonZoom = "button_sniper_a8.pvr.ccz";
constexpr const char* kButtonLobby = "button_robby_w.pvr.ccz";

// Draw order within the scene, higher on top: the scopes and zoom slider cover the controls,
// damage numbers cover the scopes, and the range's records window covers them all.
constexpr int kZHud = 200;
constexpr int kZControl = 300;
constexpr int kZCaptainMark = 110;
constexpr int kZZoom = 310;
constexpr int kZDamageDirection = 50;
constexpr int kZRangeRecords = 810;
constexpr int kZDamageLabel = 320;
constexpr float kDamageLabelFontSize = 32.0f;

constexpr unsigned char kStageSingle = 1;

// The array order is the contract with PlaceFromLayout: 0 throw, 1 shoot, 2 jump, 3 zoom, 4 skill,
// 5 HP, 6 ranking, 7 score, 8 chat. The index isn't checked, so it must stay within 0 to 8. The
// reference points into the account data, not into the local array.
const stKeyUserSetting& LayoutEntry(int index)
{
    const MyClientData& data = *Common::GetMyClientData();
    const stKeyUserSetting* entries[9] = {&data.stThrow,         &data.stShoot,    &data.stJump,
                                          &data.stZoom,          &data.stSkill,    &data.stHPGage,
                                          &data.stSingleRanking, &data.stScoreMap, &data.stChatInfoChange};
    return *entries[index];
}

void PlaceFromLayout(pf::SceneNode* node, int entry)
{
    const stKeyUserSetting& e = LayoutEntry(entry);
    node->setPosition(pf::Float2(e.fX, e.fY));
    node->setScale(e.fScale);
}

// A picture that can't be made is replaced by an empty image, so callers add and tag the result
// without a null check and the node tree keeps its shape.
pf::ImageNode* Picture(const char* file, const pf::Rect2& rect)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    return image ? image : pf::ImageNode::create();
}

// Falls back to the system font at the same size when the font file gives no label.
pf::Label* TTF(const std::string& text, float size)
{
    pf::Label* label = pf::Label::createWithTTF(text, kHudFont, size);
    return label ? label : pf::Label::createWithSystemFont(text, kSystemFont, size);
}

// An action kept as the node's user data for the HUD code to replay; the scene holds it.
void StoreAction(std::vector<pf::Ref<pf::Action>>& held, pf::SceneNode* node, pf::Action* action)
{
    held.emplace_back(action);
    node->setUserData(action);
}

pf::Button* LobbyButton(const pf::Extent2& size)
{
    pf::Button* button = pf::Button::create(kButtonLobby);
    button->setScale9Enabled(true);
    button->setContentSize(size);
    return button;
}

// The looping two-frame marker of the score panel.
pf::ImageNode* LoopingMarker(const char* file, float secondsPerFrame)
{
    pf::ImageNode* marker = Picture(file, Hud::kScoreMarker[0]);
    auto* frames = pf::FrameAnimation::create(secondsPerFrame);
    for (const pf::Rect2& rect : Hud::kScoreMarker)
        frames->addFrame(file, rect);
    // The animation runs from the start, even while the marker is hidden, so showing it takes no
    // more than setVisible. At 0.5 seconds a frame the two frames take one second; at 0.1 they
    // take 0.2.
    marker->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));
    marker->setScale(0.8f);
    marker->setVisible(false);
    return marker;
}

} // namespace

pf::Rgba8 GameScene::GetTeamColor(unsigned char team)
{
    // Any team value other than 0 gets the second colour.
    return pf::Rgba8(team == 0 ? pf::Rgb8::SARN : pf::Rgb8::TORMO, 255);
}

// Builds both teams' halves of the score panel in one loop. A child's tag is an even base plus the
// team index, so the score label of team 0 has tag 6 and that of team 1 has tag 7. Code that looks
// up a part relies on this numbering, which runs from 0 to 23.
void GameScene::InitScoreUI()
{
    pf::LayerNode* panel = pf::LayerNode::create();
    panel->setAnchorPoint(pf::Float2(0.0f, 0.0f));
    panel->setContentSize(Cloud::GUIData::GetMiniMapSpriteSize());
    PlaceFromLayout(panel, 7);

    for (int i = 0; i < 2; ++i)
    {
        pf::ImageNode* background = Picture(kAtlasUi, Hud::kScoreBackground[0]);
        // Only the first background is stretched to the panel; the second keeps the size of its
        // picture.
        if (i == 0)
            background->setContentSize(Cloud::GUIData::GetMiniMapSpriteSize());
        panel->addChild(background, 0, i);
        panel->addChild(Picture(kAtlasUi, Hud::kScoreSprite), 1, 2 + i);
        panel->addChild(Picture(kAtlasUi, Hud::kScoreIcon), 1, 4 + i);
        pf::Label* score = TTF("0", 24.0f);
        score->setTextColor(GetTeamColor(static_cast<unsigned char>(i)));
        panel->addChild(score, 2, 6 + i);
        panel->addChild(TTF("", 24.0f), 2, 8 + i);
        // Two markers with the same frames but different speeds, under separate tags, so each can
        // be shown by itself.
        panel->addChild(LoopingMarker(kAtlasUi, 0.5f), 3, 10 + i);
        panel->addChild(LoopingMarker(kAtlasUi, 0.1f), 3, 12 + i);
        for (int tag : {14, 16})
        {
            pf::ImageNode* hidden = Picture(kAtlasUi, Hud::kScoreSprite);
            hidden->setVisible(false);
            panel->addChild(hidden, 3, tag + i);
        }
        panel->addChild(LoopingMarker(kAtlasUi, 0.5f), 3, 18 + i);
        // These two pairs use the same rectangle as the pair above, but cut from another atlas.
        for (int tag : {20, 22})
        {
            pf::ImageNode* hidden = Picture(kAtlasUi4, Hud::kScoreSprite);
            hidden->setVisible(false);
            panel->addChild(hidden, 3, tag + i);
        }
    }
    addChild(panel, kZHud, kTagScorePanel);
}

// Builds four rows, each a layer tagged with its row number. Inside a row, tag 0 is the name, 1
// the icon and 2 the score, so a cell is reached by row tag and then cell tag.
void GameScene::InitSingleRankingUI()
{
    const pf::Extent2 size = Cloud::GUIData::GetSingleRankingUISize();
    pf::LayerNode* panel = pf::LayerNode::create();
    panel->setContentSize(size);
    PlaceFromLayout(panel, 6);
    const float rowHeight = 26.0f;
    for (int row = 0; row < 4; ++row)
    {
        pf::LayerNode* line = pf::LayerNode::create();
        line->setContentSize(pf::Extent2(size.width, rowHeight));
        // Rows are laid from the top down. In a panel 104 high they start at 78, 52, 26 and 0.
        line->setPosition(pf::Float2(0.0f, size.height - rowHeight * (row + 1)));
        // The backing is optional: if it can't be made, the row still gets its name, icon and
        // score.
        if (pf::NineSliceImage* back = pf::NineSliceImage::create(kAtlasUi, Hud::kRankingRow))
        {
            back->setContentSize(pf::Extent2(size.width, rowHeight));
            back->setAnchorPoint(pf::Float2(0.0f, 0.0f));
            line->addChild(back, -1);
        }
        // The first three rows share the colour of team 0; the fourth stands out in yellow.
        const pf::Rgba8 colour = row < 3 ? GetTeamColor(0) : pf::Rgba8(pf::Rgb8::YELLOW, 255);
        pf::Label* name = pf::Label::createWithSystemFont("1.korvanta", kSystemFont, 15.0f);
        name->setTextColor(colour);
        name->setPosition(pf::Float2(30.0f, rowHeight / 2));
        line->addChild(name, 1, 0);
        pf::ImageNode* icon = Picture(kAtlasUi, Hud::kRankingIcon);
        icon->setPosition(pf::Float2(14.0f, rowHeight / 2));
        line->addChild(icon, 1, 1);
        pf::Label* score = pf::Label::createWithSystemFont("0", kSystemFont, 15.0f);
        score->setTextColor(colour);
        score->setPosition(pf::Float2(size.width - 20.0f, rowHeight / 2));
        line->addChild(score, 1, 2);
        panel->addChild(line, 0, row);
    }
    addChild(panel, kZHud, kTagSingleRanking);
}

// Creates the touch controls and the overlays of the battle. Nodes are published in two ways: by a
// tag on this scene, or by a setter in one of the Cloud classes. A node without a tag, such as the
// shoot button, can be reached only through its setter, so dropping that call would cut it off
// from the rest of the battle.
void GameScene::InitControlUI()
{
    const MyClientData& account = *Common::GetMyClientData();
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    const bool range = Mode::SingleTraining::IsIn(this);
    using namespace std::placeholders;

    // Movement stick, mirrored to the right edge for a right-handed layout.
    pf::Float2 stick = Cloud::GUIData::GetMoveKeyPos();
    // The stored x counts from the left edge. With a width of 960, a stored 150 becomes 810.
    if (!account.bMoveKeyDirectionLeft)
        stick.x = visible.width - stick.x;
    pf::ImageNode* stickBack = Picture(kAtlasStick, Hud::kStickBack);
    stickBack->setPosition(stick);
    addChild(stickBack, kZControl);
    Cloud::GUIData::SetDirectionBackgroundSprite(stickBack);
    pf::ImageNode* knob = Picture(kAtlasStick, Hud::kStickKnob);
    // The knob is a sibling of its background, not a child, so it copies the position and won't
    // follow if the background is moved.
    knob->setPosition(stickBack->getPosition());
    addChild(knob, kZControl);
    Cloud::GUIData::SetDirectionSprite(knob);

    // Grenade button.
    Cloud::CharData::SetIsEnableGrenade(true);
    pf::Button* grenade = pf::Button::create(kButtonSkill);
    grenade->setName("grenade_btn");
    PlaceFromLayout(grenade, 0);
    grenade->addTouchEventListener(std::bind(&GameScene::touchThrowEvent, this, _1, _2));
    const pf::Extent2 grenadeSize = grenade->getContentSize();
    // A grey copy of the button's own picture, hidden at first, lies over it under tag 1. The
    // skill button below has the same overlay under the same tag.
    if (pf::ImageNode* overlay = pf::ImageNode::create(kButtonSkill))
    {
        overlay->setPosition(pf::Float2(grenadeSize.width / 2, grenadeSize.height / 2));
        overlay->setColor(pf::Rgb8::GRAY);
        overlay->setVisible(false);
        grenade->addChild(overlay, 1, 1);
    }
    unsigned char kind = 0;
    // Heroes count from 1 and records from 0, so hero 28 reads stRecord[27]. A hero outside 1 to
    // 28 leaves the kind at 0 instead of reading past the records.
    if (account.btCurrentChar >= 1 && account.btCurrentChar <= 28)
        kind = account.stRecord[account.btCurrentChar - 1].btThrow;
    // A kind beyond the icon table falls back to the first icon. At order 2 the icon stays above
    // the grey overlay, unlike the skill icon, which lies below its own.
    pf::ImageNode* grenadeIcon = Picture(kAtlasUi, Hud::kGrenadeIcons[kind < Hud::kGrenadeKinds ? kind : 0]);
    grenadeIcon->setPosition(pf::Float2(grenadeSize.width / 2, grenadeSize.height / 2));
    grenade->addChild(grenadeIcon, 2, kTagGrenadeIcon);
    pf::Label* count = TTF("x 0", 16.0f);
    count->setPosition(pf::Float2(grenadeSize.width * 0.75f, grenadeSize.height * 0.25f));
    grenade->addChild(count, 3, kTagGrenadeCount);
    addChild(grenade, kZControl, kTagGrenadeButton);
    // Called once the button and its count label are in the scene, since the label was created
    // with a fixed zero.
    setGrenadeCount();

    pf::Button* shoot = pf::Button::create(kButtonShoot);
    PlaceFromLayout(shoot, 1);
    shoot->addTouchEventListener(std::bind(&GameScene::touchShootEvent, this, _1, _2));
    addChild(shoot, kZControl);
    Cloud::InputData::SetShootButton(shoot);

    pf::Button* jump = pf::Button::create(kButtonJump);
    jump->setName("jump_btn");
    PlaceFromLayout(jump, 2);
    jump->addTouchEventListener(std::bind(&GameScene::touchJumpEvent, this, _1, _2));
    addChild(jump, kZControl, kTagJumpButton);
    // The cross lies over the jump button as a sibling, so position and scale are copied from it.
    // UpdatePossibleJump shows it on the map without jumping.
    pf::ImageNode* cross = Picture(kAtlasUi, Hud::kJumpCross);
    cross->setPosition(jump->getPosition());
    cross->setScale(jump->getScaleX());
    cross->setVisible(false);
    addChild(cross, kZControl, kTagJumpCross);

    pf::Button* zoom = pf::Button::create(kButtonZoom);
    zoom->setName("zoom_btn");
    PlaceFromLayout(zoom, 3);
    zoom->addTouchEventListener(std::bind(&GameScene::touchZoomEvent, this, _1, _2));
    addChild(zoom, kZControl, kTagZoomButton);

    pf::Button* skill = pf::Button::create(kButtonSkill);
    skill->setName("skill_btn");
    PlaceFromLayout(skill, 4);
    skill->addTouchEventListener(std::bind(&GameScene::touchSkillEvent, this, _1, _2));
    const pf::Float2 skillMiddle(skill->getContentSize().width / 2, skill->getContentSize().height / 2);
    if (pf::ImageNode* overlay = pf::ImageNode::create(kButtonSkill))
    {
        overlay->setPosition(skillMiddle);
        overlay->setColor(pf::Rgb8::GRAY);
        overlay->setVisible(false);
        skill->addChild(overlay, 1, 1);
    }
    // The icon sits at order 0, below the overlay at order 1, so a visible overlay greys the icon
    // along with the button.
    pf::ImageNode* skillIcon = Picture(kAtlasSkillIcon, Hud::kSkillIcon);
    skillIcon->setPosition(skillMiddle);
    skill->addChild(skillIcon, 0, 0);
    pf::SceneNode* skillCentre = pf::SceneNode::create();
    skillCentre->setContentSize(pf::Extent2(100.0f, 100.0f));
    skillCentre->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    skillCentre->setPosition(skillMiddle);
    skill->addChild(skillCentre, 2, 10);
    addChild(skill, kZControl, kTagSkillButton);

    // The centre includes the origin of the visible area. It is shared through WeaponData and also
    // places the captain mark, the scopes, the hit markers and the side selection, so these stay
    // aligned with each other.
    const pf::Float2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    Cloud::WeaponData::SetCenter(centre);

    pf::ImageNode* captain = Picture(kAtlasUi, Hud::kCaptainMark);
    captain->setPosition(centre);
    captain->setVisible(false);
    addChild(captain, kZCaptainMark);
    Cloud::GUIData::SetCaptainXMarkIcon(captain);

    for (unsigned char zoomKind = 1; zoomKind <= 3; ++zoomKind)
    {
        // Scope kinds count from 1, the tables from 0. Kinds 1 and 2 come from the hero atlas and
        // kind 3 from its own.
        const int at = zoomKind - 1;
        pf::ImageNode* scope = Picture(zoomKind < 3 ? kAtlasHero : kAtlasZoomScope, Hud::kAimZoom[at]);
        // The pivot given for the picture is turned into an anchor, so that point of the scope,
        // and not the middle of the picture, lands on the screen centre.
        scope->setAnchorPoint(CenterToAnchorPoint(Hud::kAimZoomPivots[at], Hud::kAimZoom[at]));
        scope->setPosition(centre);
        scope->setVisible(false);
        addChild(scope, kZZoom);
        Cloud::GUIData::SetAimZoomSprite(zoomKind, scope);
        // The third scope is registered twice: under its kind and as the general zoom sprite.
        if (zoomKind == 3)
            Cloud::GUIData::SetZoomSprite(scope);
    }

    // Two sets of eight markers round the screen, one per direction of a hit.
    for (int set = 0; set < 2; ++set)
        for (int direction = 0; direction < 8; ++direction)
        {
            pf::ImageNode* marker = Picture(kAtlasDamageDirection, Hud::kDamageDirection);
            // Direction 0 is straight up and each step turns 45 degrees clockwise, hence sine for
            // x and cosine for y. Direction 2 is 90 degrees, which puts the marker directly to the
            // right. On a screen 640 high the rings have radii of 224 and 268.8.
            const float angle = direction * 45.0f;
            const float radius = visible.height * (set == 0 ? 0.35f : 0.42f);
            const float rad = angle * 0.017453292f;
            marker->setPosition(
                pf::Float2(centre.x + radius * std::sin(rad), centre.y + radius * std::cos(rad)));
            marker->setRotation(angle);
            marker->setVisible(false);
            // The tag encodes set and direction: set 1, direction 2 is the first tag plus 10.
            addChild(marker, kZDamageDirection, kTagDamageDirectionFirst + set * 8 + direction);
        }

    // HP panel: the layer holds one inner node at the layout entry; the parts hang on it.
    pf::LayerNode* hpLayer = pf::LayerNode::create();
    hpLayer->setName("hp_bar_layer");
    pf::SceneNode* hp = pf::SceneNode::create();
    PlaceFromLayout(hp, 5);
    const pf::Extent2 bar = Cloud::GUIData::GetHPBarSize();
    const float margin = 8.0f;
    if (pf::NineSliceImage* frame = pf::NineSliceImage::create(kAtlasUi, Hud::kHPFrame))
    {
        // The frame reaches 8 beyond the bar on every side: a bar of 200 by 20 gets a frame of 216
        // by 36.
        frame->setContentSize(pf::Extent2(bar.width + margin * 2, bar.height + margin * 2));
        hp->addChild(frame, 0);
    }
    if (pf::NineSliceImage* back = pf::NineSliceImage::create(kAtlasUi, Hud::kHPBack))
    {
        back->setContentSize(bar);
        hp->addChild(back, 1);
    }
    // Two gauges of the same picture and size share one place. The red one is added first, so at
    // equal order the green one is drawn over it, and red shows where green gets shorter.
    for (int tag : {kTagHPGaugeBack, kTagHPGauge})
    {
        pf::ImageNode* gauge = Picture(kAtlasUi, Hud::kHPGauge);
        gauge->setContentSize(bar);
        gauge->setColor(tag == kTagHPGauge ? pf::Rgb8::GREEN : pf::Rgb8::RED);
        if (tag == kTagHPGauge)
            gauge->setName("hp_bar_sprite");
        hp->addChild(gauge, 2, tag);
    }
    pf::ImageNode* portrait = Picture(kAtlasHero, Hud::kHPPortrait);
    portrait->setName("hp_char_sprite");
    // The parts are placed around the middle of the bar, so the portrait's x is negative: -108 for
    // a bar 200 wide.
    portrait->setPosition(pf::Float2(-bar.width / 2 - margin, 0.0f));
    hp->addChild(portrait, 3, kTagHPPortrait);
    {
        pf::ImageNode* looping = Picture(kAtlasUi, Hud::kHPAnimation[0]);
        auto* frames = pf::FrameAnimation::create(0.2f);
        for (const pf::Rect2& rect : Hud::kHPAnimation)
            frames->addFrame(kAtlasUi, rect);
        looping->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));
        looping->setPosition(portrait->getPosition());
        looping->setVisible(false);
        hp->addChild(looping, 4, kTagHPFrameAnimation);
    }
    pf::ImageNode* mark = Picture(kAtlasUi, Hud::kHPGauge);
    mark->setVisible(false);
    hp->addChild(mark, 4, kTagHPMark);
    {
        pf::ImageNode* hurt = Picture(kAtlasHero, Hud::kHPHurt[0]);
        hurt->setPosition(portrait->getPosition());
        auto* frames = pf::FrameAnimation::create(0.08f);
        for (const pf::Rect2& rect : Hud::kHPHurt)
            frames->addFrame(kAtlasHero, rect);
        // The stored flash plays its frames once and then hides itself. It has no step that shows
        // the node, so whoever replays it has to make the sprite visible first.
        StoreAction(m_vecHudActions, hurt,
                    pf::Sequence::create({pf::FramePlayer::create(frames), pf::Hide::create()}));
        hurt->setVisible(false);
        hp->addChild(hurt, 5, kTagHPHurtFlash);
        Cloud::GUIData::SetCharacterHurtSprite(hurt);
    }
    {
        // Same rectangles as the looping animation above, but from the second atlas, at twice the
        // speed and in the middle of the bar instead of on the portrait.
        pf::ImageNode* freeze = Picture(kAtlasUi2, Hud::kHPAnimation[0]);
        auto* frames = pf::FrameAnimation::create(0.1f);
        for (const pf::Rect2& rect : Hud::kHPAnimation)
            frames->addFrame(kAtlasUi2, rect);
        freeze->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));
        freeze->setVisible(false);
        hp->addChild(freeze, 5, kTagHPFreeze);
    }
    pf::Label* hpLabel = TTF("0", 24.0f);
    hpLabel->setName("hp_label");
    hp->addChild(hpLabel, 6, kTagHPLabel);
    // The panel is nested twice, layer and then inner node. A plain getChildByTag on the scene or
    // the layer won't find a gauge; GetHPLayerChildByTag walks both steps.
    hpLayer->addChild(hp, 0, kTagHPInner);
    addChild(hpLayer, kZHud, kTagHPPanel);

    pf::Label* time = TTF("", 24.0f);
    time->setName("TIME");
    time->setPosition(pf::Float2(visible.width / 2, visible.height - 20.0f));
    addChild(time, kZHud, kTagTimeLabel);

    // Makes one icon button of the chat-open size, binds the callback to this scene and adds it
    // under the given tag. It returns the button so that the caller can also name it.
    auto lobbyButton = [this](int tag, const char* iconAtlas,
                              void (GameScene::*callback)(pf::SceneNode*, TouchEventType),
                              const pf::Float2& at)
    {
        pf::Button* button = LobbyButton(Cloud::GUIData::GetChatOpenBtnSize());
        button->setPosition(at);
        pf::ImageNode* icon = Picture(iconAtlas, Hud::kButtonIcon);
        icon->setPosition(
            pf::Float2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        button->addChild(icon, 1, 1);
        button->addTouchEventListener(std::bind(callback, this, _1, _2));
        addChild(button, kZControl, tag);
        return button;
    };
    // The weapon panel lies above these buttons, so one under it could not be touched, and the kill
    // feed's rows would run under them: they stand in the gap between the two.
    const pf::Float2 exitAt = Hud::ExitButtonAt(visible);
    lobbyButton(kTagFriendHelpButton, kAtlasUi, &GameScene::menuFriendModeHelpCallback,
                pf::Float2(visible.width - Hud::kFriendHelpButtonFromRight, exitAt.y));
    lobbyButton(kTagExitButton, kAtlasUi, &GameScene::menuExitCallback, exitAt)->setName("exit_btn");
    // The second exit button shares place and callback with the first. It has its own tag and
    // takes its icon from another atlas on a league server.
    lobbyButton(kTagExitButton2, Cloud::NetData::IsLeagueServer() ? kAtlasUi4 : kAtlasUi,
                &GameScene::menuExitCallback, exitAt);

    // Chat panel with its buttons.
    pf::LayerNode* chat = pf::LayerNode::create();
    chat->setContentSize(Cloud::GUIData::GetMainChatLayerSize());
    PlaceFromLayout(chat, 8);
    addChild(chat, kZControl);
    Cloud::GUIData::SetMainChattingLayer(chat);
    // In the range the chat panel is hidden but still built and registered, so code that fetches
    // it through GUIData finds a node.
    if (range)
        chat->setVisible(false);

    pf::Button* chatButton = LobbyButton(Cloud::GUIData::GetChatOpenBtnSize());
    chatButton->setName("chatting_btn");
    // The button stands one button height above the position of the chat panel, so it follows the
    // player's layout for the panel.
    chatButton->setPosition(pf::Float2(chat->getPosition().x,
                                       chat->getPosition().y + Cloud::GUIData::GetChatOpenBtnSize().height));
    // In the tutorial the button gets no listener here, so pressing it doesn't open the chat.
    if (!tutorial)
        chatButton->addTouchEventListener(std::bind(&GameScene::MenuChatCallback, this, _1, _2));
    chatButton->addChild(Picture(kAtlasUi, Hud::kChatFrame), 1);
    pf::ImageNode* chatX = Picture(kAtlasUi, Hud::kChatX);
    chatButton->addChild(chatX, 2);
    Cloud::GUIData::SetChattingXSprite(chatX);
    addChild(chatButton, kZControl, kTagChatButton);
    Cloud::InputData::SetChattingButton(chatButton);
    if (range)
        chatButton->setVisible(false);

    pf::Button* chatKind = LobbyButton(Cloud::GUIData::GetMainChatLayerSubBtnSize());
    // The chat kind button starts hidden, disabled and deaf to touches. All three have to be
    // turned on before it can be used.
    chatKind->setVisible(false);
    chatKind->setEnabled(false);
    chatKind->setTouchEnabled(false);
    chatKind->addTouchEventListener(std::bind(&GameScene::MenuChangeChatTypeCallback, this, _1, _2));
    chatKind->addChild(TTF("", 14.0f), 1, kTagChatKindLabel);
    chat->addChild(chatKind, 1);
    Cloud::InputData::SetChatTypeButton(chatKind);

    // The input field needs its background. If that can't be made there is no input field at all,
    // so a lookup by kTagChatInput can return null.
    if (pf::NineSliceImage* inputBack =
            pf::NineSliceImage::create(kAtlasUi, LayoutConstants::kNineSliceFrames[2]))
    {
        pf::TextInput* input = pf::TextInput::create(pf::Extent2(visible.width * 0.5f, 50.0f), inputBack);
        input->setFont(kSystemFont, 36.0f);
        input->setFontColor(GetTeamColor(0));
        input->setMaxLength(20);
        input->setReturnType(pf::TextInput::ReturnKind::Send);
        input->setInputMode(pf::TextInput::InputMode::SingleLine);
        input->setPosition(pf::Float2(visible.width / 2, visible.height / 2));
        input->setEnabled(false);
        // The scene is the delegate, so the events of the field arrive at GameScene itself.
        input->setDelegate(this);
        addChild(input, kZControl, kTagChatInput);
    }

    // Like lobbyButton, but the button becomes a child of the chat panel: it moves, scales and
    // hides with the panel, and its tag must be looked up there and not on the scene.
    auto chatPanelButton = [this, chat, tutorial](int tag, const char* iconAtlas, float x,
                                                  void (GameScene::*callback)(pf::SceneNode*, TouchEventType))
    {
        pf::Button* button = LobbyButton(Cloud::GUIData::GetUserListOpenBtnSize());
        button->setPosition(pf::Float2(x, chat->getContentSize().height / 2));
        pf::ImageNode* icon = Picture(iconAtlas, Hud::kButtonIcon);
        icon->setPosition(
            pf::Float2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        button->addChild(icon, 1, 1);
        if (!tutorial)
            button->addTouchEventListener(std::bind(callback, this, _1, _2));
        chat->addChild(button, 1, tag);
    };
    const float step = Cloud::GUIData::GetUserListOpenBtnSize().width;
    // Centres at half, one and a half and two and a half widths put the buttons edge to edge: with
    // a width of 60 they stand at 30, 90 and 150.
    chatPanelButton(kTagUserListButton, kAtlasUi, step * 0.5f, &GameScene::MenuUsersCallback);
    chatPanelButton(kTagHeroChangeButton, kAtlasUi, step * 1.5f, &GameScene::menuCharChangeCallback);
    chatPanelButton(kTagCommunicationButton, kAtlasUi4, step * 2.5f, &GameScene::CommunicationButtonCallback);

    // Side selection, with a figure of each team on its button.
    if (!tutorial && Cloud::MapData::GetStageType() != kStageSingle)
    {
        pf::NineSliceImage* side = pf::NineSliceImage::create(kAtlasUi, LayoutConstants::kNineSliceFrames[2]);
        if (side == nullptr)
            side = pf::NineSliceImage::create();
        side->setContentSize(pf::Extent2(400.0f, 260.0f));
        side->setPosition(centre);
        for (int team = 0; team < 2; ++team)
        {
            pf::Button* button =
                pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_g_a8.pvr.ccz");
            // The panel is 400 by 260, so the buttons stand at x 100 and 300, the middle of each
            // half, and at half its height.
            button->setPosition(pf::Float2(100.0f + 200.0f * team, 130.0f));
            button->addTouchEventListener(
                std::bind(team == 0 ? &GameScene::menuTeamSarnCallback : &GameScene::menuTeamTormoCallback,
                          this, _1, _2));
            if (pf::ModelNode* figure = pf::ModelNode::create("ch02_01.c3b"))
            {
                figure->setGlobalZOrder(300.0f);
                UtilCharSprite::CreateAndAttachShadow(figure, 1, true);
                // Only the figure of team 1 is recoloured; that of team 0 keeps the look the model
                // was loaded with.
                if (team == 1)
                    UtilCharSprite::UpdateCharColor(figure, nullptr, 1, 1);
                button->addChild(figure, 1, 0);
            }
            side->addChild(button, 1, team);
        }
        addChild(side, kZControl, kTagSideSelect);
    }

    // Kill notices and banners keep their show actions as user data.
    for (int i = 0; i < 2; ++i)
    {
        pf::ImageNode* notice = Picture(kAtlasUi, Hud::kKillNotice);
        pf::Label* name = pf::Label::createWithSystemFont("", kSystemFont, 18.0f);
        name->setTextColor(GetTeamColor(static_cast<unsigned char>(i)));
        name->enableOutline(pf::Rgba8::BLACK, 2);
        name->setStringFilter(CommonUI::GetStringFilterImpl());
        notice->addChild(name, 1, 0);
        // Four banner pictures lie behind the notice, under tags 2 to 5; tag 0 is the name.
        for (int part = 2; part <= 5; ++part)
            notice->addChild(Picture(kAtlasUi, Hud::kKillBanner), -1, part);
        // One run pops the notice up to 1.3 times its size and back, holds it and fades it: 0.15 +
        // 0.15 + 1 + 1 = 2.3 seconds.
        StoreAction(m_vecHudActions, notice,
                    pf::Sequence::create({pf::Show::create(), pf::ScaleTo::create(0.15f, 1.3f),
                                          pf::ScaleTo::create(0.15f, 1.0f), pf::Delay::create(1.0f),
                                          pf::FadeOut::create(1.0f)}));
        notice->setVisible(false);
        // The notice of team 1 stands 80 below that of team 0. On a screen 640 high they are at
        // 448 and 368.
        notice->setPosition(pf::Float2(visible.width / 2, visible.height * 0.7f - 80.0f * i));
        addChild(notice, kZHud, kTagKillNoticeFirst + i);
    }
    for (int i = 0; i < 4; ++i)
    {
        pf::ImageNode* banner = Picture(kAtlasUi, Hud::kKillBanner);
        const pf::Float2 at(visible.width / 2, visible.height * 0.6f);
        // The move over zero seconds puts the banner back at its start on each replay. Without it
        // the 10 points gained by MoveBy would add up, and the banner would climb higher with
        // every kill.
        StoreAction(m_vecHudActions, banner,
                    pf::Sequence::create({pf::Show::create(), pf::MoveTo::create(0.0f, at),
                                          pf::MoveBy::create(0.5f, pf::Float2(0.0f, 10.0f)),
                                          pf::Delay::create(1.0f), pf::FadeOut::create(1.0f)}));
        banner->setVisible(false);
        addChild(banner, kZHud, kTagKillBannerFirst + i);
    }
    pf::Label* doubleKill = TTF("DOUBLE KILL", 30.0f);
    doubleKill->setTextColor(GetTeamColor(0));
    doubleKill->enableOutline(GetTeamColor(1), 2);
    doubleKill->setPosition(pf::Float2(visible.width / 2, visible.height * 0.65f));
    StoreAction(
        m_vecHudActions, doubleKill,
        pf::Sequence::create({pf::Show::create(), pf::Delay::create(1.0f), pf::FadeOut::create(1.0f)}));
    doubleKill->setVisible(false);
    addChild(doubleKill, kZHud, kTagDoubleKill);
}

// Creates the hidden zoom slider and registers it in GUIData. In the training range it goes on to
// add the three range buttons; in other modes it ends after the slider.
void GameScene::InitZoomSliderUI()
{
    pf::ValueSlider* slider = pf::ValueSlider::create();
    slider->loadBarTexture("slider_bg_a8.pvr.ccz");
    slider->loadSlidBallTextures("controller_n_a8.pvr.ccz", "controller_o_a8.pvr.ccz");
    slider->loadProgressBarTexture("slider_bar_a8.pvr.ccz");
    slider->setScale9Enabled(true);
    slider->setCapInsets(pf::Rect2(10.0f, 0.0f, 10.0f, 0.0f));
    // The slider starts in the middle. The value is set before the listener is attached, so it
    // can't reach SliderZoomEvent.
    slider->setPercent(50);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    slider->setPosition(pf::Float2(visible.width / 2, 60.0f));
    slider->addEventListener([this](pf::SceneNode* sender, pf::ValueSlider::EventType type)
                             { SliderZoomEvent(sender, static_cast<int>(type)); });
    slider->setVisible(false);
    addChild(slider, kZZoom);
    Cloud::GUIData::SetZoomSlider(slider);

    if (!Mode::SingleTraining::IsIn(this))
        return;
    // The range's buttons sit under the map layer's top-left corner, each with an invisible
    // button over its picture.
    pf::Float2 corner(0.0f, visible.height);
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        corner = pf::Float2(layer->getPosition().x, layer->getPosition().y + visible.height);
    const int tags[3] = {kTagRangeRecordsButton, kTagRangeSetupButton, kTagRangeHeroButton};
    for (int i = 0; i < 3; ++i)
    {
        const char* atlas = tags[i] == kTagRangeHeroButton ? kAtlasUi : kAtlasUi3;
        pf::ImageNode* picture = Picture(atlas, Hud::kRangeButtons[i]);
        const pf::Extent2 size = picture->getContentSize();
        // Pictures stand 150 apart, 20 in from the corner. With the corner at (0, 640) and
        // pictures of 100 by 50, the centres are at x 70, 220 and 370 and at y 595.
        picture->setPosition(
            pf::Float2(corner.x + 20.0f + size.width / 2 + 150.0f * i, corner.y - 20.0f - size.height / 2));
        pf::Button* touch = pf::Button::create();
        touch->setScale9Enabled(true);
        touch->setContentSize(size);
        // Opacity 0 hides the button without making it invisible to the scene, so it still takes
        // touches, which setVisible(false) would stop.
        touch->setOpacity(0);
        touch->setPosition(pf::Float2(size.width / 2, size.height / 2));
        // Copied so that each listener keeps the tag of its own button after the loop has moved
        // on.
        const int tag = tags[i];
        touch->addTouchEventListener(
            [this, tag](pf::SceneNode* sender, TouchEventType type)
            {
                if (type != TouchEventType::Ended)
                    return;
                if (tag == kTagRangeRecordsButton)
                {
                    // A records window already in the scene is opened again; a new one is created
                    // only when none is found under the tag.
                    auto* popup = dynamic_cast<SingleModeRankPopupUI*>(getChildByTag(kTagRangeRecordsPopup));
                    if (popup == nullptr)
                        popup = SingleModeRankPopupUI::create(this);
                    if (popup != nullptr)
                        popup->openUISelf(this, 0, kZRangeRecords);
                }
                else if (tag == kTagRangeSetupButton)
                    Mode::Mgr::GetSingleTraining()->OpenSettingUI(*this);
                else
                    menuCharChangeCallback(sender, type);
            });
        picture->addChild(touch, 1);
        addChild(picture, kZControl, tag);
    }
}

// Each Load call makes one more copy, so the loop counts are the sizes of the pools: ten calls of
// LoadDamageSprite put ten labels into the shared list. To allow more effects of one kind from the
// start, raise its count here.
void GameScene::InitEffectPools()
{
    for (unsigned char type = 0; type < Cloud::GUIData::kCartridgeTypeCount; ++type)
        for (int i = 0; i < 15; ++i)
            LoadBulletSprite(type);
    for (int i = 0; i < 10; ++i)
    {
        LoadHurtSprite(0, 1, false);
        LoadHurtSprite(1, 1, false);
        LoadHurtSprite(0, 5, false);
        LoadDamageSprite();
    }
    for (int i = 0; i < 5; ++i)
        for (unsigned char type = 0; type < Cloud::GUIData::kCartridgeTypeCount; ++type)
            LoadBulletMarkSprite(type);
    for (unsigned char kind : {11, 18})
        for (int i = 0; i < 3; ++i)
        {
            LoadHurtSprite(0, kind, false);
            LoadHurtSprite(1, kind, false);
        }
    LoadHurtSprite(0, 1, true);
    LoadHurtSprite(1, 1, true);
    for (unsigned char kind : {12, 14, 19, 24})
    {
        LoadHurtSprite(0, kind, false);
        LoadHurtSprite(1, kind, false);
    }
    for (int i = 0; i < 5; ++i)
    {
        LoadHurtSprite(0, 23, false);
        LoadHurtSprite(1, 23, false);
    }
    LoadHurtSprite(0, 28, false);
    LoadHurtSprite(1, 28, false);
    LoadRespawnSprite(0);
    LoadRespawnSprite(1);
    LoadDeadSprite(0);
    LoadDeadSprite(1);
    // Heroes count from 1, so the last one is included. Hero 5 has a second begin effect, cached
    // under variant 1.
    for (unsigned char hero = 1; hero <= Cloud::GUIData::kHeroCount; ++hero)
    {
        UtilEffect::Skill::CacheBeginEffect(hero, 0);
        if (hero == 5)
            UtilEffect::Skill::CacheBeginEffect(5, 1);
    }
}

// Must run after InitControlUI, which registers the chat panel the box is placed on. Without a
// panel the box is still added, at the position it was created with.
void GameScene::InitCommunicationBox()
{
    auto* box = UIFactory::CreateUI<UIPopupCommunicationBox>();
    if (box == nullptr)
        return;
    if (pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer())
    {
        const pf::Float2 at = chat->getPosition();
        // The scaled height gives the top edge of the panel as seen on screen. A panel at y 20,
        // 100 high and scaled by 1.5, puts the box at y 170.
        box->setPosition(pf::Float2(at.x, at.y + chat->getContentSize().height * chat->getScaleY()));
    }
    addChild(box, kZControl, kTagCommunicationBox);
}

// Prepares a half-transparent tint over the whole visible area, with an optional vignette on top.
// It sits at order 0, below the HUD, and stays hidden until the code that finds it by
// kTagUnderwater shows it.
void GameScene::InitUnderwaterUI()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::ColorLayer* water =
        pf::ColorLayer::create(pf::Rgba8(0, 134, 160, 255), visible.width, visible.height);
    water->setPosition(pf::Float2(0.0f, 0.0f));
    water->setOpacity(150);
    if (pf::ImageNode* vignette = pf::ImageNode::create("vignetting01_diff.png"))
    {
        const pf::Extent2 size = vignette->getContentSize();
        // Stretches the vignette to the screen. The check keeps an image without a size from
        // causing a division by zero.
        if (size.width > 0.0f && size.height > 0.0f)
        {
            vignette->setScaleX(visible.width / size.width);
            vignette->setScaleY(visible.height / size.height);
        }
        vignette->setPosition(pf::Float2(visible.width / 2, visible.height / 2));
        vignette->setOpacity(150);
        water->addChild(vignette);
    }
    // Set after the vignette has been added, because true hands the mask on to the children
    // present at that moment.
    water->setCameraMask(1, true);
    water->setVisible(false);
    addChild(water, 0, kTagUnderwater);
}

// Gives the tutorial its nodes by name and sets what the player sees at the start: the HP parts
// and the rifle button, with the other controls hidden. It has to run after the Init methods that
// create and register the nodes, since a node that doesn't exist yet is skipped without notice.
void GameScene::RegisterTutorialNodes()
{
    if (!Cloud::GameData::GetIsTutorial() || TutorialMgr::m_pThis == nullptr)
        return;
    TutorialMgr& tutorial = *TutorialMgr::m_pThis;
    auto add = [&tutorial](const char* name, pf::SceneNode* node, bool visible)
    {
        // A missing node gets no entry in the map, so a tutorial step that asks for that name must
        // allow for that.
        if (node == nullptr)
            return;
        tutorial.AddToNodeMap(name, node);
        node->setVisible(visible);
    };
    pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer();
    add("grenade_btn", getChildByTag(kTagGrenadeButton), false);
    add("jump_btn", getChildByTag(kTagJumpButton), false);
    add("zoom_btn", getChildByTag(kTagZoomButton), false);
    add("skill_btn", getChildByTag(kTagSkillButton), false);
    add("chatting_btn", Cloud::InputData::GetChattingButton(), false);
    add("user_list_btn", chat ? chat->getChildByTag(kTagUserListButton) : nullptr, false);
    add("dirback_sprite", Cloud::GUIData::GetDirectionBackgroundSprite(), false);
    add("dir_sprite", Cloud::GUIData::GetDirectionSprite(), false);
    add("score_ui", getChildByTag(kTagScorePanel), false);
    add("hp_char_sprite", GetHPLayerChildByTag(kTagHPPortrait), true);
    add("hp_bar_layer", getChildByTag(kTagHPPanel), true);
    add("hp_bar_sprite", GetHPLayerChildByTag(kTagHPGauge), true);
    add("hp_label", GetHPLayerChildByTag(kTagHPLabel), true);
    if (const UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
    {
        add("rifle_btn", weapons->GetSlotButton(0), true);
        add("pistol_btn", weapons->GetSlotButton(1), false);
        add("reload_btn", weapons->GetReloadButton(), false);
    }
    add("TIME", getChildByTag(kTagTimeLabel), false);
    // The exit button is registered without a change to its visibility, and its high order keeps
    // it above whatever else the tutorial puts on the scene.
    if (pf::SceneNode* exit = getChildByTag(kTagExitButton))
    {
        tutorial.AddToNodeMap("exit_btn", exit);
        exit->setLocalZOrder(100000);
    }
    // The communication button is hidden but gets no name, so the tutorial can't bring it back
    // through its node map.
    if (chat != nullptr)
        if (pf::SceneNode* communication = chat->getChildByTag(kTagCommunicationButton))
            communication->setVisible(false);
    if (auto* crosshair = dynamic_cast<InGameCrosshairUI*>(getChildByTag(kTagCrosshair)))
        crosshair->SetCrosshairVisible(false);
}

// ---- HUD services ----

pf::SceneNode* GameScene::GetHPLayerChildByTag(int tag) const
{
    pf::SceneNode* layer = getChildByTag(kTagHPPanel);
    if (layer == nullptr || tag == kTagHPPanel)
        return layer;
    pf::SceneNode* inner = layer->getChildByTag(kTagHPInner);
    if (tag == kTagHPInner || inner == nullptr)
        return inner;
    switch (tag)
    {
    case kTagHPLabel:
    case kTagHPPortrait:
    case kTagHPFrameAnimation:
    case kTagHPMark:
    case kTagHPFreeze:
    case kTagHPPartnerPanel:
    case kTagHPGauge:
    case kTagHPGaugeBack:
        return inner->getChildByTag(tag);
    default:
        return nullptr;
    }
}

// Makes one pooled damage number: an outlined, hidden label with its show action as user data. It
// joins the shared list if there is one and is returned either way; null means that neither font
// gave a label.
pf::Label* GameScene::LoadDamageSprite()
{
    pf::Label* label = pf::Label::createWithTTF("", kHudFont, kDamageLabelFontSize);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont("", kSystemFont, kDamageLabelFontSize);
    if (label == nullptr)
        return nullptr;
    label->enableOutline(pf::Rgba8::BLACK, 2);
    label->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    label->setVisible(false);
    // Steps of zero seconds first undo what the last run left: opacity back to full, scale to 3.
    // Then the number shrinks to 1 in 0.3 seconds, waits 0.5 and fades while rising 80, 1.8
    // seconds in all. The rise isn't undone, so the label needs a new position before each run.
    pf::Action* show = pf::Sequence::create(
        {pf::FadeIn::create(0.0f), pf::ScaleTo::create(0.0f, 3.0f), pf::ScaleTo::create(0.3f, 1.0f),
         pf::Delay::create(0.5f),
         pf::Parallel::create({pf::FadeOut::create(1.0f), pf::MoveBy::create(1.0f, pf::Float2(0.0f, 80.0f))}),
         pf::Hide::create()});
    // The scene's reference keeps the action alive between runs, when no node is playing it.
    m_vecHudActions.emplace_back(show);
    label->setUserData(show);
    addChild(label, kZDamageLabel);
    if (std::list<pf::Label*>* labels = Cloud::GUIData::GetDamageLabels())
        labels->push_back(label);
    return label;
}

// ---- HUD windows, permissions, zoom, consumables, continue, bomb sides, game end ----

namespace
{

constexpr unsigned char kModeFriendMatch = 7;
constexpr unsigned char kModeBomb = 15;
constexpr unsigned char kMapWithoutJump = 4;
constexpr unsigned char kEtcTypeConsumable = 14;
constexpr int kTagBattleRoyalIcon = 1;

// State values are single bits, so several can hold at once. Together the three make the mask
// 9232, and one set bit is enough to block the item change.
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateCasting = 1024;
constexpr unsigned int kStateIceLock = 8192;

const pf::Rect2 kContinueFrames[2] = {pf::Rect2(820.0f, 460.0f, 89.0f, 70.0f),
                                      pf::Rect2(730.0f, 530.0f, 89.0f, 70.0f)};
const pf::Rect2 kChangeCharIcon(140.0f, 60.0f, 80.0f, 70.0f);
const pf::Rect2 kGrenadeChangeIcon(343.0f, 62.0f, 45.0f, 41.0f);

void SetShown(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

// The middle in the node's own space, meant for placing its children: (29, 29) for a 58 by 58
// button, wherever the button stands.
pf::Float2 Middle(const pf::SceneNode& node)
{
    return pf::Float2(node.getContentSize().width / 2, node.getContentSize().height / 2);
}

// The stored throw-button scale; an unset or zero value counts as 1.
float ThrowButtonScale()
{
    const float scale = Common::GetMyClientData()->stThrow.fScale;
    return scale == 0.0f ? 1.0f : scale;
}

} // namespace

// Creates the windows that the mode needs. Each is kept in a member and created only while that
// member is null, so calling this again adds no second copy, and a window that failed to come up
// gets another try.
void GameScene::UIInit()
{
    if (m_pPopupIngameMenu == nullptr)
        if (auto* menu = UIFactory::CreateUI<UIPopupIngameMenu>())
        {
            m_pPopupIngameMenu = menu;
            addChild(menu, menu->getLocalZOrder(), kTagIngameMenu);
        }
    if (m_pPopupIngameOption == nullptr)
        if (auto* options = UIFactory::CreateUI<UIPopupIngameOptionSetting>())
        {
            m_pPopupIngameOption = options;
            addChild(options, options->getLocalZOrder(), kTagIngameOption);
        }

    const unsigned char mode = Cloud::MapData::GetMode();
    if (Cloud::GameData::GetIsPlayingBattleRoyal())
    {
        if (m_pUIBRHUD == nullptr)
            if (auto* hud = UIFactory::CreateUI<UIBRHUD>())
            {
                // The member is set before ResetBattleRoyalUI runs, because that method shows the
                // HUD and prepares its mini map through m_pUIBRHUD.
                m_pUIBRHUD = hud;
                hud->GetUserCount()->SetGameScene(this);
                addChild(hud);
                ResetBattleRoyalUI();
            }
    }
    else if (mode == kModeFriendMatch && m_pUIFriendModeRoom == nullptr)
    {
        if (auto* room = UIFactory::CreateUI<UIFriendModeRoom>())
        {
            m_pUIFriendModeRoom = room;
            addChild(room);
            room->Show(true);
        }
    }

    if (mode == kModeBomb)
    {
        if (m_pUIBombMode == nullptr)
            CreateBombModeUI();
        // Also covers a later call: an existing window that has been closed is shown again, while
        // one on display is left alone.
        if (m_pUIBombMode != nullptr && !m_pUIBombMode->IsDisplayed())
            m_pUIBombMode->Show(true);
    }

    // The guide comes last, when the windows it may point to are in place.
    if (GuideSystem::IsNeedGuide())
        GuideSystem::ProceedStepAtBattleStart();
}

// Doesn't look for an existing window, so the caller checks m_pUIBombMode first, as UIInit does;
// otherwise a second one would share the tag. On failure the member stays null.
void GameScene::CreateBombModeUI()
{
    auto* bomb = UIFactory::CreateUI<UIBombMode>();
    if (bomb == nullptr)
        return;
    m_pUIBombMode = bomb;
    addChild(bomb, kZBombModeUI, kTagBombModeUI);
}

// Turns the common HUD into the battle royal one: hides the user list, side selection and throw
// buttons and adds two buttons of its own. Those are looked up by tag first, so a repeated call
// only hides and shows. In other modes it does nothing.
void GameScene::ResetBattleRoyalUI()
{
    if (!UtilModeCommon::IsBattleRoyal())
        return;
    using namespace std::placeholders;
    pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer();
    pf::SceneNode* usersButton = chat != nullptr ? chat->getChildByTag(kTagUserListButton) : nullptr;
    SetShown(usersButton, false);
    SetShown(getChildByTag(kTagSideSelect), false);
    SetShown(getChildByTag(kTagGrenadeButton), false);

    if (chat != nullptr && chat->getChildByTag(kTagBattleRoyalChangeCharButton) == nullptr)
    {
        pf::Button* change = pf::Button::create(kButtonLobby);
        change->setScale9Enabled(true);
        change->setContentSize(pf::Extent2(58.0f, 58.0f));
        // The new button takes the place of the user list button hidden above; a hidden node still
        // has its position.
        if (usersButton != nullptr)
            change->setPosition(usersButton->getPosition());
        // Lets the icon inside fade with the button, which is set to opacity 100 next.
        change->setCascadeOpacityEnabled(true);
        change->setOpacity(100);
        change->addTouchEventListener(std::bind(&GameScene::menuBRChangeCharCallback, this, _1, _2));
        pf::ImageNode* icon = Picture(kAtlasUi2, kChangeCharIcon);
        icon->setScale(0.6f);
        icon->setPosition(Middle(*change));
        change->addChild(icon, 0, kTagBattleRoyalIcon);
        chat->addChild(change, 0, kTagBattleRoyalChangeCharButton);
    }

    if (getChildByTag(kTagBattleRoyalGrenadeButton) == nullptr)
    {
        const float throwScale = ThrowButtonScale();
        pf::Button* grenade = pf::Button::create(kButtonSkill);
        grenade->setScale(0.5f * throwScale);
        grenade->setScale9Enabled(true);
        // The stored offset grows with the player's throw button and is then counted from that
        // button. An offset of (40, 60) at scale 1.5 with the button at (800, 100) gives (860,
        // 190).
        pf::Float2 at = Cloud::GUIData::GetThrowKeyChangePos() * throwScale;
        if (pf::SceneNode* throwButton = getChildByTag(kTagGrenadeButton))
            at = at + throwButton->getPosition();
        grenade->setPosition(at);
        grenade->setOpacity(100);
        grenade->addTouchEventListener(std::bind(&GameScene::onChangeGrenadeBattleRoyal, this, _1, _2));
        pf::ImageNode* icon = Picture(kAtlasUi, kGrenadeChangeIcon);
        icon->setRotation(90.0f);
        icon->setScale(1.15f);
        icon->setPosition(Middle(*grenade));
        icon->setOpacity(200);
        grenade->addChild(icon);
        // The grenade change button is created hidden; something else has to show it.
        grenade->setVisible(false);
        addChild(grenade, kZControl, kTagBattleRoyalGrenadeButton);
    }

    if (m_pUIBRHUD != nullptr)
    {
        m_pUIBRHUD->Show(true);
        if (UIBattleRoyalMiniMap* map = m_pUIBRHUD->GetMiniMap())
            map->InitExceptArea();
    }
    if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
        weapons->showLabelWeaponCount();
}

// The drop map's own countdown, run once a second under kKeyCountdownBattleRoyalSelectArea: at zero
// the area map opens as the start countdown would open it; then it waits for the map to leave the
// selection and stops.
void GameScene::CountdownBattleRoyalSelectArea(float)
{
    UIBattleRoyalMiniMap* map = m_pUIBRHUD != nullptr ? m_pUIBRHUD->GetMiniMap() : nullptr;
    int count = Cloud::GameData::GetBattleRoyalSelectAreaCount();
    if (count > 0)
    {
        Cloud::GameData::SetBattleRoyalSelectAreaCount(--count);
        if (count > 0)
            return;
        if (UIBattleRoyalUserCount* counter = m_pUIBRHUD != nullptr ? m_pUIBRHUD->GetUserCount() : nullptr)
            counter->resetUIBattleRoyalGameStart();
        if (map != nullptr)
        {
            map->SetMap(Cloud::MapData::GetMapType());
            map->Show(true);
        }
        // Returning here leaves the check of the map's state to the next run, so the schedule
        // isn't stopped in the same run that opens the map.
        return;
    }
    // A missing map ends the schedule too, since there is no selection to wait for.
    if (map == nullptr || map->GetState() != BR_MINIMAP_SELECT_AREA)
        unschedule(kKeyCountdownBattleRoyalSelectArea);
}

// Users are prepared first, then the mode is loaded, and the attack permission is worked out last
// from the state that results.
void GameScene::GameModeLoad(unsigned char mode)
{
    if (UserInfoManager* users = Manager::User())
        users->ForEach([this](UserInfor& user) { GameModeLoadUser(user); });
    Mode::Mgr::Load(mode, 0.4f, this);
    UpdatePossibleAttack();
}

void GameScene::UpdatePossibleJump()
{
    const bool enable = Cloud::MapData::GetMapType() != kMapWithoutJump;
    // Button, cross and stored flag change together, and only when the permission changes. The
    // flag is written last, as this comparison needs the old value.
    if (enable == Cloud::CharData::GetEnableJump())
        return;
    if (auto* jump = dynamic_cast<pf::Widget*>(getChildByTag(kTagJumpButton)))
        jump->setEnabled(enable);
    SetShown(getChildByTag(kTagJumpCross), !enable);
    Cloud::CharData::SetEnableJump(enable);
}

void GameScene::UpdatePossibleAttack()
{
    // Outside battle royal attacks are allowed. In battle royal they are allowed only in game
    // state 1.
    Cloud::CharData::SetIsPossibleAttack(!UtilModeCommon::IsBattleRoyal() ||
                                         Cloud::GameData::GetGameState() == 1);
}

void GameScene::UpdateSettingUI()
{
    const MyClientData& account = *Common::GetMyClientData();
    // Chat is open with filter 0. In solo battle royal it also needs game state 0, so it closes
    // once the state moves on. The cross on the chat button shows the opposite of this result.
    bool chat = account.iChatFilter == 0;
    if (UtilModeCommon::IsBattleRoyalSolo())
        chat = chat && Cloud::GameData::GetGameState() == 0;
    if (pf::Button* button = Cloud::InputData::GetChattingButton())
        button->setTouchEnabled(chat);
    SetShown(Cloud::GUIData::GetChattingXSprite(), !chat);

    if (pf::Button* shoot = Cloud::InputData::GetShootButton())
    {
        const StWeaponData* weapon = UtilWeapon::GetEquipped(UserInfoManager::MyClient);
        // A charge weapon keeps the shoot button even with automatic fire on. With no weapon
        // equipped, the account setting alone decides.
        const bool exempt = weapon != nullptr && weapon->m_byChargeWeapon != 0;
        shoot->setVisible(exempt || !account.bAutoFire);
    }
}

void GameScene::touchZoomEvent(pf::SceneNode*, TouchEventType type)
{
    if (type != TouchEventType::Ended)
        return;
    const UserInfor* me = UserInfoManager::MyClient;
    // Toggles the zoom on release, and only while the player has a model.
    if (me != nullptr && me->pCharModel != nullptr)
        CallZoom(!Cloud::InputData::GetIsZoom());
}

void GameScene::touchChangeNextUseTypeItemEvent(pf::SceneNode*, TouchEventType type)
{
    if (type != TouchEventType::Ended)
        return;
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || me->pCharModel == nullptr ||
        (me->uState & (kStateDead | kStateCasting | kStateIceLock)) != 0)
        return;
    UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
    const std::vector<ITEM::ItemInfo*> found = ItemUtil::FindEtcTypeByItemInfos(*me, kEtcTypeConsumable);
    // With no consumable left the slot is reset and the method ends without the switch sound.
    if (found.empty())
    {
        if (weapons != nullptr)
            weapons->InitUseTypeItemSlot();
        return;
    }
    std::vector<const ITEM::ItemInfo*> items;
    std::vector<const Table_Item_Etc*> rows;
    items.reserve(found.size());
    rows.reserve(found.size());
    // The two lists run in parallel: rows[i] belongs to items[i]. A null item gets a null row
    // instead of being skipped, which would shift the later pairs.
    for (const ITEM::ItemInfo* item : found)
    {
        items.push_back(item);
        rows.push_back(item != nullptr ? ReferenceManager::Item.ItemEtcs().GetData(item->iIndex) : nullptr);
    }
    if (weapons != nullptr)
        weapons->ChangeNextUseTypeItem(items, rows);
    GameSoundMgr::s_inst.Play2D("weapon_switch.ogg");
}

// Creates the button on first use, even if asked to hide it, so the code below can count on it.
// Showing puts it at a new random place and starts the idle timer; hiding also stops that timer.
void GameScene::ShowContinueBtn(bool show)
{
    using namespace std::placeholders;
    auto* button = dynamic_cast<pf::Button*>(getChildByTag(kTagContinueButton));
    if (button == nullptr)
    {
        button = pf::Button::create(kButtonSkill);
        button->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        button->addTouchEventListener(std::bind(&GameScene::touchContinueEvent, this, _1, _2));
        pf::ImageNode* arrow = Picture(kAtlasUi3, kContinueFrames[0]);
        arrow->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        arrow->setPosition(Middle(*button));
        arrow->setScale(0.6f);
        auto* frames = pf::FrameAnimation::create(0.3f);
        for (const pf::Rect2& rect : kContinueFrames)
            frames->addFrame(kAtlasUi3, rect);
        arrow->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));
        button->addChild(arrow);
        button->setVisible(false);
        addChild(button, kZContinueButton, kTagContinueButton);
    }
    // Cleared in both cases: hiding must not leave a timer that ends the match later, and showing
    // again has to start a full new wait.
    unschedule(kKeyContinueTimeOut);
    if (!show)
    {
        button->setVisible(false);
        return;
    }
    pf::Random& random = pf::Random::Get();
    // The ranges are fixed scene coordinates: x between 70 and 890, y between 230 and 320.
    const auto x = random.UniformInt(70, 890);
    const auto y = random.UniformInt(230, 320);
    button->setPosition(pf::Float2(static_cast<float>(x), static_cast<float>(y)));
    button->setVisible(true);
    scheduleOnce([this](float elapsed) { ContinueCallback(elapsed); }, kContinueSeconds, kKeyContinueTimeOut);
}

void GameScene::touchContinueEvent(pf::SceneNode*, TouchEventType type)
{
    pf::SceneNode* button = getChildByTag(kTagContinueButton);
    // Only a release on a visible button counts, so a touch that arrives after the button was
    // hidden can't send a second respawn.
    if (type != TouchEventType::Ended || button == nullptr || !button->isVisible())
        return;
    // Outside friend matches further touches are switched off here, before the request goes out.
    // This method doesn't switch them on again.
    if (Cloud::MapData::GetMode() != kModeFriendMatch)
        Cloud::InputData::SetIsEnableTouch(false);
    AttachCamera(UserInfoManager::MyClient, true, false);
    SystemPacketSend::Respawn();
    // Hiding through ShowContinueBtn also cancels the idle timer, so ContinueCallback won't run
    // for a player who pressed in time.
    ShowContinueBtn(false);
}

// An idle continue button takes the player out of the match.
void GameScene::ContinueCallback(float)
{
    pf::SceneNode* button = getChildByTag(kTagContinueButton);
    // A button that is gone or hidden means the wait is already over, and the player stays.
    if (button == nullptr || !button->isVisible())
        return;
    ShowContinueBtn(false);
    // The message mode is set before the confirm handler is called directly, with the arguments of
    // a finished press, so no notice has to be tapped. The lobby, if there is one, is told
    // afterwards.
    Cloud::NetData::SetMessageMode(1);
    menuNoticeConfirmCallback(nullptr, TouchEventType::Ended);
    if (LobbyScene* lobby = Common::PeekLobbyScene())
        lobby->EndServer(true);
}

// Moves each user to the other side: team 0 becomes 1, and any other value becomes 0. Calling it
// twice restores teams 0 and 1, so it must run exactly once per swap.
void GameScene::BombModeChangeTeam()
{
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        return;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    users->ForEach(
        [this, bomb](UserInfor& user)
        {
            user.btTeam = user.btTeam == 0 ? 1 : 0;
            // The bomb mode keeps its own copy of the player's team, which has to change together
            // with the user's.
            if (bomb != nullptr && user.uUserSeq == bomb->m_uMySeq)
                bomb->m_btMyTeam = user.btTeam;
            // Comes after the swap, as the user is passed along with the new team already set.
            ChangeCharTeamColor(user);
            ResetHPUI(0, &user);
        });
}

// Hides the visible nodes of the shared list and keeps no record of which ones they were, so they
// can't be restored from here. A missing list or a null entry is skipped.
void GameScene::HideGameHUD()
{
    if (std::list<pf::SceneNode*>* nodes = Cloud::GUIData::GetHideUIToGameEnd())
        for (pf::SceneNode* node : *nodes)
            if (node != nullptr && node->isVisible())
                node->setVisible(false);
}
