#pragma once
#include "texts/TextDialogBase.h"

class CCategory;
class CProtokollListe;
class QRadioButton;
class QLineEdit;

// Dialog 177 "Neue Protokoll-Liste" / "Eigenschaften Protokoll-Liste":
// number, name, compatibility and page layout of a protocol list. OK saves
// the list under its number.
class CProtokollListeDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CProtokollListeDlg(CProtokollListe& list, CCategory* category, bool isNew, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    // The check of the system data list's layout once the dialog shows (question 62162).
    void OfferSystemDataLayout();

    QLineEdit* NumberEdit() const { return m_number; }
    QLineEdit* NameEdit() const { return m_name; }
    QRadioButton* V3Button() const { return m_v3; }
    QRadioButton* V2Button() const { return m_v2; }
    QLineEdit* CharsPerLineEdit() const { return m_cpl; }
    QLineEdit* PageLengthEdit() const { return m_pl; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnCompatibility();
    CProtokollListe& m_list;
    CCategory* m_category;
    bool m_offered = false;
    QLineEdit* m_prefix;
    QLineEdit* m_number;
    QLineEdit* m_name;
    QRadioButton* m_v3;
    QRadioButton* m_v2;
    QLineEdit* m_cpl;
    QLineEdit* m_pl;
};
