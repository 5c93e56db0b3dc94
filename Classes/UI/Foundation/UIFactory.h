// The one way layout-file windows come into being: construct, initialise the panel, read the
// layout file, initialise the window; then autoreleased and hidden, or destroyed at once.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <new>
#include <string>
#include <type_traits>
#include <utility>

class UIFactory
{
public:
    // A new hidden window in the release pool (attach it before the frame ends), or null when it
    // could not be allocated or its Initialize failed.
    template <class T> static T* CreateUI();
};

template <class T> T* UIFactory::CreateUI()
{
    static_assert(std::is_base_of_v<IUserInterface, T>, "windows derive from IUserInterface");
    T* ui = new (std::nothrow) T();
    if (!ui)
        return nullptr;
    ui->pf::Panel::init();
    std::string fileName = ui->GetJsonFileName();
    if (!fileName.empty())
        ui->LoadJsonFile(std::move(fileName));
    if (!ui->Initialize())
    {
        delete ui;
        return nullptr;
    }
    ui->autorelease();
    ui->setVisible(ui->IsDisplayed());
    return ui;
}
