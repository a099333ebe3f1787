// The overlay language: one table of {overlay text, answers, expected result, prompts shown},
// the same rows with stray blanks and line breaks everywhere, and the cases a table cannot hold.
#include <QLabel>
#include <QLocale>
#include <QRandomGenerator>

#include "byte_pairs.h"
#include "directive_syntax.h"
#include "embedded_markup.h"
#include "group_argument.h"
#include "support/overlay_testing.h"

using namespace overlaytest;
using prompts::Answer;

namespace {

// One scripted answer to one prompt. The text is used by Input alone and the row by Pick alone,
// where -1 means that nothing is picked.
struct Step {
    enum Kind { Input, Yes, No, Ok, Pick } kind;
    QString text;
    int row = 0;
};
Step in(const char* t) { return {Step::Input, QString::fromUtf8(t)}; }
Step yes() { return {Step::Yes, {}}; }
Step no() { return {Step::No, {}}; }
Step ok() { return {Step::Ok, {}}; }
Step pick(int row) { return {Step::Pick, {}, row}; }

// The answers are handed out in the order the prompts appear, which follows the interpreter's
// order of kinds and not the order of directives in the text.
struct Row {
    const char* name;
    QByteArray text;  // %DIR% stands for the working directory
    std::vector<Step> answers;
    QByteArray expected;
    QStringList shown;  // text of every prompt, in order (a pick list shows as "PickListDialog")
};

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// Builds the notice for a directive without its closing mark. The position counts from 1: in "a
// $T$ $G$[*name b" the $G$ starts at offset 6 and is reported at 7. With an empty description the
// message still ends in the blank line, as the $K$ row expects.
QString unterminatedMessage(char code, int position, const QString& description) {
    const QString c = QStringLiteral("$%1$").arg(QLatin1Char(code));
    return QStringLiteral("There was a problem with the ") + c +
           QStringLiteral(" directive at position ") + QString::number(position) + "." + kCrLf2 +
           "All " + c + " directives are being skipped." + kCrLf2 + description;
}
const QString kMissingClose = QStringLiteral("The closing *] of the directive is missing.");

// The fixture's clock stands at 2 January 2000; the system locale decides how that day is written,
// so no fixed text would hold everywhere.
QByteArray shortDate() {
    return QLocale::system().toString(QDate(2000, 1, 2), QLocale::ShortFormat).toLocal8Bit();
}

// Each row is one expansion with its prompts. Several rows pin the order of kinds: $E$ runs before
// $G$, so a $E$ brought in by a variable stays as text, while a $S$ brought in the same way is
// still asked.
std::vector<Row> rows() {
    const QByteArray date = shortDate();
    // Joined codes can be traced by hand: in x$$G$[*gd*][*name*] the inner directive yields G$,
    // which with the $ before it reads x$G$[*name*] and then xPat. In the $Z$ rows, position 0 is
    // the first value collected, 1.6 rounds to 2, abc counts as 0, and positions outside the list
    // give nothing.
    return {
        {"G", "Hello $G$[*name*]!", {}, "Hello Pat!", {}},
        {"G in any case", "Hello $G$[*NaMe*]!", {}, "Hello Pat!", {}},
        {"G without variable", "Hello $G$[*nobody*]!", {}, "Hello !", {}},
        {"G value with blanks", "[$G$[*city*]]", {}, "[ Old Rome ]", {}},
        {"embedded mark",
         "<VANTO EMBEDDED>$G$[*name*] $S$[*q*]",
         {},
         "<VANTO EMBEDDED>$G$[*name*] $S$[*q*]",
         {}},
        {"S then Z", "$S$[*Your name?*] / $Z$[*0*]", {in("Ann")}, "Ann / Ann", {"Your name?"}},
        {"Z then S", "$Z$[*0*] $S$[*Name?*]", {in("Bob")}, "Bob Bob", {"Name?"}},
        {"S cancelled", "[$S$[*q*]]", {in("")}, "[]", {"q"}},
        {"S argument holds a G", "$S$[*Hi $G$[*name*], age?*]", {in("7")}, "7", {"Hi Pat, age?"}},
        {"N with G and S inside", "[$N$[*1111*]]", {in("Cy")}, "[$G$[*name*]-Cy]", {"Inner?"}},
        {"N missing",
         "$N$[*9999*]",
         {ok()},
         "--ERROR IN N DIRECTIVE--",
         {"Overlay with ID number 9999 does not exist. Please check $N$ directive in overlay."}},
        {"N outside overlay folder",
         "$N$[*../groups.zvn*]",
         {ok()},
         "--ERROR IN N DIRECTIVE--",
         {"Overlay with ID number ../groups.zvn does not exist. Please check $N$ directive in "
          "overlay."}},
        {"I", "$I$x", {}, "03:04 x", {}},
        {"H", "$H$", {}, "0201000305", {}},
        {"D", "$D$ $Z$[*0*]", {}, date + " " + date, {}},
        {"T", "$T$ $Z$[*0*]", {}, "sel sel", {}},
        {"P", "[$P$]", {}, "[the whole document]", {}},
        {"Z positions",
         "$T$$I$$D$ $Z$[*1.6*]|$Z$[* 1 *]|$Z$[*abc*]|$Z$[*9*]|$Z$[*-1*]",
         {},
         "sel03:04 " + date + " " + date + "|03:04|sel||",
         {}},
        {"Z positions with a sign or many digits",
         "$T$$I$$D$|$Z$[*+2*]|$Z$[*0000000000000000001*]|$Z$[*9999999999999999*]",
         {},
         "sel03:04 " + date + "|" + date + "|03:04|",
         {}},
        {"unterminated",
         "a $T$ $G$[*name b",
         {ok()},
         "a sel $G$[*name b",
         {unterminatedMessage('G', 7, kMissingClose)}},
        {"unterminated shown once",
         "$G$[*x $G$[*y $D$",
         {ok()},
         "$G$[*x $G$[*y " + date,
         {unterminatedMessage('G', 1, kMissingClose)}},
        {"unterminated K",
         "$K$[*abc",
         {ok()},
         "$K$[*abc",
         {unterminatedMessage('K', 1, QString())}},
        {"E then G", "$E$[*set(A:1)(B:2)*]$G$[*b*]", {}, "2", {}},
        {"E groups on lines",
         "$E$[*c\r\n(A:1)\r\n(B:two words)\r\n*]$G$[*a*]/$G$[*B*]",
         {},
         "1/two words",
         {}},
        {"E replaces a loaded variable", "$E$[*(NAME:Lee)*]$G$[*name*]", {}, "Lee", {}},
        {"Y yes", "$Y$[*Continue?(Yes:go)(No:stop)*]", {yes()}, "go", {"Continue?"}},
        {"Y no", "$Y$[*Continue?(Yes:go)(No:stop)*]", {no()}, "stop", {"Continue?"}},
        {"Y value with colon", "$Y$[*Host?(host:a:b)(No:x)*]", {yes()}, "a:b", {"Host?"}},
        {"Y pushed", "$Z$[*0*]$Y$[*Q(Yes:y)*]", {yes()}, "yy", {"Q"}},
        {"M does not nest", "$M$[*Hi $G$[*x*]*]", {ok()}, "*]", {"Hi $G$[*x"}},
        {"L pick", "$L$[*Colour?(Red:r)\r\n(Green:g)*] $Z$[*0*]", {pick(1)}, "g g", {"listform"}},
        {"L no pick", "[$L$[*Colour?(Red:r)(Green:g)*]]", {pick(-1)}, "[]", {"listform"}},
        {"K", "<$K$[*%DIR%k.txt*]>", {}, "<local\r\ntext>", {}},
        {"K unreadable", "<$K$[*%DIR%none.txt*]>", {}, "<File not found>", {}},
        {"R", "$R$[*file(username:u)(password:p)(host:h)(dir:d)(file:f)*]", {}, "remote text", {}},
        {"R refused directory",
         "$R$[*(username:u)(password:p)(host:h)(dir:locked)(file:f)*]",
         {},
         "Permission denied",
         {}},
        {"U", "<$U$[*http://127.0.0.1/a*]>", {}, "<url text>", {}},
        {"result expanded by its own and later kinds",
         "$G$[*chain*]",
         {in("ans")},
         "Pat ans $E$[*(X:1)*]",
         {"q"}},
        {"result completes a code with the text after it", "x$G$[*half*]$[*name*]", {}, "xPat", {}},
        {"result completes a code with the text before it", "x$$G$[*gd*][*name*]", {}, "xPat", {}},
        {"empty result joins a later kind's code", "x$$G$[*none*]T$.", {}, "xsel.", {}},
        {"kinds in fixed order",
         "$D$|$Z$[*0*]|$T$|$S$[*s*]|$I$",
         {in("a")},
         date + "|a|sel|a|03:04 ",
         {"s"}},
    };
}

class OverlayInterpreterTest : public OverlayFixture {
  protected:
    // The base set-up must come first, since the files below go into the working directory it
    // provides.
    void SetUp() override {
        OverlayFixture::SetUp();
        // Used by the row that includes overlay 1111. Its $G$ stays as text because that kind has
        // already been handled when $N$ brings it in, and the row expects the inner line break to
        // be gone from the result.
        writeFile(QStringLiteral("overlay\\1111"), "$G$[*name*]-\r\n$S$[*Inner?*]\r\n");
        writeFile(QStringLiteral("k.txt"), "local\r\ntext");
        host.remoteFiles["h/d/f"] = "remote text";
        // A refusal reaches the interpreter as the text of the fetch, so the row expects it in the
        // document like the content of a file.
        host.remoteFiles["h/locked/f"] = "Permission denied";
        host.urls["http://127.0.0.1/a"] = "url text";
    }
    // Called again before each row, because a row such as $E$[*(NAME:Lee)*] changes the variables
    // and the next row would otherwise read Lee for Pat.
    void loadVariables() {
        writeVariables(
            ";comment=ignored\r\nname=Pat\r\nnoequals\r\nCITY= Old Rome \r\n"
            "chain=$G$[*name*] $S$[*q*] $E$[*(X:1)*]\r\nhalf=$G\r\ngd=G$\r\n");
    }
    // Only the row's own text gets the directory filled in; the expected result is compared as it
    // stands in the table.
    QByteArray text(const Row& r) const {
        QByteArray t = r.text;
        return t.replace("%DIR%", dir.root().toLocal8Bit());
    }
    // Queues the answers by type: a question box or notice takes a message, a typed answer an
    // input, and the pick list a function that works on the dialog itself.
    static void script(ScriptedPrompts& p, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Input:
                    p.input(s.text);
                    break;
                case Step::Yes:
                    p.message(Answer::Yes);
                    break;
                case Step::No:
                    p.message(Answer::No);
                    break;
                case Step::Ok:
                    p.message(Answer::Ok);
                    break;
                case Step::Pick:
                    p.dialog(pickRow(s.row));
                    break;
            }
        }
    }
};

