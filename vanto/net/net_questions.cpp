/*
 * Passes the network layer's questions to the one installed object, which must stay alive until it
 * is replaced or removed. Each call tests the pointer first, so nothing needs to be installed
 * beforehand.
 */
#include "net_questions.h"

namespace netquestions {

namespace {
Questions* g_questions = nullptr;  // used on the user-interface thread only
}

void install(Questions* q) { g_questions = q; }

bool askYesNo(const QString& text, const QString& title) {
    return g_questions && g_questions->askYesNo(text, title);
}

QString askSecret(const QString& prompt, const QString& title) {
    return g_questions ? g_questions->askSecret(prompt, title) : QString();
}

void tell(const QString& text) {
    if (g_questions) g_questions->tell(text);
}

}  // namespace netquestions
