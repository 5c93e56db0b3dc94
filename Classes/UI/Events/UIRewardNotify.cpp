/*
 * Shows a reward notice in one of three looks chosen by m_btType: 0 is the small one, 1 and 2 are
 * large with flash and fireworks. Pictures come either from queued entries and a motion number,
 * which Refresh turns into nodes, or directly from the methods that build a picture at once. All
 * of them collect in m_vecImages, which ArrangeImages spreads around the centre. Show locks the
 * notice for kLockSeconds, and Close then removes the pictures, hides the notice and calls the
 * stored function. The type must be set before pictures are made, since sizes and captions depend
 * on it.
 */
#include "UI/Events/UIRewardNotify.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Reference/ReferenceManager.h"
#include "UI/Preview/PreviewCharacter.h"

#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kBlackFont = "fonts/NotoSans-Black.ttf";
constexpr const char* kSmallAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kLargeAtlas = "ui7_a8.pvr.ccz";
constexpr const char* kBoosterAtlas = "ui8_a8.pvr.ccz";
constexpr const char* kMotionAtlas = "basic42_a4.pvr.ccz";
constexpr int kShowSequenceTag = 0x52574E; // keeps the lock sequence apart from other actions
// The hero whose name the package titles carry.
constexpr std::uint8_t kPackageHero = 27;
// Passed to the shop table for title kind 32.
constexpr int kPackageHeroItem = 3;

// Pictures of reward kinds 1 to 11 in the large atlas, indexed by kind - 1.
const pf::Rect2 kLargeRects[] = {
    {0, 400, 300, 200},   {300, 400, 300, 200}, {600, 400, 300, 200}, {0, 600, 300, 200},
    {300, 600, 300, 200}, {0, 0, 300, 200},     {300, 0, 300, 200},   {600, 0, 300, 200},
    {0, 200, 300, 200},   {300, 200, 300, 200}, {600, 200, 300, 200},
};
// Pictures of reward kinds 18 to 21, indexed by kind - 18.
const pf::Rect2 kItemRects[] = {
    {600, 600, 300, 200}, {0, 800, 300, 200}, {300, 800, 300, 200}, {600, 800, 300, 200}};

// The point of node at the anchor (ax, ay), in its parent's space.
pf::Float2 PointOf(const pf::SceneNode* node, float ax, float ay)
{
    const pf::Extent2 size = node->getContentSize();
    const pf::Float2 anchor = node->getAnchorPoint();
    const pf::Float2 pos = node->getPosition();
    // Moves from the node's own anchor to the wanted one, in scaled size. A node 200 wide at x =
    // 100 with anchor 0.5 has its right edge (ax = 1) at 100 + 0.5 * 200 = 200.
    return {pos.x + (ax - anchor.x) * size.width * node->getScaleX(),
            pos.y + (ay - anchor.y) * size.height * node->getScaleY()};
}

void Place(pf::SceneNode* node, float ax, float ay, const pf::Float2& at)
{
    node->setAnchorPoint(pf::Float2(ax, ay));
    node->setPosition(at);
}

// The format must hold exactly one %u. A result longer than 47 characters is cut.
std::string Format(const char* format, std::uint32_t amount)
{
    char text[48];
    std::snprintf(text, sizeof text, format, amount);
    return text;
}

std::string Upper(std::string text)
{
    // The parameter is unsigned char because toupper is undefined for negative values, which bytes
    // of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string HeroName()
{
    return Upper(ReferenceManager::Character.GetCharName(kPackageHero));
}

// Turns a missing text into an empty one, so callers can build a string from it and test it with
// empty().
std::string LanguageText(std::uint32_t id)
{
    const char* text = ReferenceManager::Language.GetString(static_cast<int>(id));
    return text ? text : "";
}

// A positive shadowDrop moves the shadow down.
void StyleWhite(pf::Label* label, int outline, float shadowDrop)
{
    label->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    label->setTextColor(pf::Rgba8::WHITE);
    label->enableOutline(pf::Rgba8::BLACK, outline);
    label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -shadowDrop));
}

