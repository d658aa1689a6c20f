// The few things about the game that are settings rather than constants: whose games the menu's
// "more games" button lists, whether a grown-up must open the way out, where saved looks go. The
// desktop host fills these from its flags before launch.
#pragma once
#include <cstdint>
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
    // The seed of the game's one source of chance. The hosts give --seed or a fresh one at each
    // launch; tests keep this fixed one, so their runs repeat.
    uint32_t seed = 1;
    // The languages the player's system asks for, first choice first ("fr_FR.UTF-8:de" or
    // "fr-FR"); the game speaks the first it has, else English.
    std::string language;
    // Where the camera button saves looks (a "Pomelune" folder is made inside); empty: nowhere.
    std::string picturesFolder;
    // The asset folder fills while the game plays (a web page downloading the levels' files in the
    // background): the launch does not look at every file; the host calls checkGameAssets() once
    // they are all in.
    bool assetsArriveLater = false;
    // Whether the host shows the game's own window icons ("Icon_48.png"...), so that they are
    // among the assets the game needs; a web page has the site's icons instead.
    bool windowIcons = true;
};

// The one configuration of the process.
GameConfig& gameConfig();

// Percent-encodes everything but letters, digits and "-_.~" (a space becomes "%20"), so any
// publisher name is safe inside a query.
std::string urlEncode(const std::string& text);
