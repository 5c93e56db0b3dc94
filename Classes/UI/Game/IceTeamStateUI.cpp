/*
 * Shows an icon for each user of the two teams and marks those who are dead or frozen. Building
 * the panel makes two rows, a pool of hidden icons for each and two hidden banners. After that
 * UpdateTeamState takes the changes: it hands icons to users or takes them back, then spaces the
 * row again. An icon points to its user through its user data, and null there means the icon is
 * free; a team's active count rises and falls with these assignments. OnAllIceLock works apart
 * from the icons and just replays a banner.
 */
#include "UI/Game/IceTeamStateUI.h"

#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{
// Two state bits joined into the mask 8208, so that a single query covers both.
constexpr unsigned int kStateDeadOrFrozen = 16 | 8192;
constexpr const char* kIconAtlas = "ui_a8.pvr.ccz";
constexpr const char* kPanelAtlas = "ui2_a8.pvr.ccz";
const pf::Rect2 kIconPicture[2] = {pf::Rect2(670, 565, 40, 40), pf::Rect2(710, 565, 40, 40)};
const pf::Rect2 kFrozenMark(570, 260, 45, 45);
const pf::Rect2 kBanner(0, 420, 240, 200);
const pf::Rect2 kBannerInner(240, 420, 240, 200);
constexpr float kBannerScale = 0.65f;
constexpr float kBannerFlashScale = 1.95f;
// The panel's centre lies this far below the top of the visible area, before half its height.
constexpr float kTopMargin = 66.0f;
const pf::Rgb8 kLeftBannerColour(236, 228, 207);
const pf::Rgb8 kRightBannerColour(65, 32, 32);
const pf::Rgb8 kBlinkColour(192, 192, 255);

bool DeadOrFrozen(const UserInfor& user)
{
    return UtilChar::IsInState(user, kStateDeadOrFrozen);
}

bool HasBattle()
{
    return Cloud::MapData::GetGameScene() != nullptr;
}
} // namespace

IceTeamStateUI* IceTeamStateUI::create()
{
    return dynamic_cast<IceTeamStateUI*>(Construct([] { return new IceTeamStateUI(); }, nullptr));
}

