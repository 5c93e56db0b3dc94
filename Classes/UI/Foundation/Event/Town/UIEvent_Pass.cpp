// The season pass window and its mission popup.
#include "Town/TownScene.h"
#include "UI/Events/UIPopupPassMission.h"
#include "UI/Events/UISarTorPass.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"

namespace
{
using Tag = UITag::Town;

// The optional first value: refresh the whole pass window afterwards.
bool RefreshAsked(const pf::VariantList& values)
{
    // A missing or unreadable first value counts as no, the same as an explicit false.
    bool refresh = false;
    return UIEventValues::Read(values, 0, refresh) && refresh;
}
} // namespace

namespace UIEvent
{

// The way a case ends matters here: break goes on to the optional full refresh at the bottom,
// return skips it. A new event that should honour the sender's flag must therefore leave with
// break.
template <>
void Notify<PassUIEvent>(TownScene*, UIMediatorTown* mediator, PassUIEvent event, pf::VariantList&& values)
{
    auto* pass = mediator->GetValidUI<UISarTorPass>(Tag::UISarTorPass);
    auto* missions = mediator->GetValidUI<UIPopupPassMission>(Tag::UIPopupPassMission);
    switch (event)
    {
    case PassUIEvent::PassMissionsChanged:
        missions->Refresh();
        return;
    case PassUIEvent::PassDiamondsChanged:
        pass->UpdateDia();
        break;
    case PassUIEvent::PassGoldChanged:
        pass->UpdateGold();
        break;
    case PassUIEvent::PassProgressChanged:
        pass->UpdateBottle();
        pass->RefreshPassData();
        pass->RefreshHeroPassData();
        break;
    case PassUIEvent::PassDataChanged:
        // A displayed window is refreshed whole; a hidden one takes over just the pass data. The
        // flag in the values has no say in this case.
        if (pass->IsDisplayed())
            pass->Refresh();
        else
            pass->RefreshPassData();
        return;
    default:
        return;
    }
    if (RefreshAsked(values))
        pass->Refresh();
}

} // namespace UIEvent
