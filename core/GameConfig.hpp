// The few things about the game that are settings rather than constants: whose games the menu's
// "more games" button lists, whether a grown-up must open the way out, where saved looks go. The
// desktop host fills these from its flags before launch.
#pragma once
#include <string>

struct GameConfig {
    // The publisher whose games the store lists.
    std::string publisher = "Pomelune Studio";
    // Where a desktop without a store app searches instead ("market://search?q=pub:NAME" becomes
    // this followed by NAME).
    std::string storeWebSearch = "https://play.google.com/store/search?q=pub:";
    // Whether the grown-ups' gate stands before anything that leaves the game (the settings key
    // "parentGate" set to 0 turns it off as well).
    bool parentGate = true;
    // Where the camera button saves looks (a "Pomelune" folder is made inside); empty: nowhere.
    std::string picturesFolder;
};

// The one configuration of the process.
GameConfig& gameConfig();

// Percent-encodes everything but letters, digits and "-_.~" (a space becomes "%20"), so any
// publisher name is safe inside a query.
std::string urlEncode(const std::string& text);
