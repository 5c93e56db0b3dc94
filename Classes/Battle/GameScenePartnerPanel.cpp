// The duo partner of a custom team: choosing it with a notice, and its small panel under the HP bar
// (HP and barrier, a hit flash, the down mark with a pulsing help call) with its chat calls.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr unsigned char kChatSystem = 2;
constexpr unsigned char kGameStatePlaying = 1;
// Falls and area blasts take the partner out for good: nobody can help then.
constexpr unsigned char kDamageFall = 7;
constexpr unsigned char kDamageRemoved = 101;
constexpr int kTextPartnerChosen = 100;
constexpr int kTextPartnerLeft = 101;
// ShowPartnerNotice treats this as a buffer size with its end mark: text of 256 bytes or more is
// cut to 255.
constexpr std::size_t kNoticeBytes = 256;
constexpr float kNoticeSeconds = 3.0f;
// The length that full health and full barrier fill together, not health alone. It is the panel's
// 200 units less 6 at either end.
constexpr float kFillLength = 188.0f;
constexpr float kFillHeight = 7.0f;
// Beyond 60 units the partner's hit is heard.
constexpr float kHurtSoundDistanceSq = 3600.0f;

// These tags are the only link between BuildPartnerPanel, which sets them, and
// UpdateCustomTeamHPUI, which finds the pieces by them again, so each must stay distinct within
// the panel.
enum PartnerChildTag
{
    kTagBack = 0,
    kTagHPFill = 1,
    kTagBarrierFill = 2,
    kTagMark = 3,
    kTagHitFlash = 4,
    kTagDownMark = 5,
    kTagHelpCall = 6,
};

// With this anchor a piece's x is its right edge, so the bars grow to the left and shrink towards
// the right.
const pf::Float2 kBottomRight{1.0f, 0.0f};
const pf::Float2 kMiddleBottom{0.5f, 0.0f};

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node != nullptr)
        node->setVisible(shown);
}

// Without the HP layer there is no panel; the chat calls still go out.
pf::SceneNode* PanelChild(pf::SceneNode* panel, int tag)
{
    return panel != nullptr ? panel->getChildByTag(tag) : nullptr;
}

// The length is bounded by the array, so a name that fills it without a closing zero is still read
// only to its end.
std::string Nickname(const UserInfor& user)
{
    return std::string(user.szNickname, strnlen(user.szNickname, sizeof user.szNickname));
}

// Returns null when the image can't be created, so callers test the result before giving it an
// action. The image starts in the team colour, which a caller may replace.
pf::ImageNode* AddImage(pf::SceneNode* panel, int tag, const char* atlas, const pf::Rect2& rect,
                        const pf::Float2& at, float scale, const pf::Float2& anchor, bool shown)
{
    pf::ImageNode* image = pf::ImageNode::create(atlas, rect);
    if (image == nullptr)
        return nullptr;
    image->setAnchorPoint(anchor);
    image->setPosition(at);
    image->setScale(scale);
    image->setColor(pf::Rgb8::CUSTOM_TEAM);
    image->setVisible(shown);
    panel->addChild(image, 0, tag);
    return image;
}

