#pragma once
// EngineService: a subsystem that the engine owns and ticks at fixed points of the frame (physics,
// input, audio, the device clock). Every service is created at engine start, in the fixed order of
// docs/engine.md (the engine's own in its constructor, then the installers of the layers above),
// its hooks run in that order, and they are destroyed in reverse order after every scene object
// is gone.

class EngineService {
public:
    virtual ~EngineService() = default;
    /// Before scene loads and Start: input and device state for the new frame.
    virtual void OnFrameStart(double /*realDeltaSeconds*/) {}
    /// Once per fixed step of scaled time, after every FixedUpdate.
    virtual void OnFixedStep(double /*fixedDeltaSeconds*/) {}
    /// After LateUpdate: the frame's picture and sound.
    virtual void OnDraw() {}
    /// After destroyed objects are removed.
    virtual void OnFrameEnd() {}
    /// After a scene has replaced the active one and its objects woke (a loading frame, where a
    /// longer pause goes unnoticed).
    virtual void OnSceneOpened() {}
};
