/*
 * Checks that printf-style formatting is all or nothing: FormatText either fills in every
 * conversion or returns the format text itself. The tests go from matching arguments to mismatched
 * ones, then to the bound of 1000 on widths and precisions. The last one formats through CString
 * and slices and searches the result. No test depends on another.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "base/CString.h"
#include "base/TextFormat.h"

TEST(TextFormat, ConversionsMatchingTheirArguments) {
    EXPECT_EQ(FormatText("Realisation %d of %d", 3, 100), "Realisation 3 of 100");
    // 3.14159 rounds to 3.14 and is padded to five characters, hence the leading blank; %% uses up
    // no argument.
    EXPECT_EQ(FormatText("%5.2f|%-4s|%x|%%|%c", 3.14159, "ab", 255u, 'z'), " 3.14|ab  |ff|%|z");
    EXPECT_EQ(FormatText("%ld m %g", 12L, 0.5), "12 m 0.5");
    EXPECT_EQ(FormatText("%*d", 4, 7), "   7");
    EXPECT_EQ(FormatText("%s", std::string("text")), "text");
    EXPECT_EQ(FormatText("no conversions"), "no conversions");
}

TEST(TextFormat, MismatchesGiveTheTextUnformatted) {
    const char* cases[] = {"%s items", "%d%d", "%f", "count %n", "%q", "trailing %"};
    for (const char* fmt : cases) EXPECT_EQ(FormatText(fmt, 5), fmt) << fmt;
    EXPECT_EQ(FormatText("%d", 1, 2), "%d");
    EXPECT_EQ(FormatText("%d", 2.5), "%d");
    EXPECT_EQ(FormatText("%d"), "%d");
}

// A language text may ask for any width; more than a page's worth is refused, not padded.
TEST(TextFormat, WidthsAndPrecisionsAboveTheBoundGiveTheTextUnformatted) {
    EXPECT_EQ(FormatText("%1000d", 7).size(), 1000u);
    // "0." and 1000 decimals make 1002 characters: the bound is on the precision, not on the
    // length of the result.
    EXPECT_EQ(FormatText("%.1000f", 0.5).size(), 1002u);
    // A negative * width means left-justified, so its magnitude is what counts against the bound.
    EXPECT_EQ(FormatText("%*s", -1000, "a").size(), 1000u);
    const char* cases[] = {"%1001d", "%100000000d", "%.1001d", "%-0100000000000000000000d", "%5.99999999999d"};
    for (const char* fmt : cases) EXPECT_EQ(FormatText(fmt, 7), fmt) << fmt;
    EXPECT_EQ(FormatText("%.1001f", 0.5), "%.1001f");
    EXPECT_EQ(FormatText("%*d", 1001, 7), "%*d");
    EXPECT_EQ(FormatText("%*d", -100000000, 7), "%*d");
    EXPECT_EQ(FormatText("%*d", 1LL << 40, 7), "%*d") << "a width that int cannot hold";
}

TEST(CStringTest, FormatAndBasics) {
    CString s;
    s.Format("Kelmora %s", "2.5.14");
    EXPECT_EQ(s, "Kelmora 2.5.14");
    EXPECT_EQ(s.Left(7), "Kelmora");
    EXPECT_EQ(s.Mid(8), "2.5.14");
    EXPECT_EQ(s.Right(2), "14");
    EXPECT_EQ(s.Find('.'), 9);
    EXPECT_EQ(s.ReverseFind('.'), 11);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    CString t("  x \r\n");
    EXPECT_EQ(t.Trim(), "x");
    // A start beyond the end gives an empty string.
    EXPECT_EQ(CString("abc").Mid(5, 2), "");
}
