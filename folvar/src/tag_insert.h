#pragma once

#include <QString>
#include <functional>

class EditBox;

// Where a tag command or dialog puts its markup: an opening and a closing text around the
// selection of whichever document is active when it is called.
using TagInserter = std::function<void(const QString& open, const QString& close)>;

// Wraps the selection of box in open and close and leaves the caret just before close.
// lowerCase lowers every letter of open and close (never the selection). A null box (no
// document open) inserts nothing.
void InsertTags(EditBox* box, bool lowerCase, const QString& open, const QString& close);

// Where the Link dialog puts a link with its own text: open, text and close followed by what
// was selected, the caret after it all, as an insertion with no closing text leaves it.
using TextInserter =
    std::function<void(const QString& open, const QString& text, const QString& close)>;

// The same on box; lowerCase lowers open and close only, since text is what the page shows.
void InsertTagsWithText(EditBox* box, bool lowerCase, const QString& open, const QString& text,
                        const QString& close);
