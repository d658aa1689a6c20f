// A quick look at an asset file without decoding it: is it there, of its kind and whole? The
// launch check uses it so that a cut-short or overwritten file is named at once, not only when
// (and if) a screen first asks for it.
#pragma once
#include <string>

// True if the file at `path` looks like a whole file of the kind its name says (".png", ".plist",
// ".mp3", ".wav"); other kinds only have to be there and not empty. On false, `why` says what is
// wrong.
bool assetLooksWhole(const std::string& path, std::string& why);
