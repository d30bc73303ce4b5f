/*
 * Checks how values are turned into text by composite format strings, and the string helpers that
 * go with them. The first two tests are tables that pair an expected text with the formatted one,
 * covering default texts and numeric specifiers. The others cover alignment and brace escapes, the
 * exception thrown for malformed formats, and trimming, case and replacement on UTF-8 text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/format.h"

namespace {

// The jump to 5 matters: a lookup by position in the list would not find Green.
VB_ENUM(BloodKind, Red, Blue, Green = 5)

struct Case {
    // Both strings are complete before the first comparison, so an exception from one Format call
    // ends the test before a row is checked.
    std::string expected, actual;
};

// Floats and doubles take the shortest text that reads back as the same value. The exponent form
// depends on size: 1e8f is written out and 1e9f is not, 0.0001f is and 0.00001f is not. A negative
// zero loses its sign. For vectors, a specifier applies to each component.
TEST(Format, ValueTexts) {
    const Case cases[] = {
        {"True", vb::Format("{0}", true)},
        {"False", vb::Format("{0}", false)},
        {"0.25", vb::Format("{0}", 0.25f)},
        {"-80", vb::Format("{0}", -80.0f)},
        {"120", vb::Format("{0}", 120.0f)},
        {"1", vb::Format("{0}", 1.0f)},
        {"0.1", vb::Format("{0}", 0.1f)},            // shortest float text, not 0.100000001
        {"0.30000000000000004", vb::Format("{0}", 0.1 + 0.2)},
        {"1E+20", vb::Format("{0}", 1e20f)},
        {"1E+20", vb::Format("{0}", 1e20)},
        {"3.4028235E+38", vb::Format("{0}", std::numeric_limits<float>::max())},
        {"100000000", vb::Format("{0}", 1e8f)},
        {"1E+09", vb::Format("{0}", 1e9f)},
        {"0.0001", vb::Format("{0}", 0.0001f)},
        {"1E-05", vb::Format("{0}", 0.00001f)},
        {"1.5E-07", vb::Format("{0}", 1.5e-7)},
        {"0", vb::Format("{0}", -0.0f)},
        {"NaN", vb::Format("{0}", std::nanf(""))},
        {"-Infinity", vb::Format("{0}", -std::numeric_limits<double>::infinity())},
        {"-42", vb::Format("{0}", -42)},
        {"18446744073709551615", vb::Format("{0}", ~0ull)},
        {"Blue", vb::Format("{0}", BloodKind::Blue)},
        {"Green", vb::Format("{0}", BloodKind::Green)},
        {"1", vb::Format("{0:D}", BloodKind::Blue)},
        {"Привет, мир", vb::Format("{0}, {1}", "Привет", std::string("мир"))},
        {"(1.00, 2.50)", vb::Format("{0}", vb::Vector2(1, 2.5f))},
        {"(1.00, -2.00, 0.00)", vb::Format("{0}", vb::Vector3(1, -2, 0))},
        {"(1.0, 2.0)", vb::Format("{0:F1}", vb::Vector2(1, 2))},
        {"(3, -4)", vb::Format("{0}", vb::Vector2Int(3, -4))},
        {"RGBA(1.000, 0.000, 0.000, 1.000)", vb::Format("{0}", vb::Color::red())},
        {"(0.00000, 0.00000, 0.00000, 1.00000)", vb::Format("{0}", vb::Quaternion::identity())},
        {"null", vb::Format("{0}", static_cast<const vb::Object*>(nullptr))},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.actual);
}

// Rounding goes by the exact stored value. 9.95f is stored slightly below 9.95 and gives 9.9,
// while 9.5 is a true tie and gives 10. For 0.49999999999999994, adding a half and cutting off
// would wrongly give 1. D pads the digits without counting the sign, so -5 becomes -05. X shows a
// negative int at 64 bits, hence sixteen F's for -1.
TEST(Format, NumericSpecifiers) {
    const Case cases[] = {
        {"3", vb::Format("{0:F0}", 2.6f)},
        {"3", vb::Format("{0:F0}", 2.5)},          // exact ties round away from zero
        {"0.13", vb::Format("{0:F2}", 0.125)},
        {"-4", vb::Format("{0:F0}", -3.5f)},
        {"9.9", vb::Format("{0:F1}", 9.95f)},      // 9.9499998...: rounds by the digits, not a tie
        {"1.00", vb::Format("{0:F2}", 1.005)},     // 1.00499999...: not a tie
        {"10", vb::Format("{0:F0}", 9.5)},         // a tie that carries into a new digit
        {"0", vb::Format("{0:F0}", 0.49999999999999994)},
        {"1.23", vb::Format("{0:F2}", 1.2345f)},
        {"0.00", vb::Format("{0:F2}", -0.001f)},   // no "-0.00"
        {"-1.50", vb::Format("{0:F2}", -1.5f)},
        {"5.00", vb::Format("{0:F2}", 5)},
        {"17", vb::Format("{0:F0}", 17)},
        {"01:40", vb::Format("{0:D2}:{1:D2}", 1, 40)},
        {"-05", vb::Format("{0:D2}", -5)},
        {"123", vb::Format("{0:D2}", 123)},
        {"1,234,567", vb::Format("{0:N0}", 1234567)},
        {"-1,234.50", vb::Format("{0:N2}", -1234.5)},
        {"999", vb::Format("{0:N0}", 999.4f)},
        {"1,234.00", vb::Format("{0:N}", 1234)},
        {"FF", vb::Format("{0:X}", 255)},
        {"00ff", vb::Format("{0:x4}", 255)},
        {"FFFFFFFFFFFFFFFF", vb::Format("{0:X}", -1)},
        {"1.234500E+003", vb::Format("{0:E}", 1234.5)},
        {"12.50 %", vb::Format("{0:P}", 0.125)},
        {"1.23E+05", vb::Format("{0:G3}", 123456.0)},
        {"1.3E+001", vb::Format("{0:E1}", 12.5)},       // ties away from zero in every form
        {"9.9E+000", vb::Format("{0:E1}", 9.95)},        // 9.9499999...: by the digits
        {"1.0E+001", vb::Format("{0:E1}", 9.75 + 0.25)},
        {"1.0E+002", vb::Format("{0:E1}", 99.5)},         // a tie that carries into the exponent
        {"0.13", vb::Format("{0:G2}", 0.125)},
        {"62.50 %", vb::Format("{0:P}", 0.625)},
        {"2.5", vb::Format("{0:N1}", 2.45)},             // 2.4500000000000001776...
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.actual);
}

TEST(Format, LayoutAlignmentAndEscapes) {
    // A positive width aligns right and a negative one left; "42" gets three blanks to fill 5.
    EXPECT_EQ("[   42]", vb::Format("[{0,5}]", 42));
    EXPECT_EQ("[42   ]", vb::Format("[{0,-5}]", 42));
    // The specifier is applied first, so the width pads the finished "1.50" by one blank.
    EXPECT_EQ("[ 1.50]", vb::Format("[{0,5:F2}]", 1.5f));
    // The width is a minimum and never cuts text off.
    EXPECT_EQ("[toolong]", vb::Format("[{0,3}]", "toolong"));
    // A doubled brace stands for a single one, so {{0}} is no placeholder and needs no argument.
    EXPECT_EQ("{0} literal }", vb::Format("{{0}} literal }}"));
    EXPECT_EQ("rateus_star_4_clicked", vb::Format("rateus_star_{0}_clicked", 4));
    // Placeholders may come in any order and repeat an argument.
    EXPECT_EQ("b a b", vb::Format("{1} {0} {1}", "a", "b"));
    // Without arguments the text is still a format (escapes apply), as in composite formatting.
    EXPECT_EQ("{}", vb::Format("{{}}"));
    // Markup is plain text.
    EXPECT_EQ("<color=green>ok</color>", vb::Format("<color=green>{0}</color>", "ok"));
}

// The faulty formats here, a bad index, an unmatched brace, a name for an index or an unsuitable
// specifier, all throw the same type, so one handler is enough for a caller.
TEST(Format, MalformedFormatsThrowSoCallersCanFallBack) {
    EXPECT_THROW(vb::Format("Day {1}", 3), std::invalid_argument);  // index beyond the arguments
    EXPECT_THROW(vb::Format("Day {0", 3), std::invalid_argument);
    EXPECT_THROW(vb::Format("Day }", 3), std::invalid_argument);
    EXPECT_THROW(vb::Format("Day {x}", 3), std::invalid_argument);
    EXPECT_THROW(vb::Format("{0:D2}", 1.5f), std::invalid_argument);  // D is for integers
    EXPECT_THROW(vb::Format("{0:Q}", 1), std::invalid_argument);
}

TEST(StringOps, TrimLowerCompareReplace) {
    EXPECT_EQ("abc", vb::Trim("  \t abc\r\n"));
    // The literal is split after \xA0 because a hex escape takes in every hex digit that follows
    // and would swallow the "a".
    EXPECT_EQ("a b", vb::Trim("\xC2\xA0" "a b\xE3\x80\x80"));  // no-break and ideographic spaces
    EXPECT_EQ("", vb::Trim(" \n "));
    EXPECT_EQ("hello world", vb::ToLower("HeLLo WORLD"));
    // Ё and Ђ lie 80 code points from their small forms and the letters А to Я only 32, so one
    // fixed shift would not do.
    EXPECT_EQ("привет ёж ђ", vb::ToLower("ПРИВЕТ ЁЖ Ђ"));
    EXPECT_EQ("x\xFFy", vb::ToLower("X\xFFY"));  // invalid UTF-8 bytes pass through
    EXPECT_TRUE(vb::EqualsIgnoreCase("A1B2C3D4e5f6", "a1b2c3d4E5F6"));
    EXPECT_TRUE(vb::EqualsIgnoreCase("Напоминания", "НАПОМИНАНИЯ"));
    EXPECT_FALSE(vb::EqualsIgnoreCase("abc", "abd"));
    // A common beginning is not enough; the lengths have to match too.
    EXPECT_FALSE(vb::EqualsIgnoreCase("abc", "abcd"));
    // Every occurrence goes, not just the first.
    EXPECT_EQ("Bomb", vb::ReplaceAll("Bomb(Clone)(Clone)", "(Clone)", ""));
    EXPECT_EQ("aXbXc", vb::ReplaceAll("a--b--c", "--", "X"));
    // An empty search text matches nothing, so the input comes back unchanged.
    EXPECT_EQ("same", vb::ReplaceAll("same", "", "X"));
}

}  // namespace
