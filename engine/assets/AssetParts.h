#pragma once

#include <string_view>

namespace Engine {

class Object;

/// An asset that holds named parts of its own (a mixer's groups and snapshots, a bundle's
/// assets). The asset database finds them as "<holder>/<part>": the asset called <holder>, asked
/// for <part> (see `AssetDatabase::Find`).
class AssetParts {
public:
    /// The piece called `name`, or null when there is none. It lives as long as the holder; may
    /// load it on first request. Logs nothing: whoever asked names what was not found.
    virtual Object* FindPart(std::string_view name) = 0;
    /// Whether `object` is one of its parts that exist now (never loads one), so that whoever
    /// still refers to that part keeps the holder.
    virtual bool HoldsPart(const Object& object) const = 0;

protected:
    ~AssetParts() = default;
};

} // namespace Engine
