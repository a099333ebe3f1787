#pragma once

// Lets the network layer ask its questions (trust, passphrase, password) through the program's
// prompts. Installed once, by the main window.
void installNetPromptQuestions();
