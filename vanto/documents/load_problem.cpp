/*
 * Joins translated wording with the failure's own description and number; the number is filled
 * into the last piece alone, so a "%1" inside the description stays untouched.
 */
#include "load_problem.h"

#include <QCoreApplication>

QString loadProblemMessage(const Failure& e) {
    return QCoreApplication::translate("LoadProblem",
                                       "There was a problem loading this file. Please ensure that "
                                       "this is a text file. ") +
           QStringLiteral("\r\n\r\n") +
           QCoreApplication::translate("LoadProblem", "Problem code:") +
           QStringLiteral("\r\n\r\n") + e.description +
           QCoreApplication::translate("LoadProblem", " (Error Code #%1)").arg(e.number);
}
