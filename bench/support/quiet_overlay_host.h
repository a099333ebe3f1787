#pragma once

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

#include "main_overlay_host.h"

namespace bench {

// Nothing here may reach the network; a call would make the figures meaningless and ends the run.
// Questions go through the prompts seam, as in the program.
class QuietHost : public PromptingOverlayHost {
  public:
    explicit QuietHost(const char* name, QByteArray activeDocument = {})
        : m_name(name), m_active(std::move(activeDocument)) {}
    QByteArray fetchRemoteText(const QByteArray&, const QByteArray&, const QByteArray&,
                               const QByteArray&, const QByteArray&) override {
        fail("remote fetch");
    }
    Result<void> storeRemoteText(const QByteArray&, const QByteArray&, const QByteArray&,
                                 const QByteArray&, const QByteArray&) override {
        fail("remote store");
    }
    QByteArray fetchUrlText(const QByteArray&) override { fail("URL fetch"); }
    Result<void> sendMail(const QByteArray&, const QByteArray&, const QByteArray&) override {
        fail("mail");
    }
    QByteArray activeDocumentText() override { return m_active; }
    void progress(const QString&) override {}

  private:
    [[noreturn]] void fail(const char* what) const {
        std::fprintf(stderr, "%s: unexpected %s\n", m_name, what);
        std::exit(1);
    }
    const char* m_name;
    QByteArray m_active;
};

}  // namespace bench
