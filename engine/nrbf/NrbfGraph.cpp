/*
 * Builds and owns the objects of one stored graph. Each Add method checks its input where needed,
 * stores layouts, shapes and texts in deques whose elements stay put as they grow, and takes a
 * fresh slot from NewObject that points at them. Value arrays come from the shared arena, so
 * objects must be destroyed while that arena still exists.
 */
#include "engine/nrbf/NrbfGraph.h"

#include "engine/nrbf/NrbfError.h"

#include <utility>

namespace Engine {

NrbfGraph::NrbfGraph()
    : NrbfGraph(4096) {}

NrbfGraph::NrbfGraph(std::size_t arenaSize)
    : _memory(std::make_unique<std::pmr::monotonic_buffer_resource>(arenaSize)) {}

// Chunks are raw bytes, so freeing them runs no NrbfObject destructor; the objects are ended
// explicitly here.
NrbfGraph::~NrbfGraph() {
    DestroyObjects();
}

// The count must drop to zero in the source, or its destructor would walk chunks it has given up.
NrbfGraph::NrbfGraph(NrbfGraph&& other) noexcept
    : _memory(std::move(other._memory))
    , _objects(std::move(other._objects))
    , _objectCount(std::exchange(other._objectCount, 0))
    , _classes(std::move(other._classes))
    , _arrays(std::move(other._arrays))
    , _texts(std::move(other._texts))
    , _stream(std::move(other._stream))
    , _root(std::exchange(other._root, nullptr)) {}

NrbfGraph& NrbfGraph::operator=(NrbfGraph&& other) noexcept {
    if (this != &other) {
        // Must come before the arena is replaced, because the old objects' values still refer to
        // it.
        DestroyObjects();
        _memory = std::move(other._memory);
        _objects = std::move(other._objects);
        _objectCount = std::exchange(other._objectCount, 0);
        _classes = std::move(other._classes);
        _arrays = std::move(other._arrays);
        _texts = std::move(other._texts);
        _stream = std::move(other._stream);
        _root = std::exchange(other._root, nullptr);
    }
    return *this;
}

void NrbfGraph::DestroyObjects() {
    for (std::size_t i = 0; i < _objectCount; ++i) {
        // Object 1500, for example, is slot 476 of chunk 1.
        std::destroy_at(reinterpret_cast<NrbfObject*>(_objects[i / ObjectsPerChunk]->storage) +
                        i % ObjectsPerChunk);
    }
    _objectCount = 0;
    _objects.clear();
}

NrbfObject& NrbfGraph::NewObject() {
    std::size_t slot = _objectCount % ObjectsPerChunk;
    // A slot of 0 means no chunk exists yet or the last is full, as at 1024 objects.
    if (slot == 0) {
        _objects.push_back(std::make_unique_for_overwrite<Chunk>());
    }
    auto* object = reinterpret_cast<NrbfObject*>(_objects.back()->storage) + slot;
    std::construct_at(object, _memory.get());
    ++_objectCount;
    return *object;
}

const NrbfClassInfo& NrbfGraph::AddClassInfo(NrbfClassInfo info) {
    // An empty type list passes, since it means the stream gave none.
    if (!info.MemberTypes.empty() && info.MemberTypes.size() != info.MemberNames.size()) {
        throw NrbfError("MS-NRBF: class " + info.Name + " has " +
                        std::to_string(info.MemberNames.size()) + " members but " +
                        std::to_string(info.MemberTypes.size()) + " member types");
    }
    return _classes.emplace_back(std::move(info));
}

NrbfObject& NrbfGraph::AddClassObject(const NrbfClassInfo& info) {
    NrbfObject& object = NewObject();
    object.ObjectKind = NrbfObject::Kind::Class;
    object.Class = &info;
    object.Values.resize(info.MemberNames.size());
    return object;
}

NrbfObject& NrbfGraph::AddArray(NrbfArrayInfo info) {
    if (info.Lengths.empty() ||
        (!info.LowerBounds.empty() && info.LowerBounds.size() != info.Lengths.size())) {
        throw NrbfError("MS-NRBF: an array needs one length (and lower bound) per dimension");
    }
    // Lengths 2 and 3 give 6 elements; any zero length gives an empty array.
    std::size_t count = 1;
    for (std::int32_t length : info.Lengths) {
        if (length < 0) {
            throw NrbfError("MS-NRBF: an array length is negative");
        }
        count *= static_cast<std::size_t>(length);
    }
    NrbfObject& object = NewObject();
    object.ObjectKind = NrbfObject::Kind::Array;
    object.Array = &_arrays.emplace_back(std::move(info));
    object.Values.resize(count);
    return object;
}

NrbfObject& NrbfGraph::AddString(std::string text) {
    std::string_view kept = KeepText(std::move(text));
    NrbfObject& object = NewObject();
    object.ObjectKind = NrbfObject::Kind::String;
    object.Text = kept;
    return object;
}

std::string_view NrbfGraph::KeepText(std::string text) {
    // The view stays valid because growing the deque at its end never relocates stored strings,
    // even short ones held inside the string object.
    return _texts.emplace_back(std::move(text));
}

} // namespace Engine
