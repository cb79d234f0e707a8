/*
 * Checks and opens web addresses and keeps the application's resettable state. OpenURL passes an
 * address through CheckUrl, records it, starts xdg-open if the launcher setting allows it, and
 * raises urlOpened. Started processes go into one list, which ReapLaunchers empties as they
 * finish.
 */
#include "platform/app/Application.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace Engine {

namespace {

// Process ids of started launchers that have not been collected yet. A finished child stays in the
// process table until waitpid is called for it.
std::vector<pid_t>& Launchers() {
    static std::vector<pid_t> pids;
    return pids;
}

bool Launch(const std::string& url, std::string& error) {
    // posix_spawnp: xdg-open gets the address as its single argument; no shell parses it.
    // Its chatter goes to /dev/null, since standard output may carry the automation protocol.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string prog = "xdg-open";
    // posix_spawnp takes the argument list as non-const pointers ending in a null, hence the cast
    // and the last element.
    std::vector<char*> argv = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        error = std::string("cannot start xdg-open: ") + std::strerror(rc);
        return false;
    }
    Launchers().push_back(pid);
    return true;
}

}  // namespace

const char* Application::PlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

// The checks run from cheap to specific and the first failure gives the reason. An empty result
// means acceptable.
std::string Application::CheckUrl(const std::string& url) {
    if (url.empty()) return "empty address";
    if (url.size() > 4096) return "address longer than 4096 characters";
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return "address contains spaces or control characters";
    const auto colon = url.find(':');
    // A colon at position 0 means an empty scheme, as in ":80", and is refused like a missing one.
    if (colon == std::string::npos || colon == 0) return "address has no scheme";
    std::string scheme = url.substr(0, colon);
    // Schemes are compared in lower case, so "HTTPS" matches "https".
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Web pages, mail and the stores' pages (a rate-us popup): never files or programs.
    static const char* allowed[] = {"http", "https", "mailto", "market", "itms-apps"};
    if (std::find(std::begin(allowed), std::end(allowed), scheme) == std::end(allowed)) return "scheme '" + scheme + "' is not opened";
    return {};
}

void Application::OpenURL(const std::string& url) {
    ReapLaunchers(false);
    if (const std::string why = CheckUrl(url); !why.empty()) {
        Log::System(LogLevel::Error, "Application.OpenURL refused '" + url + "': " + why);
        return;
    }
    opened_.push_back(url);
    // A launcher that fails to start is only logged; the address stays recorded and urlOpened is
    // still raised.
    if (launcher_ == UrlLauncher::SystemBrowser) {
        std::string error;
        if (!Launch(url, error)) Log::System(LogLevel::Error, "Application.OpenURL '" + url + "': " + error);
    }
    urlOpened.Invoke(url);
}

void Application::ReapLaunchers(bool wait) {
    auto& pids = Launchers();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        pid_t r;
        // A signal can interrupt waitpid before it has an answer, so EINTR means ask again.
        do r = waitpid(*it, &status, wait ? 0 : WNOHANG);
        while (r < 0 && errno == EINTR);
        if (r == 0) ++it;  // still running
        else it = pids.erase(it);
    }
}

void Application::Quit() { quit_ = true; }

// Launchers still running stay in their list, and handlers on the events stay subscribed.
void Application::Reset() {
    targetFrameRate_ = -1;
    platformOverride_.reset();
    focused_ = true;
    paused_ = false;
    quit_ = false;
    opened_.clear();
    launcher_ = UrlLauncher::RecordOnly;
}

}  // namespace Engine
