#pragma once

#include <string>
#include <utility>

/// Base of the three item records of a stored graph (component, link, group): the item's id, a
/// 36-character GUID text. Stored under the global name "Identifier", its one member as
/// "Identifier+_id". Not made on its own: only as part of a record.
class Identifier {
public:
    /// An id read from a stream, kept as it is (reading fills fields and makes no new id).
    struct StoredId {
        std::string Text;
    };

    /// The item's id; links and groups name items by it.
    const std::string& Id() const { return _id; }

    bool operator==(const Identifier&) const = default;

protected:
    /// Gives the record a fresh random id (version 4, lower-case hexadecimal 8-4-4-4-12).
    Identifier();
    explicit Identifier(StoredId id)
        : _id(std::move(id.Text)) {}
    ~Identifier() = default;
    Identifier(const Identifier&) = default;
    Identifier(Identifier&&) noexcept = default;
    Identifier& operator=(const Identifier&) = default;
    Identifier& operator=(Identifier&&) noexcept = default;

private:
    std::string _id;
};
