// The game's words: letters laid out with kerning, broken into lines in their box and centred,
// shrunk rather than cut; the strings table in the system's language with English behind it, and
// every language complete; the settings file that loses only the line that does not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Strings.hpp"
#include "core/Switches.hpp"
#include "engine/Engine.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {

// A tiny face: every letter 10 pixels wide, "AV" kerned 3 pixels closer, lines 20 high.
FontFace tinyFace() {
    std::string metrics = "font Tiny 20\nline 20 15 5\n";
    for (unsigned c : {32u, 65u, 66u, 86u, 0xa0u, 63u}) metrics += "glyph " + std::to_string(c) + " 0 0 8 12 1 12 10\n";
    metrics += "kern 65 86 -3\n";
    FontFace face;
    std::string why;
    EXPECT_TRUE(FontFace::parse(metrics, face, why)) << why;
    return face;
}

// The engine and the asset folder, without the game running.
GameHarness::Options unlaunched() {
    GameHarness::Options o;
    o.launch = false;
    return o;
}

std::vector<float> xs(const TextLayout& l) {
    std::vector<float> out;
    for (const auto& letter : l.letters) out.push_back(letter.x);
    return out;
}

}  // namespace

TEST(Text, KerningLineBreaksAndCentring) {
    FontFace face = tinyFace();
    // Kerning pulls V towards A, and only after A.
    EXPECT_EQ(xs(layoutText(face, U"AVB", 0, false)), (std::vector<float>{0, 7, 17}));
    EXPECT_EQ(xs(layoutText(face, U"VAB", 0, false)), (std::vector<float>{0, 10, 20}));
    struct Case {
        const char32_t* text;
        float box;
        std::vector<float> widths;  // of each line
    } cases[] = {
        {U"AB AB AB", 0, {80}},            // no box: one line
        {U"AB AB AB", 55, {50, 20}},       // "AB AB" fits 55, the third goes down
        {U"AB AB AB", 25, {20, 20, 20}},   // one word a line
        {U"ABABABAB", 35, {30, 30, 20}},   // a word wider than the box breaks between letters
        {U"AB\u00a0AB AB", 55, {50, 20}},  // a no-break space holds its words together
        {U"AB\nAB", 0, {20, 20}},          // a new line always breaks
        {U"  AB   AB  ", 0, {50}},         // runs of spaces are one
    };
    for (const Case& c : cases) {
        TextLayout l = layoutText(face, c.text, c.box, true);
        EXPECT_EQ(l.lineWidths, c.widths) << int(c.box);
        for (float w : l.lineWidths) EXPECT_LE(w, c.box > 0 ? c.box : 1e9f) << "no line wider than its box";
        EXPECT_EQ(l.height, 20.0f * float(c.widths.size()));
    }
    // Centred: each line sits in the middle of the box.
    TextLayout centred = layoutText(face, U"AB AB AB", 55, true);
    EXPECT_EQ(centred.letters[0].x, 2.5f);
    EXPECT_EQ(centred.letters[4].x, 17.5f);  // the second line, 20 wide in 55
    EXPECT_GT(centred.letters[4].y, centred.letters[0].y) << "lines go down";
    // A letter the font lacks takes the question mark's room rather than vanishing.
    EXPECT_EQ(layoutText(face, U"A\u4e2dB", 0, false).lineWidths, std::vector<float>{30});
}

TEST(Text, BrokenMetricsAndTextAreRefusedNotCrashedOn) {
    FontFace face;
    std::string why;
    EXPECT_FALSE(FontFace::parse("", face, why));
    EXPECT_FALSE(FontFace::parse("font T 20\nline 20 15 5\nglyph 65 0 0\n", face, why));
    EXPECT_NE(why.find("line 3"), std::string::npos) << why;
    EXPECT_FALSE(FontFace::parse("font T 20\nline 0 0 0\n", face, why));
    // Bad UTF-8 becomes the replacement character; good UTF-8 reads whole.
    EXPECT_EQ(decodeUtf8("a\xc3\xa9"), U"a\u00e9");
    EXPECT_EQ(decodeUtf8("\xe2\x80\x99"), U"\u2019");
    EXPECT_EQ(decodeUtf8("\xc3"), U"\ufffd");
    EXPECT_EQ(decodeUtf8("\xc0\xaf"), U"\ufffd\ufffd") << "an over-long slash is not a slash";
    EXPECT_EQ(decodeUtf8("\xed\xa0\x80x"), U"\ufffd\ufffd\ufffdx") << "a lone surrogate is not text";
}

