/*
 * Builds a mixer from JSON and answers gain queries on its tree of groups. FromJson checks and
 * links the groups in one pass, then binds each exposed name to its group. SetFloat writes the
 * level straight into that group, and linearGain walks the parents anew on each call, so a change
 * counts from the next query on. The mixer owns its groups and a group owns its parent, but a
 * group refers back to the mixer only weakly, which avoids an ownership cycle.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/json_parse.h"
#include "engine/core/registration.h"

namespace vb {

float AudioMixer::DbToGain(float db) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(db > kMinDb)) return 0.0f;
    // 20 dB is a factor of 10 in amplitude: -20 gives 0.1, 0 gives 1, and levels above 20 are held
    // at 10.
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float AudioMixerGroup::linearGain() const {
    float g = 1.0f;
    // A group at -20 dB under a master at -20 dB gives 0.1 x 0.1 = 0.01. The walk ends because a
    // parent is always listed before its child, so the links can't form a loop.
    for (const AudioMixerGroup* grp = this; grp; grp = grp->parent_.get()) g *= AudioMixer::DbToGain(grp->volumeDb_);
    return g;
}

namespace {

std::string Text(const Json& j, const char* key, LoadContext& c) {
    // The scope is entered before the lookup, so a missing member is reported under its own key
    // too.
    LoadContext::Scope s(c, key);
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) c.Fail("expected a name");
    return it->get<std::string>();
}

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::FromJson(std::string name, const Json& j, const std::string& file) {
    LoadContext c;
    c.file = file;
    CheckMembers(j, c, {"groups", "exposed"});
    std::shared_ptr<AudioMixer> m(new AudioMixer());
    m->name = std::move(name);
    {
        LoadContext::Scope s(c, "groups");
        auto it = j.find("groups");
        // Refusing an empty list here is what lets masterGroup() use groups_.front() without a
        // check.
        if (it == j.end() || !it->is_array() || it->empty()) c.Fail("a mixer needs a non-empty list of groups");
        for (size_t i = 0; i < it->size(); ++i) {
            LoadContext::Scope si(c, std::to_string(i));
            const Json& g = (*it)[i];
            CheckMembers(g, c, {"name", "parent", "volume"});
            auto grp = std::make_shared<AudioMixerGroup>();
            grp->name = Text(g, "name", c);
            // grp is not in groups_ yet, so a match can only be an earlier group.
            if (m->FindGroup(grp->name)) c.Fail("a second group named '" + grp->name + "'");
            grp->mixer_ = m;
            if (g.contains("parent")) {
                if (i == 0) c.Fail("the first group is the master group and has no parent");
                std::string parent = Text(g, "parent", c);
                // Only groups already added are found, so a group that names itself or a later one
                // as parent fails below.
                grp->parent_ = m->FindGroup(parent);
                LoadContext::Scope sp(c, "parent");
                if (!grp->parent_) c.Fail("no group '" + parent + "' listed before this one");
            } else if (i > 0) {
                c.Fail("every group but the first names its parent");
            }
            if (auto v = g.find("volume"); v != g.end()) {
                LoadContext::Scope sv(c, "volume");
                if (!v->is_number()) c.Fail("expected a number of dB");
                // Levels in the file are limited like those in SetFloat: 30 is stored as 20, -100
                // as -80.
                grp->volumeDb_ = std::clamp(v->get<float>(), kMinDb, kMaxDb);
            }
            m->groups_.push_back(std::move(grp));
        }
    }
    if (auto it = j.find("exposed"); it != j.end()) {
        LoadContext::Scope s(c, "exposed");
        if (!it->is_array()) c.Fail("expected a list");
        for (size_t i = 0; i < it->size(); ++i) {
            LoadContext::Scope si(c, std::to_string(i));
            const Json& e = (*it)[i];
            CheckMembers(e, c, {"name", "group"});
            Exposed x;
            x.name = Text(e, "name", c);
            for (const Exposed& other : m->exposed_)
                if (other.name == x.name) c.Fail("a second exposed parameter named '" + x.name + "'");
            std::string group = Text(e, "group", c);
            // Several exposed names may drive the same group; setting one then changes what
            // GetFloat returns for the others.
            x.group = m->FindGroup(group);
            LoadContext::Scope sg(c, "group");
            if (!x.group) c.Fail("no group '" + group + "'");
            m->exposed_.push_back(std::move(x));
        }
    }
    return m;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFromContent(const std::string& name) {
    std::string file = Resources::ContentPath("audio/" + name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file + ": no such mixer file");
    std::stringstream text;
    text << in.rdbuf();
    Json j;
    std::string error;
    if (!ParseJson(text.str(), j, error)) throw ContentError(file + ": " + error);
    return FromJson(name, j, file);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    for (Exposed& e : exposed_) {
        if (e.name != name) continue;
        // std::clamp would let NaN through, so it is turned into the silent level first. GetFloat
        // returns the stored value: after setting 30 it reads 20.
        e.group->volumeDb_ = std::isnan(value) ? kMinDb : std::clamp(value, kMinDb, kMaxDb);
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (const Exposed& e : exposed_) {
        if (e.name != name) continue;
        value = e.group->volumeDb_;
        return true;
    }
    return false;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& g : groups_)
        if (g->name == groupName) return g;
    return nullptr;
}

namespace {
// Failures throw; the resource store logs them with the asset's name.
std::shared_ptr<Asset> LoadMixerAsset(const std::string& name) { return AudioMixer::LoadFromContent(name); }
// "<Mixer>/<Group>" or "<Mixer>" for the master group; the group of the cached mixer asset.
std::shared_ptr<Asset> LoadGroupAsset(const std::string& name) {
    // Splits at the first slash: "Game/Effects" gives mixer "Game" and group "Effects", and any
    // further slash belongs to the group name. Without a slash, substr(0, npos) takes the whole
    // name as the mixer.
    size_t slash = name.find('/');
    std::string mixerName = name.substr(0, slash);
    auto mixer = Resources::Load<AudioMixer>(mixerName);
    if (!mixer) throw ContentError("the audio mixer '" + mixerName + "' does not load");
    if (slash == std::string::npos) return mixer->masterGroup();
    auto g = mixer->FindGroup(std::string_view(name).substr(slash + 1));
    if (!g) throw ContentError("the audio mixer '" + mixerName + "' has no group '" + name.substr(slash + 1) + "'");
    return g;
}
}  // namespace
VB_ASSET_LOADER(AudioMixer, LoadMixerAsset);
VB_ASSET_LOADER(AudioMixerGroup, LoadGroupAsset);

}  // namespace vb
