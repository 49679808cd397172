/*
 * Checks the lookup of a registered class by library name and full class name. The helper works on
 * whichever registry Reset last gave it and remembers which libraries it found or missed, so each
 * test starts with a Reset to a registry of its own.
 */
#include "runtime/Utility/AssemblyHelper.h"

#include "engine/describe/TypeBuilder.h"

#include <string>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

// The number only makes distinct types, so that one registry can take several under freely chosen
// names.
template <int N>
struct Plain {
    static void Describe(Engine::TypeBuilder<Plain>&) {}
};

class AssemblyHelperTest : public ::testing::Test {
protected:
    AssemblyHelperTest() { AssemblyHelper::Reset(registry); }
    // The helper's state outlives the fixture, so it must be turned away from the registry that is
    // about to be destroyed.
    ~AssemblyHelperTest() override { AssemblyHelper::Reset(Engine::TypeRegistry::Global()); }

    Engine::TypeRegistry registry;
};

TEST_F(AssemblyHelperTest, FindsAClassByLibraryAndFullName) {
    const Engine::TypeInfo& type = registry.Register<Plain<0>>("Quelmar", "Quelmar.Plain");
    // The same full name in a second library must not disturb the lookup in the first.
    registry.Register<Plain<1>>("Game", "Quelmar.Plain");
    EXPECT_EQ(AssemblyHelper::GetAssemblyType("Quelmar", "Quelmar.Plain"), &type);
    EXPECT_EQ(AssemblyHelper::GetAssemblyType("Quelmar", "Quelmar.Other"), nullptr);
    EXPECT_EQ(AssemblyHelper::GetAssemblyType("quelmar", "Quelmar.Plain"), nullptr);
}

TEST_F(AssemblyHelperTest, LibrariesOfTheSystemTheEngineAndTheEditorAreNeverFound) {
    registry.Register<Plain<0>>("System", "Plain");
    registry.Register<Plain<1>>("MySystemTools", "Plain");
    registry.Register<Plain<2>>("Engine", "Plain");
    registry.Register<Plain<3>>("EngineEditor", "Plain");
    registry.Register<Plain<4>>("QuelmarEditor", "Plain");
    registry.Register<Plain<5>>("QuelmarEditorTools", "Plain");
    // All six classes are registered, so each null comes from the library's name. "MySystemTools"
    // and "QuelmarEditorTools" show that a part of the name is enough.
    for (const char* library : {"System", "MySystemTools", "Engine", "EngineEditor",
                                "QuelmarEditor", "QuelmarEditorTools"}) {
        EXPECT_EQ(AssemblyHelper::GetAssemblyType(library, "Plain"), nullptr) << library;
    }
}

TEST_F(AssemblyHelperTest, ALibraryIsLookedForOnceAndAMissOfItIsKept) {
    registry.Register<Plain<0>>("Quelmar", "Quelmar.Plain");
    EXPECT_EQ(AssemblyHelper::GetAssemblyType("Late", "Late.Plain"), nullptr);
    registry.Register<Plain<1>>("Late", "Late.Plain");
    EXPECT_EQ(AssemblyHelper::GetAssemblyType("Late", "Late.Plain"), nullptr);

    // Classes registered later in a library that was found are found.
    registry.Register<Plain<2>>("Quelmar", "Quelmar.Later");
    EXPECT_NE(AssemblyHelper::GetAssemblyType("Quelmar", "Quelmar.Later"), nullptr);

    // Reset forgets the remembered miss, so the library is looked for again.
    AssemblyHelper::Reset(registry);
    EXPECT_NE(AssemblyHelper::GetAssemblyType("Late", "Late.Plain"), nullptr);
}

} // namespace
} // namespace Quelmar
