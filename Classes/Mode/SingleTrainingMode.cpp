#include "Mode/SingleTrainingMode.h"

#include "Cloud/MapData.h"

namespace Mode
{

bool SingleTraining::IsIn(const GameScene* scene)
{
    return scene != nullptr && Cloud::MapData::GetMode() == kMode;
}

// The range's waves and clock are not built yet.
void SingleTraining::Update(float, GameScene&) {}

void SingleTraining::ResetUI(GameScene*, GameScene*) {}

void SingleTraining::OpenSettingUI(GameScene&) {}

void SingleTraining::CharacterChange(GameScene&, unsigned char hero)
{
    m_btChangedHero = hero;
}

} // namespace Mode
