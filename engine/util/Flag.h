#pragma once

namespace Pelmora2D {

// A boolean that several holders share by reference (a shared_ptr<Flag>): one sets it, the others
// see the change. Game thread only.
class Flag {
public:
    Flag() noexcept = default;
    explicit Flag(bool value) noexcept : value_(value) {}

    bool Value() const noexcept { return value_; }
    void SetValue(bool value) noexcept { value_ = value; }
    explicit operator bool() const noexcept { return value_; }

private:
    bool value_ = false;
};

}  // namespace Pelmora2D
