#pragma once

#include <functional>
#include <string>

// Runs `body` in a forked copy of the test process and reports how it ended:
// its exit status, what it wrote to standard output and standard error, and
// the names of the fake SDL calls it made (one per line).
struct ChildResult {
    bool exited = false;  // ended through exit(), not by a signal
    int status = -1;
    std::string out;
    std::string err;
    std::string calls;
};

ChildResult RunInChild(const std::function<void()>& body);
