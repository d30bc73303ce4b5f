/*
 * Checks calendar dates, time spans and their conversion to and from text: arithmetic and range
 * limits, rounding, ISO and HTTP forms, exact patterns, and the step between UTC and local time.
 * The fixture pins the local offset to +03:00, so expected local texts do not depend on the
 * machine. A test may replace that offset or freeze the clock, and the tear-down clears both
 * again. The last test leaves the fixture out on purpose and works with the system's own zone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/datetime.h"
#include "engine/core/format.h"

using vb::DateTime;
using vb::DateTimeKind;
using vb::TimeSpan;

namespace {

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { DateTime::SetLocalOffsetOverride(TimeSpan(3, 0, 0)); }
    // The overrides are static and outlive a test, so both are cleared here, also when the test
    // set only one. DateTimeSystemZone relies on finding none.
    void TearDown() override {
        DateTime::SetLocalOffsetOverride(std::nullopt);
        DateTime::SetUtcNowOverride(std::nullopt);
    }
};

TEST_F(DateTimeTest, CalendarFieldsAndArithmetic) {
    // The last seconds of a leap day: two more seconds carry through minute, hour, day and month
    // to 00:00:00.250 on 1 March.
    DateTime d(2024, 2, 29, 23, 59, 58, 250, DateTimeKind::Utc);
    EXPECT_EQ(2024, d.Year());
    EXPECT_EQ(2, d.Month());
    EXPECT_EQ(29, d.Day());
    EXPECT_EQ(23, d.Hour());
    EXPECT_EQ(59, d.Minute());
    EXPECT_EQ(58, d.Second());
    EXPECT_EQ(250, d.Millisecond());
    // Days are counted from Sunday as 0.
    EXPECT_EQ(4, d.DayOfWeek());  // Thursday
    DateTime next = d.AddSeconds(2);
    EXPECT_EQ(3, next.Month());
    EXPECT_EQ(1, next.Day());
    EXPECT_EQ(0, next.Hour());
    EXPECT_EQ(DateTime(2024, 2, 29), d.Date());
    // Cutting off the time of day keeps the kind.
    EXPECT_EQ(DateTimeKind::Utc, d.Date().Kind());
    // 2025 is no leap year, so 28 February is followed by 1 March.
    EXPECT_EQ(DateTime(2025, 3, 1), DateTime(2025, 2, 28).AddDays(1));
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 0, 0), DateTime(2025, 1, 1).AddHours(-1));
    EXPECT_EQ(DateTime(2025, 1, 1, 0, 30, 0), DateTime(2025, 1, 1).AddMinutes(30));
    EXPECT_EQ(DateTime(1, 1, 1), DateTime::MinValue());
    EXPECT_EQ(0, DateTime::MinValue().Ticks());
    // Leaving the range throws at either end and does not wrap around. A day that the calendar
    // lacks throws the same type.
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);

    TimeSpan span = DateTime(2025, 1, 2, 1, 2, 3) - DateTime(2025, 1, 1);
    // 86400 + 3600 + 120 + 3. The parts below split up the same span, so Hours() is 1 and not 25.
    EXPECT_EQ(90123.0, span.TotalSeconds());
    EXPECT_EQ(1, span.Days());
    EXPECT_EQ(1, span.Hours());
    EXPECT_EQ(2, span.Minutes());
    EXPECT_EQ(3, span.Seconds());
    EXPECT_TRUE(DateTime(2025, 1, 1) < DateTime(2025, 1, 2));
    EXPECT_EQ("1.01:02:03", span.ToString());
    // One sign stands before the whole text. The fraction has seven digits when written and is
    // absent for whole seconds, as in the line above.
    EXPECT_EQ("-00:00:01.5000000", TimeSpan::FromSeconds(-1.5).ToString());
}

TEST_F(DateTimeTest, TimeSpanFromSecondsRoundsToMilliseconds) {
    TimeSpan t = TimeSpan::FromSeconds(100);
    EXPECT_EQ(1, t.Minutes());
    EXPECT_EQ(40, t.Seconds());
    EXPECT_EQ("01:40", vb::Format("{0:D2}:{1:D2}", t.Minutes(), t.Seconds()));
    EXPECT_EQ(1235.0, TimeSpan::FromSeconds(1.2345).TotalMilliseconds());    // 1234.5 ms -> 1235
    EXPECT_EQ(1234.0, TimeSpan::FromSeconds(1.23449).TotalMilliseconds());
    // Halves round away from zero on both sides: -1234.5 ms becomes -1235.
    EXPECT_EQ(-1235.0, TimeSpan::FromSeconds(-1.2345).TotalMilliseconds());
    // Rounding comes before the split into parts: 59999.6 ms becomes 60000, so a clock text reads
    // 01:00 and never 00:60.
    TimeSpan almostMinute = TimeSpan::FromSeconds(59.9996);  // rounds up to a whole minute
    EXPECT_EQ(1, almostMinute.Minutes());
    EXPECT_EQ(0, almostMinute.Seconds());
    EXPECT_EQ(5, TimeSpan::FromSeconds(3900).Minutes());  // minutes within the hour
    EXPECT_EQ(1, TimeSpan::FromSeconds(3900).Hours());
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
}

TEST_F(DateTimeTest, RoundTripTextAndLocalConversion) {
    DateTime utc(2025, 1, 31, 22, 5, 9, 123, DateTimeKind::Utc);
    // A tick is 100 ns, so 123 ms and 4567 ticks make the fraction .1234567, finer than
    // milliseconds can hold.
    utc = utc.AddTicks(4567);
    EXPECT_EQ("2025-01-31T22:05:09.1234567Z", utc.ToString("o"));
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(DateTimeKind::Local, local.Kind());
    EXPECT_EQ("2025-02-01T01:05:09.1234567+03:00", local.ToString("o"));
    EXPECT_EQ(1, local.Day());  // a later calendar date than in UTC
    EXPECT_EQ(utc, local.ToUniversalTime());
    // Changing the kind leaves the clock reading alone. It only decides the ending: Z for UTC, the
    // offset for local, nothing for unspecified.
    EXPECT_EQ("2025-01-31T22:05:09.1234567", DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).ToString("o"));

    // Both parts are negative because they are added up: -5 h and -30 min make -05:30, whereas +30
    // would make -04:30.
    DateTime::SetLocalOffsetOverride(TimeSpan(-5, -30, 0));
    EXPECT_EQ("2025-01-31T16:35:09.1234567-05:30", utc.ToLocalTime().ToString("o"));

    // The local text carries its own offset, so both texts lead back to one instant.
    for (const DateTime& d : {utc, utc.ToLocalTime()}) {
        DateTime back;
        ASSERT_TRUE(DateTime::TryParse(d.ToString("o"), back));
        EXPECT_EQ(utc, back);  // the same instant, in UTC
        EXPECT_EQ(DateTimeKind::Utc, back.Kind());
    }
}

TEST_F(DateTimeTest, DefaultAndOtherTexts) {
    DateTime d(2025, 1, 5, 9, 3, 7);
    // The month comes first: this is 5 January.
    EXPECT_EQ("01/05/2025 09:03:07", d.ToString());
    EXPECT_EQ("01/05/2025 09:03:07", vb::Format("{0}", d));
    EXPECT_EQ("2025-01-05T09:03:07", d.ToString("s"));
    // All seven digits are written even when zero. No ending follows, since a date built without a
    // kind is unspecified.
    EXPECT_EQ("2025-01-05T09:03:07.0000000", vb::Format("{0:o}", d));
    EXPECT_EQ("00:00:00", vb::Format("{0}", TimeSpan()));
    // ToString refuses this pattern by throwing, although TryParseExact below does read patterns.
    EXPECT_THROW(d.ToString("yyyy"), std::invalid_argument);
}

// For texts without an offset, `utc` is simply the clock reading as written. Rows with ok false
// leave the last two fields empty, and they are not compared.
struct IsoCase {
    const char* text;
    bool ok;
    DateTime utc;
    DateTimeKind kind;
};

TEST_F(DateTimeTest, ParsesIsoTextsIntoUtc) {
    const DateTime at(2025, 3, 9, 12, 34, 56);
    // Offsets are taken off: 15:34:56+03:00, 07:04:56-05:30 and 01:34:56+1300 on the next day are
    // all 12:34:56 UTC. An eighth fraction digit is rounded, so .12345678 gives 1234568 ticks.
    // Texts without an offset are not shifted by the local +03:00. Blanks around the text are
    // accepted, but other trailing characters are not.
    const IsoCase cases[] = {
        {"2025-03-09T12:34:56Z", true, at, DateTimeKind::Utc},
        {"2025-03-09T12:34:56.1234567Z", true, at.AddTicks(1234567), DateTimeKind::Utc},
        {"2025-03-09T12:34:56.123456+00:00", true, at.AddTicks(1234560), DateTimeKind::Utc},  // time service form
        {"2025-03-09T15:34:56+03:00", true, at, DateTimeKind::Utc},
        {"2025-03-09T07:04:56.000-05:30", true, at, DateTimeKind::Utc},
        {"2025-03-10T01:34:56+1300", true, at, DateTimeKind::Utc},
        {"2025-03-09 12:34:56z", true, at, DateTimeKind::Utc},
        {"  2025-03-09T12:34:56Z \n", true, at, DateTimeKind::Utc},
        {"2025-03-09T12:34:56.12345678Z", true, at.AddTicks(1234568), DateTimeKind::Utc},
        {"2025-03-09T12:34:56", true, at, DateTimeKind::Unspecified},
        {"2025-03-09T12:34", true, DateTime(2025, 3, 9, 12, 34, 0), DateTimeKind::Unspecified},
        {"2025-03-09", true, DateTime(2025, 3, 9), DateTimeKind::Unspecified},
        {"2025-01-01T00:30:00+01:00", true, DateTime(2024, 12, 31, 23, 30, 0), DateTimeKind::Utc},
        {"Sun, 09 Mar 2025 12:34:56 GMT", true, at, DateTimeKind::Utc},
        {"", false, {}, {}},
        {"   ", false, {}, {}},
        {"2025-02-30T00:00:00Z", false, {}, {}},
        {"2025-03-09T24:00:00Z", false, {}, {}},
        {"2025-03-09T12:34:56+15:00", false, {}, {}},
        {"2025-03-09T12:34:56Zjunk", false, {}, {}},
        {"2025-3-9", false, {}, {}},
        {"hello", false, {}, {}},
        {"0001-01-01T00:00:00+01:00", false, {}, {}},  // before MinValue in UTC
    };
    for (const IsoCase& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime out;
        ASSERT_EQ(c.ok, DateTime::TryParse(c.text, out));
        if (!c.ok) continue;
        // Equality looks at the clock value alone: `at` matches results of both kinds, so the kind
        // needs a check of its own.
        EXPECT_EQ(c.utc, out);
        EXPECT_EQ(c.kind, out.Kind());
    }
    // Parse reports failure through an empty optional and does not throw.
    EXPECT_FALSE(DateTime::Parse("nope").has_value());
}

TEST_F(DateTimeTest, HttpDates) {
    DateTime d;
    ASSERT_TRUE(DateTime::TryParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT", d));
    EXPECT_EQ(DateTime(1994, 11, 6, 8, 49, 37), d);
    EXPECT_EQ(DateTimeKind::Utc, d.Kind());
    EXPECT_EQ("Sun, 06 Nov 1994 08:49:37 GMT", d.ToHttpDate());
    EXPECT_EQ("Sun, 06 Nov 1994 08:49:37 GMT", d.ToLocalTime().ToString("r"));  // written in UTC
    // Letter case, a one-digit day and UTC in place of GMT are all tolerated.
    EXPECT_TRUE(DateTime::TryParseHttpDate("sun, 6 nov 1994 08:49:37 UTC", d));
    // 6 November 1994 was a Sunday; the day name is checked against the date and not skipped.
    EXPECT_FALSE(DateTime::TryParseHttpDate("Mon, 06 Nov 1994 08:49:37 GMT", d));  // wrong day name
    EXPECT_FALSE(DateTime::TryParseHttpDate("Sun, 06 Nov 1994 08:49:37 +0300", d));
    EXPECT_FALSE(DateTime::TryParseHttpDate("Sun, 06 Foo 1994 08:49:37 GMT", d));
    // The older form with a full day name and a two-digit year is refused.
    EXPECT_FALSE(DateTime::TryParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT", d));
    EXPECT_FALSE(DateTime::TryParseHttpDate("", d));
}

// The century turns between 29 and 30: 15.06.29 is 2029, while 15.06.30 is 1930. The calendar is
// applied after that, so 29.02.00 passes as a day of leap year 2000 and 29.02.25 fails.
TEST_F(DateTimeTest, ParseExactTwoDigitDates) {
    struct C {
        const char* text;
        bool ok;
        int y, m, d;
    };
    const C cases[] = {
        {"01.01.25", true, 2025, 1, 1},  {"31.12.24", true, 2024, 12, 31}, {"15.06.29", true, 2029, 6, 15},
        {"15.06.30", true, 1930, 6, 15}, {"01.01.99", true, 1999, 1, 1},   {"29.02.00", true, 2000, 2, 29},
        {"1.1.25", false, 0, 0, 0},      {"01/01/25", false, 0, 0, 0},     {"01.01.2025", false, 0, 0, 0},
        {"32.01.25", false, 0, 0, 0},    {"29.02.25", false, 0, 0, 0},     {" 01.01.25", false, 0, 0, 0},
        {"01.01.25 ", false, 0, 0, 0},   {"", false, 0, 0, 0},             {"aa.bb.cc", false, 0, 0, 0},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime out;
        // "dd" and "MM" demand two digits and blanks are not trimmed, unlike in TryParse. The
        // "1.1.25" refused here is read further down with "d.M.yy".
        ASSERT_EQ(c.ok, DateTime::TryParseExact(c.text, "dd.MM.yy", out));
        // Rejected rows hold zeros, which make no valid date, so no DateTime may be built from
        // them.
        if (c.ok) {
            EXPECT_EQ(DateTime(c.y, c.m, c.d), out);
            EXPECT_EQ(DateTimeKind::Unspecified, out.Kind());
        }
    }
    DateTime out;
    EXPECT_TRUE(DateTime::TryParseExact("2025-01-31 07:05:09", "yyyy-MM-dd HH:mm:ss", out));
    EXPECT_EQ(DateTime(2025, 1, 31, 7, 5, 9), out);
    EXPECT_TRUE(DateTime::TryParseExact("1.1.25", "d.M.yy", out));
    EXPECT_FALSE(DateTime::TryParseExact("Jan 2025", "MMM yyyy", out));  // month names are not read
}

TEST_F(DateTimeTest, CalendarDateComparisonsAcrossZones) {
    // The unlock check compares local calendar dates: 00:00 local on the unlock day counts.
    DateTime unlock;
    ASSERT_TRUE(DateTime::TryParseExact("01.01.25", "dd.MM.yy", unlock));
    // 21:00 UTC is 00:00 on 1 January at +03:00, the first moment that counts; one second earlier
    // is still 31 December.
    DateTime justAfterMidnightLocal = DateTime(2024, 12, 31, 21, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_GE(justAfterMidnightLocal.Date(), unlock.Date());
    DateTime beforeMidnightLocal = DateTime(2024, 12, 31, 20, 59, 59, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_LT(beforeMidnightLocal.Date(), unlock.Date());
}

TEST_F(DateTimeTest, NowFollowsTheClockOrTheOverride) {
    // Read before an override is set, so this is the real clock.
    DateTime a = DateTime::UtcNow();
    EXPECT_EQ(DateTimeKind::Utc, a.Kind());
    EXPECT_GT(a.Year(), 2020);
    DateTime fixed(2030, 5, 6, 23, 30, 0, 0, DateTimeKind::Utc);
    DateTime::SetUtcNowOverride(fixed);
    EXPECT_EQ(fixed, DateTime::UtcNow());
    // Derived from the frozen UTC time plus the fixture's offset: 23:30 on the 6th becomes 02:30
    // on the 7th.
    DateTime now = DateTime::Now();
    EXPECT_EQ(DateTimeKind::Local, now.Kind());
    EXPECT_EQ(7, now.Day());
    EXPECT_EQ(2, now.Hour());
}

// Written with TEST and not TEST_F, so that no +03:00 override is in force.
TEST(DateTimeSystemZone, LocalOffsetComesFromTheSystemZone) {
    // Without an override the offset is the system's; converting there and back is lossless.
    DateTime utc(2025, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(utc, local.ToUniversalTime());
    // Subtraction takes the two clock readings as they stand, whatever their kinds, so the
    // difference is the offset itself. No hours are spelled out because they vary with the
    // machine's zone.
    EXPECT_EQ((local - utc), DateTime::LocalOffsetAt(utc));
}

}  // namespace
