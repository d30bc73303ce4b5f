// Audio mixers: a tree of groups, each with a volume in dB; sources routed to a group are heard at
// the product of the group's and its ancestors' gains. Named parameters exposed by the mixer set a
// group's volume from code ("SoundVolume" -> -80 mutes, 0 is unchanged).
//
// Asset files: content/audio/<MixerName>.json
//   {
//     "groups": [ {"name": "Master"}, {"name": "Effects", "parent": "Master", "volume": 0} ],
//     "exposed": [ {"name": "SoundVolume", "group": "Master"} ]
//   }
// The first group is the master group (no parent); every other group names a parent listed before it.
// A group asset is named "<MixerName>/<GroupName>" (or just "<MixerName>" for its master group).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/resources.h"

namespace vb {

class AudioMixer;

class AudioMixerGroup : public Asset {
public:
    // The mixer the group belongs to; null once that mixer is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    float volume() const { return volumeDb_; }  // dB
    // Linear gain of this group and its ancestors; 0 when any of them is at -80 dB or below.
    float linearGain() const;

private:
    friend class AudioMixer;
    std::weak_ptr<AudioMixer> mixer_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0;
};

class AudioMixer : public Asset {
public:
    static constexpr float kMinDb = -80.0f;  // silent
    static constexpr float kMaxDb = 20.0f;

    // Builds a mixer from its file's JSON; throws ContentError naming `file` and the JSON path.
    static std::shared_ptr<AudioMixer> FromJson(std::string name, const Json& j, const std::string& file);
    // content/audio/<name>.json; throws ContentError.
    static std::shared_ptr<AudioMixer> LoadFromContent(const std::string& name);

    // Sets an exposed parameter in dB, clamped to [-80, 20]; false when the mixer exposes no such name.
    bool SetFloat(std::string_view name, float value);
    // Reads an exposed parameter; false (value untouched) when there is none of that name.
    bool GetFloat(std::string_view name, float& value) const;

    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName) const;
    const std::shared_ptr<AudioMixerGroup>& masterGroup() const { return groups_.front(); }
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Linear gain of a level in dB: 0 at -80 dB and below.
    static float DbToGain(float db);

private:
    AudioMixer() = default;
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace vb
