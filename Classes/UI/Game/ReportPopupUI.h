// The clan mark report popup: the clans with a custom mark the player met lately, newest first;
// the player picks one and, once confirmed, reports its mark. A code-built window of scene-child
// tag 16; the history it lists lives for the whole run.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class CommonScene;
namespace pf
{
class Label;
class ListView;
class Panel;
} // namespace pf

class ReportPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 16;
    static constexpr std::uint8_t kRegistStyle = 3;
    static constexpr int kRegistZOrder = 5220;
    static constexpr std::size_t kHistoryLimit = 20;
    static constexpr std::size_t kNameLimit = 36;
    static constexpr int kNameTag = 0;

    struct History
    {
        std::uint32_t uClanNo = 0;
        std::uint8_t btMarkVersion = 0;
        std::string strName; // at most 36 characters
    };

    // Newest first; trimmed to the limit only while no popup shows it.
    static std::list<History> s_listHistory;
    static bool s_bDeleteLock;

    // Records a clan met: not the own clan, nor clans 0 and 1, a default mark or a reported clan.
    static void AddClanHistory(std::uint32_t clanNo, std::uint8_t markVersion, const char* name);

    // Reopens the scene's popup, else builds one and opens it; none without a scene.
    static ReportPopupUI* openUI(CommonScene* scene);

    ReportPopupUI();
    ~ReportPopupUI() override = default;

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "ReportPopupUI"; }
    void InitWidgetComposite() override;
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;
    // Confirm reports, cancel closes, up and down move the selection.
    bool OnControllerKeyDown(void* controller, int keyCode, void* event) override;

    void ResetClanList();
    pf::Panel* CreateItem(const History& entry);

    void CallbackCancel();
    void CallbackReport();
    void CallbackSelect();

    pf::ListView* GetListView() const { return m_pListView; }
    pf::Label* GetEmptyLabel() const { return m_pEmptyLabel; }
    pf::SceneNode* GetReportButton() const { return m_pReportButton; }
    pf::SceneNode* GetCloseButton() const { return m_pCloseButton; }

private:
    pf::Extent2 m_sizePanel;
    pf::ListView* m_pListView = nullptr;
    pf::Label* m_pEmptyLabel = nullptr;
    pf::SceneNode* m_pReportButton = nullptr;
    pf::SceneNode* m_pCloseButton = nullptr;
    std::vector<int> m_vecEnabledKeys;
};
