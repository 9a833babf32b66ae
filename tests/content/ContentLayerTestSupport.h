#pragma once

#include "content/config/VelvaneConfig.h"

namespace Velvane::Testing::ContentLayer {

// Sets the run's aspect ratio for one test and puts the previous one back when it goes.
class ScopedAspectRatio {
public:
    explicit ScopedAspectRatio(Content::AspectRatio aspect) : saved_(Content::VelvaneConfig::AspectRatio()) {
        Content::VelvaneConfig::SetAspectRatio(std::move(aspect));
    }
    ~ScopedAspectRatio() { Content::VelvaneConfig::SetAspectRatio(saved_); }
    ScopedAspectRatio(const ScopedAspectRatio&) = delete;
    ScopedAspectRatio& operator=(const ScopedAspectRatio&) = delete;

private:
    Content::AspectRatio saved_;
};

}  // namespace Velvane::Testing::ContentLayer