TEST_F(OverlayInterpreterTest, EachRow) {
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        loadVariables();
        ScriptedPrompts p;
        script(p, r.answers);
        EXPECT_EQ(run(text(r)).text, r.expected);
        QStringList shown;
        for (const auto& s : p.shown()) shown << s.text;
        // Comparing the whole list catches a prompt too many or too few as well as a wrong text or
        // order.
        EXPECT_EQ(shown, r.shown);
    }
}

TEST_F(OverlayInterpreterTest, PromptsHaveTheirTitlesAndIcons) {
    loadVariables();
    ScriptedPrompts p;
    // The answers are queued as notice, list, question, input although the text has the list last:
    // $M$ runs before $L$, $L$ before $Y$, and $Y$ before $S$.
    p.message().dialog(pickRow(0)).message(Answer::Yes).input("x");
    run("$M$[*note*]$Y$[*q?(Yes:1)*]$S$[*name?*]$L$[*Pick one(a:1)*]");
    ASSERT_EQ(p.shown().size(), 4u);
    EXPECT_EQ(p.shown()[0].title, "Vantrel Message");
    EXPECT_EQ(p.shown()[0].icon, prompts::Icon::Information);
    EXPECT_EQ(p.shown()[1].title, "Pick List");
    EXPECT_EQ(p.shown()[2].icon, prompts::Icon::Question);
    EXPECT_EQ(p.shown()[2].buttons, prompts::Buttons::YesNo);
    EXPECT_EQ(p.shown()[3].title, "Overlay Question");
    EXPECT_EQ(p.shown()[3].defaultAnswer, "");
}

