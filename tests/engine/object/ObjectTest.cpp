/*
 * Checks that a Ref notices the end of its object, even when a new object takes its place, that
 * the retired count moves on once per destroyed object, and that instance ids differ.
 */
#include "engine/object/Ref.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Ref, ReadsDeadOnceTheObjectIsDestroyedImmediately) {
    auto object = std::make_unique<Object>("a");
    Ref<Object> ref(object.get());
    EXPECT_TRUE(ref.IsAlive());
    Object::DestroyImmediate(object.get());
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Ref, ReadsDeadWhenTheSlotIsReusedByANewObject) {
    auto first = std::make_unique<Object>("first");
    Ref<Object> ref(first.get());
    // Freed before the second object is made, so the allocator can hand out the same address again
    // and an address alone could not tell the two apart.
    first.reset();
    auto second = std::make_unique<Object>("second");
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(Ref<Object>(second.get()).IsAlive());
}

TEST(Liveness, TheRetiredCountMovesOnOnceForEachDestroyedObject) {
    const std::uint64_t before = Liveness::RetiredCount();
    auto kept = std::make_unique<Object>("kept");
    auto destroyed = std::make_unique<Object>("destroyed");
    EXPECT_EQ(Liveness::RetiredCount(), before) << "creating destroys nothing";
    Object::DestroyImmediate(destroyed.get());
    EXPECT_EQ(Liveness::RetiredCount(), before + 1);
    // DestroyImmediate left the memory with the unique_ptr, so this reset frees an object that has
    // already been counted.
    destroyed.reset();
    EXPECT_EQ(Liveness::RetiredCount(), before + 1) << "freeing a destroyed object";
    kept.reset();
    EXPECT_EQ(Liveness::RetiredCount(), before + 2) << "freeing a live one";
}

TEST(Object, InstanceIdsAreUnique) {
    Object a, b;
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}

} // namespace
} // namespace Engine
