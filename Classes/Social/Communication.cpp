/*
 * Holds the communication items each hero owns as 64-bit sets, builds the tab lists from those
 * sets and the item table, and plays the chosen items in the scene. SetCommunicationDataList has
 * to run before GetMotionIcon or GetSelectedCommunicationInfo, which read its lists by position.
 * OnMotionComunicationMotion and OnMotionSpray replace one another's clip through a shared action
 * tag; the first loops until it is stopped, the second ends itself through EndSprayMotion. The
 * prop tables are static and shared by the models, while the prop nodes stay attached to each
 * model and are shown or hidden.
 */
#include "Social/Communication.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "Town/TownScene.h"
#include "UtilFunction/UtilAnimation.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cmath>

Communication* Communication::s_inst = nullptr;
Communication::SubObjectList Communication::subObjList;
Communication::SubObjectRotation Communication::subobjectRot;
// GetMotionIcon has five built-in motions worked into its cell offset, so a change of this count
// needs that offset changed too.
std::uint8_t Communication::Max_Anim = 5;
std::uint8_t Communication::Max_Spray = 10;

namespace
{
// Item types of the table's communication items, by CommunicationType.
constexpr std::uint8_t kItemTypes[3] = {101, 102, 100};
constexpr std::uint8_t kPassCurrency = 5;
constexpr float kEmoticonCell = 80.0f;
constexpr float kSprayCell = 200.0f;

constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateCommunication = 0x8000;
constexpr int kTagMotionClip = 2000;
constexpr int kTagModelCompanion = 0;
constexpr unsigned char kSprayMotion = 0;
constexpr unsigned char kClipSpray = 26;
constexpr unsigned char kClipKindStanding = 1;
constexpr unsigned char kClipKindRunning = 2;
constexpr float kSprayMotionTail = 0.2f;
constexpr const char* kSprayCanBone = "ch02_Bip001 R Hand";
constexpr const char* kSprayCanName = "Spray";
constexpr const char* kSprayCanModel = "spray1.c3b";
constexpr std::uint16_t kWorldCameraMask = 2;
constexpr unsigned char kClipBuiltInMotion = 24;
constexpr unsigned char kClipTableMotion = 25;
constexpr const char* kMotionIconAtlas = "basic42_a4.pvr.ccz";
constexpr float kMotionIconCell = 100.0f;
constexpr float kMotionIconScale = 0.8f;
constexpr float kMotionIconFrameSeconds = 0.5f;

// Tags count only among the children of one node, so the picture's 0 does not clash with the
// companion's 0 on a character model.
constexpr int kTagDecalPicture = 0;
constexpr int kTagDecalEffect = 1;
constexpr float kDecalScale = 0.1f;
constexpr float kDecalPictureScale = 0.3f;
constexpr float kDecalEffectScale = 0.6f;
constexpr float kDecalFadeSeconds = 1.0f;
constexpr unsigned char kDecalRing = 3;
constexpr const char* kBurstAtlas = "effect14p_a8.pvr.ccz";
constexpr int kBurstFrames = 5;
constexpr float kBurstFrameSeconds = 0.05f;

// The can in the right hand, made on first use; none on a model without that bone.
pf::SceneNode* SprayCan(pf::ModelNode& model)
{
    pf::BoneSocket* hand = model.hasBone(kSprayCanBone) ? model.getAttachNode(kSprayCanBone) : nullptr;
    if (hand == nullptr)
        return nullptr;
    // The can is hidden after use, not removed, so later sprays find it here by name and the setup
    // below runs once per hand.
    if (pf::SceneNode* can = hand->getChildByName(kSprayCanName))
        return can;
    pf::ModelNode* can = pf::ModelNode::create(kSprayCanModel);
    if (can == nullptr)
        return nullptr;
    can->setRotation3D(pf::Float3(-90.0f, 0.0f, 0.0f));
    can->setPosition3D(pf::Float3(2.0f, 0.0f, 0.0f));
    can->setName(kSprayCanName);
    can->setCameraMask(kWorldCameraMask, true);
    can->setLightMask(1);
    hand->addChild(can);
    return can;
}
} // namespace

