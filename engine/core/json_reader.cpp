/*
 * Reads JSON on demand from a string_view that must outlive the reader. One cursor, pos_, moves
 * forward as the caller opens containers, asks for the next key or element, and reads or skips the
 * value that follows. The value readers first call Peek, which skips white space and tells the
 * kind from one character, and then consume and check the value itself. depth_ and first_ are all
 * that is remembered about the open containers, so the caller has to keep objects and arrays apart
 * and close them in order. Every fault ends in Fail, which throws with the place pos_ stands at.
 */
#include "engine/core/json_reader.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace vb {

namespace {
// Just the four characters JSON allows between tokens; std::isspace would also accept a form feed,
// for example.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Expects a code point up to 0x10FFFF that is no surrogate, which StringInto sees to. 0x20AC takes
// the three-byte branch: the lead byte is 0xE2, followed by 0x82 and 0xAC.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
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

// Length of the well-formed UTF-8 sequence at s[i] (its lead byte at least 0x80), or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    // Past the end of the text this gives 0, which lies in none of the ranges below, so a sequence
    // cut off by the end counts as malformed.
    auto b = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    auto in = [](unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; };
    unsigned c = b(0);
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to 0, as do
    // stray continuation bytes and leads above 0xF4.
    if (in(c, 0xC2, 0xDF)) return in(b(1), 0x80, 0xBF) ? 2 : 0;
    // A second byte below 0xA0 would encode a value under 0x800, which has a shorter form.
    if (c == 0xE0) return in(b(1), 0xA0, 0xBF) && in(b(2), 0x80, 0xBF) ? 3 : 0;
    if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) return in(b(1), 0x80, 0xBF) && in(b(2), 0x80, 0xBF) ? 3 : 0;
    // Stopping at 0x9F keeps out the surrogates, 0xD800 to 0xDFFF.
    if (c == 0xED) return in(b(1), 0x80, 0x9F) && in(b(2), 0x80, 0xBF) ? 3 : 0;
    // The second byte starts at 0x90 because lower ones would encode values under 0x10000; for
    // 0xF4 below, it ends at 0x8F to stay within 0x10FFFF.
    if (c == 0xF0) return in(b(1), 0x90, 0xBF) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
    if (in(c, 0xF1, 0xF3)) return in(b(1), 0x80, 0xBF) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
    if (c == 0xF4) return in(b(1), 0x80, 0x8F) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
    return 0;
}
}  // namespace

JsonReader::JsonReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

