/*
 * Moves a file into a trash folder by claiming a name first and renaming second. moveToTrash
 * checks the file and the folders, then tries names in turn: it creates the .trashinfo
 * exclusively, writes and syncs it, and renames the file to the matching name under files. A name
 * taken in either folder leads to the next candidate, while another error ends the attempt with a
 * reason. When a step fails after the claim, the new info file is removed again.
 */
#include "common/Trash.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace trash {
namespace {

// Makes one level only, so the parent must exist. A folder already there is accepted, but lstat
// makes a link to a folder count as a failure.
bool makeFolder(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) == 0) return true;
    struct stat st {};
    return errno == EEXIST && ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the next round goes on from `done`; an
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// "NAME.EXT" for the first try, then "NAME.2.EXT", "NAME.3.EXT"...
std::string candidate(const std::string& base, int n) {
    if (n == 1) return base;
    // The number goes before the last dot: "a.b.png" with 2 gives "a.b.2.png". A name whose only
    // dot comes first, such as ".hidden", becomes ".hidden.2".
    size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return base + "." + std::to_string(n);
    return base.substr(0, dot) + "." + std::to_string(n) + base.substr(dot);
}

// Renames without ever replacing what is at `to` (EEXIST then).
int renameNoReplace(const std::string& from, const std::string& to) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    // A second name first (never over another), then the first goes.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    return ::unlink(from.c_str());
#endif
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

}  // namespace

std::string homeTrash() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over and HOME is used.
    if (data && data[0] == '/') return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/Trash";
    return {};
}

std::string encodePath(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up give a table index of 8 to 15 rather than a negative
    // one; 0xC3 becomes "%C3".
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

Moved moveToTrash(const std::string& path, const std::string& trashFolder, std::time_t when) {
    Moved m;
    if (trashFolder.empty()) {
        m.why = "no trash folder (neither XDG_DATA_HOME nor HOME is set)";
        return m;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        m.why = std::strerror(errno);
        return m;
    }
    if (!S_ISREG(st.st_mode)) {
        m.why = "not a regular file";
        return m;
    }
    const std::string files = trashFolder + "/files", infos = trashFolder + "/info";
    if (!makeFolder(trashFolder) || !makeFolder(files) || !makeFolder(infos)) {
        m.why = "cannot make the trash folder \"" + trashFolder + "\"";
        return m;
    }
    struct stat trashSt {};
    // A rename cannot cross file systems, so the devices are compared before any info file is
    // written.
    if (::stat(files.c_str(), &trashSt) != 0 || trashSt.st_dev != st.st_dev) {
        m.why = "the file is on another file system than the trash";
        return m;
    }
    std::tm local{};
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string text = "[Trash Info]\nPath=" + encodePath(absolute(path)) + "\nDeletionDate=" + date + "\n";
    // With no slash, npos + 1 wraps to 0 and the whole path is the name.
    std::string base = path.substr(path.find_last_of('/') + 1);
    for (int n = 1; n < 10000; ++n) {
        std::string name = candidate(base, n);
        // The info file first, made exclusively: it claims the name for us (as file managers do).
        std::string info = infos + "/" + name + ".trashinfo";
        int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            m.why = std::string("cannot write \"") + info + "\": " + std::strerror(errno);
            return m;
        }
        bool written = writeAll(fd, text) && ::fsync(fd) == 0;
        // close comes first in the expression so that it runs even when writing failed.
        written = ::close(fd) == 0 && written;
        if (!written) {
            ::unlink(info.c_str());
            m.why = "cannot write \"" + info + "\"";
            return m;
        }
        // Then the file itself, never over a trashed file of that name that has no info.
        std::string target = files + "/" + name;
        if (renameNoReplace(path, target) == 0) {
            m.ok = true;
            m.trashedAs = target;
            m.info = info;
            return m;
        }
        // Kept before unlink, which may change errno.
        int err = errno;
        ::unlink(info.c_str());
        if (err == EEXIST) continue;
        m.why = std::string("cannot move the file into the trash: ") + std::strerror(err);
        return m;
    }
    m.why = "every name in the trash is taken";
    return m;
}

Moved moveToTrash(const std::string& path) { return moveToTrash(path, homeTrash(), std::time(nullptr)); }

}  // namespace trash
