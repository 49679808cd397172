/*
 * Describes the renderer's stored fields, computes its world box and manages its two material
 * lists. Shared materials are held by reference; private copies are made from them slot by slot on
 * the first request and stay until the shared list is replaced.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"

namespace Engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("localBounds", &Renderer::localBounds);
    t.Field("sharedMaterials", &Renderer::_sharedMaterials, MemberAccess::Private).Serialize();
}

Bounds Renderer::GetBounds() const {
    const Transform& transform = GetSceneObject().GetTransform();
    const Vector3 min = localBounds.Min();
    const Vector3 max = localBounds.Max();
    // Starts as a zero-sized box on corner 0, since starting from a default box could draw in
    // points the object does not cover.
    Bounds world(transform.TransformPoint(min), Vector3());
    // Each bit of the index picks max over min on one axis: corner 5 (binary 101) is max.x, min.y,
    // max.z. All eight are needed under rotation: a 2 by 2 square turned 45 degrees spans about
    // 2.83, yet its min and max corners alone would give no width.
    for (int corner = 1; corner < 8; ++corner) {
        world.Encapsulate(transform.TransformPoint({(corner & 1) != 0 ? max.x : min.x,
                                                    (corner & 2) != 0 ? max.y : min.y,
                                                    (corner & 4) != 0 ? max.z : min.z}));
    }
    return world;
}

std::vector<Material*> Renderer::GetSharedMaterials() const {
    std::vector<Material*> materials;
    materials.reserve(_sharedMaterials.size());
    for (const Ref<Material>& material : _sharedMaterials) {
        materials.push_back(material.Get());
    }
    return materials;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    _sharedMaterials.assign(materials.begin(), materials.end());
    // Destroys the old copies, so pointers handed out by GetMaterials or GetMaterial end here.
    _instances.clear();
    _instancesMade = false;
}

Material* Renderer::GetSharedMaterial() const {
    return _sharedMaterials.empty() ? nullptr : _sharedMaterials.front().Get();
}

std::vector<Material*> Renderer::GetMaterials() {
    // A flag rather than an emptiness test, so a renderer without materials also counts as having
    // made its copies.
    if (!_instancesMade) {
        for (const Ref<Material>& shared : _sharedMaterials) {
            // A missing material still takes a slot, which keeps the indices of both lists
            // matching.
            _instances.push_back(shared.Get() != nullptr ? std::make_unique<Material>(*shared.Get())
                                                         : nullptr);
        }
        _instancesMade = true;
    }
    std::vector<Material*> materials;
    materials.reserve(_instances.size());
    for (const std::unique_ptr<Material>& material : _instances) {
        materials.push_back(material.get());
    }
    return materials;
}

Material* Renderer::GetMaterial() {
    // Copies every slot on the first call, not just the one returned.
    const std::vector<Material*> materials = GetMaterials();
    return materials.empty() ? nullptr : materials.front();
}

} // namespace Engine
