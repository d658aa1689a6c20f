#include "engine/Files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {
namespace {
std::string g_assets = "assets";
std::string g_writable = ".";
bool g_noSaving = false;

// Two name forms count as leftovers: "save.part-123-abcdEFGH", which createTemporary makes, and
// "save.tmp123".
constexpr const char* kPartTag = ".part-";
constexpr const char* kOldTag = ".tmp";

// What kind of file a mode names, for a refusal.
const char* kindOf(mode_t m) {
    if (S_ISFIFO(m)) return "a FIFO";
    if (S_ISDIR(m)) return "a folder";
    if (S_ISCHR(m)) return "a character device";
    if (S_ISBLK(m)) return "a block device";
    if (S_ISSOCK(m)) return "a socket";
    return "not a plain file";
}

bool allDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// A process of that id is still there (ours or not: its temporary is left alone).
bool processAlive(const std::string& digits) {
    // Nine digits fit in pid_t; a longer run is treated as no live process.
    if (digits.size() > 9) return false;
    long pid = std::strtol(digits.c_str(), nullptr, 10);
    // Zero must not reach kill, where it means the caller's whole process group.
    if (pid <= 0) return false;
    // Signal 0 sends nothing and only checks; EPERM means the process exists but may not be
    // signalled.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The process id a leftover temporary's name carries, or "" if the name is not one of ours.
std::string leftoverPid(const std::string& name) {
    size_t part = name.rfind(kPartTag);
    if (part != std::string::npos && part > 0) {
        std::string rest = name.substr(part + std::strlen(kPartTag));
        size_t dash = rest.find('-');
        // For "save.part-123-abcdEFGH" the rest is 12 characters with the dash at 3, and 12 - 3 -
        // 1 = 8 matches the suffix length, so "123" is returned.
        if (dash == std::string::npos || rest.size() - dash - 1 != 8) return {};
        std::string pid = rest.substr(0, dash);
        return allDigits(pid) ? pid : std::string();
    }
    size_t old = name.rfind(kOldTag);
    if (old != std::string::npos && old > 0) {
        std::string pid = name.substr(old + std::strlen(kOldTag));
        return allDigits(pid) ? pid : std::string();
    }
    return {};
}

// Loops because write may take only part of the data. Empty data succeeds without a call.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero result counts as failure, so the loop cannot spin without progress.
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

Files::WriteHook g_writeHook;
std::function<void(const std::string&)> g_beforeNaming;

// Seconds since a file was last changed (0 when it cannot be told).
double ageOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return std::difftime(std::time(nullptr), st.st_mtime);
}

constexpr double kStaleAfter = 60;

// Gives the temporary `tmp` the name `path` unless a file has it: true when it took the name,
// false with errno EEXIST when the name is taken (or another errno on failure).
bool takeName(const std::string& tmp, const std::string& path) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
    // No such rename on this file system: a second name for the same file, then the first goes.
    if (::link(tmp.c_str(), path.c_str()) == 0) {
        ::unlink(tmp.c_str());
        return true;
    }
    if (errno != EPERM && errno != ENOSYS && errno != ENOTSUP && errno != EMLINK) return false;
    // Nor hard links (a FAT memory card): the name is taken empty, then the whole file is renamed
    // over it at once. Only here can an empty file stand under the name, for that moment.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    if (std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    int error = errno;
    ::unlink(path.c_str());
    errno = error;
    return false;
}

// The writer thread behind Files::later.
class Writer {
public:
    ~Writer() {
        finish();
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }
    void setOn(bool on) {
        if (!on) finish();
        std::lock_guard<std::mutex> hold(lock_);
        on_ = on;
    }
    bool on() {
        std::lock_guard<std::mutex> hold(lock_);
        return on_;
    }
    void run(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (on_ && !worker_.joinable()) {
                try {
                    worker_ = std::thread([this] { loop(); });
                } catch (const std::system_error&) {
                    on_ = false;  // no threads here: written where asked, as headless
                }
            }
            if (on_) {
                jobs_.push_back(std::move(job));
                job = nullptr;
            }
        }
        if (job) {
            job();
        } else {
            wake_.notify_one();
        }
    }
    void finish() {
        std::unique_lock<std::mutex> hold(lock_);
        idle_.wait(hold, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void loop() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, nothing left
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            hold.unlock();
            job();
            job = nullptr;
            hold.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    std::thread worker_;
    bool on_ = false, busy_ = false, stopping_ = false;
};

Writer& writer() {
    static Writer w;
    return w;
}
}  // namespace

