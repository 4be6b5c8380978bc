/*
 * Turns named fields and operations into text and back. Operations of every argument kind are
 * stored behind one signature taking text, so a caller needs no knowledge of the kind. Fields are
 * variants, and formatting and parsing each visit them with one overload per alternative; a new
 * alternative needs an overload in both. Reading or writing goes straight to the bound variable or
 * object, so those must outlive the inspector's use.
 */
#include "platform/core/inspector.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/text/text.h"

namespace sr {

void Inspector::operation(const std::string& name, std::function<void()> run) {
    operations_.push_back({name, Operation::Argument::None, [run](const std::string&) { run(); }});
}

// The conversion happens at call time: " 7 " runs with 7, while "7x", an empty text or a number
// too large for int throws before run is reached.
void Inspector::operation(const std::string& name, std::function<void(int)> run) {
    operations_.push_back({name, Operation::Argument::Int, [name, run](const std::string& text) {
                               int value = 0;
                               const auto t = trim(text);
                               auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
                               if (ec != std::errc() || p != t.data() + t.size())
                                   throw std::invalid_argument(name + " expects an int, got \"" + text + "\"");
                               run(value);
                           }});
}

void Inspector::operation(const std::string& name, std::function<void(const std::string&)> run) {
    operations_.push_back({name, Operation::Argument::String, run});
}

// The first field added wins when names repeat. The pointer goes into the vector, so adding
// another field may invalidate it.
const Field* Inspector::findField(const std::string& name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const Operation* Inspector::findOperation(const std::string& name) const {
    for (const auto& o : operations_)
        if (o.name == name) return &o;
    return nullptr;
}

std::string formatNumber(double value) {
    // Whole values print in full: 1234567 stays "1234567", where six significant digits would give
    // "1.23457e+06". The 1e15 limit also keeps the text well inside the buffer; infinities and NaN
    // take the general form below.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[32];
    // Six significant digits hide float noise, so 0.1f prints as "0.1", but 0.1234567 comes back
    // from its text as 0.123457.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return buf;
}

std::string formatField(const FieldSlot& slot) {
    struct Visitor {
        std::string operator()(int* v) const { return std::to_string(*v); }
        std::string operator()(float* v) const { return formatNumber(*v); }
        std::string operator()(double* v) const { return formatNumber(*v); }
        std::string operator()(bool* v) const { return *v ? "true" : "false"; }
        std::string operator()(std::string* v) const { return *v; }
        std::string operator()(Ref<SceneObject>* v) const {
            // A target that is gone reads "none", a text parseField does not accept back.
            const auto* obj = v->tryGet();
            return obj ? (obj->activeSelf() ? "true" : "false") : "none";
        }
        std::string operator()(EnabledFlag f) const { return f.behaviour->enabled() ? "true" : "false"; }
        std::string operator()(const FieldView& v) const { return v.read(); }
        std::string operator()(BoundedInt b) const { return std::to_string(*b.value); }
        std::string operator()(const Toggle& t) const { return t.read() ? "true" : "false"; }
    };
    return std::visit(Visitor{}, slot);
}

namespace {
std::optional<bool> parseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// Writes only when parsing gave a value, so a failed parse leaves the target as it was.
template <class T, class O>
bool assign(T* target, const O& value) {
    if (!value) return false;
    *target = *value;
    return true;
}

template <class N>
std::optional<N> parseNumber(const std::string& text) {
    N value{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" passes, while "12x", "+5" and an out-of-range number
    // give nothing.
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}
} // namespace

bool parseField(const FieldSlot& slot, const std::string& raw) {
    struct Visitor {
        const std::string& text;
        const std::string& raw;
        bool operator()(int* v) const { return assign(v, parseNumber<int>(text)); }
        bool operator()(float* v) const { return assign(v, parseNumber<float>(text)); }
        bool operator()(double* v) const { return assign(v, parseNumber<double>(text)); }
        bool operator()(bool* v) const { return assign(v, parseBool(text)); }
        // Strings take the untrimmed text, so spaces at either end survive.
        bool operator()(std::string* v) const {
            *v = raw;
            return true;
        }
        bool operator()(Ref<SceneObject>* v) const {
            auto value = parseBool(text);
            auto* obj = v->tryGet();
            if (!value || !obj) return false;
            // Goes through the object rather than the reference: the target changes state and the
            // Ref still points to it.
            obj->setActive(*value);
            return true;
        }
        bool operator()(EnabledFlag f) const {
            auto value = parseBool(text);
            if (!value) return false;
            f.behaviour->setEnabled(*value);
            return true;
        }
        bool operator()(const FieldView&) const { return false; }
        bool operator()(BoundedInt b) const {
            const auto value = parseNumber<int>(text);
            // Both bounds are allowed values: with 0 to 10, 10 is stored and 11 is refused, not
            // clamped.
            if (!value || *value < b.min || *value > b.max) return false;
            *b.value = *value;
            return true;
        }
        bool operator()(const Toggle& t) const {
            const auto value = parseBool(text);
            if (value) t.write(*value);
            return value.has_value();
        }
    };
    // The visitor holds references only, so the trimmed text needs a name that lasts through the
    // visit.
    const auto text = trim(raw);
    return std::visit(Visitor{text, raw}, slot);
}

} // namespace sr
