#include "main_frame.h"

#include "interview.h"

#include <QMetaObject>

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
