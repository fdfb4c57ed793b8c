#pragma once
#include <QString>
#include <utility>
#include <vector>

#include "protocol/ProtocolDialogRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class CZeichengroesseBox;
class CSpaceEdit;

// The common part of the dialogs of a printed text line (header, footer,
// heading): print attributes, first column and text, with the rows a line
// kind adds between the column and the text.
class CProtocolTextLineDlg : public CTextDialogBase {
    Q_OBJECT
public:
    QWidget* Control(int id) const override;
    CUpDownEdit* ColumnEdit() const { return m_column; }
    CSpaceEdit* TextEdit() const { return m_text; }
    CZeichengroesseBox* Attributes() const { return m_attributes; }

protected:
    // textControl is the control id under which the text is refused.
    CProtocolTextLineDlg(const TextLineForm& form, int textControl, QWidget* parent);
    // Makes the text, lays the rows out and puts the focus into the text;
    // call once at the end of the derived constructor.
    void LayOut(const std::vector<std::pair<QString, QWidget*>>& extraRows);
    // The common fields as typed; false (after the message) when the text
    // holds characters the device cannot print.
    bool ReadForm(TextLineForm& form);
    // Copies the checked common fields into the edited line.
    template <class Line>
    static void TakeCommon(Line& line, const Line& values)
    {
        line.m_attributes = values.m_attributes;
        line.m_firstColumn = values.m_firstColumn;
        line.m_text = values.m_text;
    }

private:
    int m_textControl;
    CZeichengroesseBox* m_attributes;
    CUpDownEdit* m_column;
    CSpaceEdit* m_text = nullptr;
    QString m_initialText;
};
