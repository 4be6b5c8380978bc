// One process, one crowd: builds the chase with N zombies (chase_scene.h),
// runs its first 120 frames, and prints what the process holds then:
//   zombies N resident_kb R heap_kb H
// scripts/horde-memory runs it for N and for 10 and prints the difference.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "chase_scene.h"
#include "frame_window.h"

namespace {

long residentKB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const long zombies = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (zombies <= 0) {
        std::cerr << "usage: sr-horde-memory ZOMBIES\n";
        return 2;
    }
    const long heapBefore = sr::heapInUse();
    sr::Engine engine;
    sr::loadChase(engine, zombies, sr::Zombies::Authored);
    for (int i = 0; i < 120; ++i) engine.step();
    std::printf("zombies %ld resident_kb %ld heap_kb %ld\n", zombies, residentKB(),
                (sr::heapInUse() - heapBefore) / 1024);
    return 0;
}
