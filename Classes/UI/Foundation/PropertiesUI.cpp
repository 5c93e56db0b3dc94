/*
 * Builds a window of named text fields in code and hands the typed values back as text, float or
 * int. createUIByProgramer makes the frame, the list and the two buttons and must run before
 * AddProperties, which drops the row when there is no list yet. Each row and its input carry the
 * property's name, and the GetValue methods search by that name. OK runs the stored function while
 * the window is still open, then closes it; exit only closes.
 */
#include "UI/Foundation/PropertiesUI.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
const pf::Extent2 kWindowSize{500.0f, 495.0f};
const pf::Extent2 kButtonSize{58.0f, 58.0f};
const pf::Extent2 kListAreaSize{440.0f, 335.0f};
const pf::Extent2 kInputSize{100.0f, 44.0f};
constexpr std::uint8_t kRowOpacity = 180;

pf::Button* IconButton()
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(kButtonSize);
    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas))
    {
        icon->setPosition(kButtonSize.width / 2.0f, kButtonSize.height / 2.0f);
        button->addChild(icon);
    }
    return button;
}

// Gives a frame even when the picture cannot be made: createUIByProgramer uses the result as a
// parent without checking, so it falls back to an empty one.
pf::NineSliceImage* Frame(const pf::Extent2& size)
{
    pf::NineSliceImage* frame = pf::NineSliceImage::create(kAtlas);
    if (frame == nullptr)
        frame = pf::NineSliceImage::create();
    frame->setContentSize(size);
    return frame;
}
} // namespace

bool PropertiesUI::createUIByProgramer()
{
    const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
    const pf::Float2 o = pf::Stage::Get().getVisibleOrigin();
    setIgnoreAnchor(false);
    setContentSize(kWindowSize);
    setAnchorPoint(pf::Float2{0.5f, 1.0f});
    // The anchor is the middle of the top edge, so half the window height is added to centre it:
    // with a visible height of 720 and origin 0 the top lies at 360 + 247.5 = 607.5 and the bottom
    // at 112.5.
    setPosition(o.x + v.width / 2.0f, o.y + v.height / 2.0f + kWindowSize.height / 2.0f);

    pf::NineSliceImage* frame = Frame(kWindowSize);
    frame->setPosition(kWindowSize.width / 2.0f, kWindowSize.height / 2.0f);
    addChild(frame, 1);

    m_pOkButton = IconButton();
    m_pOkButton->setAnchorPoint(pf::Float2{0.5f, 0.0f});
    // Positions count from the frame's lower left corner. From the bottom up, the OK button takes
    // 10 to 68, the list area 80 to 415 and the exit button 427 to 485 of the 495 high window.
    m_pOkButton->setPosition(kWindowSize.width / 2.0f, 10.0f);
    m_pOkButton->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                       { onOkButton(sender, type); });
    frame->addChild(m_pOkButton, 1);

    pf::NineSliceImage* area = Frame(kListAreaSize);
    area->setAnchorPoint(pf::Float2{0.5f, 0.0f});
    area->setPosition(kWindowSize.width / 2.0f, 80.0f);
    frame->addChild(area);

    m_pPropertyList = pf::ListView::create();
    m_pPropertyList->setDirection(pf::ListView::Direction::Vertical);
    m_pPropertyList->setScrollBarOpacity(0);
    m_pPropertyList->setTouchEnabled(true);
    m_pPropertyList->setBounceEnabled(true);
    m_pPropertyList->setItemsMargin(2.0f);
    m_pPropertyList->setContentSize(pf::Extent2(kListAreaSize.width - 8.0f, kListAreaSize.height - 5.0f));
    m_pPropertyList->setAnchorPoint(pf::Float2{0.5f, 1.0f});
    m_pPropertyList->setPosition(kListAreaSize.width / 2.0f, kListAreaSize.height - 12.0f);
    area->addChild(m_pPropertyList);

    m_pExitButton = IconButton();
    m_pExitButton->setAnchorPoint(pf::Float2{1.0f, 1.0f});
    m_pExitButton->setPosition(kWindowSize.width - 10.0f, kWindowSize.height - 10.0f);
    m_pExitButton->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                         { onExitButton(sender, type); });
    frame->addChild(m_pExitButton, 1);
    return true;
}

