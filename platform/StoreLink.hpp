// The store link off the phone: the game asks the store app for its publisher's page, which a
// desktop or a browser shows as the store's web search instead.
#pragma once
#include <string>

#include "engine/Director.hpp"

// A URL opener that turns a store search "market://search?q=pub:NAME" into storeWebSearch followed
// by NAME (percent-encoded where it is not already) and hands that, like any other link, to the
// launcher (a traced "[url] open" line shows the address really opened).
engine::UrlOpener desktopUrlOpener(const std::string& storeWebSearch, engine::UrlOpener launcher);
