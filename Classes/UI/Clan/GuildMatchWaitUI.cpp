/*
 * Builds the clan-match waiting window and runs its countdown. openUI finds or makes the window
 * and opens it, onOpenUI clears what the last wait left, and each changeMatchStep shows a message
 * and restarts the count. The count keeps itself going: setCountLabel puts a one-second action on
 * the label, which calls onChangeStepCount, which calls setCountLabel with one less. The methods
 * find the labels and the button by the cache tags set in createUIByProgramer, and skip those they
 * don't find.
 */
#include "UI/Clan/GuildMatchWaitUI.h"

#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Clan/GuildRecord.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{
const pf::Rgb8 kSarn(170, 214, 255);
constexpr std::uint8_t kStepSeconds = 8;

// Gives the language text number for a matching step; steps 4 and 5 share one. The -1 for other
// steps makes changeMatchStep show an empty message.
int StepText(std::uint8_t step)
{
    switch (step)
    {
    case 1:
        return 34;
    case 2:
        return 35;
    case 3:
        return 36;
    case 4:
    case 5:
        return 37;
    case 6:
        return 38;
    default:
        return -1;
    }
}

pf::Label* Text(pf::SceneNode* node)
{
    return dynamic_cast<pf::Label*>(node);
}
} // namespace

GuildMatchWaitUI* GuildMatchWaitUI::openUI(CommonScene* scene)
{
    GuildMatchWaitUI* ui = FindOrCreate<GuildMatchWaitUI>(scene, nullptr);
    if (ui)
        ui->openUISelf(scene, 0, ui->getRegistZOrder());
    return ui;
}

bool GuildMatchWaitUI::createUIByProgramer()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    setContentSize(visible);
    pf::ImageNode* background =
        pf::ImageNode::create("basic19_a4.pvr.ccz", pf::Rect2(0.0f, 0.0f, 460.0f, 260.0f));
    background->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    // Centred across and 20 below the middle: a visible size of 800 by 480 gives (400, 220).
    background->setPosition(visible.width / 2.0f, visible.height / 2.0f - 20.0f);
    addChild(background);
    const pf::Extent2 size = background->getContentSize();

    pf::ImageNode* spinner = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0.0f, 200.0f, 60.0f, 60.0f));
    spinner->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    spinner->setPosition(size.width / 2.0f, size.height * 0.8f);
    // One full turn every two seconds, without end.
    spinner->runAction(pf::RepeatForever::create(pf::RotateBy::create(2.0f, 360.0f)));
    background->addChild(spinner);

    // This "10" is never meant to be read, as onOpenUI clears it, but its measured size places the
    // message label further down, so another text or font size here moves the message too.
    pf::Label* count = pf::Label::createWithTTF("10", "fonts/ArchivoBlack-Regular.ttf", 38.0f);
    if (!count)
        count = pf::Label::createWithSystemFont("10", "Arial", 38.0f);
    count->setColor(kSarn);
    count->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    // Anchored at its left edge, the number starts 10 to the right of the spinner: with a spinner
    // 60 wide, that is 40 from its centre.
    count->setPosition(spinner->getPositionX() + spinner->getContentSize().width / 2.0f + 10.0f,
                       spinner->getPositionY());
    background->addChild(count);
    cacheTag(TAG_COUNT_LABEL, count);

    pf::Button* cancel = pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    cancel->setScale9Enabled(true);
    cancel->setContentSize(pf::Extent2(70.0f, 44.0f));
    cancel->setPosition(size.width, size.height);
    pf::ImageNode* cross = pf::ImageNode::create("ui3_a8.pvr.ccz", pf::Rect2(0.0f, 0.0f, 40.0f, 40.0f));
    cross->setScale(0.8f);
    // Half of the 70 by 44 button, so the cross sits in its middle.
    cross->setPosition(35.0f, 22.0f);
    cancel->addChild(cross);
    cancel->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                onCancelButton();
        });
    background->addChild(cancel);
    cacheTag(TAG_CANCEL_BUTTON, cancel);

    pf::Label* message = pf::Label::createWithSystemFont("", "Arial", 18.0f, pf::Extent2(370.0f, 100.0f),
                                                         pf::TextHAlignment::Center);
    message->setColor(kSarn);
    // Anchored at the top, so a message of more lines grows downwards, away from the count.
    message->setAnchorPoint(pf::Float2{0.5f, 1.0f});
    const float countBottom = count->getPositionY() - count->getContentSize().height / 2.0f;
    message->setPosition(count->getPositionX() + count->getContentSize().width / 2.0f - 20.0f,
                         countBottom - 40.0f);
    background->addChild(message);
    cacheTag(TAG_MESSAGE_LABEL, message);
    return true;
}

