// The full-screen skill pictures of the local player: one frame animation over the middle of the
// screen, placed by the visible size, that removes itself at its end.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{
constexpr const char* kLogTag = "GameScene";
constexpr unsigned char kHeroBlade = 18;
// Heard everywhere: the kill flash's sound is the player's own.
constexpr float kEverywhere = 10000000.0f;
// Waits around the kill flash's sound, in playing order. With four frames of 0.07 the picture
// plays for 0.28 s, the sound comes at 0.38 s, the fade starts at 0.78 s and the sprite goes at
// 1.28 s.
constexpr float kKillFlashPause = 0.1f;
constexpr float kKillFlashHold = 0.4f;
constexpr float kKillFlashFade = 0.5f;

struct Picture
{
    const char* texture;
    int frameCount;
    // Room for six corners, so frameCount must not exceed 6. The first corner also gives the
    // sprite its starting rectangle and is the frame the pivot is measured against.
    pf::Float2 frames[6]; // top-left corners, in playing order
    pf::Extent2 frameSize;
    float frameTime;
    bool hasPivot;
    // In the texture's pixels, like the corners, not relative to the frame. It is read only when
    // hasPivot is set; otherwise the anchor is the frame's middle.
    pf::Float2 pivot;
    pf::Float2 offset; // from the middle of the screen
    float scale;
};

constexpr float kW = 500.0f;
constexpr float kH = 280.0f;
const pf::Extent2 kWide{kW, kH};

const Picture kBlade{"effect9_a4.pvr.ccz",
                     5,
                     {{0, 0}, {kW, 0}, {0, kH}, {kW, kH}, {0, 2 * kH}},
                     kWide,
                     0.05f,
                     true,
                     {250, 140},
                     {0, 0},
                     2.0f};
// These frames start at y 810 in their sheet, so the pivot (100, 910) is the middle of the first
// 200 by 200 frame. Moving the frames in the sheet means moving the pivot with them.
const Picture kBladeKill{"effect10_a4.pvr.ccz",
                         4,
                         {{0, 810}, {200, 810}, {400, 810}, {600, 810}},
                         {200.0f, 200.0f},
                         0.07f,
                         true,
                         {100, 910},
                         {-80, 0},
                         1.0f};
// The pivot's y of 275 lies 5 short of the frame's 280, so the picture is held near one edge
// rather than by its middle, and the offset of -250 moves that held point away from the screen's
// middle. At scale 2.5 the frame covers 1250 by 700.
const Picture kMago{"effect11_a8.pvr.ccz",
                    6,
                    {{0, 0}, {kW, 0}, {0, kH}, {kW, kH}, {0, 2 * kH}, {kW, 2 * kH}},
                    kWide,
                    0.05f,
                    true,
                    {250, 275},
                    {0, -250},
                    2.5f};
const Picture kPlug{"effect14_a8.pvr.ccz",
                    4,
                    {{0, 300}, {kW, 300}, {0, 580}, {kW, 580}},
                    kWide,
                    0.05f,
                    true,
                    {250, 440},
                    {0, 0},
                    2.0f};
const Picture kVivelly{"effect20_a8.pvr.ccz",
                       4,
                       {{0, 0}, {kW, 0}, {0, kH}, {kW, kH}},
                       kWide,
                       0.05f,
                       false,
                       {0, 0},
                       {0, 0},
                       2.0f};
const Picture kCooker{"effect22_a8.pvr.ccz",
                      4,
                      {{0, 0}, {kW, 0}, {0, kH}, {kW, kH}},
                      kWide,
                      0.05f,
                      true,
                      {250, 140},
                      {0, 0},
                      2.0f};
// Hero 20's six frames at hero 27's pace.
const Picture kBebe{"effect26_a8.pvr.ccz",
                    6,
                    {{0, 0}, {kW, 0}, {0, kH}, {kW, kH}, {0, 2 * kH}, {kW, 2 * kH}},
                    kWide,
                    0.07f,
                    true,
                    {250, 140},
                    {0, 0},
                    2.0f};

