#pragma once

namespace Velvane::Desktop::Platform::Graphics {

// Something that holds native resources and lets them go in Dispose. What a CandidateLifetime owns:
// devices, release actions, hint scopes.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    // Releases what the object holds; later calls do nothing.
    virtual void Dispose() = 0;
};

}  // namespace Velvane::Desktop::Platform::Graphics