// The text names the kinds nearly in reverse, so the list can only come out this way if it follows
// processing. $P$ adds no value, although its result is inserted in the text.
TEST_F(OverlayInterpreterTest, StackCollectsValuesInProcessingOrder) {
    loadVariables();
    ScriptedPrompts p;
    p.dialog(pickRow(0)).message(Answer::No).input("typed");
    const auto r = run("$D$$H$$I$$T$$S$[*s*]$Y$[*y(Yes:a)(No:b)*]$L$[*l(x:picked)*]$P$");
    EXPECT_EQ(r.stack, (QList<QByteArray>{"picked", "b", "typed", "sel", "03:04", "0201000305",
                                          shortDate()}));
}

TEST_F(OverlayInterpreterTest, AllRowsInOneRunAndStrayBlanksAndBreaksEverywhere) {
    // Nothing may crash or hang, and the embedded form must give every text back.
    loadVariables();
    QByteArray all;
    for (const Row& r : rows()) all += text(r) + "\r\n";
    // This text raises far more prompts than a script could list, so all of them get some answer
    // drawn from a seed.
    AnyPrompts anyone(1);
    run(all);
    run(all, true);
    for (const Row& r : rows()) {
        const QByteArray base = text(r);
        // The upper bound is inclusive so that the stray character is also put after the last
        // byte.
        for (qsizetype i = 0; i <= base.size(); ++i) {
            for (const char* stray : {"\r", "\n", " ", "\t"}) {
                QByteArray t = base;
                t.insert(i, stray);
                // An earlier run may have changed variables through $E$; reloading makes each
                // insertion start from the same values.
                vars.LoadGlobalVariables(dir.path(QStringLiteral("overlay\\00000000.var")));
                run(t);
                const QByteArray saved = run(t, true).text;
                // A stray character may break a directive, join two or leave one unclosed. What
                // the expansion then looks like does not matter here, only that collapsing
                // restores the text.
                ASSERT_EQ(embedded::collapse(saved), t) << r.name << " at " << i;
            }
        }
    }
}

