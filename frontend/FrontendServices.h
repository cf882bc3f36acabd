#pragma once
// FrontendServices: adds the front end's engine services (the tyre marks and the dust the renderer draws) to
// a new engine, after the engine's own and the SDKs' (docs/engine.md). The app calls it when the build has a
// front end, so headless screenshots and the window draw the same layers.

class Engine;

class FrontendServices {
public:
    static void Install(Engine& engine);
};
