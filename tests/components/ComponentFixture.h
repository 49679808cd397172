#pragma once

#include "components/ComponentsTypes.h"
#include "engine/EngineTypes.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/StringExt.h"
#include "tests/runtime/Logic/Controller/GraphFixture.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Graph tests of the component library: the process registry holds the engine's, the runtime's
// and the library's types plus two probes; a controller on an active scene object runs the
// graphs; frames last a quarter second (exact in binary, so real-time waits land on frames).
namespace Quelmar::Components::Testing {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

// Fires its outputs when a test asks: find it by its instance name.
struct Pulse : LogicComponent {
    OUTPUT_POINT<> Out;
    OUTPUT_POINT<float> Float;
    OUTPUT_POINT<int> Int;
    OUTPUT_POINT<std::string> Text;
    OUTPUT_POINT<Engine::Value> Any;
    OUTPUT_POINT<Engine::DataAsset*> Asset;

    static std::map<std::string, Pulse*>& All() {
        static std::map<std::string, Pulse*> pulses;
        return pulses;
    }
    static Pulse& Find(const std::string& name) { return *All().at(name); }
    void Constructor() override { All()[GetName()] = this; }

    static void Describe(Engine::TypeBuilder<Pulse>& t);
};

// Writes each call of its inputs into the trace as "name.Pin value", stamped with the real time
// ("@1.25 ") when `Stamp` is set.
struct Probe : LogicComponent {
    INPUT_POINT<> In;
    INPUT_POINT<float> Float;
    INPUT_POINT<int> Int;
    INPUT_POINT<std::string> Text;
    INPUT_POINT<Engine::Value> Any;
    bool Stamp = false;

    void Constructor() override {
        In.Handler = [this] { Note("In"); };
        Float.Handler = [this](float value) { Note(Engine::Format("Float {0}", value)); };
        Int.Handler = [this](int value) { Note(Engine::Format("Int {0}", value)); };
        Text.Handler = [this](const std::string& value) { Note("Text " + value); };
        Any.Handler = [this](const Engine::Value& value) {
            Note(value.IsNull() ? std::string("Any null") : "Any " + StringExt::Fmt("{0}", value));
        };
    }
    /// The real time that stamps count from.
    static inline double Origin = 0.0;

    void Note(const std::string& what) {
        std::string stamp =
            Stamp
                ? Engine::Format("@{0} ", Engine::Clock::Current().RealtimeSinceStartup() - Origin)
                : "";
        Trace().push_back(stamp + GetName() + "." + what);
    }

    static void Describe(Engine::TypeBuilder<Probe>& t);
};

/// Registers `Pulse` and `Probe` in library "Test".
void RegisterProbes(Engine::TypeRegistry& registry);

// Builds stored graphs of library components ("DelayComponent") and the probes ("Probe").
class Graph : public Quelmar::Testing::GraphMaker {
public:
    std::string Component(const std::string& type, const std::string& name,
                          const std::string& json = "{}") {
        return Add("Components." + type, name, json, "Quelmar");
    }
    std::string Probe(const std::string& name, bool stamp = false) {
        return Add("Probe", name, stamp ? R"({"Stamp": true})" : "{}", "Test");
    }
    std::string Pulse(const std::string& name) { return Add("Pulse", name, "{}", "Test"); }
};

class ComponentTest : public ::testing::Test {
protected:
    ComponentTest()
        : player(Options()) {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        registry.Clear();
        Engine::RegisterEngineTypes(registry);
        RegisterRuntimeTypes(registry);
        RegisterComponentsTypes(registry);
        RegisterProbes(registry);
        AssemblyHelper::Reset(registry);
        Trace().clear();
        Pulse::All().clear();
        Probe::Origin = 0.0;
        controller = &Engine::SceneObject::Create("Logic").AddComponent<LogicController>();
    }
    ~ComponentTest() override {
        Engine::TypeRegistry::Global().Clear();
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    static Engine::PlayerOptions Options() {
        Engine::PlayerOptions options;
        options.frameSeconds = 0.25f;
        options.fixedDeltaTime = 0.25f;
        return options;
    }

    /// Joins `graph` to the running scene (its start hooks run at once).
    void Join(Graph& graph) { controller->RunLogicExternal(&graph.Storage); }
    /// Runs `frames` frames and returns what the probes noted meanwhile.
    std::vector<std::string> Frames(int frames) {
        Trace().clear();
        for (int i = 0; i < frames; ++i) {
            player.Step();
        }
        return Trace();
    }
    /// Fires the output `Out` of the pulse `name` and returns what the probes noted.
    std::vector<std::string> Fire(const std::string& name) {
        Trace().clear();
        Testing::Pulse::Find(name).Out.Execute();
        return Trace();
    }

    Engine::LogCapture log;
    Engine::Player player;
    LogicController* controller = nullptr;
};

} // namespace Quelmar::Components::Testing
