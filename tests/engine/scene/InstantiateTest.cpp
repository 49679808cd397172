/*
 * Checks that Instantiate copies a scene object with its children, components and described
 * fields, looking classes up in a type registry. Each test builds an original, calls Instantiate
 * and compares the copy with it; references into the copied tree must move to the copy, and others
 * must keep their target. Probe notes its wake-up calls in a journal that the fixture owns, so a
 * test can read the order in which a copy woke. Tests that check this order clear the journal
 * after building the original, whose own probes share it.
 */
#include "engine/scene/Instantiate.h"

#include "engine/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A behaviour with plain and reference fields that notes, at Awake, what it could see then.
class Probe : public Behaviour {
public:
    // Static because Awake runs inside Instantiate, before a test can reach the copy to hand it
    // anything. When null, probes write nothing.
    inline static std::vector<std::string>* journal = nullptr;

    std::string Tag;
    int Count = 0;
    Vector3 Speed;
    Ref<SceneObject> Target;
    Ref<Probe> Peer;
    // A raw pointer beside the Ref fields, so that following the copy is checked for both kinds.
    // Unlike a Ref, it is not cleared when its target goes away.
    Transform* Anchor = nullptr;

    // Starts at -1 to tell an Awake that never ran from one that saw the default Count of 0. It is
    // left out of Describe because it records what this instance saw and is not data to copy.
    int countAtAwake = -1;
    int targetComponentsAtAwake = -1;

    void Awake() override {
        // A snapshot is needed because tests look at the copy after Instantiate has returned, when
        // a field written too late would look the same as one written in time.
        countAtAwake = Count;
        if (SceneObject* target = Target.Get()) {
            // Counts the target's Transform as well: a child with two probes gives 3. It stays -1
            // if Target was null or dead at this moment.
            targetComponentsAtAwake = static_cast<int>(target->Components().size());
        }
        if (journal != nullptr) {
            journal->push_back(Tag + ".Awake");
        }
    }
    void OnEnable() override {
        if (journal != nullptr) {
            journal->push_back(Tag + ".OnEnable");
        }
    }

    // A field added to the class must be added here too, or the registry does not know of it.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("Tag", &Probe::Tag);
        t.Field("Count", &Probe::Count);
        t.Field("Speed", &Probe::Speed);
        t.Field("Target", &Probe::Target);
        t.Field("Peer", &Probe::Peer);
        t.Field("Anchor", &Probe::Anchor);
    }
};

// A record of references, held by value and in lists.
struct Aim {
    Ref<SceneObject> Mark;
    std::vector<Ref<Probe>> Peers;
    // Typed as the base class, so it can name an asset, a scene object or a component, and the
    // field's type alone does not tell which.
    Ref<Object> Thing;

    static void Describe(TypeBuilder<Aim>& t) {
        t.Field("Mark", &Aim::Mark);
        t.Field("Peers", &Aim::Peers);
        t.Field("Thing", &Aim::Thing);
    }
};

// References at every depth below a component's own fields.
class Holder : public Behaviour {
public:
    std::vector<Ref<SceneObject>> Marks;
    Aim One;
    // The deepest case: a reference such as Many[0].Peers[0] sits in a list, inside a record,
    // inside another list.
    std::vector<Aim> Many;
    std::vector<Ref<Object>> Things;

    static void Describe(TypeBuilder<Holder>& t) {
        t.Field("Marks", &Holder::Marks);
        t.Field("One", &Holder::One);
        t.Field("Many", &Holder::Many);
        t.Field("Things", &Holder::Things);
    }
};

// Never registered.
class Stranger : public Behaviour {};

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() {
        RegisterEngineTypes(registry);
        registry.Register<Probe>("Tests", "Tests.Probe");
        registry.Register<Aim>("Tests", "Tests.Aim");
        registry.Register<Holder>("Tests", "Tests.Holder");
        // Set in the constructor body, when the journal member already exists.
        Probe::journal = &journal;
    }
    // Clears the static pointer so that probes of a later test cannot write into this fixture's
    // destroyed vector.
    ~InstantiateTest() override { Probe::journal = nullptr; }

    std::vector<std::string> journal;
    TypeRegistry registry;
    // Declared last, so it is destroyed first, while the registry and the journal still exist.
    Player player;
};

