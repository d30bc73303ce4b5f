/*
 * Loads a JSON list of timed events and replays it into the engine frame by frame. LoadText checks
 * each entry strictly, turns it into an Event and sorts the list by frame; one bad entry rejects
 * the whole script. BeforeFrame then walks the sorted list with next_, which only moves forward
 * until the next load, and passes each due event to Input, the engine's pause queue or
 * DebugCommand. Points stay symbolic until that moment, when Resolve turns them into screen
 * positions using the current camera and objects. BeforeFrame must run ahead of
 * InputInternal::BeginFrame for its input to count in the same frame.
 */
#include "engine/input/input_script.h"

#include "engine/core/debug_command.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace vb {

namespace {

using J = nlohmann::json;

// Thrown by Fail and caught inside LoadText, so a malformed event never reaches the caller as an
// exception.
struct ScriptError {
    std::string text;
};

// index is the zero-based position in the JSON list. Because this never returns, the checks below
// can go on using a value right after testing it.
[[noreturn]] void Fail(size_t index, const std::string& what) {
    throw ScriptError{"event " + std::to_string(index) + ": " + what};
}

// A whole number in lo..hi (false for anything else, including numbers beyond the int range).
bool IntIn(const J& v, long long lo, long long hi, int& out) {
    // A number written with a fraction, such as 5.0, is stored as floating point and refused here.
    if (!v.is_number_integer()) return false;
    // Values above LLONG_MAX would turn negative in the conversion below, so they are refused
    // while still unsigned.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) return false;
    long long n = v.get<long long>();
    if (n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
}

// A number that a float holds (JSON's huge values would become infinities).
bool FloatOf(const J& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The negated test also refuses NaN, which fails every comparison. A value such as 1e39 fits a
    // double but exceeds FLT_MAX, about 3.4e38.
    if (!(std::fabs(d) <= FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

Vector3 ReadVec(const J& v, size_t index, const char* key) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        Fail(index, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
    // z stays 0 when only two numbers are given, so [4, 2] becomes (4, 2, 0).
    float c[3] = {0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i)
        if (!FloatOf(v[i], c[i])) Fail(index, std::string("\"") + key + "\" must hold numbers of float range");
    return {c[0], c[1], c[2]};
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        // This returns before LoadText, so events from an earlier load stay in place when the file
        // cannot be opened.
        error = "input script " + path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path, error);
}

bool InputScript::LoadText(const std::string& text, const std::string& source, std::string& error) {
    // Earlier events go first and replay starts over, so a failed parse leaves an empty script
    // rather than the old one.
    events_.clear();
    next_ = 0;
    J root;
    std::string why;
    if (!ParseJson(text, root, why)) {
        error = "input script " + source + ": " + why;
        return false;
    }
    if (!root.is_array()) {
        error = "input script " + source + ": expected a list of events";
        return false;
    }
    try {
        for (size_t i = 0; i < root.size(); ++i) {
            const J& j = root[i];
            if (!j.is_object()) Fail(i, "expected an object");
            Event e;
            // Kept because sorting changes the order, and messages during replay must still name
            // the position in the file.
            e.index = static_cast<int>(i);
            if (!j.contains("frame") || !IntIn(j["frame"], 0, INT_MAX, e.frame))
                Fail(i, "\"frame\" must be a frame number (0 to " + std::to_string(INT_MAX) + ")");
            if (!j.contains("type") || !j["type"].is_string()) Fail(i, "\"type\" is missing");
            std::string type = j["type"].get<std::string>();
            // Keys accepted for every type. Each branch below adds its own, and the check after
            // the branches refuses the rest.
            std::set<std::string> allowed{"frame", "type", "comment"};
            // Reads one point, either from the event object itself or from an entry of "touches".
            // It captures i so that errors name the right event.
            auto readPoint = [&](const J& o, Point& p, bool fingerAllowed) {
                int n = 0;
                // Counting the keys catches both a missing point and an ambiguous one: "screen"
                // together with "ui" gives 2 and fails.
                for (const char* k : {"screen", "world", "ui"}) n += o.contains(k) ? 1 : 0;
                if (n != 1) Fail(i, "a point needs exactly one of \"screen\", \"world\" or \"ui\"");
                if (o.contains("screen")) {
                    p.kind = Point::Kind::Screen;
                    p.value = ReadVec(o["screen"], i, "screen");
                } else if (o.contains("world")) {
                    p.kind = Point::Kind::World;
                    p.value = ReadVec(o["world"], i, "world");
                } else {
                    if (!o["ui"].is_string() || o["ui"].get<std::string>().empty())
                        Fail(i, "\"ui\" must be the path of an interface object");
                    // Only the path is stored. Whether the object exists is checked at replay,
                    // since it may appear later in the run.
                    p.kind = Point::Kind::Element;
                    p.path = o["ui"].get<std::string>();
                }
                // Without "finger" the point keeps -1, which means the mouse.
                if (o.contains("finger")) {
                    if (!fingerAllowed) Fail(i, "\"finger\" is not allowed here");
                    if (!IntIn(o["finger"], 0, INT_MAX, p.finger))
                        Fail(i, "\"finger\" must be a finger number (0 or more)");
                }
            };
            if (type == "press" || type == "move" || type == "release") {
                e.type = type == "press" ? Event::Type::Press : type == "move" ? Event::Type::Move : Event::Type::Release;
                if (j.contains("touches")) {
                    // The single-point keys and "button" are not allowed next to "touches", so
                    // mixing the two forms is refused by the final key check.
                    allowed.insert("touches");
                    const J& t = j["touches"];
                    if (!t.is_array() || t.empty()) Fail(i, "\"touches\" must be a list of finger points");
                    // Fingers must differ within one event. Different events may name the same
                    // finger, as a press and its release do.
                    std::set<int> seen;
                    for (const J& tp : t) {
                        if (!tp.is_object()) Fail(i, "each touch must be an object");
                        for (auto it = tp.begin(); it != tp.end(); ++it)
                            if (it.key() != "finger" && it.key() != "screen" && it.key() != "world" && it.key() != "ui")
                                Fail(i, "unknown key \"" + it.key() + "\" of a touch");
                        Point p;
                        readPoint(tp, p, true);
                        // readPoint already refuses negative numbers, so a finger below 0 here
                        // means the key was absent.
                        if (p.finger < 0) Fail(i, "each touch needs a \"finger\"");
                        if (!seen.insert(p.finger).second) Fail(i, "finger " + std::to_string(p.finger) + " appears twice");
                        e.points.push_back(p);
                    }
                } else {
                    allowed.insert({"screen", "world", "ui", "finger", "button"});
                    Point p;
                    readPoint(j, p, true);
                    e.points.push_back(p);
                    if (j.contains("button")) {
                        // Even "button": 0 is refused with a finger, because touch injection takes
                        // no button.
                        if (p.finger >= 0) Fail(i, "\"button\" is for the mouse, not a finger");
                        if (!IntIn(j["button"], 0, 2, e.button)) Fail(i, "\"button\" must be 0, 1 or 2");
                    }
                }
            } else if (type == "key_down" || type == "key_up") {
                e.type = type == "key_down" ? Event::Type::KeyDown : Event::Type::KeyUp;
                allowed.insert("key");
                if (!j.contains("key") || !j["key"].is_string()) Fail(i, "\"key\" is missing");
                // "None" is a name ParseKeyCode accepts, but input handling drops that key, so it
                // is refused here instead of doing nothing at replay.
                if (!ParseKeyCode(j["key"].get<std::string>(), e.key) || e.key == KeyCode::None)
                    Fail(i, "unknown key \"" + j["key"].get<std::string>() + "\"");
            } else if (type == "text") {
                e.type = Event::Type::Text;
                allowed.insert("text");
                if (!j.contains("text") || !j["text"].is_string()) Fail(i, "\"text\" must be a text");
                e.text = j["text"].get<std::string>();
            } else if (type == "wheel") {
                e.type = Event::Type::Wheel;
                allowed.insert("delta");
                if (!j.contains("delta") || !FloatOf(j["delta"], e.wheel)) Fail(i, "\"delta\" must be a number of notches");
            } else if (type == "background") {
                e.type = Event::Type::Background;
            } else if (type == "return") {
                e.type = Event::Type::Return;
            } else if (type == "command") {
                e.type = Event::Type::Command;
                allowed.insert("call");
                if (!j.contains("call") || !j["call"].is_string() || j["call"].get<std::string>().empty())
                    Fail(i, "\"call\" must be a designer command such as \"Class.Method\"");
                e.text = j["call"].get<std::string>();
            } else {
                Fail(i, "unknown type \"" + type + "\" (press, move, release, key_down, key_up, text, wheel, "
                        "background, return, command)");
            }
            // Misspelled optional keys are caught here; a press with "buton" fails instead of
            // silently using button 0.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (!allowed.count(it.key())) Fail(i, "unknown key \"" + it.key() + "\" for a " + type + " event");
            events_.push_back(std::move(e));
        }
    } catch (const ScriptError& se) {
        // Drops the events read before the bad one, so a script is never replayed in part.
        events_.clear();
        error = "input script " + source + ": " + se.text;
        return false;
    }
    // BeforeFrame and lastFrame() rely on this order. The sort is stable, so events of one frame
    // keep their file order: frames 10, 5, 10 become 5, then the first 10, then the second.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

// Turns a point into screen pixels at the moment of injection. On false the caller skips the
// point, and out must not be used.
bool InputScript::Resolve(const Event& e, const Point& p, Vector2& out) {
    auto where = [&] { return "input script: event " + std::to_string(e.index) + " (frame " + std::to_string(e.frame) + "): "; };
    switch (p.kind) {
    case Point::Kind::Screen:
        out = {p.value.x, p.value.y};
        return true;
    case Point::Kind::World: {
        Camera* cam = Camera::main();
        if (!cam) {
            Debug::LogError(where() + "a world point needs a main camera, and there is none");
            return false;
        }
        // The z of the projected point is dropped, since input positions are two-dimensional.
        Vector3 s = cam->WorldToScreenPoint(p.value);
        out = {s.x, s.y};
        return true;
    }
    case Point::Kind::Element: {
        GameObject* g = GameObject::Find(p.path);
        if (!g) {
            Debug::LogError(where() + "no active object at \"" + p.path + "\"");
            return false;
        }
        // An object can exist without being part of the interface; the cast gives null for one
        // whose transform is not a RectTransform.
        auto* rt = dynamic_cast<RectTransform*>(g->transform());
        if (!rt) {
            Debug::LogError(where() + "\"" + p.path + "\" is not an interface element");
            return false;
        }
        return RectTransformUtility::ScreenCenter(rt, out);
    }
    }
    return false;
}

void InputScript::BeforeFrame(int frameIndex) {
    // Using <= catches up on skipped frame numbers. With events at 3, 5 and 5, a call for frame 4
    // handles the first and a call for 5 the other two.
    while (next_ < events_.size() && events_[next_].frame <= frameIndex) {
        // next_ advances before the event is handled, so an event that fails is reported once and
        // not tried again.
        const Event& e = events_[next_++];
        switch (e.type) {
        case Event::Type::Press:
        case Event::Type::Move:
        case Event::Type::Release:
            for (const Point& p : e.points) {
                Vector2 s;
                // A point that cannot be resolved is left out, while the event's other fingers are
                // still injected.
                if (!Resolve(e, p, s)) continue;
                if (p.finger >= 0) {
                    // All fingers of one event are queued before the next frame begins, so they
                    // can act in the same frame. A press and a release of one finger at the same
                    // frame number still show in successive frames, because the input queue holds
                    // the second back.
                    TouchPhase ph = e.type == Event::Type::Press ? TouchPhase::Began
                                    : e.type == Event::Type::Move ? TouchPhase::Moved : TouchPhase::Ended;
                    Input::InjectTouch(p.finger, ph, s);
                } else if (e.type == Event::Type::Press) {
                    Input::InjectPointerDown(s, e.button);
                } else if (e.type == Event::Type::Move) {
                    Input::InjectPointerMove(s);
                } else {
                    Input::InjectPointerUp(s, e.button);
                }
            }
            break;
        case Event::Type::KeyDown: Input::InjectKey(e.key, true); break;
        case Event::Type::KeyUp: Input::InjectKey(e.key, false); break;
        case Event::Type::Text: Input::InjectText(e.text); break;
        case Event::Type::Wheel: Input::InjectWheel(e.wheel); break;
        // Pausing and returning go to the engine, not through the input queue, so they are not
        // ordered against injected input.
        case Event::Type::Background: Engine::Get().QueueApplicationPause(true); break;
        case Event::Type::Return: Engine::Get().QueueApplicationPause(false); break;
        case Event::Type::Command: {
            std::string error;
            // Run is called right here, while injected input waits for BeginFrame. A command
            // listed after a press of the same frame is therefore issued before that press is
            // applied. A failure is logged and the script goes on.
            if (!DebugCommand::Run(e.text, error))
                Debug::LogError("input script: event " + std::to_string(e.index) + " (frame " + std::to_string(e.frame) +
                                "): " + error);
            break;
        }
        }
    }
}

}  // namespace vb
