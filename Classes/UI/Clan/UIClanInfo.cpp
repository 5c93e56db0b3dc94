// The clan information window.
#include "UI/Clan/UIClanInfo.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/CMobileStringFilter.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/GuildInfoHelpPopupUI.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilString.h"

#include "pf/Actions.h"
#include "pf/Prefs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
using Tag = UITag::Town;
using Touch = pf::Widget::TouchEventType;

// These numbers pick the windows the town mediator shows and hides; a changed value makes the same
// button open a different window.
constexpr Tag kMatchLobbyTag = static_cast<Tag>(21);
constexpr Tag kMarkPopupTag = static_cast<Tag>(23);
constexpr Tag kRenamePopupTag = static_cast<Tag>(17);
constexpr Tag kLevelUpPopupTag = static_cast<Tag>(20);
constexpr Tag kMemberListTag = static_cast<Tag>(24);
constexpr Tag kClanEquipShopTag = static_cast<Tag>(58);
constexpr Tag kDonationPopupTag = static_cast<Tag>(18);
constexpr Tag kJoinWaitListTag = static_cast<Tag>(22);
constexpr Tag kPhoneSearchTag = static_cast<Tag>(11);
constexpr int kSharedInputTag = 2;
constexpr int kHelpZOrder = 910;
constexpr int kAlertZOrder = 20200;
constexpr int kJoinMessageMode = 24;
// A clan at this level gets no upgrade button: level 11 still shows it to a player of grade 1 or
// 2, level 12 does not.
constexpr std::uint8_t kTopLevel = 12;
constexpr std::size_t kIntroduceBytes = 256;

constexpr int kLangMasterCannotLeave = 16;
constexpr int kLangBreakup = 17;
// This string is used as a printf format and must take two integers in this order: the requests
// left, then the limit.
constexpr int kLangJoinConfirm = 24;
constexpr int kLangAlreadyRequested = 25;
constexpr int kLangTooManyRequests = 27;
constexpr int kLangLeave = 32;
constexpr int kLangReportMark = 20001;

const pf::Rect2 kToastRect(190, 0, 40, 70);
const pf::Rect2 kJoinIconRect(650, 380, 60, 40);
const pf::Rect2 kLeaveIconRect(960, 210, 55, 50);
const pf::Rgba8 kDarkText(47, 22, 22, 255);

// Formats into a 128-byte stack buffer, so a result longer than 127 bytes is cut. The arguments
// are C varargs: pass a std::string as c_str() and match each conversion to its argument.
std::string Format(const char* format, ...)
{
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string WinLoss(std::uint32_t wins, std::uint32_t losses)
{
    // With no games the division below would be 0 by 0, so this case has its own text. With 3 wins
    // and 1 loss the rate is 100 * 3 / 4, shown as "3W 1L 75.00%".
    if (wins + losses == 0)
        return "0W 0L 0%";
    const float rate = 100.0f * static_cast<float>(wins) / static_cast<float>(wins + losses);
    return Format("%uW %uL %.2f%%", wins, losses, rate);
}

std::string Kda(std::uint32_t kills, std::uint32_t deaths, std::uint32_t assists)
{
    // Both counts become floats before they are added, so the sum cannot wrap as an unsigned one
    // could. Kills 5, deaths 2 and assists 4 give 9 / 2 = "4.50"; with no deaths the sum itself is
    // shown, "9.00", instead of a division by zero.
    const float sum = static_cast<float>(kills) + static_cast<float>(assists);
    return Format("%.2f", deaths == 0 ? sum : sum / static_cast<float>(deaths));
}

std::string Lang(int id)
{
    return ReferenceManager::Language.GetString(id);
}

void Click()
{
    // The sound facade stays silent while effects are muted.
    GameSoundMgr::s_inst.Play2D("button.ogg");
}

// Handlers that must not act under an open town message ask this first. Without a mediator the
// answer is false, so a later use of the mediator still needs its own check.
bool MessageOn()
{
    return TownScene::mediator && TownScene::mediator->IsMessageOn();
}

TownScene* Town()
{
    return Cloud::MapData::GetTownScene();
}

// Dereferences the pointer directly, so the player's data must exist before this window asks for
// it.
MyClientData& Me()
{
    return *Common::GetMyClientData();
}

// Number 0 stands for no clan. Without the first test a player outside any clan, whose own number
// is 0, would count as a member of clan 0.
bool IsOwnClan(unsigned int clanNo)
{
    return clanNo != 0 && clanNo == Me().stGuild.uGuildNo;
}

void ShowWindow(Tag tag)
{
    if (TownScene::mediator)
        TownScene::mediator->Show(tag, true);
}

// The small toast the introduction check and the invitation share.
AlertPopupUI* Toast(CommonScene* scene)
{
    // No scene means no toast: callers get null and must check it before they set the highlight.
    if (!scene)
        return nullptr;
    AlertPopupUI::Toast_param toast;
    toast.image = pf::ImageNode::create("ui_a8.pvr.ccz", kToastRect);
    toast.duration = 2.5f;
    return AlertPopupUI::openUI(scene, toast, 0, kAlertZOrder);
}

// Takes the result of the call that opens a popup, so a popup that did not open is handled here
// and not at each caller.
void WithIcon(AlertPopupUI* popup, const pf::Rect2& rect)
{
    if (popup)
        popup->SetIconRect(rect);
}
} // namespace

