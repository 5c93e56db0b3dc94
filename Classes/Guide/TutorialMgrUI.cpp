/*
 * Builds the widgets and 3D markers of the tutorial before its script starts. CreateAllUI makes
 * them once, many of them hidden, adds them to the battle scene at fixed z orders and files them
 * by name in the node map or in fields of the manager. The dialog billboard and the two target
 * marks stay outside the scene, held by an extra reference until Clear. The kill goal must be set
 * beforehand, and Clear must have emptied the node map, because a name already there would keep
 * its old node.
 */
#include "Guide/TutorialMgr.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilImage.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{

constexpr unsigned short kCameraMask3D = 2;
constexpr unsigned kLightMask = 1;
constexpr const char* kSystemFont = "Arial";
constexpr const char* kMarkerAtlas = "effect1_a4.pvr.ccz";
// Two neighbouring cells of the atlas, shown for half a second each, so one round takes a second.
const pf::Rect2 kMarkerFrames[] = {{400, 650, 100, 105}, {500, 650, 100, 105}};
constexpr float kMarkerFrameSeconds = 0.5f;
constexpr float kBlinkSeconds = 1.0f;
constexpr std::uint8_t kOverlayOpacity = 160;
constexpr unsigned char kTeamPoints = 9;

const pf::Float2 kBottomLeft{0.0f, 0.0f};
const pf::Float2 kBottomRight{1.0f, 0.0f};
const pf::Float2 kMiddle{0.5f, 0.5f};
const pf::Float2 kMiddleLeft{0.0f, 0.5f};
const pf::Float2 kMiddleRight{1.0f, 0.5f};
const pf::Float2 kMiddleBottom{0.5f, 0.0f};

// The two-frame marker animation, played forever in place of whatever the node ran before.
void PlayMarkerFrames(pf::SceneNode* node)
{
    auto* frames = pf::FrameAnimation::create(kMarkerFrameSeconds);
    for (const pf::Rect2& rect : kMarkerFrames)
        frames->addFrame(kMarkerAtlas, rect);
    node->stopAllActions();
    node->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));
}

// One round takes two seconds. It changes the opacity of the node itself, so a holder needs
// cascading for its children to fade.
void Blink(pf::SceneNode* node)
{
    node->runAction(pf::RepeatForever::create(
        pf::Sequence::create({pf::FadeOut::create(kBlinkSeconds), pf::FadeIn::create(kBlinkSeconds)})));
}

// A 3D holder with a flat picture lying on the ground; none when the picture cannot be made.
pf::ModelNode* GroundMarker(const pf::Rect2& rect, const pf::Float3& turn, float scaleX, float scaleY)
{
    pf::ImageNode* picture = pf::ImageNode::create("ui2_a8.pvr.ccz", rect);
    if (picture == nullptr)
        return nullptr;
    picture->setRotation3D(turn);
    picture->setScaleX(scaleX);
    picture->setScaleY(scaleY);
    picture->setColor(pf::Color3B::CIRCLE);
    pf::ModelNode* holder = pf::ModelNode::create();
    holder->addChild(picture);
    holder->setScale(1.0f);
    // Blink fades the holder; the picture, as its child, follows only with this on.
    holder->setCascadeOpacityEnabled(true);
    holder->setCameraMask(kCameraMask3D, true);
    holder->setLightMask(kLightMask);
    holder->setVisible(false);
    return holder;
}

// The text is centred in a fixed box of 300 by 25; callers set the anchor and position.
pf::Label* CaptionLabel(const std::string& text, float size, const pf::Rgba8& colour)
{
    pf::Label* label =
        pf::Label::createWithSystemFont(text, kSystemFont, size, pf::Extent2(300, 25),
                                        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    label->setTextColor(colour);
    label->enableOutline(pf::Rgba8::SARN, 1);
    return label;
}

// The button starts hidden and without a listener; the caller adds that and a child for its face.
pf::Button* TutorialButton(const pf::Extent2& size, const pf::Float2& at)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_b_a8.pvr.ccz");
    // Lets the art stretch to the given size, 100 by 30 for one caller and 80 by 50 for the other.
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setPosition(at);
    button->setVisible(false);
    return button;
}

