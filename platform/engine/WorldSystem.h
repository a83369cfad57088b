#pragma once
// An engine service that takes part in the frame: physics, audio, rendering, widgets.
// Services run in the order they were added, at the frame steps named below.

namespace rq {

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void PollEvents() {}         // step 1, after input: pointer events on widgets
    virtual void FixedStep(float dt) {}  // step 2, after FixedUpdate: the physics step and its callbacks
    virtual void Animate(float dt) {}    // step 6
    virtual void Render() {}             // step 8
    virtual void EndOfFrame() {}         // step 9, after deferred destroys
    virtual void OnSceneUnloaded() {}    // when a scene load has removed the old objects
};

}  // namespace rq
