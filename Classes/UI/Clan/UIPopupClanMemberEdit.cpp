/*
 * Lets a clan master change a member's grade and a master or sub-master expel one. A touched
 * choice is kept in m_pSelected and marked with a check; the decision button looks up the target,
 * tests the choice against the player's grade and the sub-master limit, and opens a confirmation.
 * Only the confirmation's callback sends a request. A grade change goes to the popup's own target
 * number, while an expulsion takes the number from the town mediator.
 */
#include "UI/Clan/UIPopupClanMemberEdit.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{
// SetSelectButton finds the check mark by these two steps, from button to image to check, so the
// sprites must be direct children of their buttons.
constexpr int kImageTag = 1;
constexpr int kCheckTag = 2;
constexpr int kLangMaster = 90045;
constexpr int kLangSubMaster = 90046;
constexpr int kLangMember = 90047;
constexpr int kLangGradeQuestion = 90048;
constexpr int kLangExpelQuestion = 90049;

// The order matters: Refresh pairs the first three with kPanels by index and takes index 3 as the
// kick button. Each name plus "Sprite" is also the name of the button's image.
constexpr const char* kChoices[] = {"EditMasterButton", "EditSubMasterButton", "EditMemberButton",
                                    "KickButton"};
constexpr const char* kPanels[] = {"EditMasterButtonPanel", "EditSubMasterButtonPanel",
                                   "EditMemberButtonPanel"};

// Asks whether the name is registered before getting it, so an element absent from the layout
// comes back as null.
template <class T> T* Find(const IUserInterface& ui, const std::string& name)
{
    return ui.IsRegistered(name) ? ui.Get<T>(name) : nullptr;
}

bool TownReady()
{
    return Cloud::MapData::GetTownScene() && TownScene::mediator && !TownScene::mediator->IsMessageOn();
}

// Looks the member up anew on each call instead of keeping a pointer, so a member who has left the
// clan is noticed as null.
GuildMemberRecord* FindTarget(std::uint32_t userSeq)
{
    GuildMgr& clans = *GuildMgr::getInstance();
    GuildRecord* own = clans.findGuildRecord(Common::GetMyClientData()->stGuild.uGuildNo);
    return own ? clans.findGuildMemberRecord(own, userSeq) : nullptr;
}

// The question's one text argument put in place of its "%s", without reading the text as a format.
std::string WithArgument(std::string question, const std::string& argument)
{
    const std::size_t at = question.find("%s");
    // Only the first "%s" is replaced, and a text without one is kept as it is. "Make %s?" with
    // "Member" becomes "Make Member?".
    if (at != std::string::npos)
        question.replace(at, 2, argument);
    return question;
}

// Without a mediator no question appears and the action is dropped, so nothing is sent
// unconfirmed.
void Confirm(const std::string& text, std::function<void()> action)
{
    if (!TownScene::mediator)
        return;
    TownScene::mediator->ShowAlertPopup(
        stAlert(UtilGUI::GetWarningSprite(), nullptr, nullptr, text, 0, std::move(action), "OK", false, {}));
}
} // namespace

void UIPopupClanMemberEdit::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanMemberEdit::Initialize()
{
    if (m_bInitialized)
        return false;
    const auto bind = [this](const char* name, std::function<void(pf::Button*)> action)
    {
        auto* button = Find<pf::Button>(*this, name);
        if (!button)
            return;
        button->addTouchEventListener(
            [button, action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                // Other touch phases are ignored, so an action runs once, when the touch ends on
                // the button.
                if (type == pf::Widget::TouchEventType::Ended)
                    action(button);
            });
    };
    bind("CloseButton", [this](pf::Button*) { onMemberEditCancel(); });
    bind("DecisionButton", [this](pf::Button*) { onMemberEditOk(); });
    for (const char* choice : kChoices)
    {
        bind(choice, [this](pf::Button* button) { onMemberEditSelect(button); });
        auto* image = Find<pf::NineSliceImage>(*this, std::string(choice) + "Sprite");
        if (!image)
            continue;
        image->setTag(kImageTag);
        // Each choice gets its own hidden mark once, here; selecting later only switches its
        // visibility.
        auto* check = pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(700.0f, 350.0f, 60.0f, 50.0f));
        check->setScale(0.5f);
        check->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        check->setPosition(10.0f, image->getContentSize().height / 2.0f);
        check->setVisible(false);
        image->addChild(check, 10, kCheckTag);
    }
    // Comes after the loop above, so the check marks are already children of the sprites when
    // these are passed for rescaling.
    SetCapInsets();
    setLocalZOrder(940);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanMemberEdit::SetCapInsets()
{
    if (auto* title = Find<pf::NineSliceImage>(*this, "TitleSprite"))
        UtilGUI::SetCapInsetCustom(title, pf::Rect2(63.0f, 63.0f, 5.0f, 5.0f), 1.0f, 1.0f);
    const pf::Rect2 insets(20.0f, 20.0f, 40.0f, 40.0f);
    const auto inset = [&](const std::string& name, bool rescale)
    {
        if (auto* image = Find<pf::NineSliceImage>(*this, name))
        {
            UtilGUI::SetCapInsetCustom(image, insets, 1.3f, 0.75f);
            if (rescale)
                UtilGUI::ReScaleChildRecursivly(image, 1.3f);
        }
    };
    for (const char* choice : kChoices)
        inset(std::string(choice) + "Sprite", true);
    for (const char* panel : kPanels)
        inset(panel, false);
    inset("DecisionButtonSprite", true);
}

void UIPopupClanMemberEdit::Show(bool refresh)
{
    // Hiding the window does not clear the choice, so without this a reopened popup could apply
    // the previous one to a new target.
    SetSelectButton(nullptr);
    IUIPopupBase::Show(refresh);
}

