#include "child.h"

#include "fake_sdl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <random>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

// Where the child leaves its output: a prefix the parent chooses and passes
// down in the environment, which a child started anew on Windows inherits.
constexpr const char* FILES_VARIABLE = "GRAINFALL_CHILD_FILES";

std::string NewPrefix() {
    static std::random_device random;
    return ::testing::TempDir() + "grainfall-child-" + std::to_string(random()) + std::to_string(random());
}

void SetPrefix(const std::string& prefix) {
#ifdef _WIN32
    _putenv_s(FILES_VARIABLE, prefix.c_str());
#else
    if (prefix.empty()) unsetenv(FILES_VARIABLE);
    else setenv(FILES_VARIABLE, prefix.c_str(), 1);
#endif
}

// Takes the file's text and removes it.
std::string Take(const std::string& path) {
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(path.c_str());
    return text;
}

// In the child: output into the files, then the body, then exit(0) if the
// body returns.
[[noreturn]] void RunBody(const std::string& prefix, const std::function<void()>& body) {
    // Binary, so that a line ends in "\n" on Windows too.
    if (std::freopen((prefix + ".out").c_str(), "wb", stdout) == nullptr ||
        std::freopen((prefix + ".err").c_str(), "wb", stderr) == nullptr)
        std::abort();
    fake::WriteCallNamesAtExit(prefix + ".calls");
    body();
    std::exit(0);
}

}  // namespace

ChildResult RunInChild(const std::function<void()>& body) {
    const char* inherited = std::getenv(FILES_VARIABLE);
    const std::string prefix = inherited != nullptr ? inherited : NewPrefix();
    SetPrefix(prefix);
    int waitStatus = -1;
    EXPECT_EXIT(RunBody(prefix, body),
                [&waitStatus](int status) {
                    waitStatus = status;
                    return true;
                },
                "");
    SetPrefix("");

    ChildResult result;
#ifdef _WIN32
    // An exception ends a process with its NTSTATUS code, 0xC0000000 or above.
    result.exited = static_cast<unsigned>(waitStatus) < 0xC0000000u;
    result.status = result.exited ? waitStatus : -1;
#else
    result.exited = WIFEXITED(waitStatus);
    result.status = result.exited ? WEXITSTATUS(waitStatus) : -1;
#endif
    result.out = Take(prefix + ".out");
    result.err = Take(prefix + ".err");
    result.calls = Take(prefix + ".calls");
    return result;
}
