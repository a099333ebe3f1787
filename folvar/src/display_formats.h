#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

class EditBox;

// How a run of text is shown. Display only: none of it reaches the file.
struct CharFormat {
    QString face = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor color = Qt::black;

    bool operator==(const CharFormat& o) const = default;
};

// The character formats and background of one edit box, kept as Scintilla styles (face, size,
// bold, italic, underline, colour) and an indicator (strikethrough), so the bytes stay as they are.
class DisplayFormats : public QObject {
    Q_OBJECT
  public:
    explicit DisplayFormats(EditBox* box);

    // The format of text that has none of its own (all of a freshly loaded text). An invalid
    // colour is the automatic one: the palette's text colour on the palette's background, else
    // black or white, whichever reads better on the background.
    void setBase(const CharFormat& f);
    const CharFormat& base() const { return m_styles[0]; }

    // An invalid colour follows the palette's Base, also when the palette changes.
    void setBackground(const QColor& c);
    // The background shown.
    QColor background() const { return m_background; }

    // The format shown at pos.
    CharFormat formatAt(qint64 pos) const;
    // The format the next typed text gets at the caret.
    CharFormat caretFormat() const;

    // Font and colour changes of the selection; with nothing selected they apply to what is
    // typed next at the caret.
    void applyFont(const QString& face, double size, bool bold, bool italic, bool underline,
                   bool strike);
    void applyColor(const QColor& c);

    // Set while the owner replaces the whole text, which then shows in the base format.
    void setLoading(bool on) { m_loading = on; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the background and the automatic text colour anew.
    void applyColours();
    QColor automaticColour() const;
    template <typename Change>
    void applyToSelection(Change change);
    int styleFor(const CharFormat& f);
    void defineStyle(int style, const CharFormat& f);
    void setStrike(qint64 start, qint64 length, bool on);
    bool strikeAt(qint64 pos) const;
    void onModified(int position, int type, const char*, int length, int, int, int, int, int, int);

    EditBox* m_box;
    // Index = Scintilla style number; styles 32..39 are Scintilla's own and stay unused.
    std::vector<CharFormat> m_styles;
    QColor m_background = Qt::white;
    bool m_paletteBackground = false;
    bool m_automaticColour = false;
    bool m_loading = false;
    // The format for text typed next at m_pendingPos; -1 when none is waiting.
    qint64 m_pendingPos = -1;
    CharFormat m_pending;
};