// $B$, $W$ and $Q$ act on the text as it is when their turn comes, and their own directive is
// already gone from it. The first file still shows the second $B$, the second shows only $Q$ and
// $W$, the stored text only $Q$, and the mail none of them.
TEST_F(OverlayInterpreterTest, BWritesTheTextOfItsMoment) {
    const QString p1 = path("one.htm"), p2 = path("two.htm");
    const QByteArray text = "one $B$[*" + p1.toLocal8Bit() +
                            "*] two $Q$[*grp(a@x.test:subj)*] $B$[*" + p2.toLocal8Bit() +
                            "*] $W$[*(username:u)(password:pw)(host:h)(dir:d)(file:f)*]end";
    ScriptedPrompts none;
    EXPECT_EQ(run(text).text, "one  two   end");
    EXPECT_EQ(textfiles::readWhole(p1).value_or("?"),
              "one  two $Q$[*grp(a@x.test:subj)*] $B$[*" + p2.toLocal8Bit() +
                  "*] $W$[*(username:u)(password:pw)(host:h)(dir:d)(file:f)*]end\r\n");
    EXPECT_EQ(textfiles::readWhole(p2).value_or("?"),
              "one  two $Q$[*grp(a@x.test:subj)*]  "
              "$W$[*(username:u)(password:pw)(host:h)(dir:d)(file:f)*]end\r\n");
    ASSERT_EQ(host.stores.size(), 1u);
    EXPECT_EQ(host.stores[0].user, "u");
    EXPECT_EQ(host.stores[0].password, "pw");
    EXPECT_EQ(host.stores[0].host, "h");
    EXPECT_EQ(host.stores[0].dir, "d");
    EXPECT_EQ(host.stores[0].file, "f");
    // The text to be stored comes from the transfer file and so ends in a line break; the mail
    // body below is taken without one.
    EXPECT_EQ(host.stores[0].transferText, "one  two $Q$[*grp(a@x.test:subj)*]  end\r\n");
    ASSERT_EQ(host.mails.size(), 1u);
    EXPECT_EQ(host.mails[0].to, "a@x.test");
    EXPECT_EQ(host.mails[0].subject, "subj");
    EXPECT_EQ(host.mails[0].body, "one  two   end");
}

