#pragma once

class CCheckContext;

// input-overlap: two fields that write the controller (input and input/output fields) and share a data
// word of the same data block: an error in one picture, a warning across pictures.
void CheckInputOverlap(CCheckContext& context);
