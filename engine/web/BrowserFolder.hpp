// A folder whose files the browser keeps in its persistent storage (IndexedDB), for files larger
// than the page's small key-value storage takes: the pictures a player keeps. Only in the browser
// build.
#pragma once
#include <string>

namespace engine {

// Opens the browser's store for `dir` and writes every file it kept back into that folder (made
// if missing). The store answers a moment after the page starts: files come back then, before any
// screen a player can reach by hand has read the folder.
void restoreBrowserFolder(const std::string& dir);

// Puts a file of that folder, written whole, into the store by its name (a file of the same name
// is replaced). A store that refuses it says so once in the log; the file stays until the page
// closes.
void keepInBrowserFolder(const std::string& dir, const std::string& name, const std::string& bytes);

// Takes a file of that folder out of the store by its name, so the next page does not bring it
// back (the page's own copy is the caller's to remove). A store that refuses says so in the log.
void forgetInBrowserFolder(const std::string& dir, const std::string& name);

}  // namespace engine