Communication* Communication::GetInstance()
{
    if (!s_inst)
    {
        s_inst = new Communication();
        s_inst->Initialize();
    }
    return s_inst;
}

void Communication::Initialize()
{
    m_iSelectedTab = 0;
    RegistSubObject();
}

void Communication::RegistSubObject()
{
    // Runs on every call, before the test for a filled list, but emplace leaves an existing entry
    // as it is, so repeated calls from IsSubObject change nothing.
    subobjectRot.emplace(13, pf::Float3(0.0f, 0.0f, 135.0f));
    if (!subObjList.empty())
        return;
    // Key 0 stands for the spray. Its prop is a plain node name instead of a model file and has to
    // equal the name SprayCan gives the can, because HideSubObjects finds the can through this
    // entry.
    subObjList[0]["Spray"] = "ch02_Bip001 R Hand";
    subObjList[13]["apple1_1.c3b"] = "ch02_Bip001 L Hand";
    subObjList[13]["apple1_2.c3b"] = "ch02_Bip001 R Hand";
    subObjList[17]["snowman1.c3b"] = "ch02_Bip001 Spine";
}

// Asking also records the hero, so a second call with the same hero returns false. The remembered
// value starts at 0, which means a first call with hero 0 reports no change.
bool Communication::IsChangeChar(std::uint8_t hero)
{
    if (hero == m_btCurrentChar)
        return false;
    m_btCurrentChar = hero;
    return true;
}

int Communication::GetMotionIcon(pf::ImageNode* sprite, unsigned int n) const
{
    const std::vector<CommunicationData>& list = m_vecTabs[COMMUNICATION_MOTION];
    if (sprite == nullptr || n >= list.size())
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Communication",
                                 "[!!WAR!!]motion icon %u is outside its %zu entries", n, list.size());
        return 1;
    }
    const CommunicationData& entry = list[n];
    // Table motions follow the five built-ins on the sheet.
    const int k = entry.btCharacter == 0 ? entry.btNumber - 1 : entry.btNumber + 4;
    // Cells run ten to a row, and the two frames of a motion lie one above the other, so rows of
    // motions are 200 apart. Table motion 8 gives k = 12: x = 200, y = 200, with its second frame
    // at y = 300.
    const float x = kMotionIconCell * static_cast<float>(k % 10);
    const float y = 2.0f * kMotionIconCell * static_cast<float>(k / 10);
    pf::FrameAnimation* frames = pf::FrameAnimation::create(kMotionIconFrameSeconds);
    frames->addFrame(kMotionIconAtlas, pf::Rect2(x, y, kMotionIconCell, kMotionIconCell));
    frames->addFrame(kMotionIconAtlas, pf::Rect2(x, y + kMotionIconCell, kMotionIconCell, kMotionIconCell));
    sprite->setScale(kMotionIconScale);
    sprite->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));
    return 1;
}

void Communication::InactiveSubObject(pf::ModelNode* model)
{
    HideSubObjects(model, false);
}

bool Communication::IsSubObject(unsigned char motion)
{
    // A static call can come before GetInstance has filled the table, so it is registered here
    // before the lookup.
    RegistSubObject();
    return subObjList.find(motion) != subObjList.end();
}

void Communication::ActiveSubObject(pf::ModelNode* model, unsigned char motion)
{
    AttachSubObjects(model, motion, false);
}

void Communication::ActiveSubObject(UserInfor* user, unsigned char motion)
{
    if (user != nullptr)
        AttachSubObjects(user->pCharModel, motion, true);
}

