/*
 * Checks that a Ref notices the death of its object, and that two live objects have different
 * instance ids.
 */
#include "engine/core/Ref.h"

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
    // Freed before the second object is made, so its slot can be taken again; the old ref must not
    // mistake the newcomer for its target.
    first.reset();
    auto second = std::make_unique<Object>("second");
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(Ref<Object>(second.get()).IsAlive());
}

TEST(Object, InstanceIdsAreUnique) {
    Object a, b;
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}

} // namespace
} // namespace Engine