TEST_F(InstantiateTest, CopiesNamesFlagsLayersTagsAndLocalPosesOfTheWholeSubtree) {
    SceneObject& original = SceneObject::Create("Root");
    original.SetLayer(3);
    original.SetTag("Car");
    original.GetTransform().SetLocalPosition({1, 2, 3});
    SceneObject& wheel = SceneObject::Create("Wheel", &original.GetTransform());
    // Only this child is switched off. The root copy must still be active, so the flag has to be
    // carried for each object separately.
    wheel.SetActive(false);
    wheel.GetTransform().SetLocalPosition({0, -1, 0});
    wheel.GetTransform().SetLocalEulerAngles({0, 90, 0});
    wheel.GetTransform().SetLocalScale({2, 2, 2});
    // Hub hangs under the inactive wheel, so the copy has to descend through inactive objects as
    // well.
    SceneObject::Create("Hub", &wheel.GetTransform()).SetLayer(5);
    SceneObject::Create("Seat", &original.GetTransform());

    SceneObject& copy = Instantiate(original, registry);

    EXPECT_NE(&copy, &original);
    // No parent is given, so the copy becomes a root of the active scene.
    EXPECT_EQ(copy.GetScene(), &player.GetWorld().Scenes().GetActiveScene());
    EXPECT_EQ(copy.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(copy.GetName(), "Root");
    EXPECT_EQ(copy.GetLayer(), 3);
    EXPECT_EQ(copy.GetTag(), "Car");
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_TRUE(copy.GetTransform().LocalPosition().ExactlyEquals({1, 2, 3}));
    ASSERT_EQ(copy.GetTransform().ChildCount(), 2);
    // Children keep their order: Wheel stays at index 0 and Seat at index 1.
    SceneObject& wheelCopy = copy.GetTransform().GetChild(0)->GetSceneObject();
    EXPECT_EQ(wheelCopy.GetName(), "Wheel");
    EXPECT_FALSE(wheelCopy.ActiveSelf());
    EXPECT_TRUE(wheelCopy.GetTransform().LocalPosition().ExactlyEquals({0, -1, 0}));
    EXPECT_EQ(wheelCopy.GetTransform().LocalEulerAngles(), Vector3(0, 90, 0));
    EXPECT_TRUE(wheelCopy.GetTransform().LocalScale().ExactlyEquals({2, 2, 2}));
    ASSERT_EQ(wheelCopy.GetTransform().ChildCount(), 1);
    EXPECT_EQ(wheelCopy.GetTransform().GetChild(0)->GetSceneObject().GetLayer(), 5);
    EXPECT_EQ(copy.GetTransform().GetChild(1)->GetSceneObject().GetName(), "Seat");
    EXPECT_EQ(original.GetTransform().ChildCount(), 2); // the original is untouched
}

TEST_F(InstantiateTest, FieldsAndTheEnabledFlagAreInPlaceAndTheWholeCopyExistsBeforeAnyAwake) {
    SceneObject& original = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Child", &original.GetTransform());
    Probe& rootProbe = original.AddComponent<Probe>();
    rootProbe.Tag = "root";
    rootProbe.Count = 7;
    rootProbe.Speed = {0.5f, 0, 0};
    rootProbe.Target = &child;
    Probe& childProbe = child.AddComponent<Probe>();
    childProbe.Tag = "child";
    Probe& idle = child.AddComponent<Probe>();
    idle.Tag = "idle";
    idle.SetEnabled(false);
    // Drops what the original's own probes wrote, so that the journal holds only calls made during
    // Instantiate.
    journal.clear();

    SceneObject& copy = Instantiate(original, registry);

    auto* probe = copy.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe, &rootProbe);
    EXPECT_EQ(probe->countAtAwake, 7);
    EXPECT_TRUE(probe->Speed.ExactlyEquals({0.5f, 0, 0}));
    // Its target is the copy of the child, with both its probes already there.
    EXPECT_EQ(probe->targetComponentsAtAwake, 3);
    // Components wake from the root downwards, each getting Awake and then OnEnable before the
    // next one starts. The disabled probe gets Awake alone. The tags also show that the text
    // fields were filled in time; otherwise the entries would read ".Awake".
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                                 "child.OnEnable", "idle.Awake"}));
    // The copies come in the order the originals were added, so index 1 is the disabled probe.
    auto childProbes = copy.GetTransform().GetChild(0)->GetSceneObject().GetComponents<Probe>();
    ASSERT_EQ(childProbes.size(), 2u);
    EXPECT_TRUE(childProbes[0]->IsEnabled());
    EXPECT_FALSE(childProbes[1]->IsEnabled());
}

