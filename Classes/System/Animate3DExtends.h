// The game's 3D animation action for character and prop models: it stops evaluating the clip while
// its model is hidden or draw-filtered and restores the evaluation afterwards.
#pragma once

#include "pf/Model3D.h"

class Animate3DExtends : public pf::ClipPlayer
{
public:
    // Autoreleased; none without a clip.
    static Animate3DExtends* create(pf::Clip3D* clip);
    static Animate3DExtends* create(pf::Clip3D* clip, float fromTime, float duration);
    static Animate3DExtends* createWithFrames(pf::Clip3D* clip, int startFrame, int endFrame,
                                              float frameRate = pf::ClipRecord::kDefaultFrameRate);

    void startWithTarget(pf::SceneNode* target) override;
    void update(float t) override;
    // A copy that goes on where this one is (elapsed time, range, direction, duration).
    Animate3DExtends* clone() const override;
    Animate3DExtends* reverse() const override;

    int GetSavedQuality() const { return m_savedQuality; }

private:
    pf::ModelNode* m_pModel = nullptr; // the target when it is a model
    int m_savedQuality = 0;            // 0: nothing switched off
};
