/*
 * Builds an engine object from a JSON record: "library" and "type" select a reflected class, and
 * "fields" fills an instance of it. The class and the field names are checked before anything is
 * created; JsonApply then sets the values and asks AssetResolver for each reference. Problems
 * gather in one list, so that a single exception from Refuse can report several.
 */
#include "engine/assets/RecordAsset.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonSerialized.h"
#include "engine/json/JsonView.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

#include <stdexcept>

namespace Engine {

namespace {

// References in a record name other assets beside it.
class AssetResolver : public JsonObjectResolver {
public:
    // Keeps only a reference, so the source must outlive the resolver.
    explicit AssetResolver(const AssetSource& source)
        : _source(source) {}

    Object* Resolve(const nlohmann::ordered_json& reference, std::string& error) override {
        // This list is local and dropped; the caller learns of a failure through `error` alone.
        std::vector<JsonProblem> problems;
        JsonView view(reference, problems);
        // Exactly one key is allowed, so a reference with "asset" and anything else beside it is
        // refused.
        std::optional<std::string> name =
            view.IsObject() && view.Size() == 1 ? view.Text("asset") : std::nullopt;
        if (!name) {
            error = "a reference is {\"asset\": name}";
            return nullptr;
        }
        if (Object* asset = _source.Resolve(*name)) {
            return asset;
        }
        error = "no asset called '" + *name + "'";
        return nullptr;
    }

private:
    const AssetSource& _source;
};

// The list is the whole message, so a problem must be recorded before the call.
[[noreturn]] void Refuse(const std::vector<JsonProblem>& problems) {
    throw std::runtime_error(JsonProblemsText(problems));
}

} // namespace

std::unique_ptr<Object> ReadRecordAsset(const AssetSource& source) {
    const nlohmann::ordered_json root = JsonParse(source.Bytes());
    std::vector<JsonProblem> problems;
    const JsonView view(root, problems);
    if (!view.ExpectObject()) {
        Refuse(problems);
    }
    const std::optional<std::string> type = view.RequireText("type");
    const std::optional<std::string> library = view.RequireText("library");
    const std::optional<JsonView> fields = view.RequireObject("fields");
    if (!type || !library || !fields) {
        Refuse(problems);
    }
    const TypeInfo* info = source.Types().Find(*library, *type);
    if (info == nullptr) {
        view.Problem("type", "no class '" + *type + "' in the library '" + *library + "'");
        Refuse(problems);
    }
    if (!info->IsObjectType() || !info->CanCreate()) {
        view.Problem("type", "'" + *type + "' is not an engine object class that can be made");
        Refuse(problems);
    }
    // JsonApply passes over keys that name nothing; in a record they are a misspelt field.
    fields->ForEachMember([&](const std::string& key, const JsonView& value) {
        // A field may be declared by the class or any of its bases.
        const FieldInfo* field = nullptr;
        // Climbs from the class to its bases and stops at the first that declares the key; if that
        // field is not serialized, the key is refused without looking further up. Inside the loop
        // `type` hides the text of the same name, which the message below uses again.
        for (const TypeInfo* type = info; type != nullptr && field == nullptr;
             type = type->Base()) {
            field = type->FindField(key);
        }
        if (field == nullptr || !IsSerialized(*field)) {
            value.Problem("no serialized field '" + key + "' in " + *type);
        }
    });
    // Wrong keys end the load here, before an object is made.
    if (!problems.empty()) {
        Refuse(problems);
    }
    std::unique_ptr<Object> record = info->CreateObject();
    record->SetName(source.Name());
    AssetResolver resolver(source);
    // JsonApply reports paths relative to `fields`, so they are joined to its path: with "fields"
    // as that path, "speed" becomes "fields.speed". An empty path means the fields object itself.
    for (JsonProblem& problem :
         JsonApply(fields->Value(), info->FromObject(record.get()), *info, resolver)) {
        problems.push_back(
            {problem.Path.empty() ? fields->Path() : fields->Path() + "." + problem.Path,
             std::move(problem.Message)});
    }
    // Throwing here also destroys the partly filled record, so a caller never receives one.
    if (!problems.empty()) {
        Refuse(problems);
    }
    return record;
}

} // namespace Engine
