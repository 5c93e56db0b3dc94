/*
 * Runs the open and close cycle of a help overlay and builds its markers, texts and back button.
 * Opening shows the markers and then calls the derived class's hook; closing hides them, returns
 * lifted widgets and then calls the other hook, with one flag keeping the two in step. Lifting
 * moves a widget from its parent into the overlay and records what is needed to undo it, and only
 * closing uses up those records. Markers built by any layout join one shared list, whose order
 * gives the ordinals used to show or hide them singly.
 */
#include "UI/Foundation/HelpPopupBaseUI.h"

#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <string>

namespace
{

constexpr const char* kLogTag = "HelpPopupBaseUI";
constexpr const char* kFont = "Arial";
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kBadgeRect(700.0f, 260.0f, 45.0f, 45.0f);
const pf::Rect2 kBackArrowRect(750.0f, 305.0f, 35.0f, 40.0f);
// The 45 unit badge picture is shown at 45 * 0.6 = 27 units.
constexpr float kBadgeScale = 0.6f;
constexpr float kNumberFontSize = 20.0f;
constexpr float kLabelFontSize = 35.0f;
const pf::Rgba8 kNumberColor(18, 121, 0, 255);
const pf::Extent2 kBackButtonSize(84.0f, 78.0f);
constexpr float kTextGap = 10.0f;        // between a marker and its text
constexpr float kRightToLeftTop = 13.5f; // the right-to-left block starts this far above its position

void Warn(const std::string& text)
{
    pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, text);
}

} // namespace

HelpPopupBaseUI::HelpPopupBaseUI() = default;

HelpPopupBaseUI::~HelpPopupBaseUI() = default;

pf::Extent2 HelpPopupBaseUI::VisibleSize()
{
    return pf::Stage::Get().getVisibleSize();
}

pf::Float2 HelpPopupBaseUI::VisibleOrigin()
{
    return pf::Stage::Get().getVisibleOrigin();
}

void HelpPopupBaseUI::onOpenUI(CommonScene* scene)
{
    // Opening an open overlay does nothing.
    if (m_bOpenWorkDone)
        return;
    // Set before the hook runs, so an opening requested from inside the hook returns at once
    // instead of running the work twice.
    m_bOpenWorkDone = true;
    for (const auto& marker : m_vecNumSprite)
        marker->setVisible(true);
    onOpenHelpPopupUI(scene);
}

// Both flags must be set: the window has to count as opened and the opening work must have been
// done here.
void HelpPopupBaseUI::onCloseUI(CommonScene* scene)
{
    // Closing a closed overlay undoes nothing twice.
    if (!isOpenedFlag() || !m_bOpenWorkDone)
        return;
    m_bOpenWorkDone = false;
    for (const auto& marker : m_vecNumSprite)
        marker->setVisible(false);
    // The widgets go back before the hook, so the derived closing work finds them under their own
    // parents again.
    RestoreLifted();
    onCloseHelpPopupUI(scene);
}

// Undoes the liftings in the order they were made, then the touch changes. A widget that has left
// the overlay is skipped in the first loop only; if it is a button, it still gets its touch state
// back.
void HelpPopupBaseUI::RestoreLifted()
{
    for (StMovedNode& moved : m_vecMovedNode)
    {
        pf::SceneNode* node = moved.pNode.get();
        pf::SceneNode* parent = moved.pPrevParent.get();
        // Something else took the widget away meanwhile: it stays where it went.
        if (node->getParent() != this)
        {
            Warn("a lifted widget left the overlay before it closed; it is not put back");
            continue;
        }
        // It stands where it stood, even if something moved it while it was lifted.
        node->setPosition(moved.place);
        // Keeps the node alive in the moment when neither the overlay nor the old parent holds it.
        // The z-order and tag passed on are those it has now, not recorded ones.
        pf::Ref<pf::SceneNode> hold(node);
        removeChild(node, moved.bCleanup);
        parent->addChild(node, node->getLocalZOrder(), node->getTag());
    }
    // Each button takes touches again only if it did before it was lifted.
    for (const StTouchOffButton& lifted : m_vecTouchOffButton)
        lifted.pButton->setTouchEnabled(lifted.bWasTouchEnabled);
    // Emptying both lists releases the references and keeps a later closing from restoring the
    // same widgets again.
    m_vecTouchOffButton.clear();
    m_vecMovedNode.clear();
}

bool HelpPopupBaseUI::SetVisibleNumSprite(int index, bool visible)
{
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one. With three markers, 0 to 2 are accepted.
    if (index < 0 || static_cast<std::size_t>(index) >= m_vecNumSprite.size())
        return false;
    m_vecNumSprite[static_cast<std::size_t>(index)]->setVisible(visible);
    return true;
}

// The list holds references of its own, so detaching a marker is not enough to let it go. After
// the clear, ordinals start from 0 again.
void HelpPopupBaseUI::RemoveNumSprites()
{
    for (const auto& marker : m_vecNumSprite)
        marker->removeFromParent();
    m_vecNumSprite.clear();
}

