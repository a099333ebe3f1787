#pragma once

class QWidget;

// At start: for each write in place that a death of the program cut short, names the backup
// of the old text and asks whether to put it back (Yes) or delete it (No).
void offerInterruptedSaves(QWidget* parent);