// Common path of both ActiveSubObject forms. A missing bone or an unloadable prop skips only that
// prop, so the motion's other props still appear. Rotation, camera mask and light mask are set
// only when a prop is made; a reused prop keeps the ones from its first use, whichever form asks
// for it.
void Communication::AttachSubObjects(pf::ModelNode* model, unsigned char motion, bool userForm)
{
    const auto props = subObjList.find(motion);
    if (model == nullptr || props == subObjList.end())
        return;
    const auto turn = subobjectRot.find(motion);
    const pf::Float3 rotation = turn != subobjectRot.end() ? turn->second : pf::Float3(0.0f, 0.0f, 0.0f);
    for (const auto& [prop, bone] : props->second)
    {
        pf::BoneSocket* socket = model->hasBone(bone) ? model->getAttachNode(bone) : nullptr;
        if (socket == nullptr)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Communication",
                                     "[!!WAR!!]model %s has no bone %s for %s", model->getFile().c_str(),
                                     bone.c_str(), prop.c_str());
            continue;
        }
        pf::SceneNode* node = socket->getChildByName(prop);
        if (node == nullptr)
        {
            pf::ModelNode* made = pf::ModelNode::create(prop);
            if (made == nullptr)
            {
                pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Communication",
                                         "[!!WAR!!]prop %s could not be loaded", prop.c_str());
                continue;
            }
            made->setRotation3D(rotation);
            made->setName(prop);
            if (userForm)
            {
                made->setCameraMask(kWorldCameraMask, true);
                made->setLightMask(1);
            }
            else
                made->setCameraMask(model->getCameraMask(), true);
            socket->addChild(made);
            node = made;
        }
        // The prop's file also supplies its animation. Without a clip the prop is shown but stands
        // still; with one, the earlier loop is stopped first so that two loops do not run on the
        // same node.
        pf::Clip3D* clip = pf::Clip3D::create(prop);
        node->setVisible(true);
        if (clip != nullptr)
        {
            node->stopAllActions();
            node->runAction(pf::RepeatForever::create(Animate3DExtends::create(clip)));
        }
    }
}

void Communication::HideSubObjects(pf::ModelNode* model, bool keepSprayCan)
{
    if (!model)
        return;
    // Only attach nodes the model already has: looking one up by bone would make it.
    for (pf::SceneNode* child : model->getChildren())
    {
        auto* socket = dynamic_cast<pf::BoneSocket*>(child);
        if (!socket)
            continue;
        for (const auto& motion : subObjList)
            for (const auto& [prop, bone] : motion.second)
            {
                // One bone can carry props of several motions: the right hand holds both the can
                // and apple1_2.c3b. Each entry is therefore matched by bone and then by node name,
                // and keepSprayCan spares only the entry under motion 0.
                if (bone != socket->getBoneName() || (keepSprayCan && motion.first == kSprayMotion))
                    continue;
                if (pf::SceneNode* node = socket->getChildByName(prop))
                {
                    node->setVisible(false);
                    node->stopAllActions();
                }
            }
    }
}

// OnMotionSpray sets fCommMotionTime for a timed spray, so that can is kept while the time is
// above zero. With no time left the can is hidden along with the other props.
void Communication::OffAllSubObject(UserInfor* user)
{
    if (user)
        HideSubObjects(user->pCharModel, user->fCommMotionTime > 0.0f);
}

void Communication::OnMotionComunicationMotion(UserInfor* user, std::uint8_t isTableItem, std::uint8_t number)
{
    if (user == nullptr)
        return;
    Communication* self = GetInstance();
    // The old props must go before the new ones are shown, since this hides registered props of
    // every motion. The state bit is set before the model is checked, so a user without a model
    // still enters the communication state.
    self->OffAllSubObject(user);
    user->uState |= kStateCommunication;
    pf::ModelNode* model = user->pCharModel;
    if (model == nullptr)
        return;
    model->stopActionByTag(kTagMotionClip);
    Animate3DExtends* clip = UtilAnimation::CreateCharacterAnimate(
        isTableItem != 0 ? kClipTableMotion : kClipBuiltInMotion, number);
    if (clip != nullptr)
    {
        pf::RepeatForever* loop = pf::RepeatForever::create(clip);
        loop->setTag(kTagMotionClip);
        model->runAction(loop);
        if (pf::SceneNode* companion = model->getChildByTag(kTagModelCompanion))
        {
            companion->stopActionByTag(kTagMotionClip);
            // The clone gets the tag as well, because the next motion stops the companion's clip
            // by that tag.
            pf::Action* copy = loop->clone();
            copy->setTag(kTagMotionClip);
            companion->runAction(copy);
        }
    }
    // Props are looked up by number alone, without isTableItem. The built-in motions are listed as
    // 1-5, so they do not meet the entries for 13 and 17.
    self->ActiveSubObject(user, number);
}