// Builds the panel once, under the tag by which later updates find it. Pieces that change are
// tagged; the frame is not, as nothing looks it up. The flash and the help call only store their
// actions here, and Replay starts them when needed.
pf::LayerNode* BuildPartnerPanel(pf::SceneNode* inner, int tag)
{
    pf::LayerNode* panel = pf::LayerNode::create();
    panel->setContentSize(pf::Extent2{200.0f, 18.0f});
    panel->setPosition((220.0f + 8.0f) * 0.5f, -(30.0f + 4.0f));
    inner->addChild(panel, 1, tag);

    if (pf::NineSliceImage* frame = pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(0, 140, 32, 32)))
    {
        frame->setContentSize(pf::Extent2{200.0f, 18.0f});
        frame->setAnchorPoint(kBottomRight);
        frame->setPosition(0.0f, 0.0f);
        panel->addChild(frame);
    }
    if (pf::NineSliceImage* back = pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(0, 105, 114, 35)))
    {
        back->setContentSize(pf::Extent2{196.0f, 14.0f});
        back->setAnchorPoint(kBottomRight);
        back->setPosition(-2.0f, 2.0f);
        back->setColor(pf::Rgb8::CUSTOM_TEAM);
        panel->addChild(back, 0, kTagBack);
    }
    pf::ImageNode* fill = pf::ImageNode::create();
    fill->setTextureRect(pf::Rect2(0.0f, 0.0f, kFillLength, kFillHeight));
    fill->setAnchorPoint(kBottomRight);
    fill->setPosition(-6.0f, 6.0f);
    fill->setColor(pf::Rgb8{70, 35, 35});
    panel->addChild(fill, 0, kTagHPFill);
    pf::ImageNode* barrier = pf::ImageNode::create();
    // Empty until UpdateCustomTeamHPUI gives it a width, so a partner without a barrier shows
    // none.
    barrier->setTextureRect(pf::Rect2());
    barrier->setAnchorPoint(kBottomRight);
    barrier->setPosition(0.0f, 6.0f);
    barrier->setColor(pf::Rgb8::WHITE);
    panel->addChild(barrier, 0, kTagBarrierFill);

    const pf::Float2 markAt{0.0f, -12.0f};
    AddImage(panel, kTagMark, "basic2_a4.pvr.ccz", pf::Rect2(735, 630, 85, 90), markAt, 0.5f, kMiddleBottom,
             true);
    if (pf::ImageNode* flash = AddImage(panel, kTagHitFlash, "basic2_a4.pvr.ccz",
                                        pf::Rect2(530, 630, 110, 90), markAt, 0.5f, kMiddleBottom, false))
    {
        // Two frames of 0.08 seconds, then the sequence hides the image itself, so no update has
        // to end the flash.
        pf::FrameAnimation* frames = pf::FrameAnimation::create(0.08f);
        frames->addFrame("basic2_a4.pvr.ccz", pf::Rect2(530, 630, 110, 90));
        frames->addFrame("basic2_a4.pvr.ccz", pf::Rect2(530, 720, 110, 90));
        flash->setUserObject(pf::Sequence::create({pf::FramePlayer::create(frames), pf::Hide::create()}));
    }
    const pf::Float2 downAt{-12.0f, -6.0f};
    AddImage(panel, kTagDownMark, "basic2_a4.pvr.ccz", pf::Rect2(735, 720, 85, 105), downAt, 0.5f,
             kMiddleBottom, false);
    if (pf::ImageNode* help =
            AddImage(panel, kTagHelpCall, "ui2_a8.pvr.ccz", pf::Rect2(940, 670, 51, 45),
                     pf::Float2{downAt.x, downAt.y - 12.0f}, 0.4f, pf::Float2{0.5f, 0.5f}, false))
    {
        help->setColor(pf::Rgb8::WHITE);
        // One pulse takes a second, from 0.4 to 0.6 and back. The second half ends at the scale
        // the image was created with, so the loop has no jump.
        help->setUserObject(pf::RepeatForever::create(
            pf::Sequence::create({pf::ScaleTo::create(0.5f, 0.6f), pf::ScaleTo::create(0.5f, 0.4f)})));
    }
    return panel;
}

// Stop, then run the node's stored action from its start.
void Replay(pf::SceneNode* node)
{
    if (node == nullptr)
        return;
    node->stopAllActions();
    // A node without a stored action is merely stopped.
    if (auto* action = dynamic_cast<pf::Action*>(node->getUserObject()))
        node->runAction(action);
}

void StopHelpCall(pf::SceneNode* help)
{
    if (help == nullptr)
        return;
    help->setVisible(false);
    help->stopAllActions();
}

