#pragma once
// The online element descriptions of V-fields and bars, made from the
// values their dialogs edit.
#include "comm/OnlineElement.h"
#include "pictures/rules/BalkenRules.h"
#include "pictures/rules/VFeldRules.h"

OnlineElementDesc DescribeVFeld(const VFeldValues& values);
OnlineElementDesc DescribeBalken(const BalkenValues& values);

// An element for the link made from a description (the temporary element of
// an update while editing).
class CDescribedElement : public IOnlineElement {
public:
    explicit CDescribedElement(OnlineElementDesc d) : m_desc(std::move(d)) {}
    OnlineElementDesc Describe() const override { return m_desc; }

private:
    OnlineElementDesc m_desc;
};
