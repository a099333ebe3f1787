#include "main_frame.h"

#include <QMetaObject>

#include "interview.h"

CMainFrame::CMainFrame() {
    setWindowTitle(QStringLiteral("Tolmund"));
    setAttribute(Qt::WA_DeleteOnClose);
    {
        CInterview interview;
        interview.Run();
        // Queued: the close comes once the application's message loop runs.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}
