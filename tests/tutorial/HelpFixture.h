// The help overlays' tests: a battle scene with a local player and the in-battle menu, the sample
// language table loaded and the device language put back afterwards.
#pragma once

#include "hud/InBattlePopupsFixture.h"

#include "Reference/ReferenceManager.h"
#include "support/LanguageTable.h"

#include "pf/Device.h"

namespace helptest
{

class HelpFixture : public hudtest::InBattlePopupsFixture
{
protected:
    void SetUp() override
    {
        InBattlePopupsFixture::SetUp();
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
    }
    void TearDown() override
    {
        testsupport::ReleaseLanguageTable();
        InBattlePopupsFixture::TearDown();
    }
};

} // namespace helptest
