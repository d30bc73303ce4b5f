// JsonReader: reads JSON text from outside the program value by value, without building a tree, for
// large files read often (maps). It takes the same text as ParseJson (RFC 8259, a leading UTF-8 byte
// order mark allowed, strings checked as UTF-8) within the same limits (at most kMaxJsonDepth levels,
// numbers within a double), and stops at the first fault with JsonReader::Error naming the line and
// column. Numbers are read with std::from_chars, which is what makes it several times quicker than
// building a value.
//
//   JsonReader r(text);
//   r.BeginObject();
//   for (std::string key; r.NextKey(key);) {
//       if (key == "zoom" && r.Peek() == JsonReader::Kind::Number) zoom = r.ReadNumber();
//       else r.Skip();                       // any value, however deep
//   }
//   r.Finish();                               // nothing but white space may follow
//
// Reading a value of another kind than the next one (ReadString on a number) is an Error too, so a
// reader that checks Peek() first can treat a wrong kind as data it leaves out.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/json_parse.h"

namespace vb {

class JsonReader {
public:
    enum class Kind { Object, Array, String, Number, Bool, Null };

    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit JsonReader(std::string_view text);

    // The kind of the next value (white space skipped). At the end of the text, or at a character
    // that starts no value, an Error.
    Kind Peek();

    // Objects: BeginObject, then NextKey until it answers false (the closing brace was read); after
    // each key exactly one value must be read or skipped.
    void BeginObject();
    bool NextKey(std::string& key);
    // Arrays: BeginArray, then NextElement until it answers false; after each true one value.
    void BeginArray();
    bool NextElement();

    struct Number {
        double value = 0;
        bool isInteger = false;  // written as a whole number (no fraction, no exponent) that fits a long long
        long long integer = 0;
    };
    std::string ReadString();
    Number ReadNumberFull();
    double ReadNumber() { return ReadNumberFull().value; }
    // True with the value when the number is a whole number that fits; false (the number read all
    // the same) otherwise.
    bool ReadInteger(long long& out) {
        Number n = ReadNumberFull();
        if (n.isInteger) out = n.integer;
        return n.isInteger;
    }
    bool ReadBool();
    void ReadNull();
    // The next value, of any kind and depth.
    void Skip();
    // Only white space may follow the value read.
    void Finish();

private:
    [[noreturn]] void Fail(const std::string& what) const;
    void SkipSpace();
    char Expect(const char* what);
    void Literal(std::string_view word);
    void Open();
    void Close() { --depth_; }
    // The number at the current position: its text, and whether it is written as a whole number.
    std::string_view NumberText(bool& whole);
    void StringInto(std::string* out);  // null: only checked

    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
    // Set after BeginObject / BeginArray and after a key's or an element's value: whether the next
    // NextKey / NextElement needs a comma first.
    bool first_ = true;
};

}  // namespace vb
