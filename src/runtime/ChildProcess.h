#pragma once
// Another program run beside the game, without a shell: its standard output and error are
// collected without blocking the frame, and it is ended with the object.

#include "runtime/Result.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace gh {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// A process still running is ended.
    ~ChildProcess();

    /// Starts argv[0] with these arguments; the reason when it cannot start.
    Result<> start(const std::vector<std::string>& argv);
    /// Takes in what the process wrote since the last call, without waiting. True while it runs
    /// or has output left to read.
    bool poll();
    /// Waits until the process has ended and its output is read.
    void wait();
    /// Ends the process at once.
    void stop();

    [[nodiscard]] bool isRunning() const { return pid_ > 0; }
    [[nodiscard]] const std::string& output() const { return out_; }
    [[nodiscard]] const std::string& errorOutput() const { return err_; }

private:
    bool drain(bool block);
    void reap(bool block);

    pid_t pid_ = -1;
    int outFd_ = -1, errFd_ = -1;
    std::string out_, err_;
};

/// The running program's own file, to start another copy of it.
[[nodiscard]] std::string ownProgramPath();

} // namespace gh