TEST_F(InstantiateTest, ReferencesIntoTheSubtreeFollowTheCopyAndOthersKeepTheirTarget) {
    SceneObject& outside = SceneObject::Create("Outside");
    Probe& outsideProbe = outside.AddComponent<Probe>();
    SceneObject& original = SceneObject::Create("Root");
    // With root and child both called Root, a reference matched by name alone could land on the
    // wrong one.
    SceneObject& child = SceneObject::Create("Root", &original.GetTransform()); // same name
    Probe& childProbe = child.AddComponent<Probe>();

    struct Case {
        const char* what;
        SceneObject* target;
        Probe* peer;
        Transform* anchor;
        bool intoCopy; // whether the copy's references should name the copy's objects
    };
    const Case cases[] = {
        {"inside", &child, &childProbe, &child.GetTransform(), true},
        {"the root itself", &original, &childProbe, &original.GetTransform(), true},
        {"outside", &outside, &outsideProbe, &outside.GetTransform(), false},
    };
    Probe& probe = original.AddComponent<Probe>();
    // The same original is given new references and copied again in each round. Earlier copies
    // stay in the scene under the same names, which is one more way for a match by name to go
    // wrong.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe.Target = c.target;
        probe.Peer = c.peer;
        probe.Anchor = c.anchor;

        SceneObject& copy = Instantiate(original, registry);

        auto* copied = copy.GetComponent<Probe>();
        ASSERT_NE(copied, nullptr);
        SceneObject& copiedChild = copy.GetTransform().GetChild(0)->GetSceneObject();
        // The inside case expects the copied child, the root case expects the copy itself, and the
        // outside case expects the very object the original named.
        SceneObject* expectedTarget =
            !c.intoCopy ? c.target : (c.target == &original ? &copy : &copiedChild);
        EXPECT_EQ(copied->Target.Get(), expectedTarget);
        // Both cases that point into the tree use the child's probe as peer, so one expression
        // covers them.
        EXPECT_EQ(copied->Peer.Get(), c.intoCopy ? copiedChild.GetComponent<Probe>() : c.peer);
        // Holds for each case because its anchor is the transform of its target.
        EXPECT_EQ(copied->Anchor, &expectedTarget->GetTransform());
    }

    // Empty references must stay empty and not fall back to the root or to an object met earlier.
    probe.Target = nullptr;
    probe.Peer = nullptr;
    probe.Anchor = nullptr;
    SceneObject& copy = Instantiate(original, registry);
    EXPECT_FALSE(copy.GetComponent<Probe>()->Target.IsAlive());
    EXPECT_FALSE(copy.GetComponent<Probe>()->Peer.IsAlive());
    EXPECT_EQ(copy.GetComponent<Probe>()->Anchor, nullptr);
}

