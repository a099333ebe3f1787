#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QString>
#include <functional>

class QVBoxLayout;

// The Qt object name of control id, by which the pages (and tests) find their controls.
QString ControlName(int id);
// Pixels for dialog units in the given window's font.
QSize DialogUnits(const QWidget* window, int x, int y);
// The font every page and dialog of the program uses.
QFont DialogFont();
// A static text that wraps within its column.

QLabel* StaticText(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft);
// A static text that is one line of a block broken by hand.
QLabel* StaticLine(const QString& text, QWidget* parent);

// Ends a message dialog with its one OK button, centred in a row below root's other contents;
// the button accepts the dialog.
void AddCentredOk(QDialog* dialog, QVBoxLayout* root);

// The window of a page while it is shown. Escape and the close box end it with IDCANCEL
// through the page's cancel handling.
class CPageWindow : public QDialog {
    Q_OBJECT
  public:
    CPageWindow();
    void reject() override;
    std::function<void()> onCancel;
};

// A page of the interview. The object keeps the answers for the whole run; its window is built
// anew each time it is shown, filled from the answers, and read back on Previous and Next.
class CWizardPage {
    Q_DECLARE_TR_FUNCTIONS(CWizardPage)

  public:
    enum class Frame { Standard, Splash, Complete };

    CWizardPage(int templateId, QString className, QString caption, QString picture,
                Frame frame = Frame::Standard);
    virtual ~CWizardPage();
    CWizardPage(const CWizardPage&) = delete;
    CWizardPage& operator=(const CWizardPage&) = delete;

    // Shows the page modally; returns the result code that ended it.
    int DoModal();
    int templateId() const { return m_nTemplate; }
    // The window while the page is shown, else nullptr.
    QDialog* window() const { return m_pWnd; }

  protected:
    // The page's own controls, in the column right of the picture.
    virtual void CreateControls(QWidget* area, QVBoxLayout* layout) = 0;
    // After the window is built: shows the answers.
    virtual void OnInitDialog();
    // Answers into the controls (take = false) or the controls into the answers (take = true).
    virtual void DoDataExchange(bool take) = 0;
    void UpdateData(bool take) { DoDataExchange(take); }

    virtual void OnPrevious();
    virtual void OnNext();
    virtual void OnDone();
    virtual void OnCancel();
    void EndDialog(int code);

    template <class T>
    T* Control(int id) const {
        return m_pWnd ? m_pWnd->findChild<T*>(ControlName(id)) : nullptr;
    }

  private:
    void BuildFrame(CPageWindow& wnd, QWidget*& area, QVBoxLayout*& layout);
    // The line and the button row; built after the page's controls so that those come first
    // in the tab order.
    void BuildButtons(CPageWindow& wnd);

    int m_nTemplate;
    QString m_strClassName;
    QString m_strCaption;
    QString m_strPicture;
    Frame m_frame;
    CPageWindow* m_pWnd = nullptr;
};
