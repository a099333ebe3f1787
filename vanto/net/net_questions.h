#pragma once

#include <QString>

// How the network layer asks the user (trust a certificate or host key, a key's passphrase, a
// password): through the questions the program installs, since this layer shows no windows.
// With none installed every question is answered "No" or with the empty text, so a server
// that is not trusted yet is refused.
namespace netquestions {

class Questions {
  public:
    virtual ~Questions() = default;
    // A Yes/No question with the question icon; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    // A masked one-line input; the empty text when cancelled.
    virtual QString askSecret(const QString& prompt, const QString& title) = 0;
    // A message with the exclamation icon.
    virtual void tell(const QString& text) = 0;
};

// Installs q (not owned); nullptr removes it.
void install(Questions* q);
bool askYesNo(const QString& text, const QString& title);
QString askSecret(const QString& prompt, const QString& title);
void tell(const QString& text);

}  // namespace netquestions