void Communication::OnMotionSpray(UserInfor* user, bool timed)
{
    if (user == nullptr)
        return;
    user->uState |= kStateCommunication;
    pf::ModelNode* model = user->pCharModel;
    if (model == nullptr)
        return;
    model->stopActionByTag(kTagMotionClip);
    // The clip is chosen once, from the move bit at this moment; a user who starts or stops
    // walking during the spray keeps the clip already picked.
    Animate3DExtends* clip = UtilAnimation::CreateCharacterAnimate(
        kClipSpray, (user->uState & kStateMove) != 0 ? kClipKindRunning : kClipKindStanding);
    if (timed && clip != nullptr)
    {
        // The time covers the clip alone. The closing call comes kSprayMotionTail later, so a clip
        // of 1.5 s leaves fCommMotionTime at 1.5 while EndSprayMotion runs at about 1.7 s.
        user->fCommMotionTime = clip->getDuration();
        user->fMotionTime = 0.0f;
    }
    if (pf::SceneNode* can = SprayCan(*model))
        can->setVisible(true);
    if (clip == nullptr)
        return;
    // The callback carries the sequence number instead of the pointer, because the user may be
    // gone by the time it runs. EndSprayMotion looks the user up again and, in the town, gives up
    // when nobody is found.
    const unsigned int seq = user->uUserSeq;
    pf::Sequence* motion = pf::Sequence::create(
        {clip, pf::Delay::create(kSprayMotionTail), pf::Call::create([seq] { EndSprayMotion(seq); })});
    motion->setTag(kTagMotionClip);
    model->runAction(motion);
    if (pf::SceneNode* companion = model->getChildByTag(kTagModelCompanion))
    {
        companion->stopActionByTag(kTagMotionClip);
        pf::Action* copy = motion->clone();
        copy->setTag(kTagMotionClip);
        companion->runAction(copy);
    }
}

void Communication::EndSprayMotion(unsigned int userSeq)
{
    // The battle is asked first and handles the end completely; the town path below runs only when
    // there is no battle scene.
    if (GameScene* battle = Cloud::MapData::GetGameScene())
    {
        // The battle's own end also takes the can out of the hand.
        battle->EndCommunicationMotion(userSeq);
        return;
    }
    TownScene* town = Cloud::MapData::GetTownScene();
    UserInfoManager* users = Manager::User();
    UserInfor* user = users != nullptr ? users->GetUserByUserSeq(userSeq) : nullptr;
    if (town == nullptr || user == nullptr)
        return;
    town->OffMotion(user, static_cast<int>(kStateCommunication));
    // Hiding is enough: the can stays under the hand for SprayCan to find at the next spray.
    if (user->pCharModel != nullptr)
        if (pf::SceneNode* can = SprayCan(*user->pCharModel))
            can->setVisible(false);
}

// Neither sprite gets a texture here. DrawSpray fills the picture and SpawnSprayEffectAnimation
// the effect, both finding their sprite by tag, so one decal can be repainted with another spray.
// The caller has to add the returned node to a layer.
pf::ModelNode* Communication::CreateSprayDecal(float scale)
{
    pf::ModelNode* node = pf::ModelNode::create();
    node->setScale(scale);
    node->setVisible(true);
    node->setLightMask(1);
    pf::ImageNode* picture = pf::ImageNode::create();
    picture->setScale(kDecalPictureScale);
    picture->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    picture->setVisible(true);
    node->addChild(picture, 0, kTagDecalPicture);
    pf::ImageNode* effect = pf::ImageNode::create();
    effect->setScale(kDecalEffectScale);
    effect->setPosition3D(pf::Float3(-0.01f, 0.0f, 0.0f));
    effect->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    effect->setVisible(true);
    node->addChild(effect, 0, kTagDecalEffect);
    node->setCameraMask(kWorldCameraMask, true);
    return node;
}

