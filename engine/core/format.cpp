// Composite formatting and value texts. Numbers always use the invariant number format: "." as the
// decimal separator, "," between groups of thousands, "-" for negatives. A malformed format text or
// a specifier a value does not support throws std::invalid_argument, so a caller can fall back.
#include "engine/core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/core/object.h"

namespace vb {

namespace {

[[noreturn]] void BadFormat() { throw std::invalid_argument("Input string was not in a correct format."); }
// Being noreturn lets the switches below end in a default case that calls this without returning a
// value.
[[noreturn]] void BadSpecifier() { throw std::invalid_argument("Format specifier was invalid."); }

// A standard numeric specifier: one letter and an optional precision ("F2", "D", "X8").
struct Spec {
    char letter = 0;      // 0 for the default form
    int precision = -1;   // -1 when not given
};

// Splits "F2" into letter F and precision 2; "F" alone leaves the precision at -1, so each caller
// applies its own default. Whether the letter suits the value is decided later, in the switch of
// FloatText or IntegerText.
Spec ParseSpec(std::string_view s) {
    Spec r;
    if (s.empty()) return r;
    char c = s[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) BadSpecifier();
    r.letter = c;
    if (s.size() > 1) {
        int p = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') BadSpecifier();
            p = p * 10 + (s[i] - '0');
            // Checked after each digit, so a long run of digits is rejected before p can overflow.
            if (p > 999) BadSpecifier();
        }
        r.precision = p;
    }
    return r;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Inserts "," between groups of three digits of an unsigned integer text.
std::string Group(std::string_view digits) {
    std::string out;
    size_t n = digits.size();
    out.reserve(n + n / 3);
    // A comma goes wherever the number of digits still to write is a multiple of three. "1234567"
    // has 7 digits, so commas fall at i = 1 and i = 4: "1,234,567". The i > 0 test stops "123456"
    // from starting with one.
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// "-" is dropped when every digit of the text is zero ("-0.00" -> "0.00").
std::string WithSign(bool negative, std::string body) {
    // The test runs on the finished, rounded text and not on the value, so -0.001 with two
    // decimals gives "0.00" while -0.01 keeps its sign.
    if (negative && body.find_first_of("123456789") != std::string::npos) return "-" + body;
    return body;
}

// printf of a non-negative finite double with conversion 'f' or 'e'.
std::string Printf(char conv, int decimals, double a) {
    const char* fmt = conv == 'f' ? "%.*f" : "%.*e";
    int n = std::snprintf(nullptr, 0, fmt, decimals, a);
    if (n <= 0) return "0";
    // The first snprintf only measures. The extra byte is for the terminator that the second call
    // writes, and the resize below drops it again.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, decimals, a);
    out.resize(static_cast<size_t>(n));
    return out;
}

// printf's text of |v| with `decimals` digits after the point ('f') or after the first digit ('e'),
// except that an exact tie rounds away from zero (2.5 -> "3", 0.125 -> "0.13"), as .NET's numeric
// formats do; every other value is the exact binary value rounded correctly. A double that is not a
// tie differs from one by more than 1e-17 of its size, so 20 more digits show whether it is one.
std::string PrintRoundedAway(double v, int decimals, char conv) {
    double a = std::fabs(v);
    std::string wide = Printf(conv, decimals + 20, a);
    // In 'e' form the digits stop at the exponent, so the tie test must not look past the 'e'.
    size_t end = conv == 'e' ? wide.find('e') : wide.size();
    size_t dot = wide.find('.');
    size_t cut = dot + 1 + static_cast<size_t>(decimals);  // the first digit that is dropped
    // A tie is a 5 followed by nothing but zeros. For 0.125 with two decimals the wide text is
    // "0.12500...", cut is 4, and wide[4] is the 5.
    bool tie = wide[cut] == '5' && wide.find_first_not_of('0', cut + 1) >= end;
    if (!tie) return Printf(conv, decimals, a);
    // With no decimals the text is cut before the point, so that 2.5 becomes "2" and then "3"
    // instead of "3.".
    std::string t = wide.substr(0, decimals > 0 ? cut : dot);
    // Adds one to the last kept digit by hand, carrying leftwards over nines and stepping over the
    // point. i ends at -1 only if every digit was a nine.
    int i = static_cast<int>(t.size()) - 1;
    for (; i >= 0; --i) {
        if (t[static_cast<size_t>(i)] == '.') continue;
        if (t[static_cast<size_t>(i)] != '9') { ++t[static_cast<size_t>(i)]; break; }
        t[static_cast<size_t>(i)] = '0';
    }
    if (i >= 0) return conv == 'e' ? t + wide.substr(end) : t;
    // The carry ran off the front: 9.5 with no decimals leaves "0" here and becomes "10".
    if (conv == 'f') return "1" + t;
    // "9.99e+00" rounded up: "1.00e+01".
    int ex = std::atoi(wide.c_str() + end + 1) + 1;
    // In 'e' form only one digit may stand before the point, so the mantissa restarts at 1 with
    // zeros and the exponent goes up by one.
    std::string m = decimals > 0 ? "1." + std::string(static_cast<size_t>(decimals), '0') : "1";
    char buf[16];
    std::snprintf(buf, sizeof buf, "e%+03d", ex);
    return m + buf;
}

// Fixed text of a finite double with `decimals` digits after the point. Without the sign.
std::string FixedAbs(double v, int decimals) { return PrintRoundedAway(v, decimals, 'f'); }

// Shortest round-trip digits of a finite non-zero value: value = 0.DIGITS x 10^scale.
struct Digits {
    std::string d;
    int scale = 0;
};

// The digits and decimal scale of a number written as "d.ddde+x".
Digits DigitsOfScientific(std::string_view s) {
    size_t e = s.find('e');
    Digits r;
    for (char c : s.substr(0, e))
        if (c != '.') r.d += c;
    int ex = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus sign is skipped first.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), ex);
    // The point moves from behind the first digit to in front of it, which raises the exponent by
    // one: "1.25e+00" is 0.125 x 10^1, so the digits are "125" and the scale is 1.
    r.scale = ex + 1;
    while (r.d.size() > 1 && r.d.back() == '0') r.d.pop_back();
    return r;
}

// T must stay the caller's own type. to_chars gives the fewest digits that read back as that type,
// so 0.1f yields "1"; widened to double first, it would yield the long expansion of the float's
// exact value.
template <class T>
Digits ShortestDigits(T v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    return DigitsOfScientific(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

// Digits of a finite non-zero value rounded to `sig` significant digits.
Digits SignificantDigits(double v, int sig) { return DigitsOfScientific(PrintRoundedAway(v, sig - 1, 'e')); }

// Zero-pads the exponent to at least minDigits and never shortens it: 5 with two digits gives
// "E+05", 100 gives "E+100".
std::string ExponentText(int exp, int minDigits, char letter) {
    std::string s(1, letter);
    s += exp < 0 ? '-' : '+';
    std::string d = std::to_string(exp < 0 ? -exp : exp);
    while (static_cast<int>(d.size()) < minDigits) d.insert(d.begin(), '0');
    return s + d;
}

// The general form: plain digits, or scientific "d.dddE+XX" when the decimal exponent is beyond
// `maxDigits` or below -4 (the rule of .NET's "G" specifier).
std::string GeneralLayout(const Digits& g, int maxDigits, char expLetter) {
    int scale = g.scale;
    // scale is the decimal exponent plus one. 0.0001 has scale -3 and stays plain; 0.00001 has
    // scale -4 and becomes "1E-05".
    if (scale > maxDigits || scale < -3) {
        std::string s(1, g.d[0]);
        if (g.d.size() > 1) { s += '.'; s.append(g.d, 1); }
        return s + ExponentText(scale - 1, 2, expLetter);
    }
    // Values below one: digits "1" with scale -3 become "0." + "000" + "1".
    if (scale <= 0) return "0." + std::string(static_cast<size_t>(-scale), '0') + g.d;
    std::string s;
    // Whole numbers get their trailing zeros back: digits "12" with scale 4 give "1200". Otherwise
    // the point falls inside the digits: "125" with scale 1 gives "1.25".
    if (static_cast<int>(g.d.size()) <= scale) {
        s = g.d + std::string(static_cast<size_t>(scale) - g.d.size(), '0');
    } else {
        s = g.d.substr(0, static_cast<size_t>(scale)) + "." + g.d.substr(static_cast<size_t>(scale));
    }
    return s;
}

std::string ScientificAbs(double v, int decimals, char letter) {
    std::string s = PrintRoundedAway(v, decimals, 'e');
    size_t e = s.find('e');
    // printf writes at least two exponent digits, while this form needs at least three, so the
    // exponent is read back and written again: "1.5e+03" becomes "1.5E+003".
    int ex = std::atoi(s.c_str() + e + 1);
    return s.substr(0, e) + ExponentText(ex, 3, letter);
}

template <class T>
std::string FloatText(T v, std::string_view specText, int roundTripDigits) {
    // Parsed before the NaN and infinity checks, so a malformed specifier throws whatever the
    // value is.
    Spec sp = ParseSpec(specText);
    char L = Upper(sp.letter);
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    bool neg = std::signbit(v);
    double d = static_cast<double>(v);
    switch (L) {
        case 0:
        case 'R':
        case 'G': {
            // Zero has no significant digits to lay out, so it leaves before the digit helpers;
            // negative zero also gives "0".
            if (v == 0) return "0";
            Digits g;
            int maxDigits;
            // Only an explicit precision above zero rounds to that many digits. "G", "G0", "R" and
            // the default form use the shortest round-trip digits, and a precision given with "R"
            // is ignored.
            if (L == 'G' && sp.precision > 0) {
                g = SignificantDigits(d, sp.precision);
                maxDigits = sp.precision;
            } else {
                g = ShortestDigits(v);
                maxDigits = std::max(static_cast<int>(g.d.size()), roundTripDigits);
            }
            return WithSign(neg, GeneralLayout(g, maxDigits, sp.letter == 'g' ? 'e' : 'E'));
        }
        case 'F':
            return WithSign(neg, FixedAbs(d, sp.precision < 0 ? 2 : sp.precision));
        // Only the part before the point is grouped; the decimals are put back untouched. 1234.5
        // gives "1,234.50".
        case 'N': {
            std::string f = FixedAbs(d, sp.precision < 0 ? 2 : sp.precision);
            size_t dot = f.find('.');
            std::string ip = f.substr(0, dot);
            std::string rest = dot == std::string::npos ? "" : f.substr(dot);
            return WithSign(neg, Group(ip) + rest);
        }
        case 'E':
            return WithSign(neg, ScientificAbs(d, sp.precision < 0 ? 6 : sp.precision, sp.letter));
        case 'P': {
            // Scaled to percent before rounding, so the precision counts decimals of the
            // percentage: 0.1234 gives "12.34 %".
            std::string f = FixedAbs(d * 100.0, sp.precision < 0 ? 2 : sp.precision);
            size_t dot = f.find('.');
            std::string ip = f.substr(0, dot);
            std::string rest = dot == std::string::npos ? "" : f.substr(dot);
            return WithSign(neg, Group(ip) + rest) + " %";
        }
        default:
            BadSpecifier();
    }
}

// Takes the value twice: mag is the magnitude for the decimal forms, bits the two's complement
// pattern for hexadecimal. For -5, mag is 5 and bits is FFFFFFFFFFFFFFFB.
std::string IntegerText(bool neg, unsigned long long mag, unsigned long long bits, std::string_view specText) {
    Spec sp = ParseSpec(specText);
    char L = Upper(sp.letter);
    std::string digits = std::to_string(mag);
    switch (L) {
        case 0:
        case 'G':
        case 'R':
            return neg ? "-" + digits : digits;
        // The precision is a minimum number of digits, not counting the sign: -5 with "D3" gives
        // "-005".
        case 'D':
            while (sp.precision > 0 && static_cast<int>(digits.size()) < sp.precision) digits.insert(digits.begin(), '0');
            return neg ? "-" + digits : digits;
        // Negative values show their 64-bit pattern and get no minus sign. The letter's case sets
        // the case of the digits, and the precision pads with zeros but never cuts.
        case 'X': {
            char buf[32];
            std::snprintf(buf, sizeof buf, sp.letter == 'x' ? "%llx" : "%llX", bits);
            std::string s(buf);
            while (sp.precision > 0 && static_cast<int>(s.size()) < sp.precision) s.insert(s.begin(), '0');
            return s;
        }
        // Built from the integer digits and not through a double, so values beyond 2^53 keep every
        // digit.
        case 'F': {
            int p = sp.precision < 0 ? 2 : sp.precision;
            std::string s = digits;
            if (p > 0) s += "." + std::string(static_cast<size_t>(p), '0');
            return neg ? "-" + s : s;
        }
        case 'N': {
            int p = sp.precision < 0 ? 2 : sp.precision;
            std::string s = Group(digits);
            if (p > 0) s += "." + std::string(static_cast<size_t>(p), '0');
            return neg ? "-" + s : s;
        }
        case 'E':
        case 'P': {
            // These two forms do go through a double, so a magnitude beyond 2^53 may be rounded
            // before it is printed.
            double d = static_cast<double>(mag);
            return FloatText(neg ? -d : d, specText, 17);
        }
        default:
            BadSpecifier();
    }
}

std::string Join(std::initializer_list<std::string> parts, const char* open) {
    std::string s = open;
    bool first = true;
    for (const std::string& p : parts) {
        if (!first) s += ", ";
        s += p;
        first = false;
    }
    return s + ")";
}

// One UTF-8 code point at s[i]; advances i. Invalid bytes come back as themselves (as negative values
// offset by 1, so they are never mapped).
long NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Uses up a single byte, so decoding resumes at the very next one. Byte 0xFF comes back as
    // -256, and AppendUtf8 turns that into 0xFF again.
    auto bad = [&]() -> long { ++i; return -1 - static_cast<long>(c); };
    if (c < 0x80) { ++i; return c; }
    // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot start a
    // multi-byte sequence, such as a stray continuation byte.
    int len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return bad();
    long cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return bad();
        // Each continuation byte adds six bits: D0 AF gives 0x10, then 0x10 << 6 | 0x2F = 0x42F.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

void AppendUtf8(std::string& out, long cp) {
    // Undoes the offset of NextCodePoint, so undecodable bytes survive a decode and encode round
    // trip.
    if (cp < 0) { out += static_cast<char>(-1 - cp); return; }
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Covers ASCII and Cyrillic letters only; every other code point, including the negative ones that
// stand for invalid bytes, comes back unchanged.
long LowerCodePoint(long c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;            // А..Я
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;            // Ѐ..Џ
    // In these blocks capitals and small letters alternate, with the capital on the even code, so
    // 0x0460 maps to 0x0461 and odd codes are already lower case.
    if (c >= 0x0460 && c <= 0x0481) return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x048A && c <= 0x04BF) return (c % 2 == 0) ? c + 1 : c;
    if (c == 0x04C0) return 0x04CF;
    // Here the capitals sit on the odd codes, because 0x04C0 has its partner at 0x04CF and shifts
    // the pairs by one.
    if (c >= 0x04C1 && c <= 0x04CE) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x04D0 && c <= 0x052F) return (c % 2 == 0) ? c + 1 : c;
    return c;
}

// Works on code points, not bytes: a lone byte 0xA0 arrives as a negative value and does not count
// as a space.
bool IsSpace(long c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

std::string ToText(bool v, std::string_view) { return v ? "True" : "False"; }

std::string ToText(long long v, std::string_view specifier) {
    // Negates in unsigned arithmetic, because the smallest long long has no positive counterpart
    // and negating it as signed would overflow.
    unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return IntegerText(v < 0, mag, static_cast<unsigned long long>(v), specifier);
}

std::string ToText(unsigned long long v, std::string_view specifier) { return IntegerText(false, v, v, specifier); }

// 17 digits for double and 9 for float are enough to tell any two values of the type apart. They
// also set where the default form turns scientific: 1e9 as a float has scale 10, which is above 9,
// and prints "1E+09".
std::string ToText(double v, std::string_view specifier) { return FloatText(v, specifier, 17); }
std::string ToText(float v, std::string_view specifier) { return FloatText(v, specifier, 9); }

std::string ToText(std::string_view v, std::string_view) { return std::string(v); }

std::string ToText(const Vector2& v, std::string_view specifier) {
    // The specifier applies to each component, and an empty one means two decimals here, not the
    // shortest form a lone number gets: "(1.00, 2.50)".
    std::string_view s = specifier.empty() ? std::string_view("F2") : specifier;
    return Join({ToText(v.x, s), ToText(v.y, s)}, "(");
}
std::string ToText(const Vector3& v, std::string_view specifier) {
    std::string_view s = specifier.empty() ? std::string_view("F2") : specifier;
    return Join({ToText(v.x, s), ToText(v.y, s), ToText(v.z, s)}, "(");
}
std::string ToText(const Vector2Int& v, std::string_view specifier) {
    // Has no default of its own, so an empty specifier prints plain integers: "(3, -4)".
    return Join({ToText(static_cast<long long>(v.x), specifier), ToText(static_cast<long long>(v.y), specifier)}, "(");
}
std::string ToText(const Quaternion& v, std::string_view specifier) {
    std::string_view s = specifier.empty() ? std::string_view("F5") : specifier;
    return Join({ToText(v.x, s), ToText(v.y, s), ToText(v.z, s), ToText(v.w, s)}, "(");
}
std::string ToText(const Color& v, std::string_view specifier) {
    std::string_view s = specifier.empty() ? std::string_view("F3") : specifier;
    return Join({ToText(v.r, s), ToText(v.g, s), ToText(v.b, s), ToText(v.a, s)}, "RGBA(");
}
std::string ToText(const Object* o, std::string_view) {
    // A destroyed object reads as "null" just like a null pointer; its memory is kept until the
    // end of the frame, so a pointer may still lead to it.
    if (!o || !o->alive()) return "null";
    return o->name();
}

namespace detail {

// Copies literal text and replaces each item with its argument's text. "{0,6:F1}" with 2.25 gives
// index 0, width 6 and specifier "F1"; the text "2.3" is then padded with three spaces on the
// left. Any throw discards what was built so far.
std::string FormatImpl(std::string_view fmt, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(fmt.size() + 16 * count);
    size_t i = 0, n = fmt.size();
    while (i < n) {
        char c = fmt[i];
        // Outside an item a closing brace is valid only when doubled, and then prints one.
        if (c == '}') {
            if (i + 1 < n && fmt[i + 1] == '}') { out += '}'; i += 2; continue; }
            BadFormat();
        }
        if (c != '{') { out += c; ++i; continue; }
        if (i + 1 < n && fmt[i + 1] == '{') { out += '{'; i += 2; continue; }
        // A format item: {index[,alignment][:format]}
        ++i;
        if (i >= n || fmt[i] < '0' || fmt[i] > '9') BadFormat();
        size_t index = 0;
        while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
            index = index * 10 + static_cast<size_t>(fmt[i] - '0');
            // Tested inside the loop, so a long index is refused before it can overflow.
            if (index > 1000000) BadFormat();
            ++i;
        }
        while (i < n && fmt[i] == ' ') ++i;
        long width = 0;
        if (i < n && fmt[i] == ',') {
            ++i;
            while (i < n && fmt[i] == ' ') ++i;
            bool left = false;
            if (i < n && fmt[i] == '-') { left = true; ++i; }
            if (i >= n || fmt[i] < '0' || fmt[i] > '9') BadFormat();
            while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
                width = width * 10 + (fmt[i] - '0');
                if (width >= 1000000) BadFormat();
                ++i;
            }
            while (i < n && fmt[i] == ' ') ++i;
            // The sign carries the side: a negative width aligns left and pads on the right.
            if (left) width = -width;
        }
        std::string_view specifier;
        if (i < n && fmt[i] == ':') {
            size_t start = ++i;
            while (i < n && fmt[i] != '}') {
                // The specifier runs to the first closing brace and may not contain an opening
                // one, so items cannot be nested and braces cannot be escaped inside it.
                if (fmt[i] == '{') BadFormat();
                ++i;
            }
            specifier = fmt.substr(start, i - start);
        }
        // Catches both text that ends inside an item and leftovers such as "{0 x}".
        if (i >= n || fmt[i] != '}') BadFormat();
        ++i;
        // Must come before args is read. Arguments that no item names are simply ignored.
        if (index >= count) {
            throw std::invalid_argument(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        }
        std::string text = args[index].text(args[index].value, specifier);
        size_t w = static_cast<size_t>(width < 0 ? -width : width);
        // The width is a minimum; longer text is never cut.
        if (text.size() < w) {
            std::string pad(w - text.size(), ' ');
            text = width < 0 ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

}  // namespace detail

std::string Trim(std::string_view s) {
    // begin == s.size() means that no visible character has been found yet, which also covers
    // empty input.
    size_t i = 0, begin = s.size(), end = 0;
    while (i < s.size()) {
        size_t at = i;
        long c = NextCodePoint(s, i);
        if (!IsSpace(c)) {
            if (begin == s.size()) begin = at;
            // Moves past each visible character, so it finally rests after the last one and inner
            // spaces are kept: " a b " gives begin 1 and end 4.
            end = i;
        }
    }
    if (begin == s.size()) return {};
    return std::string(s.substr(begin, end - begin));
}

std::string ToLower(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) AppendUtf8(out, LowerCodePoint(NextCodePoint(s, i)));
    return out;
}

// Ignores case only for the letters LowerCodePoint maps; others must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty search text would match at every position without moving pos forward, so the loop
    // would never end.
    if (from.empty()) return s;
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    for (;;) {
        size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out += to;
        // Continues behind the match in the source text, so inserted text is never searched again:
        // replacing "aa" with "b" in "aaa" gives "ba".
        pos = hit + from.size();
    }
    out.append(s, pos, std::string::npos);
    return out;
}

}  // namespace vb
