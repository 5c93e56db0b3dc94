// One weapon or costume item as the hero preview shows it on a bone of the body: the item's model
// looping its own clip, the name of the bone it belongs on, a second model where the item needs
// one, and the item's textures, blending and team colour.
#pragma once

#include "pf/Model3D.h"

#include <cstdint>
#include <string>

struct StItemData;

class PreviewEquipItem : public pf::ModelNode
{
public:
    // Autoreleased; none without a record or when the record's model does not load.
    static PreviewEquipItem* create(const StItemData* item);
    ~PreviewEquipItem() override;

    // Gives a costume that follows the team colour its texture for that colour.
    void Refresh(unsigned char team);
    // The sub-model follows.
    void setVisible(bool visible) override;
    // Gives up the sub-model (it leaves the tree with this model), then the node's own cleanup.
    void cleanup() override;

    std::int32_t GetItemKey() const { return m_nItemKey; }
    std::int32_t GetItemNumber() const { return m_nItemNumber; }
    std::uint8_t GetItemType() const { return m_byItemType; }
    // Empty: the model goes on the body itself.
    const std::string& GetAttachBoneName() const { return m_strAttachBone; }
    pf::ModelNode* GetSubModel() const { return m_pSubModel.get(); }
    const std::string& GetSubModelBoneName() const { return m_strSubModelBone; }

private:
    PreviewEquipItem() = default;
    void Initialize(const StItemData* item);
    void InitWeapon();
    void InitCostume();
    void CreateSubModel(const char* file, const char* boneName);

    std::int32_t m_nItemKey = 0;
    std::int32_t m_nItemNumber = 0;
    std::uint8_t m_byItemType = 0;
    std::string m_strAttachBone;
    pf::Ref<pf::ModelNode> m_pSubModel;
    std::string m_strSubModelBone;
};