TEST_F(InstantiateTest, ReferencesInsideListsAndRecordsFollowTheCopyAndTheNamesStay) {
    SceneObject& original = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Root", &original.GetTransform()); // same name
    Probe& childProbe = child.AddComponent<Probe>();
    Holder& holder = original.AddComponent<Holder>();
    // The empty entry in the middle must keep its place, or the reference after it would move to
    // index 1.
    holder.Marks = {Ref<SceneObject>(&child), Ref<SceneObject>(), Ref<SceneObject>(&original)};
    holder.One.Mark = &child;
    holder.One.Peers = {Ref<Probe>(&childProbe)};
    // Thing is left out of the initialiser and so starts as an empty reference.
    holder.Many = {Aim{Ref<SceneObject>(&original), {Ref<Probe>(&childProbe)}}};
    // Started after the original is built, so it holds only what Instantiate logs.
    LogCapture log;

    SceneObject& copy = Instantiate(original, registry);

    SceneObject& copiedChild = copy.GetTransform().GetChild(0)->GetSceneObject();
    Probe* copiedProbe = copiedChild.GetComponent<Probe>();
    const Holder* copied = copy.GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->Marks.size(), 3u);
    EXPECT_EQ(copied->Marks[0].Get(), &copiedChild);
    EXPECT_FALSE(copied->Marks[1].IsAlive());
    EXPECT_EQ(copied->Marks[2].Get(), &copy);
    EXPECT_EQ(copied->One.Mark.Get(), &copiedChild);
    ASSERT_EQ(copied->One.Peers.size(), 1u);
    EXPECT_EQ(copied->One.Peers[0].Get(), copiedProbe);
    ASSERT_EQ(copied->Many.size(), 1u);
    EXPECT_EQ(copied->Many[0].Mark.Get(), &copy);
    ASSERT_EQ(copied->Many[0].Peers.size(), 1u);
    EXPECT_EQ(copied->Many[0].Peers[0].Get(), copiedProbe);
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    // The originals were named after their indexes only while the fields were written.
    EXPECT_EQ(original.GetName(), "Root");
    EXPECT_EQ(child.GetName(), "Root");
    // If one of the two still carried a temporary index name, they would differ.
    EXPECT_EQ(childProbe.GetName(), copiedProbe->GetName());
}

TEST_F(InstantiateTest, ReferencesInsideListsAndRecordsToObjectsOutsideTheTreeKeepTheirTargets) {
    Object asset("Paint"); // stands for an asset: an engine object outside every scene
    // Another scene object, named like the template's child so that only exact references
    // can tell them apart.
    SceneObject& other = SceneObject::Create("Body");
    Probe& otherProbe = other.AddComponent<Probe>();
    SceneObject& original = SceneObject::Create("Car");
    SceneObject& body = SceneObject::Create("Body", &original.GetTransform());
    Probe& bodyProbe = body.AddComponent<Probe>();
    Holder& holder = original.AddComponent<Holder>();
    holder.Marks = {Ref<SceneObject>(&body), Ref<SceneObject>(&other), Ref<SceneObject>(&original)};
    // Two entries lie outside the tree and two inside, in turn: the asset and the other Body must
    // stay, while the probe and the transform must move to the copy. One rule for the whole list
    // would fail.
    holder.Things = {Ref<Object>(&asset), Ref<Object>(&bodyProbe), Ref<Object>(&other),
                     Ref<Object>(&body.GetTransform())};
    holder.One = Aim{Ref<SceneObject>(&other),
                     {Ref<Probe>(&bodyProbe), Ref<Probe>(&otherProbe)},
                     Ref<Object>(&asset)};
    // Mixes both kinds within one record: Mark and Thing lie inside the tree, the peer outside.
    holder.Many = {Aim{Ref<SceneObject>(&body), {Ref<Probe>(&otherProbe)}, Ref<Object>(&body)}};
    LogCapture log;

    SceneObject& copy = Instantiate(original, registry);

    SceneObject& copiedBody = copy.GetTransform().GetChild(0)->GetSceneObject();
    Probe* copiedProbe = copiedBody.GetComponent<Probe>();
    const Holder* copied = copy.GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    // Compared entry by entry: the template's body becomes the copied body, the other Body stays
    // as it is although it has the same name, and the original becomes the copy.
    EXPECT_EQ(copied->Marks,
              (std::vector<Ref<SceneObject>>{Ref<SceneObject>(&copiedBody),
                                             Ref<SceneObject>(&other), Ref<SceneObject>(&copy)}));
    EXPECT_EQ(copied->Things, (std::vector<Ref<Object>>{
                                  Ref<Object>(&asset), Ref<Object>(copiedProbe),
                                  Ref<Object>(&other), Ref<Object>(&copiedBody.GetTransform())}));
    EXPECT_EQ(copied->One.Mark.Get(), &other);
    EXPECT_EQ(copied->One.Peers,
              (std::vector<Ref<Probe>>{Ref<Probe>(copiedProbe), Ref<Probe>(&otherProbe)}));
    EXPECT_EQ(copied->One.Thing.Get(), &asset);
    ASSERT_EQ(copied->Many.size(), 1u);
    EXPECT_EQ(copied->Many[0].Mark.Get(), &copiedBody);
    EXPECT_EQ(copied->Many[0].Peers, (std::vector<Ref<Probe>>{Ref<Probe>(&otherProbe)}));
    EXPECT_EQ(copied->Many[0].Thing.Get(), &copiedBody);
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    // Names given for the time of the copy must not stick to objects outside the tree either.
    EXPECT_EQ(asset.GetName(), "Paint");
    EXPECT_EQ(other.GetName(), "Body");
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyThatDoesNotWake) {
    SceneObject& original = SceneObject::Create("Root");
    original.AddComponent<Probe>().Tag = "root";
    // Switched off only after the probe was added, so whatever the original wrote while active is
    // cleared next.
    original.SetActive(false);
    journal.clear();

    SceneObject& copy = Instantiate(original, registry);

    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(journal.empty());
    // Activation brings the calls that were held back. The tag in the entries shows that the
    // fields had been copied before, while the copy was still inactive.
    copy.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
}

