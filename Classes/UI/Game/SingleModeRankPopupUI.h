// The shooting range's local records popup, a code-built window under its registered tag (125): the
// weapon types on the left, the records page of the chosen one on the right (five difficulty rows of
// three places). It also holds the record store, read from the settings store once when it is built
// and written back whole after every change.
#pragma once

#include "Mode/SingleShootingData.h"
#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pf
{
class NineSliceImage;
} // namespace pf

class SingleModeRankPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 125;
    static constexpr int kRegistZOrder = 810;
    // The stored value: 90 places, each a hexadecimal number ended by "l".
    static constexpr const char* kStoreKey = "SINGLEGR";
    static constexpr int kPlaceCount = Define::SingleMode::Shooting::WEAPON_TYPE_COUNT *
                                       Define::SingleMode::Shooting::DIFFICULTY_COUNT *
                                       Define::SingleMode::Shooting::stRankInfo::kPlaceCount;
    // The weapon type shown while none has been chosen.
    static constexpr std::int32_t kNoWeaponType = Define::SingleMode::Shooting::WEAPON_TYPE_COUNT;
    // Tags inside a place box.
    static constexpr int kTagPlacePicture = 0;
    static constexpr int kTagPlaceScore = 1;
    static constexpr int kConfirmZOrder = 20200;

    using RankMap = std::map<int, std::vector<Define::SingleMode::Shooting::stRankInfo>>;

    // A new popup added to the scene under its tag, or none when it cannot be built.
    static SingleModeRankPopupUI* create(CommonScene* scene)
    {
        return FindOrCreate<SingleModeRankPopupUI>(scene, nullptr);
    }

    ~SingleModeRankPopupUI() override = default;
    // Builds the view, then reads the stored records.
    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "SingleModeRankPopupUI"; }
    // Every opening shows weapon type 0, as a tap on its button would.
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;

    // ---- The record store ----
    // Empty records, then the stored ones; false when the stored text ran short (the places read
    // before that are kept).
    bool LoadData();
    // Writes all 90 places; nothing unless every weapon type holds five records.
    bool SaveData();
    // Enters a finished round's score; true when it took a place (the records are then saved).
    bool InsertRank(const Define::SingleMode::Shooting::stSettingConfig& config, int score);
    void ResetData(Define::SingleMode::Shooting::eWeapon_Type weaponType);
    void ResetData(Define::SingleMode::Shooting::eWeapon_Type weaponType,
                   Define::SingleMode::Shooting::eDifficulty_Type difficulty);

    // ---- The view ----
    void ResetRankPage();
    void CallbackWeaponType(pf::SceneNode* sender, pf::Widget::TouchEventType type,
                            Define::SingleMode::Shooting::eWeapon_Type weaponType);
    void CallbackDifficulty(pf::SceneNode* sender, pf::Widget::TouchEventType type,
                            Define::SingleMode::Shooting::eDifficulty_Type difficulty);
    void ClickResetWeaponAllDifficulty();
    pf::Button* CreateDifficultyItems(const pf::Rect2& picture, const std::string& name);
    pf::NineSliceImage* CreateRankSlot();

    // ---- Read back by the range's own checks ----
    std::int32_t GetWeaponType() const { return m_eWeaponType; }
    pf::ListView* GetWeaponTypeList() const { return m_pListWeaponType; }
    pf::NineSliceImage* GetRankPage() const { return m_pRankPage; }
    pf::Button* GetCloseButton() const { return m_pBtnClose; }
    pf::Button* GetClearButton() const { return m_pBtnClear; }
    RankMap& GetRankInfo() { return m_mapRankInfo; }
    const RankMap& GetRankInfo() const { return m_mapRankInfo; }

    // One place in the stored text, and the place it reads back as (a negative half is empty).
    static std::string EncodePlace(std::int32_t weaponNum, std::int32_t score);
    static void DecodePlace(const std::string& token, std::int32_t& weaponNum, std::int32_t& score);

private:
    // The confirm popup over the records with the content and the OK action.
    void Confirm(pf::SceneNode* content, const std::function<void()>& onOk);

    pf::ListView* m_pListWeaponType = nullptr;
    pf::NineSliceImage* m_pRankPage = nullptr;
    std::int32_t m_eWeaponType = kNoWeaponType;
    RankMap m_mapRankInfo;
    pf::Button* m_pBtnClose = nullptr;
    pf::Button* m_pBtnClear = nullptr;
};
