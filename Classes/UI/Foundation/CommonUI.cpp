/*
 * Carries a window through its life in a scene: building, opening, closing and finding its child
 * nodes. FindOrCreate returns the window already in the scene under a tag, or has Construct build
 * one and adds it. openUISelf and closeUISelf wrap the overridable onOpenUI and onCloseUI with
 * fixed steps, where the style bits decide on touch listening and popup handling. Image rectangles
 * for guild marks and grades and a table of window registrations complete it.
 */
#include "UI/Foundation/CommonUI.h"

#include "App/CommonScene.h"
#include "Social/KVStringFilterImpl.h"
#include "UI/Foundation/WidgetComposite.h"

#include <cstdlib>

CommonUI::CommonUI() = default;

CommonUI::~CommonUI()
{
    // The listener's callbacks capture this, so it has to leave the router before the window is
    // gone.
    if (m_touchListener)
        pf::EventRouter::Get().removeListener(m_touchListener.get());
    m_mapCachedTag.clear();
    m_mapStringToTag.clear();
    for (WidgetComposite* composite : m_vecComposites)
    {
        composite->Release();
        delete composite;
    }
    m_vecComposites.clear();
    m_pRootComposite = nullptr;
}

bool CommonUI::isOpened()
{
    // Reads visibility, not m_bOpened, so a window hidden without closeUISelf counts as not
    // opened.
    return isVisible();
}

bool CommonUI::isBackkeyDisable()
{
    return (getRegistPopupStyle() & kStyleNoBackKey) != 0;
}

void CommonUI::onBackKeyRelease(CommonScene* scene)
{
    closeUISelf(scene);
}

pf::SceneNode* CommonUI::getChildByTag(int tag) const
{
    if (!m_mapCachedTag.empty())
    {
        const auto it = m_mapCachedTag.find(tag);
        if (it != m_mapCachedTag.end())
            return it->second;
    }
    return pf::LayerNode::getChildByTag(tag);
}

// The z order and previous tag are stored before onOpenUIFixed, which reads both. The scene is
// told last, after onOpenUI has run.
void CommonUI::openUISelf(CommonScene* scene, int previousWindowTag, int zOrder)
{
    m_bOpened = true;
    setLocalZOrder(zOrder);
    m_pScene = scene;
    m_iPrevWindowTag = previousWindowTag;
    onOpenUIFixed(scene);
    onOpenUI(scene);
    if (scene)
        scene->OnOpenedCommonUI(this);
}

void CommonUI::closeUISelf(CommonScene* scene)
{
    // Both close steps run before the reset: onCloseUIFixed returns early once m_bOpened is false,
    // and it needs m_iPrevWindowTag to find the node to show again.
    onCloseUIFixed(scene);
    onCloseUI(scene);
    m_bOpened = false;
    m_iPrevWindowTag = -1;
    if (scene)
        scene->OnClosedCommonUI(this);
}

void CommonUI::onOpenUIFixed(CommonScene* scene)
{
    if (!scene)
        return;
    if (!scene->getChildByTag(getRegistTag()))
        scene->addChild(this, getLocalZOrder(), getRegistTag());

    const std::uint8_t style = getRegistPopupStyle();
    // The null check keeps a single listener when a window is opened again without being closed.
    if ((style & kStyleOwnTouches) && !m_touchListener)
    {
        m_touchListener = pf::MultiTouchListener::create();
        m_touchListener->onTouchesBegan = [this](const std::vector<pf::Touch*>& t) { onTouchesBegan(t); };
        m_touchListener->onTouchesMoved = [this](const std::vector<pf::Touch*>& t) { onTouchesMoved(t); };
        m_touchListener->onTouchesEnded = [this](const std::vector<pf::Touch*>& t) { onTouchesEnded(t); };
        m_touchListener->onTouchesCancelled = [this](const std::vector<pf::Touch*>& t)
        { onTouchesCancelled(t); };
        pf::EventRouter::Get().addListenerWithSceneGraphPriority(m_touchListener.get(), this);
    }

    // A popup is handed to the scene and the function returns, so neither setVisible nor the
    // hiding of the previous node below runs for it.
    if (style & kStylePopup)
    {
        scene->openPopup(this, (style & kStyleOutsideClose) != 0, (style & kStyleDim) != 0);
        return;
    }
    setVisible(true);
    // Only a plain node is hidden; a CommonUI under that tag is left as it is. onCloseUIFixed
    // applies the same test when it shows the node again.
    pf::SceneNode* previous = scene->getChildByTag(m_iPrevWindowTag);
    if (previous && !dynamic_cast<CommonUI*>(previous))
        previous->setVisible(false);
}

