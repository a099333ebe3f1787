#pragma once
// Helpers shared by the overlay tests (header only, so other test binaries are untouched).

#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <vector>

#include "clock.h"
#include "global_variables.h"
#include "listform.h"
#include "main_overlay_host.h"
#include "overlay_host.h"
#include "overlay_interpreter.h"
#include "prompts.h"
#include "testing/scripted_prompts.h"
#include "text_files.h"
#include "working_dir.h"

namespace overlaytest {

// Answers every directive's need from tables and records what was asked of it; its questions
// go through the prompts seam as the program's do, so the scripted prompts answer them.
class FakeHost : public PromptingOverlayHost {
  public:
    struct Transfer {
        QByteArray user, password, host, dir, file;
        QByteArray transferText;  // what the transfer file held when the upload was asked
    };
    struct Mail {
        QByteArray to, subject, body;
    };

    QString transferFile;
    QMap<QByteArray, QByteArray> remoteFiles;  // "host/dir/file" -> text
    QMap<QByteArray, QByteArray> urls;
    QByteArray activeText = "the whole document";
    int mailCode = 0;

    std::vector<Transfer> fetches, stores;
    std::vector<Mail> mails;
    QStringList progressTexts;

    QByteArray fetchRemoteText(const QByteArray& user, const QByteArray& password,
                               const QByteArray& host, const QByteArray& dir,
                               const QByteArray& file) override {
        fetches.push_back({user, password, host, dir, file, {}});
        return remoteFiles.value(host + "/" + dir + "/" + file);
    }
    Result<void> storeRemoteText(const QByteArray& user, const QByteArray& password,
                                 const QByteArray& host, const QByteArray& dir,
                                 const QByteArray& file) override {
        auto text = textfiles::readWhole(transferFile);
        stores.push_back(
            {user, password, host, dir, file, text ? *text : QByteArray("<unreadable>")});
        return {};
    }
    QByteArray fetchUrlText(const QByteArray& url) override { return urls.value(url); }
    Result<void> sendMail(const QByteArray& to, const QByteArray& subject,
                          const QByteArray& body) override {
        mails.push_back({to, subject, body});
        if (mailCode == 0) return {};
        return Failure{mailCode, QStringLiteral("Refused")};
    }
    QByteArray activeDocumentText() override { return activeText; }
    void progress(const QString& text) override {
        // Only the distinct texts: the large expansions would fill memory otherwise.
        if (progressTexts.isEmpty() || progressTexts.last() != text) progressTexts << text;
    }
};

// A working directory in a temporary folder with overlay\, a fixed clock, variables and a host.
class OverlayFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dir = WorkingDir(tmp.path());
        ASSERT_TRUE(QDir().mkpath(dir.path(QStringLiteral("overlay\\"))));
        host.transferFile = dir.transferFile();
        chance::install(&clock);
    }
    void TearDown() override { chance::install(nullptr); }

    QString path(const QString& rel) const { return dir.path(rel); }
    void writeFile(const QString& rel, const QByteArray& content) {
        ASSERT_TRUE(textfiles::writeWhole(path(rel), content, false));
    }
    void writeVariables(const QByteArray& content) {
        writeFile(QStringLiteral("overlay\\00000000.var"), content);
        vars.LoadGlobalVariables(path(QStringLiteral("overlay\\00000000.var")));
    }
    OverlayResult run(const QByteArray& text, bool embedded = false,
                      const QByteArray& selected = "sel") {
        OverlayContext ctx{host, vars, dir, limits};
        return RunOverlay(ctx, text, selected, embedded);
    }

    QTemporaryDir tmp;
    WorkingDir dir;
    chance::FixedSource clock;
    GlobalVariables vars;
    FakeHost host;
    OverlayLimits limits;
};

// Picks row n of the pick list (or closes it without a pick when n < 0) with real clicks.
inline std::function<int(QDialog&)> pickRow(int n) {
    return [n](QDialog& d) {
        auto& lf = dynamic_cast<PickListDialog&>(d);
        if (n < 0) {
            d.reject();
            return int(QDialog::Rejected);
        }
        lf.list()->setCurrentRow(n);
        QTest::mouseClick(lf.okButton(), Qt::LeftButton);
        return d.result();
    };
}

// Answers any prompt at random (seeded), for the runs that only look for crashes and for the
// collapse law: inputs from a list of nasty answers, Yes or No, any row of a pick list.
class AnyPrompts : public prompts::Prompts {
  public:
    explicit AnyPrompts(quint32 seed, QStringList answers = defaultAnswers())
        : m_rng(seed), m_answers(std::move(answers)) {
        prompts::install(this);
    }
    ~AnyPrompts() override { prompts::install(nullptr); }

    static QStringList defaultAnswers() {
        return {QString(),
                QStringLiteral("ans"),
                QStringLiteral("$T$"),
                QStringLiteral("$S$[*again*]"),
                QStringLiteral("<VANTO LENGTH=\"1\" TYPE=\"S$\"></VANTO>x"),
                QStringLiteral("\""),
                QStringLiteral("*]"),
                QStringLiteral("$Z$[*0*]"),
                QStringLiteral("&quot;&amp;\r\n")};
    }
    int shown = 0;

    prompts::Answer message(QWidget*, const QString&, const QString&, prompts::Icon,
                            prompts::Buttons b) override {
        ++shown;
        if (b == prompts::Buttons::YesNo)
            return m_rng.bounded(2) ? prompts::Answer::Yes : prompts::Answer::No;
        return prompts::Answer::Ok;
    }
    QString input(QWidget*, const QString&, const QString&, const QString&) override {
        ++shown;
        return m_answers.at(int(m_rng.bounded(quint32(m_answers.size()))));
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QColor> color(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> font(QWidget*, const QFont&) override { return std::nullopt; }
    int exec(QDialog& d) override {
        ++shown;
        if (auto* lf = dynamic_cast<PickListDialog*>(&d)) {
            const int rows = lf->list()->count();
            const int n = int(m_rng.bounded(quint32(rows + 1))) - 1;
            if (n >= 0) {
                lf->list()->setCurrentRow(n);
                lf->okButton()->click();
                return d.result();
            }
        }
        return QDialog::Rejected;
    }

  private:
    QRandomGenerator m_rng;
    QStringList m_answers;
};

}  // namespace overlaytest