bool IceTeamStateUI::createUIByProgramer()
{
    // With a mark size of 45 and an icon scale of 0.6 a cell is 27 units, so five reserved icons
    // give a panel of 135 by 27. Its centre then lies 66 + 13.5 = 79.5 below the top of the
    // visible area.
    const float cell = kMarkSize * m_fIconScale;
    const pf::Extent2 size(kReservedIcons * cell, cell);
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Float2 origin = stage.getVisibleOrigin();
    const pf::Extent2 visible = stage.getVisibleSize();
    setContentSize(size);
    setIgnoreAnchor(false);
    setAnchorPoint(pf::Float2(0.5f, 0.5f));
    setPosition(pf::Float2(origin.x + visible.width * 0.5f,
                           origin.y + visible.height - kTopMargin - size.height * 0.5f));

    for (unsigned char team = 0; team < 2; ++team)
    {
        pf::SceneNode* row = pf::SceneNode::create();
        row->setContentSize(size);
        row->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        // Rows are anchored at their left edge, so x is where a row begins. With a width of 135
        // and a gap of 10, team 0 runs from -77.5 to 57.5 and team 1 starts at 77.5, which leaves
        // 10 on either side of the panel's middle at 67.5.
        const float x = team == 0 ? -(size.width * 0.5f) - m_fGap : size.width * 0.5f + m_fGap;
        row->setPosition(pf::Float2(x, 0.0f));
        addChild(row, 0, team);
        m_pRow[team] = row;
        m_vecIcons[team].reserve(kReservedIcons);
        // The pool is made up front; SetActiveIcon adds to it when a team has more than five
        // users.
        for (int i = 0; i < kReservedIcons; ++i)
            CreateStateIcon(team);
    }

    const pf::Float2 centre(size.width * 0.5f, size.height * 0.5f);
    for (int side = 0; side < 2; ++side)
    {
        pf::ImageNode* banner = pf::ImageNode::create(kPanelAtlas, kBanner);
        // A missing banner picture fails the whole build, while a missing inner picture further
        // down is simply left out.
        if (banner == nullptr)
            return false;
        banner->setScale(kBannerScale);
        if (side == 0)
        {
            banner->setColor(kLeftBannerColour);
            // Held by its top right corner, the left banner grows to the left and downwards when
            // scaled, so its gap to the middle stays the same. The right banner mirrors this.
            banner->setAnchorPoint(pf::Float2(1.0f, 1.0f));
            banner->setPosition(centre + pf::Float2(-m_fGap, -cell));
        }
        else
        {
            banner->setColor(kRightBannerColour);
            banner->setAnchorPoint(pf::Float2(0.0f, 1.0f));
            banner->setPosition(centre + pf::Float2(m_fGap, -cell));
        }
        banner->setVisible(false);
        // The inner picture fades with the banner: one picture.
        banner->setCascadeOpacityEnabled(true);
        if (pf::ImageNode* inner = pf::ImageNode::create(kPanelAtlas, kBannerInner))
        {
            inner->setScale(kBannerScale);
            inner->setAnchorPoint(pf::Float2(0.5f, 0.5f));
            // Child coordinates are in the banner's unscaled units, so its middle is (120, 100).
            // The inner scale of 0.65 comes on top of the banner's own.
            inner->setPosition(pf::Float2(kBanner.size.width * 0.5f, kBanner.size.height * 0.5f));
            banner->addChild(inner);
        }
        // The flash is kept as the banner's user object for PlayBanner to run. A finished run
        // leaves the opacity at 0, so the sequence first restores 255. It also sets the scale of
        // 1.95, three times the resting 0.65, before Show, so that the banner does not appear at
        // its old size. Shrinking takes 0.15 s and fading 0.8 s, 0.95 s in all.
        banner->setUserObject(pf::Sequence::create({
            pf::FadeTo::create(0.0f, 255),
            pf::ScaleTo::create(0.0f, kBannerFlashScale),
            pf::Show::create(),
            pf::ScaleTo::create(0.15f, kBannerScale),
            pf::FadeTo::create(0.8f, 0),
            pf::Hide::create(),
        }));
        addChild(banner);
        m_pBanner[side] = banner;
    }
    return true;
}

void IceTeamStateUI::CreateStateIcon(unsigned char team)
{
    // A team past 1 would index outside the two-element arrays, and without a row there is nothing
    // to attach the icon to.
    if (team > 1 || m_pRow[team] == nullptr)
        return;
    pf::ImageNode* icon = pf::ImageNode::create(kIconAtlas, kIconPicture[0]);
    if (icon == nullptr)
        return;
    icon->setScale(m_fIconScale);
    icon->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    // The x of 0 is provisional: ResetStateIconLayout places the icon once it is in use.
    icon->setPosition(pf::Float2(0.0f, m_pRow[team]->getContentSize().height * 0.5f));
    icon->setVisible(false);
    if (pf::ImageNode* mark = pf::ImageNode::create(kPanelAtlas, kFrozenMark))
    {
        mark->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        mark->setPosition(
            pf::Float2(icon->getContentSize().width * 0.5f, icon->getContentSize().height * 0.5f));
        mark->setOpacity(m_btFrozenOpacity);
        mark->setVisible(false);
        // One blink cycle lasts 1 s. It is stored here, not started; RestartBlink runs it when the
        // icon's user is dead or frozen.
        mark->setUserObject(pf::RepeatForever::create(pf::Sequence::create({
            pf::TintTo::create(0.5f, kBlinkColour),
            pf::TintTo::create(0.5f, pf::Rgb8::WHITE),
        })));
        icon->addChild(mark, 0, kTagFrozenMark);
    }
    m_pRow[team]->addChild(icon);
    m_vecIcons[team].push_back(icon);
}

