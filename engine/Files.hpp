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
    // Writes `data` under the first name nameFor(1), nameFor(2)... in `folder` that no file has,
    // never over one, and returns the full path (empty, with `why`, when it cannot). The data goes
    // to a temporary file in the folder first, synced, and takes its name in one step (a rename
    // that refuses to replace, else a hard link and the temporary's removal): no one, not even a
    // game killed half-way, ever leaves an empty or partial file under such a name.
    static std::string writeNewFile(const std::string& folder, const std::function<std::string(int)>& nameFor,
                                    const std::string& data, std::string* why = nullptr);
    // Off (the default): `later` runs its job at once. On: jobs run in order on one writer
    // thread, so a picture's encoding and writing do not hold up the frame loop.
    static void setBackgroundWrites(bool on);
    static bool backgroundWrites();
    // Runs a job of writing now or on the writer thread, as set above.
    static void later(std::function<void()> job);
    // Waits until every job given to `later` has run.
    static void finishWrites();
    // Makes an empty temporary file beside `path` as the write above does and returns its open
    // descriptor (or -1) and its name.
    static int createTemporary(const std::string& path, std::string& tmp);
    // Removes what interrupted writes of earlier runs left in a folder: "NAME.tmpPID" and
    // "NAME.part-PID-XXXXXXXX" whose process is gone and that are older than a minute (another
    // copy of the game may be writing a younger one). With `named` (a folder of the game's
    // pictures): only "NAME.part-PID-XXXXXXXX" where `named` accepts NAME, and files of no bytes
    // under a name it accepts, older than a minute. Links are removed, never followed. Returns how
    // many went.
    static int removeStaleTemporaries(const std::string& dir,
                                      const std::function<bool(const std::string&)>& named = nullptr);
    // Whether a folder is ours alone: a real folder (not a link), owned by this user, mode 0700.
    // A missing one is made so. On false `why` says what is wrong.
    static bool privateFolder(const std::string& dir, std::string& why);
    // Called with the path and contents of every file written here, once it is whole (the browser
    // copies the writable folder into its own storage this way). Null: no one.
    using WriteHook = std::function<void(const std::string& path, const std::string& data)>;
    static void setWriteHook(WriteHook hook);
    // Called by writeNewFile with the temporary's path once it is whole, just before it takes its
    // name (tests kill the process there). Null: no one.
    static void setBeforeNamingHook(std::function<void(const std::string& tmp)> hook);
};

}  // namespace engine
