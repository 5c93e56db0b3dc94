/*
 * Gives the town screen its window registry: init replaces the shared static one with a new one
 * bound to this layer, and the destructor deletes it only while it is still this layer's.
 */
#include "TownScene.h"

#include "UI/Foundation/UIMediatorTown.h"

UIMediatorTown* TownScene::mediator = nullptr;

namespace
{
// Only its address is used, as a mark that no other object can share.
char s_sendRequested = 0;
} // namespace

void* const TownScene::kSendRequestedMark = &s_sendRequested;

TownScene::~TownScene()
{
    // Only the registry of this town; a newer town's registry stays.
    if (mediator && mediator->GetScene() == this)
    {
        delete mediator;
        mediator = nullptr;
    }
}

bool TownScene::init()
{
    if (!CommonScene::init())
        return false;
    auto* next = new UIMediatorTown(this);
    delete mediator;
    mediator = next;
    return true;
}

void TownScene::SetMessageOn(const std::string&, int, int, int, bool) {}

void TownScene::editBoxReturn(pf::TextInput*) {}
