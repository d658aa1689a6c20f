#include "platform/WebBridge.hpp"

#include <emscripten.h>

#include "engine/Log.hpp"
#include "platform/StoreLink.hpp"

// clang-format off
// 1: handed to the share sheet, 2: downloaded, 0: the file is not there.
EM_JS(int, pomelune_share_picture, (const char* path), {
    var full = UTF8ToString(path);
    var bytes;
    try { bytes = FS.readFile(full); } catch (e) { return 0; }
    var name = full.split("/").pop();
    var blob = new Blob([bytes], { type: "image/png" });
    var download = function() {
        var url = URL.createObjectURL(blob);
        var a = document.createElement("a");
        a.href = url;
        a.download = name;
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    };
    var file = typeof File === "function" ? new File([blob], name, { type: "image/png" }) : null;
    if (file && navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
        // A sheet the player closes is no failure; a sheet the browser refuses is a download.
        navigator.share({ files: [file] }).catch(function(e) { if (e && e.name !== "AbortError") download(); });
        return 1;
    }
    download();
    return 2;
});

EM_JS(int, pomelune_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
    // With noopener the browser hands back no window even when it opened one.
    return 1;
});
// clang-format on

void WebBridge::shareImage(const std::string& fullPath) {
    if (pomelune_share_picture(fullPath.c_str()) == 0)
        engine::log("bridge: nothing to share at \"%s\"", fullPath.c_str());
}

engine::UrlOpener webUrlOpener(const std::string& storeWebSearch) {
    return desktopUrlOpener(storeWebSearch, [](const std::string& url) { return pomelune_open_tab(url.c_str()) != 0; });
}
