#pragma once

#include <QByteArray>
#include <QDialog>

class EditBox;
class Session;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;

// The group a new overlay is entered in: the overlay manager's current group.
class OverlayGroup {
  public:
    virtual ~OverlayGroup() = default;
    // There is a current group, or the user made one; what says what fails without one.
    virtual bool ensureGroup(const QString& what) = 0;
    // Adds the overlay to the group's list (not yet to its file).
    virtual void appendOverlay(const QByteArray& title, const QByteArray& id) = 0;
    // Writes the group's file, when the group has one; false after a problem it showed.
    virtual bool writeGroup() = 0;
};

// The overlay editor: writes an overlay, tries it out and saves it under its ID; the same
// window edits the global variables file.
class OverlayEditorDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { NewOverlay, EditOverlay, EditVariables };

    // id and text are those of the overlay edited ("" for a new one).
    OverlayEditorDialog(Session& session, OverlayGroup& group, Mode mode, const QByteArray& id = {},
                        const QByteArray& text = {}, QWidget* parent = nullptr);
    ~OverlayEditorDialog() override;

    // The template each entry of the list inserts, in list order.
    static const QList<QByteArray>& templates();
    // The editor's title while the interpreter reports this progress text.
    static QString progressTitle(const QString& progress);

    Mode mode() const { return m_mode; }
    QByteArray overlayId() const { return m_id; }

    EditBox* overlay;    // the overlay text
    EditBox* expansion;  // the result of a preview
    QLabel* templateLabel;
    QComboBox* templateList;
    QGroupBox* idFrame;
    QLabel* idLabel;  // click to copy
    QLabel* stackLabel;
    QListWidget* stackList;
    QPushButton* showPreviewButton;
    QPushButton* hidePreviewButton;
    QPushButton* saveButton;
    QPushButton* cancelButton;
    QCheckBox* smallFont;

    void showPreview();
    void hidePreview();
    // Save Overlay / Update Variables; closes the editor when saved.
    void saveOverlay();
    void reject() override;  // Cancel and Esc; not while a preview runs

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void insertTemplate(int index);
    void stackClicked(QListWidgetItem* item);
    void applyFont();
    void copyId();

    Session& m_session;
    OverlayGroup& m_manager;
    Mode m_mode;
    QByteArray m_id;
    QString m_title;
    bool m_ctrlPress = false;
    bool m_running = false;
    bool m_fontChosen = false;
    QStackedLayout* m_textStack = nullptr;
};
