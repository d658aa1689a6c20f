// The few things about the game that are settings rather than constants: whose games the menu's
// "more games" button lists. The desktop host fills these from its flags before launch.
#pragma once
#include <string>

struct GameConfig {
    // The publisher whose games the store lists.
    std::string publisher = "Pomelune Studio";
    // Where a desktop without a store app searches instead ("market://search?q=pub:NAME" becomes
    // this followed by NAME).
    std::string storeWebSearch = "https://play.google.com/store/search?q=pub:";
};

// The one configuration of the process.
GameConfig& gameConfig();

// Percent-encodes everything but letters, digits and "-_.~" (a space becomes "%20"), so any
// publisher name is safe inside a query.
std::string urlEncode(const std::string& text);
