/*
 * Calendar and clock arithmetic on one number, the count of 100-nanosecond ticks since 0001-01-01.
 * Dates are turned into day counts and back by a pair of integer formulas, and the constructor,
 * the parsers and the formatters are built on that pair. Parsers report bad text by returning
 * false, while the constructor and the arithmetic throw. The current time and the local offset
 * come from the system unless an override is set in one mutex-guarded object that all threads
 * share. The kind stored with a value decides whether a conversion shifts it.
 */
#include "engine/core/datetime.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace vb {

namespace {

// 719,162 days of 864,000,000,000 ticks each.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
// Links the day count used here, where 0001-01-01 is day 0, to formulas that count from 1970.
constexpr int64_t kDaysTo1970 = 719'162;

// Indexed by DayOfWeek with Sunday as 0. ToHttpDate writes these names and ParseHttp compares
// against them, so the order matters to both.
const char* const kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed by month minus one.
const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 0001-01-01 of a proleptic Gregorian date (valid input assumed).
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year. The year then starts in March
    // and the leap day is its last day, so it does not shift the months after it.
    y -= m <= 2;
    // An era is 400 years or 146,097 days, after which the calendar repeats. The -399 makes the
    // division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March is month 0 here, and (153 * month + 2) / 5 is the number of days before it: 0 for
    // March, 31 for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // 2000-03-01 has era 5 and 0 for the rest, which gives 5 * 146097 - 719468 + 719162 = 730179.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kDaysTo1970;  // 719468: days from 0000-03-01 to 1970-01-01
}

// The inverse of DaysFromCivil, with the same eras and the same year starting in March.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days - kDaysTo1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would come to 400, a year too
    // many.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Reverses the month formula: day 30 gives 152 / 153 = 0, March, and day 31 gives 157 / 153 =
    // 1, April.
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they belong to.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Replacements for the system's time and offset. An empty value means the system is asked; `mu`
// must be held to read or write either one.
struct Clock {
    std::mutex mu;
    std::optional<TimeSpan> offset;
    std::optional<DateTime> now;
};
// Created on first use, so it is ready even for calls made while other static objects are being
// set up.
Clock& TheClock() {
    static Clock c;
    return c;
}

[[noreturn]] void Unrepresentable() {
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
}

// Converts a count of units to ticks, rounding halves away from zero: 1.5 seconds are 15,000,000
// ticks.
int64_t RoundedTicks(double value, int64_t scale) {
    if (std::isnan(value)) throw std::invalid_argument("The value is not a number.");
    double t = value * static_cast<double>(scale);
    // The limits lie just inside the range of int64_t, so llround gets a value it can represent.
    // Infinities fail here too.
    if (!(t > -9.2e18 && t < 9.2e18)) Unrepresentable();
    return std::llround(t);
}

// Milliseconds rounded half away from zero, the way durations made from seconds are rounded.
TimeSpan Interval(double value, double msPerUnit) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // The cast below cuts off the fraction, so adding half a millisecond first makes it round: 1.5
    // becomes 2 and -1.5 becomes -2.
    double ms = value * msPerUnit + (value >= 0 ? 0.5 : -0.5);
    // The largest whole number of milliseconds whose ticks fit in int64_t. It is tested before the
    // cast and the multiplication, which could overflow otherwise.
    constexpr double kMaxMs = 922337203685477.0;
    if (ms > kMaxMs || ms < -kMaxMs) throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond);
}

// Conversions between local time and UTC stop at the first or last representable instant. AddTicks
// throws in that situation.
int64_t ClampTicks(int64_t t) { return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t); }

// Writes the last two digits of a value that must not be negative: 7 gives "07".
void Two(std::string& s, int v) {
    s += static_cast<char>('0' + v / 10 % 10);
    s += static_cast<char>('0' + v % 10);
}
// For values 0 to 9999; year 7 becomes "0007".
void Four(std::string& s, int v) {
    Two(s, v / 100);
    Two(s, v % 100);
}

// The sign is written first and removed, because Two needs a value that is not negative: -330
// minutes give "-05:30". Seconds of an offset are dropped.
std::string OffsetText(TimeSpan off) {
    std::string s;
    int64_t minutes = off.Ticks() / TimeSpan::TicksPerMinute;
    s += minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    Two(s, static_cast<int>(minutes / 60));
    s += ':';
    Two(s, static_cast<int>(minutes % 60));
    return s;
}

