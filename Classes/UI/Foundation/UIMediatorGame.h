// The battle's window registry: the five match-end windows built with the battle.
#pragma once

#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediator.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Foundation/UITag.h"

#include <memory>
#include <utility>
#include <vector>

class GameScene;
class UIMediatorGame;

// Holds plain pointers and owns neither object, so both must outlive any use of the link.
struct UIGameEventLink
{
    GameScene* pScene = nullptr;
    UIMediatorGame* pMediator = nullptr;
};

class UIMediatorGame : public UIMediator<GameScene, UITag::Game>
{
public:
    using Tag = UITag::Game;

    explicit UIMediatorGame(GameScene* scene);
    ~UIMediatorGame() override;

    static UITagTable<Tag>& Table();
    static void ResetTable();
    static const UITagRow* FindRow(Tag tag);

    // A battle reports no blocking message, whatever is on screen.
    bool IsMessageOn() const override { return false; }
    bool HasCustomShowFunc(Tag) const override { return false; }
    void LoadUI(Tag tag);
    // Dereferences the link unchecked, so it must not be called while the constructor is still
    // loading windows.
    const UIGameEventLink& GetEventLink() const { return *m_pEventLink; }

private:
    // Points back at its owner and dies with it.
    std::unique_ptr<UIGameEventLink> m_pEventLink;
};
