/*
 * Joins the error's description and number into one message and leaves showing it to the caller.
 */
#include "load_problem.h"

QString loadProblemMessage(const textfiles::FileError& e) {
    return QStringLiteral(
               "There was a problem loading this file. Please ensure that this is a text file. "
               "\r\n\r\nProblem code:\r\n\r\n") +
           e.description + QStringLiteral(" (Error Code #") + QString::number(e.number) +
           QStringLiteral(")");
}
