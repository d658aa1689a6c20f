// Where the game's assets are read from and where it may write.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Files {
public:
    static void setAssetFolder(const std::string& dir);
    static const std::string& assetFolder();
    // The full path of an asset by its file name.
    static std::string assetPath(const std::string& name);
    // The asset folder is named but is not there: readers of single files keep quiet about each
    // one, the game says it once.
    static bool assetFolderMissing();
    // The application's writable folder (created when set); temporaries that earlier runs left
    // there are removed. Saving is on again.
    static bool setWritableFolder(const std::string& dir);
    // With a trailing slash.
    static std::string writablePath();
    // Saving off for good (a folder we cannot trust): every write fails at once, touching nothing.
    static void disableSaving();
    static bool savingDisabled();
    static bool exists(const std::string& path);
    // Reads a whole regular file, opened without blocking (a FIFO or a device in its place is
    // refused, never waited on). False if it is missing, not a regular file, unreadable or larger
    // than maxBytes; then `why`, if given, says which.
    static bool readFile(const std::string& path, std::string& out, size_t maxBytes = 64u << 20,
                         std::string* why = nullptr);
    // Writes through a temporary file of an unpredictable name in the same folder, created
    // exclusively (never through a link planted there), synced, then renamed over the path: a
    // reader never sees half a file and nothing but the path is ever written.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    // Makes an empty temporary file beside `path` as the write above does and returns its open
    // descriptor (or -1) and its name.
    static int createTemporary(const std::string& path, std::string& tmp);
    // Removes what interrupted writes of earlier runs left in a folder: "NAME.tmpPID" and
    // "NAME.part-PID-XXXXXXXX" whose process is gone (links are removed, never followed).
    // Returns how many went.
    static int removeStaleTemporaries(const std::string& dir);
    // Whether a folder is ours alone: a real folder (not a link), owned by this user, mode 0700.
    // A missing one is made so. On false `why` says what is wrong.
    static bool privateFolder(const std::string& dir, std::string& why);
    // Called with the path and contents of every file written here, once it is whole (the browser
    // copies the writable folder into its own storage this way). Null: no one.
    using WriteHook = std::function<void(const std::string& path, const std::string& data)>;
    static void setWriteHook(WriteHook hook);
};

}  // namespace engine
