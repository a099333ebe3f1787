#pragma once

class QWidget;

// Moves w so that its own size sits in the middle of the primary screen's free area; without a
// screen it stays where it is.
void centreOnScreen(QWidget* w);
