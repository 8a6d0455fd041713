#pragma once

// Starts a program as its own process, with changes to the environment, and
// watches it: whether it still runs, how it ended, what it printed.

#include <sys/types.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Process {
public:
    // `env`: variables to set; a value of std::nullopt removes the variable.
    Process(const std::vector<std::string>& argv,
            const std::map<std::string, std::optional<std::string>>& env = {});
    ~Process();  // kills it if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // Waits up to `seconds` for it to end; true when it has ended.
    bool WaitFor(double seconds);
    void Signal(int signal);

    bool Exited() const { return exited_; }    // through exit or return from main
    int ExitStatus() const { return status_; }  // when Exited()
    std::string Out() const;
    std::string Err() const;

private:
    void Reap(int waitStatus);

    pid_t pid_ = -1;
    bool ended_ = false;
    bool exited_ = false;
    int status_ = -1;
    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
};