void Files::setAssetFolder(const std::string& dir) { g_assets = dir; }
const std::string& Files::assetFolder() { return g_assets; }
std::string Files::assetPath(const std::string& name) {
    if (g_assets.empty()) return name;
    return g_assets + "/" + name;
}

bool Files::assetFolderMissing() {
    std::error_code ec;
    // With an empty folder, names are used as they stand, so nothing can be missing. A folder that
    // cannot be examined counts as missing.
    return !g_assets.empty() && !std::filesystem::is_directory(g_assets, ec);
}

bool Files::setWritableFolder(const std::string& dir) {
    // Kept even when false is returned, so later paths still point here.
    g_writable = dir;
    // Choosing a folder turns saving back on; disableSaving has to come after this call to last.
    g_noSaving = false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = !ec && std::filesystem::is_directory(dir, ec);
    if (ok) removeStaleTemporaries(dir);
    return ok;
}

std::string Files::writablePath() {
    if (!g_writable.empty() && g_writable.back() == '/') return g_writable;
    return g_writable + "/";
}

void Files::disableSaving() { g_noSaving = true; }
bool Files::savingDisabled() { return g_noSaving; }

// A path that cannot be examined, for example for lack of permission, counts as absent.
bool Files::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// On refusal, out keeps its old content and why, if given, gets the reason. A file of exactly
// maxBytes is accepted.
bool Files::readFile(const std::string& path, std::string& out, size_t maxBytes, std::string* why) {
    auto refuse = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    // Non-blocking, so opening a FIFO without a writer returns at once instead of hanging before
    // the type check below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENOENT ? "no such file" : std::strerror(errno));
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(std::string("not a regular file (") + kindOf(st.st_mode) + ")");
    }
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return refuse("too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")");
    }
    std::string data(size_t(st.st_size), '\0');
    size_t got = 0;
    char extra = 0;
    bool ok = true;
    // The size fstat gave; a file that grows meanwhile is refused rather than followed.
    while (got < data.size()) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // Zero here means the file ended before the size fstat gave.
        if (n <= 0) {
            ok = false;
            break;
        }
        got += size_t(n);
    }
    // Tries one byte past the expected end. Getting one means the file grew, or reported size 0
    // while having content, as many files under /proc do.
    ssize_t more = ok ? ::read(fd, &extra, 1) : 0;
    ::close(fd);
    if (!ok) return refuse("cut short while reading");
    if (more > 0) return refuse("changed while reading");
    out = std::move(data);
    return true;
}

// Returns an open descriptor that the caller must close, with its name in tmp, or -1. Only a name
// clash is retried, up to 16 times.
int Files::createTemporary(const std::string& path, std::string& tmp) {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 16; ++attempt) {
        unsigned char noise[8] = {};
        if (::getentropy(noise, sizeof noise) != 0) {
            // No kernel randomness: the clock's finest digits, still not a name anyone can plan.
            uint64_t t = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15ull;
            for (unsigned char& c : noise) c = (unsigned char)(t >>= 7);
        }
        std::string suffix;
        // The - 1 leaves out the terminating NUL, giving 62 characters: byte 200 gives 200 % 62 =
        // 14, an "o".
        for (unsigned char c : noise) suffix += kAlphabet[c % (sizeof kAlphabet - 1)];
        // Beside the target, so the rename stays within one folder. leftoverPid parses this form,
        // and the two must change together.
        tmp = path + kPartTag + std::to_string(::getpid()) + "-" + suffix;
        // Exclusive: an existing name, a link among them, is never opened.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool Files::writeFileAtomically(const std::string& path, const std::string& data) {
    if (g_noSaving) return false;
    std::string tmp;
    int fd = createTemporary(path, tmp);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data);
    // Flushed before the rename, or a power loss could leave the final name on incomplete data.
    // Standing left of the &&, fsync and close run even after a failed write.
    ok = (::fsync(fd) == 0) && ok;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Reached only once the new content is in place under its final name.
    if (g_writeHook) g_writeHook(path, data);
    return true;
}

