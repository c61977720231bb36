/*
 * Tests the option parser on a small made-up command, then the readers that turn an option's text
 * into a value. parserFor ties a parser to a Read, whose fields are filled while the parser runs;
 * the tests look at those fields, at the error thrown or at the usage text. The table of value
 * cases calls the readers directly, without a parser. A refusal is a UsageError in both, and its
 * whole message is compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/OptionParser.h"
#include "app/OptionValues.h"

namespace {

using ::testing::HasSubstr;

// What a small command reads: a file or more, a flag, a number and a required name.
struct Read {
    std::vector<std::string> files;
    bool fast = false;
    long long count = 1;
    std::string name;
};

// The handlers keep a reference to r, so r must outlive the returned parser. required() follows
// the --name option and applies to it: the usage shows --name without brackets, and leaving it out
// gives this message.
OptionParser parserFor(Read& r) {
    OptionParser parser("try", "FILE...");
    parser.operand("FILE...", "the files", [&r](const std::string& f) { r.files.push_back(f); })
        .flag("--fast", "go fast", [&r] { r.fast = true; })
        .value("--count", "N", "how many (default 1)", wholeInto("--count", r.count, 1, 9))
        .value("--name", "NAME", "the name", [&r](const std::string& t) { r.name = t; })
        .required("which name? (--name NAME)");
    return parser;
}

// The defaults at the end are what Read holds before parsing, so a row names only what its
// arguments change.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> error;  // none: it parses
    std::vector<std::string> files = {};
    bool fast = false;
    long long count = 1;
};

// An option that takes a value takes the next word whatever it looks like, so "--name --fast"
// leaves fast false. After "--" even -h is a plain word and does not ask for help. The row with
// equals signs has no file at all and still parses, so the parser does not insist on an operand.
const ParseCase kParseCases[] = {
    {"ValuesAfterTheirOptions",
     {"a", "--count", "3", "--name", "x", "b"},
     {},
     {"a", "b"},
     false,
     3},
    {"ValuesAfterAnEqualsSign", {"--count=4", "--name=x", "--fast"}, {}, {}, true, 4},
    {"AValueThatLooksLikeAnOption", {"--name", "--fast"}, {}, {}, false, 1},
    {"WordsAfterTheEndOfOptions", {"--name", "x", "--", "--fast", "-h"}, {}, {"--fast", "-h"}},
    {"ALoneDashIsAWord", {"-", "--name", "x"}, {}, {"-"}},
    {"AnUnknownOption", {"--name", "x", "--slow"}, "unknown option --slow"},
    {"AnUnknownOptionWithAValue", {"--slow=1", "--name", "x"}, "unknown option --slow"},
    {"AMissingValue", {"--name", "x", "--count"}, "--count needs a value"},
    {"AValueForAFlag", {"--fast=yes", "--name", "x"}, "--fast takes no value"},
    {"AValueOutOfRange",
     {"--count", "10", "--name", "x"},
     "--count: \"10\" is not a whole number from 1 to 9"},
    {"ARequiredOptionLeftOut", {"a"}, "which name? (--name NAME)"},
};

class OptionParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionParsing, ReadsTheArgumentsOrNamesWhatIsWrong) {
    const ParseCase& c = GetParam();
    Read read;
    const OptionParser parser = parserFor(read);
    if (c.error) {
        try {
            parser.parse(c.args);
            // FAIL returns from the test, so it is reached only when parse did not throw. An
            // exception of another type is not caught below and fails the test as well.
            FAIL() << "parsed";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), *c.error);
        }
        // After a refusal the fields of read are left unchecked, since some handlers may have run
        // before the error.
        return;
    }
    EXPECT_EQ(parser.parse(c.args), OptionParser::Outcome::Run);
    EXPECT_EQ(read.files, c.files);
    EXPECT_EQ(read.fast, c.fast);
    EXPECT_EQ(read.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(OptionParser, OptionParsing, ::testing::ValuesIn(kParseCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(OptionParser, AWordWithoutAnOperandIsRefused) {
    OptionParser parser("demo");
    EXPECT_THAT([&] { parser.parse({"levels.json"}); },
                ::testing::ThrowsMessage<UsageError>(
                    "it takes only options, no file or word (got \"levels.json\")"));
}

// The word "a" comes before -h and is still not stored, and the 99 that --count would refuse
// raises no error. So the search for help has to come before any handler runs.
TEST(OptionParser, HelpWinsOverEveryOtherWordAndReadsNothing) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"a", "--slow", "-h"}, {"--count", "99", "--help"}}) {
        Read read;
        EXPECT_EQ(parserFor(read).parse(args), OptionParser::Outcome::Help);
        EXPECT_TRUE(read.files.empty());
        EXPECT_EQ(read.count, 1);
    }
}

// The help texts start after 22 characters: "  --count N" has 11 and is padded with 11 spaces. "
// --a-very-long-option-name VALUE" has 33, so its help begins on the next line, indented by 22.
// The synopsis breaks after "--name NAME" at 60 characters, because the long option would take it
// to 94.
TEST(OptionParser, TheUsageShowsEveryOptionWithItsHelpWithinEightyColumns) {
    Read read;
    OptionParser parser = parserFor(read);
    parser.value("--a-very-long-option-name", "VALUE",
                 "a help text long enough to need a second line when it is laid out beside the "
                 "option's name and value in the usage",
                 [](const std::string&) {});
    parser.note(
        "Keys: a note after the options, long enough that it must be wrapped to stay "
        "within eighty columns like everything else.");
    const std::string usage = parser.usage();
    EXPECT_THAT(usage, ::testing::EndsWith("show this text\nKeys: a note after the options, long "
                                           "enough that it must be wrapped to stay\nwithin "
                                           "eighty columns like everything else.\n"));
    EXPECT_THAT(usage, ::testing::StartsWith("usage: skystack try FILE... [--fast] [--count N] "
                                             "--name NAME\n"));
    // Only --help has a short form before it, so its line is looked for with "-h, "; the line
    // break in front makes sure that the match is in the list and not in the synopsis.
    for (const std::string& name : parser.optionNames())
        EXPECT_THAT(usage, HasSubstr((name == "--help" ? "\n  -h, " : "\n  ") + name)) << name;
    EXPECT_THAT(usage, HasSubstr("\n  FILE...             the files\n"));
    EXPECT_THAT(usage, HasSubstr("\n  --count N           how many (default 1)\n"));
    // A name too long for the column puts its help on the next line.
    EXPECT_THAT(usage,
                HasSubstr("\n  --a-very-long-option-name VALUE\n                      a help"));
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80U) << line;
}

// The operand text already shows --levels as the alternative to a file, so the synopsis adds only
// --trace.
TEST(OptionParser, OptionsNamedInTheOperandsAreNotRepeatedInTheSynopsis) {
    OptionParser parser("sim", "(LEVEL_FILE | --levels)");
    parser.operand("LEVEL_FILE", "a level", [](const std::string&) {})
        .flag("--levels", "the list", [] {})
        .flag("--trace", "events", [] {});
    EXPECT_THAT(parser.usage(),
                ::testing::StartsWith("usage: skystack sim (LEVEL_FILE | --levels) [--trace]\n"));
}

// parseCommandLine answers with an exit status when the command should stop, 2 after an error and
// 0 after help, and with nullopt when it should go on. The error goes to the error stream with the
// command's name before it and the usage after it.
TEST(OptionParser, ParseCommandLineSaysWhatIsWrongWithTheUsageAndStatusTwo) {
    Read read;
    const OptionParser parser = parserFor(read);
    std::ostringstream out, err;
    EXPECT_EQ(parseCommandLine(parser, {"--slow"}, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "skystack try: unknown option --slow\n" + parser.usage());

    std::ostringstream helpOut, helpErr;
    EXPECT_EQ(parseCommandLine(parser, {"-h"}, helpOut, helpErr), 0);
    EXPECT_EQ(helpOut.str(), parser.usage());
    EXPECT_EQ(helpErr.str(), "");

    std::ostringstream runOut, runErr;
    EXPECT_EQ(parseCommandLine(parser, {"--name", "x"}, runOut, runErr), std::nullopt);
}

// An accepted value is checked by an EXPECT inside read itself; a refused one by the message in
// error, which is empty when no exception is expected.
struct ValueCase {
    const char* name;
    std::function<void()> read;
    std::optional<std::string> error;
};

// The bounds are part of the message, so a row also pins how they are printed.
// 18446744073709551615 is 2^64 - 1, the largest seed, and one more would not fit. "inf" is text
// that common number readers accept, so the range has to refuse it. 0.25 is exact in binary, which
// allows a plain comparison.
const ValueCase kValueCases[] = {
    {"AWholeNumber", [] { EXPECT_EQ(wholeNumber("--n", "-3", -5, 5), -3); }, {}},
    {"AWholeNumberWithATail", [] { wholeNumber("--n", "3x", 0, 5); },
     "--n: \"3x\" is not a whole number from 0 to 5"},
    {"ALargestUnsignedNumber",
     [] { EXPECT_EQ(unsignedNumber("--seed", "18446744073709551615"), UINT64_MAX); },
     {}},
    {"ANegativeSeed", [] { unsignedNumber("--seed", "-1"); },
     "--seed: \"-1\" is not a whole number from 0 to 2^64 - 1"},
    {"SecondsWithAFraction", [] { EXPECT_EQ(secondsFrom("--at", "0.25", 0, 600), 0.25); }, {}},
    {"SecondsBeforeZero", [] { secondsFrom("--at", "-1", 0, 600); },
     "--at: \"-1\" is not a number of seconds from 0 to 600"},
    {"InfiniteSeconds", [] { secondsFrom("--at", "inf", 0, 600); },
     "--at: \"inf\" is not a number of seconds from 0 to 600"},
    {"AShareBelowItsRange",
     [] { numberFrom("--scene-scale", "0.3", 0.5, 1, "auto or a share of the pixels"); },
     "--scene-scale: \"0.3\" is not auto or a share of the pixels from 0.5 to 1"},
    {"ASize",
     [] {
         // The width comes first. Both sides are held to the same range, so "0x5" further down
         // fails on its width of 0 and is not read as a hexadecimal 5.
         const Size s = sizeOf("--size", "7x5", 1, 20, "7x7");
         EXPECT_EQ(s.width, 7);
         EXPECT_EQ(s.height, 5);
     },
     {}},
    {"ASizeWithoutAnX", [] { sizeOf("--size", "big", 180, 8192, "540x960"); },
     "--size: \"big\" is not WIDTHxHEIGHT with each side from 180 to 8192 (e.g. 540x960)"},
    {"ASizeWithASideTooSmall", [] { sizeOf("--size", "0x5", 1, 20, "7x7"); },
     "--size: \"0x5\" is not WIDTHxHEIGHT with each side from 1 to 20 (e.g. 7x7)"},
    {"ASwipeInLowerCase", [] { swipeList("--swipes", "R, d"); },
     "--swipes: \"d\" is not a swipe; use R, L, U and D"},
    {"SwipesWithSpacesAndCommas",
     [] {
         // Commas and spaces both separate swipes, alone or together, and a comma followed by a
         // space adds no empty swipe.
         EXPECT_EQ(swipeList("--swipes", "R, D L"),
                   (std::vector<Direction>{Direction::Right, Direction::Down, Direction::Left}));
     },
     {}},
    {"OneOfTheChoices",
     [] {
         EXPECT_EQ(oneOf("--view", "lose", {"start", "lose"}), "lose");
     },
     {}},
    {"NoneOfTheChoices",
     [] {
         // The message lists the choices in the order they are given here.
         oneOf("--view", "end", {"start", "game", "lose"});
     },
     "--view: \"end\" is not one of start, game, lose"},
    {"AnEmptyPath", [] { pathValue("--store", ""); }, "--store needs a value"},
};

class OptionValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(OptionValue, IsReadOrRefusedWithItsOptionAndText) {
    const ValueCase& c = GetParam();
    if (c.error) {
        // ThrowsMessage calls read itself and compares the whole text; another exception type, or
        // none, fails the case.
        EXPECT_THAT(c.read, ::testing::ThrowsMessage<UsageError>(*c.error));
    } else {
        EXPECT_NO_THROW(c.read());
    }
}

INSTANTIATE_TEST_SUITE_P(OptionValues, OptionValue, ::testing::ValuesIn(kValueCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
