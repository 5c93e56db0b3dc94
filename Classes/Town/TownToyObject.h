// A toy a player holds or rides in the town: its model and the one motion running on it.
#pragma once

namespace pf
{
class Action;
class ModelNode;
} // namespace pf

class TownToyObject
{
public:
    // The tag of the toy's motion, so that the next stop finds it.
    static constexpr int kToyActionTag = 2000;

    explicit TownToyObject(pf::ModelNode* model = nullptr);
    ~TownToyObject();
    TownToyObject(const TownToyObject&) = delete;
    TownToyObject& operator=(const TownToyObject&) = delete;

    pf::ModelNode* GetModel() const { return m_pModel; }
    void SetModel(pf::ModelNode* model);

    // Stops the action tagged 2000 on the model; nothing without a model.
    void StopToyAction();
    // Shows or hides the model.
    void SetVisibleMesh(bool visible);
    // Runs the action on the model; nothing without a model.
    void PlayToyAction(pf::Action* action);

private:
    pf::ModelNode* m_pModel = nullptr; // one reference held
};
