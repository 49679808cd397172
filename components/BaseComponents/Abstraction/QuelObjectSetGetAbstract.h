#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/BaseComponents/Abstraction/SetGetAbstract.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// A set/get component (`SetGetAbstract<P>`) whose value lives on the referenced object of kind
/// `T`. A missing object logs the warning and is skipped, but the set/get pins still answer: a
/// set executes `CompleteSet`, a get returns `P`'s zero value.
template <class T, class P>
class QuelObjectSetGetAbstract : public SetGetAbstract<P> {
public:
    /// The variable holding the reference to the object acted on.
    VARIABLE_LINK<QuelObject> EngineObject;

    static void Describe(Engine::TypeBuilder<QuelObjectSetGetAbstract>& t);

protected:
    QuelObjectSetGetAbstract() = default;

    /// The value read from the referenced object, which is present.
    virtual P QuelObjectGetValue() = 0;
    /// Writes `value` to the referenced object, which is present.
    virtual void QuelObjectSetValue(PointArg<P> value) = 0;

    P GetValue() override {
        P result{};
        DoActionAfterValidation(
            ValidatedAction([this, &result] { result = QuelObjectGetValue(); }));
        return result;
    }
    void SetValue(PointArg<P> value) override {
        DoActionAfterValidation(ValidatedAction([this, &value] { QuelObjectSetValue(value); }));
    }

    /// The referenced object as a `T`, or null (see `QuelObjectAbstract::engineObject`).
    T* engineObject() const { return FindEngineObject<T>(EngineObject); }

    /// As `QuelObjectAbstract::DoActionAfterValidation`, with the same warning.
    virtual void DoActionAfterValidation(const ValidatedAction& action,
                                         const ValidatedAction& failedValidationHandler = {}) {
        if (engineObject() != nullptr) {
            action();
            return;
        }
        LogEngineObjectMissing<T>(this->GetName());
        if (!failedValidationHandler.IsEmpty()) {
            failedValidationHandler();
        }
    }
};

} // namespace Quelmar::Components
