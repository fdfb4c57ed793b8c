#pragma once

class CCheckContext;

// refused-file: files of the project directory named like a list that the project left out, with the
// reason.
void CheckRefusedFiles(CCheckContext& context);
