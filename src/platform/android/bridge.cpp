/*
 * Simulates a small set of Android classes as tables of static fields, methods and static methods,
 * keyed by name. A call looks up the class, then the member, and runs the stored function, which
 * reads its arguments through the checking helpers and keeps its results in the object's member
 * map. Starting a chooser on the activity is where that stored data leaves the bridge for the
 * share sheet. A failed lookup or a wrong argument throws BridgeError.
 */
#include "platform/android/bridge.h"

#include "platform/app/share_sheet.h"
#include "platform/core/engine.h"

namespace sr::android {

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kExtraStream = "android.intent.extra.STREAM";
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

// A member that is absent or holds something other than text reads as an empty string, so optional
// extras need no check by the caller.
std::string textMember(const Object& object, const std::string& name) {
    const auto it = object.members.find(name);
    if (it == object.members.end()) return "";
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : "";
}

} // namespace

// The result refers into the argument list and is valid only as long as that list. A missing
// argument and one of another kind throw the same error.
const std::string& textArgument(const Arguments& arguments, std::size_t index) {
    const auto* text = index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
    if (!text) throw BridgeError("argument " + std::to_string(index) + " must be a string");
    return *text;
}

// A null reference is refused as well, so callers can dereference the result without a check.
const ObjectRef& objectArgument(const Arguments& arguments, std::size_t index) {
    const auto* object = index < arguments.size() ? std::get_if<ObjectRef>(&arguments[index]) : nullptr;
    if (!object || !*object) throw BridgeError("argument " + std::to_string(index) + " must be an object");
    return *object;
}

Bridge::Bridge(Engine& engine) : engine_(engine) {
    // The class table is filled here and not changed afterwards, so references handed out by
    // classNamed() stay valid as long as the bridge.
    defineIntent();
    defineActivity();
    activity_ = std::make_shared<Object>(Object{kActivity, {}});
}

void Bridge::defineIntent() {
    Class intent;
    intent.statics = {{"ACTION_SEND", kActionSend}, {"EXTRA_TEXT", kExtraText}, {"EXTRA_STREAM", kExtraStream}};
    // Builds a method that stores its first argument under a fixed member name; the name is copied
    // into the closure because it outlives this function.
    const auto setter = [](const std::string& member) {
        return [member](Object& self, const Arguments& a) -> Value {
            self.members[member] = textArgument(a, 0);
            return std::monostate{};
        };
    };
    intent.methods["setAction"] = setter("action");
    intent.methods["setType"] = setter("type");
    intent.methods["putExtra"] = [](Object& self, const Arguments& a) -> Value {
        // Extras share one map with "action" and "type"; the long Android keys keep the standard
        // extras apart from those two.
        self.members[textArgument(a, 0)] = textArgument(a, 1);
        return std::monostate{};
    };
    intent.staticMethods["createChooser"] = [](const Arguments& a) -> Value {
        auto chooser = std::make_shared<Object>(Object{kIntent, {}});
        chooser->members["action"] = std::string(kActionChooser);
        // The chooser shares the intent instead of copying it, so changes made to the intent
        // before startActivity still reach the share sheet.
        chooser->members[kExtraIntent] = objectArgument(a, 0);
        chooser->members[kExtraTitle] = textArgument(a, 1);
        return chooser;
    };
    classes_[kIntent] = std::move(intent);
}

void Bridge::defineActivity() {
    Class activity;
    activity.methods["startActivity"] = [this](Object&, const Arguments& a) -> Value {
        const Object& started = *objectArgument(a, 0);
        // Only a chooser reaches the share sheet; an intent with another action, or none, is just
        // logged.
        if (textMember(started, "action") != kActionChooser) {
            engine_.log().info("Activity started for " + textMember(started, "action"));
            return std::monostate{};
        }
        const auto target = started.members.find(kExtraIntent);
        const auto* intent = target == started.members.end() ? nullptr : std::get_if<ObjectRef>(&target->second);
        // An intent given the chooser action through setAction ends here, since putExtra stores
        // only text and cannot supply the inner intent.
        if (!intent || !*intent) throw BridgeError("chooser without an intent to share");
        // The title comes from the chooser and the rest from the inner intent. An intent that
        // carries only EXTRA_TEXT "hi" passes "hi" as the text and an empty stream.
        engine_.service<ShareSheet>().show({textMember(started, kExtraTitle), textMember(**intent, "action"),
                                            textMember(**intent, "type"), textMember(**intent, kExtraText),
                                            textMember(**intent, kExtraStream)});
        return std::monostate{};
    };
    classes_[kActivity] = std::move(activity);
}

const Bridge::Class& Bridge::classNamed(const std::string& name) const {
    const auto it = classes_.find(name);
    if (it == classes_.end()) throw BridgeError("no Android class " + name);
    return it->second;
}

std::string Bridge::getClass(const std::string& name) const {
    // Called only for its check: an unknown name throws before it can be returned.
    classNamed(name);
    return name;
}

ObjectRef Bridge::newObject(const std::string& className, const Arguments& arguments) {
    classNamed(className);
    if (!arguments.empty()) throw BridgeError(className + " has no constructor with arguments");
    return std::make_shared<Object>(Object{className, {}});
}

Value Bridge::getStatic(const std::string& className, const std::string& field) const {
    const auto& statics = classNamed(className).statics;
    const auto it = statics.find(field);
    if (it == statics.end()) throw BridgeError(className + " has no static field " + field);
    return it->second;
}

Value Bridge::call(const ObjectRef& object, const std::string& method, const Arguments& arguments) {
    if (!object) throw BridgeError("call of " + method + " on no object");
    const auto& methods = classNamed(object->className).methods;
    const auto it = methods.find(method);
    if (it == methods.end()) throw BridgeError(object->className + " has no method " + method);
    // The method receives the object itself, not a copy, so what a setter stores is there for
    // later calls.
    return it->second(*object, arguments);
}

Value Bridge::callStatic(const std::string& className, const std::string& method, const Arguments& arguments) {
    const auto& methods = classNamed(className).staticMethods;
    const auto it = methods.find(method);
    if (it == methods.end()) throw BridgeError(className + " has no static method " + method);
    return it->second(arguments);
}

} // namespace sr::android
