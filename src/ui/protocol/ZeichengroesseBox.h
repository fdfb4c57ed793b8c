#pragma once
#include <QGroupBox>

#include "protocol/PrintAttributes.h"

class QRadioButton;
class QCheckBox;

// The group "Zeichengröße" of the protocol dialogs: pitch, wide print and
// underline of the attribute byte.
class CZeichengroesseBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CZeichengroesseBox(QWidget* parent);
    void SetAttributes(const PrintAttributes& a);
    // Pitch, wide and underline as shown; the number format is left as given.
    PrintAttributes Attributes(PrintAttributes base = {}) const;

private:
    QRadioButton* m_pitch[3];
    QCheckBox* m_wide;
    QCheckBox* m_underline;
};
