// Recorded clips: WAV and Ogg (Vorbis or Opus) files read through libsndfile.
#pragma once
#include <memory>
#include <string>

namespace vb {

class AudioClip;

namespace ClipFile {
// The file's sound as a clip named `name`: its channels (1 or 2) and rate as recorded, samples as
// floats in [-1, 1]. Throws ContentError starting with "<file>: ".
std::shared_ptr<AudioClip> Read(const std::string& file, const std::string& name);
}  // namespace ClipFile

}  // namespace vb
