#pragma once

#include <QImage>
#include <QString>

// The suite's own pictures, drawn in code in 16 colours: the page pictures ("WELCOMEU",
// "INTROU", "TITLEU", ...; 360 by 300 and 165 by 317 pixels), the arrow buttons ("UPU", "UPD",
// "DOWNU", "DOWND"; 26 by 23) and the icons of the e-mail tips dialog. A null image for an
// unknown name.
QImage LoadBitmap(const QString& name);
QImage LoadIcon(int id);
