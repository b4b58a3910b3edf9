/*
 * Replaces the C allocation functions with ones that let glibc do the work and keep two shared
 * atomic counts, the bytes in use and their peak. New blocks pass through taken(), which adds
 * their size and raises the peak; free() passes them through given(), which subtracts it. To
 * measure a piece of work, read inUse(), call resetPeak(), do the work and subtract the first
 * figure from peak().
 */
#include "heap_counter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include <malloc.h>
#include <unistd.h>

// glibc's own allocator, which the replacements below hand the work to.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *block);
}

namespace {

std::atomic<std::size_t> inUseBytes{0};
std::atomic<std::size_t> peakBytes{0};

void *taken(void *block)
{
    if (block == nullptr)
        return nullptr;
    // fetch_add returns the count before the addition, so the size is added once more: 1,000 in
    // use and a block of 24 give 1,024.
    const std::size_t now =
        inUseBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) +
        malloc_usable_size(block);
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once another thread has stored a peak at
    // least as high.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return block;
}

void given(void *block)
{
    if (block != nullptr)
        inUseBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
}

} // namespace

namespace HeapCounter {

std::size_t inUse()
{
    return inUseBytes.load(std::memory_order_relaxed);
}

std::size_t peak()
{
    return peakBytes.load(std::memory_order_relaxed);
}

void resetPeak()
{
    peakBytes.store(inUse(), std::memory_order_relaxed);
}

} // namespace HeapCounter

extern "C" {

// Calling malloc in here would call this function again without end, hence __libc_malloc.
void *malloc(std::size_t size) noexcept
{
    return taken(__libc_malloc(size));
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    return taken(__libc_calloc(count, size));
}

void *realloc(void *block, std::size_t size) noexcept
{
    if (block == nullptr)
        return malloc(size);
    // Read now, because the old block may be gone after the call.
    const std::size_t before = malloc_usable_size(block);
    void *moved = __libc_realloc(block, size);
    if (moved == nullptr && size != 0)
        return nullptr; // the old block stays as it was
    // Also reached when size 0 freed the block and returned null; taken() then adds nothing.
    inUseBytes.fetch_sub(before, std::memory_order_relaxed);
    return taken(moved);
}

void free(void *block) noexcept
{
    // Must come before the release, as the size can be asked only of a live block.
    given(block);
    __libc_free(block);
}

void *memalign(std::size_t alignment, std::size_t size) noexcept
{
    return taken(__libc_memalign(alignment, size));
}

void *aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return taken(__libc_memalign(alignment, size));
}

int posix_memalign(void **block, std::size_t alignment, std::size_t size) noexcept
{
    // With 8-byte pointers, 24 passes the first test but fails the second, as 24 & 23 is 16.
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *made = taken(__libc_memalign(alignment, size));
    if (made == nullptr)
        return ENOMEM;
    *block = made;
    return 0;
}

void *valloc(std::size_t size) noexcept
{
    return taken(__libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size));
}

void *pvalloc(std::size_t size) noexcept
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with pages of 4,096, a size of 5,000 becomes 8,192.
    return taken(__libc_memalign(page, (size + page - 1) / page * page));
}

} // extern "C"
