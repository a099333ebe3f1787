/*
 * Passes the network layer's questions on to the program's prompts.
 */
#include "net_prompt_questions.h"

#include "net_questions.h"
#include "prompts.h"

namespace {

class PromptQuestions : public netquestions::Questions {
  public:
    bool askYesNo(const QString& text, const QString& title) override {
        // Anything but an explicit Yes counts as a refusal.
        return prompts::current().message(nullptr, text, title, prompts::Icon::Question,
                                          prompts::Buttons::YesNo) == prompts::Answer::Yes;
    }
    QString askSecret(const QString& prompt, const QString& title) override {
        return prompts::askSecret(prompt, title);
    }
    void tell(const QString& text) override { prompts::show(text, {}, prompts::Icon::Exclamation); }
};

}  // namespace

void installNetPromptQuestions() {
    // Static, because install is given only its address and the object must still exist when a
    // question comes later.
    static PromptQuestions questions;
    netquestions::install(&questions);
}