TEST(Text, ALabelShrinksToItsBoxRatherThanBeingCut) {
    GameHarness game(unlaunched());
    Label* one = Label::create("For grown-ups", kTextFont, 40, 600);
    EXPECT_EQ(one->lineCount(), 1);
    EXPECT_EQ(one->fittedSize(), 40.0f);
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "grown-ups ";
    Label* tall = Label::create(longText, kTextFont, 40, 300);
    tall->setMaxHeight(120);
    EXPECT_LE(tall->getContentSize().height, 120.0f);
    EXPECT_LT(tall->fittedSize(), 40.0f);
    EXPECT_GT(tall->lineCount(), 2);
}

TEST(Strings, TheSystemsLanguageWithEnglishBehindIt) {
    GameHarness game(unlaunched());
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        const char* chosen;
    } cases[] = {
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {nullptr, nullptr, "fr_CA.UTF-8", "en_GB.UTF-8", "fr"},  // LC_MESSAGES before LANG
        {nullptr, "en_US.UTF-8", "fr_FR.UTF-8", nullptr, "en"},  // LC_ALL before both
        {"de:fr", nullptr, nullptr, "de_DE.UTF-8", "fr"},        // LANGUAGE's list, first we have
        {"fr", nullptr, nullptr, "C", "en"},                     // LANGUAGE counts not in the C locale
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},        // no German yet: English
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "../../etc/passwd", "en"},  // not a language: never a path
    };
    for (const Case& c : cases) {
        std::string wishes = desktopLanguageWishes(c.language, c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(loadStrings(wishes), c.chosen) << wishes;
    }
    // The browser's "fr-FR".
    EXPECT_EQ(loadStrings("fr-FR"), "fr");
    EXPECT_EQ(textWith("gate.ask", {text("digit.7"), text("digit.2"), text("digit.5")}), "Touche sept, deux, cinq");
    EXPECT_EQ(loadStrings("en-US"), "en");
    EXPECT_EQ(textWith("gate.ask", {text("digit.7"), text("digit.2"), text("digit.5")}), "Tap seven, two, five");
    // A key no file has shows as itself, with one line.
    EXPECT_EQ(text("no.such.key"), "no.such.key");
    text("no.such.key");
    EXPECT_EQ(game.logCount("no text for \"no.such.key\""), 1);
}

TEST(Strings, EveryLanguageSaysEverythingEnglishSays) {
    auto read = [](const std::string& language) {
        std::ifstream in(std::filesystem::path(POMELUNE_TEST_ASSET_DIR) / stringsFile(language));
        std::vector<int> bad;
        auto strings = parseStrings(std::string(std::istreambuf_iterator<char>(in), {}), bad);
        EXPECT_TRUE(bad.empty()) << language << " line " << (bad.empty() ? 0 : bad[0]);
        return strings;
    };
    auto english = read("en");
    ASSERT_GT(english.size(), 20u);
    for (const char* language : kLanguages) {
        auto other = read(language);
        for (const auto& [key, words] : english) {
            EXPECT_TRUE(other.count(key)) << language << " lacks " << key;
            EXPECT_FALSE(other[key].empty()) << language << " " << key;
        }
    }
    std::vector<int> bad;
    auto parsed = parseStrings("# note\na = b c\n  spaced.key   =  x  \nno equals\n= no key\n", bad);
    EXPECT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed["spaced.key"], "x");
    EXPECT_EQ(bad, (std::vector<int>{4, 5}));
}

TEST(Settings, ALineThatDoesNotReadCostsOnlyItsOwnValue) {
    GameHarness game(unlaunched());
    std::string path = Files::writablePath() + "settings.ini";
    std::ofstream(path) << "# pomelune settings 1\nsoundOn=0\neffectsOn=maybe\nparentGate=7\n=3\nadScaleRatio=0.5\n";
    Settings& s = Director::instance().settings();
    s.load(path);
    EXPECT_EQ(game.logCount("line 3 is not \"key=number\""), 1);
    EXPECT_EQ(game.logCount("line 5 is not \"key=number\""), 1);
    EXPECT_EQ(s.getFloat("adScaleRatio", 1), 0.5f) << "the good lines after a bad one stay";
    EXPECT_FALSE(readSwitch("soundOn", true));
    EXPECT_TRUE(readSwitch(kEffectsKey, true)) << "malformed: its default";
    EXPECT_TRUE(readSwitch("parentGate", true)) << "unknown value: its default";
    readSwitch("parentGate", true);
    EXPECT_EQ(game.logCount("parentGate=7 is neither 0 nor 1"), 1) << "one line, not one a read";
    // Written back, the good values are all there.
    keepSwitch(kEffectsKey, false);
    std::ifstream in(path);
    std::string text(std::istreambuf_iterator<char>(in), {});
    for (const char* line : {"soundOn=0", "effectsOn=0", "parentGate=7", "adScaleRatio=0.5"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // A file that is not ours at all still reads as empty, with one line.
    std::ofstream(path) << "soundOn=0\n";
    s.load(path);
    EXPECT_FALSE(s.has("soundOn"));
    EXPECT_EQ(game.logCount("is not valid; starting from empty settings"), 1);
}
