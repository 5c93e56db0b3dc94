/*
 * Handles the picture frames of the spray mode on the client, from registration to the finished
 * painting. SetFineArt fills a centre and a side list, Load then reads the textures from the first
 * side frame, and Initialize covers the frames for the start. The Open methods uncover them again
 * in stages. ProcessSpray and AIProcessSpray cast a ray, pick a frame and let DrawSpray send the
 * request, but nothing is painted at that point. The painting appears later, through
 * GetDrawnFineArt for a received spray or SyncFineArtState for a reported frame state.
 */
#include "Mode/SprayMode.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/Map26.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace Mode
{

// Empty until Load finds the meshes. SetFrameTexture ignores an empty name, so a frame then keeps
// the texture it has.
std::string frameMat0;
std::string frameMat1;
std::string frameMat2;

namespace
{

constexpr const char* kLogTag = "Mode::Spray";
constexpr unsigned char kMode = GAME_MODE_FINE_ART_SPRAY;
// Must stay equal to the initial btTeam of fineArt. It differs from teams 0 and 1, so either team
// may spray a frame that carries it.
constexpr unsigned char kNoTeam = 2;
constexpr unsigned char kBotKind = 2;

constexpr int kStartText = 465;
constexpr int kOpenText = 417;
constexpr int kCentreOpenText = 418;
constexpr float kCentreOpenSeconds = 1.5f;

constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateReload = 64;
constexpr unsigned int kStateSkill = 256;
constexpr unsigned int kStateIceLock = 8192;
// The bits add up to 16 + 64 + 256 + 8192 = 8528. The bot mask below leaves out the skill bit and
// gives 8272, so a bot is not tested for that state.
constexpr unsigned int kPlayerBlocked = kStateDead | kStateReload | kStateSkill | kStateIceLock;
constexpr unsigned int kBotBlocked = kStateDead | kStateReload | kStateIceLock;

constexpr float kBotEyeHeight = 4.0f;
// A frame box thinner than this along the hit face's axis was met at its edge.
constexpr float kEdgeDepth = 0.1f;
// The painting stands this far in front of the frame; the transform lifts it once more.
constexpr float kArtLift = 0.32f;
constexpr float kTransformLift = 0.2f;

constexpr float kSideArtScale = 0.1f;
// A quarter larger than a side painting: 0.125 / 0.1 = 1.25.
constexpr float kCentreArtScale = 0.125f;
constexpr int kTagPicture = 0;
constexpr int kTagPainter = 100;
constexpr float kPainterFontSize = 15.0f;
constexpr float kPainterScale = 0.3f;
constexpr int kPainterOutline = 4;
constexpr std::uint16_t kWorldCameraMask = 2;

constexpr std::uint8_t kSeeThroughOpacity = 100;
constexpr std::uint8_t kSolidOpacity = 255;

// Reset and Release do without this test, so they clear the frames whatever mode is set by then.
bool InSprayMode()
{
    return Cloud::MapData::GetMode() == kMode;
}

// A frame without a curtain counts as covered until it is opened.
bool IsCovered(const fineArt& frame)
{
    // With a curtain, its visibility decides and bOpened is not read. A registered frame whose
    // curtain is still hidden therefore counts as uncovered until Initialize shows it.
    return frame.pCurtain != nullptr ? frame.pCurtain->isVisible() : !frame.bOpened;
}

// Curtain and flag change together because they have different readers: IsCovered looks at the
// curtain, while the spray methods look at bOpened.
void Uncover(fineArt& frame)
{
    if (frame.pCurtain != nullptr)
        frame.pCurtain->setVisible(false);
    frame.bOpened = true;
}

void SetFrameTexture(const fineArt& frame, const std::string& texture)
{
    // An empty name means Load found no such texture; returning here keeps the current one on the
    // frame.
    if (frame.pFrame == nullptr || texture.empty())
        return;
    if (pf::MeshPart* canvas = frame.pFrame->getMeshByIndex(0))
        canvas->setTexture(texture);
}

// The painter's name on a centre frame's painting, in the painter team's colours.
void SetPainterName(pf::SceneNode& art, const std::string& name, unsigned char team)
{
    // The label is found again by its tag, so a repainted frame gets new text on the same label
    // instead of a second label on top.
    auto* label = dynamic_cast<pf::Label*>(art.getChildByTag(kTagPainter));
    if (label == nullptr)
    {
        label = UtilGUI::CreateHighQualitySystemFont(name, kPainterFontSize, false, pf::Extent2{},
                                                     pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        if (label == nullptr)
            return;
        // Size, place and camera mask are set once, when the label is made. Text and colours are
        // renewed on later calls because another team may have taken the frame.
        label->setScale(kPainterScale);
        label->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        label->setPosition(pf::Float2(0.0f, -32.0f));
        art.addChild(label, 0, kTagPainter);
        label->setCameraMask(kWorldCameraMask, true);
    }
    else
        label->setString(name);
    // Team 1 gets TORMO text with a SARN outline; other values get the reverse.
    const bool tormo = team == 1;
    label->setTextColor(pf::Rgba8(tormo ? pf::Color3B::TORMO : pf::Color3B::SARN, 255));
    label->enableOutline(pf::Rgba8(tormo ? pf::Color3B::SARN : pf::Color3B::TORMO, 255), kPainterOutline);
}

// The painting in front of its frame, turned to the frame's facing.
void PlaceArt(pf::SceneNode& art, const fineArt& frame)
{
    // Built from the frame's own facing, not from the normal of a hit, so the painting sits the
    // same way whoever sprayed it. Elements 12 to 14 hold the position already lifted off the
    // frame. pFrame must not be null here, which SetFineArt ensures at registration.
    float m[16];
    Spray::MakeSprayTransform(frame.pFrame->getPosition3D(), frame.vNormal, m);
    art.setPosition3D(pf::Float3(m[12], m[13], m[14]));
    art.setAdditionalTransform(Communication::SprayPlacement(m));
}

void DropArt(fineArt& frame)
{
    if (frame.pArt != nullptr)
        frame.pArt->removeFromParent();
    // A null pArt is the sign for SyncFineArtState and DrawFineArt to make a new painting, so the
    // pointer must not outlive the removal.
    frame.pArt = nullptr;
}

void SetPictureOpacity(const fineArt& frame, std::uint8_t opacity)
{
    if (frame.pArt != nullptr)
        if (pf::SceneNode* picture = frame.pArt->getChildByTag(kTagPicture))
            picture->setOpacity(opacity);
}

// The first box hit along the ray, or the largest float on a miss.
float HitDistance(const pf::Ray3& ray, const pf::Box3& box, pf::Float3* normal = nullptr)
{
    // The result of HitBox is not read. The start value marks the miss, and callers count on it
    // being larger than kSprayReach.
    float t = FLT_MAX;
    ray.HitBox(box, t, normal);
    return t;
}

} // namespace

void SprayStartNotify(GameScene* scene)
{
    ShowNotice(scene, kStartNoticeSeconds, ReferenceManager::Language.GetString(kStartText));
}

void OpenNotify()
{
    ShowNotice(Cloud::MapData::GetGameScene(), kEventNoticeSeconds,
               ReferenceManager::Language.GetString(kOpenText));
}

void CenterOpenNotify()
{
    ShowNotice(Cloud::MapData::GetGameScene(), kCentreOpenSeconds,
               ReferenceManager::Language.GetString(kCentreOpenText));
}

void Spray::SetFineArt(pf::ModelNode* frame, pf::ModelNode* curtain, pf::Float3 normal, bool centre)
{
    if (!InSprayMode())
        return;
    // A refused frame takes no place in the list, so the frames registered after it move down by
    // one index.
    if (frame == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                "[!!WAR!!]a frame without a model is not registered");
        return;
    }
    auto record = std::make_unique<fineArt>();
    record->pFrame = frame;
    record->pCurtain = curtain;
    record->vNormal = normal;
    // Hidden only until Initialize, which shows it again as the cover of a closed frame.
    if (curtain != nullptr)
        curtain->setVisible(false);
    (centre ? m_vecCenter : m_vecSide).push_back(std::move(record));
}

void Spray::Load(pf::LayerNode* layer, float)
{
    if (!InSprayMode())
        return;
    // The textures come from the first side frame, so the side frames must be registered before
    // this runs. With none, the three names keep their earlier values.
    if (m_vecSide.empty())
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                "[!!WAR!!]no side frame to take the textures from");
    else
    {
        std::string* textures[3] = {&frameMat0, &frameMat1, &frameMat2};
        const pf::ModelNode* first = m_vecSide.front()->pFrame;
        for (std::size_t i = 0; i < 3; ++i)
        {
            // Mesh 0 gives the neutral texture, mesh 1 that of team 0 and mesh 2 that of team 1. A
            // missing mesh skips its own name and the loop goes on with the others.
            const pf::MeshPart* mesh = first->getMeshByIndex(i);
            if (mesh == nullptr)
            {
                pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                         "[!!WAR!!]%s has no mesh %zu for a frame texture",
                                         first->getFile().c_str(), i);
                continue;
            }
            *textures[i] = mesh->getTextureFile();
        }
    }
    // Done even when textures were missing, since the curtains do not depend on them.
    if (layer != nullptr)
        Map26::RegisterObject(*layer);
}