UserInfor* IceTeamStateUI::LiveUser(const pf::ImageNode* icon)
{
    auto* user = icon != nullptr ? static_cast<UserInfor*>(icon->getUserData()) : nullptr;
    if (user == nullptr)
        return nullptr;
    // A record the registry has freed must not be read.
    bool live = false;
    if (const UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& each)
            {
                // Just the addresses are compared, so this check does not read through the stored
                // pointer.
                if (&each == user)
                    live = true;
            });
    return live ? user : nullptr;
}

// Puts an icon back into the pool: null user data is what SetActiveIcon looks for. The active
// count is left to the callers.
void IceTeamStateUI::ClearIcon(pf::ImageNode* icon)
{
    icon->stopAllActions();
    icon->setVisible(false);
    icon->setUserData(nullptr);
    if (pf::SceneNode* mark = icon->getChildByTag(kTagFrozenMark))
    {
        mark->stopAllActions();
        mark->setVisible(false);
    }
}

void IceTeamStateUI::RestartBlink(pf::SceneNode* mark)
{
    if (mark == nullptr)
        return;
    auto* blink = dynamic_cast<pf::Action*>(mark->getUserObject());
    mark->stopAllActions();
    // A tint starts from the colour it finds: every mark starts white, or they would not blink together.
    mark->setColor(pf::Rgb8::WHITE);
    if (blink != nullptr)
        mark->runAction(blink);
}

// Empties both rows but keeps the nodes, so the next rebuild uses the same icons again.
void IceTeamStateUI::Clear()
{
    for (auto& icons : m_vecIcons)
        for (pf::ImageNode* icon : icons)
            ClearIcon(icon);
    m_btActiveCount[0] = 0;
    m_btActiveCount[1] = 0;
}

// Matches by pointer within the row of the user's present team byte, so that byte must still be
// the one the icon was given under. The record is read here and has to be alive.
pf::ImageNode* IceTeamStateUI::FindStateIconByUser(const UserInfor* user) const
{
    if (user == nullptr || user->btTeam > 1)
        return nullptr;
    for (pf::ImageNode* icon : m_vecIcons[user->btTeam])
        if (icon->getUserData() == user)
            return icon;
    return nullptr;
}

// A user who already has an icon is turned away, so a repeated enter update neither takes a second
// icon nor raises the count.
void IceTeamStateUI::SetActiveIcon(UserInfor* user)
{
    if (user == nullptr || user->btTeam > 1 || FindStateIconByUser(user) != nullptr)
        return;
    const unsigned char team = user->btTeam;
    pf::ImageNode* icon = nullptr;
    for (pf::ImageNode* each : m_vecIcons[team])
        if (each->getUserData() == nullptr)
        {
            icon = each;
            break;
        }
    if (icon == nullptr)
    {
        CreateStateIcon(team);
        // CreateStateIcon reports no result. If it failed, the last icon is still an old one with
        // a user, and that is how the failure is noticed here.
        if (m_vecIcons[team].empty() || m_vecIcons[team].back()->getUserData() != nullptr)
            return;
        icon = m_vecIcons[team].back();
    }
    ClearIcon(icon);
    icon->setVisible(true);
    icon->setUserData(user);
    // Pool icons are made with picture 0, so the team's own picture is set on assignment.
    icon->setTextureRect(kIconPicture[team]);
    ++m_btActiveCount[team];
}

void IceTeamStateUI::SetDisibleIcon(UserInfor* user)
{
    pf::ImageNode* icon = FindStateIconByUser(user);
    if (icon == nullptr)
        return;
    ClearIcon(icon);
    // The count drops just when an icon was found, and not below zero, since an unsigned char
    // would wrap round to 255.
    if (m_btActiveCount[user->btTeam] > 0)
        --m_btActiveCount[user->btTeam];
}

