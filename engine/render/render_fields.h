// How the render module's own field types read from and write to content. Include in a .cpp that
// registers a class with one of these fields (after engine/core/registration.h).
#pragma once
#include "engine/core/registration.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

namespace vb {

// A sorting layer: its name, or its id.
template <> struct FieldTraits<SortingLayerRef> : detail::CopyByValue<SortingLayerRef> {
    static constexpr const char* kName = "SortingLayer";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(SortingLayerRef& v, const Json& j, LoadContext& c) {
        if (j.is_string()) {
            // A negative id is how the lookup says that no layer has this name.
            int id = SortingLayers::NameToID(j.get<std::string>());
            if (id < 0) c.Fail("unknown sorting layer '" + j.get<std::string>() + "'");
            v.id = id;
        } else if (j.is_number_integer()) {
            // A number is taken as the id without a check that such a layer exists.
            v.id = static_cast<int>(j.get<long long>());
        } else {
            c.Fail("expected the name of a sorting layer");
        }
    }
    static Json Write(const SortingLayerRef& v) {
        std::string n = SortingLayers::IDToName(v.id);
        // A layer without a name is written as its number, which Read accepts too, so the value
        // survives a round trip either way.
        return n.empty() ? Json(v.id) : Json(n);
    }
};

// A number, or [min, max].
template <> struct FieldTraits<MinMaxCurve> : detail::CopyByValue<MinMaxCurve> {
    static constexpr const char* kName = "MinMaxCurve";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(MinMaxCurve& v, const Json& j, LoadContext& c) {
        if (j.is_number()) {
            // A single number gives a constant; Write turns it back into a number because both
            // ends are equal.
            v = MinMaxCurve(detail::ReadFloat(j, c));
        } else if (j.is_array() && j.size() == 2) {
            LoadContext::Scope s0(c, "0");
            float a = detail::ReadFloat(j[0], c);
            // Renames the scope opened for element 0, so that an error in the second number is
            // reported under "1".
            c.path.back() = "1";
            float b = detail::ReadFloat(j[1], c);
            // The two numbers keep the order in which they were given; nothing here requires the
            // first to be the smaller.
            v = MinMaxCurve(a, b);
        } else {
            c.Fail("expected a number or [min, max]");
        }
    }
    static Json Write(const MinMaxCurve& v) {
        // Equal ends collapse to one number: [3, 3] is read as a range but written as 3.
        if (v.constantMin == v.constantMax) return v.constantMax;
        return Json::array({v.constantMin, v.constantMax});
    }
};

// A colour, or [colourA, colourB] (a list of two colours, each a text or a list of numbers).
template <> struct FieldTraits<MinMaxGradient> : detail::CopyByValue<MinMaxGradient> {
    static constexpr const char* kName = "MinMaxGradient";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(MinMaxGradient& v, const Json& j, LoadContext& c) {
        // A list that starts with a number is one colour given by its channels, so [0.5, 1] goes
        // to the colour reader as a whole. A list of two texts, or of two number lists, is a pair.
        bool pair = j.is_array() && j.size() == 2 && !j[0].is_number();
        if (!pair) {
            Color col;
            FieldTraits<Color>::Read(col, j, c);
            v = MinMaxGradient(col);
            return;
        }
        // Both colours are read into locals first, and v is assigned once the two reads are done.
        // Each read has its own scope, so an error names the element it came from.
        Color a, b;
        {
            LoadContext::Scope s(c, "0");
            FieldTraits<Color>::Read(a, j[0], c);
        }
        {
            LoadContext::Scope s(c, "1");
            FieldTraits<Color>::Read(b, j[1], c);
        }
        v = MinMaxGradient(a, b);
    }
    static Json Write(const MinMaxGradient& v) {
        // Two equal colours are written as one, the form that Read takes for a single colour.
        if (v.colorMin == v.colorMax) return FieldTraits<Color>::Write(v.colorMax);
        return Json::array({FieldTraits<Color>::Write(v.colorMin), FieldTraits<Color>::Write(v.colorMax)});
    }
};

// [[time, colour], ...]
template <> struct FieldTraits<Gradient> : detail::CopyByValue<Gradient> {
    static constexpr const char* kName = "Gradient";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(Gradient& v, const Json& j, LoadContext& c) {
        if (!j.is_array()) c.Fail("expected [[time, colour], ...]");
        // The content replaces the old keys instead of adding to them; an empty list leaves no
        // keys.
        v.keys.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(c, std::to_string(i));
            if (!j[i].is_array() || j[i].size() != 2) c.Fail("expected [time, colour]");
            // White is just a starting value; the next line reads the real colour into the key.
            Gradient::Key k{detail::ReadFloat(j[i][0], c), Color::white()};
            FieldTraits<Color>::Read(k.color, j[i][1], c);
            // Keys must arrive sorted, since they are stored in the order read. Equal times pass,
            // which allows a sudden change: 0, 0.5, 0.5, 1 is accepted, while 0.5 followed by 0.4
            // is not.
            if (!v.keys.empty() && k.time < v.keys.back().time) c.Fail("key times must not decrease");
            v.keys.push_back(k);
        }
    }
    static Json Write(const Gradient& v) {
        Json a = Json::array();
        // Each key becomes a two-element list in stored order, so the output meets the order check
        // in Read if the keys are sorted.
        for (const auto& k : v.keys) a.push_back(Json::array({k.time, FieldTraits<Color>::Write(k.color)}));
        return a;
    }
};

// [[time, value], ...]
template <> struct FieldTraits<LifetimeCurve> : detail::CopyByValue<LifetimeCurve> {
    static constexpr const char* kName = "Curve";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(LifetimeCurve& v, const Json& j, LoadContext& c) {
        if (!j.is_array()) c.Fail("expected [[time, value], ...]");
        // As with Gradient, old keys are dropped before the new ones are read.
        v.keys.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(c, std::to_string(i));
            if (!j[i].is_array() || j[i].size() != 2) c.Fail("expected [time, value]");
            LifetimeCurve::Key k{detail::ReadFloat(j[i][0], c), detail::ReadFloat(j[i][1], c)};
            // Compares with the last key stored, so the first key may have any time and later ones
            // may repeat it but not go back.
            if (!v.keys.empty() && k.time < v.keys.back().time) c.Fail("key times must not decrease");
            v.keys.push_back(k);
        }
    }
    static Json Write(const LifetimeCurve& v) {
        Json a = Json::array();
        for (const auto& k : v.keys) a.push_back(Json::array({k.time, k.value}));
        return a;
    }
};

}  // namespace vb
