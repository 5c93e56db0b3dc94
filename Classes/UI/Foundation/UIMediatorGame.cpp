#include "UI/Foundation/UIMediatorGame.h"

#include "GameScene.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/GameEnd/UIGameEndClan.h"
#include "UI/Game/GameEnd/UIGameEndLeague.h"
#include "UI/Game/GameEnd/UIGameEndNormal.h"
#include "UI/Game/GameEnd/UIGameEndPopupTrail.h"
#include "UI/Game/UIGameResult.h"

namespace
{

using Tag = UITag::Game;

template <class T> UITagRow Row(int z)
{
    return {z, []() -> IUserInterface* { return UIFactory::CreateUI<T>(); }};
}

std::vector<std::pair<Tag, UITagRow>> DefaultTable()
{
    return {
        {Tag::UIGameResult, Row<UIGameResult>(550)},       {Tag::UIGameEndNormal, Row<UIGameEndNormal>(550)},
        {Tag::UIGameEndClan, Row<UIGameEndClan>(550)},     {Tag::UIGameEndLeague, Row<UIGameEndLeague>(550)},
        {Tag::UIGameEndPopupTrail, Row<UIGameEndPopupTrail>(560)},
    };
}

} // namespace

std::vector<std::pair<Tag, UITagRow>>& UIMediatorGame::Table()
{
    static std::vector<std::pair<Tag, UITagRow>> table = DefaultTable();
    return table;
}

void UIMediatorGame::ResetTable()
{
    Table() = DefaultTable();
}

const UITagRow* UIMediatorGame::FindRow(Tag tag)
{
    for (const auto& row : Table())
        if (row.first == tag)
            return &row.second;
    return nullptr;
}

UIMediatorGame::UIMediatorGame(GameScene* scene) : UIMediator(scene)
{
    for (std::uint32_t i = 0; i <= 5; ++i)
        LoadUI(static_cast<Tag>(i));
    m_pEventLink = std::make_unique<UIGameEventLink>(UIGameEventLink{scene, this});
}

UIMediatorGame::~UIMediatorGame() = default;

void UIMediatorGame::LoadUI(Tag tag)
{
    const UITagRow* row = FindRow(tag);
    if (!row || !row->funcCreate)
        return;
    IUserInterface* ui = row->funcCreate();
    if (!ui)
        throw std::runtime_error(kNullUI);
    ui->setTag(pf::SceneNode::kInvalidTag);
    ui->setLocalZOrder(row->iZOrder);
    Store(ui, tag);
    m_pScene->addChild(ui, row->iZOrder);
}

namespace UIEvent
{
template <> void Notify<GameUIEvent>(GameScene*, UIMediatorGame*, GameUIEvent, pf::VariantList&&) {}
} // namespace UIEvent