// A black panel placed by its bottom left corner, so that panels can be laid edge to edge.
pf::ColorLayer* Shade(float width, float height, const pf::Float2& at, std::uint8_t opacity)
{
    pf::ColorLayer* layer = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, opacity), width, height);
    // The anchor set below, and the middle anchor the win banner gets later, count only with this
    // off.
    layer->setIgnoreAnchor(false);
    layer->setAnchorPoint(kBottomLeft);
    layer->setPosition(at);
    return layer;
}

} // namespace

void TutorialMgr::CreateAllUI()
{
    // Without a battle nothing would hold the widgets, and the names would point at nothing.
    if (m_pScene == nullptr)
        return;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    const float w = visible.width;
    const float h = visible.height;
    // Files the node and hands it to the scene; a null name keeps it out of the map. Nothing tests
    // the node before addChild, so callers first check pictures that may not have been made.
    auto place = [this](const char* name, pf::SceneNode* node, int z)
    {
        if (name != nullptr)
            AddToNodeMap(name, node);
        m_pScene->addChild(node, z);
    };

    pf::ColorLayer* white = pf::ColorLayer::create(pf::Rgba8::WHITE, w, h);
    white->setPosition(pf::Float2(0, 0));
    // The highest z order used here, so this layer covers the other widgets made below. It is not
    // hidden at the start.
    place("white_layercolor", white, 100000);

    // Pictures 1 to 5 and 7 to 11 are stacked from 410 down to 401, so hiding one uncovers the
    // next. Picture 6, at 411, lies on top of them all.
    static const int kIntroZ[] = {410, 409, 408, 407, 406, 411, 405, 404, 403, 402, 401};
    for (int i = 1; i <= 11; ++i)
    {
        char file[32];
        std::snprintf(file, sizeof file, i == 6 ? "Intro%02d_a4.pvr.ccz" : "Intro%02d_a0.pvr.ccz", i);
        pf::ImageNode* picture = pf::ImageNode::create(file);
        // A picture that cannot be made leaves its name out of the map, and a lookup then gives
        // null.
        if (picture == nullptr)
            continue;
        picture->setPosition(pf::Float2(w / 2, i == 6 ? h / 2 - 320 : h / 2));
        UtilImage::RescaleImageFromAspectRatio(picture);
        char name[16];
        std::snprintf(name, sizeof name, "intro_%02d", i);
        place(name, picture, kIntroZ[i - 1]);
    }

    // Opaque, and at 400 just behind the lowest intro picture, which has 401.
    pf::ColorLayer* black = Shade(w, h, pf::Float2(0, 0), 255);
    black->setCascadeOpacityEnabled(true);
    place("black_bg_layercolor", black, 400);
    pf::Label* caption = CaptionLabel("", 24, pf::Rgba8::WHITE);
    caption->setAnchorPoint(kMiddle);
    caption->setPosition(pf::Float2(w / 2, h / 2));
    caption->setCascadeOpacityEnabled(true);
    caption->setVisible(false);
    // A child of the black layer: 301 orders it inside that layer only, and it fades along with
    // it. It is filed through AddToNodeMap because place would also add it to the scene, giving it
    // a second parent.
    black->addChild(caption, 301);
    AddToNodeMap("intro_label", caption);

    pf::Button* next = TutorialButton(pf::Extent2(100, 30), pf::Float2(800, 50));
    next->setCascadeOpacityEnabled(true);
    // The listeners capture this, so the manager has to outlive the buttons.
    next->addTouchEventListener([this](pf::SceneNode* sender, TouchEventType event)
                                { WaitTouchCallback(sender, event); });
    pf::Label* nextText = CaptionLabel("Next", 16, pf::Rgba8::BLACK);
    nextText->setAnchorPoint(kMiddle);
    // Half of 100 by 30, the centre of the button.
    nextText->setPosition(pf::Float2(50, 15));
    next->addChild(nextText);
    // 302 puts it over the dark shades at 300 and under the black layer at 400.
    place("wait_button", next, 302);

    // Only the picture on it shows.
    pf::Button* skip = TutorialButton(pf::Extent2(80, 50), pf::Float2(910, 40));
    // With cascading on, the opacity of 0 would reach the icon as well.
    skip->setCascadeOpacityEnabled(false);
    skip->setOpacity(0);
    skip->addTouchEventListener([this](pf::SceneNode* sender, TouchEventType event)
                                { SkipCallback(sender, event); });
    if (pf::ImageNode* icon = pf::ImageNode::create("ui2_a8.pvr.ccz", pf::Rect2(700, 260, 60, 50)))
    {
        icon->setAnchorPoint(kMiddle);
        icon->setPosition(pf::Float2(40, 25));
        skip->addChild(icon);
    }
    // Above the intro pictures, which go up to 411, so the button can be seen and pressed during
    // the cut scene.
    place("skip_button", skip, 500);

    if (pf::ImageNode* move = pf::ImageNode::create("basic16_a4.pvr.ccz", pf::Rect2(0, 500, 420, 420)))
    {
        move->setAnchorPoint(kBottomLeft);
        move->setPosition(pf::Float2(10, 10));
        move->setVisible(false);
        place("move_sprite", move, 0);
    }
    pf::ImageNode* rotate = pf::ImageNode::create("basic16_a4.pvr.ccz", pf::Rect2(420, 500, 420, 420));
    if (rotate != nullptr)
    {
        rotate->setAnchorPoint(kBottomRight);
        rotate->setPosition(pf::Float2(w - 10, 10));
        rotate->setVisible(false);
        place("rotate_sprite", rotate, 0);
    }
    // A second name for the rotate picture: showing or hiding it under one name does so under
    // both. If the picture is missing, the null is ignored.
    AddToNodeMap("attack_sprite", rotate);

    pf::SceneNode* killRoot = pf::SceneNode::create();
    killRoot->setContentSize(pf::Extent2(100, 50));
    killRoot->setAnchorPoint(kMiddle);
    killRoot->setPosition(pf::Float2(w / 2, 400));
    killRoot->setVisible(false);
    if (pf::ImageNode* killIcon = pf::ImageNode::create("ui2_a8.pvr.ccz", pf::Rect2(930, 590, 55, 75)))
    {
        killIcon->setScale(0.8f);
        killIcon->setAnchorPoint(kMiddleLeft);
        killIcon->setPosition(UtilGUI::CalcRelativeMovePos(killIcon, killRoot, kMiddleLeft,
                                                           pf::Float2(-60, 0), kMiddleLeft, true));
        killRoot->addChild(killIcon);
        if (pf::Label* count = pf::Label::createWithTTF("0 / 5", "fonts/ArchivoBlack-Regular.ttf", 40))
        {
            // The label hangs on the icon and takes on its scale of 0.8, so it is drawn at 1.2 *
            // 0.8 = 0.96.
            count->setScale(1.2f);
            count->setAnchorPoint(kMiddleLeft);
            count->setPosition(UtilGUI::CalcRelativeMovePos(count, killIcon, kMiddleRight, pf::Float2(40, 10),
                                                            kMiddleLeft, true));
            count->setTextColor(pf::Rgba8::WHITE);
            count->enableOutline(pf::Rgba8(61, 30, 30, 255), 2);
            count->setCascadeOpacityEnabled(true);
            killIcon->addChild(count);
            AddToNodeMap("killpoint_label", count);
        }
    }
    place("killpoint_root", killRoot, 0);
    // Replaces the placeholder text with the goal that Initialize has set.
    SetKillPoint();

    if (pf::ImageNode* dialog = pf::ImageNode::create("basic16_a4.pvr.ccz", pf::Rect2(170, 140, 180, 170)))
    {
        // With this anchor the picture rises from the point it is placed at and is centred over
        // it.
        dialog->setAnchorPoint(kMiddleBottom);
        dialog->setScale(1.0f);
        dialog->setVisible(false);
        place("dialog_back", dialog, 0);
    }

    // Kept out of the scene until a step needs it: the extra reference keeps it alive till Clear.
    pf::Billboard* billboard = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    billboard->setScale(0.15f);
    billboard->setCameraMask(kCameraMask3D, true);
    billboard->setVisible(false);
    billboard->retain();
    // Clear finds the billboard by this very name to release it; a different name here would leave
    // the reference held.
    AddToNodeMap("dialog_billboard", billboard);

    if (pf::ModelNode* ring =
            GroundMarker(pf::Rect2(0, 830, 160, 160), pf::Float3(-90, 0, 0), 0.075f, 0.075f))
    {
        // The ring, the arrow and the pointer get no name, so they are reached through their
        // fields and not through the node map.
        m_pPosRing = ring;
        place(nullptr, ring, 0);
    }
    if (pf::Billboard* arrow = pf::Billboard::create(kMarkerAtlas, kMarkerFrames[0]))
    {
        arrow->setScale(0.075f);
        arrow->setCameraMask(kCameraMask3D, true);
        arrow->setVisible(false);
        PlayMarkerFrames(arrow);
        m_pPosArrow = arrow;
        place(nullptr, arrow, 0);
    }

    struct BottleMarker
    {
        const char* name;
        // A pointer to member lets the one loop below fill three different fields.
        pf::SceneNode* TutorialMgr::*field;
        pf::Rect2 rect;
        pf::Float3 turn;
        float scale;
        pf::Float3 at;
    };
    const BottleMarker bottleMarkers[] = {
        {"sarnbottle_rect_sprite3d", &TutorialMgr::m_pSarnBottleRect, pf::Rect2(0, 630, 200, 200),
         pf::Float3(-90, 0, 0), 0.37f, pf::Float3(-25, 1, 315)},
        {"sarnbottle_arrow1_sprite3d", &TutorialMgr::m_pSarnBottleArrow1, pf::Rect2(160, 830, 130, 130),
         pf::Float3(-90, 180, 0), 0.15f, pf::Float3(20, 0.1f, 315)},
        {"sarnbottle_arrow2_sprite3d", &TutorialMgr::m_pSarnBottleArrow2, pf::Rect2(160, 830, 130, 130),
         pf::Float3(-90, -90, 0), 0.12f, pf::Float3(-25, 0.1f, 270)},
    };
    for (const BottleMarker& marker : bottleMarkers)
    {
        pf::ModelNode* node = GroundMarker(marker.rect, marker.turn, marker.scale, marker.scale);
        if (node == nullptr)
            continue;
        node->setPosition3D(marker.at);
        Blink(node);
        // Stays null when the picture could not be made, as the loop has already moved on by then.
        this->*marker.field = node;
        place(marker.name, node, 0);
    }

    if (pf::ImageNode* pointer = pf::ImageNode::create(kMarkerAtlas, kMarkerFrames[0]))
    {
        pointer->setScale(0.5f);
        pointer->setVisible(false);
        PlayMarkerFrames(pointer);
        m_pPointer = pointer;
        place(nullptr, pointer, 0);
    }
    for (pf::SceneNode* TutorialMgr::*field : {&TutorialMgr::m_pTargetMark1, &TutorialMgr::m_pTargetMark2})
    {
        pf::Billboard* mark = pf::Billboard::create(kMarkerAtlas, kMarkerFrames[0]);
        if (mark == nullptr)
            continue;
        mark->setScale(0.075f);
        mark->setColor(pf::Color3B::RED);
        // Counted from the parent: the mark floats 28 above the origin of the node it is hung on.
        mark->setPosition3D(pf::Float3(0, 28, 0));
        mark->setCameraMask(kCameraMask3D, true);
        mark->setVisible(false);
        PlayMarkerFrames(mark);
        // No scene holds the mark yet, so this reference keeps the field valid; Clear gives it
        // back.
        mark->retain();
        this->*field = mark;
    }

    if (pf::ImageNode* finger = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(890, 0, 70, 100)))
    {
        finger->setScale(2.0f);
        // On a visible area of 960 by 640 this is (816, 256), counted from the area's origin.
        finger->setPosition(pf::Float2(origin.x + 0.85f * w, origin.y + 0.4f * h));
        finger->setVisible(false);
        m_pFinger = finger;
        place("finger_sprite", finger, 0);
    }

    // Dark everywhere but the corner of the reload button.
    pf::SceneNode* reloadShade = pf::SceneNode::create();
    // At 960 by 640 this is a 780 by 640 panel on the left and a 180 by 465 one at the upper
    // right, which leaves 180 by 175 open. The panels meet without overlapping, because an overlap
    // would look darker.
    reloadShade->addChild(Shade(w - 180, h, pf::Float2(0, 0), kOverlayOpacity));
    reloadShade->addChild(Shade(180, h - 175, pf::Float2(w - 180, 175), kOverlayOpacity));
    reloadShade->setVisible(false);
    place("reload_black_layer", reloadShade, 300);
    // Dark everywhere but the gap of the jump button.
    pf::SceneNode* jumpShade = pf::SceneNode::create();
    // The three panels leave x from w - 220 to w - 80 and y from 0 to 200 open, a gap of 140 by
    // 200.
    jumpShade->addChild(Shade(w - 220, h, pf::Float2(0, 0), kOverlayOpacity));
    jumpShade->addChild(Shade(220, h - 200, pf::Float2(w - 220, 200), kOverlayOpacity));
    jumpShade->addChild(Shade(80, 200, pf::Float2(w - 80, 0), kOverlayOpacity));
    jumpShade->setVisible(false);
    place("jump_black_layer", jumpShade, 300);

    pf::ColorLayer* banner = Shade(w, h / 6, pf::Float2(w / 2, h / 2), kOverlayOpacity);
    // Replaces the bottom left anchor from Shade, so that the position above becomes the centre of
    // the banner.
    banner->setAnchorPoint(kMiddle);
    banner->setVisible(false);
    pf::SceneNode* words = pf::SceneNode::create();
    words->setAnchorPoint(kMiddle);
    // The banner is h / 6 high, so h / 12 is half of it: 50 of 100 when h is 600.
    words->setPosition(pf::Float2(w / 2, h / 12));
    const struct
    {
        pf::Rect2 rect;
        // An offset from the point where the words node stands: one picture goes 80 to its right,
        // the other 80 to its left.
        pf::Float2 at;
    } kWords[] = {{pf::Rect2(380, 0, 150, 80), pf::Float2(80, 0)},
                  {pf::Rect2(210, 0, 170, 80), pf::Float2(-80, 0)}};
    for (const auto& word : kWords)
        if (pf::ImageNode* picture = pf::ImageNode::create("basic2_a4.pvr.ccz", word.rect))
        {
            picture->setAnchorPoint(kMiddle);
            picture->setPosition(word.at);
            words->addChild(picture);
        }
    banner->addChild(words);
    // Filed apart from the banner, so the words can be moved or scaled without the panel behind
    // them.
    AddToNodeMap("sarn_win_text_sprite", words);
    place("sarn_win_ui", banner, 0);

    // Both teams are put at 9 points before UpdateScoreUI is called, so the scores are in place
    // for it.
    Cloud::GameData::SetSarnPoint(kTeamPoints);
    Cloud::GameData::SetTormoPoint(kTeamPoints);
    m_pScene->UpdateScoreUI();
}
