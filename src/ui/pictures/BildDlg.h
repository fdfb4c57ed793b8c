#pragma once
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class CBild;
class CCategory;

// Dialog 158 "Neues Bild" / "Eigenschaften Bilder": identifier, background
// colour and designation of a picture. OK runs the checks, then sets the
// properties, which saves the picture under its (new) name.
class CBildDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CBildDlg(CBild& picture, CCategory* pictures, bool isNew, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;

    QLineEdit* IdentifierEdit() const { return m_id; }
    QLineEdit* DesignationEdit() const { return m_name; }
    CUpDownEdit* BackgroundEdit() const { return m_background; }

private:
    CBild& m_node;
    CCategory* m_category;
    QLineEdit* m_prefix;
    QLineEdit* m_id;
    CUpDownEdit* m_background;
    QLineEdit* m_name;
};
