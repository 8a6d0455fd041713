#pragma once

#include <functional>
#include <string>

// Runs `body` in a child process of the test, as a GoogleTest death test
// (forked on POSIX, the test program started again on Windows), and reports
// how it ended: its exit status, what it wrote to standard output and
// standard error, and the names of the fake SDL calls it made (one per line).
// Call it from inside a test.
struct ChildResult {
    bool exited = false;  // ended through exit(), not by a signal or an exception
    int status = -1;
    std::string out;
    std::string err;
    std::string calls;
};

ChildResult RunInChild(const std::function<void()>& body);
