#include "engine/render/RenderSystem.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

#include <algorithm>

Camera* RenderSystem::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* camera : cameras_) {
        if (best == nullptr || camera->depth > best->depth) {
            best = camera;
        }
    }
    return best;
}

void RenderSystem::CollectDrawOrder(std::vector<const ShapeRenderer*>& out) const {
    out.clear();
    for (const ShapeRenderer* shape : shapes_) {
        if (shape->visible) {
            out.push_back(shape);
        }
    }
    // std::sort rather than stable_sort, which may allocate; the enable order breaks ties.
    std::sort(out.begin(), out.end(), [](const ShapeRenderer* a, const ShapeRenderer* b) {
        if (a->layer != b->layer) {
            return a->layer < b->layer;
        }
        const float heightA = a->transform().position().y;
        const float heightB = b->transform().position().y;
        if (heightA != heightB) {
            return heightA < heightB;
        }
        return a->enableOrder_ < b->enableOrder_;
    });
}

void RenderSystem::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}

void RenderSystem::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void RenderSystem::Add(ShapeRenderer& shape) {
    if (std::find(shapes_.begin(), shapes_.end(), &shape) == shapes_.end()) {
        shape.enableOrder_ = ++enableCounter_;
        shapes_.push_back(&shape);
    }
}

void RenderSystem::Remove(ShapeRenderer& shape) {
    std::erase(shapes_, &shape);
}