void Spray::Initialize(GameScene* scene)
{
    if (!InSprayMode())
        return;
    Communication::GetInstance()->SetCommunicationDataList(Cloud::GUIData::GetSelectedCharacterIndex(),
                                                           COMMUNICATION_SPRAY);
    for (auto* list : {&m_vecCenter, &m_vecSide})
        for (const auto& frame : *list)
        {
            // This makes IsCovered true for a frame with a curtain. Without it the Open methods
            // would take the frame for uncovered, skip it and leave bOpened false, and no one
            // could spray it.
            if (frame->pCurtain != nullptr)
                frame->pCurtain->setVisible(true);
            // Needs the name that Load stored.
            SetFrameTexture(*frame, frameMat0);
        }
    SystemPacketSend::SendEnterSprayMode();
    SprayStartNotify(scene);
}

void Spray::Reset()
{
    // The records stay in their lists, so the indexes remain valid and Initialize can start
    // another round with the same frames.
    for (auto* list : {&m_vecCenter, &m_vecSide})
        for (const auto& frame : *list)
        {
            if (frame->pCurtain != nullptr)
                frame->pCurtain->setVisible(false);
            DropArt(*frame);
            frame->btTeam = kNoTeam;
            frame->bOpened = false;
        }
}

void Spray::Release()
{
    for (auto* list : {&m_vecCenter, &m_vecSide})
    {
        // The paintings are detached before clear() destroys the records, because the records hold
        // the pointers needed to remove them from the scene.
        for (const auto& frame : *list)
        {
            frame->pFrame = nullptr;
            frame->pCurtain = nullptr;
            DropArt(*frame);
        }
        list->clear();
    }
}

