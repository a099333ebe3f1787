/*
 * Opens real Qt dialogs through QtPrompts and checks that markup in their text stays literal and
 * that the user's answer comes back. A modal dialog blocks its caller, so whileShown() starts a
 * timer first, and that timer runs the answer callback from inside the dialog's event loop. The
 * callback inspects the widgets and closes the dialog, after which the prompt call returns and its
 * result is compared.
 */
#include "prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {
// Runs show() (which opens a real modal dialog) and hands the dialog to answer once it is up.
void whileShown(const std::function<void()>& show, const std::function<void(QWidget*)>& answer) {
    bool answered = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(10);
    // poll is declared after answered and waited, so it is destroyed before them and the lambda
    // never holds references to dead locals.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (waited.elapsed() > 10000) {
                ADD_FAILURE() << "no dialog came up";
                poll.stop();
            }
            return;
        }
        // Stopped before answering, because the callback may run events of its own and a further
        // tick would answer a second time.
        poll.stop();
        answered = true;
        answer(modal);
    });
    poll.start();
    show();
    // Catches a prompt that returned without a dialog: the timer then never ticked, so the ten
    // second check did not run either.
    EXPECT_TRUE(answered);
}

// The label a dialog shows its text in.
QLabel* labelShowing(QWidget* dialog, const QString& text) {
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text() == text) return label;
    return nullptr;
}
}  // namespace

TEST(QtPrompts, MessagesShowMarkupAsTyped) {
    prompts::QtPrompts qt;
    const struct {
        QString text, shown;
    } cases[] = {
        {"Could not find <BR>", "Could not find <BR>"},
        {"<B>bold</B> &amp;", "<B>bold</B> &amp;"},
        {"one\rtwo\r\nthree", "one\ntwo\nthree"},  // a CR alone still breaks the line
    };
    for (const auto& c : cases) {
        // Differs from the expected Ok, so the final check can only pass on a value the prompt
        // returned.
        prompts::Answer answer = prompts::Answer::Cancel;
        whileShown(
            [&] {
                answer = qt.message(nullptr, c.text, "T", prompts::Icon::Information,
                                    prompts::Buttons::Ok);
            },
            [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_TRUE(box);
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
                QLabel* label = labelShowing(box, c.shown);
                ASSERT_TRUE(label) << c.text.toStdString();
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                EXPECT_EQ(box->windowTitle(), "T");
                // The click ends the modal loop, and only then can message() return.
                box->button(QMessageBox::Ok)->click();
            });
        EXPECT_EQ(answer, prompts::Answer::Ok);
    }
}

TEST(QtPrompts, InputBoxesShowMarkupAsTyped) {
    prompts::QtPrompts qt;
    const struct {
        bool secret;
        bool accept;
        QString typed, result;
    } cases[] = {
        {false, true, "<BR>", "<BR>"},
        {false, false, "<BR>", ""},
        {true, true, "p<w>", "p<w>"},
    };
    for (const auto& c : cases) {
        // Matches no expected result, so the cancelled case must really return an empty string.
        QString result = "unset";
        whileShown(
            [&] {
                result = c.secret ? qt.secretInput(nullptr, "<B>bold</B>\ry", "T")
                                  : qt.input(nullptr, "<B>bold</B>\ry", "T", "old");
            },
            [&](QWidget* w) {
                auto* dialog = qobject_cast<QInputDialog*>(w);
                ASSERT_TRUE(dialog);
                QLabel* label = labelShowing(dialog, "<B>bold</B>\ny");
                ASSERT_TRUE(label);
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                EXPECT_EQ(dialog->textEchoMode(),
                          c.secret ? QLineEdit::Password : QLineEdit::Normal);
                // The normal box starts with the default "old", while the secret one takes no
                // default and starts empty.
                EXPECT_EQ(dialog->textValue(), c.secret ? "" : "old");
                dialog->setTextValue(c.typed);
                c.accept ? dialog->accept() : dialog->reject();
            });
        EXPECT_EQ(result, c.result);
    }
}