void GuildMatchWaitUI::onOpenUI(CommonScene* /*scene*/)
{
    const MyClientData* me = Common::GetMyClientData();
    const GuildMatchTeam* team = GuildMgr::getInstance()->findGuildMatchTeamByIdx(me->stGuild.btMatchTeam);
    // Without a team nothing below is reset: the labels, the cancel button and m_bCancelSent stay
    // as they were.
    if (!team)
        return;
    // The first member of the team is the one who gets to see the button.
    if (pf::SceneNode* cancel = getChildByCachedTag(TAG_CANCEL_BUTTON))
        cancel->setVisible(team->uMember[0] == me->uUserSeq);
    // Lets a new wait be cancelled again, since onCancelButton sends only while this is false.
    m_bCancelSent = false;
    for (int tag : {TAG_COUNT_LABEL, TAG_MESSAGE_LABEL})
        if (pf::Label* label = Text(getChildByCachedTag(tag)))
        {
            label->setString("");
            label->setVisible(false);
        }
}

void GuildMatchWaitUI::changeMatchStep(std::uint8_t step)
{
    if (pf::SceneNode* count = getChildByCachedTag(TAG_COUNT_LABEL))
        count->setVisible(true);
    setCountLabel(kStepSeconds);
    if (pf::Label* message = Text(getChildByCachedTag(TAG_MESSAGE_LABEL)))
    {
        const int text = StepText(step);
        message->setString(text < 0 ? std::string() : ReferenceManager::Language.GetString(text));
        message->setVisible(true);
    }
}

void GuildMatchWaitUI::setCountLabel(std::uint8_t n)
{
    // Stored before the label is looked up, so GetCount is right even without a label.
    m_btCount = n;
    pf::Label* count = Text(getChildByCachedTag(TAG_COUNT_LABEL));
    if (!count)
        return;
    // Room enough for the largest value, "255", and its terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%d", n);
    count->setString(text);
    count->setScale(1.0f);
    // Drops the pending tick of an earlier count; otherwise a new step would leave two countdowns
    // running on the same label.
    count->stopAllActions();
    count->runAction(
        pf::Sequence::create({pf::Delay::create(1.0f), pf::Call::create([this] { onChangeStepCount(); })}));
}

void GuildMatchWaitUI::onChangeStepCount()
{
    // The check ends the chain at 0 and keeps the byte from wrapping round to 255. From 8, the
    // label reaches 0 after eight seconds, and one last tick then does nothing.
    if (m_btCount > 0)
        setCountLabel(static_cast<std::uint8_t>(m_btCount - 1));
}

void GuildMatchWaitUI::stopCountAction()
{
    // Removes the pending tick too, so the number stands still until setCountLabel is called
    // again.
    if (pf::SceneNode* count = getChildByCachedTag(TAG_COUNT_LABEL))
        count->stopAllActions();
}

void GuildMatchWaitUI::onCancelButton()
{
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator || TownScene::mediator->IsMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // Checked after the sound, so further presses still click but send no second request.
    if (m_bCancelSent)
        return;
    m_bCancelSent = true;
    SystemPacketSend::ClanMatchCancelMatching();
}

void GuildMatchWaitUI::onBackKeyRelease(CommonScene* /*scene*/)
{
    onCancelButton();
}
