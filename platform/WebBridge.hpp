// The bridge in a web page: no ads (the silent form); sharing hands the saved picture to the
// browser's share sheet where it has one and downloads it where not; links open in a new tab.
#pragma once
#include <string>

#include "engine/Director.hpp"
#include "platform/Bridge.hpp"

class WebBridge : public AdBridge {
public:
    void platformSetup() override {}
    void showBanner(int) override {}
    void showFullscreenAd() override {}
    // The picture at this path of the page's file system, as a PNG named like the file.
    void shareImage(const std::string& fullPath) override;
};

// Opens a link in a new tab; the store search becomes the store's web search page.
engine::UrlOpener webUrlOpener(const std::string& storeWebSearch);
