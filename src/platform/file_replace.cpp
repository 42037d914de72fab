// Atomic replacement of a file: temporary file, fsync, rename, fsync of the folder.
#include "platform/file_replace.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

// Held while a file is replaced, and by the quit-signal thread from the signal to the end.
std::mutex replacing;

sigset_t QuitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

std::string Cause(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The folder that holds `path`, for the fsync that makes the rename itself durable.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool Replace(const std::string& path, const std::string& contents, std::string& error) {
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = Cause("cannot create", temporary);
        return false;
    }
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        error = Cause("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = Cause("cannot write", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Cause("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is in place; a folder that refuses the flush (some file systems cannot sync a
    // directory) leaves it there, so only a real I/O error counts.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        const bool synced = ::fsync(folder) == 0 || errno == EINVAL || errno == EROFS;
        const int savedErrno = errno;
        ::close(folder);
        if (!synced) {
            errno = savedErrno;
            error = Cause("cannot flush the folder of", path);
            return false;
        }
    }
    return true;
}

} // namespace

bool ReplaceFile(const std::string& path, const std::string& contents, std::string& error) {
    const sigset_t quitting = QuitSignals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &quitting, &previous);
    std::unique_lock<std::mutex> held(replacing);
    const bool replaced = Replace(path, contents, error);
    const int savedErrno = errno;
    held.unlock();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr); // a signal that came meanwhile acts now
    errno = savedErrno;
    return replaced;
}

namespace {

pid_t quittingProcess = 0;

// In every child the process forks (SDL shows a message box from a child process of its own): the
// signals as usual, and an end together with the process, so that no box outlives the game.
void EndWithTheParent() {
    const sigset_t quitting = QuitSignals();
    pthread_sigmask(SIG_UNBLOCK, &quitting, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != quittingProcess) _exit(1); // the parent ended before the line above
}

} // namespace

void EndOnQuitSignals() {
    const sigset_t quitting = QuitSignals();
    pthread_sigmask(SIG_BLOCK, &quitting, nullptr);
    quittingProcess = getpid();
    pthread_atfork(nullptr, nullptr, EndWithTheParent);
    std::thread([quitting] {
        int signal = 0;
        while (sigwait(&quitting, &signal) != 0) {
        }
        replacing.lock(); // kept: the save under way ends, and no other begins
        std::signal(signal, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &quitting, nullptr);
        std::raise(signal);
        _exit(128 + signal); // not reached: the default action of both signals ends the process
    }).detach();
}
