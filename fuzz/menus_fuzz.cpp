// The menus file: any text is refused whole or read into the five rifles of
// the weapon table, in its order, with prices and colours in bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "menus/weapon_selection_handler.h"
#include "scenes/menu_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sr::Log log;
    const auto menus = sr::parseMenuData(std::string(reinterpret_cast<const char*>(data), size), log);
    if (!menus.rifles.empty() && menus.rifles.size() != sr::kWeaponTable.size()) __builtin_trap();
    for (std::size_t n = 0; n < menus.rifles.size(); ++n) {
        const auto& rifle = menus.rifles[n];
        if (rifle.key != sr::kWeaponTable[n] || rifle.price < 0) __builtin_trap();
        for (int c = 0; c < 3; ++c)
            if (!(rifle.colour[c] >= 0 && rifle.colour[c] <= 1)) __builtin_trap();
    }
    return 0;
}