TEST_F(InstantiateTest, AComponentOfAnUnregisteredClassIsSkippedWithAnErrorLine) {
    SceneObject& original = SceneObject::Create("Root");
    original.AddComponent<Stranger>();
    // Added after the unregistered component, to show that skipping one does not end the copying
    // of those behind it.
    original.AddComponent<Probe>();
    LogCapture log;

    SceneObject& copy = Instantiate(original, registry);

    EXPECT_EQ(copy.GetComponent<Stranger>(), nullptr);
    EXPECT_NE(copy.GetComponent<Probe>(), nullptr);
    // One skipped component gives exactly one line, and that line has to name the class.
    ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogType::Error)[0].find("Stranger"), std::string::npos);
}

TEST_F(InstantiateTest, APoseOrAParentPlacesTheCopy) {
    SceneObject& original = SceneObject::Create("Root");
    original.GetTransform().SetLocalPosition({1, 0, 0});
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({0, 10, 0});
    parent.SetLayer(9);

    // The given pose is in world space and replaces the original's own local position of (1, 0,
    // 0).
    SceneObject& placed =
        Instantiate(original, Vector3(5, 6, 7), Quaternion::Euler(0, 90, 0), registry);
    EXPECT_EQ(placed.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(placed.GetTransform().Position(), Vector3(5, 6, 7));
    EXPECT_EQ(placed.GetTransform().EulerAngles(), Vector3(0, 90, 0));

    // With a parent, the copy keeps its local pose: (1, 0, 0) under a parent at (0, 10, 0) ends up
    // at (1, 10, 0) in the world.
    SceneObject& child = Instantiate(original, &parent.GetTransform(), registry);
    EXPECT_EQ(child.GetTransform().GetParent(), &parent.GetTransform());
    EXPECT_EQ(child.GetScene(), parent.GetScene());
    EXPECT_EQ(child.GetTransform().Position(), Vector3(1, 10, 0));
}

TEST_F(InstantiateTest, CopyingUnderTheOriginalItselfCopiesItsChildrenOnce) {
    SceneObject& original = SceneObject::Create("Root");
    SceneObject::Create("Child", &original.GetTransform());

    // The copy becomes a child of the very object being copied. If the children were read after it
    // was attached, the copy would be met as one of them and copied into itself.
    SceneObject& copy = Instantiate(original, &original.GetTransform(), registry);

    EXPECT_EQ(copy.GetTransform().ChildCount(), 1);
    // The original now has its own Child plus the new copy, while the copy has just the one Child.
    EXPECT_EQ(original.GetTransform().ChildCount(), 2);
}

} // namespace
} // namespace Engine
