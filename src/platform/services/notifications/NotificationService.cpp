#include "platform/services/notifications/NotificationService.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <stdio.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

extern char** environ;

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Runs a program with its arguments as they are (no shell, so no text can become a
// command), its output thrown away; returns its exit status, or -1 when it cannot start.
int Run(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string CalendarTime(DateTime at) {
    const auto c = at.ToCivil();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

class DesktopSessionNotifier final : public DesktopNotifier {
public:
    bool Show(const ScheduledNotification& n, std::string& detail) override {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            detail = "no desktop session bus";
            return false;
        }
        if (!OnPath("notify-send")) {
            detail = "notify-send is not installed";
            return false;
        }
        // "--" ends the options: a title or text starting with '-' stays a text.
        const int rc = Run({"notify-send", "--app-name=Quillo", "--icon=" + n.largeIcon, "--", n.title, n.text});
        detail = rc == 0 ? "notify-send" : "notify-send failed (" + std::to_string(rc) + ")";
        return rc == 0;
    }
    bool StartTimer(const std::string& unit, DateTime at, const std::vector<std::string>& command, std::string& detail) override {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !fs::exists(fs::path(runtime) / "systemd" / "private") || !OnPath("systemd-run")) {
            detail = "no user service manager";
            return false;
        }
        // The service manager expands %-specifiers in a unit's command line.
        for (const auto& a : command)
            if (a.find('%') != std::string::npos) {
                detail = "the command holds a '%', which the service manager would expand";
                return false;
            }
        std::vector<std::string> argv = {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
                                         "--on-calendar=" + CalendarTime(at), "--timer-property=AccuracySec=1s", "--"};
        argv.insert(argv.end(), command.begin(), command.end());
        const int rc = Run(argv);
        detail = rc == 0 ? "timer " + unit : "systemd-run failed (" + std::to_string(rc) + ")";
        return rc == 0;
    }
    void StopTimers(const std::string& unitPrefix) override {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !fs::exists(fs::path(runtime) / "systemd" / "private") || !OnPath("systemctl")) return;
        Run({"systemctl", "--user", "stop", unitPrefix + "*.timer"});
    }
};

ScheduledNotification FromJson(const nlohmann::json& j) {
    ScheduledNotification n;
    n.id = j.at("id").get<long long>();
    n.channel = j.value("channel", "");
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    const auto t = DateTime::ParseIso(j.at("fireTime").get<std::string>());
    if (!t) throw std::invalid_argument("fireTime is not a date: " + j.at("fireTime").dump());
    n.fireTime = *t;
    return n;
}

// Held by the process that takes a due reminder off the schedule and shows it: the game
// while it runs and a timer's run may both find the same one due in the same second, and
// only one of them may show it. A file of its own, since the schedule file is replaced.
class ScheduleLock {
public:
    explicit ScheduleLock(const std::string& folder)
        : fd_(::open((fs::path(folder) / "notifications.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~ScheduleLock() {
        if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
    }
    ScheduleLock(const ScheduleLock&) = delete;
    ScheduleLock& operator=(const ScheduleLock&) = delete;

private:
    int fd_;
};

// The ids the schedule file lists; nothing when there is no readable file.
std::optional<std::set<long long>> PendingIdsOnFile(const std::string& folder) {
    std::ifstream in(fs::path(folder) / NotificationService::FileName);
    if (!in) return std::nullopt;
    try {
        const auto j = nlohmann::json::parse(in);
        std::set<long long> ids;
        for (const auto& n : j.value("pending", nlohmann::json::array())) ids.insert(n.at("id").get<long long>());
        return ids;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

nlohmann::json ToJson(const ScheduledNotification& n) {
    return {{"id", n.id},           {"channel", n.channel},     {"title", n.title},
            {"text", n.text},       {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime.ToIso()}};
}

NotificationService& NotificationService::Current() {
    static NotificationService service;
    return service;
}

DesktopNotifier& SessionNotifier() {
    static DesktopSessionNotifier session;
    return session;
}

DesktopNotifier& NotificationService::Notifier() { return notifier_ ? *notifier_ : SessionNotifier(); }

void NotificationService::Open(const std::string& folder) {
    folder_ = folder;
    channels.clear();
    pending.clear();
    nextId = 1;
    if (executable_.empty()) {
        std::error_code ec;
        executable_ = fs::read_symlink("/proc/self/exe", ec).string();
    }
    Load();
}

void NotificationService::Close() {
    folder_.clear();
    written_.reset();
    channels.clear();
    pending.clear();
    nextId = 1;
}

void NotificationService::Load() {
    written_.reset();
    if (folder_.empty()) return;
    const fs::path file = fs::path(folder_) / FileName;
    std::ifstream in(file);
    if (!in) return;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const auto j = nlohmann::json::parse(text);
        nextId = std::max<long long>(1, j.value("nextId", 1LL));
        for (const auto& c : j.value("channels", nlohmann::json::array()))
            channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""), c.value("importance", 3)});
        for (const auto& n : j.value("pending", nlohmann::json::array())) {
            pending.push_back(FromJson(n));
            nextId = std::max(nextId, pending.back().id + 1);
        }
        written_ = text;
    } catch (const std::exception& e) {
        // Kept aside for a look rather than overwritten; the schedule starts empty.
        std::error_code ec;
        const fs::path aside = file.string() + ".damaged";
        fs::rename(file, aside, ec);
        Log::System(LogLevel::Error, "NotificationService: " + file.string() + " is damaged (" + e.what() + "); moved to " +
                                         aside.string() + ", no reminder is pending");
        channels.clear();
        pending.clear();
    }
}