// Line and column are counted from the start only when something fails, so normal reading does not
// pay for them. Columns count bytes, not characters. pos_ has to stand at the fault before this is
// called.
void JsonReader::Fail(const std::string& what) const {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw Error("not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

void JsonReader::SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
}

// Returns the next character after white space without consuming it; callers advance pos_
// themselves once they accept it.
char JsonReader::Expect(const char* what) {
    SkipSpace();
    if (pos_ >= text_.size()) Fail(std::string("the text ends where ") + what + " was expected");
    return text_[pos_];
}

// Consumes nothing but white space, so it may be called repeatedly. It looks at one character
// only: 't' already means Bool, and Literal checks the rest of the word later.
JsonReader::Kind JsonReader::Peek() {
    char c = Expect("a value");
    switch (c) {
        case '{': return Kind::Object;
        case '[': return Kind::Array;
        case '"': return Kind::String;
        case 't':
        case 'f': return Kind::Bool;
        case 'n': return Kind::Null;
        default:
            if (c == '-' || IsDigit(c)) return Kind::Number;
            Fail(std::string("a value was expected, not '") + c + "'");
    }
}

void JsonReader::Open() {
    // Tested before counting, so level 1000 still opens and level 1001 is refused, the same bound
    // ParseJson applies.
    if (depth_ >= kMaxJsonDepth) Fail("values nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    ++depth_;
    ++pos_;
    // The first item of a new container has no comma before it.
    first_ = true;
}

void JsonReader::BeginObject() {
    if (Peek() != Kind::Object) Fail("an object was expected");
    Open();
}

void JsonReader::BeginArray() {
    if (Peek() != Kind::Array) Fail("a list was expected");
    Open();
}

bool JsonReader::NextKey(std::string& key) {
    char c = Expect("a key or '}'");
    if (c == '}') {
        ++pos_;
        Close();
        // The container just closed was itself a value of its parent, so the parent's next item
        // needs a comma. This is why one flag serves all levels: in {"a":{},"b":1} it is false
        // after the inner brace, and the comma before "b" is required.
        first_ = false;
        return false;
    }
    if (!first_) {
        if (c != ',') Fail("',' or '}' was expected");
        ++pos_;
        // After a comma only a key will do, so the '}' in {"a":1,} fails the quote check below.
        c = Expect("a key");
    }
    first_ = false;
    if (c != '"') Fail("a key in quotes was expected");
    key.clear();
    StringInto(&key);
    if (Expect("':'") != ':') Fail("':' was expected after the key");
    ++pos_;
    return true;
}

// The comma is consumed here but the value is not looked at. For [1,] this returns true, and the
// read that follows fails at the ']'.
bool JsonReader::NextElement() {
    char c = Expect("a value or ']'");
    if (c == ']') {
        ++pos_;
        Close();
        first_ = false;
        return false;
    }
    if (!first_) {
        if (c != ',') Fail("',' or ']' was expected");
        ++pos_;
    }
    first_ = false;
    return true;
}

// pos_ must be on the opening quote; it ends up just past the closing one. With a null out the
// same checks run and nothing is stored, which is how Skip passes over strings.
void JsonReader::StringInto(std::string* out) {
    ++pos_;  // the opening quote
    for (;;) {
        if (pos_ >= text_.size()) Fail("the text ends inside a string");
        unsigned char c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            return;
        }
        if (c < 0x20) Fail("a control character inside a string");
        if (c == '\\') {
            if (pos_ + 1 >= text_.size()) Fail("the text ends inside a string");
            char e = text_[pos_ + 1];
            pos_ += 2;
            char plain = 0;
            switch (e) {
                case '"': plain = '"'; break;
                case '\\': plain = '\\'; break;
                case '/': plain = '/'; break;
                case 'b': plain = '\b'; break;
                case 'f': plain = '\f'; break;
                case 'n': plain = '\n'; break;
                case 'r': plain = '\r'; break;
                case 't': plain = '\t'; break;
                case 'u': break;
                default: Fail(std::string("an unknown escape '\\") + e + "'");
            }
            if (plain) {
                if (out) *out += plain;
                continue;
            }
            // Each digit shifts the value by four bits: "00e9" builds up 0, 0, 0xE and 0xE9. pos_
            // moves only after all four digits have proved valid.
            auto hex4 = [&]() {
                if (pos_ + 4 > text_.size()) Fail("\\u needs four hexadecimal digits");
                unsigned v = 0;
                for (int i = 0; i < 4; ++i) {
                    char h = text_[pos_ + i];
                    v <<= 4;
                    if (IsDigit(h)) v |= unsigned(h - '0');
                    else if (h >= 'a' && h <= 'f') v |= unsigned(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F') v |= unsigned(h - 'A' + 10);
                    else Fail("\\u needs four hexadecimal digits");
                }
                pos_ += 4;
                return v;
            };
            unsigned cp = hex4();
            if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("a low surrogate without a high one");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u')
                    Fail("a high surrogate without a low one");
                pos_ += 2;
                unsigned lo = hex4();
                if (lo < 0xDC00 || lo > 0xDFFF) Fail("a high surrogate without a low one");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            }
            if (out) AppendUtf8(*out, cp);
            continue;
        }
        size_t n = 1;
        // n stays 1 for ASCII; otherwise the condition sets it to the length of the sequence,
        // which is then copied whole.
        if (c >= 0x80 && (n = Utf8Length(text_, pos_)) == 0) Fail("a string that is not valid UTF-8");
        if (out) out->append(text_.substr(pos_, n));
        pos_ += n;
    }
}

std::string JsonReader::ReadString() {
    if (Peek() != Kind::String) Fail("a string was expected");
    std::string s;
    StringInto(&s);
    return s;
}

// Checks the JSON grammar itself, because from_chars would also take forms such as "007". After a
// leading 0 the integer part ends, so "01" yields "0" and the '1' left behind makes the next
// structural call fail.
std::string_view JsonReader::NumberText(bool& whole) {
    if (Peek() != Kind::Number) Fail("a number was expected");
    size_t start = pos_;
    whole = true;
    if (text_[pos_] == '-') ++pos_;
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("a digit was expected");
    if (text_[pos_] == '0') ++pos_;
    else
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '.') {
        whole = false;
        ++pos_;
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("a digit was expected after '.'");
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        whole = false;
        ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("a digit was expected in the exponent");
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    return text_.substr(start, pos_ - start);
}

JsonReader::Number JsonReader::ReadNumberFull() {
    bool whole;
    size_t start = pos_;
    std::string_view t = NumberText(whole);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large is refused; too small to tell from zero reads as zero. The order of magnitude
        // is the count of digits before the point (or minus the zeros after it) plus the exponent.
        size_t i = t[0] == '-' ? 1 : 0;
        // Needed because from_chars reports too large and too small with the same code. "1e400"
        // gives 1 + 400 = 401 and is refused; "0.001e-400" gives -2 - 400 = -402 and reads as
        // zero.
        long long mag = 0;
        size_t dot = t.find('.'), exp = t.find_first_of("eE");
        // npos is the largest size_t, so min picks whichever mark comes first, or npos when there
        // is neither.
        size_t intEnd = std::min(dot, exp) == std::string_view::npos ? t.size() : std::min(dot, exp);
        std::string_view ip = t.substr(i, intEnd - i);
        size_t nz = ip.find_first_not_of('0');
        if (nz != std::string_view::npos) {
            mag = static_cast<long long>(ip.size() - nz);
        } else if (dot != std::string_view::npos) {
            std::string_view fp = t.substr(dot + 1, (exp == std::string_view::npos ? t.size() : exp) - dot - 1);
            size_t f = fp.find_first_not_of('0');
            mag = f == std::string_view::npos ? -1000000 : -static_cast<long long>(f);
        }
        if (exp != std::string_view::npos) {
            long long e = 0;
            size_t k = exp + 1;
            bool neg = k < t.size() && t[k] == '-';
            if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
            // The cap keeps e from overflowing however many digits the exponent has.
            for (; k < t.size(); ++k) e = std::min<long long>(e * 10 + (t[k] - '0'), 100000000);
            mag += neg ? -e : e;
        }
        if (mag > 0) {
            pos_ = start;
            Fail("the number " + std::string(t) + " is out of range");
        }
        // The sign survives: a tiny negative number becomes -0.0.
        return {t[0] == '-' ? -0.0 : 0.0, false, 0};
    }
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        pos_ = start;
        Fail("the number " + std::string(t) + " cannot be read");
    }
    Number n{v, false, 0};
    // The text is parsed a second time because a double is exact only up to 2^53: 9007199254740993
    // keeps its last digit in integer but not in value. Whole numbers beyond a long long remain
    // usable as a double, with isInteger false.
    if (whole) {
        auto ri = std::from_chars(t.data(), t.data() + t.size(), n.integer);
        n.isInteger = ri.ec == std::errc() && ri.ptr == t.data() + t.size();
    }
    return n;
}

