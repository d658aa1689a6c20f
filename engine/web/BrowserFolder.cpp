#include "engine/web/BrowserFolder.hpp"

#include <emscripten.h>

// clang-format off
// One database a folder, one object store of files by name. Files kept before the store opened
// wait in a list and go in as it opens.
EM_JS(void, pomelune_folder_restore, (const char* dir), {
    var folder = UTF8ToString(dir);
    var stores = Module.pomeluneFolders = Module.pomeluneFolders || {};
    var store = stores[folder] = stores[folder] || { db: null, waiting: [] };
    if (typeof indexedDB === "undefined") return;
    var open;
    try { open = indexedDB.open("pomelune:" + folder, 1); } catch (e) { return; }
    open.onupgradeneeded = function() { open.result.createObjectStore("files"); };
    open.onerror = function() { out("pomelune: the browser's storage for " + folder + " cannot be opened"); };
    open.onsuccess = function() {
        var db = open.result;
        var read = db.transaction("files", "readonly").objectStore("files").openCursor();
        read.onsuccess = function() {
            var c = read.result;
            if (!c) {
                store.db = db;
                var waiting = store.waiting;
                store.waiting = [];
                waiting.forEach(function(w) { Module.pomeluneFolderPut(folder, w[0], w[1]); });
                // What was deleted before the store opened goes from it now.
                var forgotten = store.forgotten || [];
                store.forgotten = [];
                forgotten.forEach(function(name) { Module.pomeluneFolderForget(folder, name); });
                return;
            }
            try {
                FS.mkdirTree(folder);
                // Only what is not there yet: a file written since the page started is newer.
                var gone = (store.forgotten || []).indexOf(c.key) >= 0;
                if (!gone && !FS.analyzePath(folder + "/" + c.key).exists) FS.writeFile(folder + "/" + c.key, new Uint8Array(c.value));
            } catch (e) {}
            c.continue();
        };
    };
    Module.pomeluneFolderForget = Module.pomeluneFolderForget || function(where, name) {
        var s = Module.pomeluneFolders[where];
        // A file still waiting for the store goes from the list and never reaches it.
        s.waiting = s.waiting.filter(function(w) { return w[0] !== name; });
        if (!s.db) { (s.forgotten = s.forgotten || []).push(name); return; }
        try {
            var tx = s.db.transaction("files", "readwrite");
            tx.objectStore("files").delete(name);
            tx.onerror = function() { out("pomelune: the browser's storage kept \"" + name + "\": it comes back at the next visit"); };
        } catch (e) { out("pomelune: the browser's storage kept \"" + name + "\": " + e); }
    };
    Module.pomeluneFolderPut = Module.pomeluneFolderPut || function(where, name, bytes) {
        var s = Module.pomeluneFolders[where];
        // A file written again after a delete is kept after all.
        if (s.forgotten) s.forgotten = s.forgotten.filter(function(f) { return f !== name; });
        if (!s.db) { s.waiting.push([name, bytes]); return; }
        try {
            var tx = s.db.transaction("files", "readwrite");
            tx.objectStore("files").put(bytes, name);
            tx.onerror = function() { out("pomelune: the browser's storage refused \"" + name + "\": it is kept until the page closes"); };
        } catch (e) { out("pomelune: the browser's storage refused \"" + name + "\": " + e); }
    };
});

EM_JS(void, pomelune_folder_keep, (const char* dir, const char* name, const char* data, int size), {
    var folder = UTF8ToString(dir);
    if (!Module.pomeluneFolders || !Module.pomeluneFolders[folder] || !Module.pomeluneFolderPut) return;
    Module.pomeluneFolderPut(folder, UTF8ToString(name), HEAPU8.slice(data, data + size).buffer);
});
EM_JS(void, pomelune_folder_forget, (const char* dir, const char* name), {
    var folder = UTF8ToString(dir);
    if (!Module.pomeluneFolders || !Module.pomeluneFolders[folder] || !Module.pomeluneFolderForget) return;
    Module.pomeluneFolderForget(folder, UTF8ToString(name));
});
// clang-format on

namespace engine {

void restoreBrowserFolder(const std::string& dir) { pomelune_folder_restore(dir.c_str()); }

void keepInBrowserFolder(const std::string& dir, const std::string& name, const std::string& bytes) {
    pomelune_folder_keep(dir.c_str(), name.c_str(), bytes.data(), int(bytes.size()));
}

void forgetInBrowserFolder(const std::string& dir, const std::string& name) {
    pomelune_folder_forget(dir.c_str(), name.c_str());
}

}  // namespace engine
