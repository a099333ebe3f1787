#pragma once

#include <QString>

// The program's built-in texts, looked up by entry number (resource.h); an unknown entry gives
// the empty text.
QString LoadString(int id);

// The home page address used by the banner and the footer link.
QString HomePageAddress();
