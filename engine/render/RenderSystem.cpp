/*
 * Keeps non-owning pointers to cameras, shapes and sprays in the order they were added, and
 * derives the main camera and a sorted draw list from them on request. Adding an object already
 * listed, or removing one that isn't, changes nothing. An object must be removed before it is
 * destroyed, because the lists are dereferenced unchecked.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SandSpray.h"
#include "engine/render/ShapeRenderer.h"

#include <algorithm>

Camera* RenderSystem::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* camera : cameras_) {
        // The strict comparison keeps the earlier camera on a tie: depths 0, 5, 5 pick the second.
        if (best == nullptr || camera->depth > best->depth) {
            best = camera;
        }
    }
    return best;
}

void RenderSystem::CollectDrawOrder(std::vector<const ShapeRenderer*>& out) const {
    // Each shape's sort key is read once: a world height walks the shape's parents, and a dressed
    // course holds thousands of shapes.
    sortKeys_.clear();
    for (const ShapeRenderer* shape : shapes_) {
        if (shape->visible) {
            sortKeys_.push_back({shape->layer, shape->transform().position().y, shape->enableOrder_, shape});
        }
    }
    // std::sort rather than stable_sort, which may allocate; the enable order breaks ties.
    std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.height != b.height) {
            return a.height < b.height;
        }
        return a.order < b.order;
    });
    out.clear();
    for (const SortKey& key : sortKeys_) {
        out.push_back(key.shape);
    }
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
        // The counter only rises, so no two listed shapes share a number and equal layers and
        // heights still sort one way. A shape removed and added again goes behind its equals.
        shape.enableOrder_ = ++enableCounter_;
        shapes_.push_back(&shape);
    }
}

void RenderSystem::Remove(ShapeRenderer& shape) {
    std::erase(shapes_, &shape);
}

void RenderSystem::Add(SandSpray& spray) {
    if (std::find(sprays_.begin(), sprays_.end(), &spray) == sprays_.end()) {
        sprays_.push_back(&spray);
    }
}

void RenderSystem::Remove(SandSpray& spray) {
    std::erase(sprays_, &spray);
}
