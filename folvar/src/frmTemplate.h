#pragma once

#include <edit_box.h>

#include <QMdiSubWindow>
#include <QString>
#include <functional>

#include "file_stamp.h"

class DisplayFormats;
class QMenu;

// One document window: the edit box with the document's bytes, its file's path as caption and
// the changed flag.
class frmTemplate : public QMdiSubWindow {
    Q_OBJECT
  public:
    // Asked when the window is to close; false keeps it open.
    using ClosingCheck = std::function<bool(frmTemplate*)>;

    // popupMenu is the menu a right-button drag over the text shows.
    frmTemplate(QMenu* popupMenu, ClosingCheck closing);

    // The document's text; fills the window.
    EditBox* txtInput = nullptr;
    // The changed flag, "True" or "False".
    QString Tag = QStringLiteral("False");

    // Full path of the document's file; empty until first saved.
    QString caption() const { return m_caption; }
    void setCaption(const QString& path);

    // The file as this window last read or wrote it.
    const FileStamp& fileStamp() const { return m_fileStamp; }
    void setFileStamp(const FileStamp& stamp) { m_fileStamp = stamp; }

    // Fonts, colours and background shown in txtInput.
    DisplayFormats* formats() const { return m_formats; }

    // Replaces the whole text (shown in the base format); not a user edit.
    void setDocumentBytes(const QByteArray& text);
    void setLoadedDocument(EditBox::LoadedText&& text);
    // Word Wrap: when on, texts up to kWrapLimit wrap at the right margin. Wrapping lays out
    // every line of the text, seconds of work for a view of a very large one nobody reads as
    // prose, so larger texts are shown unwrapped either way.
    void setWordWrap(bool on);
    static constexpr qint64 kWrapLimit = 2 * 1024 * 1024;
    // Documents up to this size keep the style memory their display formats live in; larger
    // ones get it with their first format of their own.
    static constexpr qint64 kFormatsStyleLimit = 16 * 1024 * 1024;

    // True once the window has agreed to close (it goes away with the next event round).
    bool closed() const { return m_closed; }

    // 0 normal, 1 minimised, 2 maximised.
    int stateCode() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateRightMargin();
    void replaceText(qint64 size, const std::function<void()>& set);
    QsciScintilla::WrapMode shownWrap() const;
    bool m_wordWrap = true;
    qint64 m_textSize = 0;

    QMenu* m_popupMenu;
    ClosingCheck m_closing;
    bool m_closed = false;
    DisplayFormats* m_formats = nullptr;
    QString m_caption;
    FileStamp m_fileStamp;
    bool m_rightDragShown = false;
};
