#pragma once
#include <QWidget>

#include "texts/TextDialogRules.h"

class CSystemdatenListe;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QCheckBox;
class QLabel;

// One page of the system data list's property sheet: it shows the list's
// values when it is built and writes them back only when the whole sheet is
// confirmed and every page's checks have passed.
class CSdatPage : public QWidget {
    Q_OBJECT
public:
    CSdatPage(CSystemdatenListe& list, QWidget* parent) : QWidget(parent), m_list(list) {}
    virtual QString Title() const = 0;
    // The checks of the page; the first failure names its control.
    virtual DialogCheck Check() = 0;
    // Writes the checked values into the list.
    virtual void Store() = 0;
    // The widget of a control id (objectName "ctl" + id), or null.
    QWidget* Control(int id) const { return findChild<QWidget*>(QStringLiteral("ctl%1").arg(id)); }

protected:
    // Names a control after its id so that checks and tests find it.
    template <class W>
    W* Named(W* w, int id)
    {
        w->setObjectName(QStringLiteral("ctl%1").arg(id));
        return w;
    }
    CSystemdatenListe& m_list;
};
