/*
 * Feeds a descriptor to an istream one line at a time, so that a signal can stop the input between
 * lines. The handler records the signal and writes to a pipe, which Fill polls beside the input;
 * underflow calls Fill until a newline is buffered. Nothing here clears g_signal, so once it is
 * set only the line already handed out can still be read.
 */
#include "app/ScriptInput.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace QuilloApp {
namespace {
volatile std::sig_atomic_t g_signal = 0;
int g_wake[2] = {-1, -1};  // written by the handler, so a wait in poll ends at once

extern "C" void OnQuitSignal(int sig) {
    g_signal = sig;
    if (g_wake[1] >= 0) {
        const char byte = 1;
        // The pipe is non-blocking, so a full one cannot stall the handler, and the bytes already
        // in it keep poll ready.
        [[maybe_unused]] const ssize_t n = write(g_wake[1], &byte, 1);
    }
}
}  // namespace

void InstallQuitSignals(std::initializer_list<int> signals) {
    // Later calls reuse the pipe; if none can be made, Fill polls the input alone.
    if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a blocked read returns
    for (int sig : signals) sigaction(sig, &sa, nullptr);
}

int QuitSignal() { return g_signal; }

bool LineSource::Fill() {
    char buffer[4096];
    for (;;) {
        if (g_signal != 0) return false;
        pollfd fds[2] = {{fd_, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
        const int ready = poll(fds, g_wake[0] >= 0 ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (g_signal != 0) return false;
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        data_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
}

LineSource::int_type LineSource::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (g_signal != 0) return traits_type::eof();
    // Drop the lines already read, then hand out the next whole one (or the unterminated
    // rest at the end of the input).
    data_.erase(0, start_);
    start_ = 0;
    std::size_t end = data_.find('\n');
    while (end == std::string::npos && !ended_) {
        const std::size_t searched = data_.size();
        if (!Fill()) {
            ended_ = true;
            // A line cut short by a signal is dropped, not run half read.
            if (g_signal != 0) return traits_type::eof();
            break;
        }
        end = data_.find('\n', searched);
    }
    // With "ab\ncd" buffered, length is 3 and "cd" stays for the next call.
    const std::size_t length = end == std::string::npos ? data_.size() : end + 1;
    if (length == 0) return traits_type::eof();
    start_ = length;
    char* base = data_.data();
    setg(base, base, base + length);
    return traits_type::to_int_type(*gptr());
}

}  // namespace QuilloApp