// Each group is one recipient, with the address as label and the subject as value. An empty value
// still sends, with an empty subject. The directive leaves no text, so only body remains.
TEST_F(OverlayInterpreterTest, QMailsEveryGroupAndNamesEachRecipient) {
    ScriptedPrompts none;
    host.mailCode = 1;  // return codes are not reported
    EXPECT_EQ(run("body$Q$[*list(a@x.test:first)\r\n(b@y.test:)*]").text, "body");
    ASSERT_EQ(host.mails.size(), 2u);
    EXPECT_EQ(host.mails[1].to, "b@y.test");
    EXPECT_EQ(host.mails[1].subject, "");
    EXPECT_TRUE(host.progressTexts.contains("Mailing File To: a@x.test"));
    EXPECT_TRUE(host.progressTexts.contains("Mailing File To: b@y.test"));
}

TEST_F(OverlayInterpreterTest, ActingDirectivesThatCannotWrite) {
    ScriptedPrompts none;
    // The failure text takes the place of the directive and the expansion goes on: the ! after it
    // is kept and no prompt appears.
    EXPECT_EQ(run("$B$[*/no/such/dir/x.htm*]!").text, "Error Saving To: /no/such/dir/x.htm!");
    // The transfer file cannot be written when a directory stands in its place.
    ASSERT_TRUE(QDir().mkpath(dir.transferFile()));
    // $W$ saves locally before it sends. When that save fails, the text after the last group is
    // appended to the error, and the empty list of stores shows that nothing was sent.
    EXPECT_EQ(run("$W$[*(username:u)(password:p)(host:h)(dir:d)(file:f) see log*]").text,
              "Error In Local Pre-Remote Save:  see log");
    EXPECT_TRUE(host.stores.empty());
}

TEST_F(OverlayInterpreterTest, ProgressNamesTheDirective) {
    loadVariables();
    ScriptedPrompts none;
    run("$G$[*name*] $T$");
    EXPECT_TRUE(host.progressTexts.contains("Processing Directive $G$"));
    EXPECT_TRUE(host.progressTexts.contains("Processing Directive $T$"));
}

// Expansions that would never end are cut short with one message; the rest stays as text.
TEST_F(OverlayInterpreterTest, SelfIncludingOverlayStopsAtTheDepthBound) {
    writeFile(QStringLiteral("overlay\\5555"), "a$N$[*5555*]\r\n");
    ScriptedPrompts p;
    p.message();
    const auto r = run("$N$[*5555*] $T$");
    EXPECT_TRUE(r.cutShort);
    EXPECT_EQ(r.text, QByteArray(64, 'a') + "$N$[*5555*] $T$");
    EXPECT_EQ(p.messages(), QStringList{"The overlay was cut short at the $N$ directive at "
                                        "position 65: results that bring back their own kind "
                                        "of directive may be nested at most 64 deep.\r\n\r\nThe "
                                        "remaining directives are left in the text."});
}

TEST_F(OverlayInterpreterTest, ResultsThatBringBackTheirDirectiveStop) {
    writeVariables("loop=<$G$[*LOOP*]>\r\n");
    {
        ScriptedPrompts p;
        p.message();
        const auto r = run("$G$[*loop*]");
        EXPECT_TRUE(r.cutShort);
        // Each round wraps the directive in one more pair of brackets, so the 64 on either side
        // show that the text around a result is kept when the expansion stops.
        EXPECT_EQ(r.text, QByteArray(64, '<') + "$G$[*LOOP*]" + QByteArray(64, '>'));
    }
    {
        ScriptedPrompts p;
        p.message();
        // Here the result equals the directive, so the text does not grow and the size bound could
        // not end it; the depth bound must.
        EXPECT_TRUE(run("$T$", false, "$T$").cutShort);
    }
    {
        ScriptedPrompts p;
        p.message();
        // The same bound has to hold in the embedded form, where each new result comes with markup
        // in front of it.
        EXPECT_TRUE(run("$T$", true, "x$T$").cutShort);
    }
}