// Wires the layout's buttons to their handlers, then prepares a hidden help overlay in the town.
// If the overlay cannot be created it returns false with m_bInitialized not set here, although the
// listeners are already bound. Without a town the overlay is skipped, and OpenHelpOverlay creates
// one when it is needed.
bool UIClanInfo::Initialize()
{
    // A widget missing from the layout is skipped. The listener copies the member pointer because
    // it outlives this call, and it holds a bare this, so the window must stay alive as long as
    // its widgets can be touched.
    const auto bind = [this](const char* name, void (UIClanInfo::*handler)(pf::SceneNode*, Touch))
    {
        if (auto* widget = W<pf::Widget>(name))
            widget->addTouchEventListener([this, handler](pf::SceneNode* sender, Touch type)
                                          { (this->*handler)(sender, type); });
    };
    bind("BackButton", &UIClanInfo::onBackButton);
    bind("HelpButton", &UIClanInfo::onHelpButton);
    bind("MarkEditButton", &UIClanInfo::onMarkEditButton);
    bind("ClanNameEdit", &UIClanInfo::onNameEditButton);
    bind("CountryEdit", &UIClanInfo::onCountryEditButton);
    bind("IntroduceEdit", &UIClanInfo::onIntroduceEditButton);
    bind("Upgrade", &UIClanInfo::onGuildUpgradeButton);
    bind("ShopButton", &UIClanInfo::onShopButton);
    bind("MemberInfo", &UIClanInfo::onMemberInfoButton);
    bind("WeaponButton", &UIClanInfo::onGuildItemUnlockButton);
    bind("JoinButton", &UIClanInfo::onJoinReqButton);
    bind("InviteButton", &UIClanInfo::onInvateButton);
    bind("ClanMatchButton", &UIClanInfo::onGuildMatchButton);
    bind("DonationButton", &UIClanInfo::onDonationButton);
    bind("WaitButton", &UIClanInfo::onJoinWaitListButton);
    bind("BreakUpButton", &UIClanInfo::onBreakUpButton);

    if (TownScene* town = Town())
    {
        GuildInfoHelpPopupUI* overlay = GuildInfoHelpPopupUI::create(nullptr);
        if (!overlay)
            return false;
        overlay->InitWith(this);
        overlay->setVisible(false);
        // The tag is how OpenHelpOverlay and Hide find the overlay again, since this class keeps
        // no pointer to it.
        town->addChild(overlay, overlay->getRegistZOrder(), GuildInfoHelpPopupUI::kRegistTag);
    }
    m_bInitialized = true;
    return true;
}

