/*
 * Owns the resources of one graphics candidate and releases them once, newest first.
 */
#include "desktop/platform/graphics/CandidateLifetime.h"

#include <exception>
#include <utility>

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

CandidateLifetime::~CandidateLifetime() {
    // An owner that forgot to dispose still releases everything; failures have nobody to go to.
    try {
        Dispose();
    } catch (...) {
    }
}

void CandidateLifetime::Push(std::unique_ptr<IDisposable> resource) {
    if (!resource) {
        throw Pelmora2D::ArgumentNullException("resource");
    }
    if (disposed_) {
        throw Pelmora2D::ObjectDisposedException(
            "Cannot access a disposed object.\nObject name: 'CandidateLifetime'.");
    }
    resources_.push_back(std::move(resource));
}

void CandidateLifetime::Dispose() {
    // disposed_ is set before releasing, so a second call returns at once and a later Push throws.
    if (disposed_) {
        return;
    }
    disposed_ = true;
    std::vector<std::exception_ptr> failures;
    // Resources leave from the back, so each is released before those pushed earlier. One failure
    // does not stop the rest, and all failures are thrown together afterwards.
    while (!resources_.empty()) {
        std::unique_ptr<IDisposable> resource = std::move(resources_.back());
        resources_.pop_back();
        try {
            resource->Dispose();
        } catch (...) {
            failures.push_back(std::current_exception());
        }
    }
    if (!failures.empty()) {
        throw Pelmora2D::AggregateException("Releasing a graphics candidate failed.", std::move(failures));
    }
}

}  // namespace Velvane::Desktop::Platform::Graphics
