// Scripted input for `--input FILE`: a JSON list of events by frame, injected before the frames they
// name (the format is in docs/input.md). Points are given on the screen, in the world (through the
// main camera at that frame) or as the centre of an interface element named by its object path.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace vb {

class InputScript {
public:
    // Reads and checks the whole file; on failure `error` names the event (by index) and the problem.
    bool Load(const std::string& path, std::string& error);
    // Same, from a JSON text (`source` names it in errors).
    bool LoadText(const std::string& json, const std::string& source, std::string& error);
    // Injects every event of this frame (and of earlier frames not yet injected). Call before each frame.
    void BeforeFrame(int frameIndex);

    size_t eventCount() const { return events_.size(); }
    int lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

private:
    struct Point {
        enum class Kind { Screen, World, Element } kind = Kind::Screen;
        Vector3 value;
        std::string path;
        int finger = -1;  // -1: the mouse
    };
    struct Event {
        enum class Type { Press, Move, Release, KeyDown, KeyUp, Text, Wheel, Background, Return, Command } type;
        int index = 0;  // position in the file
        int frame = 0;
        int button = 0;
        std::vector<Point> points;
        KeyCode key = KeyCode::None;
        std::string text;
        float wheel = 0;
    };
    bool Resolve(const Event& e, const Point& p, Vector2& out);
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace vb
