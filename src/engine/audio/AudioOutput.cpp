#include "engine/audio/AudioOutput.h"

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/debug/StateDump.h"

namespace Engine {

namespace {

struct State {
    // Never freed: sources may still be released while the process exits.
    std::unique_ptr<IAudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    Connection dump;
};

State& S() {
    static State* s_state = [] {
        auto* state = new State();  // NOLINT: lives for the whole process on purpose
        state->dump = StateDump::AddSection("audio", [] {
            if (HeadlessAudioBackend* recorder = AudioOutput::Recorder()) return recorder->ToJson();
            return nlohmann::json::object();
        });
        return state;
    }();
    return *s_state;
}

}  // namespace

IAudioBackend& AudioOutput::Backend() {
    return *S().backend;
}

void AudioOutput::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

HeadlessAudioBackend* AudioOutput::Recorder() {
    return dynamic_cast<HeadlessAudioBackend*>(S().backend.get());
}

}  // namespace Engine
