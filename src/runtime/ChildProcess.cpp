/*
 * Runs another program with its two output streams sent into pipes. After start(), either repeated
 * poll() calls or one wait() moves the output into strings and then collects the exit; stop()
 * kills the process instead. A descriptor of -1 means that stream is closed, and a pid_ of -1 that
 * no process is held.
 */
#include "runtime/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gh {

namespace {

// Resetting to -1 makes a second call harmless, so stop() can follow a stream that has already
// ended.
void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

/// Reads what is there; false at the end of the stream.
bool readSome(int& fd, std::string& into) {
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<size_t>(n));
            continue;
        }
        // The pipe is empty but a writer still holds it, so the stream stays open; a read of 0
        // falls through to the close below.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n < 0 && errno == EINTR) continue;
        closeFd(fd);
        return false;
    }
}

} // namespace

std::string ownProgramPath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

ChildProcess::~ChildProcess() { stop(); }

Result<> ChildProcess::start(const std::vector<std::string>& argv) {
    // stop() leaves the collected text alone, so the previous output stays readable until the next
    // start.
    stop();
    out_.clear();
    err_.clear();
    if (argv.empty()) return Error{"no program to start"};
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0) return Error{std::strerror(errno)};
    if (pipe(errPipe) != 0) {
        // Taken before the closes, which may change errno.
        const Error failed{std::strerror(errno)};
        close(outPipe[0]);
        close(outPipe[1]);
        return failed;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer.
    args.push_back(nullptr);
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must go, or the pipes would never reach their end and wait() would
    // hang.
    close(outPipe[1]);
    close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    if (rc != 0) {
        pid_ = -1;
        closeFd(outFd_);
        closeFd(errFd_);
        // posix_spawn returns its error code, so the text comes from rc and not errno.
        return Error{"cannot start " + argv[0] + ": " + std::strerror(rc)};
    }
    fcntl(outFd_, F_SETFL, fcntl(outFd_, F_GETFL) | O_NONBLOCK);
    fcntl(errFd_, F_SETFL, fcntl(errFd_, F_GETFL) | O_NONBLOCK);
    return {};
}

bool ChildProcess::drain(bool block) {
    while (outFd_ >= 0 || errFd_ >= 0) {
        if (block) {
            pollfd fds[2];
            nfds_t n = 0;
            // Once one stream has ended, only the other is polled.
            if (outFd_ >= 0) fds[n++] = {outFd_, POLLIN, 0};
            if (errFd_ >= 0) fds[n++] = {errFd_, POLLIN, 0};
            if (::poll(fds, n, -1) < 0 && errno != EINTR) break;
        }
        const bool outOpen = outFd_ >= 0 && readSome(outFd_, out_);
        const bool errOpen = errFd_ >= 0 && readSome(errFd_, err_);
        if (!block) return outOpen || errOpen;
    }
    return false;
}

void ChildProcess::reap(bool block) {
    if (pid_ <= 0) return;
    // WNOHANG gives 0 while the process runs, which keeps pid_. After collection the system may
    // reuse the number, so it must not be kept for kill().
    const pid_t r = waitpid(pid_, nullptr, block ? 0 : WNOHANG);
    if (r == pid_ || r < 0) pid_ = -1;
}

bool ChildProcess::poll() {
    const bool open = drain(false);
    if (!open) reap(false);
    return open || pid_ > 0;
}

void ChildProcess::wait() {
    // Output comes first: a process blocked on a full pipe could never exit.
    drain(true);
    reap(true);
}

void ChildProcess::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    closeFd(outFd_);
    closeFd(errFd_);
}

} // namespace gh