// Makes the node held as user object visible again, then closes what may still be open on top: the
// match lobby, the shared input and the help overlay. Those hang on the town or its mediator, so
// hiding this window alone would not close them. The base class hides the window last.
void UIClanInfo::Hide()
{
    if (auto* owner = dynamic_cast<pf::SceneNode*>(getUserObject()))
        owner->setVisible(true);
    if (TownScene::mediator)
        TownScene::mediator->Hide(kMatchLobbyTag);
    if (TownScene* town = Town())
    {
        if (pf::SceneNode* input = town->getChildByTag(kSharedInputTag); input && input->isVisible())
            town->closePopup(kSharedInputTag);
        // Initialize leaves a hidden overlay under this tag, so finding one is not enough: it must
        // be visible and flagged as opened before it is closed.
        if (auto* overlay =
                dynamic_cast<GuildInfoHelpPopupUI*>(town->getChildByTag(GuildInfoHelpPopupUI::kRegistTag));
            overlay && overlay->isVisible() && overlay->isOpenedFlag())
            overlay->closeUISelf(town);
    }
    IUserInterface::Hide();
}

// A name that is not in the layout is ignored, so callers can run through a list of controls
// without checking each one.
void UIClanInfo::SetShown(const char* name, bool shown) const
{
    if (auto* node = W<pf::SceneNode>(name))
        node->setVisible(shown);
}

void UIClanInfo::SetText(const char* name, const std::string& text) const
{
    if (auto* label = W<pf::Label>(name))
        label->setString(text);
}

// Only remembers the number. Call it before CheckValidClan, which asks for this clan, and before
// the reply, which onRecvGuildInfor lays out by the same number.
void UIClanInfo::SetClanInfo(unsigned int clanNo, const char*)
{
    m_uClanNo = clanNo;
}

void UIClanInfo::CheckValidClan()
{
    SystemPacketSend::ClanRequestInformation(m_uClanNo);
}

// The order matters: the preset hides the join and wait buttons and the fill turns on the one the
// record allows; reversed, they would vanish again. A null record skips the fill, but the window
// is still shown.
void UIClanInfo::onRecvGuildInfor(GuildRecord* record)
{
    presetGuildInfoUI(m_uClanNo);
    setGuildInfoUI(record);
    openHelpPopup(m_uClanNo);
    Show(false);
}

// Decides from the clan number and the player's grade alone. Own-clan controls need membership;
// editing and inviting also need a grade other than 0. The wait and join buttons start hidden
// because setGuildInfoUI settles them from the record.
void UIClanInfo::presetGuildInfoUI(unsigned int clanNo)
{
    SetShown("WaitButton", false);
    SetShown("JoinButton", false);
    const bool own = IsOwnClan(clanNo);
    const bool manager = own && Me().stGuild.btGrade != 0;
    for (const char* name : {"ClanMatchButton", "DonationButton", "MemberInfoBack", "DonationIcon", "ExpIcon",
                             "MyClanMoneyIcon", "BreakUpButton"})
        SetShown(name, own);
    for (const char* name :
         {"MarkEditButton", "ClanNameEdit", "CountryEdit", "IntroduceEdit", "InviteButton"})
        SetShown(name, manager);
    if (auto* member = W<pf::SceneNode>("MemberInfo"))
        member->setPosition(
            UtilGUI::CalcRelativeMovePos(member, this, {0.0f, 0.0f}, {146.0f, 24.0f}, {0.0f, 0.0f}, true));
}

