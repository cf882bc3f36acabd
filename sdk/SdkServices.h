#pragma once
// SdkServices: adds the stand-in SDKs' engine services to a new engine, in their fixed order
// (docs/engine.md), right after the engine has created its own. Whoever builds an engine for the
// game (the app, the test fixtures) calls it before anything asks for one of these services.

class Engine;

class SdkServices {
public:
    static void Install(Engine& engine);
};
