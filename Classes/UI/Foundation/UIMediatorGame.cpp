/*
 * Loads the match-end windows of a battle up front and keeps them registered by tag. The
 * constructor walks the tag values, LoadUI looks each one up in a static table shared by all
 * instances, and the base mediator takes the row from there. The event link to scene and mediator
 * is made last.
 */
#include "UI/Foundation/UIMediatorGame.h"

#include "Battle/GameScene.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/GameEnd/UIGameEndClan.h"
#include "UI/Game/GameEnd/UIGameEndLeague.h"
#include "UI/Game/GameEnd/UIGameEndNormal.h"
#include "UI/Game/GameEnd/UIGameEndPopupTrail.h"
#include "UI/Game/UIGameResult.h"

namespace
{

using Tag = UITag::Game;

UITagTable<Tag> DefaultTable()
{
    return {
        {Tag::UIGameResult, MakeTagRow<UIGameResult>(550)},
        {Tag::UIGameEndNormal, MakeTagRow<UIGameEndNormal>(550)},
        {Tag::UIGameEndClan, MakeTagRow<UIGameEndClan>(550)},
        {Tag::UIGameEndLeague, MakeTagRow<UIGameEndLeague>(550)},
        {Tag::UIGameEndPopupTrail, MakeTagRow<UIGameEndPopupTrail>(560)},
    };
}

} // namespace

UITagTable<Tag>& UIMediatorGame::Table()
{
    static UITagTable<Tag> table = DefaultTable();
    return table;
}

void UIMediatorGame::ResetTable()
{
    Table() = DefaultTable();
}

const UITagRow* UIMediatorGame::FindRow(Tag tag)
{
    return FindTagRow(Table(), tag);
}

UIMediatorGame::UIMediatorGame(GameScene* scene) : UIMediator(scene)
{
    // Six tag values are tried against five rows, so FindRow must be able to come back empty here.
    for (std::uint32_t i = 0; i <= 5; ++i)
        LoadUI(static_cast<Tag>(i));
    m_pEventLink = std::make_unique<UIGameEventLink>(UIGameEventLink{scene, this});
}

UIMediatorGame::~UIMediatorGame() = default;

void UIMediatorGame::LoadUI(Tag tag)
{
    LoadFromRow(tag, FindRow(tag), pf::SceneNode::kInvalidTag);
}

namespace UIEvent
{
// Battle events are accepted and dropped; the values are left unread.
template <> void Notify<GameUIEvent>(GameScene*, UIMediatorGame*, GameUIEvent, pf::VariantList&&) {}
} // namespace UIEvent
