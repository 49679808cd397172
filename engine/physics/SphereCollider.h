#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

/// A sphere collider; its radius is scaled by the largest axis of its object's scale.
class SphereCollider final : public Collider {
public:
    float GetRadius() const { return _radius; }
    /// Negative or NaN counts as 0.
    void SetRadius(float radius);

    WorldShape Shape() const override;

    /// Stored field: "radius" (a negative one a scene file gives counts as 0).
    static void Describe(TypeBuilder<SphereCollider>& t);

protected:
    void CheckStoredFields() override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