fineArt* Spray::GetFineArt(unsigned char index, bool centre) const
{
    const auto& list = centre ? m_vecCenter : m_vecSide;
    // The records sit behind unique_ptr, so this pointer stays good when the list grows; Release
    // ends its life.
    return index < list.size() ? list[index].get() : nullptr;
}

bool Spray::HasCurtain(const pf::ModelNode* curtain) const
{
    // A null curtain matches nothing, although frames registered without a curtain store null too.
    for (const auto* list : {&m_vecCenter, &m_vecSide})
        for (const auto& frame : *list)
            if (curtain != nullptr && frame->pCurtain == curtain)
                return true;
    return false;
}

void Spray::OpenFrames(int first, int second, int third)
{
    if (!InSprayMode())
        return;
    // With five side frames, the call (0, 4, -1) opens the first and the last and skips -1. A
    // repeated index does no harm, as the frame is no longer covered the second time.
    for (int index : {first, second, third})
    {
        if (index < 0 || static_cast<std::size_t>(index) >= m_vecSide.size())
            continue;
        fineArt& frame = *m_vecSide[static_cast<std::size_t>(index)];
        if (IsCovered(frame))
            Uncover(frame);
    }
    // Shown once per call, even if no frame was opened by it.
    OpenNotify();
}

void Spray::OpenRemainFrames()
{
    if (!InSprayMode())
        return;
    // Frames opened earlier by OpenFrames are passed over, so this can follow it at any stage.
    for (const auto& frame : m_vecSide)
        if (IsCovered(*frame))
            Uncover(*frame);
    OpenNotify();
}

