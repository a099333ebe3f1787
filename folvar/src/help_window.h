#pragma once

class QWidget;

// The program's help ("folvar.hlp"), shown at its contents in a window of its own.
QWidget* createHelpWindow(QWidget* parent);