// Names the atlases whose pictures SetRewardImage shrinks to 0.4 in the small notice. The file
// name has to match exactly.
bool IsSmallFile(const std::string& file)
{
    static const char* const kFiles[] = {kSmallAtlas,          "basic28_a4.pvr.ccz", "basic29_a4.pvr.ccz",
                                         "basic30_a4.pvr.ccz", "basic31_a4.pvr.ccz", "basic32_a4.pvr.ccz"};
    return std::any_of(std::begin(kFiles), std::end(kFiles), [&](const char* f) { return file == f; });
}
} // namespace

void UIRewardNotify::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = false;
}

// Fits the layout to the screen and prepares everything the later shows reuse: button listeners,
// stopped fireworks and the lock sequence. A second call returns false, since it would add the
// listeners and emitters twice.
bool UIRewardNotify::Initialize()
{
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    for (const char* name : {"BaseTypeA", "BaseTypeB"})
        if (auto* base = Get<pf::SceneNode>(name))
            base->setContentSize(visible);
    if (auto* gradation = Get<pf::SceneNode>("Gradation"))
        gradation->setContentSize(pf::Extent2(visible.width * 1.4f, visible.height * 1.4f));
    if (auto* ribbon = Get<pf::NineSliceImage>("Ribbon"))
    {
        ribbon->setScale9Enabled(true);
        ribbon->setCapInsets(pf::Rect2(60, 5, 10, 35));
        ribbon->setContentSize(pf::Extent2(270, 65));
        if (auto* label = Get<pf::Label>("RibbonLabel"))
        {
            // Measured after the ribbon got its new size, because PointOf works from the content
            // size.
            const pf::Float2 centre = PointOf(ribbon, 0.5f, 0.5f);
            Place(label, 0.5f, 0.5f, pf::Float2(centre.x, centre.y + 8.0f));
        }
    }
    // Both buttons go through Close, so the lock holds for either of them.
    if (auto* exit = Get<pf::Button>("ExitButton"))
        exit->addClickEventListener([this](pf::SceneNode*) { Close(); });
    if (auto* call = Get<pf::Button>("CallButton"))
    {
        call->addClickEventListener([this](pf::SceneNode*) { Close(); });
        const pf::Extent2 size = call->getContentSize();
        if (auto* face = pf::NineSliceImage::create(kSmallAtlas, pf::Rect2(240, 160, 80, 80)))
        {
            face->setScale9Enabled(true);
            face->setContentSize(size);
            Place(face, 0.5f, 0.5f, pf::Float2(size.width * 0.5f, size.height * 0.5f));
            call->addChild(face);
            if (auto* text = pf::Label::createWithTTF(LanguageText(9515), defaultTTFName, 18))
            {
                StyleWhite(text, 1, 1.0f);
                Place(text, 0.5f, 0.5f, pf::Float2(size.width * 0.5f, size.height * 0.5f + 2.5f));
                face->addChild(text);
            }
        }
    }

    const std::vector<pf::RgbaF> colours = {pf::RgbaF(252 / 255.0f, 0.0f, 7 / 255.0f, 1.0f),
                                            pf::RgbaF(253 / 255.0f, 179 / 255.0f, 216 / 255.0f, 1.0f),
                                            pf::RgbaF(0.0f, 167 / 255.0f, 229 / 255.0f, 1.0f),
                                            pf::RgbaF(1.0f, 247 / 255.0f, 0.0f, 1.0f),
                                            pf::RgbaF(82 / 255.0f, 1.0f, 155 / 255.0f, 1.0f)};
    struct Emitter
    {
        pf::Float2 position;
        int count;
        float speed;
        float variance;
        float gravity;
        int z;
    };
    // The position in this table matters: Refresh starts 0 and 1, just outside the two lower
    // corners, for type 2, and 2, below the middle of the screen, for type 1.
    const Emitter emitters[] = {
        {{-10.0f, -10.0f}, 500, 600.0f, 250.0f, -500.0f, 1},
        {{visible.width + 10.0f, -10.0f}, 500, 600.0f, 250.0f, -500.0f, 2},
        {{visible.width / 2.0f, -200.0f}, 1000, 700.0f, 200.0f, -400.0f, 1},
    };
    for (int i = 0; i < 3; ++i)
    {
        const Emitter& e = emitters[i];
        pf::FireworksEmitter* emitter =
            pf::FireworksEmitter::create(kBoosterAtlas, pf::Rect2(0, 950, 30, 30), e.count);
        // The slot is left alone when an emitter cannot be made; Refresh tests each slot before
        // starting it.
        if (!emitter)
            continue;
        emitter->setSpeed(e.speed);
        emitter->setSpeedVar(e.variance);
        emitter->setGravity(pf::Float2(0.0f, e.gravity));
        emitter->setStartColors(colours);
        emitter->setPosition(e.position);
        // Emitters stay silent until Refresh starts the ones for its type.
        emitter->stopSystem();
        addChild(emitter, e.z);
        m_apEmitters[i] = emitter;
    }

    ClearImages();
    ClearData();
    // Made once and run again by each Show: it locks the notice, waits and unlocks it.
    m_pShowSequence = pf::Sequence::create({pf::Call::create([this] { m_bClosable = false; }),
                                            pf::Delay::create(kLockSeconds),
                                            pf::Call::create([this] { m_bClosable = true; })});
    m_pShowSequence->setTag(kShowSequenceTag);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIRewardNotify::Show(bool refresh)
{
    if (m_pShowSequence)
    {
        // The same sequence object is used every time, so a run still in progress is stopped
        // before it starts again.
        stopAllActionsByTag(kShowSequenceTag);
        // Locks at once, because the first step of the sequence runs only when the action is first
        // updated.
        m_bClosable = false;
        runAction(m_pShowSequence.get());
    }
    IUIPopupBase::Show(refresh);
}

// Forgets the queued entries and the motion but leaves pictures already made; those belong to
// ClearImages.
void UIRewardNotify::ClearData()
{
    m_vecCustomRewardData.clear();
    m_vecCustomRewardData.reserve(kMaxPictures);
    m_nMotion = kNoMotion;
}

void UIRewardNotify::ClearImages()
{
    if (m_pTitle)
    {
        m_pTitle->removeFromParent();
        m_pTitle = nullptr;
    }
    for (pf::SceneNode* image : m_vecImages)
    {
        // SetRewardImageEquip puts its character under tag 0 of the canvas. It is released before
        // the canvas goes; the cast skips any other child with that tag.
        if (auto* preview = dynamic_cast<PreviewCharacter*>(image->getChildByTag(0)))
            preview->Release();
        image->removeFromParent();
    }
    m_vecImages.clear();
    m_vecImages.reserve(kMaxPictures);
}

// Every picture has to pass through here: ArrangeImages and ClearImages see only what is in
// m_vecImages.
void UIRewardNotify::AddImage(pf::SceneNode* node)
{
    addChild(node);
    m_vecImages.push_back(node);
}

void UIRewardNotify::Refresh()
{
    // Without its layout the notice has nothing to show; the queue waits for one that has.
    if (!m_bInitialized)
        return;
    auto* baseA = Get<pf::SceneNode>("BaseTypeA");
    auto* baseB = Get<pf::SceneNode>("BaseTypeB");
    auto* baseC = Get<pf::SceneNode>("BaseTypeC");
    auto* gradation = Get<pf::SceneNode>("Gradation");
    auto* exit = Get<pf::SceneNode>("ExitButton");
    auto* call = Get<pf::SceneNode>("CallButton");
    // All six nodes are required before anything changes. On this return the queued data is kept
    // for a later Refresh.
    if (!baseA || !baseB || !baseC || !gradation || !exit || !call)
        return;
    const bool large = m_btType == 1 || m_btType == 2;
    baseA->setVisible(!large);
    baseB->setVisible(large);
    baseC->setVisible(large);
    // Type 2 is closed with the call button, the other types with the exit button.
    exit->setVisible(m_btType != 2);
    call->setVisible(m_btType == 2);
    switch (m_btType)
    {
    case 0:
        GameSoundMgr::s_inst.Play2D("reward01.ogg");
        break;
    case 1:
        if (m_apEmitters[2])
            m_apEmitters[2]->startSystem();
        baseB->setColor(pf::Rgb8(10, 58, 156));
        gradation->setColor(pf::Rgb8(64, 250, 238));
        Flash();
        GameSoundMgr::s_inst.Play2D("reward02.ogg");
        break;
    case 2:
        for (int i : {0, 1})
            if (m_apEmitters[i])
                m_apEmitters[i]->startSystem();
        baseB->setColor(pf::Rgb8(255, 114, 0));
        gradation->setColor(pf::Rgb8(255, 237, 88));
        Flash();
        GameSoundMgr::s_inst.StopBGM();
        GameSoundMgr::s_inst.Play2D("reward03.ogg");
        break;
    default:
        break;
    }
    // Turned into pictures only now, when the type is settled. Pictures added earlier by direct
    // calls stay in front of these in the order.
    for (const CustomRewardData& entry : m_vecCustomRewardData)
        SetRewardImage(entry.strTexture, entry.rect, entry.strCaption);
    if (m_nMotion != kNoMotion)
        AddMotionImage();
    // Has to come after the last picture, because the spacing depends on how many there are.
    ArrangeImages();
    // The entries are now nodes; keeping them would add the same pictures again at the next
    // Refresh.
    ClearData();
}

void UIRewardNotify::Flash()
{
    auto* baseC = Get<pf::SceneNode>("BaseTypeC");
    if (!baseC)
        return;
    // An earlier flash leaves the node large and transparent, or may still be running, so actions,
    // scale and opacity are all reset first.
    baseC->stopAllActions();
    baseC->setScale(0.1f);
    baseC->setOpacity(255);
    baseC->runAction(pf::Sequence::create(
        {pf::ScaleTo::create(0.4f, 1.5f), pf::Delay::create(0.5f), pf::FadeTo::create(1.0f, 0)}));
}

// Picks atlas, rectangle and caption for a reward kind and makes the picture at once. Kinds 1 to
// 11 and 18 to 21 show the bare amount, 12 to 14 an EXP time and 15 to 17 a GOLD time; only 12 and
// 15 count in hours. Kind 15 with amount 3 reads "GOLD 3 HOUR". Kinds outside 1 to 21 are ignored.
void UIRewardNotify::SetRewardImageNormal(std::uint8_t kind, std::uint32_t amount)
{
    if (kind < 1 || kind > 21)
        return;
    const bool small = m_btType == 0;
    std::string file = kLargeAtlas;
    pf::Rect2 rect;
    std::string caption = Format("%u", amount);
    if (kind <= 11)
    {
        // The small notice has just two pictures for these kinds, one for 1 to 5 and one for 6 to
        // 11, while the large one has a picture for each.
        if (small)
        {
            file = kSmallAtlas;
            rect = kind <= 5 ? pf::Rect2(130, 680, 130, 130) : pf::Rect2(260, 680, 130, 130);
        }
        else
        {
            rect = kLargeRects[kind - 1];
        }
    }
    else if (kind <= 14)
    {
        file = kBoosterAtlas;
        rect = pf::Rect2(0, 0, 300, 200);
        caption = Format(kind == 12 ? "EXP %u HOUR" : "EXP %u DAY", amount);
    }
    else if (kind <= 17)
    {
        rect = pf::Rect2(600, 0, 300, 200);
        caption = Format(kind == 15 ? "GOLD %u HOUR" : "GOLD %u DAY", amount);
    }
    else
    {
        rect = kItemRects[kind - 18];
    }
    SetRewardImage(file, rect, caption);
}

// Makes one picture with its glow, caption and mark as children, so that they move and scale with
// it in ArrangeImages. When the picture cannot be made, a warning is logged and nothing is added.
void UIRewardNotify::SetRewardImage(const std::string& texture, const pf::Rect2& rect,
                                    const std::string& caption)
{
    pf::ImageNode* picture = pf::ImageNode::create(texture, rect);
    if (!picture)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "UIRewardNotify", "no picture %s", texture.c_str());
        return;
    }
    float factor = 1.0f;
    if (m_btType == 0 && IsSmallFile(texture))
        factor = 0.4f;
    else if (m_btType == 2 && texture == "ui9_a8.pvr.ccz")
        factor = 0.7f;
    const pf::Extent2 size(picture->getContentSize().width * factor,
                           picture->getContentSize().height * factor);
    // The size is changed and not the scale, so glow and caption keep their own size and
    // ArrangeImages can set the scale freely. A picture of 130 at factor 0.4 becomes 52.
    picture->setContentSize(size);
    if (m_btType == 0)
    {
        if (auto* glow = pf::ImageNode::create("ui10_a8.pvr.ccz", pf::Rect2(0, 0, 370, 370)))
        {
            glow->setScale(0.45f);
            Place(glow, 0.5f, 0.5f, pf::Float2(size.width * 0.5f, size.height * 0.5f));
            // The tag lets ArrangeImages find the glow to turn and fade it.
            picture->addChild(glow, -1, kGlowTag);
        }
    }
    if (!caption.empty())
    {
        if (auto* label = pf::Label::createWithTTF(caption, kBlackFont, m_btType == 2 ? 40.0f : 48.0f))
        {
            StyleWhite(label, 2, 2.0f);
            // In the small notice the caption lies over the lower right of the picture, at 48 *
            // 0.4 = 19.2 points; in the large one it stands just above the picture.
            if (m_btType == 0)
            {
                label->setScale(0.4f);
                Place(label, 0.5f, 0.5f, pf::Float2(size.width * 0.5f + 20.0f, size.height * 0.5f - 25.0f));
            }
            else
            {
                Place(label, 0.5f, 0.0f, pf::Float2(size.width * 0.5f, size.height + 3.0f));
            }
            picture->addChild(label);
        }
        // The mark is chosen by searching the caption, so changing the words GOLD or EXP in
        // SetRewardImageNormal would lose it. GOLD wins when both occur.
        const bool gold = caption.find("GOLD") != std::string::npos;
        if (m_btType != 0 && (gold || caption.find("EXP") != std::string::npos))
        {
            const pf::Rect2 markRect = gold ? pf::Rect2(260, 810, 130, 130) : pf::Rect2(130, 810, 130, 130);
            if (auto* mark = pf::ImageNode::create(kSmallAtlas, markRect))
            {
                Place(mark, 0.0f, 0.0f, pf::Float2(0.0f, -20.0f));
                picture->addChild(mark);
            }
        }
    }
    AddImage(picture);
}

