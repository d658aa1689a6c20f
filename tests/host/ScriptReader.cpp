// The replay script reader: every command's good forms, and every kind of bad line with its number.
#include <gtest/gtest.h>

#include "host/Script.hpp"

using host::readScript;
using host::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Feeds whole script texts to readScript and checks the result, which holds either the commands in
// script order or the number and message of a bad line, with no commands. Each command keeps its
// source line, and its kind decides which of the other fields carry its arguments. The last test
// covers framesFor, the step that turns a wait's seconds into frames.
TEST(ScriptReader, ReadsEveryCommandWithItsArguments) {
    auto r = readScript(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "down 2 10 20.5\n"
        "move 2 11 21\n"
        "up 2 12 22\n"
        "cancel 3 -5 1e2\n"
        "   tap 384 512   \n"
        "drag 1 2 3 4\n"
        "drag 1 2 3 4 25\n"
        "key back\n"
        "key 42\n"
        "background\n"
        "foreground\n"
        "scale-up 0.9\n"
        "scale-down\n"
        "dump\n"
        "state\n"
        "shot /tmp/x.png\r\n");
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    // Nineteen lines less the comment and the blank one. It must hold before the indexing below,
    // or c[16] could read past the end.
    ASSERT_EQ(r.commands.size(), 17u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Down);
    EXPECT_EQ(c[1].id, 2);
    EXPECT_FLOAT_EQ(c[1].x, 10);
    EXPECT_FLOAT_EQ(c[1].y, 20.5f);
    EXPECT_EQ(c[2].kind, Kind::Move);
    EXPECT_EQ(c[3].kind, Kind::Up);
    EXPECT_EQ(c[4].kind, Kind::Cancel);
    // Negative coordinates and exponent forms are accepted: "1e2" reads as 100.
    EXPECT_FLOAT_EQ(c[4].x, -5);
    EXPECT_FLOAT_EQ(c[4].y, 100);
    // Spaces before and after the command are dropped.
    EXPECT_EQ(c[5].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(c[5].x, 384);
    EXPECT_EQ(c[6].kind, Kind::Drag);
    EXPECT_EQ(c[6].steps, 10);  // the default
    EXPECT_FLOAT_EQ(c[6].y2, 4);
    EXPECT_EQ(c[7].steps, 25);
    EXPECT_EQ(c[8].kind, Kind::Key);
    EXPECT_EQ(c[8].code, 6);  // back
    EXPECT_EQ(c[9].code, 42);
    EXPECT_EQ(c[10].kind, Kind::Background);
    EXPECT_EQ(c[11].kind, Kind::Foreground);
    EXPECT_EQ(c[12].kind, Kind::ScaleUp);
    EXPECT_FLOAT_EQ(c[12].ratio, 0.9f);
    EXPECT_EQ(c[13].kind, Kind::ScaleDown);
    EXPECT_EQ(c[14].kind, Kind::Dump);
    EXPECT_EQ(c[15].kind, Kind::State);
    EXPECT_EQ(c[16].kind, Kind::Shot);
    EXPECT_EQ(c[16].path, "/tmp/x.png");  // the Windows line end is not part of the name
    EXPECT_EQ(c[16].line, 19);
}

TEST(ScriptReader, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    // A # starts a comment after leading spaces too, and needs no space behind it.
    for (const char* text : {"", "\n\n", "# only\n  # indented\n", "#wait x\n"}) {
        auto r = readScript(text);
        EXPECT_TRUE(r.ok()) << text;
        EXPECT_TRUE(r.commands.empty()) << text;
    }
}

TEST(ScriptReader, EachBadLineIsReportedWithItsNumber) {
    struct Case {
        const char* line;
        const char* why;  // a piece of the message
    };
    // Several rows are text that a C number parser would take: "nan" and "inf" are refused as not
    // finite, and 1e300 fits a double but not a float. Ten thousand steps pass elsewhere in these
    // tests while 100000 is refused here, so the bound on one drag lies between them.
    const Case cases[] = {
        {"jump 1 2", "unknown command"},
        {"Tap 1 2", "unknown command"},  // commands are lower case
        {"wait", "wrong number"},
        {"wait 1 2", "wrong number"},
        {"wait soon", "not a number"},
        {"wait -1", "negative"},
        {"wait 1e9", "longer than an hour"},
        {"wait nan", "not a number"},
        {"wait inf", "not a number"},
        {"wait 1s", "not a number"},
        {"down 1 2", "wrong number"},
        {"down -1 2 3", "touch id"},
        {"down 1.5 2 3", "touch id"},
        {"up x 2 3", "touch id"},
        {"move 0 2 y", "not a number"},
        {"cancel 0 1e300 3", "far outside"},
        {"tap 1", "wrong number"},
        {"tap 1 2 3", "wrong number"},
        {"tap 1e7 2", "far outside"},
        {"drag 1 2 3", "wrong number"},
        {"drag 1 2 3 4 0", "steps"},
        {"drag 1 2 3 4 -3", "steps"},
        {"drag 1 2 3 4 100000", "steps"},
        {"drag 1 2 3 4 5 6", "wrong number"},
        {"key", "wrong number"},
        {"key home", "neither back"},
        {"key -6", "neither back"},
        {"background now", "wrong number"},
        {"scale-up", "wrong number"},
        {"scale-up big", "not a ratio"},
        {"scale-up 1e300", "too large"},
        {"scale-down 1", "wrong number"},
        {"dump all", "wrong number"},
        {"state x", "wrong number"},
        {"shot", "wrong number"},
        {"shot a b", "wrong number"},
    };
    for (const Case& c : cases) {
        // Two good lines and a comment before the bad one: it is line 4.
        auto r = readScript(std::string("wait 1\n# note\ntap 10 10\n") + c.line + "\nwait 1\n");
        EXPECT_FALSE(r.ok()) << c.line;
        EXPECT_EQ(r.errorLine, 4) << c.line;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.line << " -> " << r.error;
        // Reading is all or nothing: the good wait and tap before the bad line are dropped as
        // well, so a caller never holds half a script.
        EXPECT_TRUE(r.commands.empty()) << c.line;
    }
}

// Both "fly" and "walk" are unknown; the quoted word shows that the message belongs to the same
// line as the number.
TEST(ScriptReader, TheFirstBadLineIsTheOneReported) {
    auto r = readScript("wait 1\nfly\nwalk\n");
    EXPECT_EQ(r.errorLine, 2);
    EXPECT_NE(r.error.find("\"fly\""), std::string::npos);
}

// Sixty frames make a second, so half a second is 0.5 * 60 = 30.
TEST(ScriptReader, WaitsBecomeWholeFrames) {
    EXPECT_EQ(host::framesFor(0), 0);
    EXPECT_EQ(host::framesFor(1), 60);
    EXPECT_EQ(host::framesFor(0.5), 30);
    EXPECT_EQ(host::framesFor(1.0 / 60), 1);
    // 0.001 * 60 is 0.06 of a frame and gives none, so a very short wait is not rounded up to one
    // frame.
    EXPECT_EQ(host::framesFor(0.001), 0);
}
