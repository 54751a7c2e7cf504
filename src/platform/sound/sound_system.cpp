/*
 * Holds the clip table, the global pause and volume, and the list of live audio sources. The
 * constructor hooks advance() into the engine's late update, and from there each frame's unscaled
 * time reaches the sources. AudioSource enlists itself when enabled, is dismissed when disabled,
 * and asks clipLength() how long a sound lasts.
 */
#include "platform/sound/sound_system.h"

#include <algorithm>
#include <cmath>

#include "platform/data/content_files.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"

namespace sc {

SoundSystem::SoundSystem(Engine& engine) : engine_(&engine) {
    hook_ = engine.addLateHook([this] { advance(engine_->time().unscaledDeltaTime()); });
}

// The hook captures this, so it must be gone before the object is; the engine therefore has to
// outlive the system.
SoundSystem::~SoundSystem() {
    engine_->removeHook(hook_);
}

bool SoundSystem::addClip(SoundClipInfo clip) {
    if (!std::isfinite(clip.length) || clip.length <= 0 || clip.name.empty()) return false;
    std::string name = clip.name;
    clips_[name] = std::move(clip);
    return true;
}

const SoundClipInfo* SoundSystem::findClip(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : &it->second;
}

float SoundSystem::clipLength(std::string_view name) {
    if (const SoundClipInfo* c = findClip(name)) return c->length;
    // insert() reports true only for a name not seen before, which limits the warning to one per
    // name. Clips are looked up first, so a clip added later still gives its own length.
    if (warned_.insert(std::string(name)).second)
        engine_->log().warning("Sound clip '" + std::string(name) +
                               "' is not described; it plays " + "as a clip of 1 s");
    return kDefaultClipLength;
}

Result<void> SoundSystem::loadClips(std::string_view jsonText, std::string_view label) {
    const std::string where(label);
    // With exceptions turned off, a syntax error comes back as a discarded value.
    auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return Error{where + ": not valid JSON"};
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
        return Error{where + ": expected {\"clips\": [{\"name\": ..., \"length\": ...}, ...]}"};
    std::vector<SoundClipInfo> read;
    const auto& list = doc["clips"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ": /clips/" + std::to_string(i);
        const auto& entry = list[i];
        if (!entry.is_object()) return Error{at + ": expected an object"};
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
            return Error{at + "/name: expected a clip name"};
        auto length = entry.find("length");
        if (length == entry.end() || !length->is_number() || !(length->get<double>() > 0) ||
            !std::isfinite(length->get<double>()))
            return Error{at + "/length: expected a length in seconds above 0"};
        SoundClipInfo clip;
        clip.name = name->get<std::string>();
        clip.length = length->get<float>();
        // An entry {"name": "Horn", "length": 0.8, "tone": 440} leaves {"tone": 440} as the
        // description.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "name" && it.key() != "length") clip.description[it.key()] = *it;
        read.push_back(std::move(clip));
    }
    // Entries are added in file order, so the later of two with the same name wins.
    for (auto& clip : read)
        addClip(std::move(clip));
    return {};
}

Result<void> SoundSystem::loadClips(const ContentFiles& content, std::string_view path) {
    if (!content.exists(path)) return {};
    auto text = content.read(path);
    if (!text) return Error{text.error()};
    return loadClips(*text, content.label(path));
}

void SoundSystem::setVolume(float v) {
    // 1.5 becomes 1, while NaN or an infinity leaves the volume as it was.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume_;
}

std::vector<Handle<AudioSource>> SoundSystem::liveSources() const {
    std::vector<Handle<AudioSource>> out;
    for (const auto& h : live_)
        if (h) out.push_back(h);
    return out;
}

void SoundSystem::advance(float dt) {
    // Done before the pause check, so handles to sources that are gone are dropped during a pause
    // too.
    std::erase_if(live_, [](const Handle<AudioSource>& h) { return !h; });
    if (paused_ || dt <= 0) return;
    // A copy: a source stopping itself never changes the list, but stay safe if one ever does.
    auto sources = live_;
    for (const auto& h : sources)
        if (AudioSource* s = h.get()) s->advance(dt);
}

void SoundSystem::enlist(AudioSource& source) {
    auto h = source.handle<AudioSource>();
    // A source listed twice would be advanced twice per frame, so an existing entry is kept as it
    // is.
    if (std::find(live_.begin(), live_.end(), h) == live_.end()) live_.push_back(std::move(h));
}

void SoundSystem::dismiss(AudioSource& source) {
    AudioSource* target = &source;
    std::erase_if(live_, [target](const Handle<AudioSource>& h) {
        AudioSource* s = h.get();
        return !s || s == target;
    });
}

}  // namespace sc
