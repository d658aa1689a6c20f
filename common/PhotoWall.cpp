/*
 * Finds the camera's pictures in a folder, decodes them behind a row of checks, keeps shrunken
 * copies of them in a cache folder and deletes them on request. Listing comes first: it yields
 * Photo records whose name, size and modification time the later steps rely on. Originals and
 * cached copies pass through the same checked read, which opens a file once and judges it by its
 * descriptor before anything is decoded. A cached copy carries its original's size and time in its
 * name, so a changed original simply misses its old copy. The state kept between calls is on disk.
 */
#include "common/PhotoWall.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/Trash.hpp"
#include "engine/Files.hpp"
#include "engine/Log.hpp"
#include "engine/PngCheck.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/web/BrowserFolder.hpp"
#endif

using namespace engine;

namespace wall {
namespace {

constexpr const char* kLookFolder = "Pomelune";
constexpr const char* kThumbnailFolder = "wall";

// A string too short for n characters from `at` gives false, so callers may ask before they know
// the length.
bool digits(const std::string& s, size_t at, size_t n) {
    if (at + n > s.size()) return false;
    for (size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Asked only once S_ISREG has failed, so the last line is for whatever kind is left.
const char* kindOf(mode_t m) {
    if (S_ISLNK(m)) return "a link";
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a FIFO";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    return "not a plain file";
}

int64_t nanoseconds(const struct timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

// Decodes what is open on fd: through the descriptor, so the bytes decoded are those of the file
// that was opened and checked, whatever its name points at by now.
bool decodeOpen(int fd, const std::string& path, Image& out, std::string& why) {
    // On Linux, opening this name gives a fresh handle that starts at byte 0, so it does not
    // matter that the caller has already read fd to its end. Where there is no /proc the stat
    // fails and the path is used instead.
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    struct stat st {};
    const std::string& from = ::stat(self.c_str(), &st) == 0 ? self : path;
    if (pictureCodec().decode(from, out, why)) return true;
    // Callers put the reason into their messages, so a failure leaves here with some text.
    if (why.empty()) why = "cannot decode";
    return false;
}

// Reads a regular file of `folder` by name, never through a link, of at most kMaxPictureBytes,
// checks it as a PNG and decodes it.
bool readChecked(const std::string& folder, const std::string& name, const Photo* expect, Image& out,
                 std::string& why) {
    std::string path = folder + "/" + name;
    // O_NOFOLLOW turns a link into ELOOP, and O_NONBLOCK keeps a FIFO under this name from
    // blocking the open until a writer comes. What was opened is then tested with fstat on the
    // descriptor, not by name.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP ? "a link" : errno == ENOENT ? "no such file" : std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        why = std::string("not a regular file (") + kindOf(st.st_mode) + ")";
        ok = false;
    } else if (ok && uint64_t(st.st_size) > kMaxPictureBytes) {
        why = "too large (" + std::to_string(st.st_size) + " bytes)";
        // `expect` is null for cache entries: the size in their name is the original's, not their
        // own.
        ok = false;
    } else if (ok && expect && uint64_t(st.st_size) != expect->size) {
        why = "changed since the wall was read";
        ok = false;
    }
    std::string bytes;
    if (ok) {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        // A read may bring fewer bytes than asked or be interrupted by a signal, so it goes on
        // until all are in. Zero means the file has shrunk since fstat, and the count below then
        // falls short.
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += size_t(n);
        }
        if (got != bytes.size()) {
            why = "cut short while reading";
            ok = false;
        }
    }
    if (ok) {
        // An empty answer means the PNG passed; the decoder gets no file that failed here.
        why = checkPng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        ok = why.empty();
    }
    if (ok) ok = decodeOpen(fd, path, out, why);
    ::close(fd);
    return ok;
}

// The box a w x h picture takes when fitted into maxW x maxH.
void fitted(int w, int h, int maxW, int maxH, int& outW, int& outH) {
    // A picture that already fits is never enlarged. Otherwise the tighter side decides: 768 x
    // 1024 into 200 x 200 scales by 0.1953 and gives 150 x 200.
    if (w <= maxW && h <= maxH) {
        outW = w;
        outH = h;
        return;
    }
    double s = std::min(double(maxW) / w, double(maxH) / h);
    // At least one pixel stays: 3000 x 10 into 100 x 100 would otherwise round to a height of 0.
    outW = std::max(1, int(w * s + 0.5));
    outH = std::max(1, int(h * s + 0.5));
}

// Every cache entry of this look but `keep`.
void removeOlderEntries(const std::string& cacheFolder, const Photo& photo, const std::string& keep) {
    // The dot ends the stem, so clearing "Pomelune-20240102-030405." leaves the entries of its
    // sibling "Pomelune-20240102-030405-2" alone. An empty `keep` matches no entry, so all of this
    // look's go.
    std::string prefix = photo.name.substr(0, photo.name.size() - 4) + ".";
    DIR* dir = ::opendir(cacheFolder.c_str());
    if (!dir) return;
    while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n != keep && n.compare(0, prefix.size(), prefix) == 0) ::unlink((cacheFolder + "/" + n).c_str());
    }
    ::closedir(dir);
}

}  // namespace