// Values are taken row by row, so m[6] goes to row 1, column 2. The position in m[12..14] is left
// out on purpose of the last row: DrawSpray gives it to the node through setPosition3D, and m[15]
// alone fills the corner.
pf::Matrix4 Communication::SprayPlacement(const float m[16])
{
    pf::Matrix4 placement;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            placement.at(row, col) = m[row * 4 + col];
    placement.at(3, 0) = 0.0f;
    placement.at(3, 1) = 0.0f;
    placement.at(3, 2) = 0.0f;
    placement.at(3, 3) = m[15];
    return placement;
}

void Communication::DrawSpray(pf::LayerNode* layer, UserInfor* user, std::uint8_t hero, std::uint8_t number,
                              const float m[16], bool modeArt, std::uint8_t artIndex, bool artFlag)
{
    // The placement is checked before anything else is touched, so a rejected spray neither makes
    // a decal nor moves the user's ring on.
    if (m == nullptr)
        return;
    // A placement from the wire that is not finite would carry NaN into the scene's transforms.
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i]))
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Communication",
                                     "[!!WAR!!]spray placement value %d is not finite; not drawn", i);
            return;
        }
    pf::SceneNode* node = nullptr;
    if (modeArt)
        node = Mode::Mgr::GetSpray()->GetDrawnFineArt(layer, artIndex, user, artFlag);
    else if (user != nullptr && layer != nullptr)
    {
        // btSprayIndex names the slot to use next, and the modulo keeps any stored value within
        // the three slots. After slots 0, 1 and 2 the fourth spray takes slot 0 again, repainting
        // the oldest decal.
        const unsigned char cursor = static_cast<unsigned char>(user->btSprayIndex % kDecalRing);
        // Bound by reference so that a newly made decal is stored in the user's slot; a copy of
        // the pointer would leave the slot empty and make a new node each time.
        pf::SceneNode*& decal = user->pSprayModel[cursor];
        if (decal == nullptr)
        {
            decal = CreateSprayDecal(kDecalScale);
            layer->addChild(decal);
        }
        node = decal;
        user->btSprayIndex = static_cast<unsigned char>((cursor + 1) % kDecalRing);
    }
    if (node == nullptr)
        return;
    node->setPosition3D(pf::Float3(m[12], m[13], m[14]));
    node->setAdditionalTransform(SprayPlacement(m));
    // A node supplied by the spray mode may be built differently, so a missing picture child skips
    // only the painting.
    if (auto* picture = dynamic_cast<pf::ImageNode*>(node->getChildByTag(kTagDecalPicture)))
    {
        const CommunicationSpriteInfo info = GetSpraySpriteInfo(hero, number);
        // A reused decal may still be fading in from its last spray. That action is stopped before
        // opacity drops to 0, the starting point of the new fade.
        picture->stopAllActions();
        picture->setPosition(pf::Float2(0.0f, 0.0f));
        if (!picture->setTexture(info.first))
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Communication",
                                     "[!!WAR!!]spray atlas %s missing", info.first.c_str());
        picture->setTextureRect(info.second);
        picture->setVisible(true);
        picture->setOpacity(0);
        picture->runAction(pf::FadeIn::create(kDecalFadeSeconds));
    }
    SpawnSprayEffectAnimation(node);
}

void Communication::SpawnSprayEffectAnimation(pf::SceneNode* node)
{
    auto* effect =
        node != nullptr ? dynamic_cast<pf::ImageNode*>(node->getChildByTag(kTagDecalEffect)) : nullptr;
    if (effect == nullptr)
        return;
    // The last burst may still be running, or its fade may have left the sprite at opacity 0, so
    // both are reset before the next one.
    effect->stopAllActions();
    effect->setOpacity(255);
    pf::FrameAnimation* burst = pf::FrameAnimation::create(kBurstFrameSeconds);
    // Frames lie side by side, 200 apart, frame 4 at x = 800. Five frames of 0.05 s take 0.25 s
    // before the one-second fade.
    for (int i = 0; i < kBurstFrames; ++i)
        burst->addFrame(kBurstAtlas, pf::Rect2(200.0f * static_cast<float>(i), 860.0f, 200.0f, 160.0f));
    effect->runAction(pf::Sequence::create({pf::FramePlayer::create(burst), pf::FadeOut::create(1.0f)}));
}

