#pragma once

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

}  // namespace large_buffers
