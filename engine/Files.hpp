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
    // The application's writable folder (created when set).
    static bool setWritableFolder(const std::string& dir);
    // With a trailing slash.
    static std::string writablePath();
    static bool exists(const std::string& path);
    // Reads a whole file; false if it cannot be read or is larger than maxBytes.
    static bool readFile(const std::string& path, std::string& out, size_t maxBytes = 64u << 20);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    // Called with the path and contents of every file written here, once it is whole (the browser
    // copies the writable folder into its own storage this way). Null: no one.
    using WriteHook = std::function<void(const std::string& path, const std::string& data)>;
    static void setWriteHook(WriteHook hook);
};

}  // namespace engine
