#pragma once
// Named delayed calls: a behaviour asks another to run one of its named
// operations after a delay in scaled seconds, as scene data binds them. The
// call is dropped if the target is destroyed first; an unknown name is logged
// as an error naming the class and the operation when the call comes due.
#include <string>

namespace sr {

class Behaviour;

void callOperationLater(Behaviour& target, const std::string& operation, double delaySeconds);

} // namespace sr
