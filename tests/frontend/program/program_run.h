#pragma once
// The whole program run in this process, as a shell would start it, and the
// authored data with one file of the test's own.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/program/program.h"
#include "platform/core/data_dir.h"

namespace sr::test {

struct ProgramResult {
    int status = 0;
    std::string out;
    std::string err;
};

inline ProgramResult runWholeProgram(std::vector<std::string> args) {
    args.insert(args.begin(), "sniper-rescue");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    ProgramResult result;
    result.status = runProgram(static_cast<int>(argv.size()), argv.data());
    result.out = ::testing::internal::GetCapturedStdout();
    result.err = ::testing::internal::GetCapturedStderr();
    return result;
}

// A data folder in dir: every entry links to the authored one, except name, which holds text.
inline std::string dataWith(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
    namespace fs = std::filesystem;
    const auto data = dir / "data";
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(locateDataDir()))
        if (entry.path().filename() != name) fs::create_symlink(fs::absolute(entry.path()), data / entry.path().filename());
    std::ofstream(data / name) << text;
    return data.string();
}

} // namespace sr::test