// Adds the picture for m_nMotion, which switches between two cells of the motion atlas for as long
// as it exists.
void UIRewardNotify::AddMotionImage()
{
    // This first cell only gives the picture its size of 100 x 100; the animation below supplies
    // the cells that are shown.
    pf::ImageNode* picture = pf::ImageNode::create(kMotionAtlas, pf::Rect2(0, 0, 100, 100));
    if (!picture)
        return;
    const pf::Extent2 size = picture->getContentSize();
    if (auto* glow = pf::ImageNode::create("ui10_a8.pvr.ccz", pf::Rect2(0, 0, 370, 370)))
    {
        glow->setScale(0.55f);
        Place(glow, 0.5f, 0.5f, pf::Float2(size.width * 0.5f, size.height * 0.5f));
        picture->addChild(glow, -1, kGlowTag);
    }
    // Ten motions share a row, and each takes two cells, one above the other, so a row is 200
    // high. Motion 8 gives b = 12: column 2, row 1, with cells at (200, 200) and (200, 300).
    const int b = m_nMotion + 4;
    const float x = static_cast<float>((b % 10) * 100);
    const float y = static_cast<float>((b / 10) * 200);
    pf::FrameAnimation* frames = pf::FrameAnimation::create(0.5f);
    frames->addFrame(kMotionAtlas, pf::Rect2(x, y, 100, 100));
    frames->addFrame(kMotionAtlas, pf::Rect2(x, y + 100.0f, 100, 100));
    picture->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));
    // Holds in the small notice only, as ArrangeImages sets its own scale for the large types.
    picture->setScale(0.8f);
    AddImage(picture);
}