std::string lookFolder(const std::string& picturesFolder) {
    return picturesFolder.empty() ? std::string() : picturesFolder + "/" + kLookFolder;
}

std::string thumbnailFolder(const std::string& dataFolder) {
    if (dataFolder.empty()) return {};
    return dataFolder + (dataFolder.back() == '/' ? "" : "/") + kThumbnailFolder;
}

// Fills `taken` and `copy` only when the whole name fits, and either may be null.
// "Pomelune-20240102-030405-12.png" gives 20240102030405 and 12. Only digits are checked, not
// whether they form a real date.
bool isLookName(const std::string& name, int64_t* taken, int* copy) {
    // Pomelune-YYYYMMDD-HHMMSS[-N].png
    static const std::string kStart = "Pomelune-";
    if (name.compare(0, kStart.size(), kStart) != 0) return false;
    size_t at = kStart.size();
    if (!digits(name, at, 8) || name.size() <= at + 8 || name[at + 8] != '-' || !digits(name, at + 9, 6)) return false;
    size_t rest = at + 15;
    int n = 1;
    if (rest < name.size() && name[rest] == '-') {
        size_t end = name.find('.', rest);
        // The copy number has one to four digits and no leading zero, and 1 is refused below
        // because the first look bears no number. The limit of four also keeps stoi within range.
        if (end == std::string::npos || end == rest + 1 || end - rest - 1 > 4 || name[rest + 1] == '0' ||
            !digits(name, rest + 1, end - rest - 1))
            return false;
        n = std::stoi(name.substr(rest + 1, end - rest - 1));
        if (n < 2) return false;
        rest = end;
    }
    if (name.compare(rest, std::string::npos, ".png") != 0) return false;
    // Date and time joined are 14 digits, too many for 32 bits. The result is a key for sorting,
    // not a count of seconds.
    if (taken) *taken = std::stoll(name.substr(at, 8) + name.substr(at + 9, 6));
    if (copy) *copy = n;
    return true;
}

std::vector<Photo> listPhotos(const std::string& folder) {
    std::vector<Photo> photos;
    if (folder.empty()) return photos;
    // The folder itself must be a real folder: a link would take the wall somewhere else.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) {
        // A folder that does not exist yet is just an empty wall, so it is not logged.
        if (errno != ENOENT)
            log("pomelune: the photo wall cannot read \"%s\" (%s)", folder.c_str(),
                errno == ELOOP || errno == ENOTDIR ? "a link or not a folder" : std::strerror(errno));
        return photos;
    }
    // From here the DIR owns dirFd and closedir closes it; only when fdopendir fails must it be
    // closed by hand. Until then dirFd also serves fstatat, which so looks in the very folder that
    // was opened.
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return photos;
    }
    while (dirent* e = ::readdir(dir)) {
        Photo p;
        p.name = e->d_name;
        if (p.name == "." || p.name == "..") continue;
        if (!isLookName(p.name, &p.taken, &p.copy)) {
            log("pomelune: the photo wall skips \"%s\" (not a name the camera gives)", p.name.c_str());
            continue;
        }
        struct stat st {};
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        const char* skip = nullptr;
        if (!S_ISREG(st.st_mode))
            skip = kindOf(st.st_mode);
        else if (st.st_size == 0)
            skip = "an empty file";
        else if (uint64_t(st.st_size) > kMaxPictureBytes)
            skip = "too large";
        if (skip) {
            log("pomelune: the photo wall skips \"%s\" (%s)", p.name.c_str(), skip);
            continue;
        }
        // Both values matter later: readPhoto refuses a file whose size has changed, and
        // thumbnailName builds the cache name from the two.
        p.size = uint64_t(st.st_size);
        p.modified = nanoseconds(st.st_mtim);
        photos.push_back(std::move(p));
    }
    ::closedir(dir);
    // Newest first; within the same second the higher copy number, taken later, leads.
    std::sort(photos.begin(), photos.end(), [](const Photo& a, const Photo& b) {
        if (a.taken != b.taken) return a.taken > b.taken;
        return a.copy > b.copy;
    });
    return photos;
}

bool readPhoto(const std::string& folder, const Photo& photo, Image& out, std::string& why) {
    // A name that passes can hold no slash, so the path built from it stays inside `folder`.
    if (!isLookName(photo.name)) {
        why = "not a name the camera gives";
        return false;
    }
    return readChecked(folder, photo.name, &photo, out, why);
}

