/*
 * Returns a fixed page skeleton with an empty title and body as a byte array built from literals.
 */
#include "default_template.h"

QByteArray defaultTemplate() {
    return QByteArrayLiteral(
        "<!--This document was created with The Dunmere Folvarin-->\r\n"
        "<HTML>\r\n"
        "<HEAD>\r\n"
        "<TITLE></TITLE>\r\n"
        "</HEAD>\r\n"
        "<BODY>\r\n"
        "\r\n"
        "</BODY>\r\n"
        "\r\n"
        "</HTML>");
}
