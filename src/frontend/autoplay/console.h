#pragma once
// Where the runner's own messages go, apart from the log: results on out,
// reasons for failing on err. Tests hand in string streams.
#include <iostream>

namespace sr {

struct Console {
    std::ostream& out = std::cout;
    std::ostream& err = std::cerr;
};

} // namespace sr
