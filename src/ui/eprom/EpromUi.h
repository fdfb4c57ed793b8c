#pragma once
#include <QString>

class QWidget;

// The programmer tool to start: the "Tool" setting of [Prommer], by default
// px920epr beside the program, then on PATH. Empty when none is found.
QString EpromToolProgram();

// "Eprom...": dialog 168, then the card is written or read.
void RunEpromCommand(QWidget* parent);
