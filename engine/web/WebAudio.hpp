// Sound in the browser through WebAudio: the browser decodes the package's MP3 and WAV files; music
// and effects each go through their own volume. Browsers hold all sound until the page's first
// touch or key: until then the game is silent (one log line says so), then sound from that touch on.
#pragma once
#include <memory>

#include "engine/Audio.hpp"

namespace engine {

// The WebAudio backend. Effect handles it returns are never reused.
std::unique_ptr<AudioBackend> makeWebAudio();

// The tab was hidden: everything playing holds where it is.
void pauseWebAudio();
// The tab is shown again: what held goes on.
void resumeWebAudio();

// Whether the browser lets the page make sound yet.
bool webAudioUnlocked();

}  // namespace engine