// Owned sets and tab lists go with the instance, and so do references and entry pointers handed
// out from them. The static prop tables remain, and a later GetInstance starts with empty sets.
void Communication::Release()
{
    delete s_inst;
    s_inst = nullptr;
}

// The positions have to agree with CommunicationType and kItemTypes: sets are written through this
// mapping but IshaveCommunicationItem reads them by the enum value.
int Communication::SetIndex(unsigned char type)
{
    switch (type)
    {
    case 101:
        return 0;
    case 102:
        return 1;
    case 100:
        return 2;
    default:
        return -1;
    }
}

void Communication::AddUserCommunicationItem(unsigned char hero, unsigned char type, unsigned char number)
{
    const int set = SetIndex(type);
    if (hero < 1 || hero > 28 || set < 0)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Communication",
                                 "[!!WAR!!]communication item of hero %d type %d ignored", hero, type);
        return;
    }
    // (number - 1) mod 64 taken on unsigned values: number 0 gives bit 63.
    m_ulUserBits[hero - 1][set] |= std::uint64_t{1} << ((static_cast<unsigned int>(number) + 63u) % 64u);
}

// Zero stands for an empty set as well as for an unknown hero or type, so a caller cannot tell
// these apart.
std::uint64_t Communication::GetUserCommunicationBits(unsigned char hero, unsigned char type) const
{
    const int set = SetIndex(type);
    if (hero < 1 || hero > 28 || set < 0)
        return 0;
    return m_ulUserBits[hero - 1][set];
}

void Communication::SetUserCommunicationBit(unsigned char hero, unsigned char kind, std::uint64_t bits)
{
    if (hero < 1 || hero > 28 || kind > 2)
        return;
    m_ulUserBits[hero - 1][kind] = bits;
}

bool Communication::IshaveCommunicationItem(unsigned char hero, CommunicationType type,
                                            std::uint8_t number) const
{
    // Tested before the range checks, so hero 0 passes with any type and number.
    if (hero == 0)
        return true;
    if (hero > 28 || type > COMMUNICATION_SPRAY || number == 0 || number > 64)
        return false;
    // The checks above keep the shift within 0-63, since shifting a 64-bit value by 64 is
    // undefined. Number 5 reads bit 4.
    return (m_ulUserBits[hero - 1][type] >> (number - 1)) & 1u;
}

int Communication::SetCommunicationDataList(std::uint8_t hero, CommunicationType type)
{
    if (type > COMMUNICATION_SPRAY)
        return 0;
    std::vector<CommunicationData>& list = m_vecTabs[type];
    // Clearing makes entry pointers from GetSelectedCommunicationInfo invalid, so they must not be
    // kept across a rebuild.
    list.clear();
    const std::uint8_t builtIns[3] = {kBuiltInEmoticons, Max_Anim, Max_Spray};
    const std::uint8_t itemType = kItemTypes[type];
    const std::uint8_t builtIn = builtIns[type];
    const auto tableCount = static_cast<std::uint8_t>(ReferenceManager::Item.GetItemsByType(itemType).size());
    const auto total = static_cast<std::uint8_t>(builtIn + tableCount);
    for (std::uint8_t i = 1; i <= builtIn; ++i)
        list.push_back({type, 0, i});
    // Table numbers start again at 1 after the built-ins: with 5 built-in motions and 12 table
    // items, i runs from 6 to 17 and number from 1 to 12. The counter is wider than total because
    // an 8-bit one could never pass a total of 255.
    for (unsigned int i = builtIn + 1u; i <= total; ++i)
    {
        const auto number = static_cast<std::uint8_t>(i - builtIn);
        if (IshaveCommunicationItem(hero, type, number))
        {
            list.push_back({type, hero, number});
            continue;
        }
        const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, itemType);
        if (item == nullptr)
            continue; // a gap in the table's numbering
        const bool eventClosed = item->m_byEvent != 0 &&
                                 !EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(item->m_byEvent));
        // Items the hero does not own are listed too, so being in the list does not prove
        // ownership. The one kind left out is a pass-currency item of another season whose event
        // is not closed.
        if (eventClosed || item->m_byCurrency != kPassCurrency ||
            PassMgr::GetInstance()->IsCurrentSeasonItem(item->m_byItemType,
                                                        static_cast<std::uint32_t>(item->m_nItemNumber)))
            list.push_back({type, hero, number});
    }
    return 0;
}