TEST_F(OverlayInterpreterTest, CountAndSizeBounds) {
    // The directives below stand side by side and not inside each other, so the depth bound stays
    // out of play and only the count can stop them at the 1001st.
    limits.maxDirectives = 1000;
    {
        ScriptedPrompts p;
        p.message();
        QByteArray many;
        for (int i = 0; i < 1001; ++i) many += "$T$";
        const auto r = run(many);
        QByteArray expected;
        for (int i = 0; i < 1000; ++i) expected += "sel";
        EXPECT_EQ(r.text, expected + "$T$");
        EXPECT_TRUE(r.cutShort);
        ASSERT_EQ(p.messages().size(), 1);
        EXPECT_TRUE(p.messages()[0].contains("one expansion may process at most 1000 directives"))
            << p.messages()[0].toStdString();
    }
    // Restores the default bounds first, so that the count set above does not interfere with the
    // check on size.
    limits = {};
    limits.maxTextBytes = 1000;
    writeFile(QStringLiteral("big.txt"), QByteArray(2000, 'x'));
    {
        ScriptedPrompts p;
        p.message();
        const QByteArray k = "$K$[*" + path("big.txt").toLocal8Bit() + "*]";
        const auto r = run(k + "$T$");
        // A result that would pass the bound is not inserted in part: the $K$ stays whole, and the
        // $T$ after it is left too.
        EXPECT_EQ(r.text, k + "$T$");
        ASSERT_EQ(p.messages().size(), 1);
        EXPECT_TRUE(p.messages()[0].contains("the expanded text may grow to at most 1000 bytes"));
    }
}

