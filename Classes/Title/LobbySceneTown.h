// What the title's message handlers reach of the town beneath them: the town with its window
// registry, events routed into its windows, and its one-button alert.
#pragma once

#include "Cloud/MapData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include <functional>
#include <string>
#include <utility>

namespace LobbyTown
{
// The town, when there is one and its registry stands.
inline TownScene* Town()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    return town && TownScene::mediator ? town : nullptr;
}

// Routes the event into the town's windows; nothing outside a town.
template <class E> void NotifyTown(E event, pf::VariantList&& values = {})
{
    if (TownScene* town = Town())
        UIEvent::Notify(town, TownScene::mediator, event, std::move(values));
}

// The town's alert with one "OK" button, and with the warning icon when asked; nothing outside a town.
inline void ShowTownAlert(const std::string& text, bool icon = false, std::function<void()> action = {})
{
    if (!Town())
        return;
    TownScene::mediator->ShowAlertPopup(
        stAlert(icon ? UtilGUI::GetWarningSprite() : nullptr, nullptr, text, 1, std::move(action), "OK"));
}
} // namespace LobbyTown