// Makes the record the current one first, because RefreshClanMoney below and several button
// handlers read it back from GuildMgr. The clan's own figures are filled for any clan, the
// player's only when the clan is theirs and the record holds their member entry.
void UIClanInfo::setGuildInfoUI(GuildRecord* record)
{
    if (!record)
        return;
    GuildMgr* clans = GuildMgr::getInstance();
    clans->SetCurrentGuild(record);
    MyClientData& me = Me();
    const bool own = IsOwnClan(record->uGuildNo);
    // A member of another clan gets neither button. Joining is offered only to a player with no
    // clan, and only when the record does not block it; the waiting list needs a grade in this
    // clan.
    if (own)
    {
        if (me.stGuild.btGrade != 0)
            SetShown("WaitButton", true);
    }
    else if (me.stGuild.uGuildNo == 0 && !record->bJoinBlocked)
        SetShown("JoinButton", true);
    SetText("ClanNameLabel", record->szName);
    if (!Town())
        return;

    char phone[32] = {};
    Common::SetPhone(phone, record->uGuildNo);
    SetText("PhoneLabel", phone);
    SetText("IntroduceLabel", record->szIntroduce);
    if (auto* mark = W<pf::ImageNode>("MarkSprite"))
    {
        clans->setGuildMarkSprite(record->uGuildNo, record->btMarkVersion, mark);
        mark->setVisible(true);
    }
    clans->CheckMarkVersion(record->uGuildNo, record->btMarkVersion, nullptr);
    if (auto* flag = W<pf::ImageNode>("MultiFlagSprite"))
    {
        flag->setTextureRect(UtilGUI::GetFlagRect(record->btCountry));
        flag->setVisible(true);
    }
    if (auto* grade = W<pf::ImageNode>("ClanGrade"))
    {
        grade->setTextureRect(getGuildGradeImageRect(record->btLevel));
        grade->setVisible(true);
    }
    // The upgrade button is settled here and not in the preset because it also depends on the
    // level in the record.
    if (W<pf::Label>("ExpLabel"))
    {
        SetText("ExpLabel", Format("%u", record->uExp));
        SetShown("Upgrade",
                 own && record->btLevel < kTopLevel && (me.stGuild.btGrade == 1 || me.stGuild.btGrade == 2));
    }
    SetText("LPLabel", Format("%uLP", record->uLeaguePoint));
    SetText("WLLabel", WinLoss(record->uWin, record->uLose));
    SetText("KDALabel", Kda(record->uKill, record->uDeath, record->uAssist));
    RefreshClanMoney();
    if (!own)
        return;
    // The player is looked up by sequence number; when the record has no such member, the personal
    // labels keep the text they had.
    const GuildMemberRecord* mine = clans->findGuildMemberRecord(record, me.uUserSeq);
    if (!mine)
        return;
    // The member block carries the five totals first, then the five figures of the current period.
    SetText("CurWLLabel", WinLoss(mine->uWin, mine->uLose));
    SetText("TotalWLLabel", WinLoss(mine->uFigureA, mine->uFigureB));
    SetText("CurMyKDALabel", Kda(mine->uFigureC, mine->uFigureD, mine->uFigureE));
    SetText("TotalMyKDALabel", Kda(mine->uKill, mine->uDeath, mine->uAssist));
    SetText("MyClanMoneyLabel", Format("%u", static_cast<unsigned int>(me.iGuildMoney)));
    SetText("DonationLabel", Format("%u", mine->uDonation));
}

// Reuses the overlay registered under the tag and creates one only if the town has none, so
// repeated calls do not pile up overlays.
void UIClanInfo::OpenHelpOverlay()
{
    TownScene* town = Town();
    if (!town)
        return;
    auto* overlay =
        dynamic_cast<GuildInfoHelpPopupUI*>(town->getChildByTag(GuildInfoHelpPopupUI::kRegistTag));
    if (!overlay)
    {
        overlay = GuildInfoHelpPopupUI::create(nullptr);
        if (!overlay)
            return;
        town->addChild(overlay, overlay->getRegistZOrder(), GuildInfoHelpPopupUI::kRegistTag);
    }
    overlay->openUISelf(town, 0, kHelpZOrder);
}