const std::vector<CommunicationData>& Communication::GetCommunicationDataList(int type) const
{
    // A static empty list gives a bad tab number something that outlives the call, as the method
    // returns a reference.
    static const std::vector<CommunicationData> none;
    return type >= 0 && type <= COMMUNICATION_SPRAY ? m_vecTabs[type] : none;
}

const CommunicationData* Communication::GetSelectedCommunicationInfo(CommunicationType type,
                                                                     std::uint8_t n) const
{
    const std::vector<CommunicationData>& list = GetCommunicationDataList(type);
    if (n < list.size())
        return &list[n];
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Communication",
                             "[!!WAR!!]communication entry %d of tab %d is outside its %zu entries", n, type,
                             list.size());
    return nullptr;
}

CommunicationSpriteInfo Communication::GetEmoticonSpriteInfo(std::uint16_t hero, std::uint8_t number)
{
    if (number == 0)
        return {"basic33_a4.pvr.ccz", pf::Rect2()};
    const float column = kEmoticonCell * static_cast<float>((number - 1) % 12);
    const float row = kEmoticonCell * static_cast<float>((number - 1) / 12);
    // The 28 built-ins take three rows of 12 at the top of this sheet, 240 high, which is why hero
    // 1's band starts at 240. Heroes above 27 get these pictures as well.
    if (hero == 0 || hero > 27)
        return {"basic33_a4.pvr.ccz", pf::Rect2(column, row, kEmoticonCell, kEmoticonCell)};
    // Every hero has a band of two rows, with cells for numbers 1-23.
    struct Sheet
    {
        std::uint16_t firstHero;
        const char* file;
        float top;
    };
    // Ordered from the highest first hero down, because the first match wins. Hero 12 with number
    // 14 matches the sheet starting at 11: column 80, row 80 plus one band of 160, so the cell is
    // at (80, 240).
    static constexpr Sheet kSheets[] = {{23, "basic43_a4.pvr.ccz", 0.0f},
                                        {17, "basic36_a4.pvr.ccz", 0.0f},
                                        {11, "basic35_a4.pvr.ccz", 0.0f},
                                        {5, "basic34_a4.pvr.ccz", 0.0f},
                                        {1, "basic33_a4.pvr.ccz", 240.0f}};
    for (const Sheet& sheet : kSheets)
        if (hero >= sheet.firstHero)
        {
            if (number > 23)
                return {sheet.file, pf::Rect2()};
            return {sheet.file, pf::Rect2(column, row + sheet.top + 160.0f * (hero - sheet.firstHero),
                                          kEmoticonCell, kEmoticonCell)};
        }
    return {"basic33_a4.pvr.ccz", pf::Rect2()};
}

CommunicationSpriteInfo Communication::GetSpraySpriteInfo(std::uint16_t hero, std::uint8_t number)
{
    // The number itself, not number - 1, picks the column, so number 5 is back in column 0.
    // Built-in 7 lies at (400, 200).
    const float column = kSprayCell * static_cast<float>(number % 5);
    if (hero == 0 || hero > 27)
        return {"basic27_a4.pvr.ccz",
                pf::Rect2(column, kSprayCell * static_cast<float>(number / 5), kSprayCell, kSprayCell)};
    static const char* const kFiles[] = {"basic28_a4.pvr.ccz", "basic29_a4.pvr.ccz", "basic30_a4.pvr.ccz",
                                         "basic31_a4.pvr.ccz", "basic32_a4.pvr.ccz", "basic48_a4.pvr.ccz"};
    // Each file holds five heroes, one row apiece. Hero 8 with number 3 uses the second file at x
    // = 600, y = 400, and hero 27 reaches the sixth and last file.
    return {kFiles[(hero - 1) / 5],
            pf::Rect2(column, kSprayCell * static_cast<float>((hero - 1) % 5), kSprayCell, kSprayCell)};
}
