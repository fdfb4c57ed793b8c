#pragma once

class CCheckContext;

// protocol-reference: message and step texts logged to a protocol number for which the project has no
// protocol list (a warning: the texts are logged, the layout of their log is missing).
void CheckProtocolReferences(CCheckContext& context);