std::string Files::writeNewFile(const std::string& folder, const std::function<std::string(int)>& nameFor,
                                const std::string& data, std::string* why) {
    auto refuse = [&](const std::string& what) {
        if (why) *why = what;
        return std::string();
    };
    if (g_noSaving) return refuse("saving is off");
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::string tmp;
    int fd = createTemporary(base + nameFor(1), tmp);
    if (fd < 0) return refuse(std::string("no temporary file (") + std::strerror(errno) + ")");
    bool ok = writeAll(fd, data);
    int error = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) ok = false, error = errno;
    if (::close(fd) != 0 && ok) ok = false, error = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        return refuse(std::string("cannot write (") + std::strerror(error ? error : EIO) + ")");
    }
    if (g_beforeNaming) g_beforeNaming(tmp);
    for (int n = 1; n < 10000; ++n) {
        std::string path = base + nameFor(n);
        if (takeName(tmp, path)) {
            // The folder's entry too, so the name survives a power cut.
            int dirFd = ::open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dirFd >= 0) {
                ::fsync(dirFd);
                ::close(dirFd);
            }
            if (g_writeHook) g_writeHook(path, data);
            return path;
        }
        if (errno != EEXIST) {
            error = errno;
            ::unlink(tmp.c_str());
            return refuse(std::string("cannot name the file (") + std::strerror(error) + ")");
        }
    }
    ::unlink(tmp.c_str());
    return refuse("every name is taken");
}

void Files::setBackgroundWrites(bool on) {
#ifdef __EMSCRIPTEN__
    on = false;  // one thread in a page
#endif
    writer().setOn(on);
}
bool Files::backgroundWrites() { return writer().on(); }
void Files::later(std::function<void()> job) { writer().run(std::move(job)); }
void Files::finishWrites() { writer().finish(); }

int Files::removeStaleTemporaries(const std::string& dir, const std::function<bool(const std::string&)>& named) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (named && named(name)) {
            // An empty file under a picture's name that an earlier version reserved and never
            // filled: nothing of anybody's is in it.
            struct stat st {};
            if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
                ageOf(it->path()) > kStaleAfter && ::unlink(it->path().c_str()) == 0)
                ++removed;
            continue;
        }
        // In a folder of named pictures, only a temporary of such a picture is ours.
        if (named) {
            size_t part = name.rfind(kPartTag);
            if (part == std::string::npos || !named(name.substr(0, part))) continue;
        }
        std::string pid = leftoverPid(name);
        if (pid.empty() || processAlive(pid) || ageOf(it->path()) <= kStaleAfter) continue;
        // A leftover is a plain file or a link (removed as the link itself); anything else with
        // such a name is not ours to remove.
        std::error_code kind;
        auto status = std::filesystem::symlink_status(it->path(), kind);
        if (kind || !(std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool Files::privateFolder(const std::string& dir, std::string& why) {
    // An existing entry is accepted here, whatever it is, and judged by the checks below.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::string("cannot be made (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    // lstat, because stat would describe a link's target and the link test could not match.
    if (::lstat(dir.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        why = "is a link";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = "is not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        why = "belongs to another user (uid " + std::to_string(st.st_uid) + ")";
        return false;
    }
    // The mask includes the set-id and sticky bits, so 01700 is refused as well as 0755. The mode
    // is only reported, not corrected.
    if ((st.st_mode & 07777) != 0700) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        why = std::string("is not private (mode ") + mode + ", not 0700)";
        return false;
    }
    return true;
}

void Files::setWriteHook(WriteHook hook) { g_writeHook = std::move(hook); }
void Files::setBeforeNamingHook(std::function<void(const std::string&)> hook) { g_beforeNaming = std::move(hook); }

}  // namespace engine
