// Calendar dates and times (DateTime) and durations (TimeSpan) in ticks of 100 ns.
//
// A DateTime counts ticks since 0001-01-01 00:00:00 and carries a kind: Utc, Local (the system's time
// zone, or a fixed offset forced by tests) or Unspecified. Comparisons and subtraction look at the
// ticks only, never at the kind. Texts always use the invariant format:
//   ToString()      "MM/dd/yyyy HH:mm:ss"                     01/31/2025 14:05:09
//   ToString("o")   "yyyy-MM-ddTHH:mm:ss.fffffff" + zone      2025-01-31T14:05:09.1234567Z / +03:00
//   ToString("s")   "yyyy-MM-ddTHH:mm:ss"
//   ToString("r")   HTTP date (RFC 1123), converted to UTC     Fri, 31 Jan 2025 14:05:09 GMT
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                 milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    // These round to the nearest millisecond; NaN or a value beyond the range throws.
    static TimeSpan FromMilliseconds(double v);
    static TimeSpan FromSeconds(double v);
    static TimeSpan FromMinutes(double v);
    static TimeSpan FromHours(double v);
    static TimeSpan FromDays(double v);

    constexpr int64_t Ticks() const { return ticks_; }
    // Components, truncated toward zero: Minutes() is the minutes within the hour.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;  // MinValue, Unspecified
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();  // local
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime SpecifyKind(DateTime d, DateTimeKind kind) { return DateTime(d.ticks_, kind); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }  // 0 = Sunday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // These throw std::out_of_range when the result is before MinValue or after MaxValue.
    DateTime Add(TimeSpan t) const { return AddTicks(t.Ticks()); }
    DateTime AddTicks(int64_t t) const;
    DateTime AddMilliseconds(double v) const;
    DateTime AddSeconds(double v) const;
    DateTime AddMinutes(double v) const;
    DateTime AddHours(double v) const;
    DateTime AddDays(double v) const;

    // Utc stays; Local and Unspecified are taken as local time.
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified are taken as UTC.
    DateTime ToLocalTime() const;

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan t) const { return Add(t); }
    DateTime operator-(TimeSpan t) const { return AddTicks(-t.Ticks()); }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    std::string ToString() const;  // "MM/dd/yyyy HH:mm:ss"
    // "" and "G": the default; "o"/"O": round trip; "s": sortable; "r"/"R": HTTP date.
    // Any other format throws std::invalid_argument.
    std::string ToString(std::string_view format) const;
    std::string ToHttpDate() const;  // RFC 1123, in UTC

    // ISO 8601 ("2025-01-31", "2025-01-31T14:05", "2025-01-31T14:05:09.123+03:00", "...Z") or an HTTP
    // date. A text with a zone (Z, an offset, GMT) gives that instant in UTC (kind Utc); one without
    // gives kind Unspecified. Surrounding white space is allowed, anything else fails.
    static bool TryParse(std::string_view text, DateTime& out);
    static std::optional<DateTime> Parse(std::string_view text);
    // "Fri, 31 Jan 2025 14:05:09 GMT" (the day name must match the date); kind Utc.
    static bool TryParseHttpDate(std::string_view text, DateTime& out);
    // Exactly the given invariant pattern. Tokens: dd MM HH mm ss (exactly two digits), d M H m s
    // (one or two), yyyy (four), yy (two: 00-29 -> 2000-2029, 30-99 -> 1930-1999); any other
    // character must appear as written. Kind Unspecified.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // The local time zone: the system's, unless a test forces a fixed offset.
    static TimeSpan LocalOffsetAt(DateTime utc);
    static void SetLocalOffsetOverride(std::optional<TimeSpan> offset);
    // A fixed "now" for tests (UtcNow returns it, Now its local time); nullopt: the system clock.
    static void SetUtcNowOverride(std::optional<DateTime> utc);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Texts for Format("{0}", ...).
std::string ToText(const DateTime& v, std::string_view specifier = {});
std::string ToText(const TimeSpan& v, std::string_view specifier = {});

}  // namespace vb
