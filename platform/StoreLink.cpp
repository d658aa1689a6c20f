#include "platform/StoreLink.hpp"

#include "engine/Trace.hpp"
#include "engine/Url.hpp"

using namespace engine;

namespace {
constexpr const char* kStoreSearch = "market://search?q=pub:";
}  // namespace

UrlOpener desktopUrlOpener(const std::string& storeWebSearch, UrlOpener launcher) {
    return [storeWebSearch, launcher](const std::string& url) {
        std::string target = url;
        std::string prefix = kStoreSearch;
        if (url.compare(0, prefix.size(), prefix) == 0) {
            // The game has already encoded the name: its escapes stay as they are.
            target = storeWebSearch + percentEncode(url.substr(prefix.size()), "%");
            trace("[url] as web search %s", target.c_str());
        }
        return launcher ? launcher(target) : false;
    };
}
