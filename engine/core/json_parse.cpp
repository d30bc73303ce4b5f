#include "engine/core/json_parse.h"

#include <vector>

namespace vb {

namespace {

// Builds the value from the parser's events (the parser itself keeps its own stack, not the call
// stack), refusing a level past the limit, and remembers where it is for the error text.
template <class J>
class BuildingReader {
public:
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    explicit BuildingReader(J& root) : root_(root) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(typename J::number_integer_t v) { return Add(v); }
    bool number_unsigned(typename J::number_unsigned_t v) { return Add(v); }
    bool number_float(typename J::number_float_t v, const string_t&) { return Add(v); }
    bool string(string_t& v) { return Add(std::move(v)); }
    bool binary(binary_t& v) { return Add(J::binary(std::move(v))); }

    bool start_object(std::size_t) { return Open(J::value_t::object); }
    bool start_array(std::size_t) { return Open(J::value_t::array); }
    bool key(string_t& k) {
        keys_.back() = k;
        element_ = &(*stack_.back())[k];
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::json::exception& e) {
        // 406: a number the parser read as infinite (beyond a double's range).
        if (e.id == 406) error_ = Where() + ": the number " + token + " is out of range";
        else error_ = std::string("not valid JSON: ") + e.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    template <class V>
    J* Place(V&& v) {
        if (stack_.empty()) {
            root_ = J(std::forward<V>(v));
            return &root_;
        }
        J* top = stack_.back();
        if (top->is_array()) {
            top->emplace_back(std::forward<V>(v));
            return &top->back();
        }
        *element_ = J(std::forward<V>(v));
        return element_;
    }
    template <class V>
    bool Add(V&& v) {
        Place(std::forward<V>(v));
        return true;
    }
    bool Open(typename J::value_t type) {
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
            error_ = "values nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
            return false;
        }
        stack_.push_back(Place(J(type)));
        keys_.emplace_back();
        return true;
    }
    bool Close() {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }
    // The JSON path of the value being read ("/children/0/position/0"), as content errors give it.
    std::string Where() const {
        std::string p;
        for (size_t i = 0; i < stack_.size(); ++i) {
            const J* level = stack_[i];
            if (level->is_array()) {
                // Inner levels are already elements of their array; the innermost one's value is not yet.
                size_t n = level->size();
                p += "/" + std::to_string(i + 1 < stack_.size() && n > 0 ? n - 1 : n);
            } else {
                p += "/" + keys_[i];
            }
        }
        return p.empty() ? "/" : p;
    }

    J& root_;
    std::vector<J*> stack_;          // the open arrays and objects, outermost first
    std::vector<string_t> keys_;     // per open level: the member being read (objects)
    J* element_ = nullptr;           // where the current object member's value goes
    std::string error_;
};

template <class J>
bool Parse(std::string_view text, J& out, std::string& error) {
    out = J();
    BuildingReader<J> reader(out);
    if (J::sax_parse(text, &reader)) return true;
    error = reader.error();
    // Gives up the partial value (its destruction does not recurse either).
    out = J();
    return false;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) { return Parse(text, out, error); }
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) { return Parse(text, out, error); }

}  // namespace vb
