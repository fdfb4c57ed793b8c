#pragma once

// Registers step-sequence groups with the "Schrittketten-Gruppen" category.
void RegisterStepSequenceListKinds();
