#include "synth/loop_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The size of a transparent huge page on x86-64 and arm64 Linux.
constexpr std::uintptr_t HUGE_PAGE_SIZE = std::uintptr_t{2} << 20;

}  // namespace

LoopBuffer::LoopBuffer(std::int32_t samplesWanted)
{
    if (samplesWanted < 1)
        return;
    const std::size_t bytes = static_cast<std::size_t>(samplesWanted) * sizeof(float);
    // Room to spare, so that the buffer can start on a huge page's boundary.
    const std::size_t spare = bytes + HUGE_PAGE_SIZE;
    mapping = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        mapping = nullptr;
        return;
    }
    const auto base = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (base + HUGE_PAGE_SIZE - 1) / HUGE_PAGE_SIZE * HUGE_PAGE_SIZE;
    // Both are hints that change no contents; where the kernel does not
    // know them the pages are simply mapped one by one as they are written.
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), (base + spare - aligned) / HUGE_PAGE_SIZE * HUGE_PAGE_SIZE,
            MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    madvise(reinterpret_cast<void*>(aligned), (bytes + page - 1) / page * page, MADV_POPULATE_WRITE);
#endif
    samples = reinterpret_cast<float*>(aligned);
    length = samplesWanted;
    mappedBytes = spare;
}

LoopBuffer::~LoopBuffer()
{
    if (mapping != nullptr)
        munmap(mapping, mappedBytes);
}