// Puts the title 40 above the lower edge of BaseTypeB and keeps it in m_pTitle, through which
// ClearImages removes it.
void UIRewardNotify::MakeTitleLabel(const std::string& text, const std::string& font)
{
    auto* baseB = Get<pf::SceneNode>("BaseTypeB");
    pf::Label* label = pf::Label::createWithTTF(text, font, 34);
    if (!label || !baseB)
        return;
    StyleWhite(label, 2, 2.0f);
    const pf::Float2 bottom = PointOf(baseB, 0.5f, 0.0f);
    Place(label, 0.5f, 0.0f, pf::Float2(bottom.x, bottom.y + 40.0f));
    addChild(label);
    m_pTitle = label;
}

// Returns the title for kinds 22 to 28 and 30 to 33, and an empty text for the rest.
std::string UIRewardNotify::TitleText(std::uint8_t kind)
{
    if (kind >= 22 && kind <= 28)
    {
        // A missing package shows no title rather than another package's.
        const StShopPackageData* package =
            ReferenceManager::ShopTable.GetShopPackageOriginalData(kind == 28 ? 0 : kind - 22);
        return package ? LanguageText(package->m_nDescTextID) : std::string();
    }
    switch (kind)
    {
    case 30:
        return HeroName() + " + GOLD BOOSTER";
    case 31:
        return HeroName() + " + DIAMOND";
    case 32:
    {
        const StShopHeroPackageData* package =
            ReferenceManager::ShopTable.GetShopHeroPackageOriginalData(kPackageHeroItem);
        // Without the package or its text the whole title is dropped, so no title with a gap
        // between the plus signs appears.
        if (!package)
            return {};
        const std::string item = LanguageText(package->m_nTitleTextID);
        if (item.empty())
            return {};
        return HeroName() + " + " + item + " + COSTUMES";
    }
    case 33:
        return "HERO + GOLD + DIAMOND";
    default:
        return {};
    }
}

