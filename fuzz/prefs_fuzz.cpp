// The preference file: any text is either refused as corrupt or read into
// values that write out and read back the same. Keys and values of any bytes
// stored through the store always write out as valid JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/prefs/preference_store.h"

namespace {

sr::PreferenceValues readBack(const sr::PreferenceValues& values) {
    sr::PreferenceValues again;
    std::vector<std::string> notes;
    if (sr::parsePreferences(sr::formatPreferences(values), again, notes) || !notes.empty()) __builtin_trap();
    return again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sr::PreferenceValues values;
    std::vector<std::string> notes;
    if (!sr::parsePreferences(text, values, notes)) {
        const auto again = readBack(values);
        if (again.ints != values.ints || again.strings != values.strings) __builtin_trap();
    }
    // The same bytes as a key and a value set through the store (in memory).
    sr::PreferenceStore store;
    const auto half = text.size() / 2;
    store.setString(text.substr(0, half), text.substr(half));
    store.setInt(text.substr(half), static_cast<int>(size));
    readBack({store.ints(), store.strings()});
    return 0;
}