void CommonUI::onCloseUIFixed(CommonScene* scene)
{
    if (!scene || !scene->getChildByTag(getRegistTag()) || !m_bOpened)
        return;
    const std::uint8_t style = getRegistPopupStyle();
    // Clearing the pointer lets the next opening create and register a new listener.
    if ((style & kStyleOwnTouches) && m_touchListener)
    {
        pf::EventRouter::Get().removeListener(m_touchListener.get());
        m_touchListener.reset();
    }
    if (style & kStylePopup)
    {
        // By node: windows sharing a tag cannot take each other's stack entries.
        scene->closePopup(this);
        return;
    }
    setVisible(false);
    pf::SceneNode* previous = scene->getChildByTag(m_iPrevWindowTag);
    if (previous && !dynamic_cast<CommonUI*>(previous))
        previous->setVisible(true);
}

// Changes the node's own tag as well as the map; a later call with the same tag replaces the
// entry.
void CommonUI::cacheTag(int tag, pf::SceneNode* node)
{
    if (!node)
        return;
    node->setTag(tag);
    m_mapCachedTag[tag] = node;
}

pf::SceneNode* CommonUI::getChildByCachedTag(int tag) const
{
    const auto it = m_mapCachedTag.find(tag);
    return it != m_mapCachedTag.end() ? it->second : nullptr;
}

// The base version ignores the name and builds nothing, but returns true so that Construct keeps
// the window.
bool CommonUI::createUIFromFile(const std::string& /*fileName*/)
{
    return true;
}

// A null file name selects createUIByProgramer. The result is autoreleased, so the caller must add
// or retain it, as FindOrCreate does through addChild.
CommonUI* CommonUI::Construct(const std::function<CommonUI*()>& make, const char* fileName)
{
    CommonUI* ui = make();
    if (!ui)
        return nullptr;
    ui->setTag(ui->getRegistTag());
    const bool built = fileName ? ui->createUIFromFile(fileName) : ui->createUIByProgramer();
    if (!built)
    {
        // Never handed to the release pool: destroyed here.
        ui->release();
        return nullptr;
    }
    ui->autorelease();
    return ui;
}

CommonUI* CommonUI::FindOrCreate(CommonScene* scene, int tag, const std::function<CommonUI*()>& make,
                                 const char* fileName)
{
    if (!scene)
        return nullptr;
    // A node of another type under this tag gives null, and no window is made in its place.
    if (pf::SceneNode* existing = scene->getChildByTag(tag))
        return dynamic_cast<CommonUI*>(existing);
    CommonUI* ui = Construct(make, fileName);
    if (ui)
        scene->addChild(ui);
    return ui;
}

pf::IStringFilter* CommonUI::GetStringFilterImpl()
{
    if (!KVStringFilterImpl::GetInstance())
    {
        KVStringFilterImpl::SetInstance(new KVStringFilterImpl());
        // The static makes the exit handler register once, even if the instance is released and
        // created again later.
        static const bool registered = (std::atexit([] { KVStringFilterImpl::Release(); }), true);
        (void)registered;
    }
    return KVStringFilterImpl::GetInstance();
}

