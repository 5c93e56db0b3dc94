#include "UI/Lobby/UIPopupSelectCountry.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Map/LayoutConstants.h"
#include "Network/SystemPacketSend.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"

#include <utility>

namespace
{
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kRowAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kFlagAtlas = "basic1_a4.pvr.ccz";
constexpr const char* kListName = "CountryListView";
constexpr const char* kSelectButtonName = "SelectButton";
constexpr const char* kButtonRowName = "AlignNode";
const pf::Rect2 kFrameInsets(30.0f, 30.0f, 20.0f, 20.0f);
const pf::Extent2 kButtonSize(112.0f, 44.0f);
constexpr float kButtonGap = 20.0f;
constexpr float kButtonRowLift = 15.0f;
constexpr float kRowPressedZoom = -0.05f;
constexpr float kNameFontSize = 24.0f;
constexpr float kFlagX = 10.0f;
constexpr float kNameX = 64.0f;

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

// An image of the atlas, or an empty one where it cannot be loaded, so the row keeps its shape.
pf::NineSliceImage* Frame(const char* atlas, const pf::Rect2& rect)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(atlas, rect);
    return image != nullptr ? image : pf::NineSliceImage::create();
}
} // namespace

UIPopupSelectCountry::~UIPopupSelectCountry() = default;

void UIPopupSelectCountry::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_LOBBY;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

// ---- Building ----

bool UIPopupSelectCountry::Initialize()
{
    if (m_bInitialized)
        return false;
    auto* background = Get<pf::NineSliceImage>("Background");
    pf::ListView* list = Get<pf::ListView>(kListName);
    if (list != nullptr)
    {
        list->addEventListener([this](pf::SceneNode* sender, pf::ListView::EventType type)
                               { OnSelectedItem(sender, type); });
        list->setScrollBarOpacity(0);
    }
    SetUICapInsets();
    if (list != nullptr)
        for (int i = 0; i < kCountryCount; ++i)
            BuildRow(*list, i);

    if (auto* select = Get<pf::Button>(kSelectButtonName))
        select->addClickEventListener([this](pf::SceneNode* sender) { OnClickedAdjustButton(sender); });

    AlignNode* buttons = AlignNode::create(AlignNode::HORIZONTAL, AlignNode::ALIGN_DEFAULT, kButtonGap);
    buttons->setAnchorPoint(pf::Float2(0.5f, 0.0f));
    Register(kButtonRowName, buttons);
    if (background != nullptr)
    {
        background->addChild(buttons);
        buttons->setPosition(UtilGUI::CalcRelativeMovePos(buttons, background, pf::Float2(0.5f, 0.0f),
                                                          pf::Float2(0.0f, kButtonRowLift),
                                                          pf::Float2(0.5f, 0.0f), true));
    }
    else
        addChild(buttons);
    // The OK button first, so the cancel button stands to its right.
    buttons->addChild(
        BuildButton(LayoutConstants::CountryList::kOkIcon, &UIPopupSelectCountry::OnClickedOKButton));
    buttons->addChild(
        BuildButton(LayoutConstants::CountryList::kCancelIcon, &UIPopupSelectCountry::OnClickedCancelButton));

    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupSelectCountry::SetUICapInsets()
{
    const struct
    {
        const char* name;
        pf::Rect2 insets;
    } images[] = {{"Background", pf::Rect2(30.0f, 30.0f, 14.0f, 14.0f)},
                  {"ListBackground", pf::Rect2(30.0f, 30.0f, 12.0f, 12.0f)},
                  {"CountryIcon", pf::Rect2(63.0f, 0.0f, 4.0f, 60.0f)}};
    for (const auto& entry : images)
        if (auto* image = Get<pf::NineSliceImage>(entry.name))
        {
            // The insets must not change the size the layout gave.
            const pf::Extent2 size = image->getContentSize();
            image->setCapInsets(entry.insets);
            image->setContentSize(size);
        }
}

void UIPopupSelectCountry::BuildRow(pf::ListView& list, int index)
{
    const auto country = static_cast<unsigned char>(index + 1);
    const pf::Extent2 size(kRowWidth, kRowHeight);
    const pf::Float2 centre(kRowWidth * 0.5f, kRowHeight * 0.5f);
    pf::Panel* row = pf::Panel::create();
    row->setContentSize(size);
    row->setTouchEnabled(true);
    row->setAnchorPoint(pf::Float2(0.5f, 0.5f));

    // No click handler of its own: a touch on it selects the row in the list.
    pf::Button* button = UtilGUI::GenerateDownScaleButton();
    button->setZoomScale(kRowPressedZoom);
    button->setContentSize(size);
    button->setPosition(centre);
    row->addChild(button, 0, kTagRowButton);

    pf::NineSliceImage* background = Frame(kRowAtlas, LayoutConstants::CountryList::kRowFrame);
    background->setCapInsets(kFrameInsets);
    background->setContentSize(size);
    background->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    background->setPosition(centre);
    button->addChild(background, 0, kTagRowBackground);

    pf::NineSliceImage* check = Frame(kRowAtlas, LayoutConstants::CountryList::kCheckMark);
    check->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    check->setScale(0.5f);
    check->setVisible(false);
    check->setPosition(pf::Float2(kFlagX, centre.y));
    background->addChild(check, 1, kTagCheckMark);

    list.pushBackCustomItem(row);
    Register(index, row);

    if (pf::ImageNode* flag = pf::ImageNode::create(kFlagAtlas, UtilGUI::GetFlagRect(country)))
    {
        flag->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        flag->setPosition(pf::Float2(kFlagX, centre.y));
        background->addChild(flag);
    }
    if (pf::Label* name = pf::Label::createWithTTF(
            UtilGUI::GetCountryName(static_cast<unsigned char>(index)), BuildSettings::kDefaultTtf,
            kNameFontSize, pf::Extent2::ZERO, pf::TextHAlignment::Center, pf::TextVAlignment::Center))
    {
        name->enableOutline(pf::Rgba8::BLACK, 1);
        name->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -2.0f), 0);
        name->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        name->setPosition(pf::Float2(kNameX, centre.y));
        background->addChild(name);
    }
}