pf::Rect2 FrameRect(const Picture& picture, const pf::Float2& corner)
{
    return pf::Rect2(corner.x, corner.y, picture.frameSize.width, picture.frameSize.height);
}

// The sprite on the scene, placed and scaled, with its frames' player; null when the texture is missing.
pf::ImageNode* AddPicture(GameScene& scene, const Picture& picture, pf::FramePlayer*& player)
{
    // The same rectangle serves the sprite's creation and the anchor, so the pivot is turned into
    // an anchor against the frame that is shown first.
    const pf::Rect2 first = FrameRect(picture, picture.frames[0]);
    pf::ImageNode* sprite = pf::ImageNode::create(picture.texture, first);
    // On this path player is left as the caller set it, so callers must test the returned sprite
    // before they use the player.
    if (sprite == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "skill picture %s missing", picture.texture);
        return nullptr;
    }
    auto* frames = pf::FrameAnimation::create(picture.frameTime, 1);
    for (int i = 0; i < picture.frameCount; ++i)
        frames->addFrame(picture.texture, FrameRect(picture, picture.frames[i]));
    player = pf::FramePlayer::create(frames);

    scene.addChild(sprite);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    sprite->setPosition(
        pf::Float2(visible.width / 2 + picture.offset.x, visible.height / 2 + picture.offset.y));
    if (picture.scale != 1.0f)
        sprite->setScale(picture.scale);
    // The anchor is worked out from the first frame alone and stays for the whole animation, which
    // holds because the frames of one picture share one size.
    sprite->setAnchorPoint(picture.hasPivot ? GameScene::CenterToAnchorPoint(picture.pivot, first)
                                            : pf::Float2(0.5f, 0.5f));
    return sprite;
}

// The removal is the last step of the sequence, so the sprite needs no owner to clean it up and
// two calls close together simply overlap. Five frames of 0.05 keep a picture up for 0.25 s.
void PlayOnce(GameScene& scene, const Picture& picture)
{
    pf::FramePlayer* player = nullptr;
    if (pf::ImageNode* sprite = AddPicture(scene, picture, player))
        sprite->runAction(pf::Sequence::create({player, pf::RemoveSelf::create()}));
}
} // namespace

void GameScene::PlayBladeSkillEffect()
{
    PlayOnce(*this, kBlade);
}

// Does not go through PlayOnce, because the sound, the hold and the fade must sit between the last
// frame and the removal.
void GameScene::PlayBladeKillSkillEffect()
{
    pf::FramePlayer* player = nullptr;
    pf::ImageNode* sprite = AddPicture(*this, kBladeKill, player);
    if (sprite == nullptr)
        return;
    // The listener's position is read when this step runs, not when the sequence is built, so the
    // sound is placed where the listener is by then.
    auto sound = pf::Call::create(
        []
        { GameSoundMgr::s_inst.PlaySkillS(kHeroBlade, GameSoundMgr::s_inst.GetListenerPos(), kEverywhere); });
    sprite->runAction(pf::Sequence::create({player, pf::Delay::create(kKillFlashPause), sound,
                                            pf::Delay::create(kKillFlashHold),
                                            pf::FadeOut::create(kKillFlashFade), pf::RemoveSelf::create()}));
}

void GameScene::PlayMagoSkillEffect()
{
    PlayOnce(*this, kMago);
}

void GameScene::PlayPlugSkillEffect()
{
    PlayOnce(*this, kPlug);
}

void GameScene::PlayVivellySkillEffect()
{
    PlayOnce(*this, kVivelly);
}

void GameScene::PlayCookerSkillEffect()
{
    PlayOnce(*this, kCooker);
}

void GameScene::PlayBebeSkillEffect()
{
    PlayOnce(*this, kBebe);
}