// Counts members of grade 1 and stops at the limit, so the result lies between 0 and 2: a clan
// with three would still report 2. Missing player data or an unknown clan gives 0.
int UIPopupClanMemberEdit::GetGuildSubMasterCount(const MyClientData* me)
{
    if (!me)
        return 0;
    const GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(me->stGuild.uGuildNo);
    if (!own)
        return 0;
    int count = 0;
    for (const auto& entry : own->mapMember)
        if (entry.second && entry.second->btGrade == 1 && ++count == kSubMasterLimit)
            break;
    return count;
}

// Grade 2 is the master. For others the three grade buttons are disabled and their panels shown.
// The kick button stays enabled for everyone; onMemberEditOk checks the right to expel.
void UIPopupClanMemberEdit::Refresh()
{
    const MyClientData* me = Common::GetMyClientData();
    const bool master = me->stGuild.btGrade == 2;
    for (int i = 0; i < 3; ++i)
    {
        if (auto* button = Find<pf::Button>(*this, kChoices[i]))
            button->setEnabled(master);
        if (auto* panel = Find<pf::SceneNode>(*this, kPanels[i]))
            panel->setVisible(!master);
    }
    if (auto* kick = Find<pf::Button>(*this, kChoices[3]))
        kick->setEnabled(true);
    // The count is written for a master only, for example "( 1 / 2 )" with one sub-master.
    if (!master)
        return;
    if (auto* count = Find<pf::Label>(*this, "SubMasterCountLabel"))
    {
        char text[32];
        std::snprintf(text, sizeof text, "( %d / %d )", GetGuildSubMasterCount(me), kSubMasterLimit);
        count->setString(text);
    }
}

void UIPopupClanMemberEdit::SetSelectButton(pf::Button* button)
{
    const auto check = [](pf::Button* of, bool on)
    {
        if (!of)
            return;
        if (pf::SceneNode* image = of->getChildByTag(kImageTag))
            if (pf::SceneNode* mark = image->getChildByTag(kCheckTag))
                mark->setVisible(on);
    };
    // The old mark goes off before the new one comes on, so choosing the same button again leaves
    // it marked. Null clears the choice.
    check(m_pSelected, false);
    check(button, true);
    m_pSelected = button;
}

void UIPopupClanMemberEdit::onMemberEditSelect(pf::Button* button)
{
    if (!TownReady())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    SetSelectButton(button);
}

// Has no TownReady test, unlike the other two handlers, so the window can be closed while a
// message shows.
void UIPopupClanMemberEdit::onMemberEditCancel()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}

void UIPopupClanMemberEdit::onMemberEditOk()
{
    if (!TownReady())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    const GuildMemberRecord* member = FindTarget(m_uTargetUserSeq);
    // Nothing happens when no choice is marked or the target is no longer in the clan; the window
    // stays open.
    if (!member || !m_pSelected)
        return;
    const MyClientData* me = Common::GetMyClientData();
    if (m_pSelected == Find<pf::Button>(*this, "KickButton"))
    {
        // Grades 1 and 2 may expel; a plain member's choice ends here without a message.
        if (me->stGuild.btGrade != 0)
            AskExpel();
        return;
    }
    std::uint8_t grade = 0;
    int name = 0;
    if (m_pSelected == Find<pf::Button>(*this, "EditMasterButton"))
        grade = 2, name = kLangMaster;
    else if (m_pSelected == Find<pf::Button>(*this, "EditSubMasterButton"))
        grade = 1, name = kLangSubMaster;
    else if (m_pSelected == Find<pf::Button>(*this, "EditMemberButton"))
        grade = 0, name = kLangMember;
    else
        return;
    // Nothing to change, so the window closes without a request. Coming before the limit test,
    // this also lets a sub-master be "made" sub-master in a full clan without the warning below.
    if (grade == member->btGrade)
    {
        Hide();
        return;
    }
    // With two sub-masters already, the count label blinks and the window stays open for another
    // choice. The running-action test keeps repeated touches from piling up blinks.
    if (grade == 1 && GetGuildSubMasterCount(me) >= kSubMasterLimit)
    {
        if (auto* count = Find<pf::Label>(*this, "SubMasterCountLabel");
            count && count->getRunningActionCount() == 0)
            count->runAction(pf::Blink::create(2.0f, 3));
        return;
    }
    // The window closes before the question opens, so declining does not lead back to it. The
    // expel path leaves it open.
    Hide();
    AskGradeChange(grade, name);
}

void UIPopupClanMemberEdit::AskGradeChange(std::uint8_t grade, int gradeName)
{
    const std::string text = WithArgument(ReferenceManager::Language.GetString(kLangGradeQuestion),
                                          ReferenceManager::Language.GetString(gradeName));
    // The target as held when OK is pressed.
    Confirm(text, [this, grade] { SystemPacketSend::ClanChangeMemberGrade(m_uTargetUserSeq, grade); });
}

void UIPopupClanMemberEdit::AskExpel()
{
    Confirm(ReferenceManager::Language.GetString(kLangExpelQuestion),
            []
            {
                if (!TownScene::mediator)
                    return;
                // The target is read from the mediator when the player confirms and checked again,
                // because the member may have left the clan while the question was open.
                const std::uint32_t userSeq = TownScene::mediator->GetClanMemberUserSeq();
                if (!FindTarget(userSeq))
                    return;
                SystemPacketSend::ClanKickMember(userSeq);
                // The event follows the request at once, without waiting for the server's answer.
                if (TownScene* town = Cloud::MapData::GetTownScene())
                    UIEvent::Notify(town, TownScene::mediator, TownUIEvent::ClanMemberEdited, {});
            });
}