// Opens the help unasked, once per kind of membership. A grade 0 member sets only GJ, so a later
// promotion shows the help once more; a player with a grade sets both flags, so losing the grade
// does not bring it back.
void UIClanInfo::openHelpPopup(unsigned int clanNo)
{
    if (!IsOwnClan(clanNo))
        return;
    MyClientData& me = Me();
    pf::Prefs& prefs = pf::Prefs::Get();
    if (me.stGuild.btGrade != 0)
    {
        if (me.bStoredGC)
            return;
        me.bStoredGC = true;
        me.bStoredGJ = true;
        prefs.SetBool("GC", true);
        prefs.SetBool("GJ", true);
    }
    else
    {
        if (me.bStoredGJ)
            return;
        me.bStoredGJ = true;
        prefs.SetBool("GJ", true);
    }
    // The flags are stored before this call, so the help counts as seen even if no town is there
    // to show it.
    OpenHelpOverlay();
}

// Reads the current record from GuildMgr, so code that changed the money there only has to call
// this. With no current record the label stays as it is.
void UIClanInfo::RefreshClanMoney()
{
    if (const GuildRecord* record = GuildMgr::getInstance()->GetCurrentGuild())
        SetText("ClanMoneyLabel", Format("%u", record->uMoney));
}

void UIClanInfo::RefreshClanName(const std::string& name)
{
    SetText("ClanNameLabel", name);
}

void UIClanInfo::setPrivateGuildGold(int value)
{
    SetText("MyClanMoneyLabel", Format("%u", static_cast<unsigned int>(value)));
}

void UIClanInfo::setVisibleGuildJoinButton(bool visible)
{
    SetShown("JoinButton", visible);
}

void UIClanInfo::onUpdateGuildMark(std::uint32_t clanNo, std::uint8_t version)
{
    // Marks arrive for every clan the town meets; only the shown clan's belongs here.
    if (clanNo != m_uClanNo)
        return;
    if (auto* mark = W<pf::ImageNode>("MarkSprite"))
        GuildMgr::getInstance()->setGuildMarkSprite(clanNo, version, mark);
}

void UIClanInfo::SetCountryRect(const pf::Rect2& rect)
{
    if (auto* flag = W<pf::ImageNode>("MultiFlagSprite"))
        flag->setTextureRect(rect);
}

void UIClanInfo::SetIntroduceLabel(const std::string& text)
{
    SetText("IntroduceLabel", text);
}

// Checks, cleans, stores and sends an edited introduction. False means refused: there is no
// current record, or the filter answered with its alert marker. An unchanged text returns true at
// once and sends nothing.
bool UIClanInfo::OnIntroduceEntered(const std::string& text)
{
    GuildRecord* record = GuildMgr::getInstance()->GetCurrentGuild();
    if (!record)
        return false;
    if (text == record->szIntroduce)
        return true;
    std::string filtered;
    CMobileStringFilter::GetInstance()->ExecuteFilter(text, filtered, CMobileStringFilter::FILTER_CLAN_INTRO);
    if (filtered == CMobileStringFilter::kAlertMarker)
    {
        if (AlertPopupUI* toast = Toast(Common::GetCurrentScene()))
            toast->SetHighlight(0);
        return false;
    }
    std::string cleaned;
    cleaned.reserve(text.size());
    // Apostrophes and backslashes are dropped, so "it's" becomes "its". Testing single bytes is
    // enough because in UTF-8 neither value occurs inside a multi-byte character.
    for (const char c : text)
        if (c != '\'' && c != '\\')
            cleaned.push_back(c);
    // The record and the message hold 256 bytes: cut where no character is split.
    cleaned = Korvanta::Util::String::CutUtf8(cleaned, kIntroduceBytes);
    // Compared again after cleaning: a text that differed only by the dropped characters now
    // equals the stored one and needs no packet.
    if (cleaned != record->szIntroduce)
    {
        // The copy below brings no terminator, so the field is zeroed first; otherwise a shorter
        // text would be followed by the tail of the old one.
        std::memset(record->szIntroduce, 0, sizeof record->szIntroduce);
        std::memcpy(record->szIntroduce, cleaned.data(), cleaned.size());
        SetText("IntroduceLabel", cleaned);
        SystemPacketSend::ClanChangeIntroduceMessage(record->uGuildNo, record->szIntroduce);
    }
    return true;
}

