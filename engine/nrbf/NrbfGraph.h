#pragma once

#include "engine/nrbf/NrbfClassInfo.h"
#include "engine/nrbf/NrbfObject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class NrbfStreamReader;

/// A stored object graph: every object, class layout and text of one stream, and its root.
/// The graph owns all of them; addresses stay valid for the graph's life (moving the graph keeps
/// them; a moved-from graph may only be destroyed or assigned to). Made by `ReadNrbf` or built
/// in code for `WriteNrbf`. Not thread-safe for writes.
class NrbfGraph {
public:
    NrbfGraph();
    ~NrbfGraph();
    NrbfGraph(NrbfGraph&& other) noexcept;
    NrbfGraph& operator=(NrbfGraph&&) noexcept;
    NrbfGraph(const NrbfGraph&) = delete;
    NrbfGraph& operator=(const NrbfGraph&) = delete;

    /// The root object, or null for a graph that has none yet.
    const NrbfObject* Root() const { return _root; }
    /// Makes `root` (an object of this graph) the root.
    void SetRoot(const NrbfObject* root) { _root = root; }

    /// Keeps a class layout; instances point at the returned layout. Raises `NrbfError` when it
    /// gives member types but not one per member.
    const NrbfClassInfo& AddClassInfo(NrbfClassInfo info);
    /// A new class instance of `info` (a layout of this graph) with every member null.
    NrbfObject& AddClassObject(const NrbfClassInfo& info);
    /// A new array of that shape with every element null.
    NrbfObject& AddArray(NrbfArrayInfo info);
    /// A new string object.
    NrbfObject& AddString(std::string text);
    /// Keeps `text` for the graph's life (for text-valued primitives) and returns a view of it.
    std::string_view KeepText(std::string text);

    /// Number of objects in the graph.
    std::size_t ObjectCount() const { return _objectCount; }

private:
    friend class NrbfStreamReader;

    static constexpr std::size_t ObjectsPerChunk = 1024;

    // Room for one chunk of objects, made in place as they are added.
    struct Chunk {
        alignas(NrbfObject) std::byte storage[sizeof(NrbfObject) * ObjectsPerChunk];
    };

    explicit NrbfGraph(std::size_t arenaSize);
    NrbfObject& NewObject();
    void DestroyObjects();

    // Every value array of the graph; released as a whole with the graph. Held by pointer so
    // moving the graph keeps the objects' allocator valid.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> _memory;
    // Objects live in fixed chunks so their addresses never move.
    std::vector<std::unique_ptr<Chunk>> _objects;
    std::size_t _objectCount = 0;
    std::deque<NrbfClassInfo> _classes;
    std::deque<NrbfArrayInfo> _arrays;
    std::deque<std::string> _texts;
    // The stream a reader made this graph from; its strings are views into it.
    std::vector<std::uint8_t> _stream;
    const NrbfObject* _root = nullptr;
};

} // namespace Engine
