#pragma once

#include <cstddef>

// Large buffers the editor fills at once (a document's text and its line index) are committed
// before it writes them: a page fault per 4 KB page costs more than the copy into it, and the
// kernel commits in parallel, on several threads, in a fraction of that time.
namespace large_buffers {

// While one lives, this thread's allocations through operator new of 4 MB and more come back
// committed. Elsewhere memory is committed as it is touched, as usual.
class Committed {
  public:
    Committed();
    ~Committed();
    Committed(const Committed&) = delete;
    Committed& operator=(const Committed&) = delete;
};

// A block of memory committed before its size is final, for a buffer the editor is about to
// make: once offered, the next allocation of exactly its size on this thread, while a
// Committed lives, is this block. Freed here unless it was taken.
class Ahead {
  public:
    explicit Ahead(std::size_t size);
    ~Ahead();
    // Its pages are committed in parts(), commit(i) committing part i, each a thread's share.
    std::size_t parts() const;
    void commit(std::size_t part) const;
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;
    // Grows or shrinks the block to size, committing what it grows by; false if it cannot.
    bool resize(std::size_t size);
    void offer();

  private:
    void* m_block = nullptr;
    std::size_t m_size = 0;
    bool m_offered = false;
};

}  // namespace large_buffers