void ShowPartnerNotice(GameScene* scene, const std::string& text)
{
    std::string line = text;
    if (line.size() >= kNoticeBytes)
        line.resize(kNoticeBytes - 1);
    Mode::ShowNotice(scene, kNoticeSeconds, line);
}
} // namespace

void GameScene::SetCustomTeamMember(UserInfor* user)
{
    UserInfor* me = UserInfoManager::MyClient;
    // During play only the notices are held back; the partner, the panel and the marks still
    // change.
    const bool quiet = Cloud::GameData::GetGameState() == kGameStatePlaying;
    const unsigned int partner = Cloud::GameData::GetCustomTeamIndex();
    // Anything that fails this test, a null user included, falls through to the part below that
    // clears the present partner.
    if (user != nullptr && Cloud::GameData::GetIsUseCustomTeam() && UtilTeam::IsSameTeam(me, user))
    {
        // Choosing oneself or the present partner again changes nothing and repeats no notice.
        if (user == me || user->uUserSeq == partner)
            return;
        // Sequence 0 stands for no partner, so it is never looked up. A partner who can't be found
        // is replaced without the notice of leaving.
        if (UserInfor* previous = partner != 0 ? FindUser(partner) : nullptr)
        {
            UpdateCustomTeamMark(previous);
            if (!quiet)
                ShowPartnerNotice(this, ReferenceManager::Language.GetString(kTextPartnerLeft));
        }
        // Must come before the panel update below, which ignores a user whose sequence is not the
        // stored one.
        Cloud::GameData::SetCustomTeamIndex(user->uUserSeq);
        if (!quiet)
            ShowPartnerNotice(this,
                              UtilLanguage::Format(ReferenceManager::Language.GetString(kTextPartnerChosen),
                                                   Nickname(*user)));
        UpdateCustomTeamHPUI(user, false);
        UpdateCustomTeamMark(user);
        return;
    }
    if (partner == 0)
        return;
    if (UserInfor* previous = FindUser(partner))
        UpdateCustomTeamMark(previous);
    // The panel is hidden, not removed, so the next partner reuses it.
    SetShown(GetHPLayerChildByTag(kTagHPPartnerPanel), false);
    Cloud::GameData::SetCustomTeamIndex(0);
    if (!quiet)
        ShowPartnerNotice(this, ReferenceManager::Language.GetString(kTextPartnerLeft));
}