// Compares the whole word, so "nul" is refused here although Peek took it for null. What follows
// the word is left for the next call to judge.
void JsonReader::Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) Fail("a value was expected");
    pos_ += word.size();
}

bool JsonReader::ReadBool() {
    if (Peek() != Kind::Bool) Fail("true or false was expected");
    bool v = text_[pos_] == 't';
    Literal(v ? "true" : "false");
    return v;
}

void JsonReader::ReadNull() {
    if (Peek() != Kind::Null) Fail("null was expected");
    Literal("null");
}

void JsonReader::Skip() {
    // Without recursion: one entry per open container, which the depth limit bounds.
    std::vector<bool> objects;
    // Handles one value, but only opens a container and notes its kind; the loop below reads the
    // contents. Strings and numbers are checked as in a normal read, so skipped text has to be
    // valid too.
    auto one = [&]() {
        switch (Peek()) {
            case Kind::Object: BeginObject(); objects.push_back(true); break;
            case Kind::Array: BeginArray(); objects.push_back(false); break;
            case Kind::String: StringInto(nullptr); break;
            case Kind::Number: ReadNumber(); break;
            case Kind::Bool: ReadBool(); break;
            case Kind::Null: ReadNull(); break;
        }
    };
    one();
    std::string key;
    while (!objects.empty()) {
        // For [1,{}] the list is opened, 1 is read, the object is opened and closed at once, then
        // the list closes and the stack is empty. A plain value never enters the loop.
        bool more = objects.back() ? NextKey(key) : NextElement();
        if (!more) {
            objects.pop_back();
            continue;
        }
        one();
    }
}

void JsonReader::Finish() {
    SkipSpace();
    if (pos_ != text_.size()) Fail("more text follows the value");
}

}  // namespace vb
