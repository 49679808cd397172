#include "engine/render/Renderer.h"

namespace Engine {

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
    _instances.clear();
    _instancesMade = false;
}

std::vector<Material*> Renderer::GetMaterials() {
    if (!_instancesMade) {
        for (const Ref<Material>& shared : _sharedMaterials) {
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

} // namespace Engine
