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
