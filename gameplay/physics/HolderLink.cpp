/*
 * Keeps one holder's entry in a record's Holders list, pairing a weak pointer to the record with
 * the raw holder pointer. Reset removes that entry if the record still exists. Moving clears the
 * source's holder_, so exactly one link owns the entry. The destructor and move assignment reset
 * first.
 */
#include "gameplay/physics/HolderLink.h"

#include <algorithm>
#include <utility>

#include "gameplay/physics/detail/PhysicsRecords.h"

namespace Velvane::Gameplay {

HolderLink::HolderLink(std::weak_ptr<detail::HandleRecord> record, IHandleHolder* holder) noexcept
    : record_(std::move(record)), holder_(holder) {}

HolderLink::HolderLink(HolderLink&& other) noexcept
    : record_(std::move(other.record_)), holder_(std::exchange(other.holder_, nullptr)) {}

HolderLink& HolderLink::operator=(HolderLink&& other) noexcept {
    // Without this guard, self-assignment would unregister the holder and then move from the
    // emptied fields.
    if (this != &other) {
        Reset();
        record_ = std::move(other.record_);
        holder_ = std::exchange(other.holder_, nullptr);
    }
    return *this;
}

HolderLink::~HolderLink() {
    Reset();
}

void HolderLink::Reset() noexcept {
    // A null holder_ means a default or moved-from link, with nothing to unregister.
    if (holder_ == nullptr) {
        return;
    }
    if (auto record = record_.lock()) {
        auto& holders = record->Holders;
        // Only the first matching entry is erased; a holder added twice has two entries, one per
        // link.
        if (auto it = std::find(holders.begin(), holders.end(), holder_); it != holders.end()) {
            holders.erase(it);
        }
    }
    record_.reset();
    holder_ = nullptr;
}

}  // namespace Velvane::Gameplay
