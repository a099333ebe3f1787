#include "large_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>
#include <utility>

#include "on_threads.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace large_buffers {
namespace {
thread_local int t_committing = 0;
// The block an Ahead offers, and its size.
thread_local void* t_ahead = nullptr;
thread_local std::size_t t_aheadSize = 0;
constexpr std::size_t kLarge = std::size_t(4) << 20;
// Below this a second thread costs more than it saves.
constexpr std::size_t kPerThread = std::size_t(2) << 20;
// Beyond this the kernel's own locks take what more threads would save.
constexpr std::size_t kMostThreads = 8;

// The pages of [p, p + n) in parts of their own, one thread's share each.
struct Pages {
    std::uintptr_t begin = 0, end = 0, part = 0;
    std::size_t parts = 0;

    Pages(void* p, std::size_t n) {
        const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
        end = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(page - 1);
        if (end <= begin) return;
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        parts =
            std::clamp<std::size_t>((end - begin) / kPerThread, 1, std::min(kMostThreads, cores));
        part = ((end - begin) / parts) & ~(page - 1);
    }
    // Where the kernel cannot commit, pages are committed when touched, as usual.
    void commit(std::size_t i) const {
        const std::uintptr_t from = begin + i * part;
        const std::uintptr_t size = i + 1 == parts ? end - from : part;
        madvise(reinterpret_cast<void*>(from), size, MADV_POPULATE_WRITE);
    }
};

// Commits the pages of [p, p + n), on several threads.
void commit(void* p, std::size_t n) {
    const Pages pages(p, n);
    onThreads(pages.parts, [&](std::size_t i) { pages.commit(i); });
}
}  // namespace

Committed::Committed() { ++t_committing; }
Committed::~Committed() { --t_committing; }

Ahead::Ahead(std::size_t size) : m_block(std::malloc(size)), m_size(m_block ? size : 0) {}

std::size_t Ahead::parts() const { return m_block ? Pages(m_block, m_size).parts : 0; }

void Ahead::commit(std::size_t part) const {
    if (m_block) Pages(m_block, m_size).commit(part);
}

Ahead::~Ahead() {
    if (m_offered && t_ahead != m_block) return;  // the editor took it
    if (m_offered) t_ahead = nullptr, t_aheadSize = 0;
    std::free(m_block);
}

bool Ahead::resize(std::size_t size) {
    if (!m_block || m_offered) return false;
    if (size == m_size) return true;
    // A block this large is mapped on its own, which the kernel resizes without copying.
    void* p = std::realloc(m_block, size);
    if (!p) return false;
    if (size > m_size) large_buffers::commit(static_cast<char*>(p) + m_size, size - m_size);
    m_block = p, m_size = size;
    return true;
}

void Ahead::offer() {
    if (!m_block || m_offered) return;
    m_offered = true;
    t_ahead = m_block, t_aheadSize = m_size;
}

void* takeAhead(std::size_t n) {
    if (!t_ahead || n != t_aheadSize || t_committing == 0) return nullptr;
    void* p = std::exchange(t_ahead, nullptr);
    t_aheadSize = 0;
    return p;
}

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
    if (void* p = large_buffers::takeAhead(n)) return p;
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
