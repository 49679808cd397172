/*
 * Implements a group of graph components that jump between graphs and start or stop graphs at run
 * time. Input handlers are bound in each `Constructor` and run when a pin receives a value. A jump
 * travels as a `GoToLogicEvent` and is filtered by id on arrival, so sender and receiver hold no
 * reference to each other. Running and stopping go through the shared `LogicController`, which may
 * be absent, so its pointer is checked before use.
 */
#include "components/BaseComponents/Logic/Utils/ComeFromLogic.h"
#include "components/BaseComponents/Logic/Utils/GoToLogic.h"
#include "components/BaseComponents/Logic/Utils/GoToLogicEvent.h"
#include "components/BaseComponents/Logic/Utils/InstanceLogic.h"
#include "components/BaseComponents/Logic/Utils/RunLogic.h"
#include "components/BaseComponents/Logic/Utils/StopLogic.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"

#include <memory>

namespace Quelmar::Components {

namespace {
constexpr CatalogueFolder LOGIC_UTILS_FOLDER{"Quelmar Components/Base/Logic/Utils", "#00B5FFFF"};

} // namespace

// GoToLogic

void GoToLogic::Constructor() {
    Data.Handler = {this, &GoToLogic::DataHandler};
    Empty.Handler = {this, &GoToLogic::EmptyHandler};
}

void GoToLogic::DataHandler(const Engine::Value& data) {
    // The event's constructor takes the target id before the source id; both are strings, so
    // swapped arguments would still compile. A null `data` is indistinguishable from a jump
    // without data and comes out of `Empty` at the receiver.
    GoToLogicEvent::Call(std::make_shared<GoToLogicEvent>(LogicId.ToId, LogicId.FromId, data));
}

void GoToLogic::EmptyHandler() {
    GoToLogicEvent::Call(
        std::make_shared<GoToLogicEvent>(LogicId.ToId, LogicId.FromId, Engine::Value()));
}

void GoToLogic::Describe(Engine::TypeBuilder<GoToLogic>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, LOGIC_UTILS_FOLDER, "GoToLogic");
    t.Field("Data", &GoToLogic::Data);
    t.Field("Empty", &GoToLogic::Empty);
    t.Field("LogicId", &GoToLogic::LogicId);
}

// ComeFromLogic

void ComeFromLogic::OnGoToLogicEvent(const GoToLogicEvent& jump) {
    // The ids match crosswise: a jump sent with `FromId` "A" and `ToId` "B" is accepted only where
    // `FromId` is "B" and `ToId` is "A".
    if (jump.ToLogicId != LogicId.FromId || jump.FromLogicId != LogicId.ToId) {
        return;
    }
    if (!jump.Data.IsNull()) {
        Data.Execute(jump.Data);
    } else {
        Empty.Execute();
    }
}

void ComeFromLogic::Describe(Engine::TypeBuilder<ComeFromLogic>& t) {
    t.Base<LogicComponentWithEventSubscribers>();
    Catalogue(t, LOGIC_UTILS_FOLDER, "ComeFromLogic");
    t.Field("Data", &ComeFromLogic::Data);
    t.Field("Empty", &ComeFromLogic::Empty);
    t.Field("LogicId", &ComeFromLogic::LogicId);
    // Nothing here calls the handler directly; it is exposed to event subscription by this
    // attributed registration, so a rename must be carried through here.
    t.Method("OnGoToLogicEvent", &ComeFromLogic::OnGoToLogicEvent, Engine::MemberAccess::Private)
        .Attribute(GlobalEvent::HandlerEvent::NAME);
}

// InstanceLogic

void InstanceLogic::Describe(Engine::TypeBuilder<InstanceLogic>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, LOGIC_UTILS_FOLDER, "InstanceLogic");
    t.Field("InstanceId", &InstanceLogic::InstanceId);
    t.Field("Data", &InstanceLogic::Data);
}

// StopLogic

void StopLogic::Constructor() {
    InstanceId.Handler = {this, &StopLogic::InstanceIdHandler};
}

void StopLogic::InstanceIdHandler(const std::string& instanceId) {
    if (LogicController* controller = LogicController::Instance()) {
        controller->StopLogicInstance(instanceId);
    }
    Complete.Execute();
}

void StopLogic::Describe(Engine::TypeBuilder<StopLogic>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, LOGIC_UTILS_FOLDER, "StopLogic");
    t.Field("InstanceId", &StopLogic::InstanceId);
    t.Field("Complete", &StopLogic::Complete);
}

// RunLogic

void RunLogic::Constructor() {
    Data.Handler = {this, &RunLogic::DataHandler};
    Logic.Handler = {this, &RunLogic::LogicHandler};
    ClearCache.Handler = {this, &RunLogic::ClearCacheHandler};
}

