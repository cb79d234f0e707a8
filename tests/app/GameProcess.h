#pragma once
// The game binary as a child process: arguments, an environment to add, standard input
// from a pipe the test writes, standard output read line by line as protocol JSON.
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace QuilloTest {

inline std::string GameBinary() { return BinaryPath("quillo"); }

class GameProcess {
public:
    // stderrFile: where its standard error goes (nowhere when empty).
    GameProcess(std::vector<std::string> args, std::vector<std::string> env = {}, const std::string& stderrFile = {}) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const int err = open(stderrFile.empty() ? "/dev/null" : stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, STDERR_FILENO);
            close(in[1]);
            close(out[0]);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv;
            std::string bin = GameBinary();
            argv.push_back(bin.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(bin.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~GameProcess() {
        if (in_ >= 0) close(in_);
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) close(out_);
    }
    bool started() const { return pid_ > 0; }

    void Send(const std::string& line) {
        const std::string l = line + "\n";
        [[maybe_unused]] const ssize_t n = write(in_, l.data(), l.size());
    }
    void CloseInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    // The next reply (a line without "event"), or null after the timeout or the end.
    nlohmann::json NextReply(int timeoutMs = 60000) {
        for (;;) {
            std::string line;
            if (!ReadLine(line, timeoutMs)) return nullptr;
            auto j = nlohmann::json::parse(line, nullptr, false);
            lines_.push_back(j);
            if (j.is_object() && !j.contains("event")) return j;
        }
    }
    void Signal(int sig) { kill(pid_, sig); }
    // Waits for the exit; the raw wait status.
    int Wait() {
        if (status_ >= 0) return status_;
        int st = 0;
        waitpid(pid_, &st, 0);
        status_ = st;
        // Whatever it wrote last.
        std::string line;
        while (ReadLine(line, 1000)) lines_.push_back(nlohmann::json::parse(line, nullptr, false));
        return status_;
    }
    const std::vector<nlohmann::json>& lines() const { return lines_; }

private:
    bool ReadLine(std::string& line, int timeoutMs) {
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            char chunk[8192];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    int status_ = -1;
    std::string buffer_;
    std::vector<nlohmann::json> lines_;
};

// A headless run on a data folder, with the fixed clock and seed the tests use.
inline std::vector<std::string> HeadlessArgs(const std::string& dataDir) {
    return {"--headless", "--data-dir", dataDir, "--seed", "7", "--clock", "2026-12-22T10:00:00"};
}

}  // namespace QuilloTest
