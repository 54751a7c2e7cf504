/*
 * Keeps the current mesh of an engine and decides when to bake it: on a scene load, on rebuild(),
 * or on the first query if no bake was tried yet. Each bake reads the settings and colliders
 * afresh.
 */
#include "platform/navigation/navigation_mesh.h"

#include "platform/navigation/navigation_scene_geometry.h"
#include "platform/navigation/navigation_settings.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sc {

NavigationMesh::NavigationMesh(Engine& engine)
    : engine_(engine), self_(std::make_shared<NavigationMesh*>(this)) {
    // The listener holds only a weak pointer. Once the module is gone, self_ has gone with it,
    // lock() gives null and the call does nothing.
    engine_.scenes().onSceneLoaded([weak = std::weak_ptr<NavigationMesh*>(self_)](Scene&) {
        auto self = weak.lock();
        if (!self) return;
        (*self)->mesh_.reset();
        (*self)->rebuild();
    });
}

NavigationMesh::~NavigationMesh() = default;

Result<void> NavigationMesh::rebuild() {
    // Set before the bake can fail, so that ready() does not repeat a failing bake on each query.
    tried_ = true;
    NavigationBuildSettings settings;
    if (const auto* s = engine_.findObjectOfType<NavigationSettings>()) settings = s->values();
    NavigationGeometry geometry = collectNavigationGeometry(engine_, engine_.log());
    auto baked = DetourMesh::bake(geometry, settings);
    if (!baked.ok()) {
        engine_.log().error(baked.error());
        return Error{baked.error()};
    }
    // Replaced only after a successful bake; pointers from ready() are invalid from here on.
    mesh_ = std::move(baked.value());
    ++bakes_;
    return {};
}

const DetourMesh* NavigationMesh::ready() {
    if (!tried_) rebuild();
    return mesh_.get();
}

std::vector<Vector3> NavigationMesh::calculatePath(Vector3 from, Vector3 to, int areaMask) {
    const DetourMesh* mesh = ready();
    return mesh ? mesh->calculatePath(from, to, areaMask) : std::vector<Vector3>{};
}

std::optional<Vector3> NavigationMesh::nearestPoint(Vector3 p, int areaMask) {
    const DetourMesh* mesh = ready();
    return mesh ? mesh->nearestPoint(p, areaMask) : std::nullopt;
}

}  // namespace sc
