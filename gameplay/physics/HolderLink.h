#pragma once

#include <memory>

namespace Velvane::Gameplay {

class IHandleHolder;

namespace detail {
struct HandleRecord;
}

// The registration of a holder with one body or joint, made by AddHolder. The holder is told of the
// destruction while the link exists; dropping the link (with the holder, as a member of it) ends the
// registration, so a holder that goes first is never called.
class HolderLink {
public:
    HolderLink() = default;
    HolderLink(std::weak_ptr<detail::HandleRecord> record, IHandleHolder* holder) noexcept;
    HolderLink(HolderLink&& other) noexcept;
    HolderLink& operator=(HolderLink&& other) noexcept;
    HolderLink(const HolderLink&) = delete;
    HolderLink& operator=(const HolderLink&) = delete;
    ~HolderLink();

    // Ends the registration now.
    void Reset() noexcept;
    bool IsLinked() const noexcept { return holder_ != nullptr; }

private:
    std::weak_ptr<detail::HandleRecord> record_;
    IHandleHolder* holder_ = nullptr;
};

}  // namespace Velvane::Gameplay
