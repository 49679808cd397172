#pragma once

#include "engine/reflect/StoredName.h"

#include <string>
#include <string_view>

namespace Quelmar {

/// A path that content stores as text in the field "_value" (that name is part of the stored
/// scenes and content). Each kind of link is its own class so a field says what its path names.
template <class Self>
class StoredLink {
public:
    StoredLink() = default;
    explicit StoredLink(std::string value)
        : _value(std::move(value)) {}

    /// The stored path ("" when none was stored).
    const std::string& Value() const { return _value; }

    friend bool operator==(const Self& a, const Self& b) { return a._value == b._value; }

    /// Describes the link as its own field "_value": the stored record has no base. Defined for
    /// the links below in UtilsTypes.cpp.
    static void Describe(Engine::TypeBuilder<Self>& t);

protected:
    std::string _value;
};

/// Path of an asset inside a content bundle (the object templates of tracks, weather and
/// interactive stops).
class BundleRelativeLink : public StoredLink<BundleRelativeLink> {
public:
    using StoredLink::StoredLink;

    static constexpr Engine::StoredName<BundleRelativeLink> STORED_NAME{
        "Quelmar.BundleRelativeLink"};
};

/// Path of an asset among the application's built-in resources.
class ResourceLink : public StoredLink<ResourceLink> {
public:
    using StoredLink::StoredLink;

    static constexpr Engine::StoredName<ResourceLink> STORED_NAME{"Quelmar.ResourceLink"};
};

/// Path of a child below a scene object's transform (parts of vehicles, track blocks): child
/// names joined by "/", resolved with `Engine::Transform::Find`.
class TransformChildLink : public StoredLink<TransformChildLink> {
public:
    using StoredLink::StoredLink;

    static constexpr Engine::StoredName<TransformChildLink> STORED_NAME{
        "Quelmar.TransformChildLink"};
};

} // namespace Quelmar