// The request takes no clan number: onJoinReqButton has to store it in GuildMgr before this runs.
void UIClanInfo::callbackJoinWait()
{
    SystemPacketSend::ClanRequestJoin();
}

void UIClanInfo::callbackBreakup()
{
    SystemPacketSend::ClanBreakup();
}

void UIClanInfo::callbackLeave()
{
    SystemPacketSend::ClanLeave();
}

void UIClanInfo::callbackReport(pf::SceneNode*, Touch)
{
    Click();
    GuildMgr* clans = GuildMgr::getInstance();
    const GuildRecord* record = clans->GetCurrentGuild();
    // Clan 1, marks below the first custom version and clans already listed as bad cannot be
    // reported. Clan 1's mark is also the one that replaces a reported mark below.
    if (!record || record->uGuildNo == 1 || record->btMarkVersion < GuildMgr::kFirstCustomMark ||
        GuildMgr::IsBadMarkClan(record->uGuildNo))
        return;
    TownScene* town = Town();
    if (!town)
        return;
    AlignNode* row = AlignNode::create(AlignNode::HORIZONTAL, AlignNode::ALIGN_DEFAULT, 10.0f);
    pf::ImageNode* mark = pf::ImageNode::create();
    clans->setGuildMarkSprite(record->uGuildNo, record->btMarkVersion, mark);
    row->addChild(mark);
    pf::Label* name = pf::Label::createWithTTF(record->szName, "fonts/ArchivoBlack-Regular.ttf", 18.0f);
    // The system font steps in when the bundled one yields no label.
    if (!name)
        name = pf::Label::createWithSystemFont(record->szName, pf::Label::kDefaultSystemFont, 18.0f);
    name->setTextColor(kDarkText);
    row->addChild(name);
    // The callback keeps the number and not the record, because another clan may be current by the
    // time the player confirms.
    const unsigned int clanNo = record->uGuildNo;
    AlertPopupUI::Alert_param alert;
    alert.text = Lang(kLangReportMark);
    alert.image = row;
    alert.callback = [this, clanNo](pf::RefCounted*)
    {
        GuildMgr* manager = GuildMgr::getInstance();
        // The mark is replaced on screen at once, in the other window's node and in this one,
        // without waiting for an answer to the report.
        if (auto* node = dynamic_cast<pf::ImageNode*>(m_pMarkNode))
            manager->setGuildMarkSprite(1, 1, node);
        if (auto* own = W<pf::ImageNode>("MarkSprite"))
            manager->setGuildMarkSprite(1, 1, own);
        manager->ReportBadClanMark(clanNo);
    };
    AlertPopupUI::openUI(town, alert, 0, kAlertZOrder);
}

// ---- Touch handlers ----

void UIClanInfo::onBackButton(pf::SceneNode*, Touch type)
{
    // The listener is called for each phase of a touch; acting only on Ended gives one action per
    // tap, on release.
    if (type != Touch::Ended)
        return;
    Click();
    Hide();
}

void UIClanInfo::onHelpButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended || MessageOn())
        return;
    Click();
    OpenHelpOverlay();
}

void UIClanInfo::onMarkEditButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended)
        return;
    Click();
    ShowWindow(kMarkPopupTag);
}

void UIClanInfo::onNameEditButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended)
        return;
    Click();
    ShowWindow(kRenamePopupTag);
}

void UIClanInfo::onCountryEditButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended)
        return;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    // The country list is reached through the lobby scene and not the town; when either the scene
    // or the list is absent, nothing opens.
    if (LobbyScene* title = Common::GetLobbyScene())
        if (UIPopupSelectCountry* list = title->GetCountryPopup())
            list->ShowSelectCountryPopup(UIPopupSelectCountry::CallerType::ClanInfo,
                                         UIPopupSelectCountry::kDefaultZOrder);
}