TEST(OverlayGroupArgument, Parsing) {
    struct Case {
        QByteArray argument;
        bool lenient;
        QByteArray leading;
        QList<QByteArray> labels, values;
        QByteArray trailing;
    };
    // The first colon splits a group, so host:a:b has the value a:b; without a colon the value is
    // empty. In the strict row, the byte after a closing bracket is passed over as if it opened
    // the next group, so the CR is lost and the label starts with LF. An unclosed group falls to
    // the trailing text.
    const Case cases[] = {
        {"Question?(Yes:go)(No:stop)", false, "Question?", {"Yes", "No"}, {"go", "stop"}, ""},
        {"no groups", true, "no groups", {}, {}, ""},
        {"(host:a:b)", true, "", {"host"}, {"a:b"}, ""},
        {"t(a:1)\r\n(b:2)\r\n", true, "t", {"a", "b"}, {"1", "2"}, "\n"},
        {"t(a:1)\n(b:2) rest", true, "t", {"a", "b"}, {"1", "2"}, " rest"},
        // Without the lenient rules the line break stays in the label.
        {"t(a:1)\r\n(b:2)", false, "t", {"a", "\n(b"}, {"1", "2"}, ""},
        {"t((x:1)", true, "t", {"x"}, {"1"}, ""},
        {"t(nocolon)(:v)()", true, "t", {"nocolon", "", ""}, {"", "v", ""}, ""},
        {"t(a:1", true, "t", {}, {}, "(a:1"},
        {"t)(a:1)", true, "t)", {"a"}, {"1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        const GroupArgument g = parseGroupArgument(c.argument, c.lenient);
        EXPECT_EQ(g.leading, c.leading);
        QList<QByteArray> labels, values;
        for (const auto& x : g.groups) {
            labels << x.label;
            values << x.value;
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(g.trailing, c.trailing);
    }
}

TEST(OverlayDirectiveSyntax, ReadsWhatTheInterpreterAndThePasswordCheckExpand) {
    using Status = directives::Reading::Status;
    struct Case {
        const char* why;
        QByteArray text;
        qsizetype at;
        Status status;
        qsizetype length;
        QByteArray argument;
    };
    // A directive with an argument has five bytes before it: the code and two opening bytes,
    // whatever they are. The closing mark is looked for only after them, so $G$*]x*] has the
    // argument x and length 8. The first mark ends it, even if another directive seems to be
    // nested. Codes without an argument are 3 bytes long.
    const Case cases[] = {
        {"bare", "$T$x", 0, Status::Whole, 3, ""},
        {"bare ignores a bracket after it", "$T$[*x*]", 0, Status::Whole, 3, ""},
        {"bracketed", "$G$[*name*] tail", 0, Status::Whole, 11, "name"},
        {"found further in", "ab$S$[*q?*]", 2, Status::Whole, 9, "q?"},
        {"argument with stars", "$S$[*a*b*]", 0, Status::Whole, 10, "a*b"},
        {"empty argument", "$K$[**]", 0, Status::Whole, 7, ""},
        {"first closing mark ends it", "$M$[*Hi $G$[*x*]*]", 0, Status::Whole, 16, "Hi $G$[*x"},
        {"closing mark inside the first five bytes is not one", "$G$*]x*]", 0, Status::Whole, 8,
         "x"},
        {"any two bytes open the argument", "$G$((n*]", 0, Status::Whole, 8, "n"},
        {"no closing mark", "$L$[*Pick(a:1)", 0, Status::Unclosed, 0, ""},
        {"cut after the code", "$R$", 0, Status::Unclosed, 0, ""},
        {"unknown letter", "$X$[*x*]", 0, Status::NotOne, 0, ""},
        {"lower case", "$g$[*x*]", 0, Status::NotOne, 0, ""},
        {"no second $", "$G [*x*]", 0, Status::NotOne, 0, ""},
        {"too short", "$G", 0, Status::NotOne, 0, ""},
        {"not at a $", "x$G$[*x*]", 0, Status::NotOne, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const directives::Reading r = directives::read(c.text, c.at);
        EXPECT_EQ(r.status, c.status);
        // Code, length and argument are compared for a whole directive only; the other rows carry
        // placeholders there.
        if (r.status != Status::Whole) continue;
        EXPECT_EQ(r.directive.code, c.text[c.at + 1]);
        EXPECT_EQ(r.directive.length, c.length);
        EXPECT_EQ(r.directive.argument.toByteArray(), c.argument);
    }
    EXPECT_EQ(directives::find("a$G$b$G$", 'G'), 1);
    // The third argument is the offset to start from, and the result is still counted from the
    // start of the text. A start beyond the end finds nothing.
    EXPECT_EQ(directives::find("a$G$b$G$", 'G', 2), 5);
    EXPECT_EQ(directives::find("a$G$", 'T'), -1);
    EXPECT_EQ(directives::find("a$G$", 'G', 9), -1);
    // The kinds the password check asks about read their groups as the interpreter does.
    EXPECT_TRUE(directives::groupsMayStandOnLines('R'));
    EXPECT_FALSE(directives::groupsMayStandOnLines('Y'));
    for (const char* c = directives::kOrder; *c; ++c) EXPECT_TRUE(directives::isCode(*c));
    // The list of codes ends in a zero byte, which a plain character search would match as well,
    // so zero is checked separately.
    EXPECT_FALSE(directives::isCode('\0'));
}

TEST(OverlaySubstituteDirective, BothModes) {
    // The position counts from 1, and the second number is two less than the directive's length: 9
    // for the 11 bytes of $G$[*name*], and 1 for $T$ below. The embedded form puts the element
    // before the value and keeps the text on both sides.
    EXPECT_EQ(SubstituteDirective("a$G$[*name*]b", 2, 9, "Pat", false), "aPatb");
    EXPECT_EQ(SubstituteDirective("a$G$[*name*]b", 2, 9, "Pat", true),
              "a<VANTO LENGTH=\"3\" TYPE=\"G$[*name*]\"></VANTO>Patb");
    EXPECT_EQ(SubstituteDirective("$T$", 1, 1, "", true),
              "<VANTO LENGTH=\"0\" TYPE=\"T$\"></VANTO>");
}

TEST(OverlayListform, PicksByOkOrDoubleClick) {
    {
        ScriptedPrompts p;
        p.dialog([](QDialog& d) {
            // The cast to a reference throws if some other dialog comes up, so the checks below
            // cannot run on the wrong one.
            auto& lf = dynamic_cast<PickListDialog&>(d);
            EXPECT_EQ(lf.titleLine()->text(), "Which one?");
            EXPECT_EQ(lf.list()->count(), 3);
            EXPECT_TRUE(lf.okButton()->isDefault());
            QListWidgetItem* item = lf.list()->item(2);
            // The rectangle is in the coordinates of the list's viewport, so the clicks must be
            // sent to the viewport and not to the list.
            const QRect r = lf.list()->visualItemRect(item);
            // A real double-click: the first click, then the second that comes as a double-click.
            QTest::mouseClick(lf.list()->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(lf.list()->viewport(), Qt::LeftButton, {}, r.center());
            return d.result();
        });
        EXPECT_EQ(PickListDialog::pick("Which one?", {"a", "b", "c"}), 2);
    }
    {
        ScriptedPrompts p;
        p.dialog([](QDialog& d) {
            QTest::mouseClick(dynamic_cast<PickListDialog&>(d).okButton(), Qt::LeftButton);
            return d.result();
        });
        // Pressing OK with no row selected must give -1, the same as closing the dialog, so
        // callers have one value for no choice.
        EXPECT_EQ(PickListDialog::pick("Nothing selected", {"a", "b"}), -1);
    }
    {
        ScriptedPrompts p;
        p.dialog(pickRow(-1));
        EXPECT_EQ(PickListDialog::pick("Closed", {"a"}), -1);
    }
}

#if defined(__x86_64__)
// The directive and markup searches look at 16 or 32 places in one step, with the last few
// places of a text looked at one by one: every way finds the same places as the plain loop.
TEST(BytePairs, EveryStepWidthFindsThePlacesThePlainLoopFinds) {
    // Each pair names a byte, the distance to a second byte, and that second byte; the first pair
    // also fixes the byte between them. The distances 2 and 1 correspond to a directive code and
    // the start of a tag.
    const bytepairs::Pair pairs[] = {{'$', 2, '$', 'G'}, {'$', 2, '$'}, {'<', 1, 'V'}};
    // The $ is repeated so that matches, including overlapping ones such as $$$, come up often in
    // random text.
    const char alphabet[] = "$$$G<V<x";
    QRandomGenerator rng(11);
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 79, which takes in texts shorter than one step as well as several
        // steps with a remainder.
        QByteArray text(qsizetype(rng.bounded(80)), Qt::Uninitialized);
        for (char& c : text) c = alphabet[rng.bounded(quint32(sizeof alphabet - 1))];
        for (const bytepairs::Pair& pair : pairs) {
            std::vector<qsizetype> expected, wide, narrow;
            // The callback records the place and returns false, which lets the search go on.
            // Returning true, as in the find call below, ends it at the first place.
            const auto all = [](std::vector<qsizetype>& into) {
                return [&into](qsizetype i) {
                    into.push_back(i);
                    return false;
                };
            };
            // The bound keeps the second byte of the pair inside the text, so a $ near the end
            // without its partner is not a match.
            for (qsizetype i = 0; i + pair.gap < text.size(); ++i)
                if (bytepairs::detail::at(text.constData() + i, pair)) expected.push_back(i);
            auto toWide = all(wide), toNarrow = all(narrow);
            // Wide steps run only where the processor offers them; elsewhere the expected list is
            // copied so that the comparison below still holds.
            if (bytepairs::detail::wideSteps())
                bytepairs::detail::wide(text.constData(), text.size(), pair, toWide);
            else
                wide = expected;
            bytepairs::detail::narrow(text.constData(), text.size(), pair, toNarrow);
            ASSERT_EQ(wide, expected) << text.constData();
            ASSERT_EQ(narrow, expected) << text.constData();
            const qsizetype first = expected.empty() ? -1 : expected.front();
            EXPECT_EQ(bytepairs::find(text.constData(), text.size(), pair,
                                      [](qsizetype) { return true; }),
                      first);
        }
    }
}
#endif

}  // namespace