// Marks are 32 by 32 cells, 20 to a row: index 45 is column 5, row 2, so the rectangle starts at
// (160, 64).
pf::Rect2 getDefaultGuildMarkImageRect(unsigned char index)
{
    return pf::Rect2(32.0f * (index % 20), 32.0f * (index / 20), 32.0f, 32.0f);
}

// Grades are 64 by 64 cells, 10 to a row, below a 34 pixel offset: grade 23 is column 3, row 2,
// starting at (192, 162).
pf::Rect2 getGuildGradeImageRect(unsigned char grade)
{
    return pf::Rect2(64.0f * (grade % 10), 34.0f + 64.0f * (grade / 10), 64.0f, 64.0f);
}

// Built on the first call and kept until program exit, so entry pointers from
// FindCommonUIRegistration stay valid while the program runs.
const std::vector<CommonUIRegistration>& GetCommonUIRegistrations()
{
    static const std::vector<CommonUIRegistration> kTable = {
        {9, "AlertPopupUI", 3, 20200},
        {10, "ServerInspectPopupUI", 3, 20},
        {15, "DailyGiftEventPopupUI", 3, 220},
        {16, "ReportPopupUI", 3, 5220},
        {17, "GuestLoginPopupUI", 3, 10020},
        {22, "LobbyEndGameUI", 3, 21100},
        {23, "NotifyUI", 8, 210},
        {26, "KDAListView", 8, 600},
        {28, "InGameSelectUI", 8, 540},
        {29, "GuildMatchWaitUI", 0, 950},
        {33, "RandEventPopupUI", 3, 220},
        {44, "LobbyADRewardUI", 3, 220},
        {49, "TownHUDHelpPopupUI", 3, 110},
        {50, "TownMenuHelpPopupUI", 3, 110},
        {51, "RankingHelpPopupUI", 3, 610},
        {52, "GuildMainHelpPopupUI", 3, 810},
        {53, "GuildInfoHelpPopupUI", 3, 910},
        {54, "GunShopHelpPopupUI", 1, 1110},
        {55, "GrenadeShopHelpPopupUI", 1, 1110},
        {56, "LobbyKeyUserSettingUI", 3, 10020},
        {57, "LobbyFriendsHelpPopupUI", 3, 710},
        {60, "LeagueMatch::LeagueMatchRegionSelectAlert", 3, 1301},
        {61, "LeagueMatch::LeagueMatchGuideUI", 3, 1310},
        {62, "LeagueMatch::SettingRoom::UI", 0, 1330},
        {64, "LeagueMatch::SeasonRewardList", 3, 1331},
        {66, "MailBoxHelpPopupUIFrontPage", 3, 10610},
        {67, "MailBoxHelpPopupUIBackPage", 3, 10620},
        {92, "PropertiesUI", 3, 730},
        {93, "InvitePopupUI", 3, 720},
        {99, "IceTeamStateUI", 8, 200},
        {100, "IceCoolTimeStateUI", 8, 100},
        {103, "BattleRoyalChangeCharUI", 0, 510},
        {106, "BattleRoyalGameEndUI", 1, 5000},
        {108, "UIBattleRoyalGameOut", 1, 5200},
        {115, "IngameHelpPopupUI", 1, 610},
        {122, "SingleModeSettingPopupUI", 1, 800},
        {123, "SingleModeScoreUI", 0, 200},
        {124, "SingleModeEndPopupUI", 1, 5000},
        {125, "SingleModeRankPopupUI", 1, 810},
        {126, "FriendModeHelpPopupUI", 3, 710},
        {127, "BattleRoyalHelpPopupUI", 1, 610},
        {131, "InGameCrosshairUI", 0, 111},
    };
    return kTable;
}

// Compares the whole name, namespace included: "LeagueMatch::SettingRoom::UI" is found, while "UI"
// alone gives null.
const CommonUIRegistration* FindCommonUIRegistration(const std::string& className)
{
    for (const CommonUIRegistration& entry : GetCommonUIRegistrations())
    {
        if (className == entry.className)
            return &entry;
    }
    return nullptr;
}
