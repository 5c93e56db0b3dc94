// Routing of events into the town windows: one specialisation per feature enumeration, each in
// its own file under Event/Town/. The values are moved in and die with the call.
#pragma once

#include "UI/Foundation/Event/UIEventTypes.h"

#include "pf/Core.h"

// Declares one handler template per scene kind and lists the event enumerations that have their
// own handler. The static type of the event argument picks the handler at compile time, so a
// caller passes its scene, the matching mediator, an event and a value list, and no runtime table
// is involved. Inside a handler, a switch on the event then chooses the windows to call.
class TownScene;
class GameScene;
class UIMediatorTown;
class UIMediatorGame;

namespace UIEvent
{

// No generic body is given here, so an enumeration needs a specialisation of its own to be
// handled.
template <class E> void Notify(TownScene* scene, UIMediatorTown* mediator, E event, pf::VariantList&& values);
template <class E> void Notify(GameScene* scene, UIMediatorGame* mediator, E event, pf::VariantList&& values);

// An explicit specialisation must be declared before a use that would instantiate it, so callers
// see these declarations while the bodies stay in separate source files.
template <>
void Notify<BombModeWaitingEvent>(TownScene*, UIMediatorTown*, BombModeWaitingEvent, pf::VariantList&&);
template <> void Notify<CashShopUIEvent>(TownScene*, UIMediatorTown*, CashShopUIEvent, pf::VariantList&&);
template <> void Notify<ClanUIEvent>(TownScene*, UIMediatorTown*, ClanUIEvent, pf::VariantList&&);
template <> void Notify<FriendUIEvent>(TownScene*, UIMediatorTown*, FriendUIEvent, pf::VariantList&&);
template <> void Notify<GuideEvent>(TownScene*, UIMediatorTown*, GuideEvent, pf::VariantList&&);
template <>
void Notify<TownInteractionEvent>(TownScene*, UIMediatorTown*, TownInteractionEvent, pf::VariantList&&);
template <> void Notify<LeagueMatchEvent>(TownScene*, UIMediatorTown*, LeagueMatchEvent, pf::VariantList&&);
template <> void Notify<MailBoxEvent>(TownScene*, UIMediatorTown*, MailBoxEvent, pf::VariantList&&);
template <> void Notify<RankingUIEvent>(TownScene*, UIMediatorTown*, RankingUIEvent, pf::VariantList&&);
template <> void Notify<TownHUDEvent>(TownScene*, UIMediatorTown*, TownHUDEvent, pf::VariantList&&);
template <> void Notify<TownUIEvent>(TownScene*, UIMediatorTown*, TownUIEvent, pf::VariantList&&);
template <> void Notify<PassUIEvent>(TownScene*, UIMediatorTown*, PassUIEvent, pf::VariantList&&);
template <> void Notify<EquipUIEvent>(TownScene*, UIMediatorTown*, EquipUIEvent, pf::VariantList&&);
template <> void Notify<GameUIEvent>(GameScene*, UIMediatorGame*, GameUIEvent, pf::VariantList&&);

} // namespace UIEvent