void IceTeamStateUI::SetIconState(UserInfor* user)
{
    if (!HasBattle())
        return;
    pf::ImageNode* icon = FindStateIconByUser(user);
    if (icon == nullptr)
        return;
    pf::SceneNode* mark = icon->getChildByTag(kTagFrozenMark);
    if (!DeadOrFrozen(*user))
    {
        if (mark != nullptr)
        {
            mark->stopAllActions();
            mark->setVisible(false);
        }
        return;
    }
    if (mark != nullptr)
        mark->setVisible(true);
    // Every mark of the team starts over, so that they all blink in step.
    for (pf::ImageNode* each : m_vecIcons[user->btTeam])
    {
        if (!each->isVisible())
            continue;
        // The other icons are known just by their stored pointers, so LiveUser checks them against
        // the registry before their state is read.
        const UserInfor* other = LiveUser(each);
        if (other != nullptr && DeadOrFrozen(*other))
            RestartBlink(each->getChildByTag(kTagFrozenMark));
    }
}

// Packs the visible icons in pool order, so an icon freed in the middle leaves no hole. With a
// count of zero the icons are already hidden and the row can keep its old size.
void IceTeamStateUI::ResetStateIconLayout(unsigned char team)
{
    if (team > 1 || m_pRow[team] == nullptr)
        return;
    const unsigned char count = m_btActiveCount[team];
    if (count == 0)
        return;
    const float cell = GetCellWidth();
    pf::SceneNode* row = m_pRow[team];
    const float width = count * cell;
    row->setContentSize(pf::Extent2(width, cell));
    int placed = 0;
    for (pf::ImageNode* icon : m_vecIcons[team])
    {
        if (placed >= count)
            break;
        if (!icon->isVisible())
            continue;
        // The offsets start half a width left of the middle: three icons of 27 make a width of 81
        // and offsets of -40.5, -13.5 and 13.5.
        icon->setPosition(UtilGUI::CalcRelativeMovePos(icon, row, pf::Float2(0.5f, 0.5f),
                                                       pf::Float2(placed * cell - width * 0.5f, 0.0f),
                                                       pf::Float2(0.0f, 0.5f), true));
        ++placed;
    }
}

void IceTeamStateUI::ResetStateIconLayout()
{
    ResetStateIconLayout(0);
    ResetStateIconLayout(1);
}

void IceTeamStateUI::UpdateTeamState(eUpdateType kind, UserInfor* user)
{
    if (!HasBattle())
        return;
    if (kind == UPDATE_ALL)
    {
        // Clearing first lets SetActiveIcon find no old assignments and count from zero. Without a
        // registry, any users or MyClient the rows stay empty.
        Clear();
        UserInfoManager* users = Manager::User();
        if (users != nullptr && users->Size() > 0 && UserInfoManager::MyClient != nullptr)
            users->ForEach([this](UserInfor& each) { SetActiveIcon(&each); });
        ResetStateIconLayout();
        return;
    }
    if (user == nullptr)
        return;
    switch (kind)
    {
    case UPDATE_STATE:
        SetIconState(user);
        break;
    case UPDATE_EXIT:
        // The icon is released before the layout runs, so the layout closes the gap. The record
        // must still be readable here, because its team byte is used afterwards as well.
        SetDisibleIcon(user);
        ResetStateIconLayout(user->btTeam);
        break;
    case UPDATE_ENTER:
        SetActiveIcon(user);
        ResetStateIconLayout(user->btTeam);
        break;
    default:
        break;
    }
}

void IceTeamStateUI::PlayBanner(pf::ImageNode* banner)
{
    if (banner == nullptr)
        return;
    auto* flash = dynamic_cast<pf::Action*>(banner->getUserObject());
    if (flash == nullptr)
        return;
    // Stopping the flash first makes a second call within its 0.95 s start it over instead of
    // running it twice.
    banner->stopAction(flash);
    banner->runAction(flash);
}

// Until the panel is built the banners are null, and PlayBanner then does nothing.
void IceTeamStateUI::OnAllIceLock(unsigned char team)
{
    if (team == 0)
        PlayBanner(m_pBanner[1]);
    else if (team <= 2)
        PlayBanner(m_pBanner[0]);
}