void RunLogic::Dispose() {
    ClearCacheHandler();
}

// Only stores the value and starts nothing, so it must arrive before `Logic` to reach that run. It
// is kept for later instances until replaced, and clearing the cache leaves it alone.
void RunLogic::DataHandler(const Engine::Value& data) {
    _data = data;
}

// Graph and asset reference are cleared together, since `LogicHandler` trusts the stored graph
// whenever the reference matches the incoming asset.
void RunLogic::ClearCacheHandler() {
    _logicStorage.reset();
    _prevBinaryData = nullptr;
}

void RunLogic::LogLoadError(const Engine::DataAsset* asset) const {
    Engine::Debug::LogError(Engine::Format("Quelmar: error deserialization logic data from [{0}], "
                                           "component [{1}]",
                                           asset != nullptr ? asset->GetName() : "null",
                                           GetName()));
}

void RunLogic::LogicHandler(Engine::DataAsset* asset) {
    // Set only by a successful load in the non-instance branch, yet tested before both, so
    // switching `RunAsInstance` on afterwards starts nothing.
    if (_logucRunned) {
        return;
    }
    LogicController* controller = LogicController::Instance();
    if (RunAsInstance) {
        Core::LogicStorage* graph = nullptr;
        std::unique_ptr<Core::LogicStorage> fresh;
        if (CacheLogicData) {
            // Assets A, A, B load twice: the second A reuses the stored graph. A null asset
            // empties the cache, so a following A loads again.
            if (asset == nullptr || _prevBinaryData.Get() != asset) {
                _logicStorage.reset();
                _prevBinaryData = nullptr;
                if (asset != nullptr) {
                    _logicStorage = Core::LogicStorage::Load(*asset);
                    // Recorded even if `Load` returned null, so repeating that asset logs the
                    // error again without another load. If `Load` throws, the reference stays null
                    // and the next attempt loads afresh.
                    _prevBinaryData = asset;
                }
            }
            graph = _logicStorage.get();
        } else if (asset != nullptr) {
            // Owned by this call alone and destroyed when the handler returns, after `InstanceId`
            // has fired.
            fresh = Core::LogicStorage::Load(*asset);
            graph = fresh.get();
        }
        if (graph == nullptr) {
            LogLoadError(asset);
            return;
        }
        std::string id = controller != nullptr ? controller->RunLogicInstance(graph, _data) : "";
        InstanceId.Execute(id);
        return;
    }
    std::unique_ptr<Core::LogicStorage> graph =
        asset != nullptr ? Core::LogicStorage::Load(*asset) : nullptr;
    if (graph == nullptr) {
        LogLoadError(asset);
        return;
    }
    // Set before the graph is joined, so a `Logic` input arriving during that call or from
    // `Complete` returns at once. A failed load leaves it false, and another asset can still be
    // tried.
    _logucRunned = true;
    if (controller != nullptr) {
        controller->RunLogicExternal(graph.get());
    }
    Complete.Execute();
}

InputPointMap RunLogic::GetInputPoints() {
    InputPointMap map;
    if (RunAsInstance) {
        map.emplace("Data", FieldMarker{});
    }
    map.emplace("Logic", FieldMarker{});
    // Both flags are needed because the non-instance branch never touches the cache.
    if (CacheLogicData && RunAsInstance) {
        map.emplace(CLEAR_CACHE_STR, FieldMarker{});
    }
    return map;
}

OutputPointMap RunLogic::GetOutputPoints() {
    OutputPointMap map;
    map.emplace(RunAsInstance ? "InstanceId" : "Complete", FieldMarker{});
    return map;
}

void RunLogic::Describe(Engine::TypeBuilder<RunLogic>& t) {
    using Engine::MemberAccess;
    t.Base<LogicComponent>();
    Catalogue(t, LOGIC_UTILS_FOLDER, "RunLogic");
    t.Field("Data", &RunLogic::Data);
    t.Field("Logic", &RunLogic::Logic);
    // Must be the same constant that `GetInputPoints` uses as its key, so that the offered pin and
    // the field share one name.
    t.Field(CLEAR_CACHE_STR, &RunLogic::ClearCache);
    t.Field("Complete", &RunLogic::Complete);
    t.Field("InstanceId", &RunLogic::InstanceId);
    t.Field("RunAsInstance", &RunLogic::RunAsInstance);
    t.Field(CACHE_LOGIC_DATA_STR, &RunLogic::CacheLogicData);
    t.Field("_logucRunned", &RunLogic::_logucRunned, MemberAccess::Private);
}

} // namespace Quelmar::Components
