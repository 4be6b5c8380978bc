/*
 * Folds the name, size and bytes of the .json files directly inside a directory into one running
 * hash. Fnv carries its state from one add to the next, so the order of the calls is part of the
 * result.
 */
#include "platform/replay/data_hash.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/text/text_file.h"

namespace sr {

namespace {

class Fnv {
public:
    void add(const std::string& bytes) {
        for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 0x100000001b3ULL;
        hash_ = (hash_ ^ 0xffU) * 0x100000001b3ULL; // a separator, so "ab"+"c" differs from "a"+"bc"
    }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::string authoredDataHash(const std::string& dataDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    // A directory that cannot be opened gives no entries, and the result is then the hash of no
    // files rather than an error.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ignored))
        if (entry.is_regular_file(ignored) && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; without the sort the same files could hash differently.
    std::sort(files.begin(), files.end());
    Fnv fnv;
    for (const auto& file : files) {
        const std::string text = readTextFileWithReason(file.string()).text.value_or("");
        fnv.add(file.filename().string());
        fnv.add(std::to_string(text.size()));
        fnv.add(text);
    }
    return fnv.hex();
}

} // namespace sr
