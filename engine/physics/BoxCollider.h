#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

/// A box collider, turned and scaled with its object.
class BoxCollider final : public Collider {
public:
    /// Full size in the object's own space; negative components count as their magnitude.
    const Vector3& GetSize() const { return _size; }
    void SetSize(const Vector3& size);

    WorldShape Shape() const override;

    /// Stored field: "size" (a negative component a scene file gives counts as its magnitude).
    static void Describe(TypeBuilder<BoxCollider>& t);

protected:
    void CheckStoredFields() override;

private:
    Vector3 _size = Vector3::One;
};

} // namespace Engine
