#pragma once
// AsyncOperation: the handle of a running scene load. progress runs from 0 to 0.9 while the scene
// loads and stays at 0.9 while the switch is held (allowSceneActivation false); it becomes 1 and
// isDone turns true once the new scene has replaced the old one.

#include <string>

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneSystem;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    double elapsed_ = 0;
    bool started_ = false;
};
