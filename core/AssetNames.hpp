// Every picture, particle file and sound the screens can ask for, listed by each screen from the
// same tables and formats it builds its names with.
#pragma once
#include <string>
#include <vector>

// Appends "fmt" formatted with every number from first to last.
void appendNumbered(std::vector<std::string>& out, const char* fmt, int first, int last);

// Each screen folder defines its own list; the application gathers them all.
void appendFrontAssetNames(std::vector<std::string>& out);
void appendSpaAssetNames(std::vector<std::string>& out);
void appendMakeupAssetNames(std::vector<std::string>& out);
void appendDressupAssetNames(std::vector<std::string>& out);
void appendGalleryAssetNames(std::vector<std::string>& out);
void appendCommonAssetNames(std::vector<std::string>& out);

// What each screen shows as it is made, for the chosen girl and her stored look: what the worker
// decodes ahead of a change to that screen. (The lists above name everything a screen can ever
// load, for the launch's check.)
void appendSplashShownNames(std::vector<std::string>& out);
void appendMenuShownNames(std::vector<std::string>& out);
void appendCharacterChoiceShownNames(std::vector<std::string>& out);
void appendLevelChoiceShownNames(std::vector<std::string>& out);
void appendGrownUpsShownNames(std::vector<std::string>& out);
void appendSpaShownNames(std::vector<std::string>& out);
void appendMakeupShownNames(std::vector<std::string>& out);
void appendDressupShownNames(std::vector<std::string>& out);
// The pictures of the game's letters, every size: a screen with words draws from one of them.
void appendTextPictureNames(std::vector<std::string>& out);
