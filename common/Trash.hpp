// The desktop's trash, as file managers keep it (the freedesktop.org trash): a file put there can
// be brought back from the file manager, so a grown-up who deletes a look by mistake loses nothing.
// A file is moved into Trash/files under a name no other trashed file has, with its
// Trash/info/NAME.trashinfo beside it saying where it came from and when; it is never unlinked.
#pragma once
#include <ctime>
#include <string>

namespace trash {

// The home trash: $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash; "" with neither.
std::string homeTrash();

struct Moved {
    bool ok = false;
    std::string trashedAs;  // the file's full path inside Trash/files
    std::string info;       // its .trashinfo file
    std::string why;        // what went wrong, when not ok (the file is then where it was)
};

// Moves the regular file at `path` (not a link, not a folder) into the trash folder `trashFolder`
// (made, mode 0700, when missing), deleted at `when` (local time in the .trashinfo). The name in
// the trash is the file's own, or "NAME.2.EXT", "NAME.3.EXT"... when a trashed file already has it:
// no trashed file or info is ever written over. A file on another file system than the trash is
// left where it is (ok false), never copied and removed.
Moved moveToTrash(const std::string& path, const std::string& trashFolder, std::time_t when);

// The same into the home trash, now.
Moved moveToTrash(const std::string& path);

// Percent-encodes a path for a .trashinfo "Path=" line (every byte but letters, digits, "/" and
// "-_.~" as %XX).
std::string encodePath(const std::string& path);

}  // namespace trash