// Kinds below 22 carry no title. Call this before SetRewardImageEquip, which sets an item name as
// title only when there is none yet.
void UIRewardNotify::SetTitle(std::uint8_t kind)
{
    if (kind < 22)
        return;
    const std::string font = kind <= 28 ? defaultTTFName : std::string(kBlackFont);
    MakeTitleLabel(TitleText(kind), font);
}

// Draws the hero wearing the given items into a canvas of its own, which is then treated like any
// other picture. The canvas is added even when the character cannot be created, so it still takes
// a place in the row.
void UIRewardNotify::SetRewardImageEquip(std::uint8_t hero, std::vector<int>&& items)
{
    pf::OffscreenCanvas* canvas = pf::OffscreenCanvas::create(100, 100, pf::PixelFormat::RGBA8888,
                                                              pf::DepthStencilFormat::Depth24Stencil8);
    if (!canvas)
        return;
    canvas->setAutoDraw(true);
    // Depth is cleared along with colour because the character is a 3D model drawn again into the
    // same canvas. The clear colour is fully transparent, so the notice shows behind the hero.
    canvas->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth |
                          pf::OffscreenCanvas::kClearStencil);
    canvas->setClearColor(pf::RgbaF(0, 0, 0, 0));
    canvas->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    const StItemData* last = nullptr;
    if (PreviewCharacter* preview = PreviewCharacter::create(hero))
    {
        preview->setScale(12.0f);
        preview->setRotation3D(pf::Float3(0, 0, 0));
        preview->setPosition3D(pf::Float3(0, -90, 0));
        bool weapon = false;
        for (int number : items)
        {
            const StItemData* item = ReferenceManager::Item.Items().GetData(number);
            // Numbers unknown to the item table are skipped, and the others are still equipped.
            if (!item)
                continue;
            preview->Equip(item);
            // Item types 0 and 1 count as a weapon. Only without one is the animation started
            // here.
            weapon = weapon || item->m_byItemType == 0 || item->m_byItemType == 1;
            last = item;
        }
        if (!weapon)
            preview->RepeatAnimation(0, 0);
        // The last argument is the tag 0 under which ClearImages looks for the character to
        // release.
        canvas->addChild(preview, 0, 0);
    }
    if (!m_pTitle && last)
        MakeTitleLabel(std::string(last->m_szName, strnlen(last->m_szName, sizeof last->m_szName)),
                       kBlackFont);
    AddImage(canvas);
}