// Called with any user, but only the chosen partner reaches the drawing part. The hurt flag
// matters only while the partner has health left: it adds the flash and the distant sound.
void GameScene::UpdateCustomTeamHPUI(UserInfor* user, bool hurt)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (user == nullptr || me == nullptr || !Cloud::GameData::GetIsUseCustomTeam())
    {
        SetShown(GetHPLayerChildByTag(kTagHPPartnerPanel), false);
        return;
    }
    // An update for somebody else leaves the panel as it is, rather than hiding it.
    if (user == me || Cloud::GameData::GetCustomTeamIndex() == 0 ||
        Cloud::GameData::GetCustomTeamIndex() != user->uUserSeq)
        return;
    pf::SceneNode* panel = GetHPLayerChildByTag(kTagHPPartnerPanel);
    // Built on first need. If the inner layer is missing too, the panel stays null and the steps
    // below skip its pieces.
    if (panel == nullptr)
        if (pf::SceneNode* inner = GetHPLayerChildByTag(kTagHPInner))
            panel = BuildPartnerPanel(inner, kTagHPPartnerPanel);

    // Down means health of exactly 0 from a cause that still allows help. Negative health counts
    // as gone, whatever the cause.
    const bool down =
        user->sHP == 0 && user->btKillCause[0] != kDamageFall && user->btKillCause[0] != kDamageRemoved;
    if (pf::SceneNode* back = PanelChild(panel, kTagBack))
        back->setColor(user->sHP >= 1 ? pf::Rgb8::CUSTOM_TEAM : down ? pf::Rgb8::DOWN : pf::Rgb8::OUT);

    // Both bars share one scale. With maxima of 100 health and 50 barrier, 75 health gives 75 /
    // 150 * 188 = 94 units, and 25 barrier gives about 31.
    const float total = static_cast<float>(user->iMaxHP) + static_cast<float>(user->iMaxBarrier);
    auto* fill = dynamic_cast<pf::ImageNode*>(PanelChild(panel, kTagHPFill));
    float hpWidth = 0.0f;
    if (user->iMaxHP != 0 && user->sHP >= 0 && total > 0.0f)
        hpWidth = static_cast<float>(user->sHP) / total * kFillLength;
    if (fill != nullptr)
        fill->setTextureRect(pf::Rect2(0.0f, 0.0f, hpWidth, kFillHeight));
    if (user->iMaxBarrier != 0 && user->sBarrier >= 0)
        if (auto* barrier = dynamic_cast<pf::ImageNode*>(PanelChild(panel, kTagBarrierFill)))
        {
            const float width =
                total > 0.0f ? static_cast<float>(user->sBarrier) / total * kFillLength : 0.0f;
            barrier->setTextureRect(pf::Rect2(0.0f, 0.0f, width, kFillHeight));
            // The barrier begins where the health ends, so the health width must be set first.
            // With 94 units of health it starts at -6 - 94 = -100.
            if (fill != nullptr)
                barrier->setPositionX(fill->getPositionX() - fill->getContentSize().width);
        }

    pf::SceneNode* mark = PanelChild(panel, kTagMark);
    pf::SceneNode* downMark = PanelChild(panel, kTagDownMark);
    pf::SceneNode* help = PanelChild(panel, kTagHelpCall);
    if (user->sHP < 1)
    {
        SetShown(mark, false);
        if (downMark != nullptr)
        {
            downMark->setVisible(true);
            downMark->setColor(down ? pf::Rgb8::DOWN : pf::Rgb8::OUT);
        }
        // Stays empty for health of 0 after a fall or removal, and then no chat line is sent.
        char line[64] = {};
        if (down)
        {
            if (help != nullptr)
            {
                help->setVisible(true);
                help->stopAllActions();
                // ScaleTo starts from the current scale, so a pulse cut off halfway is put back to
                // 0.4 before it restarts.
                help->setScale(0.4f);
                Replay(help);
            }
            // A long name is cut to fit: at most 63 bytes are written, with the closing zero after
            // them.
            std::snprintf(line, sizeof line, "[%s] needs your help.", Nickname(*user).c_str());
        }
        else
        {
            StopHelpCall(help);
            if (user->sHP < 0)
                std::snprintf(line, sizeof line, "[%s] has gone.", Nickname(*user).c_str());
        }
        // Nothing remembers the last line, so each call with the partner down or gone sends it
        // again.
        if (line[0] != '\0')
            InputChat(line, nullptr, kChatSystem);
    }
    else
    {
        SetShown(mark, true);
        SetShown(downMark, false);
        StopHelpCall(help);
        if (hurt)
        {
            if (pf::SceneNode* flash = PanelChild(panel, kTagHitFlash))
            {
                // The last replay ended by hiding the image, so it has to be shown again first.
                flash->setVisible(true);
                Replay(flash);
            }
            // Without both models there is no distance to measure, and the sound is left out.
            if (me->pCharModel != nullptr && user->pCharModel != nullptr)
            {
                const pf::Float3 d = me->pCharModel->getPosition3D() - user->pCharModel->getPosition3D();
                if (d.x * d.x + d.y * d.y + d.z * d.z > kHurtSoundDistanceSq)
                    GameSoundMgr::s_inst.Play2D("hurt.ogg", 0.1f, false, 1.0f);
            }
        }
    }

    // Brings back a panel hidden when the last partner was dropped.
    SetShown(panel, true);
    if (m_pUIBRHUD != nullptr)
        if (UIBattleRoyalMiniMap* map = m_pUIBRHUD->GetMiniMap())
            map->SetTeamMemberHP(user->sHP);
}
