// The custom clan mark popup (town window 23): a picture picked on the device is shown as a preview
// and, on OK, reduced to 32 x 32 RGBA and sent to the server as the clan's new mark.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Core.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UIPopupClanMarkEdit : public IUIPopupBase, public pf::ImagePickerDelegate
{
public:
    static constexpr int kBasePrice = 10000;
    static constexpr int kMarkSide = 32;
    // What the server stores as a mark: 32 x 32 pixels of red, green, blue and alpha.
    static constexpr std::size_t kMarkBytes = kMarkSide * kMarkSide * 4;
    static constexpr float kPreviewScale = 4.0f;

    ~UIPopupClanMarkEdit() override;

    bool Initialize() override;
    // Clears the flags and shows the price.
    void Refresh() override;
    // Drops the preview first.
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanMarkEdit_Renewal.json"; }
    void FillDefaultPopupInfo() override;

    virtual void NeedMoreGuildMoney();
    virtual void SetWait(bool waiting) { m_bWait = waiting; }
    virtual void SetChanged(bool changed) { m_bChanged = changed; }
    bool IsWaiting() const { return m_bWait; }
    bool IsChanged() const { return m_bChanged; }
    int GetPrice() const { return m_iPrice; }
    pf::ImageNode* GetPreview() const { return m_pPreview; }

    void didFinishPickingWithResult(pf::Texture* texture) override;

    void onMarkEditButton();
    void onCancelButton();
    void onOKButton();

private:
    void SetCapInserts();
    void setGuildMarkEditUI();
    void DropPreview();
    // The preview drawn into a 32 x 32 target and read back, rows top first.
    std::vector<char> RenderMark();

    pf::Ref<pf::TimedAction> m_pBlink;
    int m_iPrice = 0;
    bool m_bChanged = false;
    bool m_bWait = false;
    pf::ImageNode* m_pPreview = nullptr; // a child of "MarkEditButtonSprite", not owned
};