void NotificationService::Changed() {
    if (batchDepth > 0) dirty = true;
    else Save();
}

void NotificationService::Save() {
    dirty = false;
    if (folder_.empty()) return;
    nlohmann::json j{{"nextId", nextId}, {"channels", nlohmann::json::array()}, {"pending", nlohmann::json::array()}};
    for (const auto& c : channels)
        j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    for (const auto& n : pending) j["pending"].push_back(ToJson(n));
    std::string text = j.dump(1);
    // A launch cancels what is pending, which is usually nothing: the file already says so.
    if (written_ && text == *written_) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ReplaceFile(fs::path(folder_) / FileName, text)) written_ = std::move(text);
    else written_.reset();
}

// Written beside and swapped in, so a kill at any moment leaves the old schedule or the
// new one whole. Swapping (RENAME_EXCHANGE) rather than renaming over the old file: ext4
// flushes a file renamed over another at once, which costs a millisecond or more and buys
// nothing here. Like the save store, nothing is synced to the disk: the timers that read
// this file are the session's and do not outlive a power cut either.
bool NotificationService::ReplaceFile(const fs::path& file, const std::string& text) {
    const fs::path temp = file.string() + ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);  // a kill's leftover; a fresh file is never a truncated one
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::System(LogLevel::Error, "NotificationService: cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool whole = done == text.size();
    const int writeError = errno;
    ::close(fd);
    if (!whole) {
        Log::System(LogLevel::Error, "NotificationService: cannot write " + temp.string() + ": " + std::strerror(writeError));
        fs::remove(temp, ec);
        return false;
    }
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
        fs::remove(temp, ec);  // now the old schedule
        return true;
    }
    // No file to swap with yet, or a filesystem that cannot swap: a plain rename.
    if (::rename(temp.c_str(), file.c_str()) == 0) return true;
    Log::System(LogLevel::Error, "NotificationService: cannot replace " + file.string() + ": " + std::strerror(errno));
    fs::remove(temp, ec);
    return false;
}

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it == channels.end()) channels.push_back(channel);
    else *it = channel;
    Changed();
    NotificationRecord r;
    r.what = "channel";
    r.detail = channel.id;
    onRecord.Invoke(r);
}

long long NotificationService::Send(const std::string& channel, const std::string& title, const std::string& text,
                                    const std::string& smallIcon, DateTime fireTime, const std::string& largeIcon) {
    if (std::none_of(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel; })) {
        Log::System(LogLevel::Error, "NotificationService: no channel \"" + channel + "\" is registered; \"" + title + "\" is not scheduled");
        return 0;
    }
    ScheduledNotification n{nextId++, channel, title, text, smallIcon, largeIcon, fireTime};
    pending.push_back(n);
    Changed();
    NotificationRecord r;
    r.what = "scheduled";
    r.notification = n;
    // A timer shows it after the game has closed; only the id reaches its command line.
    if (!folder_.empty() && !executable_.empty())
        Notifier().StartTimer(TimerPrefix + std::to_string(n.id), fireTime, TimerCommand(executable_, folder_, n.id), r.detail);
    onRecord.Invoke(r);
    return n.id;
}

void NotificationService::CancelAll() {
    NotificationRecord r;
    r.what = "cancelled";
    r.count = static_cast<int>(pending.size());
    pending.clear();
    Changed();
    Notifier().StopTimers(TimerPrefix);
    onRecord.Invoke(r);
}

void NotificationService::Deliver(DateTime now) {
    if (pending.empty()) return;
    if (std::none_of(pending.begin(), pending.end(), [&](const auto& n) { return n.fireTime <= now; })) return;
    // A due reminder's timer may have shown it already (it takes it off the file first).
    std::optional<ScheduleLock> lock;
    std::optional<std::set<long long>> onFile;
    if (!folder_.empty()) {
        lock.emplace(folder_);
        onFile = PendingIdsOnFile(folder_);
    }
    std::vector<ScheduledNotification> due;
    std::erase_if(pending, [&](const ScheduledNotification& n) {
        if (n.fireTime > now) return false;
        due.push_back(n);
        return true;
    });
    Changed();
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    for (const auto& n : due) {
        NotificationRecord r;
        r.what = "delivered";
        r.notification = n;
        if (onFile && !onFile->contains(n.id)) r.detail = "shown by its timer";
        else Notifier().Show(n, r.detail);
        onRecord.Invoke(r);
    }
}

int NotificationService::DeliverFromTimer(const std::string& folder, long long id, DesktopNotifier& notifier) {
    ScheduleLock lock(folder);
    NotificationService service;
    service.folder_ = folder;
    service.Load();
    auto it = std::find_if(service.pending.begin(), service.pending.end(), [id](const auto& n) { return n.id == id; });
    if (it == service.pending.end()) return 0;  // cancelled by a return to the game, or shown already
    const ScheduledNotification n = *it;
    service.pending.erase(it);
    service.Save();
    std::string detail;
    return notifier.Show(n, detail) ? 0 : 1;
}

std::vector<std::string> NotificationService::TimerCommand(const std::string& executable, const std::string& folder, long long id) {
    return {executable, "--deliver-notification", std::to_string(id), "--data-dir", folder};
}

}  // namespace Engine
