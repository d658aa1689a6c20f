// The words the game shows, by key, in the player's language: one file a language in the asset
// folder ("Strings_en.txt", "Strings_fr.txt"), "key = text" a line. English is read first, so a
// key a translation leaves out still shows, in English.
#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The languages the asset folder holds (what the launch's check looks for).
inline constexpr const char* kLanguages[] = {"en", "fr"};
inline constexpr const char* kStringsFormat = "Strings_%s.txt";
// The file of a language's strings.
std::string stringsFile(const std::string& language);
// The licences the game ships, as the package's copyright file gives them.
inline constexpr const char* kLicencesFile = "Licences.txt";
// The font every text is drawn in, and the pixel sizes its letters are rasterised at (the build
// reads this line too).
inline constexpr const char* kTextFont = "Font_text";
inline constexpr int kTextFontSizes[] = {36, 72};

// Reads the strings of the first language in `wishes` that the asset folder has ("fr_FR.UTF-8:de"
// as LANGUAGE lists them, or a browser's "fr-FR"), else English. Returns the language chosen.
std::string loadStrings(const std::string& wishes);
// The language the strings are in ("en" before any load).
const std::string& stringsLanguage();
// The text of a key; a key no file has shows as itself, with one log line.
const std::string& text(const std::string& key);
// The text with {1}, {2}... filled in.
std::string textWith(const std::string& key, std::initializer_list<std::string> values);
// Reads a strings file; lines that are not "key = text" (or a comment) come back by number.
std::map<std::string, std::string> parseStrings(const std::string& file, std::vector<int>& badLines);
// The desktop's wishes, from LANGUAGE (only when a locale other than C is set, as gettext does),
// then LC_ALL, LC_MESSAGES and LANG, the first that is set.
std::string desktopLanguageWishes(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
