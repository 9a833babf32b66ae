#pragma once

#include <cstdint>

// Every operator new of the process is counted while the program is linked with this library.
namespace Velvane::Bench {

std::uint64_t AllocationCount() noexcept;

}  // namespace Velvane::Bench
