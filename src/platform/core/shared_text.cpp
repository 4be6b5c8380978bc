#include "platform/core/shared_text.h"

#include <mutex>
#include <unordered_set>

namespace sr {

const std::string& sharedString(const std::string& text) {
    static auto* lock = new std::mutex;
    static auto* texts = new std::unordered_set<std::string>; // never destroyed: holders may go at exit
    std::lock_guard hold(*lock);
    return *texts->insert(text).first;
}

} // namespace sr
