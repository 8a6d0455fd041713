/*
 * Forks a child whose standard output and error go into two temporary files, then follows it by
 * polling waitpid. Running() is the one place that reaps; WaitFor, Signal and the destructor all
 * go through it, so a pid already reaped is not signalled again. The files stay open until the
 * destructor, so output can be read during the run or after it.
 */
#include "process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq != nullptr) vars[std::string(*e, static_cast<std::size_t>(eq - *e))] = eq + 1;
    }
    // With A=1 inherited, a change of A to "2" gives "A=2", and std::nullopt leaves A out.
    for (const auto& [name, value] : changes) {
        if (value) vars[name] = *value;
        else vars.erase(name);
    }
    std::vector<std::string> merged;
    for (const auto& [name, value] : vars) merged.push_back(name + "=" + value);
    return merged;
}

// pread leaves the file offset, which the child shares, where it is.
std::string ReadAll(std::FILE* file) {
    std::string text;
    if (file == nullptr) return text;
    char chunk[4096];
    // The text's own length is the next offset; end of file (0) or an error (-1) stops the loop.
    for (ssize_t n; (n = pread(fileno(file), chunk, sizeof chunk, static_cast<off_t>(text.size()))) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv,
                 const std::map<std::string, std::optional<std::string>>& env)
    : out_(std::tmpfile()), err_(std::tmpfile()) {
    std::vector<std::string> envStrings = MergedEnvironment(env);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(fileno(out_), STDOUT_FILENO);
        dup2(fileno(err_), STDERR_FILENO);
        // execve searches no PATH and returns only on failure; _exit then skips the exit handlers
        // copied from the parent.
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
}

Process::~Process() {
    if (Running()) {
        Signal(SIGKILL);
        WaitFor(5);
    }
    if (out_ != nullptr) std::fclose(out_);
    if (err_ != nullptr) std::fclose(err_);
}

void Process::Reap(int waitStatus) {
    ended_ = true;
    exited_ = WIFEXITED(waitStatus);
    // A child killed by SIGKILL (9) gets status -9, with exited_ false.
    status_ = exited_ ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus);
}

bool Process::Running() {
    // After a failed fork pid_ is -1, which kill() would take as every process it may signal.
    if (ended_ || pid_ <= 0) return false;
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, WNOHANG) == pid_) Reap(waitStatus);
    return !ended_;
}

bool Process::WaitFor(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void Process::Signal(int signal) {
    if (Running()) kill(pid_, signal);
}

std::string Process::Out() const { return ReadAll(out_); }
std::string Process::Err() const { return ReadAll(err_); }