void Spray::OpenCenterFrames()
{
    if (!InSprayMode())
        return;
    for (const auto& frame : m_vecCenter)
        if (IsCovered(*frame))
            Uncover(*frame);
    CenterOpenNotify();
}

void Spray::ProcessSpray(GameScene& scene)
{
    UserInfor* me = UserInfoManager::MyClient;
    // A running communication motion also holds back the spray, so fCommMotionTime has to fall to
    // zero before the next one.
    if (!InSprayMode() || me == nullptr || UtilChar::IsInState(*me, kPlayerBlocked) ||
        me->fCommMotionTime > 0.0f)
        return;
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr)
        return;
    const pf::Matrix4 toWorld = camera->getNodeToWorldTransform();
    const pf::Float3 forward = toWorld.forward();
    pf::Float3 origin = toWorld.translation();
    // The camera stands behind the player (a negative distance): the ray starts about at the player.
    if (!Cloud::InputData::GetIsZoom())
        origin = origin - forward * Cloud::CameraData::GetCameraDistanceZ();
    const pf::Ray3 ray(origin, forward);

    // Starting at the largest float makes the range test below fail if the search leaves the value
    // as it is.
    float reach = FLT_MAX;
    pf::Float3 normal;
    scene.SearchNearMapObject(ray, &reach, &normal, false);
    normal = normal.normalized();
    if (reach > kSprayReach)
        return;
    // The first frame that fits wins, not the nearest one, and side frames are tried before centre
    // frames.
    for (bool centre : {false, true})
    {
        const auto& list = centre ? m_vecCenter : m_vecSide;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            fineArt& frame = *list[i];
            // A frame that already shows the player's own team is passed over, and so is one that
            // is still closed.
            if (!frame.bOpened || frame.btTeam == me->btTeam || frame.pFrame == nullptr)
                continue;
            // The frame's box must be met no farther away than the nearest map surface. If a wall
            // is hit at 6 and the box behind it at 8, the frame is rejected; a miss gives the
            // largest float and is rejected as well.
            if (HitDistance(ray, frame.pFrame->getWorldBox()) <= reach)
            {
                // The normal is that of the map surface, not of the box. The search ends here even
                // if DrawSpray sends nothing.
                DrawSpray(*me, frame, normal, static_cast<unsigned char>(i), centre);
                return;
            }
        }
    }
}

void Spray::AIProcessSpray(GameScene& scene, UserInfor& bot)
{
    if (!InSprayMode() || bot.btUserType != kBotKind || UtilChar::IsInState(bot, kBotBlocked) ||
        bot.pCharModel == nullptr)
        return;
    // The ray starts above the model's position, so the check for obstacles is made from eye level
    // rather than from the ground.
    const pf::Float3 eye = bot.pCharModel->getPosition3D() + pf::Float3(0.0f, kBotEyeHeight, 0.0f);
    for (std::size_t i = 0; i < m_vecSide.size(); ++i)
    {
        fineArt& frame = *m_vecSide[i];
        if (!frame.bOpened || frame.btTeam == bot.btTeam || frame.pFrame == nullptr)
            continue;
        const pf::Box3& box = frame.pFrame->getWorldBox();
        // A bot aims at the middle of each candidate's box, so its own facing plays no part in the
        // choice.
        const pf::Ray3 ray(eye, (box.center() - eye).normalized());
        pf::Float3 faceNormal;
        const float t = HitDistance(ray, box, &faceNormal);
        // The distance to the box is tested first, which spares the map search for frames out of
        // reach.
        if (t > kSprayReach)
            continue;
        float nearest = FLT_MAX;
        pf::Float3 normal;
        // Without a map hit (a frame left out of the collision list) the frame's own face is the surface.
        if (!scene.SearchNearMapObject(ray, &nearest, &normal, true))
            normal = faceNormal;
        // Something stands before the frame. With the box at 9 and a pillar at 5 the bot tries the
        // next frame; equal distances pass, as when the frame itself is the map hit.
        if (nearest < t)
            continue;
        DrawSpray(bot, frame, normal.normalized(), static_cast<unsigned char>(i), false);
        // The bot is turned along the ray after the choice, so that it faces the frame it sprays.
        UtilCharSprite::ApplyRotation(&bot, ray.direction);
        bot.fAISprayTime = kBotSprayPause;
        return;
    }
}