// Each new pixel is the average of the block of old ones it covers. A picture that already fits
// comes back unchanged.
Image shrink(const Image& picture, int maxW, int maxH) {
    int w = 0, h = 0;
    fitted(picture.width, picture.height, maxW, maxH, w, h);
    if (w == picture.width && h == picture.height) return picture;
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Blocks meet without gap or overlap: 5 rows shrunk to 2 give rows 0-1 and 2-4. The
        // products are taken in 64 bits so they cannot overflow an int.
        int y0 = int(int64_t(y) * picture.height / h), y1 = std::max(y0 + 1, int(int64_t(y + 1) * picture.height / h));
        for (int x = 0; x < w; ++x) {
            int x0 = int(int64_t(x) * picture.width / w),
                x1 = std::max(x0 + 1, int(int64_t(x + 1) * picture.width / w));
            // Colours weighed by their alpha, so see-through pixels lend the edge no dark fringe.
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = picture.at(sx, sy);
                    // An opaque red pixel beside a clear black one stays full red (255) at alpha
                    // 128; a plain average would darken it to about 128.
                    r += uint64_t(p[0]) * p[3];
                    g += uint64_t(p[1]) * p[3];
                    b += uint64_t(p[2]) * p[3];
                    a += p[3];
                    ++n;
                }
            uint8_t* q = out.at(x, y);
            // A wholly clear block has no weight to divide by, so its colour is left as the new
            // image holds it.
            if (a > 0) {
                q[0] = uint8_t((r + a / 2) / a);
                q[1] = uint8_t((g + a / 2) / a);
                q[2] = uint8_t((b + a / 2) / a);
            }
            q[3] = uint8_t((a + n / 2) / n);
        }
    }
    return out;
}

// "Pomelune-20240102-030405.png" of 900 bytes, modified at 5, becomes
// "Pomelune-20240102-030405.900.5.png". Counts on a name ending in ".png", and removeOlderEntries
// counts on the stem and dot in front.
std::string thumbnailName(const Photo& photo) {
    return photo.name.substr(0, photo.name.size() - 4) + "." + std::to_string(photo.size) + "." +
           std::to_string(photo.modified) + ".png";
}

// True means `out` holds the picture, even if no copy could be kept; `why` is for an original that
// cannot be read, while trouble with the cache goes to `note`.
bool thumbnail(const std::string& folder, const std::string& cacheFolder, const Photo& photo, int maxW, int maxH,
               Image& out, std::string& why, bool* fromCache, std::string* note) {
    if (fromCache) *fromCache = false;
    auto say = [note](const std::string& line) {
        if (note) *note = line;
    };
    const std::string entry = thumbnailName(photo);
    if (!cacheFolder.empty()) {
        std::string wrong;
        Image cached;
        if (readChecked(cacheFolder, entry, nullptr, cached, wrong) && cached.width <= maxW && cached.height <= maxH) {
            out = std::move(cached);
            if (fromCache) *fromCache = true;
            return true;
        }
        // A plain miss is normal and stays silent; the text must match the one readChecked gives
        // for ENOENT. An empty `wrong` means the entry decoded well but is larger than asked.
        if (wrong != "no such file")
            say("the photo wall makes the small copy of \"" + photo.name + "\" again (" +
                (wrong.empty() ? std::string("not of the wall's size") : wrong) + ")");
    }
    Image whole;
    if (!readPhoto(folder, photo, whole, why)) return false;
    out = shrink(whole, maxW, maxH);
    if (cacheFolder.empty() || Files::savingDisabled()) return true;
    std::string png, wrong;
    if (!pictureCodec().encodePng(out, png, wrong)) {
        say("the photo wall cannot keep a small copy of \"" + photo.name + "\" (" + wrong + ")");
        return true;
    }
    ::mkdir(cacheFolder.c_str(), 0700);
    // Older copies go only once the new one is written, so a failed write costs nothing already
    // kept.
    if (Files::writeFileAtomically(cacheFolder + "/" + entry, png)) removeOlderEntries(cacheFolder, photo, entry);
    return true;
}

// The look goes first and its small copies after, so a failed delete leaves the cache as it was.
bool deletePhoto(const std::string& folder, const std::string& cacheFolder, const Photo& photo, std::string& why) {
    if (folder.empty() || !isLookName(photo.name)) {
        why = "not a look of the wall";
        return false;
    }
    const std::string path = folder + "/" + photo.name;
#ifdef __EMSCRIPTEN__
    // The page's folder is the browser's own copy: the look leaves it and the browser's storage.
    struct stat st {};
    // lstat looks at the name itself, so a link is refused rather than followed.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    forgetInBrowserFolder(folder, photo.name);
#else
    trash::Moved moved = trash::moveToTrash(path);
    if (!moved.ok) {
        why = moved.why;
        return false;
    }
#endif
    if (!cacheFolder.empty()) removeOlderEntries(cacheFolder, photo, "");
    return true;
}

}  // namespace wall
