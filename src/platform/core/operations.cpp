/*
 * Turns an operation name into a call: the target describes itself to a fresh Inspector, and the
 * entry found there is run with the argument text. EventList::invoke hands its bindings to
 * invokeBinding one by one, which checks that the target still lives and then goes through
 * callOperation inside the engine's guard. Failed lookups end in the log.
 */
#include "platform/core/operations.h"

#include "platform/core/engine.h"

namespace sr {

bool callOperation(Inspectable& target, const std::string& operation, const std::string& argument) {
    Inspector inspector;
    target.inspect(inspector);
    const auto* op = inspector.findOperation(operation);
    if (!op) {
        Engine::current().log().error(std::string(target.className()) + " has no operation \"" + operation + "\"");
        return false;
    }
    op->run(argument);
    return true;
}

void invokeBinding(const Binding& binding) {
    auto* target = binding.target.tryGet();
    if (!target) {
        Engine::current().log().error("Binding to \"" + binding.operation + "\" has no live target");
        return;
    }
    // A scene error in one binding is logged with its target; the others still run.
    target->engine().guarded(*target, binding.operation.c_str(),
                             [&] { callOperation(*target, binding.operation, binding.argument); });
}

std::string EventList::describe() const {
    std::string text;
    for (const auto& b : bindings_) {
        if (!text.empty()) text += ", ";
        const auto* target = b.target.tryGet();
        text += std::string(target ? target->className() : "none") + "." + b.operation;
        if (!b.argument.empty()) text += "(" + b.argument + ")";
    }
    return text;
}

void EventList::invoke() const {
    // Walks a copy, because an operation may add to this same list and so move the vector's
    // storage under the loop. Bindings added meanwhile wait for the next invoke.
    for (const auto& binding : std::vector(bindings_)) invokeBinding(binding);
}

} // namespace sr
