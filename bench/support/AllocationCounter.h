#pragma once

#include <cstdint>

// Every operator new of the process is counted while the program is linked with this library.
namespace Velvane::Bench {

std::uint64_t AllocationCount() noexcept;

// While on, every counted allocation also writes its size and the calling stack (raw symbols, one
// line per frame; `c++filt` makes them readable) to stderr. For finding where allocations come
// from in a benchmark's measured frames; the program switches it on only where asked to.
void SetAllocationTracing(bool on) noexcept;

}  // namespace Velvane::Bench