pf::Button* UIPopupSelectCountry::BuildButton(const pf::Rect2& icon,
                                              void (UIPopupSelectCountry::*handler)(pf::SceneNode*))
{
    pf::Button* button = UtilGUI::GenerateDownScaleButton();
    button->setContentSize(kButtonSize);
    pf::NineSliceImage* frame = Frame(kRowAtlas, LayoutConstants::CountryList::kButtonFrame);
    frame->setCapInsets(kFrameInsets);
    frame->setContentSize(kButtonSize);
    frame->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    frame->setPosition(pf::Float2(kButtonSize.width * 0.5f, kButtonSize.height * 0.5f));
    button->addChild(frame);
    button->addClickEventListener([this, handler](pf::SceneNode* sender) { (this->*handler)(sender); });
    if (pf::ImageNode* picture = pf::ImageNode::create(kUiAtlas, icon))
    {
        picture->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        picture->setPosition(pf::Float2(kButtonSize.width * 0.5f, kButtonSize.height * 0.5f));
        button->addChild(picture);
    }
    return button;
}

// ---- Opening and closing ----

bool UIPopupSelectCountry::CanOpen()
{
    CommonScene* screen = GetAttachedScene();
    switch (m_iSceneKind)
    {
    case SCENE_LOBBY:
    {
        const auto* title = dynamic_cast<const LobbyScene*>(screen);
        return title == nullptr || !title->IsMessageOn();
    }
    case SCENE_TOWN:
    case SCENE_CUSTOM_TOWN:
        return TownScene::mediator == nullptr || !TownScene::mediator->IsMessageOn();
    default:
        return true;
    }
}

void UIPopupSelectCountry::ShowSelectCountryPopup(CallerType type, int zOrder)
{
    if (!CanOpen())
        return;
    SetCallerType(type);
    setLocalZOrder(zOrder);
    Show(true);
}

void UIPopupSelectCountry::ShowSelectCountryPopup(std::uint8_t country, SelectCallback onSelect,
                                                  CancelCallback onCancel, int zOrder)
{
    if (!CanOpen())
        return;
    SetCallerType(CallerType::ClanCreate);
    SetClanCreateInfo(country, std::move(onSelect), std::move(onCancel));
    setLocalZOrder(zOrder);
    Show(true);
}

void UIPopupSelectCountry::SetClanCreateInfo(std::uint8_t country, SelectCallback onSelect,
                                             CancelCallback onCancel)
{
    m_byCountry = country;
    m_fnSelectCallback = std::move(onSelect);
    m_fnCancelCallback = std::move(onCancel);
}

void UIPopupSelectCountry::Show(bool refresh)
{
    m_bCloseByOutsideTouch = m_eCallerType == CallerType::ClanInfo;
    IUIPopupBase::Show(refresh);
}

void UIPopupSelectCountry::Hide()
{
    m_eCallerType = CallerType::None;
    setLocalZOrder(kDefaultZOrder);
    IUIPopupBase::Hide();
}

// ---- Refreshing ----

void UIPopupSelectCountry::Refresh()
{
    pf::ListView* list = Get<pf::ListView>(kListName);
    const bool handsBack = m_eCallerType == CallerType::ClanCreate;
    if (handsBack)
    {
        // A preselected row raises the list's selection end, which marks it; 0 keeps the list's
        // earlier selection.
        if (list != nullptr)
            list->setCurSelectedIndex(m_byCountry - 1);
    }
    else if (m_eCallerType == CallerType::ClanInfo)
    {
        // Without a shown clan no row is marked; the select button then only closes the list.
        const GuildRecord* shown = GuildMgr::getInstance()->GetCurrentGuild();
        m_byCountry = shown != nullptr ? shown->btCountry : 0;
    }
    else
        m_byCountry = Common::GetMyClientData()->btCountry;
    if (auto* buttons = Get<pf::SceneNode>(kButtonRowName))
        buttons->setVisible(handsBack);
    if (auto* select = Get<pf::SceneNode>(kSelectButtonName))
        select->setVisible(!handsBack);
    RefreshSelectedItemColor();
    StartScroll();
}

