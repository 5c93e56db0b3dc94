// A layout-file window for tests and a fixture that writes layout files and loads them into it.
// Names skipped for the platform stay skipped for the whole test run, so each test that disables
// a node gives it a name of its own.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "support/LayoutBuilder.h"

#include "pf/Core.h"
#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>

class TestWindow : public IUserInterface
{
public:
    bool Initialize() override
    {
        ++initCalls;
        if (m_bInitialized)
            return false;
        m_bInitialized = initResult;
        return initResult;
    }
    void Refresh() override { ++refreshes; }
    std::string GetJsonFileName() const override { return fileName; }

    std::string fileName;
    bool initResult = true;
    int initCalls = 0;
    int refreshes = 0;
};

class LayoutFixture : public ::testing::Test
{
protected:
    LayoutFixture() : window(pf::Create<TestWindow>()) { window->setContentSize(pf::Extent2(400, 300)); }

    // Writes the layout as "ui_json/<name>.json" and loads it into the window.
    void Load(const testsupport::LayoutBuilder& layout, const std::string& name = "Test")
    {
        ASSERT_TRUE(layout.WriteTo(rig.FixtureDir(), name));
        window->LoadJsonFile(testsupport::LayoutBuilder::FileName(name));
    }
    void LoadText(const std::string& text, const std::string& name = "Raw")
    {
        ASSERT_TRUE(rig.WriteFixture(testsupport::LayoutBuilder::FileName(name), text));
        window->LoadJsonFile(testsupport::LayoutBuilder::FileName(name));
    }
    pf::SceneNode* Node(const std::string& name)
    {
        return window->IsRegistered(name) ? window->Get<pf::SceneNode>(name) : nullptr;
    }
    std::vector<std::string> Warnings() { return rig.Log().Lines(pf::LogPriority::Warn, "UIJsonParser"); }
    std::vector<std::string> Asserts() { return rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag); }

    pf::test::Rig rig;
    pf::Ref<TestWindow> window;
};
