// The profile panel of the town HUD: nickname, user number, flag, boosters and limited-offer packages.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UILobbyUserProfile : public IUserInterface
{
public:
    // Shop package keys of the three limited-offer buttons.
    static constexpr std::uint8_t kFirstPackageKey = 7;
    static constexpr std::uint8_t kLastPackageKey = 9;
    static constexpr int kTimeLabelTag = 0;

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/UserProfile.json"; }

    virtual void UpdateLimitedPackageRemainTime();
    virtual void RefreshBoostTime();
    virtual void SetNickName(const std::string& name);
    virtual void ShowLimitedPackages();
    virtual void RefreshCountry();
    void ClickLimitedPackageButton(std::uint8_t key);

    // "%dD %d:%02d" with days, else "%d:%02d"; empty when all three are 0.
    static std::string BoosterText(unsigned short days, unsigned short hours, unsigned short minutes);
    // "%02dD %02d:%02d" of a positive remaining time in seconds.
    static std::string PackageTimeText(std::int64_t seconds);

private:
    void refreshNickName();
    void refreshPhoneNumber();
    void refreshEXPBoost();
    void refreshGoldBoost();
    void RefreshBooster(const char* label, const char* button, const unsigned short (&time)[3]);
    void CreateLimitedPackageButton();
    void ClickBooster();
};
