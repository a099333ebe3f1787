#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QObject>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class EditBox;
class QAction;
class QsciScintillaBase;

// Colours the HTML in an edit box (tags, attributes, values, entities, comments, the JavaScript
// of script elements, and the CSS of style elements and style attributes) with QScintilla's
// HTML lexer and a CSS scanner of its own. The lexer works on a hidden copy of the text, and its
// colours reach the box as an indicator, so the box's own styles (display formats) stay as
// they are and win where they apply: text in a style other than 0 keeps its own colour. The
// text itself is never touched. The colours are a light or a dark set, after the box's background.
// Above kSizeLimit a document is not coloured, and a document without colouring has no copy and no
// style memory for it.
class HtmlColouring : public QObject {
    Q_OBJECT
  public:
    // Colouring a text means keeping a second copy with a style byte per text byte and
    // lexing what is shown after each edit; past this size that slows opening and editing.
    static constexpr qint64 kSizeLimit = 16ll * 1024 * 1024;
    static constexpr int kIndicator = 9;

    // What a run of text is, as far as its colour goes.
    enum class Kind : unsigned char {
        Plain,  // the box's own colour
        Tag,
        Attribute,
        Value,
        Number,
        Comment,
        Entity,
        Error,
        Keyword,
        Selector,
        Property,
        AtRule,
        Count
    };
    // The colour of a kind on a dark or a light background; invalid for Plain.
    static QColor colour(Kind kind, bool dark);
    // The kind the lexer's style is shown as.
    static Kind kindOfStyle(int lexerStyle);
    // Whether a background takes the dark set.
    static bool isDark(const QColor& background);
    // The kinds of CSS text (a style sheet, or the declarations of a style attribute), a kind
    // per byte.
    static std::vector<Kind> cssKinds(QByteArrayView css, bool declarations);

    explicit HtmlColouring(EditBox* box, bool enabled = true);
    ~HtmlColouring() override;

    // The user's choice.
    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    // Colours are shown now: chosen, and the text within the size limit.
    bool active() const { return m_shadow != nullptr; }
    // Why a chosen colouring is not shown, or empty.
    QString statusText() const;
    // Colours everything up to end now (normally only what is shown is coloured, when shown).
    void colourTo(qint64 end);

  signals:
    // statusText changed (it may be empty).
    void statusChanged(const QString& text);

  private:
    void update();
    void start();
    void stop();
    void schedule();
    void colourShown();
    // Where the lexer starts to colour again from pos on.
    qint64 lexStart(qint64 pos) const;
    // Lexes up to end and shows the colours of [from, end).
    void colourRange(qint64 from, qint64 end);
    void fill(qint64 start, qint64 end);
    // The kinds of the CSS within [start, end) (Count where there is none), found from the
    // lexed HTML around it.
    std::vector<Kind> cssWithin(qint64 start, qint64 end) const;
    // Picks the colour set for the box's background; true when it changed.
    bool pickColours();
    void markFilled(qint64 from, qint64 to);
    void forgetFilled(qint64 from, qint64 to);
    void onModified(int position, int type, const char* text, int length, int, int, int, int, int,
                    int);
    // Copies the last insertion into the copy of the text, once the box holds it.
    void mirrorInsertion();

    EditBox* m_box;
    std::unique_ptr<QsciScintillaBase> m_shadow;
    std::vector<long> m_colours;      // per lexer style: 0xBBGGRR, or -1 for the box's own colour
    std::vector<long> m_kindColours;  // the same per Kind
    bool m_dark = false;
    qint64 m_done = 0;  // the copy is lexed up to here
    // The ranges of the box that show their colours, in order and apart; below m_done.
    std::vector<std::pair<qint64, qint64>> m_filled;
    // An insertion the box was told of and the copy does not have yet; -1 when none.
    qint64 m_insertAt = -1, m_insertLength = 0;
    bool m_enabled;
    bool m_scheduled = false;
    bool m_tooLarge = false;
};

// The choice of colouring kept as the line "Colour HTML=True" or "=False" in a file of such
// lines (the other lines stay as they are); on when the file or the line is missing.
bool readColourChoice(const QString& path);
bool writeColourChoice(const QString& path, bool on);

// The checked menu entry "Colour &HTML" (object name menuColourHtml).
QAction* makeColourAction(QObject* parent, bool checked);