// A small cursor over the text being parsed.
struct Reader {
    // A view, so the text must stay alive while the reader is used.
    std::string_view s;
    size_t i = 0;
    bool end() const { return i >= s.size(); }
    // Returns a zero character at the end, so callers can compare without testing for the end
    // first.
    char peek() const { return end() ? '\0' : s[i]; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    bool eatAny(const char* set) {
        if (end()) return false;
        for (const char* p = set; *p; ++p)
            if (s[i] == *p) { ++i; return true; }
        return false;
    }
    // Exactly n digits.
    bool digits(int n, int& out) {
        out = 0;
        for (int k = 0; k < n; ++k) {
            if (end() || s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i++] - '0');
        }
        return true;
    }
    // Between lo and hi digits (as many as there are, up to hi).
    bool digitsRange(int lo, int hi, int& out) {
        out = 0;
        int k = 0;
        while (k < hi && !end() && s[i] >= '0' && s[i] <= '9') {
            out = out * 10 + (s[i++] - '0');
            ++k;
        }
        return k >= lo;
    }
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimBlank(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The month is tested before DaysInMonth uses it. Years run from 1 to 9999.
bool ValidDate(int y, int m, int d) {
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DateTime::DaysInMonth(y, m);
}

// Does no checking; callers validate first. 0001-01-01 00:00:00 gives 0.
int64_t TicksOf(int y, int mo, int d, int h, int mi, int s) {
    return DaysFromCivil(y, mo, d) * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
           s * TimeSpan::TicksPerSecond;
}

// Reads a date alone, or a date with hours and minutes and optional seconds, fraction and zone.
// `out` is written only on success, so TryParse can go on to the other format.
bool ParseIso(std::string_view text, DateTime& out) {
    Reader r{text};
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!r.digits(4, y) || !r.eat('-') || !r.digits(2, mo) || !r.eat('-') || !r.digits(2, d)) return false;
    if (!ValidDate(y, mo, d)) return false;
    int64_t fracTicks = 0;
    bool zone = false;
    int64_t offsetTicks = 0;
    if (!r.end()) {
        if (!r.eatAny("Tt ")) return false;
        if (!r.digits(2, h) || !r.eat(':') || !r.digits(2, mi)) return false;
        if (r.eat(':')) {
            if (!r.digits(2, sec)) return false;
            if (r.eatAny(".,")) {
                // Seven digits are ticks; an eighth rounds, the rest are ignored.
                int n = 0;
                while (!r.end() && r.peek() >= '0' && r.peek() <= '9') {
                    int digit = r.s[r.i++] - '0';
                    // ".12345678" gives 1234567 and then 1234568 because the eighth digit is at
                    // least 5. ".99999995" rounds up to 10,000,000 ticks, a full second, which
                    // carries over when the parts are added.
                    if (n < 7) fracTicks = fracTicks * 10 + digit;
                    else if (n == 7 && digit >= 5) fracTicks += 1;
                    ++n;
                }
                if (n == 0) return false;
                // Fills up to seven digits: ".5" is read as 5 and becomes 5,000,000 ticks.
                for (int k = n; k < 7; ++k) fracTicks *= 10;
            }
        }
        // A leap second written as 60 is refused.
        if (h > 23 || mi > 59 || sec > 59) return false;
        if (r.eatAny("Zz")) {
            zone = true;
        } else if (r.peek() == '+' || r.peek() == '-') {
            bool neg = r.peek() == '-';
            ++r.i;
            int oh, om = 0;
            if (!r.digits(2, oh)) return false;
            // Accepts "+05:30", "+0530" and "+05"; after a colon the minutes are required.
            if (r.eat(':')) {
                if (!r.digits(2, om)) return false;
            } else if (!r.end()) {
                if (!r.digits(2, om)) return false;
            }
            // Offsets reach up to 14 hours in either direction: 14:00 passes and 14:01 does not.
            if (oh > 14 || om > 59 || oh * 60 + om > 14 * 60) return false;
            zone = true;
            offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (neg ? -1 : 1);
        }
        if (!r.end()) return false;
    }
    // The offset is subtracted to reach UTC: 12:00+02:00 is 10:00 UTC.
    int64_t ticks = TicksOf(y, mo, d, h, mi, sec) + fracTicks - offsetTicks;
    // The offset can push a date at either end out of range, as with 0001-01-01T00:00+01:00.
    if (ticks < 0 || ticks > DateTime::MaxTicks) return false;
    // Without a zone the clock reading is kept as it is and marked Unspecified.
    out = DateTime(ticks, zone ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    return true;
}

// Compares three letters without regard to ASCII case and returns the index, or -1 if there is no
// match.
int NameIndex(std::string_view name, const char* const* names, int count) {
    if (name.size() != 3) return -1;
    for (int k = 0; k < count; ++k) {
        bool eq = true;
        for (int c = 0; c < 3; ++c) {
            char a = name[c], b = names[k][c];
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
            if (a != b) { eq = false; break; }
        }
        if (eq) return k;
    }
    return -1;
}

bool ParseHttp(std::string_view text, DateTime& out) {
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    Reader r{text};
    if (text.size() < 3) return false;
    int dow = NameIndex(text.substr(0, 3), kDayNames, 7);
    if (dow < 0) return false;
    r.i = 3;
    int d, y, h, mi, sec;
    if (!r.eat(',') || !r.eat(' ') || !r.digitsRange(1, 2, d) || !r.eat(' ')) return false;
    // Makes sure three characters are left for the month name.
    if (r.i + 3 > text.size()) return false;
    // NameIndex gives -1 for an unknown month, which becomes 0 here and is refused on the next
    // line.
    int mo = NameIndex(text.substr(r.i, 3), kMonthNames, 12) + 1;
    if (mo <= 0) return false;
    r.i += 3;
    if (!r.eat(' ') || !r.digits(4, y) || !r.eat(' ')) return false;
    if (!r.digits(2, h) || !r.eat(':') || !r.digits(2, mi) || !r.eat(':') || !r.digits(2, sec) || !r.eat(' '))
        return false;
    std::string_view zone = text.substr(r.i);
    // The zone is compared with the whole rest of the text, so anything after it also makes the
    // parse fail.
    if (zone != "GMT" && zone != "UTC") return false;
    if (!ValidDate(y, mo, d) || h > 23 || mi > 59 || sec > 59) return false;
    DateTime dt(TicksOf(y, mo, d, h, mi, sec), DateTimeKind::Utc);
    // The weekday in the text must be the one the date really has.
    if (dt.DayOfWeek() != dow) return false;
    out = dt;
    return true;
}

}  // namespace

// ---- TimeSpan ---------------------------------------------------------------------------------

TimeSpan TimeSpan::FromMilliseconds(double v) { return Interval(v, 1.0); }
// These factories go through Interval, so they have a resolution of one millisecond:
// FromSeconds(0.0004) is zero.
TimeSpan TimeSpan::FromSeconds(double v) { return Interval(v, 1000.0); }
TimeSpan TimeSpan::FromMinutes(double v) { return Interval(v, 60'000.0); }
TimeSpan TimeSpan::FromHours(double v) { return Interval(v, 3'600'000.0); }
TimeSpan TimeSpan::FromDays(double v) { return Interval(v, 86'400'000.0); }

std::string TimeSpan::ToString() const {
    std::string s;
    int64_t t = ticks_;
    // The magnitude is unsigned because the smallest int64_t has no positive counterpart.
    uint64_t a = t < 0 ? 0ull - static_cast<uint64_t>(t) : static_cast<uint64_t>(t);
    if (t < 0) s += '-';
    uint64_t days = a / TicksPerDay;
    uint64_t rest = a % TicksPerDay;
    // Days appear only when there are some, and the fraction only when it is not zero:
    // "1.02:03:04.5000000", but "02:03:04".
    if (days) s += std::to_string(days) + ".";
    Two(s, static_cast<int>(rest / TicksPerHour));
    s += ':';
    Two(s, static_cast<int>(rest / TicksPerMinute % 60));
    s += ':';
    Two(s, static_cast<int>(rest / TicksPerSecond % 60));
    if (uint64_t frac = rest % TicksPerSecond) {
        char buf[16];
        std::snprintf(buf, sizeof buf, ".%07llu", static_cast<unsigned long long>(frac));
        s += buf;
    }
    return s;
}

// ---- DateTime ---------------------------------------------------------------------------------

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    // Throws for any part out of range, including hour 24 and second 60, before the ticks are
    // computed.
    if (!ValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    ticks_ = TicksOf(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

// An override is returned marked as UTC whatever kind it was set with. The lock is released before
// the system clock is read.
DateTime DateTime::UtcNow() {
    {
        Clock& c = TheClock();
        std::lock_guard<std::mutex> lock(c.mu);
        if (c.now) return DateTime(c.now->Ticks(), DateTimeKind::Utc);
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Nanoseconds are divided by 100 to get ticks; the remainder is cut off.
    return DateTime(kUnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond + ts.tv_nsec / 100,
                    DateTimeKind::Utc);
}

// Goes through UtcNow and LocalOffsetAt, so both overrides affect it.
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// Year, Month and Day each repeat the whole conversion. Code that needs all three calls
// CivilFromDays once, as ToString does.
int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return d;
}

// The sum is checked for int64_t overflow first and then against the range of DateTime. The kind
// is kept.
DateTime DateTime::AddTicks(int64_t t) const {
    int64_t r;
    if (__builtin_add_overflow(ticks_, t, &r) || r < 0 || r > MaxTicks) Unrepresentable();
    return DateTime(r, kind_);
}
// These round to whole ticks, not milliseconds: AddMilliseconds(0.5) adds 5,000 ticks.
DateTime DateTime::AddMilliseconds(double v) const { return AddTicks(RoundedTicks(v, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double v) const { return AddTicks(RoundedTicks(v, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double v) const { return AddTicks(RoundedTicks(v, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double v) const { return AddTicks(RoundedTicks(v, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double v) const { return AddTicks(RoundedTicks(v, TimeSpan::TicksPerDay)); }

// The offset in force at a UTC instant, positive east of Greenwich. An override applies to every
// instant; otherwise the system's time zone decides, with summer time included. If the system
// cannot convert the time, the offset is zero.
TimeSpan DateTime::LocalOffsetAt(DateTime utc) {
    {
        Clock& c = TheClock();
        std::lock_guard<std::mutex> lock(c.mu);
        if (c.offset) return *c.offset;
    }
    int64_t secs = (utc.Ticks() - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    time_t t = static_cast<time_t>(secs);
    tm local{};
    if (!localtime_r(&t, &local)) return TimeSpan();
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

// An empty value goes back to the system's time zone.
void DateTime::SetLocalOffsetOverride(std::optional<TimeSpan> offset) {
    Clock& c = TheClock();
    std::lock_guard<std::mutex> lock(c.mu);
    c.offset = offset;
}

// An empty value goes back to the system clock.
void DateTime::SetUtcNowOverride(std::optional<DateTime> utc) {
    Clock& c = TheClock();
    std::lock_guard<std::mutex> lock(c.mu);
    c.now = utc;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset that applies at the UTC instant this local time belongs to; a second look settles
    // times near a change of the offset.
    TimeSpan off = LocalOffsetAt(DateTime(ticks_, DateTimeKind::Utc));
    // Say the offset goes from +1 to +2 at 01:00 UTC and the local time is 01:30. The first look
    // takes 01:30 as UTC and finds +2; the second, at 23:30 UTC the day before, finds +1, which
    // gives the right 00:30 UTC.
    TimeSpan off2 = LocalOffsetAt(DateTime(ClampTicks(ticks_ - off.Ticks()), DateTimeKind::Utc));
    if (off2 != off) off = off2;
    return DateTime(ClampTicks(ticks_ - off.Ticks()), DateTimeKind::Utc);
}

// An Unspecified value is taken as UTC here, while ToUniversalTime takes it as local time.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    TimeSpan off = LocalOffsetAt(DateTime(ticks_, DateTimeKind::Utc));
    return DateTime(ClampTicks(ticks_ + off.Ticks()), DateTimeKind::Local);
}

// 2024 and 2000 are leap years, 1900 is not.
bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Returns 0 for a month that does not exist, so no day can be valid in it.
int DateTime::DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

std::string DateTime::ToString() const { return ToString(""); }

std::string DateTime::ToString(std::string_view format) const {
    int y, mo, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, mo, d);
    std::string s;
    // The default form puts the month first and uses a 24-hour clock: "11/06/1994 08:49:37".
    if (format.empty() || format == "G") {
        Two(s, mo);
        s += '/';
        Two(s, d);
        s += '/';
        Four(s, y);
        s += ' ';
        Two(s, Hour());
        s += ':';
        Two(s, Minute());
        s += ':';
        Two(s, Second());
        return s;
    }
    if (format == "o" || format == "O" || format == "s") {
        Four(s, y);
        s += '-';
        Two(s, mo);
        s += '-';
        Two(s, d);
        s += 'T';
        Two(s, Hour());
        s += ':';
        Two(s, Minute());
        s += ':';
        Two(s, Second());
        // "s" ends here, without fraction or zone.
        if (format == "s") return s;
        char buf[16];
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
        s += buf;
        // UTC is marked with Z, local time with its offset, found as the difference from its UTC
        // value, and Unspecified with nothing. ParseIso reads the first two back as UTC.
        if (kind_ == DateTimeKind::Utc) s += 'Z';
        else if (kind_ == DateTimeKind::Local) s += OffsetText(*this - ToUniversalTime());
        return s;
    }
    // Any other specifier ends in the exception below.
    if (format == "r" || format == "R") return ToHttpDate();
    throw std::invalid_argument("Input string was not in a correct format.");
}

// Converts to UTC first, so an Unspecified value is treated as local time. Fractions of a second
// are dropped, and ParseHttp accepts the result.
std::string DateTime::ToHttpDate() const {
    DateTime u = ToUniversalTime();
    int y, mo, d;
    CivilFromDays(u.ticks_ / TimeSpan::TicksPerDay, y, mo, d);
    std::string s = kDayNames[u.DayOfWeek()];
    s += ", ";
    Two(s, d);
    s += ' ';
    s += kMonthNames[mo - 1];
    s += ' ';
    Four(s, y);
    s += ' ';
    Two(s, u.Hour());
    s += ':';
    Two(s, u.Minute());
    s += ':';
    Two(s, u.Second());
    s += " GMT";
    return s;
}

// Surrounding blanks are ignored. The two formats cannot be confused, since one starts with a
// digit and the other with a weekday.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
    text = TrimBlank(text);
    if (text.empty()) return false;
    return ParseIso(text, out) || ParseHttp(text, out);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime d;
    if (!TryParse(text, d)) return std::nullopt;
    return d;
}

bool DateTime::TryParseHttpDate(std::string_view text, DateTime& out) { return ParseHttp(TrimBlank(text), out); }

// Walks through the format and the text together, one run of equal letters at a time, as in
// "dd/MM/yyyy HH:mm". Parts missing from the format stay at 0001-01-01 00:00:00.
bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& out) {
    Reader r{text};
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, sec = 0;
    size_t f = 0;
    while (f < format.size()) {
        char c = format[f];
        size_t run = 1;
        while (f + run < format.size() && format[f + run] == c) ++run;
        int v = 0;
        bool isToken = c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'm' || c == 's';
        if (!isToken) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return false;  // a token we do not read
            // Other characters must appear in the text exactly as in the format, as often as they
            // are repeated.
            for (size_t k = 0; k < run; ++k)
                if (!r.eat(c)) return false;
            f += run;
            continue;
        }
        if (c == 'y') {
            if (run == 2) {
                if (!r.digits(2, v)) return false;
                y = v < 30 ? 2000 + v : 1900 + v;  // two-digit years end at 2029
            } else if (run == 4) {
                if (!r.digits(4, y)) return false;
            } else {
                return false;
            }
        } else {
            if (run > 2) return false;
            // A doubled letter needs two digits; a single one takes one or two, so "d/M" reads
            // both "6/11" and "06/11".
            if (!(run == 2 ? r.digits(2, v) : r.digitsRange(1, 2, v))) return false;
            switch (c) {
                case 'd': d = v; break;
                case 'M': mo = v; break;
                case 'H': h = v; break;
                case 'm': mi = v; break;
                default: sec = v; break;
            }
        }
        f += run;
    }
    if (!r.end()) return false;
    // Checked after the whole text is read, because the day may come before the month and year
    // that limit it.
    if (!ValidDate(y, mo, d) || h > 23 || mi > 59 || sec > 59) return false;
    out = DateTime(TicksOf(y, mo, d, h, mi, sec), DateTimeKind::Unspecified);
    return true;
}

// An unknown specifier throws, as in DateTime::ToString.
std::string ToText(const DateTime& v, std::string_view specifier) { return v.ToString(specifier); }
// The specifier is ignored, as a TimeSpan has one text form.
std::string ToText(const TimeSpan& v, std::string_view) { return v.ToString(); }

}  // namespace vb
