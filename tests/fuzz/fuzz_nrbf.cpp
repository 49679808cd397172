// Reads the input as an MS-NRBF stream and as a stored graph. Bad input may raise NrbfError and
// nothing else; whatever reads must write and read back the same.
#include "engine/nrbf/NrbfError.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/Logic/Storage/Serialization.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

void ReadAsStream(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> written;
    try {
        Engine::NrbfGraph graph = Engine::ReadNrbf(bytes);
        // The writer may refuse a graph (value types referring to each other past its depth
        // bound), but what it writes must read again, and write again to the same bytes.
        written = Engine::WriteNrbf(graph);
    } catch (const Engine::NrbfError&) {
        return;
    }
    Engine::NrbfGraph again = Engine::ReadNrbf(written);
    if (Engine::WriteNrbf(again) != written) {
        std::abort();
    }
}

void ReadAsStorage(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<Quelmar::Core::LogicStorage> storage;
    try {
        storage = Quelmar::Core::LogicStorage::Load(bytes);
    } catch (const Engine::NrbfError&) {
        return;
    }
    if (!storage) {
        return;
    }
    // Compared as bytes, so NaN positions compare by their bits.
    std::vector<std::uint8_t> written = Quelmar::Core::Serialization::SerializeToBytes(*storage);
    auto again = Quelmar::Core::LogicStorage::Load(written);
    if (!again || Quelmar::Core::Serialization::SerializeToBytes(*again) != written) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    ReadAsStream(bytes);
    ReadAsStorage(bytes);
    return 0;
}
