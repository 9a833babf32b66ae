#pragma once

#include <string_view>

#include "tools/content/sound/AudioEncoders.h"

namespace Velvane::Tools::SampleContent {

// A short effect for the name: a pitch sweep, a click or a noise burst under a quick envelope,
// 0.1 to 0.6 s, the same samples for the same name.
PcmBuffer SynthesizeEffect(std::string_view name, int rate, int channels);

// A few seconds of music for the name: a chord progression with a bass and a melody, a whole
// number of bars long, every note fading in and out within its beat, so the song loops without a
// click.
PcmBuffer SynthesizeSong(std::string_view name, int rate, int channels);

}  // namespace Velvane::Tools::SampleContent
