#pragma once

class CCheckContext;

// text-reference: window links and work functions naming a text group or text list the project does
// not have.
void CheckTextReferences(CCheckContext& context);
