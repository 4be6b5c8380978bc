#pragma once
// The bridge to the Android side, as game code reaches it: classes by name,
// their static fields, new objects, instance and static calls, and the
// current activity. This stand-in simulates the few classes the game uses:
// "android.content.Intent" (ACTION_SEND, EXTRA_TEXT, setAction, setType,
// putExtra, createChooser) and the activity's startActivity, which hands a
// chooser's text to the share sheet. Anything else is a BridgeError, as a
// missing class or method is on a device.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace sr {

class Engine;

namespace android {

struct Object;
using ObjectRef = std::shared_ptr<Object>;
// What crosses the bridge: nothing, text, or an object.
using Value = std::variant<std::monostate, std::string, ObjectRef>;
using Arguments = std::vector<Value>;

// An object on the Android side: its class and what its methods have stored.
struct Object {
    std::string className;
    std::map<std::string, Value> members;
};

struct BridgeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Bridge {
public:
    explicit Bridge(Engine& engine);

    // The class's name when the bridge knows it.
    std::string getClass(const std::string& name) const;
    ObjectRef newObject(const std::string& className, const Arguments& arguments = {});
    Value getStatic(const std::string& className, const std::string& field) const;
    Value call(const ObjectRef& object, const std::string& method, const Arguments& arguments);
    Value callStatic(const std::string& className, const std::string& method, const Arguments& arguments);
    ObjectRef currentActivity() const { return activity_; }

private:
    using Method = std::function<Value(Object& self, const Arguments&)>;
    using StaticMethod = std::function<Value(const Arguments&)>;
    struct Class {
        std::map<std::string, std::string> statics;
        std::map<std::string, Method> methods;
        std::map<std::string, StaticMethod> staticMethods;
    };

    const Class& classNamed(const std::string& name) const;
    void defineIntent();
    void defineActivity();

    Engine& engine_;
    std::map<std::string, Class> classes_;
    ObjectRef activity_;
};

// Argument helpers for the simulated methods; a wrong kind is a BridgeError.
const std::string& textArgument(const Arguments& arguments, std::size_t index);
const ObjectRef& objectArgument(const Arguments& arguments, std::size_t index);

} // namespace android
} // namespace sr