void UIClanInfo::onIntroduceEditButton(pf::SceneNode*, Touch type)
{
    // A current record is required up front because OnIntroduceEntered compares the text with it
    // and writes into it.
    if (type != Touch::Ended || MessageOn() || !GuildMgr::getInstance()->GetCurrentGuild())
        return;
    Click();
    if (TownScene::mediator)
        TownScene::mediator->ShowClanIntroducePopup([this](const std::string& text)
                                                    { return OnIntroduceEntered(text); });
}

void UIClanInfo::onGuildUpgradeButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended)
        return;
    Click();
    ShowWindow(kLevelUpPopupTag);
}

void UIClanInfo::onShopButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended)
        return;
    Click();
    if (TownScene::mediator)
        TownScene::mediator->ShowCashShop(CHARGE_INDEX_CLAN_GOLD);
}

void UIClanInfo::onGuildItemUnlockButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended || MessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    ShowWindow(kClanEquipShopTag);
}

void UIClanInfo::onJoinReqButton(pf::SceneNode* sender, Touch type)
{
    if (type != Touch::Ended)
        return;
    TownScene* town = Town();
    if (!town)
        return;
    Click();
    GuildMgr* clans = GuildMgr::getInstance();
    GuildRecord* record = clans->GetCurrentGuild();
    if (!record)
        return;
    if (auto* button = dynamic_cast<pf::Widget*>(sender))
    {
        // The button is locked for m_iButtonHoldMs, by default 500 / 1000 = 0.5 seconds, so quick
        // taps do not stack popups. The held reference keeps the button alive until the delayed
        // call enables it.
        button->setEnabled(false);
        pf::Ref<pf::Widget> held(button);
        // Run by the window: the clan help lifts the button with clean-up, which would stop it.
        runAction(pf::Sequence::create({pf::Delay::create(m_iButtonHoldMs / 1000.0f),
                                        pf::Call::create([held] { held->setEnabled(true); })}));
    }
    if (record->bJoinRequested)
    {
        town->SetMessageOn(Lang(kLangAlreadyRequested).c_str(), kJoinMessageMode, false, false, true);
        return;
    }
    // With 2 requests sent the test is 2 > 2 and a third is allowed; with 3 sent it is refused.
    if (m_btJoinCount > kMaxJoinRequests - 1)
    {
        town->SetMessageOn(Lang(kLangTooManyRequests).c_str(), kJoinMessageMode, false, false, true);
        return;
    }
    clans->SetJoinRequestGuildNo(record->uGuildNo);
    // With one request already sent the text receives 3 - 1 = 2 left, out of 3.
    const std::string text =
        Format(Lang(kLangJoinConfirm).c_str(), kMaxJoinRequests - m_btJoinCount, kMaxJoinRequests);
    WithIcon(AlertPopupUI::OpenComfirmPopup(town, text, [this](pf::RefCounted*) { callbackJoinWait(); }, {}),
             kJoinIconRect);
}

void UIClanInfo::onInvateButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended || !Town())
        return;
    Click();
    UIMediatorTown* mediator = TownScene::mediator;
    if (!mediator)
        return;
    // Placed one step above this window before it opens, so the phone search is not hidden behind
    // it.
    mediator->SetLocalZOrder(kPhoneSearchTag, getLocalZOrder() + 1);
    mediator->ShowPhoneSearchPopup(UIPopupPhoneSearch::MODE_USER_NUMBER,
                                   [](pf::SceneNode*, std::uint32_t user)
                                   {
                                       // The callback captures nothing and looks the town up when
                                       // it runs, so it does not depend on this window. The
                                       // invitation is sent even if there is no town to show the
                                       // toast in.
                                       SystemPacketSend::ClanInviteUser(user);
                                       if (AlertPopupUI* toast = Toast(Town()))
                                           toast->SetHighlight(2);
                                   });
}

