#pragma once
// Where the automation protocol's lines come from when the game runs headless: a script
// file or standard input. A termination signal (SIGTERM, SIGINT, SIGHUP) ends the input
// after the command that is running, so the game closes the way it does at the end of a
// script (and keeps the session's money) instead of dying where it stands.
#include <initializer_list>
#include <streambuf>
#include <string>

namespace QuilloApp {

// Installs the handlers for the given signals; without them a signal keeps its default
// action. The window needs only SIGHUP: SDL turns SIGINT and SIGTERM into a quit event.
void InstallQuitSignals(std::initializer_list<int> signals);
// The signal that arrived, or 0.
int QuitSignal();

// Lines of a file descriptor, one line at a time, so every new line looks at the signal
// first; a wait for input (standard input) is cut short by it.
class LineSource : public std::streambuf {
public:
    explicit LineSource(int fd) : fd_(fd) {}

protected:
    int_type underflow() override;

private:
    bool Fill();  // false at the end of the input or once a signal arrived

    int fd_;
    std::string data_;
    std::size_t start_ = 0;  // where the line handed out last ends
    bool ended_ = false;
};

}  // namespace QuilloApp