bool Spray::DrawSpray(UserInfor& user, fineArt& frame, const pf::Float3& normal, unsigned char index,
                      bool centre)
{
    if (frame.pFrame == nullptr)
        return false;
    const pf::Float3 size = frame.pFrame->getWorldBox().extent();
    // A normal along x is checked against the depth in z, and the other way round. For a frame 4
    // wide in x and 0.05 deep in z, the normal (0, 0, 1) passes, while (1, 0, 0) means its narrow
    // side was hit and is refused. The comparison with 1 is exact, so this test covers only
    // normals lying on an axis.
    if ((std::fabs(normal.x) == 1.0f && size.z < kEdgeDepth) ||
        (std::fabs(normal.z) == 1.0f && size.x < kEdgeDepth))
        return false;

    Communication* comm = Communication::GetInstance();
    const std::vector<CommunicationData>& list = comm->GetCommunicationDataList(COMMUNICATION_SPRAY);
    const bool bot = user.btUserType == kBotKind;
    auto owned = [comm](const CommunicationData& entry)
    { return comm->IshaveCommunicationItem(entry.btCharacter, COMMUNICATION_SPRAY, entry.btNumber); };
    // The draw below would never end on a list without a spray the player owns.
    bool usable = !list.empty();
    if (usable && !bot)
    {
        usable = false;
        for (const CommunicationData& entry : list)
            usable = usable || owned(entry);
    }
    if (!usable)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "[!!WAR!!]no spray to use among %zu entries; nothing sent", list.size());
        return false;
    }
    const CommunicationData* choice = nullptr;
    // Draws at random and, for a player, draws again until an owned spray comes up. The upper
    // bound size() - 1 relies on the check for an empty list above, since 0 - 1 would wrap to a
    // huge index.
    do
        choice = &list[UtilMath::RandomValue(0u, static_cast<unsigned int>(list.size() - 1))];
    while (!bot && !owned(*choice));

    float m[16];
    MakeSprayTransform(frame.pFrame->getPosition3D(), normal, m);
    // The bot message names the bot by its sequence number and has no centre flag, which fits
    // AIProcessSpray passing side frames only. The player message carries the flag because the
    // same index can exist in both lists.
    if (bot)
        SystemPacketSend::SendSprayInModeAI(user.uUserSeq, index, choice->btCharacter, choice->btNumber, m);
    else
        SystemPacketSend::SendSprayInMode(centre, index, choice->btCharacter, choice->btNumber, m);
    return true;
}

// Expects n to be of unit length and not vertical, since a vertical n gives no right vector. For
// position (5, 2, 3) and n (0, 0, 1), right is (1, 0, 0), up is (0, 1, 0) and q is (5, 2, 3.32),
// so the rows are 1 0 0 0, 0 1 0 0, 0 0 1 0.2 and 5 2 3.32 1.
void Spray::MakeSprayTransform(const pf::Float3& position, const pf::Float3& n, float out[16])
{
    const pf::Float3 q = position + n * kArtLift;
    const pf::Float3 right = pf::Float3(0.0f, 1.0f, 0.0f).cross(n).normalized();
    const pf::Float3 up = n.cross(right).normalized();
    const float rows[16] = {
        right.x, up.x, n.x, kTransformLift * n.x, right.y, up.y, n.y, kTransformLift * n.y,
        right.z, up.z, n.z, kTransformLift * n.z, q.x,     q.y,  q.z, 1.0f};
    for (int i = 0; i < 16; ++i)
        out[i] = rows[i];
}