pf::Button* HelpPopupBaseUI::AddBackButton(pf::SceneNode* parent)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    if (button == nullptr)
        return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(kBackButtonSize);
    button->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    const pf::Extent2 visible = VisibleSize();
    // The anchor is the middle of the left edge. On a visible size of 1280 by 720 the button spans
    // x 1180 to 1264, leaving 16 units at the right, with its middle at y 666.
    button->setPosition(pf::Float2(visible.width - 100.0f, visible.height - 54.0f));
    // The listener keeps a plain pointer to the overlay, so the button must not receive touches
    // after the overlay is destroyed. Only a finished touch calls the back action.
    button->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                backButtonCallback();
        });
    // Gives an unattached button the same z-order that the call below passes when there is a
    // parent.
    button->setLocalZOrder(1);
    if (parent != nullptr)
        parent->addChild(button, 1);
    // The arrow is optional: if its picture cannot be made, the button is still returned and works
    // without it.
    if (pf::ImageNode* arrow = pf::ImageNode::create(kAtlas, kBackArrowRect))
    {
        arrow->setPosition(pf::Float2(kBackButtonSize.width / 2.0f, kBackButtonSize.height / 2.0f));
        button->addChild(arrow);
    }
    return button;
}

pf::ImageNode* HelpPopupBaseUI::AddNumberSprite(pf::SceneNode* parent, int number, const pf::Float2& position)
{
    pf::ImageNode* badge = pf::ImageNode::create(kAtlas, kBadgeRect);
    // A failed marker is not added to the list, so later ordinals move down by one. Callers have
    // to handle the null result.
    if (badge == nullptr)
    {
        Warn("marker " + std::to_string(number) + " has no picture");
        return nullptr;
    }
    badge->setPosition(position);
    badge->setScale(kBadgeScale);
    if (parent != nullptr)
        parent->addChild(badge, kNumberSpriteZOrder);
    // The label takes the badge's own content size and sits at its middle, so the number is
    // centred whatever its digits.
    const pf::Extent2 size = badge->getContentSize();
    pf::Label* label =
        pf::Label::createWithSystemFont(std::to_string(number), kFont, kNumberFontSize, size,
                                        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    label->setTextColor(kNumberColor);
    label->setTag(0);
    label->setPosition(pf::Float2(size.width / 2.0f, size.height / 2.0f));
    label->enableBold();
    badge->addChild(label);
    // The reference keeps the marker alive even when it was built without a parent.
    m_vecNumSprite.emplace_back(badge);
    return badge;
}

pf::Label* HelpPopupBaseUI::AddCustomLabel(pf::SceneNode* parent, const std::string& text,
                                           const pf::Float2& position, const pf::Extent2& dimensions)
{
    pf::Label* label = pf::Label::createWithSystemFont(text, kFont, kLabelFontSize, dimensions,
                                                       pf::TextHAlignment::Left, pf::TextVAlignment::Top);
    label->setTextColor(pf::Rgba8(pf::Rgb8::SARN, 255));
    // The anchor is the top left corner, so the position marks where the text starts and longer
    // texts grow downwards.
    label->setAnchorPoint(pf::Float2(0.0f, 1.0f));
    label->setPosition(position);
    label->enableBold();
    if (parent != nullptr)
        parent->addChild(label);
    return label;
}

void HelpPopupBaseUI::AddLanguageLabel(const std::map<int, int>& labels, pf::SceneNode* parent,
                                       pf::Float2& position, float spacing, float fontSize,
                                       const pf::Extent2& dimensions, int breakAt, float columnOffset)
{
    // The right-to-left layout is a single column, so breakAt and columnOffset have no effect on
    // this path.
    if (pf::DeviceInfo::Get().Language() == kRightToLeftLanguage)
    {
        AddArabStyleLabel(labels, parent, position, spacing, fontSize, dimensions);
        return;
    }
    // Kept because position moves down with each entry, while a second column has to start again
    // at the original height.
    const pf::Float2 start = position;
    int i = 0;
    for (const auto& [number, textId] : labels)
    {
        pf::SceneNode* entry = pf::SceneNode::create();
        if (parent != nullptr)
            parent->addChild(entry, 0, kTagLabelEntry + i);
        else
            entry->setTag(kTagLabelEntry + i);
        // Entry tags count up from 25000, so the second and third equal the text and marker tags.
        // They sit on different levels, entries under the parent and the other two inside an
        // entry, so search the direct children of the right node.
        pf::ImageNode* marker = AddNumberSprite(entry, number, position);
        if (marker != nullptr)
            marker->setTag(kTagLabelNumber);
        pf::Label* label =
            AddCustomLabel(entry, ReferenceManager::Language.GetString(textId), pf::Float2::ZERO, dimensions);
        label->setTag(kTagLabelText);
        // The size is set before the label is placed and measured, since both depend on the final
        // font.
        label->setFontSize(fontSize);
        if (marker != nullptr)
            label->setPosition(UtilGUI::CalcRelativeMovePos(label, marker, pf::Float2(1.0f, 1.0f),
                                                            pf::Float2(kTextGap, 0.0f),
                                                            pf::Float2(0.0f, 1.0f), false));
        else
            label->setPosition(position);
        // With spacing 20 and a text 80 high, y goes from 600 to 500. With breakAt 4 the test
        // below holds at i = 2, after the third entry, so the fourth heads the second column. 0
        // and 1 both give a single column.
        position.y -= spacing + label->getContentSize().height;
        // Only one break: the entry of ordinal breakAt (from 1) heads the second column.
        if (breakAt != 0 && breakAt - 1 == i + 1)
            position = pf::Float2(start.x + columnOffset, start.y);
        ++i;
    }
}

// Works in three passes, because the column width is known only once every text has been built:
// build and measure, stack the texts, then add the markers.
void HelpPopupBaseUI::AddArabStyleLabel(const std::map<int, int>& labels, pf::SceneNode* parent,
                                        pf::Float2 position, float spacing, float fontSize,
                                        const pf::Extent2& dimensions)
{
    float column = 0.0f;
    for (const auto& entry : labels)
    {
        pf::SceneNode* container = pf::SceneNode::create();
        if (parent != nullptr)
            parent->addChild(container, 0, kTagLabelEntry);
        else
            container->setTag(kTagLabelEntry);
        pf::Label* label = AddCustomLabel(container, ReferenceManager::Language.GetString(entry.second),
                                          pf::Float2::ZERO, dimensions);
        label->setFontSize(fontSize);
        label->setAnchorPoint(pf::Float2::ZERO);
        label->setAlignment(pf::TextHAlignment::Right, pf::TextVAlignment::Top);
        label->setTag(kTagLabelText);
        column = std::max(column, label->getContentSize().width);
        m_vecArabLabel.emplace_back(label);
    }
    float y = position.y + kRightToLeftTop;
    // Labels are anchored at the bottom left, so the height is subtracted before placing. From y
    // 600 with spacing 20 and heights 80 and 40, the start is 613.5 and the labels stand at 533.5
    // and 473.5.
    for (const auto& label : m_vecArabLabel)
    {
        // The common width must be set before the height is read, as the height decides where the
        // next text goes.
        label->setDimensions(column, 0.0f);
        y -= label->getContentSize().height;
        label->setPosition(pf::Float2(position.x - kTextGap, y));
        y -= spacing;
    }
    std::size_t i = 0;
    for (const auto& entry : labels)
    {
        // The working list was filled in map order, so counting along pairs each number with its
        // own text. At x 100 and a column of 300, the text spans 90 to 390 and the marker starts
        // at 400.
        pf::Label* label = m_vecArabLabel[i++].get();
        pf::ImageNode* marker = AddNumberSprite(label->getParent(), entry.first,
                                                pf::Float2(position.x + column, label->getPositionY()));
        if (marker != nullptr)
            marker->setAnchorPoint(pf::Float2::ZERO);
    }
    // The list must be empty before the next block, or its old labels would be stacked and paired
    // with the new numbers.
    m_vecArabLabel.clear();
}

// Expects a non-null node, which both ChangeParent overloads check. A node already in the overlay
// is refused, since recording it again would name the overlay as its home.
void HelpPopupBaseUI::Lift(pf::SceneNode* node, bool cleanup)
{
    pf::SceneNode* parent = node->getParent();
    if (parent == nullptr || parent == this)
    {
        Warn("only a widget on screen can be lifted");
        return;
    }
    const pf::Float2 place = node->getPosition();
    // The position goes through world space to stay the same on screen. With an unscaled parent at
    // (200, 100) and the overlay at the origin, (30, 40) becomes (230, 140), while the record
    // keeps (30, 40).
    node->setPosition(convertToNodeSpace(parent->convertToWorldSpace(place)));
    // Without this reference, removal from the parent could destroy the node before the overlay
    // takes it.
    pf::Ref<pf::SceneNode> hold(node);
    parent->removeChild(node, cleanup);
    addChild(node, node->getLocalZOrder(), node->getTag());
    m_vecMovedNode.push_back(
        StMovedNode{pf::Ref<pf::SceneNode>(node), pf::Ref<pf::SceneNode>(parent), cleanup, place});
}

void HelpPopupBaseUI::ChangeParent(pf::SceneNode* node, bool cleanup)
{
    if (node == nullptr)
        return;
    Lift(node, cleanup);
}

void HelpPopupBaseUI::ChangeParent(pf::Button* button, bool cleanup)
{
    if (button == nullptr)
        return;
    // Lift returns nothing, so a grown list is the sign that it worked. After a refusal the button
    // must stay as it is: a second record for a lifted button would note its touches as off and
    // leave them off after closing.
    const std::size_t before = m_vecMovedNode.size();
    Lift(button, cleanup);
    if (m_vecMovedNode.size() == before)
        return;
    // The touch state is read before it is switched off on the next line; the other order would
    // always record false.
    m_vecTouchOffButton.push_back(StTouchOffButton{pf::Ref<pf::Button>(button), button->isTouchEnabled()});
    button->setTouchEnabled(false);
}
