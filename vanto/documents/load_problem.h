#pragma once

#include <QString>

#include "text_files.h"

// The message shown when a file cannot be read as a document.
QString loadProblemMessage(const Failure& e);
