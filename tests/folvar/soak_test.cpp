// Memory over many documents: what a window took is given back when it closes.
#include <malloc.h>

#include <QFile>
#include <QTest>

#include "folvar_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_SANITIZER 1
#endif
#endif

namespace {
struct Memory {
    qint64 resident = -1;  // bytes in memory
    qint64 heap = -1;      // bytes the program holds from the allocator
};

// After what the event loop would do next, and with what the allocator could hand back handed
// back: without that, a free list of the right size reads as growth.
Memory memoryNow() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ::malloc_trim(0);
    Memory m;
    const struct mallinfo2 info = ::mallinfo2();
    m.heap = qint64(info.uordblks + info.hblkhd);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1) m.resident = fields[1].toLongLong() * 4096;
    }
    return m;
}

TEST_F(FolvarTest, OpenEditSaveCloseDoesNotGrow) {
#ifdef SOAK_UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine";
#endif
    frmFolvarin* w = start();
    QByteArray page = "<HTML><BODY>\r\n";
    for (int i = 0; i < 200; ++i)
        page += "<P>line " + QByteArray::number(i) + " of the page</P>\r\n";
    page += "</BODY></HTML>";
    const QString path = file("page.htm");
    put(path, page);
    // As a user does it: File Open, typing, File Save, File Close.
    auto cycle = [&] {
        ScriptedPrompts script;
        frmTemplate* doc = openThrough(w, script, path);
        ASSERT_NE(doc, nullptr);
        QTest::keyClicks(doc->txtInput, "more");
        trigger(w, "mnuSave");
        ASSERT_EQ(doc->Tag, "False");
        trigger(w, "mnuClose");
        // What the event loop would do next: the closed window goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(w->documents().isEmpty());
    };
    // Caches, fonts and the allocator's pools settle first.
    for (int i = 0; i < 50; ++i) cycle();
    const Memory before = memoryNow();
    ASSERT_GT(before.resident, 0);
    for (int i = 0; i < 300; ++i) cycle();
    const Memory after = memoryNow();
    EXPECT_LT(after.resident - before.resident, 2 << 20)
        << "resident size grew by " << (after.resident - before.resident) / 1024 << " KB";
    // Offscreen a window's own icon is small; the heap shows it where the resident size would
    // take thousands of windows.
    EXPECT_LT(after.heap - before.heap, 256 << 10)
        << "heap grew by " << (after.heap - before.heap) / 1024 << " KB";
}
}  // namespace