void UIClanInfo::onGuildMatchButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended)
        return;
    TownScene* town = Town();
    if (!town || MessageOn())
        return;
    // While a party invitation is on screen the tap is dropped, before the click sound, so the
    // match lobby cannot open over it.
    if (pf::SceneNode* invite = town->getChildByTag(TownScene::kTagPartyInvite);
        invite && invite->isVisible())
        return;
    Click();
    ShowWindow(kMatchLobbyTag);
}

void UIClanInfo::onDonationButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended || !Town() || MessageOn())
        return;
    Click();
    const GuildRecord* record = GuildMgr::getInstance()->GetCurrentGuild();
    // The current record may belong to another clan, so membership is tested on the record itself
    // before the donation window opens.
    if (record && IsOwnClan(record->uGuildNo))
        ShowWindow(kDonationPopupTag);
}

void UIClanInfo::onJoinWaitListButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended || !Town())
        return;
    Click();
    ShowWindow(kJoinWaitListTag);
}

void UIClanInfo::onBreakUpButton(pf::SceneNode*, Touch type)
{
    if (type != Touch::Ended)
        return;
    TownScene* town = Town();
    if (!town || MessageOn())
        return;
    const GuildRecord* record = GuildMgr::getInstance()->GetCurrentGuild();
    if (!record)
        return;
    // Grade 2 is never offered a plain leave. With a member count of 5 the popup only informs and
    // carries no action; with a count of 1 it offers to break the clan up. Other grades go on to
    // the leave confirmation below.
    if (Me().stGuild.btGrade == 2)
    {
        if (record->btMemberCount > 1)
            WithIcon(AlertPopupUI::OpenAlertPopup(town, Lang(kLangMasterCannotLeave), {}, 0), kLeaveIconRect);
        else
            WithIcon(AlertPopupUI::OpenComfirmPopup(town, Lang(kLangBreakup),
                                                    [this](pf::RefCounted*) { callbackBreakup(); }, {}),
                     kLeaveIconRect);
        return;
    }
    WithIcon(AlertPopupUI::OpenComfirmPopup(town, Lang(kLangLeave),
                                            [this](pf::RefCounted*) { callbackLeave(); }, {}),
             kLeaveIconRect);
}

// ---- Floating amounts ----

void UIClanInfo::FloatAmount(const char* target, const std::string& text, float x)
{
    auto* label = W<pf::Label>(target);
    if (!label)
        return;
    pf::Label* amount = pf::Label::createWithTTF(text, "fonts/ArchivoBlack-Regular.ttf", 16.0f);
    if (!amount)
        amount = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, 16.0f);
    amount->setTextColor(pf::Rgba8::WHITE);
    amount->enableOutline(kDarkText, 2);
    amount->setPosition(x, 0.0f);
    // As a child of the target label the amount is positioned relative to it and moves with it. It
    // rises 100 units in one second and then removes itself, so nobody has to keep track of it.
    label->addChild(amount);
    amount->runAction(
        pf::Sequence::create({pf::MoveBy::create(1.0f, pf::Float2{0.0f, 100.0f}), pf::RemoveSelf::create()}));
}

void UIClanInfo::EffectAfterUpgrade(int amount)
{
    FloatAmount("ClanMoneyLabel", Format("- %d", amount), 25.0f);
}

// A donation of 500 floats "+ 500" over the clan's money, "- 500" over the player's and "+ 500"
// over the donated total. A missing money label ends the sequence there. Only the floating texts
// are made here; the totals are refreshed by other calls.
void UIClanInfo::EffectAfterDonation(int amount)
{
    if (!W<pf::Label>("ClanMoneyLabel"))
        return;
    FloatAmount("ClanMoneyLabel", Format("+ %d", amount), 20.0f);
    if (!W<pf::Label>("MyClanMoneyLabel"))
        return;
    FloatAmount("MyClanMoneyLabel", Format("- %d", amount), 20.0f);
    FloatAmount("DonationLabel", Format("+ %d", amount), 20.0f);
}
