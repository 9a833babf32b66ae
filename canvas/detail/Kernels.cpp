#include "canvas/detail/Kernels.h"

namespace Velvane::Gfx::detail {

// Defined in KernelsSse2.cpp and KernelsAvx2.cpp: plain data, so nothing compiled for AVX2 runs
// before the processor has been asked.
extern const KernelTable kSse2KernelTable;
extern const KernelTable kAvx2KernelTable;

namespace {

const KernelTable*& ActiveSlot() noexcept {
    static const KernelTable* active = Avx2Kernels() != nullptr ? Avx2Kernels() : &kSse2KernelTable;
    return active;
}

}  // namespace

const KernelTable& Sse2Kernels() noexcept { return kSse2KernelTable; }

const KernelTable* Avx2Kernels() noexcept {
    // The processor check also asks the operating system whether it saves the 256-bit registers.
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &kAvx2KernelTable : nullptr;
}

const KernelTable& ActiveKernels() noexcept { return *ActiveSlot(); }

bool SelectKernels(Isa isa) noexcept {
    const KernelTable* table = isa == Isa::Avx2 ? Avx2Kernels() : &kSse2KernelTable;
    if (table == nullptr) {
        return false;
    }
    ActiveSlot() = table;
    return true;
}

}  // namespace Velvane::Gfx::detail
