// The photo wall's files: the looks the camera kept in <pictures>/Pomelune, read back without ever
// leaving that folder, and their small copies for the wall, kept in the data folder so that a wall
// of hundreds of looks opens at once after the first time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Image.hpp"

namespace wall {

// One kept look, as the folder showed it when the wall was read.
struct Photo {
    std::string name;      // "Pomelune-20270101-093000.png", or its "-2" form
    uint64_t size = 0;     // bytes
    int64_t modified = 0;  // modification time, nanoseconds since the epoch
    int64_t taken = 0;     // the stamp in the name, as YYYYMMDDHHMMSS
    int copy = 1;          // the N of a "-N" name; 1 for the plain name
};

// The folder the camera saves looks into, inside the pictures folder ("" when there is none).
std::string lookFolder(const std::string& picturesFolder);
// Where the wall keeps its small copies, inside the data folder.
std::string thumbnailFolder(const std::string& dataFolder);

// Whether a file name is one the camera gives: "Pomelune-YYYYMMDD-HHMMSS.png" or
// "Pomelune-YYYYMMDD-HHMMSS-N.png" (N from 2). Fills `taken` and `copy` when given.
bool isLookName(const std::string& name, int64_t* taken = nullptr, int* copy = nullptr);

// The looks in `folder`, newest first. Only names the camera gives, only regular files with
// something in them: any other entry (another name, a link, a folder, a FIFO, an empty file) is
// left out with one log line. A missing folder is an empty wall.
std::vector<Photo> listPhotos(const std::string& folder);

// Reads one look of the wall: opened inside `folder` by its name without following a link, only a
// regular file no larger than the picture limit and of the size the wall saw, checked as every
// picture of the game is, then decoded. False with a reason.
bool readPhoto(const std::string& folder, const Photo& photo, engine::Image& out, std::string& why);

// The picture made smaller to fit in maxW x maxH, keeping its shape (each pixel the average of the
// ones it covers). A picture that fits already is returned as it is.
engine::Image shrink(const engine::Image& picture, int maxW, int maxH);

// The cache entry's file name: the look's name, its size and its modification time, so a look
// changed in any way gets a new entry.
std::string thumbnailName(const Photo& photo);

// The wall's small copy of a look, at most maxW x maxH: the cached one if it reads and checks as a
// sound picture of its size, else made from the look and cached (a damaged entry is made again;
// older entries of the same look go). With an empty cacheFolder nothing is cached. False with a
// reason when the look itself cannot be read. `fromCache` says which it was; `note` gets a line
// for the log when a kept copy was damaged or a new one could not be kept (it runs on the picture
// worker, which writes no log of its own).
bool thumbnail(const std::string& folder, const std::string& cacheFolder, const Photo& photo, int maxW, int maxH,
               engine::Image& out, std::string& why, bool* fromCache = nullptr, std::string* note = nullptr);

// A grown-up's delete of one look the wall listed, with its small copies in `cacheFolder`. On the
// desktop the look goes into the desktop's trash (never unlinked: a grown-up can bring it back from
// the file manager); in a browser it leaves the page's folder and the browser's storage. False with
// a reason when the look could not go (on another file system than the trash, a link, gone): it
// then stays, and so do its small copies.
bool deletePhoto(const std::string& folder, const std::string& cacheFolder, const Photo& photo, std::string& why);

}  // namespace wall