pf::SceneNode* UIPopupSelectCountry::CheckMark(int row) const
{
    if (row < 0 || row >= kCountryCount)
        return nullptr;
    pf::SceneNode* node = Get<pf::SceneNode>(row);
    for (int tag : {kTagRowButton, kTagRowBackground, kTagCheckMark})
        node = node != nullptr ? node->getChildByTag(tag) : nullptr;
    return node;
}

void UIPopupSelectCountry::RefreshSelectedItemColor()
{
    for (int i = 0; i < kCountryCount; ++i)
        if (pf::SceneNode* check = CheckMark(i))
            check->setVisible(m_byCountry == i + 1);
    if (auto* list = Get<pf::ListView>(kListName))
        list->doLayout();
}

void UIPopupSelectCountry::StartScroll()
{
    if (auto* list = Get<pf::ListView>(kListName))
        list->scrollToItem(m_byCountry - 1);
}

// ---- Choosing ----

void UIPopupSelectCountry::OnSelectedItem(pf::SceneNode* sender, pf::ListView::EventType type)
{
    if (type != pf::ListView::EventType::SelectedItemEnd)
        return;
    auto* list = dynamic_cast<pf::ListView*>(sender);
    if (list == nullptr)
        return;
    if (m_eCallerType != CallerType::ClanCreate)
        Sound("check01.ogg");
    if (pf::SceneNode* old = CheckMark(m_byCountry - 1))
        old->setVisible(false);
    m_byCountry = static_cast<std::uint8_t>(list->getCurSelectedIndex() + 1);
    if (pf::SceneNode* check = CheckMark(m_byCountry - 1))
        check->setVisible(true);
}

void UIPopupSelectCountry::OnClickedOKButton(pf::SceneNode*)
{
    pf::Ref<UIPopupSelectCountry> hold(this);
    Sound("check01.ogg");
    const pf::ListView* list = Get<pf::ListView>(kListName);
    const int index = list != nullptr ? list->getCurSelectedIndex() : -1;
    if (index < 0)
        return;
    Hide();
    // Emptied before the call: the callback may open the list again with callbacks of its own.
    SelectCallback select = std::move(m_fnSelectCallback);
    m_fnSelectCallback = nullptr;
    if (select)
        select(static_cast<std::uint8_t>(index + 1));
}

void UIPopupSelectCountry::OnClickedCancelButton(pf::SceneNode*)
{
    pf::Ref<UIPopupSelectCountry> hold(this);
    Sound("cancel01.ogg");
    Hide();
    CancelCallback cancel = std::move(m_fnCancelCallback);
    m_fnCancelCallback = nullptr;
    if (cancel)
        cancel();
}

void UIPopupSelectCountry::OnClickedAdjustButton(pf::SceneNode*)
{
    pf::Ref<UIPopupSelectCountry> hold(this);
    Sound("check01.ogg");
    // Read before the list closes, which forgets it.
    const CallerType caller = m_eCallerType;
    if (caller == CallerType::ClanInfo)
        ApplyClanCountry();
    else if (caller == CallerType::Login || caller == CallerType::OptionSetting)
        ApplyPlayerCountry(caller);
}

void UIPopupSelectCountry::ApplyClanCountry()
{
    GuildMgr* clans = GuildMgr::getInstance();
    GuildRecord* shown = clans->GetCurrentGuild();
    const std::uint8_t country = m_byCountry;
    // Against the record, not this client's last choice: another member may have changed it since.
    const bool same = shown != nullptr && shown->btCountry == country;
    clans->SetSelectedCountry(country);
    Hide();
    if (shown == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, "UIPopupSelectCountry",
                                "a clan country chosen with no clan shown; nothing sent");
        return;
    }
    if (same)
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town != nullptr && TownScene::mediator != nullptr)
    {
        const pf::Rect2 flag = UtilGUI::GetFlagRect(country);
        UIEvent::Notify(town, TownScene::mediator, ClanUIEvent::ClanCountryFlag,
                        {pf::Variant(flag.origin.x), pf::Variant(flag.origin.y), pf::Variant(flag.size.width),
                         pf::Variant(flag.size.height)});
    }
    shown->btCountry = country;
    SystemPacketSend::ChangeClanCountry();
}

void UIPopupSelectCountry::ApplyPlayerCountry(CallerType caller)
{
    MyClientData& me = *Common::GetMyClientData();
    const bool changed = me.btCountry != m_byCountry;
    me.btCountry = m_byCountry;
    if (changed)
    {
        pf::Prefs::Get().SetInt("Ctr", m_byCountry);
        pf::Prefs::Get().Flush();
    }
    Hide();
    if (caller == CallerType::OptionSetting)
    {
        // Also unchanged: the HUD brings the options window back.
        TownScene* town = Cloud::MapData::GetTownScene();
        if (town != nullptr && TownScene::mediator != nullptr)
            UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::CountryChanged, {});
    }
    else
        SystemPacketSend::EnterTown(me.btCurrentChar, false, 0);
    if (changed)
        SystemPacketSend::ChangeCountry();
}
