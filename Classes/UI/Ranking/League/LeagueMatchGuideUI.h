// The paged guide to league matches (town scene child 61); its last page joins the queue.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pf
{
class Label;
}

namespace LeagueMatch
{

class LeagueMatchGuideUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 61;
    static constexpr std::uint8_t kRegistStyle = 3;
    static constexpr int kRegistZOrder = 1310;
    // The page texts, in order.
    static constexpr int kFirstPageText = 300;
    static constexpr int kPageCount = 7;

    // The scene's guide opened again, or made (from the layout file when one is given, else in
    // code), added and opened; none without a scene.
    static LeagueMatchGuideUI* openUI(CommonScene* scene, int parentTag, int zOrder, const char* fileName);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "LeagueMatchGuideUI"; }
    void onOpenUI(CommonScene* scene) override;
    // The back key does not close the guide.
    void onBackKeyRelease(CommonScene*) override {}
    void onCloseUI(CommonScene*) override {}

    // Shows the page; a page beyond the last closes the guide and answers false.
    bool PageSetting(std::uint8_t page);
    void onNextStepButton();
    void GenerateGuidePage();

    std::uint8_t GetPage() const { return m_btPage; }
    pf::Label* GetPageLabel() const { return m_pPageLabel; }
    pf::Button* GetNextButton() const { return m_pNextButton; }

private:
    pf::Label* m_pPageLabel = nullptr;
    pf::Button* m_pNextButton = nullptr;
    std::vector<std::string> m_vecPages;
    std::uint8_t m_btPage = 0;
};

} // namespace LeagueMatch
