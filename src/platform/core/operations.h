#pragma once
// Calling operations by name, and event lists: the editor-bound callbacks
// (no arguments) that buttons and game events fire.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace sr {

// Runs target's operation with the argument text (ignored by operations without
// one). An unknown name is logged as an error naming the class and operation;
// returns whether the operation ran.
bool callOperation(Inspectable& target, const std::string& operation, const std::string& argument = {});

struct Binding {
    Ref<Behaviour> target;
    std::string operation;
    std::string argument;
};

class EventList {
public:
    void add(Behaviour& target, const std::string& operation, const std::string& argument = {}) {
        bindings_.push_back({Ref<Behaviour>(target), operation, argument});
    }
    // Calls every binding in order; a binding whose target is gone, or whose
    // operation fails, is logged and the rest still run.
    void invoke() const;
    bool empty() const { return bindings_.empty(); }
    // "Class.Operation(argument), ..." as an inspector shows the list; a gone
    // target reads "none".
    std::string describe() const;
    const std::vector<Binding>& bindings() const { return bindings_; }

private:
    std::vector<Binding> bindings_;
};

void invokeBinding(const Binding& binding);

} // namespace sr
