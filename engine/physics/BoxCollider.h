#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A box collider, turned and scaled with its object.
class BoxCollider final : public Collider {
public:
    /// Full size in the object's own space; negative components count as their magnitude.
    const Vector3& GetSize() const { return _size; }
    void SetSize(const Vector3& size);

    WorldShape Shape() const override;

private:
    Vector3 _size = Vector3::One;
};

} // namespace Engine
