/*
 * Pins down how StringsFileParser reads strings files. A table of single lines goes through
 * parseLine, which reports whether a line holds a pair and hands back its key and value. The
 * remaining tests give whole texts to parse, which adds pairs to a table the caller owns, and
 * check which entry wins, what is kept and that odd bytes do no harm.
 */
#include <gtest/gtest.h>

#include "Localization/StringsFileParser.h"

namespace {

struct LineCase {
    const char* name;
    std::string line;
    bool hasPair;
    std::string key;
    std::string value;
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class StringsFileParserLine : public testing::TestWithParam<LineCase> {};

TEST_P(StringsFileParserLine, YieldsThePairOfTheLine) {
    const LineCase& c = GetParam();
    // The filler shows that an empty key or value was really written: "=\"Buy\";" has to turn it
    // into "".
    std::string key = "untouched";
    std::string value = "untouched";
    ASSERT_EQ(StringsFileParser::parseLine(c.line, key, value), c.hasPair);
    // Without a pair, the contents of key and value are left unspecified.
    if (!c.hasPair) return;
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(value, c.value);
}

// The last argument names each test after its case, so names must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, StringsFileParserLine,
    testing::Values(LineCase{"SpacesAroundEquals", "\"buy_text\" = \"Buy\";", true, "buy_text", "Buy"},
                    LineCase{"NoSpacesAroundEquals", "\"buy_text\"=\"Buy\";", true, "buy_text", "Buy"},
                    LineCase{"TabsAndSpacesOutside", "\t  \"ok_text\" = \"OK\";  \t", true, "ok_text", "OK"},
                    LineCase{"UnquotedKeyLosesItsLastCharacter", "buy_text=\"Buy\";", true, "buy_tex", "Buy"},
                    LineCase{"EqualsFirstGivesAnEmptyKey", "=\"Buy\";", true, "", "Buy"},
                    LineCase{"SlashesInValueSkipTheLine", "\"cs_text\" = \"http://example.org\";", false, "", ""},
                    LineCase{"BlockCommentOpenSkipsTheLine", "/* Buttons */", false, "", ""},
                    LineCase{"BlockCommentCloseSkipsTheLine", "\"a\" = \"b\"; */", false, "", ""},
                    LineCase{"NoEqualsSkipsTheLine", "\"buy_text\" \"Buy\";", false, "", ""},
                    LineCase{"EmptyLine", "", false, "", ""},
                    LineCase{"BackslashNBecomesALineBreak", "\"t\" = \"two\\nlines\\n\";", true, "t", "two\nlines\n"},
                    LineCase{"OnlyTheFirstEqualsSplits", "\"e\" = \"a = b\";", true, "e", "a = b"},
                    LineCase{"AllOuterQuotesAndSemicolonsGo", "\"\"k\"\" = \"\"v\";;", true, "k", "v"},
                    LineCase{"QuotesInsideTheValueStay", "\"q\" = \"say \"hi\" now\";", true, "q", "say \"hi\" now"},
                    LineCase{"SemicolonsInsideTheValueStay", "\"s\" = \"a; b\";", true, "s", "a; b"},
                    LineCase{"EmptyValue", "\"e\" = \"\";", true, "e", ""},
                    LineCase{"Utf8TextPassesThrough", "\"ok_text\" = \"好的\";", true, "ok_text", "好的"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(StringsFileParser, FirstLineOfAKeyWinsAndLinesSplitAtLineFeeds) {
    StringsFileParser::Table table;
    StringsFileParser::parse(
        "// header\n\"a\" = \"first\";\n\"b\" = \"bee\";\n\"a\" = \"second\";\n\n\"c\" = \"no newline at end\";",
        table);
    EXPECT_EQ(table, (StringsFileParser::Table{{"a", "first"}, {"b", "bee"}, {"c", "no newline at end"}}));
}

// Entries already present count like earlier lines, so when several texts go into one table the
// first one parsed takes precedence.
TEST(StringsFileParser, KeepsWhatTheTableHeldBefore) {
    StringsFileParser::Table table{{"a", "kept"}};
    StringsFileParser::parse("\"a\" = \"new\";\n\"b\" = \"added\";\n", table);
    EXPECT_EQ(table, (StringsFileParser::Table{{"a", "kept"}, {"b", "added"}}));
}

TEST(StringsFileParser, SurvivesBinaryBytesAndHugeLines) {
    std::string text(1 << 20, '=');
    const char binary[] = "\0\xff\"\n\"=\n=\"\n\"\"\n;;;\n";
    // The explicit length keeps the zero byte at the front, where a plain C string would end, and
    // the - 1 leaves out the terminator.
    text += std::string(binary, sizeof binary - 1);
    text += std::string(1 << 16, '"') + "=" + std::string(1 << 16, ';');
    StringsFileParser::Table table;
    StringsFileParser::parse(text, table);
    // The first line starts with an equals sign, which gives the empty key. Later lines that do
    // the same must not add a second entry.
    EXPECT_EQ(table.count(""), 1u);
}

}  // namespace
