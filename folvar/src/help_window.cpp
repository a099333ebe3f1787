/*
 * Builds the help window: a dialog filled by a text browser that shows one HTML text held in the
 * code. The function only creates the window and returns it hidden, so showing it is up to the
 * caller.
 */
#include "help_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// The macro only marks the text for translation; the lookup is done by translate() below, under
// the same "HelpWindow" context. The whole text is one entry, so changing a single character, even
// a line break, leaves an existing translation unmatched and the English text appears. Each link
// in the contents needs a heading with the same id.
const char* const kHelp = QT_TRANSLATE_NOOP("HelpWindow", R"(<h1>The Dunmere Folvarin</h1>
<h2>Contents</h2>
<ul>
<li><a href="#documents">Documents</a></li>
<li><a href="#tags">Tags and elements</a></li>
<li><a href="#find">Find, replace and conversions</a></li>
<li><a href="#browser">Viewing the page in a browser</a></li>
<li><a href="#display">Fonts and colours</a></li>
</ul>
<h2 id="documents">Documents</h2>
<p>File New opens an empty document; the New button opens one holding the default page skeleton.
Open reads a file, Save writes the document back to its file followed by one line end, and Save As
asks for a name (it asks before overwriting a file that holds anything). Closing a changed
document asks whether to save it. The last four files opened or saved under a new name are listed
at the end of the File menu.</p>
<h2 id="tags">Tags and elements</h2>
<p>The buttons of the tool strips and the Tags menu wrap the selected text in tags; with nothing
selected they insert the tags at the caret and leave it between them. Window, Lower Case Tags
inserts every tag in lower case. The Document menu builds the page body, tables, forms and frames,
and Default Template puts the page skeleton in place of the document's text.</p>
<h2 id="find">Find, replace and conversions</h2>
<p>Edit, Find searches the document up or down, with or without matching case; Find Next (F3)
repeats the search. Edit, Replace replaces the first or every occurrence (always matching case).
Document, Conversions turns the line ends into or from the Macintosh and UNIX forms. Edit,
Time/Date inserts the current date and time.</p>
<h2 id="browser">Viewing the page in a browser</h2>
<p>Choose the browser with Window, Select Web Browser. Launch starts it with the document's file
as last saved. Window, Link to Netcape adds Update, which makes a running Netscape window open the
document's file, and Reload, which saves the document and makes that window reload it.</p>
<h2 id="display">Fonts and colours</h2>
<p>Window, Font, Text Color and Background change how the text is shown on screen and are
remembered for new documents. They never change the file.</p>
<p>Press and hold a tool button to see what it does in the status bar.</p>
)");
}  // namespace

// The parent owns the dialog; with a null parent the caller has to delete it. Closing only hides
// it, as delete-on-close isn't set, so the same window can be shown again, while a second call
// builds another one.
QWidget* createHelpWindow(QWidget* parent) {
    auto* window = new QDialog(parent);
    window->setObjectName(QStringLiteral("folvarHelp"));
    // A free function has no tr() of its own, so the context is named in each call.
    window->setWindowTitle(QCoreApplication::translate("HelpWindow", "The Dunmere Folvarin Help"));
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("helpText"));
    browser->setAccessibleName(QCoreApplication::translate("HelpWindow", "Help"));
    browser->setHtml(QCoreApplication::translate("HelpWindow", kHelp));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    // Only the starting size; the layout makes the browser follow when the user resizes the
    // window.
    window->resize(560, 480);
    return window;
}
