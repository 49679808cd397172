#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/QuelObject.h"
#include "tests/components/ComponentFixture.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Graph tests of the tweens: a probe notes every value it receives with the frame it came in
// (0 for the call that started the tween), and a holder sets the object a variable references.
namespace Quelmar::Components::Testing {

struct Sample {
    int frame;
    Engine::Vector4 value;
};

inline std::vector<Sample>& Samples() {
    static std::vector<Sample> samples;
    return samples;
}

inline int& CurrentFrame() {
    static int frame = 0;
    return frame;
}

// Notes vectors and colours as four floats (2D: z and w 0; colours r, g, b, a); "done" on In.
struct ValueProbe : LogicComponent {
    INPUT_POINT<Engine::Vector2> V2;
    INPUT_POINT<Engine::Vector3> V3;
    INPUT_POINT<Engine::Color> Col;
    INPUT_POINT<> Done;

    // Bound to members, as components bind their inputs: the tween runner calls such a lone
    // link from its own records (`ThrowingProbe` in the runner's tests binds a lambda).
    void Constructor() override {
        V2.Handler = {this, &ValueProbe::OnV2};
        V3.Handler = {this, &ValueProbe::OnV3};
        Col.Handler = {this, &ValueProbe::OnCol};
        Done.Handler = [] { Trace().push_back("done@" + std::to_string(CurrentFrame())); };
    }
    void OnV2(Engine::Vector2 v) { Note({v.x, v.y, 0.0f, 0.0f}); }
    void OnV3(Engine::Vector3 v) { Note({v.x, v.y, v.z, 0.0f}); }
    void OnCol(Engine::Color c) { Note({c.r, c.g, c.b, c.a}); }
    static void Note(Engine::Vector4 v) { Samples().push_back({CurrentFrame(), v}); }

    static void Describe(Engine::TypeBuilder<ValueProbe>& t);
};

// Fires a 3D vector when a test asks: find it by its instance name.
struct VectorPulse : LogicComponent {
    OUTPUT_POINT<Engine::Vector3> V3;

    static std::map<std::string, VectorPulse*>& All() {
        static std::map<std::string, VectorPulse*> pulses;
        return pulses;
    }
    static VectorPulse& Find(const std::string& name) { return *All().at(name); }
    void Constructor() override { All()[GetName()] = this; }

    static void Describe(Engine::TypeBuilder<VectorPulse>& t);
};

// Sets the variable bound to `Object` from a test; find it by its instance name.
struct ObjectHolder : LogicComponent {
    VARIABLE_LINK<QuelObject> Object;

    static std::map<std::string, ObjectHolder*>& All() {
        static std::map<std::string, ObjectHolder*> holders;
        return holders;
    }
    void Constructor() override { All()[GetName()] = this; }

    static void Describe(Engine::TypeBuilder<ObjectHolder>& t);
};

class TweenTest : public ComponentTest {
protected:
    TweenTest();

    /// Joins the graph and runs one frame, so frame steps are a quarter second from then on.
    void JoinAndSettle() {
        Join(graph);
        player.Step();
        Samples().clear();
        Trace().clear();
        CurrentFrame() = 0;
    }
    /// Runs `frames` frames, numbering them from 1.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++CurrentFrame();
            player.Step();
        }
    }

    Graph graph;
};

/// "f<frame>: x y z w" per sample, values rounded to 4 decimals, for readable failures.
inline std::string Describe(const std::vector<Sample>& samples) {
    std::ostringstream out;
    for (const Sample& s : samples) {
        out << "f" << s.frame << ": " << s.value.x << " " << s.value.y << " " << s.value.z << " "
            << s.value.w << "\n";
    }
    return out.str();
}

inline void ExpectSamples(const std::vector<Sample>& expected, const std::string& what) {
    const std::vector<Sample>& seen = Samples();
    ASSERT_EQ(seen.size(), expected.size()) << what << "\nseen:\n"
                                            << Describe(seen) << "expected:\n"
                                            << Describe(expected);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const bool same = seen[i].frame == expected[i].frame &&
                          std::abs(seen[i].value.x - expected[i].value.x) < 1e-4f &&
                          std::abs(seen[i].value.y - expected[i].value.y) < 1e-4f &&
                          std::abs(seen[i].value.z - expected[i].value.z) < 1e-4f &&
                          std::abs(seen[i].value.w - expected[i].value.w) < 1e-4f;
        EXPECT_TRUE(same) << what << ": sample " << i << "\nseen:\n"
                          << Describe(seen) << "expected:\n"
                          << Describe(expected);
        if (!same) {
            return;
        }
    }
}

} // namespace Quelmar::Components::Testing
