// Replaces the C allocator's entry points for this program (the libraries
// it loads call these too) and counts usable sizes.
#include "allocation_meter.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *pointer);
}

namespace {

std::atomic<long long> live{0};
std::atomic<long long> peak{0};

void counted(void *pointer)
{
    if (!pointer)
        return;
    const long long now = live.fetch_add(static_cast<long long>(malloc_usable_size(pointer))) +
                          static_cast<long long>(malloc_usable_size(pointer));
    long long seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

void uncounted(void *pointer)
{
    if (pointer)
        live.fetch_sub(static_cast<long long>(malloc_usable_size(pointer)));
}

} // namespace

namespace allocation_meter {

long long liveBytes()
{
    return live.load();
}

long long peakBytes()
{
    return peak.load();
}

void resetPeak()
{
    peak.store(live.load());
}

} // namespace allocation_meter

extern "C" {

void *malloc(size_t size)
{
    void *pointer = __libc_malloc(size);
    counted(pointer);
    return pointer;
}

void *calloc(size_t count, size_t size)
{
    void *pointer = __libc_calloc(count, size);
    counted(pointer);
    return pointer;
}

void *realloc(void *pointer, size_t size)
{
    const long long before = pointer ? static_cast<long long>(malloc_usable_size(pointer)) : 0;
    void *moved = __libc_realloc(pointer, size);
    if (moved || size == 0) {
        live.fetch_sub(before);
        counted(moved);
    }
    return moved;
}

void free(void *pointer)
{
    uncounted(pointer);
    __libc_free(pointer);
}

void *memalign(size_t alignment, size_t size)
{
    void *pointer = __libc_memalign(alignment, size);
    counted(pointer);
    return pointer;
}

void *aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void **result, size_t alignment, size_t size)
{
    void *pointer = memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}

} // extern "C"
