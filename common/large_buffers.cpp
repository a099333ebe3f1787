#include "large_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>

#include "on_threads.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace large_buffers {
namespace {
thread_local int t_committing = 0;
constexpr std::size_t kLarge = std::size_t(4) << 20;
// Below this a second thread costs more than it saves.
constexpr std::size_t kPerThread = std::size_t(2) << 20;
// Beyond this more threads save little: the kernel serialises much of the work.
constexpr std::uintptr_t kMostThreads = 8;

// Commits the pages of [p, p + n) on up to kMostThreads threads; where the kernel cannot, they
// are committed when touched, as usual.
void commit(void* p, std::size_t n) {
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(page - 1);
    if (end <= begin) return;
    const std::uintptr_t length = end - begin;
    const std::uintptr_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::uintptr_t parts = std::clamp<std::uintptr_t>(
        length / kPerThread, 1, std::min<std::uintptr_t>(kMostThreads, cores));
    const std::uintptr_t part = (length / parts) & ~(page - 1);
    onThreads(parts, [&](std::size_t i) {
        const std::uintptr_t from = begin + i * part;
        const std::uintptr_t size = i + 1 == parts ? end - from : part;
        madvise(reinterpret_cast<void*>(from), size, MADV_POPULATE_WRITE);
    });
}
}  // namespace

Committed::Committed() { ++t_committing; }
Committed::~Committed() { --t_committing; }

}  // namespace large_buffers

// The sanitizers bring their own allocator, whose operator delete must see its own new.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LARGE_BUFFERS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LARGE_BUFFERS_SANITIZED 1
#endif

#ifndef LARGE_BUFFERS_SANITIZED
// Replaces the library's operator new (which the editor component's buffers come from) with
// the same malloc loop, committing large blocks while a Committed lives. The library's other
// forms of new call this one, and its delete frees with free().
void* operator new(std::size_t n) {
    if (n == 0) n = 1;
    for (;;) {
        if (void* p = std::malloc(n)) {
            if (n >= large_buffers::kLarge && large_buffers::t_committing > 0)
                large_buffers::commit(p, n);
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
#endif