// Spreads the pictures evenly around the centre of BaseTypeB: the first in the middle, the next
// ones in turn to the right and left.
void UIRewardNotify::ArrangeImages()
{
    auto* baseB = Get<pf::SceneNode>("BaseTypeB");
    const int n = static_cast<int>(m_vecImages.size());
    if (!baseB || n < 1)
        return;
    // The gap shrinks as pictures are added, and an even number is shifted left by half a gap to
    // stay centred. Three pictures have a gap of 280 and stand at 0, 280 and -280; two have a gap
    // of 340 and a shift of 170, and stand at -170 and 170.
    const int d = 460 - 60 * n;
    const int shift = n % 2 == 0 ? std::abs(d) / 2 : 0;
    const pf::Float2 centre = PointOf(baseB, 0.5f, 0.5f);
    const bool large = m_btType == 1 || m_btType == 2;
    for (int i = 0; i < n; ++i)
    {
        pf::SceneNode* picture = m_vecImages[static_cast<std::size_t>(i)];
        const int k = (i + 1) / 2;
        const int sign = i % 2 == 1 ? 1 : -1;
        const float offset = static_cast<float>(k * d * sign - shift);
        picture->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        picture->setPosition(pf::Float2(centre.x + offset, centre.y + (large ? -30.0f : 0.0f)));
        if (large)
        {
            // One picture gets 1.2 and each further one takes off 0.15, so four are shown at 0.75.
            picture->setScale(1.2f - 0.15f * static_cast<float>(n - 1));
        }
        else if (pf::SceneNode* glow = picture->getChildByTag(kGlowTag))
        {
            glow->runAction(pf::RotateBy::create(2.0f, 120.0f));
            // Runs beside the rotation: the glow turns for two seconds but has faded out after one
            // and a half.
            glow->runAction(pf::Sequence::create({pf::Delay::create(1.0f), pf::FadeTo::create(0.5f, 0)}));
        }
        picture->runAction(
            pf::Sequence::create({pf::ScaleBy::create(0.15f, 1.1f), pf::ScaleBy::create(0.15f, 0.9f)}));
    }
}

void UIRewardNotify::Close()
{
    // Touches during the lock are dropped, not remembered, so the player has to press again.
    if (!m_bClosable)
        return;
    ClearImages();
    Hide();
    // The function is taken out and the member emptied before the call, so it runs once only and
    // may itself store a new one for the next notice. A moved-from function has no defined
    // content, hence the explicit null.
    std::function<void()> func = std::move(m_funcClose);
    m_funcClose = nullptr;
    if (func)
        func();
}
