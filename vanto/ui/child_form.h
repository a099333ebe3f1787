#pragma once

#include <QWidget>
#include <memory>

#include "document.h"

class EditBox;
class EditorStatus;
class StatusFields;
class QCheckBox;
class QLabel;
class QSlider;
class QStatusBar;
class WebPreview;
class QTimer;

// One document window: the text, the record of where it lives, its tool strip and status bar.
class ChildForm : public QWidget {
    Q_OBJECT
  public:
    // The window's document uses services for its operations.
    explicit ChildForm(const Document::Services& services = {}, QWidget* parent = nullptr);
    ~ChildForm() override;

    // What the window shows: it forwards the edits of its box, and nothing else writes the
    // document's saved state.
    Document& document() { return *m_document; }
    const Document& document() const { return *m_document; }
    EditBox* textbox;

    // The document's title, shown as the window's.
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& c);
    // Status panels 1 to 4 (4 is the clock).
    QString panel(int n) const;
    void setPanel(int n, const QString& text);
    // A passing message in the status bar (over the panels for a while); empty clears it.
    void showNotice(const QString& text);
    void makeNonEditable();

    QSlider* fontSlider() const { return m_slider; }
    QCheckBox* monospaceBox() const { return m_mono; }
    QCheckBox* previewBox() const { return m_previewBox; }
    WebPreview* preview() const { return m_preview; }
    QStatusBar* statusBar() const { return m_status; }
    // Line and column, encoding and line ends of the text, shown at the status bar's end.
    EditorStatus* textStatus() const { return m_textStatus; }
    StatusFields* statusFields() const { return m_fields; }

    // Twips of the window layout, at this screen's logical resolution.
    static int twipsToPixelsX(int twips);
    static int twipsToPixelsY(int twips);
    static constexpr int kMinWidthTwips = 2865;
    static constexpr int kMinHeightTwips = 3510;

  signals:
    // A mouse button pressed with CTRL alone held: show the popup overlay menu there.
    void popupRequested(const QPoint& globalPos);
    // A double-click selected HREF="name">; the question was answered Yes.
    void hrefRequested(const QString& name);
    // The preview wants the document saved first.
    void saveRequested();
    // The document was written to its file or server.
    void documentSaved();
    // The window asks to close; the handler decides (accept or ignore the event).
    void closeRequested(QCloseEvent* event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    class BoxText;
    void layoutControls();
    void checkHrefSelection();
    void applyFontChoice();
    void previewToggled(bool on);

    QWidget* m_strip;
    QSlider* m_slider;
    QCheckBox* m_mono;
    QCheckBox* m_previewBox;
    WebPreview* m_preview;
    QString m_rememberedPanel;  // panel 1 while the preview retrieves
    QStatusBar* m_status;
    QLabel* m_panels[4];
    EditorStatus* m_textStatus;
    StatusFields* m_fields;
    // The slider stays usable down to this width; a narrower strip puts the boxes below it.
    static constexpr int kSliderMinWidth = 60;
    bool m_stripTwoRows = false;
    void arrangeStrip(bool twoRows);
    QTimer* m_clock;
    std::unique_ptr<BoxText> m_boxText;
    Document* m_document;
    QString m_family = QStringLiteral("Arial");
};