void PropertiesUI::AddProperties(const std::string& name, const std::string& value)
{
    if (m_pPropertyList == nullptr)
        return;
    const float width = m_pPropertyList->getContentSize().width;

    pf::Panel* row = pf::Panel::create();
    row->setContentSize(pf::Extent2(width, kRowHeight));
    row->setBackGroundColorType(pf::Panel::BackgroundColorType::Solid);
    row->setBackGroundColor(pf::Color3B::SARN);
    row->setBackGroundColorOpacity(kRowOpacity);
    row->setTouchEnabled(true);
    // GetValueString finds the row by this name and then the input inside it by the same name, so
    // the two must stay equal.
    row->setName(name);

    pf::Label* label = pf::Label::createWithSystemFont(name, "Arial", 18, pf::Extent2(width - 90.0f, 40.0f),
                                                       pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    label->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    label->setPosition(width / 2.0f - 5.0f, kRowHeight / 2.0f);
    label->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    row->addChild(label);

    if (pf::TextInput* input = pf::TextInput::create(kInputSize, kAtlas))
    {
        input->setFont("Arial", 20);
        input->setFontColor(pf::Rgba8(255, 255, 255, 255));
        input->setMaxLength(32);
        input->setReturnType(pf::TextInput::ReturnKind::Done);
        input->setInputMode(pf::TextInput::InputMode::SingleLine);
        input->setDelegate(this);
        input->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        // Half the input's width of 100 puts its right edge on the row's: centre 382 and edge 432
        // in a row 432 wide.
        input->setPosition(width - 50.0f, kRowHeight / 2.0f);
        input->setText(value);
        input->setName(name);
        row->addChild(input);
        row->setUserObject(input);
    }

    m_pPropertyList->pushBackCustomItem(row);
    m_pPropertyList->doLayout();
}

void PropertiesUI::ClearProperties()
{
    if (m_pPropertyList != nullptr)
        m_pPropertyList->removeAllItems();
    m_fnOnOk = nullptr;
}

std::string PropertiesUI::GetValueString(const std::string& name) const
{
    if (m_pPropertyList == nullptr)
        return std::string();
    for (pf::SceneNode* row : m_pPropertyList->getItems())
    {
        if (row == nullptr || row->getName() != name)
            continue;
        // The first row with the name decides, so a second property of the same name is not
        // reached. A row without an input reads as empty.
        auto* input = dynamic_cast<pf::TextInput*>(row->getChildByName(name));
        return input != nullptr ? input->getText() : std::string();
    }
    return std::string();
}

float PropertiesUI::GetValueFloat(const std::string& name) const
{
    float value = 0.0f;
    // An empty text gives EOF rather than 0, hence the test against 1. Trailing text is ignored:
    // "12.5px" reads as 12.5.
    if (std::sscanf(GetValueString(name).c_str(), "%f", &value) != 1)
        return 0.0f;
    return value;
}

int PropertiesUI::GetValueInt(const std::string& name) const
{
    int value = 0;
    // Reading stops at the first character that does not fit a whole number, so "3.7" gives 3.
    if (std::sscanf(GetValueString(name).c_str(), "%d", &value) != 1)
        return 0;
    return value;
}

void PropertiesUI::onOkButton(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // Runs before the close so that the function can still read the inputs.
    if (m_fnOnOk)
        m_fnOnOk(this);
    CloseAfterButton();
}

void PropertiesUI::onExitButton(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    CloseAfterButton();
}

void PropertiesUI::CloseAfterButton()
{
    CommonScene* scene = getScene();
    if (scene == nullptr)
        return;
    // The OK function may have closed the window already, so the scene is asked what it holds
    // under this tag now; nothing is closed unless that is an opened window.
    auto* window = dynamic_cast<CommonUI*>(scene->getChildByTag(kRegistTag));
    if (window != nullptr && window->isOpened())
        closeUISelf(scene);
}