void Spray::SyncFineArtState(unsigned char index, bool centre, unsigned char team, unsigned short hero,
                             unsigned char number, const char* painter)
{
    if (!InSprayMode())
        return;
    fineArt* frame = GetFineArt(index, centre);
    if (frame == nullptr)
        return;
    // Comes before the team test, so a report without a team still opens the frame and leaves it
    // unpainted.
    Uncover(*frame);
    if (team == kNoTeam)
        return;
    if (team == 0)
        SetFrameTexture(*frame, frameMat1);
    else if (team == 1)
        SetFrameTexture(*frame, frameMat2);
    if (frame->pArt == nullptr)
    {
        GameScene* scene = Cloud::MapData::GetGameScene();
        if (scene == nullptr)
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                    "[!!WAR!!]no battle scene for a frame's painting");
            return;
        }
        // Made once per frame; later reports reuse the node and change its name, place and
        // picture.
        frame->pArt = Communication::CreateSprayDecal(centre ? kCentreArtScale : kSideArtScale);
        scene->addChild(frame->pArt);
    }
    if (centre && painter != nullptr && painter[0] != '\0')
        SetPainterName(*frame->pArt, painter, team);
    PlaceArt(*frame->pArt, *frame);
    if (auto* picture = dynamic_cast<pf::ImageNode*>(frame->pArt->getChildByTag(kTagPicture)))
    {
        const CommunicationSpriteInfo info = Communication::GetSpraySpriteInfo(hero, number);
        picture->setPosition(pf::Float2(0.0f, 0.0f));
        if (!picture->setTexture(info.first))
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "[!!WAR!!]spray atlas %s missing",
                                     info.first.c_str());
        picture->setTextureRect(info.second);
        picture->setVisible(true);
    }
}

pf::SceneNode* Spray::GetDrawnFineArt(pf::LayerNode* layer, unsigned char index, UserInfor* user, bool centre)
{
    fineArt* frame = GetFineArt(index, centre);
    if (frame == nullptr)
        return nullptr;
    pf::SceneNode* art = DrawFineArt(layer, *frame, user);
    // DrawFineArt returns null for a null user, so user can be read in this branch.
    if (art != nullptr && centre)
    {
        // DrawFineArt makes new paintings at the side scale, so a centre painting is resized here.
        art->setScale(kCentreArtScale);
        // The nickname field is not always terminated.
        SetPainterName(*art,
                       std::string(user->szNickname, strnlen(user->szNickname, sizeof user->szNickname)),
                       user->btTeam);
    }
    return art;
}

pf::SceneNode* Spray::DrawFineArt(pf::LayerNode* layer, fineArt& frame, UserInfor* user)
{
    if (user == nullptr)
        return nullptr;
    if (frame.pArt == nullptr)
    {
        if (layer == nullptr)
            return nullptr;
        frame.pArt = Communication::CreateSprayDecal(kSideArtScale);
        layer->addChild(frame.pArt);
    }
    // Recording the team is what makes the spray methods skip this frame for the same team and
    // offer it to the other.
    frame.btTeam = user->btTeam;
    SetFrameTexture(frame, user->btTeam == 1 ? frameMat2 : frameMat1);
    return frame.pArt;
}

void Spray::TransparentProcessCurtain(bool on)
{
    m_bCurtainTransparent = on;
    const std::uint8_t opacity = on ? kSeeThroughOpacity : kSolidOpacity;
    // Paintings count too, because an opened frame has no visible curtain and its picture would
    // still block the view.
    for (auto* list : {&m_vecCenter, &m_vecSide})
        for (const auto& frame : *list)
        {
            if (frame->pCurtain != nullptr)
                frame->pCurtain->setOpacity(opacity);
            SetPictureOpacity(*frame, opacity);
        }
}

} // namespace Mode
