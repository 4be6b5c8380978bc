#pragma once
// The inspector: behaviours and data assets list their named fields and the
// operations controls may call. Buttons, event lists, scenarios and waypoint
// calls all reach game code through these names.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/ref.h"

namespace sr {

class SceneObject;
class Behaviour;

// A behaviour's own enabled flag, read and written through its hooks.
struct EnabledFlag {
    Behaviour* behaviour;
};

// A bool whose owner hears of every write (a switch with consequences).
struct Toggle {
    std::function<bool()> read;
    std::function<void(bool)> write;
};
// A field shown as text and never written: a reference to an asset, a
// template or a clip, an event list's bindings.
struct FieldView {
    std::function<std::string()> read;
};

// An int the game keeps within bounds: a write outside them is refused.
struct BoundedInt {
    int* value;
    int min, max;
};

// A scene-object reference shows, and sets, the active state of its target.
using FieldSlot =
    std::variant<int*, float*, double*, bool*, std::string*, Ref<SceneObject>*, EnabledFlag, FieldView, BoundedInt, Toggle>;

struct Field {
    std::string name;
    FieldSlot slot;
};

struct Operation {
    enum class Argument { None, Int, String };
    std::string name;
    Argument argument = Argument::None;
    std::function<void(const std::string&)> run; // argument text, converted by the operation
};

class Inspector {
public:
    void field(const std::string& name, int& v) { fields_.push_back({name, &v}); }
    void field(const std::string& name, int& v, int min, int max) { fields_.push_back({name, BoundedInt{&v, min, max}}); }
    void field(const std::string& name, float& v) { fields_.push_back({name, &v}); }
    void field(const std::string& name, double& v) { fields_.push_back({name, &v}); }
    void field(const std::string& name, bool& v) { fields_.push_back({name, &v}); }
    void field(const std::string& name, std::string& v) { fields_.push_back({name, &v}); }
    void field(const std::string& name, Ref<SceneObject>& v) { fields_.push_back({name, &v}); }
    void field(const std::string& name, EnabledFlag v) { fields_.push_back({name, v}); }
    void field(const std::string& name, Toggle v) { fields_.push_back({name, std::move(v)}); }
    void view(const std::string& name, std::function<std::string()> read) {
        fields_.push_back({name, FieldView{std::move(read)}});
    }

    void operation(const std::string& name, std::function<void()> run);
    void operation(const std::string& name, std::function<void(int)> run);
    void operation(const std::string& name, std::function<void(const std::string&)> run);
    // A member operation of the behaviour itself, bound to it.
    template <class T>
    void operation(const std::string& name, T* self, void (T::*call)()) {
        operation(name, std::function<void()>([self, call] { (self->*call)(); }));
    }

    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<Operation>& operations() const { return operations_; }
    const Field* findField(const std::string& name) const;
    const Operation* findOperation(const std::string& name) const;

private:
    std::vector<Field> fields_;
    std::vector<Operation> operations_;
};

// Anything that lists fields and operations: behaviours and data assets.
class Inspectable {
public:
    virtual ~Inspectable() = default;
    virtual const char* className() const = 0;
    virtual void inspect(Inspector&) {}
};

// Field values as scenarios and dumps write them: ints and floats in plain
// decimal, bools as true/false, strings as they are.
std::string formatField(const FieldSlot& slot);
// Parses text by the field's type; false (and nothing written) when it does
// not parse or the field is a view.
bool parseField(const FieldSlot& slot, const std::string& text);
std::string formatNumber(double value);

// Declares the class name that scene data, scenarios and logs use.
#define SR_CLASS(Name)                                        \
public:                                                       \
    static constexpr const char* kClassName = #Name;          \
    const char* className() const override { return kClassName; }

} // namespace sr
